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

// Colours of the body.
inline constexpr const char* kNavy = "0B1D49";
inline constexpr const char* kDarkGold = "B98318";
inline constexpr const char* kGreyBlue = "AEB7CF";
inline constexpr const char* kPaleGold = "F6E3A6";
inline constexpr const char* kGrey = "9AA3B5";

}  // namespace velorin::geometry
