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

}  // namespace
}  // namespace velorin
