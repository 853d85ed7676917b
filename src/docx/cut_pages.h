// Two or four sheets on one A4 page, to cut apart: the record's perPage.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "docx/sheet.h"
#include "record/puzzle.h"

namespace velorin {

// The sheets of a page each, in order: every version's puzzle, then the
// solutions, on pages of their own, k to a page (the last page of each may
// hold fewer). A single puzzle fills its page with k copies, and its
// solution page with k copies of the solution.
std::vector<std::vector<Sheet>> cutPages(std::span<const Puzzle> versions, int k);

// One page, appended to `out`: a table of k parts of the text area (two
// halves side by side on a page turned on its side, or two rows of two
// quarters), each part holding a sheet's
// heading, subtitle, grid and list, and an empty part where the page runs
// out of sheets. Nothing in a part comes within 6 mm of a cut line. A paragraph follows it, with a page break when
// `breakAfter`.
void appendCutPage(std::string& out, std::span<const Sheet> sheets, int k, bool breakAfter);

// A sheet in its part: the grid's cell side in twips (the part's room for
// the grid after its texts, at most the full page's side), and the list's
// text size in half-points, the largest that leaves the cells 5 mm, else
// the smallest.
struct PartLayout {
  int side = 0, listSize = 0;
};
PartLayout partLayout(const Sheet& sheet, int k);

}  // namespace velorin
