// Two or four sheets to a page: the order of the parts, and a grid that stays readable and fits
// its part at the largest boards allowed, with the fullest texts.
#include <gtest/gtest.h>

#include <string>

#include "docx/cut_pages.h"
#include "docx/document.h"
#include "fixtures.h"
#include "written.h"

namespace velorin {
namespace {

TEST(CutPagesTest, PuzzlesThenSolutionsKToAPage) {
  PuzzleSet set = fixtures::set(5, 10, 8);
  set.versions[3].solution = false;
  const auto pages = cutPages(set.versions, 4);
  ASSERT_EQ(pages.size(), 3u);  // 5 puzzles on 4 + 1, 4 solutions on 1
  EXPECT_EQ(pages[0].size(), 4u);
  EXPECT_EQ(pages[1].size(), 1u);
  EXPECT_EQ(pages[1][0].puzzle, &set.versions[4]);
  ASSERT_EQ(pages[2].size(), 4u);
  EXPECT_TRUE(pages[2][0].solution);
  EXPECT_EQ(pages[2][3].puzzle, &set.versions[4]);

  const Puzzle one = fixtures::puzzle(14, 20, true, true);
  const auto copies = cutPages(std::span<const Puzzle>(&one, 1), 2);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].size(), 2u);
  EXPECT_TRUE(copies[1][1].solution);
}

// A message shorter than the free cells: the line before its blanks says how long it is, one
// letter in the singular.
TEST(CutPagesTest, AShortMessageSaysItsLength) {
  const std::pair<std::string, std::string> cases[] = {
      {"שנה טובה", "יוצרות משפט (7 אותיות): "},
      {"ש", "יוצרות משפט (אות אחת): "},
  };
  for (const auto& [message, said] : cases) {
    Puzzle p = fixtures::puzzle(10, 4);
    p.message = message;
    p.perPage = 2;
    EXPECT_NE(written::documentText(p).find(said), std::string::npos) << message;
  }
}

// 5 mm is 283.5 twips. Clues of a word or two, as a class's clues are.
TEST(CutPagesTest, CellsStayAtLeastFiveMillimetres) {
  for (const auto& [k, n] : {std::pair{2, 16}, std::pair{4, 12}}) {
    for (const bool solution : {false, true}) {
      Puzzle p = fixtures::puzzle(n, 40, true, true);
      p.title = std::string(40, 'X');
      p.clues.emplace();
      for (int i = 0; i < 40; ++i) p.clues->push_back("a clue " + std::to_string(i));
      p.message = "בסוף השנה נצא כולנו לטיול גדול בצפון הארץ ונשחה בכנרת";
      EXPECT_GE(partLayout(Sheet{&p, solution, false}, k).side, 284) << k << " to a page, " << n;
      p.clues.reset();
      p.message.reset();
      const PartLayout words = partLayout(Sheet{&p, solution, false}, k);
      EXPECT_GE(words.side, 284) << k << " to a page, " << n;
      EXPECT_GE(words.listSize, 16) << "40 words keep their size";
    }
  }
}

}  // namespace
}  // namespace velorin
