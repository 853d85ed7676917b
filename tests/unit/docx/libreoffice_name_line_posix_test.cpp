// The pupil's name line in a real word processor: LibreOffice converts the documents to PDF, and
// every puzzle sheet of every layout holds the line under its title, no solution sheet holds it,
// and every sheet keeps to its page, the fullest ones too.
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
  bool large, shaped, message;
  int sheetsPerPage;  // sheets on a page of puzzles, and on one of solutions
};

PuzzleSet setOf(const Case& c) {
  PuzzleSet set = fixtures::set(c.versions, c.n, c.words);
  for (Puzzle& p : set.versions) {
    p.nameLine = true;
    // The longest title the page offers, which takes two lines at the full size.
    p.title = "דף עבודה לשכבה ד׳ בנושא חיות הבית, חיות המשק וחיות הבר בישראל";
    if (c.perPage > 1) p.perPage = c.perPage;
    if (c.large) p.large = true;
    if (c.message) p.message = "בסוף השנה נצא כולנו לטיול גדול בצפון";
    if (c.shaped) {
      p.mask.emplace(c.n, std::string(c.n, '1'));
      for (int r = 2; r < c.n - 2; ++r) {
        for (int col = 2; col < c.n - 2; ++col) {
          (*p.mask)[r][col] = '0';
          p.grid[r][col] = "";
        }
      }
      for (Place& place : *p.places) place = Place{place.r < 2 ? place.r : 0, 0, 0, 1, 2};
    }
  }
  return set;
}

TEST(LibreOfficeTest, TheNameLineStandsOnEveryPuzzleSheetOfEveryLayout) {
  if (!have("soffice") || !have("pdfinfo") || !have("pdftotext")) {
    GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";
  }
  const std::vector<Case> cases = {
      {"fullest", 2, 22, 40, 1, false, false, false, 1},
      {"message", 2, 18, 30, 1, false, false, true, 1},
      {"large", 2, 10, 16, 1, true, false, false, 1},
      {"shaped", 2, 15, 30, 1, false, true, false, 1},
      {"halves", 4, 16, 40, 2, false, false, true, 2},
      {"quarters", 4, 12, 40, 4, false, false, true, 4},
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
    // One page a sheet, or a page for each k of them: puzzles, then solutions.
    const int puzzlePages = c.versions / c.sheetsPerPage;
    ASSERT_EQ(pageCount(pdf), 2 * puzzlePages);
    for (int page = 1; page <= 2 * puzzlePages; ++page) {
      const bool solution = page > puzzlePages;
      const std::string text = pageText(pdf, page);
      const size_t lines = solution ? 0 : static_cast<size_t>(c.sheetsPerPage);
      // Poppler hands the line out in pieces, between direction marks.
      const std::string plain = fixtures::withoutMarks(text);
      EXPECT_EQ(static_cast<size_t>(fixtures::tokens(text)["שם"]), lines) << "page " << page << "\n" << text;
      EXPECT_EQ(count(plain, "כיתה"), lines) << "page " << page << "\n" << text;
      EXPECT_EQ(count(plain, "______________"), lines) << "page " << page << "\n" << text;
    }
  }
}

}  // namespace
}  // namespace velorin
