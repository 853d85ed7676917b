// Large print in a real word processor: each sheet stays one A4 page in LibreOffice, with the
// grid's letters at 35 pt (12.3 mm) and the word list, or the clues in its place, at 16 pt, up to
// the largest board (10) and a long list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "docx/document.h"
#include "docx/geometry.h"
#include "fixtures.h"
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
    int clues = 0;  // clues in place of the words, each this many times "רמז "
  };
  const std::vector<Case> cases = {
      {"large-8", 8, 6, true}, {"large-10", 10, 24, true}, {"large-10-40", 10, 40, true}, {"large-10-hidden", 10, 12, false},
      {"large-10-clues", 10, 24, true, 3}};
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
    const std::string xml = documentXML(p);
    // Every letter of both grids, and every word of the list, at the large sizes.
    EXPECT_EQ(count(xml, R"(<w:sz w:val="70"/>)"), static_cast<size_t>(2 * c.n * c.n)) << c.name;
    const int columns = geometry::listColumns(c.words);
    // A clue's number and each of its words and spaces are runs of their own.
    const size_t listed = c.clues > 0   ? static_cast<size_t>(c.words * (3 + 2 * c.clues))
                          : c.showList ? static_cast<size_t>((c.words + columns - 1) / columns * columns)
                                       : 1;
    EXPECT_EQ(count(xml, R"(<w:sz w:val="32"/>)"), listed) << c.name;
    const DocxResult docx = buildDocx(p, fileName(p.title));
    ASSERT_FALSE(docx.error) << *docx.error;
    dir.write(c.name + ".docx", docx.bytes);
    names.push_back(c.name);
  }
  fixtures::convertToPdf(dir, names);
  if (HasFatalFailure()) return;
  for (const Case& c : cases) {
    EXPECT_EQ(pageCount(dir.path() / (c.name + ".pdf")), 2) << c.name << ": the puzzle page and the solution page";
  }
}

}  // namespace
}  // namespace velorin
