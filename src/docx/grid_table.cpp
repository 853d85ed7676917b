// The letter grid as a table of square cells.
#include "docx/grid_table.h"

#include <string_view>
#include <vector>

#include "docx/geometry.h"
#include "docx/markup.h"
#include "docx/message.h"
#include "docx/sheet.h"
#include "docx/xml_text.h"

namespace velorin {
namespace {

using namespace geometry;

std::vector<std::vector<bool>> answerMarks(const Puzzle& p, size_t n) {
  std::vector<std::vector<bool>> marks(n, std::vector<bool>(n, false));
  if (!p.places) return marks;
  for (const Place& pl : *p.places) {
    for (int64_t k = 0; k < pl.n; ++k) {
      marks[pl.r + k * pl.dr][pl.c + k * pl.dc] = true;
    }
  }
  return marks;
}

// A cell's markup before and after its letter, for one look of the cell. A grid holds up to
// 625 cells a page, so the markup is made once per look (by the same run and paragraph as any
// other text) and only the letter is written per cell.
struct CellMarkup {
  std::string before, after;
};

// `fill` is the cell's shading colour, or null for none.
CellMarkup cellMarkup(const std::string& side, int size, bool bold, const char* colour, const char* fill) {
  static constexpr std::string_view kLetter = "{letter}";  // passes the escaping unchanged
  std::string cell = R"(<w:tc><w:tcPr><w:tcW w:w=")" + side + R"(" w:type="dxa"/>)";
  if (fill) cell += std::string(R"(<w:shd w:val="clear" w:color="auto" w:fill=")") + fill + R"("/>)";
  cell += R"(<w:vAlign w:val="center"/></w:tcPr>)";
  cell += paragraph(0, "center", run(kLetter, size, bold, colour));
  cell += "</w:tc>";
  const size_t at = cell.find(kLetter);
  return {cell.substr(0, at), cell.substr(at + kLetter.size())};
}

}  // namespace

std::string gridTable(const Puzzle& p, bool solution) {
  std::string out;
  appendGridTable(out, p, solution, layOut(Sheet{&p, solution, !solution && p.solution}).side);
  return out;
}

void appendGridTable(std::string& out, const Puzzle& p, bool solution, int w) {
  const size_t n = p.grid.size();
  const int size = letterSize(w);
  const std::string side = std::to_string(w);
  const auto marks = answerMarks(p, n);

  // Puzzle page: bold navy. Solution page: answers shaded, bold navy; the rest grey, or, when
  // they spell a hidden message, navy on a soft blue.
  const CellMarkup plain = cellMarkup(side, size, true, kNavy, nullptr);
  const CellMarkup answer = cellMarkup(side, size, true, kNavy, kPaleGold);
  const CellMarkup other = hasMessage(p) ? cellMarkup(side, size, false, kNavy, kSoftBlue)
                                         : cellMarkup(side, size, false, kGrey, nullptr);
  const std::string rowStart =
      R"(<w:tr><w:trPr><w:trHeight w:val=")" + side + R"(" w:hRule="exact"/><w:jc w:val="center"/></w:trPr>)";

  out.reserve(out.size() + n * (rowStart.size() + 6) + n * n * (answer.before.size() + answer.after.size() + 4) + 1024);
  out += tableStart();
  out += border("top", 12, kNavy);
  out += border("left", 12, kNavy);
  out += border("bottom", 12, kNavy);
  out += border("right", 12, kNavy);
  out += border("insideH", 4, kGreyBlue);
  out += border("insideV", 4, kGreyBlue);
  out += R"(</w:tblBorders><w:tblCellMar><w:left w:w="0" w:type="dxa"/><w:right w:w="0" w:type="dxa"/></w:tblCellMar></w:tblPr><w:tblGrid>)";
  for (size_t c = 0; c < n; ++c) out += R"(<w:gridCol w:w=")" + side + R"("/>)";
  out += "</w:tblGrid>";

  for (size_t r = 0; r < n; ++r) {
    out += rowStart;
    for (size_t c = 0; c < n; ++c) {
      const CellMarkup& cell = !solution ? plain : marks[r][c] ? answer : other;
      out += cell.before;
      appendEscaped(out, p.grid[r][c]);
      out += cell.after;
    }
    out += "</w:tr>";
  }
  out += "</w:tbl>";
}

}  // namespace velorin
