// Members of an object's text: decoded names, values byte for byte, and the
// string member the open request names.
#include "json/members.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace velorin::json {
namespace {

using Members = std::vector<std::pair<std::string, std::string>>;

struct MembersCase {
  const char* text;
  // Whether the text is one whole object with nothing but white space around it.
  bool object;
  Members members;
};

// Where the result is false no member may have been reported, even if some were readable: an
// object followed by a stray x yields nothing, not "a". So the callback runs only once the whole
// text is known to be good. Values keep their inner spaces and number spelling.
TEST(Members, NamesDecodedAndValuesAsWritten) {
  const MembersCase cases[] = {
      {R"({"a":1,"b":"x"})", true, {{"a", "1"}, {"b", R"("x")"}}},
      {" {\n \"a\" : [1, {\"b\":2}] ,\t\"c\":null } ", true, {{"a", R"([1, {"b":2}])"}, {"c", "null"}}},
      {R"({"a":1,"a":2})", true, {{"a", "1"}, {"a", "2"}}},  // duplicates in their order
      {R"({"\u0041\"x":true,"ב":false})", true, {{"A\"x", "true"}, {"ב", "false"}}},
      {R"({"s":"}\\\",{","n":-1.50e+3})", true, {{"s", R"("}\\\",{")"}, {"n", "-1.50e+3"}}},
      {R"({"big":123456789012345678901234567890})", true, {{"big", "123456789012345678901234567890"}}},
      {R"({"big":1e999})", false, {}},  // past a double's range: refused, as a draft holding it is
      {R"({"o":{"p":[]},"e":""})", true, {{"o", R"({"p":[]})"}, {"e", R"("")"}}},
      {"{}", true, {}},
      {"[1]", false, {}},
      {R"("x")", false, {}},
      {R"({"a":1} x)", false, {}},
      {R"({"a":1)", false, {}},
      {"", false, {}},
  };
  for (const auto& [text, object, expected] : cases) {
    Members seen;
    const bool whole = members(text, [&](const std::string& name, std::string_view value) {
      // The value arrives as a view, so a copy is kept for the comparison after the call.
      seen.emplace_back(name, std::string(value));
    });
    EXPECT_EQ(whole, object) << text;
    EXPECT_EQ(seen, expected) << text;
  }
}

// An empty string is a found member, distinct from nullopt, which stands for a missing name, a
// value that is not a string, or a text that is not an object. Names are matched with their case.
// The expected value with a NUL is built with its length, 3, or it would end after "a".
TEST(Members, TextMemberIsTheFirstStringOfThatExactName) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {R"({"path":"/a/ב"})", "/a/ב"},
      {R"({"path":"a","path":"b"})", "a"},
      {R"({"path":"a\u0000b"})", std::string("a\0b", 3)},
      {R"({"other":1,"path":""})", ""},
      {R"({"path":1})", std::nullopt},
      {R"({"path":null})", std::nullopt},
      {R"({"Path":"x"})", std::nullopt},
      {R"(["path","x"])", std::nullopt},
      {R"("path")", std::nullopt},
  };
  for (const auto& [raw, expected] : cases) EXPECT_EQ(textMember(raw, "path"), expected) << raw;
}

}  // namespace
}  // namespace velorin::json
