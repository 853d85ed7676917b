// The main document part: the puzzle pages and the solution pages.
#include "docx/document.h"

#include "docx/clue_list.h"
#include "docx/cut_pages.h"
#include "docx/geometry.h"
#include "docx/grid_table.h"
#include "docx/markup.h"
#include "docx/message.h"
#include "docx/name_line.h"
#include "docx/namespaces.h"
#include "docx/sheet.h"
#include "docx/text_lines.h"
#include "docx/text_runs.h"
#include "docx/version_mark.h"
#include "docx/word_list.h"
#include "rules.h"

namespace velorin {

// Builds the body of word/document.xml as text and streams it through a callback in pieces. A full
// page is put together from heading, name line, subtitle, grid and list or clues, using sizes
// worked out beforehand in its layout; pages of two or four parts are left to appendCutPage. One
// buffer is filled, handed on and cleared for each page, so the start markup travels with the
// first piece and the section properties close the last.
std::string pageTitle(const Puzzle& p) { return p.title.empty() ? "תפזורת" : p.title; }

namespace {

using namespace geometry;

constexpr const char* kPageBreak = R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)";

// Any level other than "easy" or "hard", an empty one included, gets the medium name.
std::string levelName(const std::string& level) {
  if (level == "easy") return rules::kEasyName;
  if (level == "hard") return rules::kHardName;
  return rules::kMediumName;
}

// Two to a page, the page lies on its side: two A5 halves side by side.
std::string sectionProperties(bool landscape) {
  auto q = [](int v) {
    std::string quoted = "\"";
    quoted += std::to_string(v);
    quoted += '"';
    return quoted;
  };
  // Landscape needs the two sizes swapped as well as the orient attribute: 16838 wide by 11906
  // high. The margins below stay as they are.
  const std::string size = landscape ? "w:w=" + q(kPageHeight) + " w:h=" + q(kPageWidth) + R"( w:orient="landscape")"
                                     : "w:w=" + q(kPageWidth) + " w:h=" + q(kPageHeight);
  return R"(<w:sectPr><w:footerReference w:type="default" r:id="rIdFooter"/><w:pgSz )" + size + "/><w:pgMar w:top=" + q(kMarginTop) + " w:right=" + q(kMarginRight) +
         " w:bottom=" + q(kMarginBottom) + " w:left=" + q(kMarginLeft) +
         R"( w:header="500" w:footer="450" w:gutter="0"/><w:bidi/></w:sectPr>)";
}

std::string documentStart() {
  return std::string(ns::kDeclaration) + R"(<w:document xmlns:w=")" + ns::kWordMain + R"(" xmlns:r=")" +
         ns::kRelationships + R"("><w:body>)";
}

// The section properties must be the last child of the body, so this comes after every page.
std::string documentEnd(bool landscape) { return sectionProperties(landscape) + "</w:body></w:document>"; }

// The sheet's page, appended to `out`: the grid, most of a document's text, is written in place.
void appendSheet(std::string& out, const Sheet& sheet, const SheetLayout& layout) {
  const Puzzle& p = *sheet.puzzle;
  out += pageMark(p);
  // The sizes and spacings here and below (52 with 60 after, 24 with 240 after) are also counted
  // in geometry's puzzlePageWithoutGrid. Change both together, or the cell side is worked out for
  // a page of another height.
  out += paragraph(60, "center", run(heading(p, sheet.solution), headingSize(p, sheet.solution, 52, kTextWidth), true, kNavy));
  out += nameLine(p, sheet.solution, kNameLineSize, kNameLineAfter);
  out += paragraph(240, "center", run(subtitle(p, sheet.solution), 24, false, kDarkGold));
  appendGridTable(out, p, sheet.solution, layout.side);
  out += paragraph(240, "center", "");
  if (sheet.solution) {
    if (hasMessage(p)) out += messageAnswer(p, layout.textSize);
    if (layout.clues.size > 0) out += clueList(layout.entries, layout.clues);
  } else {
    // Clues take the place of the words; otherwise a list size above 0 is a shrunken list, and 0
    // leaves the list its own size.
    out += layout.clues.size > 0   ? clueList(layout.entries, layout.clues)
           : layout.listSize > 0 ? wordList(p, layout.listSize)
                                 : wordList(p);
    if (hasMessage(p)) out += messageBlock(p, layout.textSize);
  }
}

// Room for one page at once: about 470 bytes a cell, and the rest.
size_t pageRoom(const Puzzle& p) { return p.grid.size() * p.grid.size() * 512 + 32768; }

}  // namespace

std::string heading(const Puzzle& p, bool solution) {
  return solution ? "פתרון: " + pageTitle(p) : pageTitle(p);
}

int headingSize(const Puzzle& p, bool solution, int size, int width) {
  if (!solution || estimatedLines(pageTitle(p), size, width) > 1) return size;
  const std::string text = heading(p, solution);
  // The full size is tried first, then steps of 2: from 52 down to 34, as 52 * 2 / 3 is 34 in
  // whole numbers. If none fits, the heading wraps at full size.
  for (int smaller = size; smaller >= size * 2 / 3; smaller -= 2) {
    if (estimatedLines(text, smaller, width) == 1) return smaller;
  }
  return size;
}

std::string subtitle(const Puzzle& p, bool solution) {
  const std::string level = " \u00B7 רמה " + levelName(p.level);
  if (solution) return levelHidden(p) ? "המילים מסומנות בצבע" + level : "המילים מסומנות בצבע";
  const size_t words = p.words ? p.words->size() : 0;
  const std::string found = "מצאו את " + std::to_string(words) + " המילים המסתתרות";
  return levelHidden(p) ? found : found + level;
}

bool hasLabel(const Puzzle& p) { return p.label && !p.label->empty(); }

// The label is read only after hasLabel has found one.
std::string markKind(const Puzzle& p) { return hasLabel(p) && *p.label == levelName(p.level) ? "רמה" : "גרסה"; }

void writeDocumentXML(std::span<const Puzzle> versions, const std::function<void(std::string_view)>& put) {
  // The temporary vector outlives the call, so the span over it stays valid. With several sheets
  // to a page it is empty, and that branch doesn't read it.
  writeDocumentXML(versions, onePerPage(versions) ? laidOutSheets(versions) : std::vector<LaidOutSheet>{}, put);
}

void writeDocumentXML(std::span<const Puzzle> versions, std::span<const LaidOutSheet> sheets,
                      const std::function<void(std::string_view)>& put) {
  size_t room = 0;
  // Room for the largest page: a 25 by 25 grid gives 625 * 512 + 32768 = 352768 bytes.
  for (const Puzzle& p : versions) room = std::max(room, pageRoom(p));
  std::string out;
  out.reserve(room);
  out += documentStart();
  // Two or four to a page: the pages of parts, each handed on whole.
  const int k = versions.empty() || !versions.front().perPage ? 1 : static_cast<int>(*versions.front().perPage);
  // The first version's perPage decides for the whole set; an empty set counts as one to a page.
  if (k > 1) {
    const auto pages = cutPages(versions, k);
    for (size_t i = 0; i < pages.size(); ++i) {
      appendCutPage(out, pages[i], k, i + 1 < pages.size());
      // The view passed to `put` points into `out`, which is cleared next, so the callback must
      // use or copy the text before it returns.
      put(out);
      out.clear();
    }
  } else {
    for (const auto& [sheet, layout] : sheets) {
      appendSheet(out, sheet, layout);
      if (sheet.breakAfter) out += kPageBreak;
      put(out);
      out.clear();
    }
  }
  // Only two to a page turns the paper; four stay portrait. An empty set still yields a complete
  // document, in this one piece.
  out += documentEnd(k == 2);
  put(out);
}

}  // namespace velorin
