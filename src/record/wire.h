// The puzzle's JSON form: the body the page posts, and the text the print
// page receives.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "record/puzzle.h"

namespace velorin {

// The largest body prefix in which a posted puzzle must end.
inline constexpr size_t kPuzzleLimit = 65536;

// Reads the first JSON value of a body (read through kPuzzleLimit) as a
// valid Puzzle; whatever follows that value is ignored. nullopt stands for
// the one error, kInvalidPuzzle.
std::optional<Puzzle> readPuzzle(std::string_view body);

// Compact JSON with all seven keys in order; lists the body lacked are null.
std::string wireJson(const Puzzle& puzzle);

}  // namespace velorin
