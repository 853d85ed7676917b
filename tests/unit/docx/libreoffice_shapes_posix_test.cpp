// Shaped boards in a real word processor: LibreOffice prints each sheet on one A4 page, with a
// letter in every cell of the shape and nothing at all (no letter, no line) inside a cell
// outside it. Poppler gives the letters' places and a grey picture of the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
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

using fixtures::have;
using fixtures::Picture;
using fixtures::picture;
using fixtures::hebrewLetter;
using fixtures::output;
using fixtures::pageCount;
using fixtures::TempDir;

// A diamond, and a frame two cells wide around an empty middle: cells outside the shape at the
// board's corners and inside it.
std::vector<std::string> diamond(int n) {
  std::vector<std::string> mask(n, std::string(n, '0'));
  const double half = (n - 1) / 2.0;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) mask[r][c] = std::abs(r - half) + std::abs(c - half) <= half + 0.5 ? '1' : '0';
  }
  return mask;
}

std::vector<std::string> frame(int n) {
  std::vector<std::string> mask(n, std::string(n, '1'));
  for (int r = 2; r < n - 2; ++r) {
    for (int c = 2; c < n - 2; ++c) mask[r][c] = '0';
  }
  return mask;
}

// Letters on the shape's cells, 40 words listed, one word along row `row`, which the shape fills.
Puzzle shaped(const std::vector<std::string>& mask, int row) {
  const int n = static_cast<int>(mask.size());
  Puzzle p;
  p.title = "צורה";
  p.level = "hard";
  p.showList = true;
  p.solution = true;
  p.grid.assign(n, std::vector<std::string>(n));
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) p.grid[r][c] = mask[r][c] == '1' ? hebrewLetter(r * n + c) : "";
  }
  p.words.emplace();
  for (int i = 0; i < 40; ++i) p.words->push_back("מילה" + std::to_string(i + 1));
  p.places = std::vector<Place>{{row, 0, 0, 1, n}};
  p.mask = mask;
  return p;
}

// The middle of the first line of the grid's letters, in points from the top: the first word of
// the page that is a single Hebrew letter.
double firstRowMiddle(const TempDir& dir, const std::string& name) {
  const std::string layout = output("pdftotext -f 1 -l 1 -bbox '" + (dir.path() / (name + ".pdf")).string() + "' -");
  static const std::regex word(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
  for (std::sregex_iterator it(layout.begin(), layout.end(), word), end; it != end; ++it) {
    const std::string text = (*it)[3];
    if (text.size() == 2 && static_cast<unsigned char>(text[0]) == 0xD7) {
      return (std::stod((*it)[1]) + std::stod((*it)[2])) / 2;
    }
  }
  return -1;
}

TEST(LibreOfficeTest, ShapedBoardsLeaveCellsOutsideBlank) {
  if (!have("soffice") || !have("pdftoppm") || !have("pdftotext") || !have("pdfinfo")) {
    GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";
  }
  struct Case {
    std::string name;
    Puzzle puzzle;
  };
  std::vector<Case> cases;
  for (const int n : {10, 15, 22}) {
    cases.push_back({"diamond-" + std::to_string(n), shaped(diamond(n), n / 2)});
    cases.push_back({"frame-" + std::to_string(n), shaped(frame(n), 0)});
  }
  TempDir dir;
  std::vector<std::string> names;
  for (const Case& c : cases) {
    ASSERT_EQ(c.puzzle.valid(), "") << c.name;
    fixtures::writeDocx(dir, c.name, c.puzzle, names);
  }
  fixtures::convertToPdf(dir, names);
  if (HasFatalFailure()) return;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pageCount(dir.path() / (c.name + ".pdf")), 2) << "the puzzle page and the solution page";
    const Puzzle& p = c.puzzle;
    const int n = static_cast<int>(p.grid.size());
    // The cells are as wide as the table's columns (smaller than the largest where the list is
    // long), the table centred between equal margins; its first row's letters stand in the
    // middle of the row.
    std::smatch column;
    const std::string xml = written::documentText(p);
    ASSERT_TRUE(std::regex_search(xml, column, std::regex(R"re(<w:gridCol w:w="(\d+)"/>)re")));
    const double side = std::stoi(column[1]) / 20.0;
    const double right = (geometry::kPageWidth / 20.0 + n * side) / 2;
    const double top = firstRowMiddle(dir, c.name) - side / 2;
    ASSERT_GT(top, 0);
    const Picture page = picture(dir, c.name, 1);
    ASSERT_GT(page.width, 0);
    for (int r = 0; r < n; ++r) {
      for (int col = 0; col < n; ++col) {
        // Column 0 on the right; a fifth of a cell left out at each side, where lines may run.
        int darkest = 255;
        for (double y = top + r * side + side / 5; y < top + (r + 1) * side - side / 5; y += 0.5) {
          for (double x = right - (col + 1) * side + side / 5; x < right - col * side - side / 5; x += 0.5) {
            darkest = std::min(darkest, page.at(x, y));
          }
        }
        if (p.mask->at(r)[col] == '1') {
          EXPECT_LT(darkest, 128) << "no letter in cell " << r << "," << col;
        } else {
          EXPECT_GT(darkest, 240) << "ink in cell " << r << "," << col << " outside the shape";
        }
      }
    }
  }
}

}  // namespace
}  // namespace velorin
