// Two and four to a page, ready to cut, in a real word processor: in LibreOffice's PDF of the
// Word file nothing is drawn within 6 mm of a cut line (no board, list, mark or text), and every
// version's mark stands whole in its box. Poppler gives a grey picture of each page and the
// places of its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "docx/geometry.h"
#include "fixtures.h"
#include "fixtures_posix.h"
#include "record/file_name.h"

namespace velorin {
namespace {

using fixtures::have;
using fixtures::output;
using fixtures::pageCount;
using fixtures::Picture;
using fixtures::picture;
using fixtures::TempDir;

// 6 mm in points.
constexpr double kClear = 6 * 72 / 25.4;
// The page's margins in points: 1000 twips at the top, 1200 at the bottom.
constexpr double kTop = geometry::kMarginTop / 20.0, kBottom = geometry::kMarginBottom / 20.0;

// Grey levels: anything darker than the pale cut line is ink.
bool ink(int grey) { return grey < 150; }
bool cutGrey(int grey) { return grey >= 150 && grey <= 215; }

// The cut line near `expected` (points): the column, or the row, that holds the most of its grey.
double verticalLine(const Picture& page, double expected) {
  double best = expected, most = -1;
  for (double x = expected - 6; x <= expected + 6; x += 0.5) {
    int n = 0;
    for (double y = kTop; y < page.height / 2.0 - kBottom; y += 0.5) n += cutGrey(page.at(x, y));
    if (n > most) most = n, best = x;
  }
  return best;
}

double horizontalLine(const Picture& page, double expected) {
  double best = expected, most = -1;
  for (double y = expected - 6; y <= expected + 6; y += 0.5) {
    int n = 0;
    for (double x = 0; x < page.width / 2.0; x += 0.5) n += cutGrey(page.at(x, y));
    if (n > most) most = n, best = y;
  }
  return best;
}

// The least distance in points from the cut line to ink on either side, along the line.
double clearOfVertical(const Picture& page, double line) {
  double least = 1e9;
  for (double y = kTop; y < page.height / 2.0 - kBottom; y += 0.5) {
    for (double d = 1; d < 40; d += 0.5) {
      if (ink(page.at(line - d, y)) || ink(page.at(line + d, y))) {
        least = std::min(least, d);
        break;
      }
    }
  }
  return least;
}

double clearOfHorizontal(const Picture& page, double line, double vertical) {
  double least = 1e9;
  for (double x = 1; x < page.width / 2.0 - 1; x += 0.5) {
    if (std::abs(x - vertical) < 1.5) continue;
    for (double d = 1; d < 40; d += 0.5) {
      if (ink(page.at(x, line - d)) || ink(page.at(x, line + d))) {
        least = std::min(least, d);
        break;
      }
    }
  }
  return least;
}

struct Box {
  double left, top, right, bottom;
};

// The marks of a page: each "גרסה" with the label beside it on its left, as poppler places them.
std::vector<Box> marksOf(const std::filesystem::path& pdf, int page) {
  const std::string p = std::to_string(page);
  const std::string layout = output("pdftotext -f " + p + " -l " + p + " -bbox '" + pdf.string() + "' -");
  static const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<Box> words, kinds;
  for (std::sregex_iterator it(layout.begin(), layout.end(), word), end; it != end; ++it) {
    const Box b{std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])};
    const std::string text = (*it)[5];
    (text == "גרסה" || text == "הסרג" ? kinds : words).push_back(b);
  }
  std::vector<Box> marks;
  for (Box k : kinds) {
    for (const Box& w : words) {
      if (std::abs(w.top - k.top) < 8 && w.right <= k.left + 1 && k.left - w.right < 12) {
        k = {std::min(k.left, w.left), std::min(k.top, w.top), k.right, std::max(k.bottom, w.bottom)};
      }
    }
    marks.push_back(k);
  }
  return marks;
}

// Whether a dark line runs along the whole side of the words' box, a little outside it (the box
// may be wider than its words).
bool borderAbove(const Picture& page, const Box& b, double sign) {
  const double edge = sign < 0 ? b.top : b.bottom;
  for (double d = 0.5; d < 8; d += 0.5) {
    bool whole = true;
    for (double x = b.left - 1; x <= b.right + 1 && whole; x += 0.5) whole = ink(page.at(x, edge + sign * d));
    if (whole) return true;
  }
  return false;
}

bool borderBeside(const Picture& page, const Box& b, double sign) {
  const double edge = sign < 0 ? b.left : b.right;
  for (double d = 0.5; d < 40; d += 0.5) {
    bool whole = true;
    for (double y = b.top; y <= b.bottom && whole; y += 0.5) whole = ink(page.at(edge + sign * d, y));
    if (whole) return true;
  }
  return false;
}

TEST(LibreOfficeTest, CutPagesKeepSixMillimetresAlongEveryCutLineAndTheirMarksWhole) {
  if (!have("soffice") || !have("pdftoppm") || !have("pdftotext") || !have("pdfinfo")) {
    GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";
  }
  // The largest boards each layout allows, 40 words, a message and the name line; a long label too.
  struct Case {
    std::string name;
    int k, n;
  };
  const std::vector<Case> cases = {{"halves", 2, 16}, {"quarters", 4, 12}};
  TempDir dir;
  std::vector<std::string> names;
  for (const Case& c : cases) {
    PuzzleSet set = fixtures::set(4, c.n, 40);
    const char* labels[] = {"א׳", "ב׳", "ירוקה", "ד׳"};
    for (int v = 0; v < 4; ++v) {
      Puzzle& p = set.versions[v];
      p.perPage = c.k;
      p.label = labels[v];
      p.nameLine = true;
      p.message = "בסוף השנה נצא כולנו לטיול גדול בצפון";
    }
    ASSERT_EQ(set.valid(), "") << c.name;
    fixtures::writeDocx(dir, c.name, set, names);
  }
  fixtures::convertToPdf(dir, names);
  if (HasFatalFailure()) return;

  for (const Case& c : cases) {
    const auto pdf = dir.path() / (c.name + ".pdf");
    const int pages = 2 * 4 / c.k;
    ASSERT_EQ(pageCount(pdf), pages) << c.name;
    for (int page = 1; page <= pages; ++page) {
      SCOPED_TRACE(c.name + ", page " + std::to_string(page));
      const Picture picture = fixtures::picture(dir, c.name, page);
      ASSERT_GT(picture.width, 0);
      const double vertical = verticalLine(picture, picture.width / 4.0);
      EXPECT_GE(clearOfVertical(picture, vertical), kClear) << "the cut line at " << vertical << " pt";
      if (c.k == 4) {
        // Under the top row of quarters, half the text area's height less a little.
        const double horizontal = horizontalLine(picture, kTop + (geometry::kTextHeight / 2 - 200) / 20.0);
        EXPECT_GE(clearOfHorizontal(picture, horizontal, vertical), kClear) << "the cut line at " << horizontal << " pt";
      }
      const std::vector<Box> marks = marksOf(pdf, page);
      EXPECT_EQ(marks.size(), static_cast<size_t>(c.k));
      for (const Box& mark : marks) {
        EXPECT_TRUE(borderAbove(picture, mark, -1) && borderAbove(picture, mark, +1) &&
                    borderBeside(picture, mark, -1) && borderBeside(picture, mark, +1))
            << "the mark at " << mark.left << ", " << mark.top << " pt is not boxed whole";
      }
    }
  }
}

}  // namespace
}  // namespace velorin
