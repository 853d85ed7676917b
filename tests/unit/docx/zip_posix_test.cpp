// The archive as an independent reader (python3's zipfile) gets it back.
#include "docx/zip.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures_posix.h"

namespace velorin {
namespace {

using fixtures::inspectZip;
using fixtures::noise;
using fixtures::TempDir;

TEST(ZipWriterTest, AnIndependentReaderGetsEveryEntryBack) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"empty.txt", ""},
      {"[brackets]/deep/name.xml", "<a>שלום</a>"},
      {"binary.bin", noise(70000)},  // barely compressible, beyond one Deflate block
      {"repeat.txt", std::string(300000, 'x')},
  };
  ZipWriter zip;
  for (const auto& [name, data] : files) ASSERT_FALSE(zip.add(name, data));
  ASSERT_FALSE(zip.close());

  TempDir dir;
  const auto listing = inspectZip(dir, zip.bytes());
  EXPECT_EQ(listing.testzip, "-");
  EXPECT_EQ(listing.commentLength, 0u);
  ASSERT_EQ(listing.entries.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    const auto& e = listing.entries[i];
    EXPECT_EQ(e.name, files[i].first);
    EXPECT_EQ(e.data, files[i].second) << e.name;
    EXPECT_EQ(e.method, 8) << e.name;  // Deflate
    EXPECT_EQ(e.dateTime, "1980-0-0-0-0-0") << e.name;
    EXPECT_TRUE(e.localTimeZero) << e.name;
    EXPECT_EQ(e.flags, 0) << e.name;
    EXPECT_EQ(e.commentLength, 0u) << e.name;
    EXPECT_FALSE(e.directory) << e.name;
  }
  EXPECT_LT(zip.bytes().size(), 80000u);  // the repeated text really is compressed
}

TEST(ZipWriterTest, AnEmptyArchiveIsValid) {
  ZipWriter zip;
  ASSERT_FALSE(zip.close());
  EXPECT_EQ(zip.bytes().size(), 22u);  // the end record alone
  TempDir dir;
  EXPECT_EQ(inspectZip(dir, zip.bytes()).testzip, "-");
}

}  // namespace
}  // namespace velorin
