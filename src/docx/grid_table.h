// The letter grid as a centred right-to-left table of square cells.
#pragma once
#include <string>

#include "record/puzzle.h"

namespace velorin {

// For a validated puzzle, with cells of `side` twips (the sheet's layout
// makes them smaller on a puzzle page whose long word list would otherwise
// push it onto two), appended to `out`. On the solution page the cells of
// every place are shaded and bold; the other letters are grey, or navy on a
// soft blue when they spell a hidden message.
void appendGridTable(std::string& out, const Puzzle& p, bool solution, int side);

}  // namespace velorin
