// Reading the members of a JSON object's text, for callers that must not
// depend on the parser: the names decoded, the values as their exact bytes.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velorin::json {

// Hands every member of text, which must be one whole JSON object, to
// `member` in the order they stand: the name decoded, the exact bytes of
// the value. A repeated name comes again, so a caller that keeps what it
// was given last lets the later duplicate win. false, with no call, when
// text is not one whole JSON object, or a member's value nests deeper than
// kMaxDepth.
bool members(std::string_view text,
             const std::function<void(const std::string& name, std::string_view value)>& member);

// The string value of the first member named exactly `name` in a raw JSON
// value; nullopt when the value is not an object, has no such member, or
// that member is not a string.
std::optional<std::string> textMember(std::string_view raw, std::string_view name);

}  // namespace velorin::json
