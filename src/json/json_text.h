// The program's own JSON output rules: strings escape <, >, & and U+2028/9
// so that a value can stand inside a page's script element, and raw values
// are re-laid out compactly or indented without changing anything else.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::json {

// Appends text as a JSON string literal.
void appendString(std::string& out, std::string_view text);

// Appends the texts as a JSON array of string literals.
void appendStrings(std::string& out, const std::vector<std::string>& texts);

// text as a JSON string literal.
std::string quoted(std::string_view text);

// A well-formed raw JSON value with the spacing between its tokens removed
// and the output escaping applied inside its strings.
std::string compact(std::string_view raw);

// The same value indented by two spaces per level, as a member at `depth`
// levels of nesting (its inner lines are indented one level further).
std::string indented(std::string_view raw, int depth);

// An object from member names to raw JSON values, written compactly with
// its members in ascending byte order of their names.
std::string object(const std::map<std::string, std::string>& members);

}  // namespace velorin::json
