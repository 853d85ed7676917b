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

// However the data is cut into pieces, the entry is the same bytes as the whole data added at once.
TEST(ZipWriterTest, AnEntryWrittenInPiecesIsTheSameBytes) {
  const std::string data = noise(50000) + std::string(400000, 'x') + "<a>שלום</a>" + noise(3000);
  ZipWriter whole;
  ASSERT_FALSE(whole.add("part", data));
  ASSERT_FALSE(whole.close());
  for (const size_t piece : {size_t{1} << 20, size_t{65536}, size_t{4093}, size_t{1}}) {
    SCOPED_TRACE(piece);
    ZipWriter zip;
    ASSERT_FALSE(zip.begin("part"));
    // Pieces of one byte only for the start: a whole run of them would take long.
    const size_t end = piece == 1 ? 20000 : data.size();
    for (size_t at = 0; at < end; at += piece) ASSERT_FALSE(zip.write(std::string_view(data).substr(at, piece)));
    if (end < data.size()) ASSERT_FALSE(zip.write(std::string_view(data).substr(end)));
    ASSERT_FALSE(zip.write(""));
    ASSERT_FALSE(zip.end());
    ASSERT_FALSE(zip.close());
    EXPECT_EQ(zip.bytes(), whole.bytes());
  }
}

TEST(ZipWriterTest, AnOpenEntryTakesNothingElse) {
  ZipWriter zip;
  EXPECT_TRUE(zip.write("x"));
  EXPECT_TRUE(zip.end());
  ASSERT_FALSE(zip.begin("a"));
  EXPECT_TRUE(zip.begin("b"));
  EXPECT_TRUE(zip.add("c", "x"));
  PackedEntry packed;
  EXPECT_TRUE(zip.pack("x", packed));
  EXPECT_TRUE(zip.close());
  ASSERT_FALSE(zip.write("x"));
  ASSERT_FALSE(zip.end());
  ASSERT_FALSE(zip.close());
  EXPECT_TRUE(zip.begin("d"));
}

}  // namespace
}  // namespace velorin
