// The lines the puzzle page's title and word list take, as the page fit
// counts them.
#include "docx/page_text.h"

#include <gtest/gtest.h>

#include "docx/sheet.h"
#include "docx/text_lines.h"
#include "fixtures.h"

namespace velorin {
namespace {

std::string times(int count, const std::string& text) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// The title's size and width: a line holds 19.05 ems, 29 wide letters of the first layout's widths.
TEST(EstimatedLinesTest, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
  const std::string wide = "ש", narrow = "ו", point = "\u05B8";
  struct Case {
    std::string name, text;
    int lines;
  } cases[] = {
      {"empty", "", 1},
      {"a short title", "חיות הבית", 1},
      {"29 wide letters", times(29, wide), 1},
      {"30 wide letters, broken inside the word", times(30, wide), 2},
      {"points take no room", times(29, wide + point), 1},
      {"a maqaf is a dash, not a point", times(15, wide + "\u05BE") + wide, 2},
      {"narrow letters take less", times(47, narrow), 1},
      {"two words that share a line", times(14, wide) + " " + times(14, wide), 1},
      {"two words that do not", times(15, wide) + " " + times(14, wide), 2},
      {"spaces at the end hang", times(29, wide) + "   ", 1},
      {"80 wide letters", times(80, wide), 3},
      {"Latin capitals, a full em each", times(20, "W"), 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(estimatedLines(c.text, 52, geometry::kTextWidth, Widths::first), c.lines) << c.name;
  }
}

// The fonts' widths: David's widest letters are 0.62 em, and with the margin 28 fill a line of
// the title; narrow letters take less, points nothing, and a picture more than any letter.
TEST(EstimatedLinesTest, MeasuredWidthsWrapByTheFonts) {
  const auto lines = [](const std::string& text) { return estimatedLines(text, 52, geometry::kTextWidth); };
  EXPECT_EQ(lines(times(28, "ש")), 1);
  EXPECT_EQ(lines(times(30, "ש")), 2);
  EXPECT_EQ(lines(times(28, "ש\u05B8")), 1);
  EXPECT_LT(lines(times(60, "ו")), lines(times(60, "ש")));
  EXPECT_GT(lines(times(15, "🍎")), lines(times(15, "W")));
}

// The text of the puzzle's puzzle page, the first of its sheets.
geometry::PageText puzzlePageText(const Puzzle& p) { return sheetText(sheetsOf(std::span<const Puzzle>(&p, 1)).front(), {}); }

TEST(PageTextTest, ARowOfTheListIsAsTallAsItsLongestEntry) {
  Puzzle p = fixtures::puzzle(12, 8, true, true);
  (*p.words)[5] = "מחזור המים בטבע ובאקלים";  // second row of four
  const geometry::PageText text = puzzlePageText(p);
  EXPECT_EQ(text.titleLines, 1);
  EXPECT_EQ(text.listRows, 2);
  EXPECT_EQ(text.listLines, 1 + 2);
  EXPECT_TRUE(text.pageBreak);

  p.title = times(40, "ש");
  p.solution = false;
  EXPECT_EQ(puzzlePageText(p).titleLines, 2);
  EXPECT_FALSE(puzzlePageText(p).pageBreak);
}

}  // namespace
}  // namespace velorin
