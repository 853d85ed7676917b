// How deeply a JSON text nests, found without recursion: every reader of
// JSON in the program asks this first, so no parser ever recurses past it.
#pragma once
#include <string_view>

namespace velorin::json {

// Deeper than any record or draft the studio makes (a class set is four
// levels deep), and shallow enough for every parser's stack.
inline constexpr int kMaxDepth = 64;

// Whether the first JSON value of text (or as much of it as stands there)
// opens no more than `limit` arrays and objects inside one another.
// Brackets inside strings do not count; whatever follows the first value is
// not looked at.
bool withinDepth(std::string_view text, int limit = kMaxDepth);

}  // namespace velorin::json
