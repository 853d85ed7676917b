// The base name of a saved puzzle file, made from the puzzle's title.
#pragma once
#include <string>
#include <string_view>

namespace velorin {

// Returns 1 to 60 code points of valid UTF-8 that Windows accepts as a file
// name (the caller adds the extension); "תפזורת" when the title leaves nothing.
std::string fileName(std::string_view title);

}  // namespace velorin
