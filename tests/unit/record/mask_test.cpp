// A shaped board's record: its mask read, judged and written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/puzzle.h"
#include "record/wire.h"

namespace velorin {
namespace {

// A diamond on a 7 x 7 board: row r keeps the cells within 3 steps of the centre.
std::vector<std::string> diamond() {
  return {"0001000", "0011100", "0111110", "1111111", "0111110", "0011100", "0001000"};
}

// A valid shaped record: letters on the mask's cells, "" elsewhere, and a word
// along the middle row, which the shapes here fill.
Puzzle shaped(const std::vector<std::string>& mask) {
  Puzzle p;
  p.level = "easy";
  p.grid.assign(mask.size(), {});
  for (size_t r = 0; r < mask.size(); ++r) {
    for (size_t c = 0; c < mask.size(); ++c) p.grid[r].push_back(mask[r][c] == '1' ? "ש" : "");
  }
  p.mask = mask;
  const auto n = static_cast<int64_t>(mask.size());
  p.places = std::vector<Place>{{n / 2, 0, 0, 1, n}};
  return p;
}

struct Case {
  const char* why;
  void (*spoil)(Puzzle&);
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.why; }

class BadMaskTest : public testing::TestWithParam<Case> {};

TEST_P(BadMaskTest, GivesTheOneError) {
  Puzzle p = shaped(diamond());
  ASSERT_EQ(p.valid(), "");
  GetParam().spoil(p);
  EXPECT_EQ(p.valid(), kInvalidPuzzle);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, BadMaskTest,
    testing::Values(
        Case{"a row too few", [](Puzzle& p) { p.mask->pop_back(); }},
        Case{"a row too many", [](Puzzle& p) { p.mask->push_back("0000000"); }},
        Case{"a short row", [](Puzzle& p) { (*p.mask)[2] = "011111"; }},
        Case{"a long row", [](Puzzle& p) { (*p.mask)[2] = "01111100"; }},
        Case{"a character other than 0 and 1", [](Puzzle& p) { (*p.mask)[0][0] = '#'; }},
        Case{"a letter where the mask says none", [](Puzzle& p) { p.grid[0][0] = "א"; }},
        Case{"an empty cell inside the shape", [](Puzzle& p) { p.grid[3][3] = ""; }},
        Case{"a space outside the shape", [](Puzzle& p) { p.grid[0][0] = " "; }},
        Case{"a single cell", [](Puzzle& p) { p = shaped({"00000", "00000", "00100", "00000", "00000"}); p.places.reset(); }},
        Case{"no cell at all", [](Puzzle& p) { p = shaped(std::vector<std::string>(5, "00000")); p.places.reset(); }},
        Case{"a place through a cell outside", [](Puzzle& p) { p.places = std::vector<Place>{{0, 0, 1, 1, 7}}; }},
        Case{"an empty cell without a mask", [](Puzzle& p) { p.mask.reset(); }}),
    [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(MaskTest, TwoCellsMakeABoard) {
  Puzzle p = shaped({"00000", "00000", "00110", "00000", "00000"});
  p.places = std::vector<Place>{{2, 2, 0, 1, 2}};
  EXPECT_EQ(p.valid(), "");
}

TEST(MaskTest, AFullMaskIsTheSquare) {
  EXPECT_EQ(shaped(std::vector<std::string>(6, "111111")).valid(), "");
}

// The mask comes back as it was posted, after the other optional members;
// given as null, the record is the square one and written as every record was.
TEST(MaskTest, WireFormRoundTrips) {
  const std::string grid = R"([["","א","","",""],["","ב","","",""],["","","","",""],["","","","",""],["","","","",""]])";
  const std::string body = R"({"title":"","level":"easy","grid":)" + grid +
                           R"(,"words":null,"places":[{"r":0,"c":1,"dr":1,"dc":0,"n":2}],"showList":false,)"
                           R"("solution":false,"label":"א׳","mask":["01000","01000","00000","00000","00000"]})";
  const auto read = readPuzzle(body);
  ASSERT_TRUE(read);
  EXPECT_EQ(wireJson(*read), body);

  std::string empty = body;
  empty.replace(empty.find(R"(,"mask":)"), std::string::npos, R"(,"mask":null})");
  EXPECT_FALSE(readPuzzle(empty)) << "without a mask, empty cells are refused as ever";

  Puzzle square = shaped(std::vector<std::string>(5, "11111"));
  square.mask.reset();
  const std::string plain = wireJson(square);
  const auto again = readPuzzle(plain.substr(0, plain.size() - 1) + R"(,"mask":null})");
  ASSERT_TRUE(again);
  EXPECT_EQ(wireJson(*again), plain);
}

TEST(MaskTest, WrongTypesAreRefused) {
  Puzzle p = shaped(diamond());
  const std::string good = wireJson(p);
  ASSERT_TRUE(readPuzzle(good));
  for (const std::string& mask : {R"("0001000")", R"([1,0])", R"({"a":1})", R"([["0001000"]])", "true"}) {
    std::string body = good;
    body.replace(body.find(R"("mask":)") + 7, std::string::npos, mask + "}");
    EXPECT_FALSE(readPuzzle(body)) << mask;
  }
}

}  // namespace
}  // namespace velorin
