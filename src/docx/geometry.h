// Sizes of the A4 page, the grid and the word list, in WordprocessingML units.
#pragma once
#include <algorithm>
#include <cstddef>

namespace velorin::geometry {

// Page and margins, in twips.
inline constexpr int kPageWidth = 11906, kPageHeight = 16838;
inline constexpr int kMarginTop = 1000, kMarginRight = 1000, kMarginBottom = 1200, kMarginLeft = 1000;
inline constexpr int kTextWidth = kPageWidth - kMarginLeft - kMarginRight;  // 9906

// Side of a square grid cell, in twips: the grid keeps 300 twips clear of
// the margins, and small grids stop growing at 700.
constexpr int cellSide(int n) { return std::min(9606 / n, 700); }

// Letter size of the grid, in half-points: 6% of the cell side.
constexpr int letterSize(int side) { return std::max(16, 6 * side / 100); }

// Columns of the word list and their width, in twips.
constexpr int listColumns(size_t words) { return words > 6 ? 4 : 3; }
constexpr int listColumnWidth(int columns) { return kTextWidth / columns; }
constexpr int listRows(size_t words) {
  return static_cast<int>((words + listColumns(words) - 1) / listColumns(words));
}

// Height between the top and bottom margins, in twips.
inline constexpr int kTextHeight = kPageHeight - kMarginTop - kMarginBottom;  // 14638

// Height of one single-spaced line of a font size in half-points, in twips:
// the word processor makes the line `percent` of the font size high.
constexpr int lineHeight(int size, int percent) { return (size * 10 * percent + 99) / 100; }

// Height of the puzzle page without the grid's rows, in twips: title (52,
// 60 after), subtitle (24, 240 after), the grid's outer borders, the empty
// paragraph after the grid (the default size, at most 24; 240 after) and the
// list, each row a word of 26 with 80 after, or the sentence of 26 instead.
constexpr int puzzlePageWithoutGrid(int rows, bool showList, int percent) {
  const int list = showList ? rows * (lineHeight(26, percent) + 80) : lineHeight(26, percent);
  return lineHeight(52, percent) + 60 + lineHeight(24, percent) + 240 + 2 * 30 + lineHeight(24, percent) + 240 +
         list;
}

// Side of a grid cell on the puzzle page, in twips. Big grids with long word
// lists ran onto a second page, so the cell shrinks when the page would not
// fit. Whether it fits is judged with lines 113% of their font size, as
// LibreOffice lays them out, which leaves every page that fitted unchanged;
// the smaller side is worked out with 125% and never goes below 240.
inline constexpr int kLinePercent = 113, kSafeLinePercent = 125, kMinCellSide = 240;
constexpr int puzzleCellSide(int n, size_t words, bool showList) {
  const int side = cellSide(n);
  const int rows = listRows(words);
  if (puzzlePageWithoutGrid(rows, showList, kLinePercent) + n * side <= kTextHeight) return side;
  const int room = kTextHeight - puzzlePageWithoutGrid(rows, showList, kSafeLinePercent);
  return std::clamp(room / n, kMinCellSide, side);
}

// Colours of the body.
inline constexpr const char* kNavy = "0B1D49";
inline constexpr const char* kDarkGold = "B98318";
inline constexpr const char* kGreyBlue = "AEB7CF";
inline constexpr const char* kPaleGold = "F6E3A6";
inline constexpr const char* kGrey = "9AA3B5";

}  // namespace velorin::geometry
