// The main document part: the puzzle page and the solution page.
#include "docx/document.h"

#include "docx/geometry.h"
#include "docx/grid_table.h"
#include "docx/markup.h"
#include "docx/namespaces.h"
#include "docx/word_list.h"

namespace velorin {

std::string pageTitle(const Puzzle& p) { return p.title.empty() ? "תפזורת" : p.title; }

namespace {

using namespace geometry;

std::string levelName(const std::string& level) {
  if (level == "easy") return "קלה";
  if (level == "hard") return "קשה";
  return "בינונית";
}

std::string sectionProperties() {
  auto q = [](int v) { return "\"" + std::to_string(v) + "\""; };
  return R"(<w:sectPr><w:footerReference w:type="default" r:id="rIdFooter"/><w:pgSz w:w=)" + q(kPageWidth) +
         " w:h=" + q(kPageHeight) + "/><w:pgMar w:top=" + q(kMarginTop) + " w:right=" + q(kMarginRight) +
         " w:bottom=" + q(kMarginBottom) + " w:left=" + q(kMarginLeft) +
         R"( w:header="500" w:footer="450" w:gutter="0"/><w:bidi/></w:sectPr>)";
}

// pageOf, appended to `out`: the grid, most of a document's text, is written in place.
void appendPage(std::string& out, const Puzzle& p, bool solution) {
  const std::string title = pageTitle(p);
  const size_t words = p.words ? p.words->size() : 0;

  std::string heading, subtitle;
  if (solution) {
    heading = "פתרון: " + title;
    subtitle = "המילים מסומנות בצבע";
  } else {
    heading = title;
    subtitle = "מצאו את " + std::to_string(words) + " המילים המסתתרות \u00B7 רמה " + levelName(p.level);
  }

  out += paragraph(60, "center", run(heading, 52, true, kNavy));
  out += paragraph(240, "center", run(subtitle, 24, false, kDarkGold));
  appendGridTable(out, p, solution);
  out += paragraph(240, "center", "");
  if (!solution) out += wordList(p);
}

}  // namespace

std::string pageOf(const Puzzle& p, bool solution) {
  std::string out;
  appendPage(out, p, solution);
  return out;
}

std::string documentXML(const Puzzle& p) {
  std::string out;
  // Room for the whole part at once: about 470 bytes a cell, and the rest.
  const size_t cells = p.grid.size() * p.grid.size() * (p.solution ? 2 : 1);
  out.reserve(cells * 512 + 32768);
  out += ns::kDeclaration;
  out += std::string(R"(<w:document xmlns:w=")") + ns::kWordMain + R"(" xmlns:r=")" + ns::kRelationships +
         R"("><w:body>)";
  appendPage(out, p, false);
  if (p.solution) {
    out += R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)";
    appendPage(out, p, true);
  }
  out += sectionProperties();
  out += "</w:body></w:document>";
  return out;
}

}  // namespace velorin
