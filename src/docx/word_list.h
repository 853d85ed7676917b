// The words to find under the grid, or the sentence that stands in their place.
#pragma once
#include <string>

#include "record/puzzle.h"

namespace velorin {

// One word as its cell shows it: a white circle, two spaces, the word as posted.
std::string listEntry(const std::string& word);

// A borderless table of 3 or 4 columns, filled row by row from the right;
// when the puzzle hides the list, one sentence with the number of words.
std::string wordList(const Puzzle& p);
// The same at a text size of its own (half-points), where the page needs the room.
std::string wordList(const Puzzle& p, int size);

}  // namespace velorin
