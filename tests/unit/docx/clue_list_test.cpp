// Clues in place of the word list, and clue-answer pairs on the solution page.
#include "docx/clue_list.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "docx/document.h"
#include "docx/geometry.h"
#include "docx/page_text.h"
#include "docx/sheet.h"
#include "fixtures.h"
#include "written.h"

namespace velorin {
namespace {

using fixtures::count;
using fixtures::runTexts;

Puzzle withClues(std::vector<std::string> words, std::vector<std::string> clues) {
  Puzzle p = fixtures::puzzle(12, 0, true, true);
  p.words = std::move(words);
  p.clues = std::move(clues);
  return p;
}

// The entries of a list as the page reads them, left-to-right marks left
// out: each starts with its number's run.
std::vector<std::string> entries(const std::string& xml) {
  static const std::regex number(R"(^\d+\. $)");
  std::vector<std::string> out;
  for (std::string text : runTexts(xml)) {
    for (size_t at; (at = text.find("\u200E")) != std::string::npos;) text.erase(at, 3);
    if (std::regex_match(text, number)) out.push_back(text);
    else if (!out.empty()) out.back() += text;
  }
  return out;
}

TEST(ClueEntriesTest, PairsWhatTheListsHold) {
  struct Case {
    std::string name;
    std::vector<std::string> words, clues;
    std::vector<std::string> puzzle, solution;
  } cases[] = {
      {"as many clues as words", {"כלב", "תפוח"}, {"dog", " an apple "}, {"1. dog", "2. an apple"},
       {"1. dog — כלב", "2. an apple — תפוח"}},
      {"a word without a clue is its own", {"כלב", "מים "}, {"dog"}, {"1. dog", "2. מים"}, {"1. dog — כלב", "2. מים"}},
      {"a clue without a word has no answer", {"כלב"}, {"dog", "H₂O"}, {"1. dog", "2. H₂O"}, {"1. dog — כלב", "2. H₂O"}},
      {"no clues at all", {"כלב"}, {}, {"1. כלב"}, {"1. כלב"}},
  };
  for (const Case& c : cases) {
    const Puzzle p = withClues(c.words, c.clues);
    for (const bool solution : {false, true}) {
      const std::vector<ClueEntry> list = clueEntries(p, solution);
      EXPECT_EQ(entries(clueList(list, clueLayout(list, 26))), solution ? c.solution : c.puzzle) << c.name;
    }
  }
}

TEST(ClueListTest, ThePagesShowTheCluesAndThePairs) {
  const Puzzle p = withClues({"כלב", "תפוח", "מים"}, {"dog", "an apple, red or green", "H₂O"});
  const std::string puzzlePage = written::pageOf(p, false);
  EXPECT_EQ(count(puzzlePage, "\u25CB"), 0u) << "no word list";
  EXPECT_EQ(entries(puzzlePage),
            (std::vector<std::string>{"1. dog", "2. an apple, red or green", "3. H₂O"}));
  const std::string solutionPage = written::pageOf(p, true);
  EXPECT_EQ(entries(solutionPage),
            (std::vector<std::string>{"1. dog — כלב", "2. an apple, red or green — תפוח", "3. H₂O — מים"}));
  // Without the list the sentence stands in its place, and the pairs still close the solution.
  Puzzle hidden = p;
  hidden.showList = false;
  EXPECT_EQ(count(written::pageOf(hidden, false), "בתפזורת מסתתרות 3 מילים. בהצלחה!"), 1u);
  EXPECT_EQ(count(written::pageOf(hidden, false), "1. "), 0u);
  EXPECT_EQ(count(written::pageOf(hidden, true), "3. "), 1u);
}

TEST(ClueListTest, AClueOfEmojiAloneIsLarge) {
  const Puzzle p = withClues({"תפוח", "ירח"}, {"🍎", "🌙 בלילה"});
  const std::string xml = clueList(clueEntries(p, false), clueLayout(clueEntries(p, false), 26));
  EXPECT_EQ(count(xml, R"(<w:sz w:val="48"/><w:szCs w:val="48"/><w:rtl/></w:rPr><w:t xml:space="preserve">🍎</w:t>)"), 1u);
  EXPECT_EQ(count(xml, R"(<w:sz w:val="26"/><w:szCs w:val="26"/><w:rtl/></w:rPr><w:t xml:space="preserve">🌙</w:t>)"), 1u);
  EXPECT_EQ(count(xml, "Segoe UI Emoji"), 2u * 4u);
}

TEST(ClueLayoutTest, ColumnsForShortCluesFewerForLongOnes) {
  const std::vector<ClueEntry> shortOnes(12, ClueEntry{"dog", ""});
  EXPECT_EQ(clueLayout(shortOnes, 26).columns, 4);
  EXPECT_EQ(clueLayout(shortOnes, 26).rows, 3);
  EXPECT_EQ(clueLayout(std::vector<ClueEntry>(5, ClueEntry{"dog", ""}), 26).columns, 3);
  EXPECT_EQ(clueLayout(std::vector<ClueEntry>(12, ClueEntry{"an apple a day", ""}), 26).columns, 2);
  // Entries too long for one line of any column: one column, each on two lines; one line each
  // at a smaller size.
  const std::vector<ClueEntry> longOnes(12, ClueEntry{"WWWW WWWW WWWW WWWW WWWW WWWW WWWW WWWW WWWW", ""});
  EXPECT_EQ(clueLayout(longOnes, 26).columns, 1);
  EXPECT_EQ(clueLayout(longOnes, 26).sizedLines, 12 * 2 * 26);
  EXPECT_EQ(clueLayout(longOnes, 14).columns, 1);
  EXPECT_EQ(clueLayout(longOnes, 14).sizedLines, 12 * 14);
  // A row of a large emoji is taller than a row of words.
  const std::vector<ClueEntry> pictures(4, ClueEntry{"🍎", "", true});
  EXPECT_GT(clueLayout(pictures, 26).sizedLines, clueLayout(std::vector<ClueEntry>(4, ClueEntry{"dog", ""}), 26).sizedLines);
}

// The fullest pages keep the grid on the page by the estimate, the smallest
// text size only where nothing larger leaves the grid enough room.
TEST(ClueLayoutTest, FortyLongCluesFitBesideTheBiggestBoard) {
  Puzzle p = fixtures::puzzle(22, 40, true, true);
  p.clues.emplace();
  for (int i = 0; i < 40; ++i) p.clues->push_back("רמז ארוך של שישים תווים בדיוק, כדי למלא את השורה עד הסוף: " + std::to_string(10 + i));
  for (const bool solution : {false, true}) {
    const Sheet sheet{&p, solution, true};
    const SheetLayout layout = layOut(sheet);
    SCOPED_TRACE(solution);
    EXPECT_GE(layout.side, geometry::kMinCellSide);
    EXPECT_LE(geometry::puzzlePageWithoutGrid(sheetText(sheet, layout.clues), geometry::kSafeLinePercent) + 22 * layout.side,
              geometry::kTextHeight);
  }
  // Short clues keep the largest size and the full board.
  Puzzle few = fixtures::puzzle(12, 8, true, true);
  few.clues = std::vector<std::string>(8, "dog");
  const SheetLayout layout = layOut(Sheet{&few, false, true});
  EXPECT_EQ(layout.clues.size, 26);
  EXPECT_EQ(layout.side, geometry::cellSide(12));
}

}  // namespace
}  // namespace velorin
