// The sheets of a document and how each is laid out.
#pragma once
#include <span>
#include <vector>

#include "docx/clue_list.h"
#include "record/puzzle.h"

namespace velorin {

// One A4 page: a version's puzzle page or its solution page, and whether a
// page break follows it.
struct Sheet {
  const Puzzle* puzzle = nullptr;
  bool solution = false;
  bool breakAfter = false;
};

// Every version's puzzle page in order, then the solution page of each
// version that asks for one, in the same order.
std::vector<Sheet> sheetsOf(std::span<const Puzzle> versions);

// The side of the sheet's grid cells in twips, and the clue list's entries
// and layout (size 0 when the sheet shows no clues).
struct SheetLayout {
  int side = 0;
  std::vector<ClueEntry> entries;
  ClueLayout clues;
};

// The puzzle page's grid shrinks where its text would push the page onto a
// second one; a solution page keeps the full size unless it holds a message
// or clues, and then fits the same way. A clue list takes the largest size
// that leaves the grid two thirds of its full side (at least 280 twips,
// never more than the full side) on one page, else its smallest size. In
// large print the puzzle page's clues are 16 pt, like its word list, where
// the page holds them.
SheetLayout layOut(const Sheet& sheet);

}  // namespace velorin
