// The deepest draft the service takes is one level down in the settings
// file, and still reads back from it; one nested past the limit does not.
#include <gtest/gtest.h>

#include <string>

#include "json/depth.h"
#include "json/json_text.h"
#include "server/settings.h"

namespace velorin {
namespace {

std::string nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

TEST(SettingsDepth, TheDeepestDraftReadsBack) {
  const Settings saved{true, nested(json::kMaxDepth)};
  const Settings loaded = decodeSettings(encodeSettings(saved));
  EXPECT_TRUE(loaded.accepted);
  EXPECT_EQ(json::compact(loaded.draft), json::compact(saved.draft));
}

TEST(SettingsDepth, AFileNestedPastTheLimitGivesTheDefaults) {
  const Settings loaded = decodeSettings("{\"accepted\":true,\"draft\":" + nested(json::kMaxDepth + 1) + "}");
  EXPECT_FALSE(loaded.accepted);
  EXPECT_EQ(loaded.draft, "");
  EXPECT_FALSE(decodeSettings(std::string(1 << 20, '[')).accepted);
}

}  // namespace
}  // namespace velorin
