// The letter grid as a table of square cells.
#include "docx/grid_table.h"

#include <vector>

#include "geometry.h"
#include "markup.h"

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

}  // namespace

std::string gridTable(const Puzzle& p, bool solution) {
  const size_t n = p.grid.size();
  // The solution page has no list, so its grid always keeps the full size.
  const size_t words = p.words ? p.words->size() : 0;
  const int w = solution ? cellSide(static_cast<int>(n)) : puzzleCellSide(static_cast<int>(n), words, p.showList);
  const int size = letterSize(w);
  const std::string side = std::to_string(w);
  const auto marks = answerMarks(p, n);

  std::string out;
  out.reserve(n * n * 480 + 1024);  // about the size of one cell's markup each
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
    out += R"(<w:tr><w:trPr><w:trHeight w:val=")" + side + R"(" w:hRule="exact"/><w:jc w:val="center"/></w:trPr>)";
    for (size_t c = 0; c < n; ++c) {
      const bool answer = solution && marks[r][c];
      const bool bold = !solution || answer;
      const char* colour = bold ? kNavy : kGrey;
      const std::string shading =
          answer ? std::string(R"(<w:shd w:val="clear" w:color="auto" w:fill=")") + kPaleGold + R"("/>)" : "";
      out += R"(<w:tc><w:tcPr><w:tcW w:w=")" + side + R"(" w:type="dxa"/>)";
      out += shading;
      out += R"(<w:vAlign w:val="center"/></w:tcPr>)";
      out += paragraph(0, "center", run(p.grid[r][c], size, bold, colour));
      out += "</w:tc>";
    }
    out += "</w:tr>";
  }
  out += "</w:tbl>";
  return out;
}

}  // namespace velorin
