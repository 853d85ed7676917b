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

// A group counts the Hebrew letters of one word, and a word without any gives no group. So "ה-1
// בספטמבר" yields 1 and 7, the hyphen and digit adding nothing, and "123 שלום ?!" yields a single
// 4. Vowel points are not counted, final letter forms are, and tabs and no-break spaces part words
// as a space does.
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

// A message of `letters` Hebrew letters in words of up to five.
std::string messageOf(int letters) {
  std::string out;
  for (int i = 0; i < letters; ++i) out += std::string(i > 0 && i % 5 == 0 ? " " : "") + fixtures::hebrewLetter(i);
  return out;
}

TEST(MessageTest, ThePuzzlePageAsksForTheSentenceAndGivesItsBlanks) {
  Puzzle p = fixtures::puzzle(10, 4);
  // Places of 2, 3, 4 and 5 letters leave 86 cells free: a message shorter than that takes the
  // first of them, and the sentence says how many.
  p.message = "שנה טובה!";
  ASSERT_EQ(freeCells(p), 86);
  const std::vector<std::string> texts = runTexts(messageBlock(p));
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "מצאתם את כל המילים? האותיות הראשונות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט (המסר הנסתר: 7 אותיות):");
  EXPECT_EQ(texts[1], "__\u00A0__\u00A0__   __\u00A0__\u00A0__\u00A0__");
  // A message of one letter says so in the singular.
  Puzzle one = p;
  one.message = "א";
  EXPECT_EQ(runTexts(messageBlock(one))[0], "מצאתם את כל המילים? האותיות הראשונות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט (המסר הנסתר: אות אחת):");
  // One that fills them is introduced as it always was.
  Puzzle exact = p;
  exact.message = messageOf(86);
  EXPECT_EQ(runTexts(messageBlock(exact))[0], "מצאתם את כל המילים? האותיות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט:");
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
  p.message = messageOf(55);  // every free cell
  const std::string soft = R"(<w:shd w:val="clear" w:color="auto" w:fill="DCEBFA"/>)";
  const std::string gold = R"(<w:shd w:val="clear" w:color="auto" w:fill="F6E3A6"/>)";
  const std::string solution = written::gridOf(p, true);
  EXPECT_EQ(count(solution, gold), 9u);
  EXPECT_EQ(count(solution, soft), 64u - 9u);
  EXPECT_EQ(count(solution, R"(<w:color w:val="9AA3B5"/>)"), 0u);
  EXPECT_EQ(count(solution, R"(<w:color w:val="0B1D49"/>)"), 64u);
  EXPECT_EQ(count(solution, "<w:b/>"), 9u);
  EXPECT_EQ(count(written::gridOf(p, false), "<w:shd"), 0u);
  // A shorter message shades its own cells only, the first free ones; the filler stays grey.
  p.message = "שלום";
  const std::string shorter = written::gridOf(p, true);
  EXPECT_EQ(count(shorter, soft), 4u);
  EXPECT_EQ(count(shorter, gold), 9u);
  EXPECT_EQ(count(shorter, R"(<w:color w:val="9AA3B5"/>)"), 55u - 4u);
  // The first free cells in reading order: row 0 holds a word of 2 letters from column 0.
  EXPECT_LT(shorter.find(soft), shorter.find("</w:tr>"));
  // Without a message, or with an empty one, the rest stays grey.
  p.message = "";
  EXPECT_EQ(count(written::gridOf(p, true), soft), 0u);
  EXPECT_EQ(count(written::pageOf(p, false), "מצאתם"), 0u);
}

}  // namespace
}  // namespace velorin
