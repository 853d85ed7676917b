// When a path gets the "\\?\" prefix of long Windows paths, and how: the rule
// is plain text, so it runs on every build.
#include "platform/long_path.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin::platform {
namespace {

// A folder name of `units` UTF-16 code units: Hebrew letters are one each.
std::string hebrew(std::size_t units) {
  std::string name;
  for (std::size_t i = 0; i < units; ++i) name += "א";
  return name;
}

TEST(LongPath, CountsUtf16CodeUnits) {
  EXPECT_EQ(utf16Length(""), 0u);
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("תפזורות"), 7u) << "two bytes, one unit each";
  EXPECT_EQ(utf16Length("כלבים 🐶"), 8u) << "an emoji is a surrogate pair";
}

TEST(LongPath, PrefixesOnlyLongAbsolutePaths) {
  // "C:\" and the name: exactly one unit short of the limit, then at it.
  const std::string below = "C:\\" + hebrew(kLongPathFrom - 4);
  const std::string at = "C:\\" + hebrew(kLongPathFrom - 3);
  const std::string share = "\\\\server\\share\\" + hebrew(kLongPathFrom);
  const struct {
    std::string path, expected;
  } cases[] = {
      {"C:\\Users\\דנה\\Documents\\תפזורות\\x.docx", "C:\\Users\\דנה\\Documents\\תפזורות\\x.docx"},
      {below, below},
      {at, "\\\\?\\" + at},
      // Cleaned before the prefix, which turns the system's own cleaning off.
      {"C:/a/./b/../" + hebrew(300), "\\\\?\\C:\\a\\" + hebrew(300)},
      {share, "\\\\?\\UNC\\server\\share\\" + hebrew(kLongPathFrom)},
      {"\\\\?\\C:\\" + hebrew(300), "\\\\?\\C:\\" + hebrew(300)},
      // Nothing to anchor a prefix to: left for the system to read.
      {hebrew(300), hebrew(300)},
      {"C:" + hebrew(300), "C:" + hebrew(300)},
  };
  for (const auto& c : cases) EXPECT_EQ(extendedPath(c.path), c.expected) << c.path.size() << " bytes";
}

}  // namespace
}  // namespace velorin::platform
