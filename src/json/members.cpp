// The members of an object, read with RapidJSON's DOM and a scan of the
// text that keeps every value's bytes as they were written.
#include "json/members.h"

#include <rapidjson/document.h>

#include "json/depth.h"

#include <cstring>

namespace velorin::json {
namespace {

// Walks the members of a well-formed JSON object, handing each name (decoded)
// and the exact bytes of its value to `member`.
void eachMember(std::string_view text,
                const std::function<void(const std::string& name, std::string_view value)>& member) {
  size_t i = text.find('{') + 1;
  auto skipSpace = [&] {
    while (i < text.size() && std::strchr(" \t\r\n", text[i]) && text[i]) ++i;
  };
  auto valueEnd = [&](size_t at) {  // one past the value starting at `at`
    int depth = 0;
    bool inString = false;
    for (size_t j = at; j < text.size(); ++j) {
      char c = text[j];
      if (inString) {
        if (c == '\\') ++j;
        else if (c == '"') {
          inString = false;
          if (depth == 0) return j + 1;
        }
      } else if (c == '"') {
        inString = true;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (depth == 0) return j;  // end of the enclosing object
        if (--depth == 0) return j + 1;
      } else if (depth == 0 && (c == ',' || std::strchr(" \t\r\n", c))) {
        return j;
      }
    }
    return text.size();
  };
  for (;;) {
    skipSpace();
    if (i >= text.size() || text[i] != '"') return;
    size_t nameEnd = valueEnd(i);
    rapidjson::Document name;
    name.Parse(text.data() + i, nameEnd - i);
    i = nameEnd;
    skipSpace();
    ++i;  // ':'
    skipSpace();
    size_t end = valueEnd(i);
    member(std::string(name.GetString(), name.GetStringLength()), text.substr(i, end - i));
    i = end;
    skipSpace();
    if (i < text.size() && text[i] == ',') ++i;
  }
}

}  // namespace

bool members(std::string_view text,
             const std::function<void(const std::string& name, std::string_view value)>& member) {
  // Numbers stay text: any size of number is well-formed here.
  // Each member's value within the limit: the object itself is one more.
  if (!withinDepth(text, kMaxDepth + 1)) return false;
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseNumbersAsStringsFlag>(text.data(), text.size());
  if (doc.HasParseError() || !doc.IsObject()) return false;
  eachMember(text, member);
  return true;
}

std::optional<std::string> textMember(std::string_view raw, std::string_view name) {
  if (!withinDepth(raw)) return std::nullopt;
  rapidjson::Document doc;
  doc.Parse(raw.data(), raw.size());
  if (!doc.IsObject()) return std::nullopt;
  auto found = doc.FindMember(rapidjson::Value(rapidjson::StringRef(name.data(), name.size())));
  if (found == doc.MemberEnd() || !found->value.IsString()) return std::nullopt;
  return std::string(found->value.GetString(), found->value.GetStringLength());
}

}  // namespace velorin::json
