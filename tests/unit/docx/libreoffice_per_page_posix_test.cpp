// Two or four puzzles to a page in a real word processor: LibreOffice prints exactly the pages the
// layout promises (puzzles, then solutions, k to a page), each A4 (on its side when two to a page:
// two A5 halves) and each holding its k sheets,
// also at the largest boards allowed and with the fullest texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "fixtures.h"
#include "fixtures_posix.h"
#include "record/file_name.h"

namespace velorin {
namespace {

using fixtures::count;
using fixtures::have;
using fixtures::pageCount;
using fixtures::pageText;
using fixtures::TempDir;

struct Case {
  std::string name;
  int versions, n, words;
  int perPage;  // 1: the record without the member
  bool clues, message;
  int puzzlePages, solutionPages;
};

PuzzleSet setOf(const Case& c) {
  PuzzleSet set = fixtures::set(c.versions, c.n, c.words);
  if (c.versions == 1) {
    set.versions.front().label.reset();
    set.single = true;
  }
  for (Puzzle& p : set.versions) {
    if (c.perPage > 1) p.perPage = c.perPage;
    if (c.clues) {
      p.clues.emplace();
      for (int i = 0; i < c.words; ++i) p.clues->push_back("a clue " + std::to_string(i + 1));
    }
    if (c.message) p.message = "בסוף השנה נצא כולנו לטיול גדול בצפון הארץ ונשחה בכנרת";
  }
  return set;
}

TEST(LibreOfficePerPageTest, PagesHoldTheirSheetsAndCountExactly) {
  if (!have("soffice") || !have("pdfinfo") || !have("pdftotext")) {
    GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";
  }
  const std::vector<Case> cases = {
      {"one", 30, 14, 20, 1, false, false, 30, 30},
      {"halves", 30, 16, 40, 2, false, false, 15, 15},
      {"quarters", 30, 12, 40, 4, false, false, 8, 8},
      {"copies-halves", 1, 16, 40, 2, false, false, 1, 1},
      {"copies-quarters", 1, 12, 40, 4, true, true, 1, 1},
      {"clues-halves", 3, 16, 40, 2, true, true, 2, 2},
  };
  TempDir dir;
  std::vector<std::string> names;
  for (const Case& c : cases) {
    const PuzzleSet set = setOf(c);
    ASSERT_EQ(set.valid(), "") << c.name;
    fixtures::writeDocx(dir, c.name, set, names);
  }
  fixtures::convertToPdf(dir, names);
  if (HasFatalFailure()) return;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pdf = dir.path() / (c.name + ".pdf");
    const int pages = c.puzzlePages + c.solutionPages;
    ASSERT_EQ(pageCount(pdf), pages);
    const std::string sizes = fixtures::output("pdfinfo -f 1 -l " + std::to_string(pages) + " '" + pdf.string() + "'");
    // Two to a page, the page lies on its side.
    EXPECT_EQ(count(sizes, c.perPage == 2 ? "841.89 x 595.304 pts (A4)" : "595.304 x 841.89 pts (A4)"),
              static_cast<size_t>(pages))
        << sizes;
    // Each page's sheets: k of them, fewer only on the last page of the puzzles and of the solutions.
    const int k = c.perPage, copies = c.versions == 1 ? k : 1;
    for (int page = 1; page <= pages; ++page) {
      const bool solution = page > c.puzzlePages;
      const int first = (solution ? page - c.puzzlePages - 1 : page - 1) * k;
      const int sheets = std::min(k, c.versions * copies - first);
      const std::string text = pageText(pdf, page);
      EXPECT_EQ(count(text, solution ? "פתרון" : "מצאו"), static_cast<size_t>(sheets)) << "page " << page << "\n" << text;
      if (c.message) EXPECT_EQ(count(text, "משפט"), static_cast<size_t>(sheets)) << "page " << page << "\n" << text;
    }
  }
}

}  // namespace
}  // namespace velorin
