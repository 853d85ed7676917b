// The version's mark, on a page and in a part of one.
#include "docx/version_mark.h"

#include "docx/document.h"
#include "docx/geometry.h"
#include "docx/markup.h"
#include "docx/text_runs.h"
#include "record/utf8.h"

namespace velorin {
namespace {

using namespace geometry;

// The mark's place on the page: at the left margin's edge (placed by its
// side, which a right-to-left page leaves where it is, where a distance
// from the left would be mirrored), and kMarkY twips from the top, inside
// the top margin (1000); as wide as "רמה בינונית" needs.
inline constexpr int kMarkY = 260, kMarkWidth = 1750;
// The label's size in half-points; one of more than three letters is set
// smaller, as the sheet sets it.
inline constexpr int kLabelSize = 36, kLongLabelSize = 28, kKindSize = 20;

std::string boxed() {
  std::string out = "<w:pBdr>";
  for (const char* side : {"top", "left", "bottom", "right"}) {
    out += std::string("<w:") + side + R"( w:val="single" w:sz="12" w:space="2" w:color=")" + kNavy + R"("/>)";
  }
  return out + "</w:pBdr>";
}

bool longLabel(const Puzzle& p) { return utf8::length(*p.label) > 3; }

// "גרסה " in gold, then the label in bold navy.
std::string markRuns(const Puzzle& p, int kindSize, int labelSize) {
  return run(markKind(p) + " ", kindSize, false, kDarkGold) +
         directionalRuns(*p.label, RunLook{labelSize, true, kNavy, true, RunFont::text}, labelSize);
}

}  // namespace

std::string pageMark(const Puzzle& p) {
  if (!hasLabel(p)) return "";
  const std::string frame = R"(<w:framePr w:w=")" + std::to_string(kMarkWidth) +
                            R"(" w:hRule="auto" w:wrap="around" w:vAnchor="page" w:hAnchor="margin" w:xAlign="left" w:y=")" +
                            std::to_string(kMarkY) + R"("/>)";
  return "<w:p><w:pPr>" + frame + boxed() +
         R"(<w:bidi/><w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/><w:jc w:val="center"/></w:pPr>)" +
         markRuns(p, kKindSize, longLabel(p) ? kLongLabelSize : kLabelSize) + "</w:p>";
}

std::string partMark(const Puzzle& p, int size, int after) {
  if (!hasLabel(p)) return "";
  // On the part's left, as the full page has it: in a right-to-left paragraph
  // "right" is the end of the line, its left. The border boxes the runs alone.
  std::string runs = markRuns(p, size * 2 / 3, size);
  const std::string bordered = R"(<w:bdr w:val="single" w:sz="8" w:space="1" w:color=")" + std::string(kNavy) + R"("/>)";
  // A run's border stands after its size and before its direction, where the schema has it.
  for (size_t at = runs.find("</w:rPr>"); at != std::string::npos; at = runs.find("</w:rPr>", at + 1)) {
    const size_t before = runs.compare(at - 8, 8, "<w:rtl/>") == 0 ? at - 8 : at;
    runs.insert(before, bordered);
    at += bordered.size();
  }
  return paragraph(after, "right", runs);
}

int partMarkHeight(const Puzzle& p, int size, int after) {
  return hasLabel(p) ? lineHeight(size, kSafeLinePercent) + after : 0;
}

}  // namespace velorin
