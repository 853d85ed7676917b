/*
 * Pins where JSON nesting stops being accepted, first for withinDepth on raw text, then for the
 * readers firstValue, members and textMember, which have to refuse the same excess. The inputs are
 * strings built around kMaxDepth, so the cases at the edge move with the limit.
 */
#include "json/depth.h"

#include <gtest/gtest.h>

#include <string>

#include "json/first_value.h"
#include "json/members.h"

namespace velorin::json {
namespace {

std::string nested(int depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Arrays and objects share one count: 40 plus 30 makes 70, so that case tells the two apart only
// while kMaxDepth lies between 40 and 69.
TEST(DepthTest, CountsTheFirstValuesNesting) {
  const struct {
    const char* why;
    std::string text;
    bool within;
  } cases[] = {
      {"at the limit", nested(kMaxDepth), true},
      {"one past it", nested(kMaxDepth + 1), false},
      {"objects count as arrays do", std::string(40, '[') + std::string(30, '{') + "}", false},
      {"an unclosed run of brackets", std::string(1 << 20, '['), false},
      {"brackets inside a string", "[\"" + std::string(100, '[') + "\"]", true},
      {"an escaped quote keeps the string open", "[\"\\\"" + std::string(100, '{') + "\"]", true},
      {"what follows the first value is not looked at", nested(3) + std::string(100, '['), true},
      {"a string as the first value", "\"x\" " + std::string(100, '['), true},
      {"a number as the first value", "12" + std::string(100, '['), true},
      {"a byte-order mark before it", "\xEF\xBB\xBF" + std::string(100, '['), false},
      {"space before it", " \r\n\t" + nested(kMaxDepth + 1), false},
      {"the empty text", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(withinDepth(c.text), c.within) << c.why;
}

TEST(DepthTest, EveryReaderRefusesPastTheLimit) {
  const std::string deep = nested(kMaxDepth + 1);
  EXPECT_EQ(firstValue(deep, false).error, kTooDeep);
  EXPECT_EQ(firstValue(nested(kMaxDepth), false).error, "");
  EXPECT_EQ(firstValue(std::string(150000, '['), false).error, kTooDeep);
  int calls = 0;
  // The limit applies to the member's value, not to the object around it: kMaxDepth levels pass
  // inside "draft", one more fails before the callback runs.
  EXPECT_FALSE(members("{\"draft\":" + deep + "}", [&](const std::string&, std::string_view) { ++calls; }));
  EXPECT_EQ(calls, 0);
  // The settings file holds the deepest draft one level down.
  EXPECT_TRUE(members("{\"draft\":" + nested(kMaxDepth) + "}", [&](const std::string&, std::string_view) { ++calls; }));
  EXPECT_EQ(calls, 1);
  // "path" comes before the deep member and is still not returned.
  EXPECT_EQ(textMember("{\"path\":\"x\",\"a\":" + deep + "}", "path"), std::nullopt);
}

}  // namespace
}  // namespace velorin::json
