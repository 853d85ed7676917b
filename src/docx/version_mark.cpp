// The version's mark, on a page and in a part of one.
#include "docx/version_mark.h"

#include <algorithm>

#include "docx/document.h"
#include "docx/geometry.h"
#include "docx/markup.h"
#include "docx/text_lines.h"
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
// Room between the text and the box's border in a part, each side, and
// between the border and the part's margin, in twips. A right-to-left
// paragraph's indentation is read from its start: w:left is its right side.
inline constexpr int kBoxPadding = 60, kBoxInset = 80;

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

std::string partMark(const Puzzle& p, int size, int after, int room) {
  if (!hasLabel(p)) return "";
  // A paragraph boxed by its own border, as the full page's mark is, and narrowed by its
  // indentation to the mark's width at the part's left: a border of the runs alone was drawn run
  // by run and broke between the word and the label. The width is measured with every letter at
  // the label's size, on the safe side.
  const std::string text = markKind(p) + " " + *p.label;
  int width = 600;
  while (width < room && estimatedLines(text, size, width) > 1) width += 100;
  const int indent = std::max(0, room - width - 2 * kBoxPadding - kBoxInset);
  return "<w:p><w:pPr>" + boxed() + R"(<w:bidi/><w:spacing w:before="0" w:after=")" + std::to_string(after) +
         R"(" w:line="240" w:lineRule="auto"/><w:ind w:left=")" + std::to_string(indent) + R"(" w:right=")" +
         std::to_string(kBoxInset) +
         R"("/><w:jc w:val="center"/></w:pPr>)" + markRuns(p, size * 2 / 3, size) + "</w:p>";
}

int partMarkHeight(const Puzzle& p, int size, int after) {
  return hasLabel(p) ? lineHeight(size, kSafeLinePercent) + after : 0;
}

}  // namespace velorin
