// The document of a class set: the order of its pages, the versions' labels,
// and a set of one that is the single puzzle's document.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "docx/document.h"
#include "docx/sheet.h"
#include "fixtures.h"
#include "written.h"

namespace velorin {
namespace {

using fixtures::count;
using fixtures::puzzle;
using fixtures::runTexts;

// The headings of the pages, in order.
std::vector<std::string> headings(const std::string& xml) {
  static const std::regex heading(R"(<w:sz w:val="52"/><w:szCs w:val="52"/><w:rtl/></w:rPr><w:t xml:space="preserve">([^<]*)</w:t>)");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), heading); it != std::sregex_iterator(); ++it) {
    out.push_back((*it)[1]);
  }
  return out;
}

TEST(SetDocumentTest, PuzzlePagesFirstThenTheSolutionsAskedFor) {
  PuzzleSet set = fixtures::set(4, 10, 6);
  const char* titles[] = {"אחת", "שתיים", "שלוש", "ארבע"};
  for (int v = 0; v < 4; ++v) set.versions[v].title = titles[v];
  set.versions[1].solution = false;
  const std::string xml = written::documentText(set);
  EXPECT_EQ(headings(xml), (std::vector<std::string>{"אחת", "שתיים", "שלוש", "ארבע", "פתרון: אחת", "פתרון: שלוש",
                                                      "פתרון: ארבע"}));
  EXPECT_EQ(count(xml, R"(<w:br w:type="page"/>)"), 6u);
  EXPECT_EQ(count(xml, "<w:sectPr>"), 1u);
  EXPECT_TRUE(xml.ends_with("</w:sectPr></w:body></w:document>"));

  const std::vector<Sheet> sheets = sheetsOf(set.versions);
  ASSERT_EQ(sheets.size(), 7u);
  EXPECT_FALSE(sheets.back().breakAfter);
  EXPECT_TRUE(sheets[3].breakAfter);
}

TEST(SetDocumentTest, WithoutSolutionsThePuzzlePagesAlone) {
  const std::string xml = written::documentText(fixtures::set(3, 8, 4, true, false));
  EXPECT_EQ(headings(xml), (std::vector<std::string>{"חיות הבית", "חיות הבית", "חיות הבית"}));
  EXPECT_EQ(count(xml, R"(<w:br w:type="page"/>)"), 2u);
}

TEST(SetDocumentTest, ASetOfOneIsTheSinglePuzzlesDocument) {
  for (const bool solution : {false, true}) {
    const Puzzle p = puzzle(14, 20, true, solution);
    PuzzleSet set;
    set.versions = {p};
    EXPECT_EQ(buildDocx(set, "חיות").bytes, buildDocx(p, "חיות").bytes);
  }
}

// A version's label stands boxed in the top left corner of both pages, in a
// frame in the top margin, after "רמה" when it is the level's name and else
// after "גרסה"; the subtitles are those of a page without a label. A puzzle
// page that hides the level leaves it to the solution page's subtitle.
TEST(SetDocumentTest, TheLabelIsMarkedInTheCornerOfBothPages) {
  struct Case {
    const char* level;
    std::optional<std::string> label;
    bool hideLevel;
    const char* mark;  // the mark's runs, "|" between them; "" for none
    const char* puzzlePage;
    const char* solutionPage;
  };
  const Case cases[] = {
      {"medium", "י״ג", false, "גרסה |י״ג", "מצאו את 4 המילים המסתתרות \u00B7 רמה בינונית", "המילים מסומנות בצבע"},
      {"easy", "קלה", false, "רמה |קלה", "מצאו את 4 המילים המסתתרות \u00B7 רמה קלה", "המילים מסומנות בצבע"},
      // Not its own level: a version's label.
      {"hard", "קלה", false, "גרסה |קלה", "מצאו את 4 המילים המסתתרות \u00B7 רמה קשה", "המילים מסומנות בצבע"},
      {"hard", "ג׳", true, "גרסה |ג׳", "מצאו את 4 המילים המסתתרות", "המילים מסומנות בצבע \u00B7 רמה קשה"},
      {"easy", std::nullopt, true, "", "מצאו את 4 המילים המסתתרות", "המילים מסומנות בצבע \u00B7 רמה קלה"},
      // An empty label shows nothing.
      {"easy", "", false, "", "מצאו את 4 המילים המסתתרות \u00B7 רמה קלה", "המילים מסומנות בצבע"},
  };
  for (const Case& c : cases) {
    Puzzle p = puzzle(8, 4, true, true);
    p.level = c.level;
    p.label = c.label;
    if (c.hideLevel) p.hideLevel = true;
    for (const bool solution : {false, true}) {
      SCOPED_TRACE(std::string(c.level) + " " + c.label.value_or("none") + (solution ? " solution" : " puzzle"));
      const std::string page = written::pageOf(p, solution);
      const std::vector<std::string> texts = runTexts(page);
      const bool marked = *c.mark != '\0';
      EXPECT_EQ(count(page, "<w:framePr "), marked ? 1u : 0u);
      ASSERT_GE(texts.size(), marked ? 4u : 2u);
      if (marked) {
        EXPECT_EQ(texts[0] + "|" + texts[1], c.mark);
        EXPECT_LT(page.find("<w:framePr "), page.find("<w:sz w:val=\"52\"/>")) << "the mark comes before the heading";
      }
      EXPECT_EQ(texts[marked ? 3 : 1], solution ? c.solutionPage : c.puzzlePage);
      EXPECT_EQ(subtitle(p, solution), texts[marked ? 3 : 1]);
    }
  }
}

}  // namespace
}  // namespace velorin
