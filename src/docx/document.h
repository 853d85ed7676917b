// The main part of the Word document: the puzzle page and, when asked for,
// the solution page.
#pragma once
#include <string>

#include "record/puzzle.h"

namespace velorin {

// The title as the puzzle page's heading shows it: "תפזורת" when empty.
std::string pageTitle(const Puzzle& p);

// One page's body: heading, subtitle, grid and, on the puzzle page only,
// the word list or its sentence. For a validated puzzle.
std::string pageOf(const Puzzle& p, bool solution);

// The whole text of word/document.xml: A4 portrait, right to left, with the
// footer of the package on every page.
std::string documentXML(const Puzzle& p);

}  // namespace velorin
