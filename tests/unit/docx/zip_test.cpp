#include "docx/zip.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"

namespace velorin {
namespace {

using fixtures::inspectZip;
using fixtures::TempDir;

std::string noise(size_t size) {
  std::string s(size, '\0');
  uint32_t x = 12345;
  for (char& c : s) {
    x = x * 1103515245 + 12345;
    c = static_cast<char>(x >> 24);
  }
  return s;
}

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

TEST(ZipWriterTest, RefusesWhatItCannotWrite) {
  ZipWriter zip;
  EXPECT_TRUE(zip.add("", "x"));
  EXPECT_TRUE(zip.add(std::string(70000, 'n'), "x"));
  ASSERT_FALSE(zip.add("a", "x"));
  ASSERT_FALSE(zip.close());
  EXPECT_TRUE(zip.add("b", "x"));
  EXPECT_TRUE(zip.close());
}

TEST(ZipWriterTest, SameInputSameBytes) {
  auto build = [] {
    ZipWriter zip;
    EXPECT_FALSE(zip.add("a.txt", noise(5000)));
    EXPECT_FALSE(zip.add("b.txt", "בב"));
    EXPECT_FALSE(zip.close());
    return zip.bytes();
  };
  EXPECT_EQ(build(), build());
}

// An entry packed once, even by another writer, is added as the same bytes as its data would be.
TEST(ZipWriterTest, APackedEntryAddsTheSameBytesAsItsData) {
  const std::vector<std::string> datas = {"", "<a>שלום</a>", noise(70000), std::string(300000, 'x')};
  ZipWriter plain;
  ZipWriter packing;
  ZipWriter fromPacked;
  for (size_t i = 0; i < datas.size(); ++i) {
    const std::string name = "part" + std::to_string(i);
    ASSERT_FALSE(plain.add(name, datas[i]));
    PackedEntry packed;
    ASSERT_FALSE(packing.pack(datas[i], packed));
    EXPECT_EQ(packed.size, datas[i].size());
    ASSERT_FALSE(fromPacked.add(name, packed));
  }
  ASSERT_FALSE(plain.close());
  ASSERT_FALSE(fromPacked.close());
  EXPECT_EQ(fromPacked.bytes(), plain.bytes());
  // Refusals are those of add().
  PackedEntry packed;
  ASSERT_FALSE(packing.pack("x", packed));
  EXPECT_TRUE(fromPacked.add("late", packed));
  EXPECT_TRUE(ZipWriter().add("", packed));
}

}  // namespace
}  // namespace velorin
