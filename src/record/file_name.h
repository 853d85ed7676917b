// The base name of a saved puzzle file, made from the puzzle's title.
#pragma once
#include <string>
#include <string_view>

#include "record/puzzle_set.h"

namespace velorin {

// Returns 1 to 60 code points of valid UTF-8 that Windows accepts as a file
// name (the caller adds the extension); "תפזורת" when the title leaves nothing.
std::string fileName(std::string_view title);

// The base name of a set's files: its title's, followed by " - N גרסאות"
// (N in digits) when it holds two or more versions and the title does not
// already end so (or with " - N רמות").
std::string fileName(const PuzzleSet& set);

}  // namespace velorin
