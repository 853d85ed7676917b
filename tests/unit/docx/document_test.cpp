/*
 * Checks the WordprocessingML text of a puzzle's document from the smallest piece outwards: one
 * run of text, the letter grid, the word list, the headings, then the whole document with its
 * section settings. A test builds a puzzle from the fixtures, changes the fields it is about, and
 * counts exact strings in the XML or compares the texts of its runs, so a change in attribute
 * order fails as a change of value does. Other tests ask the geometry and line estimates directly,
 * since the cell side and the heading size depend on what else shares the page. Widths and heights
 * are in twips, text sizes in half-points.
 */
#include "docx/document.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "docx/geometry.h"
#include "docx/markup.h"
#include "docx/text_lines.h"
#include "docx/word_list.h"
#include "fixtures.h"
#include "written.h"

namespace velorin {
namespace {

using fixtures::count;
using fixtures::puzzle;
using fixtures::runTexts;

TEST(RunTest, FillsTheRunTemplate) {
  EXPECT_EQ(run("א&ב", 26, true, "0B1D49"),
            R"(<w:r><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="David"/><w:b/><w:bCs/>)"
            R"(<w:color w:val="0B1D49"/><w:sz w:val="26"/><w:szCs w:val="26"/><w:rtl/></w:rPr>)"
            R"(<w:t xml:space="preserve">א&amp;ב</w:t></w:r>)");
  // Regular weight leaves the bold element out instead of writing it switched off, and an empty
  // text still gets its text element.
  EXPECT_EQ(count(run("", 18, false, "6B7280"), "<w:b/>"), 0u);
  EXPECT_NE(run("", 18, false, "6B7280").find(R"(<w:t xml:space="preserve"></w:t>)"), std::string::npos);
}

// A board of n rows with the cell side in twips and the letter size in half-points that it must
// get.
struct Geometry {
  int n, side, letter;
};

class GridGeometryTest : public testing::TestWithParam<Geometry> {};

// Each pattern includes the closing quote, so a side of 70 could not pass for 700. Width and
// height are both pinned because Word sets them apart: the exact row height keeps a cell square
// whatever its letter needs.
TEST_P(GridGeometryTest, SquareCellsAndLetterSize) {
  const auto [n, side, letter] = GetParam();
  const std::string xml = written::gridOf(puzzle(n, 3), false);
  const std::string w = std::to_string(side);
  EXPECT_EQ(count(xml, R"(<w:gridCol w:w=")" + w + R"("/>)"), size_t(n));
  EXPECT_EQ(count(xml, R"(<w:trHeight w:val=")" + w + R"(" w:hRule="exact"/>)"), size_t(n));
  EXPECT_EQ(count(xml, R"(<w:tcW w:w=")" + w + R"(" w:type="dxa"/>)"), size_t(n * n));
  EXPECT_EQ(count(xml, R"(<w:sz w:val=")" + std::to_string(letter) + R"("/>)"), size_t(n * n));
  EXPECT_EQ(runTexts(xml).front(), "א");
  EXPECT_EQ(runTexts(xml).size(), size_t(n * n));
}

// Up to 13 rows the side stays at 700; from 14 on the board's width is what stays, about 9,600
// twips: 14 × 686 = 9,604 and 25 × 384 = 9,600. The letter is 6% of the side, cut to a whole
// number: 565 gives 33.9, so 33.
INSTANTIATE_TEST_SUITE_P(Sizes, GridGeometryTest,
                         testing::Values(Geometry{5, 700, 42}, Geometry{13, 700, 42}, Geometry{14, 686, 41},
                                         Geometry{17, 565, 33}, Geometry{25, 384, 23}));

// The most rows of the word list that fitted one page with the full cell
// side, as LibreOffice laid the pages out.
int rowsThatFitted(int n) { return n <= 10 ? 15 : n == 11 ? 13 : n == 12 ? 12 : n == 13 ? 10 : 8; }

// Holds the estimate from both sides: it may not shrink a board that fitted at full size, and
// where it does shrink one, the page must fit by the cautious line height. With 10 rows even 60
// words, 15 rows of the list, keep the full side; with 14 rows, 33 words make a ninth row and the
// cells shrink.
TEST(PuzzleCellSideTest, ShrinksOnlyWhereThePageRanOver) {
  for (int n = 5; n <= 25; ++n) {
    for (size_t words = 0; words <= 60; ++words) {
      SCOPED_TRACE(std::to_string(n) + " rows, " + std::to_string(words) + " words");
      const int rows = geometry::listRows(words);
      const geometry::PageText list{1, rows, rows, true};
      const int side = geometry::puzzleCellSide(n, list);
      if (rows <= rowsThatFitted(n)) {
        EXPECT_EQ(side, geometry::cellSide(n));
      } else {
        EXPECT_LT(side, geometry::cellSide(n));
        EXPECT_LE(geometry::puzzlePageWithoutGrid(list, geometry::kSafeLinePercent) + n * side, geometry::kTextHeight);
      }
      // The sentence in place of the list always leaves room.
      EXPECT_EQ(geometry::puzzleCellSide(n, {1, rows, rows, false}), geometry::cellSide(n));
    }
  }
}

TEST(GridTableTest, SmallerCellsOnlyOnAPuzzlePageThatWouldNotFit) {
  // Reads the first column's width; -1 when there is none, which no expected side equals.
  auto sideOf = [](const std::string& xml) {
    static const std::regex col(R"re(<w:gridCol w:w="(\d+)"/>)re");
    std::smatch m;
    return std::regex_search(xml, m, col) ? std::stoi(m[1]) : -1;
  };
  // 32 words fill 8 rows of four, the most that these boards carry at full size; the 40 below need
  // 10.
  EXPECT_EQ(sideOf(written::gridOf(puzzle(14, 32), false)), 686);
  EXPECT_EQ(sideOf(written::gridOf(puzzle(22, 32), false)), 436);

  const Puzzle big = puzzle(22, 40, true, true);
  const int side = sideOf(written::gridOf(big, false));
  EXPECT_LT(side, 436);
  EXPECT_GE(side, geometry::kMinCellSide);
  // Row height, cell width and letter size must all follow the reduced side, or the cells would
  // stop being square or the letters outgrow them.
  const std::string xml = written::gridOf(big, false);
  EXPECT_EQ(count(xml, R"(<w:trHeight w:val=")" + std::to_string(side) + R"(" w:hRule="exact"/>)"), 22u);
  EXPECT_EQ(count(xml, R"(<w:tcW w:w=")" + std::to_string(side) + R"(" w:type="dxa"/>)"), 22u * 22u);
  EXPECT_EQ(count(xml, R"(<w:sz w:val=")" + std::to_string(geometry::letterSize(side)) + R"("/>)"), 22u * 22u);
  // The solution page has no list and keeps the full side.
  EXPECT_EQ(sideOf(written::gridOf(big, true)), 436);
}

TEST(GridTableTest, SolutionShadesEveryAnswerCellOnce) {
  Puzzle p = puzzle(8, 0, true, true);
  // Two words crossing at row 2, column 3, and one diagonal from the corner.
  p.places = {{Place{2, 1, 0, 1, 4}, Place{0, 3, 1, 0, 5}, Place{7, 7, -1, -1, 3}}};
  const std::string solution = written::gridOf(p, true);
  // The crossing cell belongs to two words but is shaded once: 4 + 5 - 1 + 3 = 11 answers, which
  // leaves 53 of the 64 cells grey.
  const size_t answers = 4 + 5 - 1 + 3;
  EXPECT_EQ(count(solution, R"(<w:shd w:val="clear" w:color="auto" w:fill="F6E3A6"/>)"), answers);
  EXPECT_EQ(count(solution, R"(<w:color w:val="0B1D49"/>)"), answers);
  EXPECT_EQ(count(solution, "<w:b/>"), answers);
  EXPECT_EQ(count(solution, R"(<w:color w:val="9AA3B5"/>)"), 64 - answers);

  const std::string puzzlePage = written::gridOf(p, false);
  EXPECT_EQ(count(puzzlePage, "<w:shd"), 0u);
  // On the puzzle page all letters are bold, so weight tells answers apart only on the solution
  // page.
  EXPECT_EQ(count(puzzlePage, "<w:b/>"), 64u);
}

// The layout expected for a number of words; emptyCells are those that fill up the last row, so
// rows × columns = words + emptyCells.
struct ListCase {
  int words;
  int columns;
  int width;
  int rows;
  int emptyCells;
};

class WordListTest : public testing::TestWithParam<ListCase> {};

TEST_P(WordListTest, ColumnsAndRows) {
  const auto [words, columns, width, rows, emptyCells] = GetParam();
  const Puzzle p = puzzle(10, words);
  const std::string xml = wordList(p);
  EXPECT_EQ(count(xml, R"(<w:gridCol w:w=")" + std::to_string(width) + R"("/>)"), size_t(columns));
  EXPECT_EQ(count(xml, "<w:tr>"), size_t(rows));
  // The six borders are switched off once for the whole table, so the count is the same for any
  // number of words.
  EXPECT_EQ(count(xml, R"(w:val="nil")"), 6u);

  std::vector<std::string> expected;
  for (const std::string& w : *p.words) expected.push_back("\u25CB  " + w);
  // Filler cells still hold a run with empty text, so they show up as empty strings at the end.
  expected.resize(words + emptyCells);
  EXPECT_EQ(runTexts(xml), expected);
}

// Six words still take three columns, seven take four. The columns share the text width of 9,906
// twips: 3 × 3,302 is exact, while 9,906 / 4 is cut to 2,476.
INSTANTIATE_TEST_SUITE_P(Counts, WordListTest,
                         testing::Values(ListCase{0, 3, 3302, 0, 0}, ListCase{1, 3, 3302, 1, 2},
                                         ListCase{6, 3, 3302, 2, 0}, ListCase{7, 4, 2476, 2, 1},
                                         ListCase{60, 4, 2476, 15, 0}));

// The sentence counts the words themselves; an empty list and a missing one both read as 0.
TEST(WordListTest, SentenceInPlaceOfTheList) {
  Puzzle p = puzzle(8, 5, false);
  EXPECT_EQ(runTexts(wordList(p)), std::vector<std::string>{"בתפזורת מסתתרות 5 מילים. בהצלחה!"});
  p.words->clear();
  EXPECT_EQ(runTexts(wordList(p)), std::vector<std::string>{"בתפזורת מסתתרות 0 מילים. בהצלחה!"});
  p.words.reset();
  EXPECT_EQ(runTexts(wordList(p)), std::vector<std::string>{"בתפזורת מסתתרות 0 מילים. בהצלחה!"});
}

// The run texts are compared as they stand in the XML, so quotes appear as entities. The three
// spaces before the first word are two after the circle and the word's own.
TEST(WordListTest, WordsKeepTheirSpacesAndAreEscaped) {
  Puzzle p = puzzle(8, 0);
  p.words = {{" צב ", "ג'ירפה", "\"נמר\""}};
  EXPECT_EQ(runTexts(wordList(p)),
            (std::vector<std::string>{"\u25CB   צב ", "\u25CB  ג&#39;ירפה", "\u25CB  &#34;נמר&#34;"}));
}

// Headings are written in their escaped form, as the XML holds them. An empty title falls back to
// a default word, also after the solution's prefix.
struct HeadingCase {
  std::string title;
  std::string level;
  std::string heading;
  std::string subtitle;
  std::string solutionHeading;
};

class PageHeadingTest : public testing::TestWithParam<HeadingCase> {};

TEST_P(PageHeadingTest, HeadingAndSubtitle) {
  Puzzle p = puzzle(8, 4);
  p.title = GetParam().title;
  p.level = GetParam().level;
  const auto page = runTexts(written::pageOf(p, false));
  EXPECT_EQ(page[0], GetParam().heading);
  EXPECT_EQ(page[1], GetParam().subtitle);
  const auto solution = runTexts(written::pageOf(p, true));
  EXPECT_EQ(solution[0], GetParam().solutionHeading);
  EXPECT_EQ(solution[1], "המילים מסומנות בצבע");
}

INSTANTIATE_TEST_SUITE_P(
    Titles, PageHeadingTest,
    testing::Values(
        HeadingCase{"חיות", "easy", "חיות", "מצאו את 4 המילים המסתתרות \u00B7 רמה קלה", "פתרון: חיות"},
        HeadingCase{"", "medium", "תפזורת", "מצאו את 4 המילים המסתתרות \u00B7 רמה בינונית", "פתרון: תפזורת"},
        HeadingCase{"A&B<x", "hard", "A&amp;B&lt;x", "מצאו את 4 המילים המסתתרות \u00B7 רמה קשה",
                    "פתרון: A&amp;B&lt;x"},
        HeadingCase{"it's \"ours\"", "hard", "it&#39;s &#34;ours&#34;", "מצאו את 4 המילים המסתתרות \u00B7 רמה קשה",
                    "פתרון: it&#39;s &#34;ours&#34;"}));

TEST(DocumentTest, OnePageWithoutTheSolution) {
  const std::string xml = written::documentText(puzzle(10, 6, true, false));
  EXPECT_EQ(count(xml, R"(<w:br w:type="page"/>)"), 0u);
  EXPECT_EQ(count(xml, "<w:tbl>"), 2u);  // grid and word list
  EXPECT_EQ(count(xml, "פתרון"), 0u);
  // The < ends the match where the run's text ends, so a longer word with the same beginning is
  // not counted.
  EXPECT_EQ(count(xml, "מילה1<"), 1u);
}

TEST(DocumentTest, SolutionPageAfterAPageBreak) {
  const std::string xml = written::documentText(puzzle(10, 6, true, true));
  EXPECT_EQ(count(xml, R"(<w:br w:type="page"/>)"), 1u);
  EXPECT_EQ(count(xml, "<w:tbl>"), 3u);  // the solution page has no list
  // Still once: the solution page marks the words in its grid and does not list them again.
  EXPECT_EQ(count(xml, "מילה1<"), 1u);
  EXPECT_LT(xml.find(R"(<w:br w:type="page"/>)"), xml.find("פתרון: "));
}

// The section settings must close the body, where Word looks for those of the last section. 11906
// × 16838 twips is A4, and the side margins of 1,000 leave the 9,906 that the tables share.
TEST(DocumentTest, SectionIsA4RightToLeftWithTheFooter) {
  const std::string xml = written::documentText(puzzle(10, 6));
  EXPECT_TRUE(xml.ends_with(R"(<w:sectPr><w:footerReference w:type="default" r:id="rIdFooter"/>)"
                      R"(<w:pgSz w:w="11906" w:h="16838"/>)"
                      R"(<w:pgMar w:top="1000" w:right="1000" w:bottom="1200" w:left="1000" w:header="500" w:footer="450" w:gutter="0"/>)"
                      R"(<w:bidi/></w:sectPr></w:body></w:document>)"));
  EXPECT_EQ(xml.find(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document )"), 0u);
}

// "פתרון: " takes the room that the heading's size gives back, where the title alone takes a line;
// a title longer than a line wraps as it does on the puzzle page.
TEST(HeadingSizeTest, TheSolutionsPrefixNeverWrapsATitleOfOneLine) {
  struct Case {
    const char* title;
    bool solution;
    bool smaller;
  };
  const Case cases[] = {
      {"חיות הבית", true, false},
      {"כיתה ד - 30 גרסאות של תפזורת לחנוכה", true, true},
      {"כיתה ד - 30 גרסאות של תפזורת לחנוכה", false, false},
      {"חזרה לקראת המבחן: חיות הבית, פירות העונה וכלי הכתיבה שלמדנו בכיתה ב' בחודש חשוון", true, false},
  };
  // Three outcomes: a short title fits with its prefix at 52; one that fills a line alone is made
  // smaller only on the solution; one that wraps even without the prefix keeps 52, as shrinking is
  // not meant to save it.
  for (const Case& c : cases) {
    Puzzle p = puzzle(10, 4);
    p.title = c.title;
    const int size = headingSize(p, c.solution, 52, geometry::kTextWidth);
    EXPECT_EQ(size < 52, c.smaller) << c.title;
    if (c.smaller) {
      EXPECT_EQ(estimatedLines(heading(p, true), 52, geometry::kTextWidth), 2) << "wrapped at the full size";
      EXPECT_EQ(estimatedLines(heading(p, true), size, geometry::kTextWidth), 1) << c.title;
      // The reduction has a floor of two thirds, 34 in whole numbers, so the heading still reads
      // as one.
      EXPECT_GE(size, 52 * 2 / 3);
    }
  }
}

}  // namespace
}  // namespace velorin
