// The letter grid as a centred right-to-left table of square cells.
#pragma once
#include <string>

#include "record/puzzle.h"

namespace velorin {

// For a validated puzzle. On the solution page the cells of every place are
// shaded and bold; the other letters are grey, or navy on a soft blue when
// they spell a hidden message. On the puzzle page the cells get smaller
// when a long word list would otherwise push the page onto two.
std::string gridTable(const Puzzle& p, bool solution);

// The same with cells of `side` twips, appended to `out`.
void appendGridTable(std::string& out, const Puzzle& p, bool solution, int side);

}  // namespace velorin
