// The puzzle page without its level, the words with their points and the
// pupil's name line: the record's hideLevel, pointedWords and nameLine read,
// judged and written back.
#include <gtest/gtest.h>

#include <string>

#include "record/puzzle.h"
#include "record/wire.h"

namespace velorin {
namespace {

// A record of 8 rows with two words and the given members after the seven
// (each a JSON text, "" for none), as the page posts it.
std::string body(const std::string& words, const std::string& more) {
  std::string grid = "[";
  for (int r = 0; r < 8; ++r) grid += std::string(r ? "," : "") + R"(["א","ב","ג","ד","ה","ו","ז","ח"])";
  grid += "]";
  return R"({"title":"סוכות","level":"hard","grid":)" + grid + R"(,"words":)" + words +
         R"(,"places":[{"r":0,"c":0,"dr":0,"dc":1,"n":3}],"showList":true,"solution":true)" + more + "}";
}

const std::string kWords = R"(["סכה","ארבעת המינים"])";

// Written back byte for byte after the members before them; without them,
// as every record was.
TEST(SheetOptionsTest, WireFormRoundTrips) {
  for (const std::string& more : {std::string(R"(,"label":"א׳","hideLevel":true)"),
                                  std::string(R"(,"pointedWords":["סֻכָּה","אַרְבַּעַת הַמִּינִים"])"),
                                  std::string(R"(,"perPage":2,"hideLevel":true,"pointedWords":["סֻכָּה","ארבעת המינים"])"),
                                  std::string(R"(,"nameLine":true)"),
                                  std::string(R"(,"large":true,"hideLevel":true,"nameLine":true)"),
                                  std::string()}) {
    const std::string posted = body(kWords, more);
    const auto read = readPuzzle(posted);
    ASSERT_TRUE(read) << posted;
    EXPECT_EQ(wireJson(*read), posted);
  }
  const auto null = readPuzzle(body(kWords, R"(,"hideLevel":null,"pointedWords":null,"nameLine":null)"));
  ASSERT_TRUE(null);
  EXPECT_EQ(wireJson(*null), body(kWords, ""));
  EXPECT_FALSE(null->hideLevel);
  EXPECT_FALSE(hasNameLine(*null));
  EXPECT_EQ(&listedWords(*null), &null->words);
}

TEST(SheetOptionsTest, TheListsShowThePointedWords) {
  const auto read = readPuzzle(body(kWords, R"(,"pointedWords":["סֻכָּה","ארבעת המינים"])"));
  ASSERT_TRUE(read);
  ASSERT_TRUE(listedWords(*read));
  EXPECT_EQ(listedWords(*read)->front(), "סֻכָּה");
  EXPECT_EQ(read->words->front(), "סכה") << "the words stay as the board's letters have them";
}

struct Bad {
  const char* words;
  const char* more;
};

class BadSheetOptionsTest : public testing::TestWithParam<Bad> {};

TEST_P(BadSheetOptionsTest, GivesTheOneError) {
  EXPECT_FALSE(readPuzzle(body(GetParam().words, GetParam().more))) << GetParam().more;
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadSheetOptionsTest,
    testing::Values(
        // hideLevel: true when given.
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"hideLevel":false)"},
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"hideLevel":1)"},
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"hideLevel":"true")"},
        // nameLine: true when given.
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"nameLine":false)"},
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"nameLine":"true")"},
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"nameLine":1)"},
        // pointedWords: one for each word, the same letters once the points are out.
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"pointedWords":["סֻכָּה"])"},
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"pointedWords":["סֻכָּה","ארבעת המינים","לולב"])"},
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"pointedWords":["סֻכָּה","ארבעת  המינים"])"},
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"pointedWords":["סֻכָּה","לולב"])"},
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"pointedWords":["סוּכָּה","ארבעת המינים"])"},
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"pointedWords":["סוּכָּה\u200F","ארבעת המינים"])"},
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"pointedWords":"סֻכָּה")"},
        Bad{R"(["סכה","ארבעת המינים"])", R"(,"pointedWords":[1,2])"},
        Bad{"null", R"(,"pointedWords":["סֻכָּה","ארבעת המינים"])"}));

// A word keeps its maqaf in the list while its pointed form has it too; a
// word without it (as pages once sent them) is its pointed form's letters.
TEST(SheetOptionsTest, TheMaqafStaysInTheWordOrLeavesBoth) {
  const std::string pointed = R"(,"pointedWords":["סֻכָּה","אֶרֶץ־יִשְׂרָאֵל"])";
  EXPECT_TRUE(readPuzzle(body(R"(["סכה","ארץ־ישראל"])", pointed)));
  EXPECT_TRUE(readPuzzle(body(R"(["סכה","ארץישראל"])", pointed)));
  EXPECT_FALSE(readPuzzle(body(R"(["סכה","ארץ-ישראל"])", pointed)));
  EXPECT_FALSE(readPuzzle(body(R"(["סכה","ארץ־ישראל"])", R"(,"pointedWords":["סֻכָּה","אֶרֶץיִשְׂרָאֵל"])")));
}

// A word of 40 letters takes up to four marks a letter.
TEST(SheetOptionsTest, PointedWordsHaveTheirRoom) {
  std::string word, pointed;
  for (int i = 0; i < 40; ++i) {
    word += "ש";
    pointed += "ש\u05C1\u05B8\u05BC\u0591";
  }
  const std::string words = "[\"" + word + "\"]";
  EXPECT_TRUE(readPuzzle(body(words, R"(,"pointedWords":[")" + pointed + "\"]")));
  EXPECT_FALSE(readPuzzle(body(words, R"(,"pointedWords":[")" + pointed + "\\u05B0\"]")));
}

}  // namespace
}  // namespace velorin
