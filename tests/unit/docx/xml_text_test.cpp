/*
 * Checks that any text, even broken UTF-8, comes out as something XML can hold: markup characters
 * become references, while forbidden characters and malformed bytes are dropped and the rest is
 * kept. Each row of the table pairs an input with its exact output and the reason. One
 * parameterized test compares them, so every row passes or fails by itself.
 */
#include "docx/xml_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

struct Case {
  const char* why;
  std::string text;
  std::string xml;
};

class EscapeTextTest : public testing::TestWithParam<Case> {};

TEST_P(EscapeTextTest, WritesTextThatXmlCanHold) {
  EXPECT_EQ(escapeText(GetParam().text), GetParam().xml) << GetParam().why;
}

// The row of controls gives its length, 7, because a plain literal would end at the NUL and lose
// the final b. In the row of stray bytes the literal is split before "b", which would otherwise be
// read as another hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeTextTest,
    testing::Values(
        Case{"the five characters", "A&B<x>'\"", "A&amp;B&lt;x&gt;&#39;&#34;"},
        Case{"a reference is escaped again", "&amp;&#39;", "&amp;amp;&amp;#39;"},
        Case{"quotes inside a word", "ג'ירפה \"גדולה\"", "ג&#39;ירפה &#34;גדולה&#34;"},
        Case{"Hebrew and spaces unchanged", "  חתול  ", "  חתול  "},
        Case{"tab, line feed and carriage return stay", "a\tb\nc\rd", "a\tb\nc\rd"},
        Case{"other controls are dropped", std::string("a\x01\x0B\x0C\x1F\0b", 7), "ab"},
        Case{"delete and C1 controls are XML characters", "a\x7F\xC2\x85z", "a\x7F\xC2\x85z"},
        Case{"U+FFFE and U+FFFF are dropped", "a\xEF\xBF\xBE\xEF\xBF\xBFz", "az"},
        Case{"the last characters of Unicode stay", "\xEF\xBF\xBD\xF4\x8F\xBF\xBD", "\xEF\xBF\xBD\xF4\x8F\xBF\xBD"},
        Case{"stray continuation and lead bytes", "a\x80\xFE\xFF" "b", "ab"},
        Case{"a cut sequence at the end", "a\xD7", "a"},
        Case{"a cut sequence before an escaped character", "\xE2\x82<", "&lt;"},
        Case{"an encoded surrogate", "a\xED\xB0\x80z", "az"},
        Case{"an overlong encoding of <", "\xC0\xBC", ""},
        Case{"beyond U+10FFFF", "\xF4\x90\x80\x80z", "z"},
        Case{"empty", "", ""}));

}  // namespace
}  // namespace velorin
