// Our JSON output rules: escaping, and raw values laid out anew.
#include "json/json_text.h"

#include <gtest/gtest.h>

#include "json/first_value.h"

namespace velorin::json {
namespace {

// The arguments hold the real characters, while the raw literals hold the escapes spelled out.
// Escaping "<" keeps a closing script tag from appearing inside a string when the JSON is placed
// in a page. Hebrew and the slash pass unchanged.
TEST(JsonText, QuotedEscapesForScriptsAndControls) {
  EXPECT_EQ(quoted("a<b>&c"), R"("a\u003cb\u003e\u0026c")");
  EXPECT_EQ(quoted("\"\\\n\r\t\x01\x1f"), R"("\"\\\n\r\t\u0001\u001f")");
  EXPECT_EQ(quoted("\u2028\u2029"), R"("\u2028\u2029")");
  EXPECT_EQ(quoted("שלום · /"), "\"שלום · /\"");
}

// Names are plain text that gets quoted, but values must already be JSON: the string p is passed
// with its own quotes, and true without. Sorting makes the output independent of the order in
// which members are given.
TEST(JsonText, ObjectSortsMembersByName) {
  EXPECT_EQ(object({{"path", "\"p\""}, {"name", "\"n\""}, {"a", "true"}}),
            R"({"a":true,"name":"n","path":"p"})");
  EXPECT_EQ(object({}), "{}");
}

struct LayoutCase {
  const char* raw;
  const char* compact;
  const char* indented;  // as a member one level deep
};

class Layout : public testing::TestWithParam<LayoutCase> {};

// Numbers keep their spelling, as 1.50e3 shows, so a value is never rewritten through a double. At
// depth 1 the first line has no indent, since it follows the member's name; inner members stand at
// 2 × (1 + 1) = 4 spaces and the closing brace at 2. Empty objects and arrays stay on one line.
TEST_P(Layout, ChangesOnlySpacingAndEscaping) {
  EXPECT_EQ(compact(GetParam().raw), GetParam().compact);
  EXPECT_EQ(indented(GetParam().raw, 1), GetParam().indented);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Layout,
    testing::Values(
        LayoutCase{"null", "null", "null"}, LayoutCase{" 1.50e3 ", "1.50e3", "1.50e3"},
        LayoutCase{"{ }", "{}", "{}"}, LayoutCase{"[\n]", "[]", "[]"},
        LayoutCase{R"({"a" : [1, {"b":[]}], "c":"x y"})", R"({"a":[1,{"b":[]}],"c":"x y"})",
                   "{\n    \"a\": [\n      1,\n      {\n        \"b\": []\n      }\n    ],\n"
                   "    \"c\": \"x y\"\n  }"},
        // Strings keep their own escapes; only <, >, &, U+2028/9 change.
        LayoutCase{R"(["\u05d0\"<\\", "&\u2028"])", R"(["\u05d0\"\u003c\\","\u0026\u2028"])",
                   "[\n    \"\\u05d0\\\"\\u003c\\\\\",\n    \"\\u0026\\u2028\"\n  ]"},
        LayoutCase{"\"a\xE2\x80\xA8 b\"", R"("a\u2028 b")", R"("a\u2028 b")"}));

struct FirstValueCase {
  const char* body;
  // Tells firstValue that the body was cut short, which changes both what it accepts and which
  // error it gives.
  bool truncated;
  const char* raw;    // nullptr: an error
  const char* error;  // checked when not nullptr
};

class First : public testing::TestWithParam<FirstValueCase> {};

// What follows the first value is ignored, even when it is not JSON. In a cut body a value must
// show its own end: the string "x" is complete at its quote, but 12 might have had more digits and
// is refused.
TEST_P(First, TakesTheFirstValueOnly) {
  FirstValue value = firstValue(GetParam().body, GetParam().truncated);
  if (GetParam().raw) {
    EXPECT_EQ(value.error, "");
    EXPECT_EQ(value.raw, GetParam().raw);
  } else {
    EXPECT_NE(value.error, "");
    // The other errors only have to be non-empty, so their wording may change without breaking
    // this test.
    if (GetParam().error) EXPECT_EQ(value.error, GetParam().error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, First,
    testing::Values(FirstValueCase{" {\"a\": 1} tail", false, "{\"a\": 1}", nullptr},
                    FirstValueCase{"[1,2]]]", false, "[1,2]", nullptr},
                    FirstValueCase{"\"x\"{", true, "\"x\"", nullptr},
                    FirstValueCase{"null ", false, "null", nullptr},
                    FirstValueCase{"12", false, "12", nullptr},
                    FirstValueCase{"12", true, nullptr, "http: request body too large"},
                    FirstValueCase{"{\"a\":", true, nullptr, "http: request body too large"},
                    FirstValueCase{"{\"a\":", false, nullptr, nullptr},
                    FirstValueCase{"", false, nullptr, "EOF"},
                    FirstValueCase{" \n ", false, nullptr, "EOF"},
                    FirstValueCase{"nope", false, nullptr, nullptr}));

}  // namespace
}  // namespace velorin::json
