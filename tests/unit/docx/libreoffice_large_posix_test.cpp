// Large print in a real word processor: each sheet stays one A4 page in LibreOffice, with the
// grid's letters at 35 pt (12.3 mm) and the word list, or the clues in its place, at 16 pt, up to
// the largest board (10) and a long list; clues too long for 16 pt on the page take the usual sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "docx/document.h"
#include "docx/geometry.h"
#include "fixtures.h"
#include "written.h"
#include "fixtures_posix.h"
#include "record/file_name.h"

namespace velorin {
namespace {

using fixtures::count;
using fixtures::have;
using fixtures::pageCount;
using fixtures::TempDir;

TEST(LibreOfficeTest, LargePrintKeepsEachSheetOnOnePage) {
  if (!have("soffice") || !have("pdfinfo")) GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";
  struct Case {
    std::string name;
    int n, words;
    bool showList;
    int clues = 0;       // clues in place of the words, each this many times "רמז "
    bool clues16 = true;  // the clues at 16 pt; too long for the page, they take the usual sizes
  };
  const std::vector<Case> cases = {
      {"large-8", 8, 6, true}, {"large-10", 10, 24, true}, {"large-10-40", 10, 40, true}, {"large-10-hidden", 10, 12, false},
      {"large-10-clues", 10, 24, true, 1}, {"large-10-long-clues", 10, 40, true, 6, false}};
  TempDir dir;
  std::vector<std::string> names;
  for (const Case& c : cases) {
    Puzzle p = fixtures::puzzle(c.n, c.words, c.showList, true);
    p.large = true;
    if (c.clues > 0) {
      p.clues.emplace();
      for (int i = 0; i < c.words; ++i) {
        std::string clue;
        for (int k = 0; k < c.clues; ++k) clue += "רמז ";
        p.clues->push_back(clue + std::to_string(i + 1));
      }
    }
    ASSERT_EQ(p.valid(), "") << c.name;
    const std::string xml = written::documentText(p);
    // Every letter of both grids, and every word of the list, at the large sizes.
    EXPECT_EQ(count(xml, R"(<w:sz w:val="70"/>)"), static_cast<size_t>(2 * c.n * c.n)) << c.name;
    const int columns = geometry::listColumns(c.words);
    const size_t sized = count(xml, R"(<w:sz w:val="32"/>)");
    if (c.clues == 0) {
      EXPECT_EQ(sized, c.showList ? static_cast<size_t>((c.words + columns - 1) / columns * columns) : 1) << c.name;
    } else if (c.clues16) {
      EXPECT_GE(sized, static_cast<size_t>(2 * c.words)) << c.name << ": each clue's number and text";
    } else {
      EXPECT_EQ(sized, 0u) << c.name;
    }
    fixtures::writeDocx(dir, c.name, p, names);
  }
  fixtures::convertToPdf(dir, names);
  if (HasFatalFailure()) return;
  for (const Case& c : cases) {
    EXPECT_EQ(pageCount(dir.path() / (c.name + ".pdf")), 2) << c.name << ": the puzzle page and the solution page";
  }
}

}  // namespace
}  // namespace velorin
