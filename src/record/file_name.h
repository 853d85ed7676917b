// The base name of a saved puzzle file, made from the puzzle's title.
#pragma once
#include <string>
#include <string_view>

#include "record/puzzle_set.h"

namespace velorin {

// How a file system counts the length of a name, which it holds to 255:
// in UTF-8 bytes (Linux), or in UTF-16 code units (Windows).
enum class NameUnits { utf8Bytes, utf16Units };

// Returns 1 to 60 code points of valid UTF-8 that Windows accepts as a file
// name (the caller adds the extension); "תפזורת" when the title leaves
// nothing. Direction controls, zero-width and other invisible characters
// and control characters are left out, so the name shows what it is. A
// name is cut further where its length in `units` would leave too little
// room for a number and an extension within the file system's limit.
std::string fileName(std::string_view title, NameUnits units = NameUnits::utf8Bytes);

// The base name of a set's files: its title's, followed by " - N גרסאות"
// (N in digits) when it holds two or more versions and the title does not
// already end so (or with " - N רמות").
std::string fileName(const PuzzleSet& set, NameUnits units = NameUnits::utf8Bytes);

}  // namespace velorin
