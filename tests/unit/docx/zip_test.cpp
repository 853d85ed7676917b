#include "docx/zip.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"

namespace velorin {
namespace {

using fixtures::noise;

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
