// The Word document's lists with the words' points, and short clue lists
// shared evenly among their rows, a picture's row standing on its bottoms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/clue_list.h"
#include "docx/document.h"
#include "docx/word_list.h"
#include "fixtures.h"
#include "written.h"

namespace velorin {
namespace {

using fixtures::count;
using fixtures::puzzle;
using fixtures::runTexts;

const std::vector<std::string> kWords = {"סכה", "לולב", "ארבעת המינים"};
const std::vector<std::string> kPointed = {"סֻכָּה", "לוּלָב", "אַרְבַּעַת הַמִּינִים"};

TEST(SheetOptionsTest, TheListsShowThePointedWords) {
  Puzzle p = puzzle(8, 3, true, true);
  p.words = kWords;
  p.pointedWords = kPointed;
  const std::string list = wordList(p);
  for (const std::string& w : kPointed) EXPECT_EQ(count(list, ">\u25CB  " + w + "<"), 1u) << w;
  // Everything else is the page without the points: the count, the grid.
  Puzzle plain = p;
  plain.pointedWords.reset();
  std::vector<std::string> texts = runTexts(written::pageOf(p, false)), plainTexts = runTexts(written::pageOf(plain, false));
  ASSERT_EQ(texts.size(), plainTexts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] != plainTexts[i]) EXPECT_EQ(texts[i].substr(0, 5), "\u25CB  ") << texts[i];
  }

  // A clue's answer, and a word without a clue, with their points.
  p.clues = std::vector<std::string>{"hut"};
  const std::vector<ClueEntry> entries = clueEntries(p, true);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].clue + "|" + entries[0].answer, "hut|סֻכָּה");
  EXPECT_EQ(entries[1].clue + "|" + entries[1].answer, "לוּלָב|");
}

// Columns by entries: as few as keep the rows' number, so that four go two
// and two; and the cells of a row where a picture stands beside text stand
// on their bottoms.
TEST(SheetOptionsTest, ShortClueListsShareTheirRowsEvenly) {
  struct Case {
    std::vector<std::string> clues;
    int columns;
    size_t bottomCells;
  };
  const Case cases[] = {
      {{"dog", "cat", "🍎", "book"}, 2, 2},
      {{"dog", "cat", "cow", "book", "pen"}, 3, 0},
      {{"🐶", "cat", "cow", "book", "pen", "hat", "🍌"}, 4, 8},
      {{"🐶", "🍌", "🍎", "dog"}, 2, 2},
      {{"dog", "cat", "cow"}, 3, 0},
      {{"dog", "cat", "cow", "book", "pen", "hat"}, 3, 0},
  };
  for (const Case& c : cases) {
    Puzzle p = puzzle(10, static_cast<int>(c.clues.size()), true, false);
    p.clues = c.clues;
    const std::vector<ClueEntry> entries = clueEntries(p, false);
    const ClueLayout layout = clueLayout(entries, 26);
    EXPECT_EQ(layout.columns, c.columns) << c.clues.size();
    const std::string xml = clueList(entries, layout);
    EXPECT_EQ(count(xml, "<w:gridCol "), static_cast<size_t>(c.columns));
    EXPECT_EQ(count(xml, R"(<w:vAlign w:val="bottom"/>)"), c.bottomCells) << c.clues.front();
  }
}

}  // namespace
}  // namespace velorin
