// Finds the first JSON value of a request body that was read through a
// size limit: only that value counts, whatever follows it.
#pragma once
#include <string>
#include <string_view>

namespace velorin::json {

// The error of a value that nests deeper than json::kMaxDepth.
inline constexpr const char* kTooDeep = "JSON nested too deeply";

struct FirstValue {
  std::string_view raw;  // the value's exact bytes, without the spacing around it
  std::string error;     // "" when a value was found
};

// body: the bytes read within the limit; truncated: the body went on past
// them. Errors: "EOF" for an empty body, "http: request body too large"
// when the value does not end within the limit, kTooDeep past the nesting
// limit, else the parser's own text.
FirstValue firstValue(std::string_view body, bool truncated);

}  // namespace velorin::json
