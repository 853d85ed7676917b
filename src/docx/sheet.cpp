// The order of the sheets and the fit of each onto its page.
#include "docx/sheet.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "docx/document.h"
#include "docx/geometry.h"
#include "docx/message.h"
#include "docx/page_text.h"
#include "docx/text_lines.h"

namespace velorin {

using namespace geometry;

namespace {

// Whether the page holds its text and a grid of n cells of `side`, its lines counted at `percent`.
bool holds(const PageText& text, int n, int side, int percent) {
  return puzzlePageWithoutGrid(text, percent) + n * side <= kTextHeight;
}

// The grid's side where the page's lines are counted at the safe height: the full side where the
// page holds it, else what the page leaves, never below the smallest cell.
int safeSide(const PageText& text, int n, int full) {
  const int room = kTextHeight - puzzlePageWithoutGrid(text, kSafeLinePercent);
  return std::clamp(room / n, text.large ? std::min(kLargeMinCellSide, full) : kMinCellSide, full);
}

// Whether a word of the list is longer than a line of its column by the first layout's widths, so
// that the word processor may break it inside: the one case in which its list was seen to spill.
bool wordBrokenInside(const Puzzle& p) {
  if (!p.showList || !listedWords(p)) return false;
  const int room = listColumnWidth(listColumns(listedWords(p)->size())) - kListCellMargins;
  for (const std::string& entry : *listedWords(p)) {
    for (size_t start = 0; start < entry.size();) {
      const size_t end = std::min(entry.find(' ', start), entry.size());
      if (estimatedLines(entry.substr(start, end - start), listSize(isLarge(p)), room, Widths::first) > 1) return true;
      start = end + 1;
    }
  }
  return false;
}

// A sheet with the word list (or its sentence) and neither clues nor a message keeps its first
// layout, unless a word broken inside its column, or large print's list, makes the page too tall
// by the fonts' widths with lines as LibreOffice sets them: then the list's text shrinks, measured,
// until it fits.
SheetLayout wordListLayout(const Sheet& sheet, int n) {
  SheetLayout layout;
  layout.side = puzzleCellSide(n, sheetText(sheet, {}));
  if (!isLarge(*sheet.puzzle) && !wordBrokenInside(*sheet.puzzle)) return layout;
  layout.fits = holds(sheetText(sheet, {}, kFullTextSize, 0, true), n, layout.side, kLinePercent);
  for (const int size : kTextSizes) {
    if (layout.fits) break;
    if (size >= listSize(isLarge(*sheet.puzzle))) continue;
    const PageText text = sheetText(sheet, {}, kFullTextSize, size, true);
    layout.side = puzzleCellSide(n, text);
    layout.listSize = size;
    layout.fits = holds(text, n, layout.side, kLinePercent);
  }
  return layout;
}

}  // namespace

std::vector<Sheet> sheetsOf(std::span<const Puzzle> versions) {
  std::vector<Sheet> sheets;
  for (const Puzzle& p : versions) sheets.push_back({&p, false, true});
  for (const Puzzle& p : versions) {
    if (p.solution) sheets.push_back({&p, true, true});
  }
  if (!sheets.empty()) sheets.back().breakAfter = false;
  for (size_t i = 1; i < sheets.size(); ++i) sheets[i].breakBefore = true;
  return sheets;
}

bool onePerPage(std::span<const Puzzle> versions) {
  return versions.empty() || versions.front().perPage.value_or(1) == 1;
}

std::vector<LaidOutSheet> laidOutSheets(std::span<const Puzzle> versions) {
  std::vector<LaidOutSheet> laidOut;
  for (const Sheet& sheet : sheetsOf(versions)) laidOut.push_back({sheet, layOut(sheet)});
  return laidOut;
}

SheetLayout layOut(const Sheet& sheet) {
  const Puzzle& p = *sheet.puzzle;
  const int n = static_cast<int>(p.grid.size());
  const bool clueList = hasClues(p) && (sheet.solution || p.showList);
  const int full = cellSide(n, isLarge(p));
  if (sheet.solution && !clueList && !hasMessage(p)) return {full, {}, {}};
  if (!clueList && !hasMessage(p)) return wordListLayout(sheet, n);

  // The clues and the message take the largest text size that leaves the grid two thirds of its
  // full side (at least 280 twips, never more than the full side) on one page; else the largest
  // at which the page holds them with a smaller grid; else the smallest. Their lines are counted
  // at the safe height.
  const int enough = std::min(full, std::max(280, 2 * full / 3));
  SheetLayout layout;
  if (clueList) layout.entries = clueEntries(p, sheet.solution);
  // Large print sets the puzzle page's clues at the list's size first, as the sheet does. Its
  // cells never shrink below 800, so a size is taken only where the page holds it.
  // A word list beside a message shrinks with it.
  std::vector<int> sizes(std::begin(kTextSizes), std::end(kTextSizes));
  if (isLarge(p) && !sheet.solution) sizes.insert(sizes.begin(), kLargeListSize);
  auto at = [&](int size) {
    SheetLayout l = layout;
    if (clueList) l.clues = clueLayout(l.entries, size);
    l.textSize = std::min(size, kFullTextSize);
    if (!clueList && size < listSize(isLarge(p))) l.listSize = size;
    const PageText text = sheetText(sheet, l.clues, l.textSize, l.listSize);
    l.side = safeSide(text, n, full);
    l.fits = holds(text, n, l.side, kSafeLinePercent);
    return l;
  };
  // Each size is laid out once: a sheet that never leaves the grid enough room is judged again
  // by whether it fits at all.
  std::vector<SheetLayout> tried;
  for (const int size : sizes) {
    tried.push_back(at(size));
    if (tried.back().side >= enough && tried.back().fits) return tried.back();
  }
  for (const SheetLayout& l : tried) {
    if (l.fits) return l;
  }
  return tried.back();
}

}  // namespace velorin
