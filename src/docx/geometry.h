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

// Large print: letters of 35 pt (12.3 mm) in cells of up to 1200 twips, and
// a word list of 16 pt, for young children and weak eyes. A board of at most
// 10 cells across holds them on the page.
inline constexpr int kLargeLetterSize = 70, kLargeListSize = 32, kListSize = 26;
constexpr int cellSide(int n, bool large) { return large ? std::min(9606 / n, 1200) : cellSide(n); }
constexpr int letterSize(int side, bool large) { return large ? kLargeLetterSize : letterSize(side); }
constexpr int listSize(bool large) { return large ? kLargeListSize : kListSize; }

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

// The text of a page beside the grid, in lines: the title's, and the word
// list's rows with the lines they hold (a row is as tall as its longest
// entry). One line each where nothing wraps. When another page follows, the
// paragraph that holds its page break ends this one. Pages of sets, with
// hidden messages or with clues may hold more: a subtitle that wraps, a
// clue list in place of the words (or no list, on a solution page), and
// the message's lines; the lines of those are weighted by their font size.
struct PageText {
  int titleLines = 1;
  int listRows = 0;
  int listLines = 0;
  bool showList = true;
  bool pageBreak = false;
  bool breakBefore = false;  // the page starts with the empty line of the break before it
  int subtitleLines = 1;
  bool wordList = true;  // the word list or its sentence stands under the grid
  int sizedLines = 0;    // the sum of size (half-points) times lines of the rest
  int spacing = 0;       // twips of space before and after the rest
  bool large = false;    // large print: the grid's cells and the list grow
  int listSize = 0;      // the word list's size where it shrinks, 0 for its own
  bool nameLine = false; // the pupil's name line stands under the title
};

// The pupil's name line on a full page: 12 pt, with 160 twips below it.
inline constexpr int kNameLineSize = 24, kNameLineAfter = 160;

// Height of the page without the grid's rows, in twips: title (52, 60
// after), the name line where the page has one, subtitle (24, 240 after), the grid's outer borders, the empty
// paragraph after the grid (the default size, at most 24; 240 after), the
// list, each row of words of 26 with 80 after, or the sentence of 26
// instead, the rest, and the page break's line (the default size).
constexpr int puzzlePageWithoutGrid(const PageText& text, int percent) {
  const int size = text.listSize > 0 ? text.listSize : listSize(text.large);
  const int list = !text.wordList ? 0
                   : text.showList ? text.listLines * lineHeight(size, percent) + text.listRows * 80
                                   : lineHeight(size, percent);
  const int rest = (text.sizedLines > 0 ? lineHeight(text.sizedLines, percent) : 0) + text.spacing;
  const int nameLine = text.nameLine ? lineHeight(kNameLineSize, percent) + kNameLineAfter : 0;
  return text.titleLines * lineHeight(52, percent) + 60 + nameLine + text.subtitleLines * lineHeight(24, percent) + 240 +
         2 * 30 + lineHeight(24, percent) + 240 + list + rest + (text.pageBreak ? lineHeight(24, percent) : 0) +
         (text.breakBefore ? lineHeight(24, percent) : 0);
}

// Side of a grid cell on the puzzle page, in twips. Big grids with long word
// lists or long titles ran onto a second page, so the cell shrinks when the
// page would not fit. Whether it fits is judged with lines 113% of their
// font size, as LibreOffice lays them out, which leaves every page that
// fitted unchanged; the smaller side is worked out with 125% and never goes
// below 200, which still holds a letter of the smallest size, 16 (its line
// is 181 high).
// In large print the cell never goes below 800, which holds its letter's line (791 high).
inline constexpr int kLinePercent = 113, kSafeLinePercent = 125, kMinCellSide = 200, kLargeMinCellSide = 800;
constexpr int puzzleCellSide(int n, const PageText& text) {
  const int side = cellSide(n, text.large);
  if (puzzlePageWithoutGrid(text, kLinePercent) + n * side <= kTextHeight) return side;
  const int room = kTextHeight - puzzlePageWithoutGrid(text, kSafeLinePercent);
  return std::clamp(room / n, text.large ? std::min(kLargeMinCellSide, side) : kMinCellSide, side);
}

// The list table sets no cell margins, so the word processor's default of
// 108 twips on each side narrows the room for the words.
inline constexpr int kListCellMargins = 2 * 108;

// Colours of the body.
inline constexpr const char* kNavy = "0B1D49";
inline constexpr const char* kDarkGold = "B98318";
inline constexpr const char* kGreyBlue = "AEB7CF";
inline constexpr const char* kPaleGold = "F6E3A6";
inline constexpr const char* kGrey = "9AA3B5";
// Under the hidden message's letters on the solution page: a soft blue,
// apart from the answers' gold.
inline constexpr const char* kSoftBlue = "DCEBFA";

}  // namespace velorin::geometry
