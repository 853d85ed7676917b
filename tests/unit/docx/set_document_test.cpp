// The document of a class set: the order of its pages, the versions' labels,
// and a set of one that is the single puzzle's document.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "docx/document.h"
#include "docx/sheet.h"
#include "fixtures.h"

namespace velorin {
namespace {

using fixtures::count;
using fixtures::puzzle;
using fixtures::runTexts;

std::string whole(const PuzzleSet& set) {
  std::string out;
  writeDocumentXML(set.versions, [&out](std::string_view piece) { out += piece; });
  return out;
}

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
  const std::string xml = whole(set);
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
  const std::string xml = whole(fixtures::set(3, 8, 4, true, false));
  EXPECT_EQ(headings(xml), (std::vector<std::string>{"חיות הבית", "חיות הבית", "חיות הבית"}));
  EXPECT_EQ(count(xml, R"(<w:br w:type="page"/>)"), 2u);
}

TEST(SetDocumentTest, ASetOfOneIsTheSinglePuzzlesDocument) {
  for (const bool solution : {false, true}) {
    const Puzzle p = puzzle(14, 20, true, solution);
    PuzzleSet set;
    set.versions = {p};
    EXPECT_EQ(buildDocx(set, "חיות").bytes, buildDocx(p, "חיות").bytes);
    EXPECT_EQ(whole(set), documentXML(p));
  }
}

TEST(SetDocumentTest, TheLabelEndsBothSubtitlesInBold) {
  Puzzle p = puzzle(8, 4, true, true);
  p.label = "י״ג";
  const std::string gold = R"(<w:color w:val="B98318"/><w:sz w:val="24"/><w:szCs w:val="24"/><w:rtl/></w:rPr><w:t xml:space="preserve">)";
  const std::string boldGold = R"(<w:b/><w:bCs/>)" + gold;
  for (const bool solution : {false, true}) {
    const std::string page = pageOf(p, solution);
    const std::string subtitle = solution ? "המילים מסומנות בצבע" : "מצאו את 4 המילים המסתתרות \u00B7 רמה בינונית";
    EXPECT_NE(page.find(gold + subtitle + " \u00B7 גרסה </w:t></w:r><w:r><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"David\"/>" +
                        boldGold + "י״ג</w:t>"),
              std::string::npos)
        << page.substr(0, 1200);
  }
  // An empty label shows nothing.
  p.label = "";
  EXPECT_EQ(count(pageOf(p, false), "גרסה"), 0u);
  p.label.reset();
  EXPECT_EQ(runTexts(pageOf(p, true))[1], "המילים מסומנות בצבע");
}

// A set of the three levels labels each version with its level's name: the
// subtitle names the level once, by the label; any other label is a version's.
TEST(SetDocumentTest, ALevelLabelNamesTheLevelOnce) {
  struct Case {
    const char* level;
    const char* label;
    const char* puzzlePage;
    const char* solutionPage;
  };
  const Case cases[] = {
      {"easy", "קלה", "מצאו את 4 המילים המסתתרות \u00B7 רמה |קלה", "המילים מסומנות בצבע \u00B7 רמה |קלה"},
      {"medium", "בינונית", "מצאו את 4 המילים המסתתרות \u00B7 רמה |בינונית",
       "המילים מסומנות בצבע \u00B7 רמה |בינונית"},
      {"hard", "קשה", "מצאו את 4 המילים המסתתרות \u00B7 רמה |קשה", "המילים מסומנות בצבע \u00B7 רמה |קשה"},
      // Not its own level: a version's label.
      {"hard", "קלה", "מצאו את 4 המילים המסתתרות \u00B7 רמה קשה \u00B7 גרסה |קלה",
       "המילים מסומנות בצבע \u00B7 גרסה |קלה"},
      {"easy", "ב׳", "מצאו את 4 המילים המסתתרות \u00B7 רמה קלה \u00B7 גרסה |ב׳", "המילים מסומנות בצבע \u00B7 גרסה |ב׳"},
  };
  for (const Case& c : cases) {
    Puzzle p = puzzle(8, 4, true, true);
    p.level = c.level;
    p.label = c.label;
    for (const bool solution : {false, true}) {
      const std::vector<std::string> texts = runTexts(pageOf(p, solution));
      ASSERT_GE(texts.size(), 3u);
      EXPECT_EQ(texts[1] + "|" + texts[2], solution ? c.solutionPage : c.puzzlePage) << c.level << " " << c.label;
      EXPECT_EQ(subtitle(p, solution) + labelText(p), texts[1] + texts[2]) << "the lines counted are the lines shown";
    }
  }
}

}  // namespace
}  // namespace velorin
