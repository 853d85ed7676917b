// Two or four puzzles to a page: the record's perPage read, judged and written back.
#include <gtest/gtest.h>

#include <string>

#include "record/puzzle.h"
#include "record/wire.h"

namespace velorin {
namespace {

// A record of n rows with the given perPage member ("" for none), as the page posts it.
std::string body(size_t n, const std::string& perPage) {
  std::string grid = "[";
  for (size_t r = 0; r < n; ++r) {
    grid += r ? ",[" : "[";
    for (size_t c = 0; c < n; ++c) grid += c ? ",\"א\"" : "\"א\"";
    grid += "]";
  }
  grid += "]";
  return R"({"title":"חגים","level":"easy","grid":)" + grid +
         R"(,"words":["אאא"],"places":[{"r":0,"c":0,"dr":0,"dc":1,"n":3}],"showList":true,"solution":true,"label":"ב׳")" +
         (perPage.empty() ? "" : R"(,"perPage":)" + perPage) + "}";
}

// Written back byte for byte, last of the members; without it, as every record was.
TEST(PerPageTest, WireFormRoundTrips) {
  for (const auto& [n, perPage] : {std::pair{16u, "2"}, std::pair{12u, "4"}, std::pair{25u, ""}}) {
    const std::string posted = body(n, perPage);
    const auto read = readPuzzle(posted);
    ASSERT_TRUE(read) << posted;
    EXPECT_EQ(wireJson(*read), posted);
  }
  const auto null = readPuzzle(body(12, "null"));
  ASSERT_TRUE(null);
  EXPECT_EQ(wireJson(*null), body(12, ""));
}

struct Bad {
  size_t n;
  const char* perPage;
};

class BadPerPageTest : public testing::TestWithParam<Bad> {};

TEST_P(BadPerPageTest, GivesTheOneError) { EXPECT_FALSE(readPuzzle(body(GetParam().n, GetParam().perPage))); }

INSTANTIATE_TEST_SUITE_P(
    Values, BadPerPageTest,
    testing::Values(Bad{8, "1"}, Bad{8, "3"}, Bad{8, "0"}, Bad{8, "-2"}, Bad{8, "2.0"}, Bad{8, "\"2\""},
                    Bad{8, "[2]"}, Bad{8, "true"}, Bad{17, "2"}, Bad{13, "4"}, Bad{25, "4"}));

// A set is cut from the same pages: every version carries the same perPage.
TEST(PerPageTest, ASetSharesItsLayout) {
  const std::string two = body(10, "2"), four = body(10, "4"), one = body(10, "");
  ASSERT_TRUE(readPuzzles("[" + two + "," + two + "]"));
  ASSERT_TRUE(readPuzzles("[" + one + "," + one + "]"));
  EXPECT_FALSE(readPuzzles("[" + two + "," + four + "]"));
  EXPECT_FALSE(readPuzzles("[" + two + "," + one + "]"));
}

}  // namespace
}  // namespace velorin
