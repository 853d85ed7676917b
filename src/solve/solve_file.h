// The one-file solving page that "/api/html" saves: the page assembled at
// build time, with the puzzle or class set filled in as data.
#pragma once
#include <string>

#include "record/puzzle_set.h"

namespace velorin {

// The page's bytes. The record goes in as JSON inside a data block, never as
// markup or code: besides the escapes of every JSON the program writes (<, >,
// & and U+2028/9, so no text can end the block or open a comment), the
// characters that turn the direction of text are escaped too, so the file's
// source reads as it runs. It holds what solving needs of each version: title,
// grid (a text per row), words, places, and label, message and clues when given.
std::string solveFile(const PuzzleSet& set);

}  // namespace velorin
