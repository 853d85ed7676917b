// The order of the sheets and the fit of each onto its page.
#include "docx/sheet.h"

#include <algorithm>
#include <iterator>

#include "docx/document.h"
#include "docx/geometry.h"
#include "docx/message.h"
#include "docx/page_text.h"

namespace velorin {

using namespace geometry;

std::vector<Sheet> sheetsOf(std::span<const Puzzle> versions) {
  std::vector<Sheet> sheets;
  for (const Puzzle& p : versions) sheets.push_back({&p, false, true});
  for (const Puzzle& p : versions) {
    if (p.solution) sheets.push_back({&p, true, true});
  }
  if (!sheets.empty()) sheets.back().breakAfter = false;
  return sheets;
}

SheetLayout layOut(const Sheet& sheet) {
  const Puzzle& p = *sheet.puzzle;
  const int n = static_cast<int>(p.grid.size());
  const bool clueList = hasClues(p) && (sheet.solution || p.showList);
  if (sheet.solution && !clueList && !hasMessage(p)) return {cellSide(n, isLarge(p)), {}, {}};
  if (!clueList) return {puzzleCellSide(n, sheetText(sheet, {})), {}, {}};

  const int full = cellSide(n, isLarge(p));
  const int enough = std::min(full, std::max(280, 2 * full / 3));
  SheetLayout layout;
  layout.entries = clueEntries(p, sheet.solution);
  // Large print sets the puzzle page's clues at the list's size first, as the sheet does. Its
  // cells never shrink below 800, so a size is taken only where the page holds it.
  std::vector<int> sizes(std::begin(kClueSizes), std::end(kClueSizes));
  if (isLarge(p) && !sheet.solution) sizes.insert(sizes.begin(), kLargeListSize);
  for (const int size : sizes) {
    layout.clues = clueLayout(layout.entries, size);
    const PageText text = sheetText(sheet, layout.clues);
    layout.side = puzzleCellSide(n, text);
    if (layout.side >= enough && puzzlePageWithoutGrid(text, kLinePercent) + n * layout.side <= kTextHeight) break;
  }
  return layout;
}

}  // namespace velorin
