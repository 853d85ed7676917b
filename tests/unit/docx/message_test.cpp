// The hidden message on the two pages: the blanks, the sentences, and the
// letters it leaves in the grid.
#include "docx/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/document.h"
#include "fixtures.h"
#include "written.h"

namespace velorin {
namespace {

using fixtures::count;
using fixtures::runTexts;

TEST(BlankGroupsTest, OneGroupPerWordOfItsHebrewLetters) {
  const std::pair<std::string, std::vector<int>> cases[] = {
      {"שנה טובה ומתוקה לכולם!", {3, 4, 6, 5}},
      {"  שלום\u00A0\tעולם  ", {4, 4}},
      {"ה-1 בספטמבר", {1, 7}},
      {"בְּרֵאשִׁית", {6}},
      {"ךםןףץ", {5}},
      {"123 שלום ?!", {4}},
      {"hello world", {}},
      {"", {}},
  };
  for (const auto& [message, groups] : cases) EXPECT_EQ(blankGroups(message), groups) << message;
}

TEST(MessageTest, ThePuzzlePageAsksForTheSentenceAndGivesItsBlanks) {
  Puzzle p = fixtures::puzzle(10, 4);
  p.message = "שנה טובה!";
  const std::vector<std::string> texts = runTexts(messageBlock(p));
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "מצאתם את כל המילים? האותיות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט:");
  EXPECT_EQ(texts[1], "__\u00A0__\u00A0__   __\u00A0__\u00A0__\u00A0__");
  // The page shows them under the word list.
  const std::string page = written::pageOf(p, false);
  EXPECT_LT(page.find("\u25CB  מילה4"), page.find("מצאתם את כל המילים?"));
}

TEST(MessageTest, TheSolutionPageGivesTheSentenceAsTyped) {
  Puzzle p = fixtures::puzzle(10, 4, true, true);
  p.message = "שנה טובה, 2025!";
  const std::vector<std::string> texts = runTexts(messageAnswer(p));
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "המשפט הנסתר: ");
  std::string message;
  for (size_t i = 1; i < texts.size(); ++i) message += texts[i];
  EXPECT_EQ(message, "שנה טובה, 2025!");
  const std::string page = written::pageOf(p, true);
  EXPECT_EQ(count(page, "המשפט הנסתר: "), 1u);
  EXPECT_EQ(count(written::pageOf(p, false), "המשפט הנסתר"), 0u);
}

TEST(MessageTest, ItsLettersAreNavyOnSoftBlueUnderTheSolution) {
  Puzzle p = fixtures::puzzle(8, 3, true, true);  // places of 2, 3 and 4 letters
  p.message = "שלום";
  const std::string soft = R"(<w:shd w:val="clear" w:color="auto" w:fill="DCEBFA"/>)";
  const std::string gold = R"(<w:shd w:val="clear" w:color="auto" w:fill="F6E3A6"/>)";
  const std::string solution = written::gridOf(p, true);
  EXPECT_EQ(count(solution, gold), 9u);
  EXPECT_EQ(count(solution, soft), 64u - 9u);
  EXPECT_EQ(count(solution, R"(<w:color w:val="9AA3B5"/>)"), 0u);
  EXPECT_EQ(count(solution, R"(<w:color w:val="0B1D49"/>)"), 64u);
  EXPECT_EQ(count(solution, "<w:b/>"), 9u);
  EXPECT_EQ(count(written::gridOf(p, false), "<w:shd"), 0u);
  // Without a message, or with an empty one, the rest stays grey.
  p.message = "";
  EXPECT_EQ(count(written::gridOf(p, true), soft), 0u);
  EXPECT_EQ(count(written::pageOf(p, false), "מצאתם"), 0u);
}

}  // namespace
}  // namespace velorin
