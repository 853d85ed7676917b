// Two or four sheets to a page: a table whose rows have an exact height, so
// that a sheet never pushes the page past its end.
#include "docx/cut_pages.h"

#include <algorithm>
#include <utility>

#include "docx/clue_list.h"
#include "docx/document.h"
#include "docx/geometry.h"
#include "docx/grid_table.h"
#include "docx/markup.h"
#include "docx/message.h"
#include "docx/name_line.h"
#include "docx/text_runs.h"
#include "docx/version_mark.h"
#include "docx/word_list.h"
#include "record/utf8.h"

namespace velorin {

using namespace geometry;

namespace {

// A part's height: a quarter's is half the text area, a half's (on the page
// turned on its side) the whole of it, less the room of the closing
// paragraph's line, which two rows of quarters share.
int partHeight(int k) { return (k == 4 ? kTextHeight / 2 : kPageWidth - kMarginTop - kMarginBottom) - 400 / (k / 2); }
// The margin inside a part along a cut line, so that the scissors have 6 mm
// (340 twips) and a little more beside every board, list and box: on both
// sides of every part, and under the top quarters and over the bottom ones;
// the page's own margins keep its edges clear. And the room kept beside a
// grid for its borders.
inline constexpr int kPartMargin = 360, kGridClear = 200;

// The margins above and below the parts of row `row`.
int marginAbove(int k, int row) { return k == 4 && row == 1 ? kPartMargin : 0; }
int marginBelow(int k, int row) { return k == 4 && row == 0 ? kPartMargin : 0; }
// A cell of 5 mm, and the list's smallest text size (5 pt).
inline constexpr int kReadableSide = 284, kSmallestList = 10;

int partWidth(int k) { return k == 4 ? kTextWidth / 2 : (kPageHeight - kMarginLeft - kMarginRight) / 2; }

// Text sizes in a part, in half-points: the full sheet's, scaled as the
// print page scales its sheet into a half (0.7) or a quarter (0.5).
struct PartSizes {
  int heading, subtitle, list, mark;
};
PartSizes sizesOf(int k) { return k == 4 ? PartSizes{26, 14, 16, 22} : PartSizes{36, 18, 20, 30}; }
// Space between a version's mark and the heading below it, and below the
// pupil's name line (set at the subtitle's size), in twips.
inline constexpr int kMarkAfter = 40, kNameLineAfterInPart = 80;

// The list under the grid as one paragraph of entries: the words, the
// clues, or on the solution the clues with their answers; the hidden
// message's line.
std::vector<std::string> entriesOf(const Sheet& sheet) {
  const Puzzle& p = *sheet.puzzle;
  std::vector<std::string> entries;
  if (hasClues(p) && (sheet.solution || p.showList)) {
    int i = 0;
    for (const ClueEntry& e : clueEntries(p, sheet.solution)) {
      entries.push_back(std::to_string(++i) + ". " + e.clue + (e.answer.empty() ? "" : " \u2014 " + e.answer));
    }
  } else if (!sheet.solution && p.showList && p.words) {
    for (const std::string& w : *listedWords(p)) entries.push_back("\u25CB " + w);
  } else if (!sheet.solution) {
    entries.push_back("בתפזורת מסתתרות " + std::to_string(p.words ? p.words->size() : 0) + " מילים. בהצלחה!");
  }
  return entries;
}

std::string messageLine(const Sheet& sheet) {
  const Puzzle& p = *sheet.puzzle;
  if (!hasMessage(p)) return "";
  if (sheet.solution) return "המשפט הנסתר: " + *p.message;
  std::string blanks = shortMessage(p) ? "מצאתם את כל המילים? האותיות הראשונות שנשארו יוצרות משפט (" +
                                             lettersText(messageLength(p)) + "): "
                                       : std::string("מצאתם את כל המילים? האותיות שנשארו יוצרות משפט: ");
  for (int group : blankGroups(*p.message)) {
    for (int i = 0; i < group; ++i) blanks += "_";
    blanks += "  ";
  }
  return blanks;
}

// Lines that texts of these characters take in the part, judged with a
// character as wide as 0.6 of its size, on the safe side of Hebrew letters.
int linesOf(size_t characters, int size, int k) {
  const int perLine = std::max(1, (partWidth(k) - 2 * kPartMargin) / (6 * size));
  return static_cast<int>((characters + perLine - 1) / perLine);
}

size_t charactersOf(const std::vector<std::string>& entries) {
  size_t count = 0;
  for (const std::string& e : entries) count += utf8::length(e) + 4;
  return count;
}

}  // namespace

std::vector<std::vector<Sheet>> cutPages(std::span<const Puzzle> versions, int k) {
  const int copies = versions.size() == 1 ? k : 1;
  std::vector<std::vector<Sheet>> pages;
  for (const bool solution : {false, true}) {
    std::vector<Sheet> part;
    for (const Puzzle& p : versions) {
      if (solution && !p.solution) continue;
      for (int i = 0; i < copies; ++i) part.push_back({&p, solution, false});
    }
    for (size_t at = 0; at < part.size(); at += k) {
      pages.emplace_back(part.begin() + at, part.begin() + std::min(part.size(), at + k));
    }
  }
  return pages;
}

PartLayout partLayout(const Sheet& sheet, int k) {
  const PartSizes s = sizesOf(k);
  const int n = static_cast<int>(sheet.puzzle->grid.size());
  const size_t characters = charactersOf(entriesOf(sheet));
  const size_t message = utf8::length(messageLine(sheet));
  const int across = (partWidth(k) - 2 * kPartMargin - kGridClear) / n;
  const int down = partHeight(k) - kPartMargin * (k == 4 ? 1 : 0);
  PartLayout layout;
  for (layout.listSize = s.list; layout.listSize >= kSmallestList; layout.listSize -= 2) {
    const int listLines =
        linesOf(characters, layout.listSize, k) + (message ? linesOf(message, layout.listSize, k) : 0);
    const int text = partMarkHeight(*sheet.puzzle, s.mark, kMarkAfter) + lineHeight(s.heading, kSafeLinePercent) +
                     40 + nameLineHeight(*sheet.puzzle, sheet.solution, s.subtitle, kNameLineAfterInPart, kSafeLinePercent) +
                     lineHeight(s.subtitle, kSafeLinePercent) + 120 + 120 +
                     listLines * lineHeight(layout.listSize, kSafeLinePercent) + 2 * 30 + 200;
    layout.side = std::max(kMinCellSide, std::min({cellSide(n), across, (down - text) / n}));
    if (layout.side >= kReadableSide) break;
  }
  layout.listSize = std::max(layout.listSize, kSmallestList);
  return layout;
}

void appendCutPage(std::string& out, std::span<const Sheet> sheets, int k, bool breakAfter) {
  const PartSizes s = sizesOf(k);
  const int columns = 2, rows = k / 2;
  const std::string width = std::to_string(partWidth(k));
  // The cut lines between the parts: dashed and pale, none around the page.
  out += tableStart();
  for (const char* side : {"top", "left", "bottom", "right"}) out += std::string("<w:") + side + R"( w:val="nil"/>)";
  for (const char* side : {"insideH", "insideV"}) {
    out += std::string("<w:") + side + R"( w:val="dashed" w:sz="4" w:space="0" w:color=")" + kGreyBlue + R"("/>)";
  }
  out += "</w:tblBorders></w:tblPr><w:tblGrid>";
  for (int c = 0; c < columns; ++c) out += R"(<w:gridCol w:w=")" + width + R"("/>)";
  out += "</w:tblGrid>";
  for (int at = 0; at < rows * columns; ++at) {
    if (at % columns == 0) {
      out += R"(<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=")" + std::to_string(partHeight(k)) +
             R"(" w:hRule="exact"/></w:trPr>)";
    }
    out += R"(<w:tc><w:tcPr><w:tcW w:w=")" + width + R"(" w:type="dxa"/><w:tcMar>)";
    const int row = at / columns;
    for (const auto& [side, margin] : {std::pair{"top", marginAbove(k, row)}, std::pair{"left", kPartMargin},
                                       std::pair{"bottom", marginBelow(k, row)}, std::pair{"right", kPartMargin}}) {
      out += std::string("<w:") + side + R"( w:w=")" + std::to_string(margin) + R"(" w:type="dxa"/>)";
    }
    out += R"(</w:tcMar><w:vAlign w:val="center"/></w:tcPr>)";
    if (at < static_cast<int>(sheets.size())) {
      const Sheet& sheet = sheets[at];
      const Puzzle& p = *sheet.puzzle;
      out += partMark(p, s.mark, kMarkAfter, partWidth(k) - 2 * kPartMargin);
      const int headingSize = velorin::headingSize(p, sheet.solution, s.heading, partWidth(k) - 2 * kPartMargin);
      out += paragraph(40, "center", run(heading(p, sheet.solution), headingSize, true, kNavy));
      out += nameLine(p, sheet.solution, s.subtitle, kNameLineAfterInPart);
      out += paragraph(120, "center", run(subtitle(p, sheet.solution), s.subtitle, false, kDarkGold));
      const PartLayout layout = partLayout(sheet, k);
      appendGridTable(out, p, sheet.solution, layout.side);
      std::string list;
      for (const std::string& entry : entriesOf(sheet)) {
        if (!list.empty()) list += run("    ", layout.listSize, false, kNavy);
        list += directionalRuns(entry, RunLook{layout.listSize, false, kNavy, true, RunFont::text}, layout.listSize);
      }
      const std::string message = messageLine(sheet);
      if (!message.empty()) list += R"(<w:r><w:br/></w:r>)" + run(message, layout.listSize, true, kNavy);
      out += paragraph(120, 0, "center", list);
    } else {
      out += paragraph(0, "center", "");
    }
    out += "</w:tc>";
    if (at % columns == columns - 1) out += "</w:tr>";
  }
  out += "</w:tbl>";
  out += breakAfter ? R"(<w:p><w:pPr><w:spacing w:before="0" w:after="0" w:line="20" w:lineRule="exact"/></w:pPr><w:r><w:br w:type="page"/></w:r></w:p>)"
                    : R"(<w:p><w:pPr><w:spacing w:before="0" w:after="0" w:line="20" w:lineRule="exact"/></w:pPr></w:p>)";
}

}  // namespace velorin
