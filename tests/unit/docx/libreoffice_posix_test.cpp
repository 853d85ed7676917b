// Opens saved documents in a real word processor: LibreOffice converts them
// to PDF, and poppler reads the pages back.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "docx/build_docx.h"
#include "fixtures_posix.h"
#include "record/credit.h"
#include "record/file_name.h"

namespace velorin {
namespace {

using fixtures::have;
using fixtures::missing;
using fixtures::output;
using fixtures::pageCount;
using fixtures::puzzle;
using fixtures::TempDir;
using fixtures::tokens;
using fixtures::Tokens;
using fixtures::withoutSpaces;

struct Document {
  std::string name;
  Puzzle puzzle;
  int pages;
};

// Saves every document into `dir` and has LibreOffice turn them into PDF
// files of the same names, in one run.
void convertToPdf(const TempDir& dir, const std::vector<Document>& documents) {
  std::vector<std::string> names;
  for (const Document& d : documents) {
    const DocxResult docx = buildDocx(d.puzzle, fileName(d.puzzle.title));
    ASSERT_FALSE(docx.error) << *docx.error;
    dir.write(d.name + ".docx", docx.bytes);
    names.push_back(d.name);
  }
  fixtures::convertToPdf(dir, names);
}

TEST(LibreOfficeTest, DocumentsPrintAsA4WithTitleLettersAndCredit) {
  if (!have("soffice") || !have("pdfinfo") || !have("pdftotext")) {
    GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";
  }
  std::vector<Document> documents = {
      {"puzzle", puzzle(12, 7, true, false), 1},
      {"with-solution", puzzle(14, 6, false, true), 2},
  };
  documents[1].puzzle.title = "חידון A&B <x>";

  TempDir dir;
  convertToPdf(dir, documents);
  if (HasFatalFailure()) return;

  for (const Document& d : documents) {
    SCOPED_TRACE(d.name);
    const Puzzle& p = d.puzzle;
    const auto pdf = dir.path() / (d.name + ".pdf");

    const std::string info = output("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Page size:       595.304 x 841.89 pts (A4)"), std::string::npos) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+" + std::to_string(d.pages) + "\\n"))) << info;

    std::string letters;
    for (const auto& row : p.grid) {
      for (const std::string& cell : row) letters += cell;
    }
    for (int page = 1; page <= d.pages; ++page) {
      SCOPED_TRACE("page " + std::to_string(page));
      const std::string text = output("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                      " '" + pdf.string() + "' -");
      const Tokens words = tokens(text);
      const std::string heading = page == 1 ? p.title : "פתרון: " + p.title;
      EXPECT_EQ(missing(words, heading), "") << text;
      EXPECT_EQ(missing(words, kCreditLine), "") << text;
      // The grid reads row by row, each row from its right-hand column 0.
      EXPECT_NE(withoutSpaces(text).find(letters), std::string::npos) << text;
    }
    const std::string first = output("pdftotext -f 1 -l 1 '" + pdf.string() + "' -");
    if (p.showList) {
      for (const std::string& word : *p.words) EXPECT_EQ(missing(tokens(first), word), "");
    } else {
      // Poppler moves the spaces around the number, so they are left out.
      EXPECT_NE(withoutSpaces(first).find(withoutSpaces("בתפזורת מסתתרות 6 מילים. בהצלחה!")), std::string::npos)
          << first;
    }
  }
}

// Big grids with long word lists: the puzzle page stays one page, and the
// solution page adds exactly one more.
TEST(LibreOfficeTest, FullPuzzlePagesFitOnePage) {
  if (!have("soffice") || !have("pdfinfo")) {
    GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";
  }
  struct Case {
    int n, words;
  };
  std::vector<Document> documents;
  // 13 and 12 rows with 40 and 48 words fitted alone, and ran over when the
  // paragraph holding the solution's page break followed.
  for (const Case c : {Case{20, 40}, Case{22, 40}, Case{25, 60}, Case{14, 36}, Case{13, 40}, Case{12, 48}}) {
    for (const bool solution : {false, true}) {
      const std::string name = std::to_string(c.words) + "-words-on-" + std::to_string(c.n) +
                               (solution ? "-with-solution" : "");
      documents.push_back({name, puzzle(c.n, c.words, true, solution), solution ? 2 : 1});
    }
  }

  TempDir dir;
  convertToPdf(dir, documents);
  if (HasFatalFailure()) return;
  for (const Document& d : documents) {
    EXPECT_EQ(pageCount(dir.path() / (d.name + ".pdf")), d.pages) << d.name;
  }
}

// Lines of page 1's title: the first lines of the page that are set in the
// title's size (26 points; the subtitle that follows has 12).
int titleLines(const std::filesystem::path& pdf) {
  static const std::regex line(R"re(<line xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">)re");
  const std::string layout = output("pdftotext -f 1 -l 1 -bbox-layout '" + pdf.string() + "' -");
  int lines = 0;
  for (std::sregex_iterator it(layout.begin(), layout.end(), line), end; it != end; ++it) {
    if (std::stod((*it)[2]) - std::stod((*it)[1]) < 25) break;
    ++lines;
  }
  return lines;
}

// Titles that wrap to two and three lines, and word list entries that wrap,
// on the fullest pages: every sheet stays one A4 page.
TEST(LibreOfficeTest, WrappingTitlesAndEntriesKeepOnePagePerSheet) {
  if (!have("soffice") || !have("pdfinfo") || !have("pdftotext")) {
    GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";
  }
  struct Title {
    std::string text;
    int lines;  // as LibreOffice sets it
  };
  const Title titles[] = {
      {"כותרת ארוכה של תפזורת בנושא חיות הבית והחצר", 2},
      {"שמות המשפחה השכיחים ביותר במשפחות המשתתפות בשמחת המשמר השמיני המשותפת השנתית", 3},
  };
  struct Layout {
    int n, words;
    bool showList;
  };
  // Lists that just filled the page with full-size cells, the biggest grids
  // with the longest lists, and the tallest grid without a list.
  const Layout layouts[] = {{10, 60, true}, {14, 36, true}, {20, 40, true}, {25, 60, true}, {14, 36, false}};

  std::vector<Document> documents;
  std::vector<int> lines;
  for (size_t t = 0; t < std::size(titles); ++t) {
    for (const Layout& l : layouts) {
      for (const bool solution : {false, true}) {
        Document d{"title" + std::to_string(titles[t].lines) + "-" + std::to_string(l.n) + "-" +
                       std::to_string(l.words) + (l.showList ? "" : "-no-list") + (solution ? "-solution" : ""),
                   puzzle(l.n, l.words, l.showList, solution), solution ? 2 : 1};
        d.puzzle.title = titles[t].text;
        documents.push_back(d);
        lines.push_back(titles[t].lines);
      }
    }
  }
  // Phrases as the studio shows them, two lines each in a column of four.
  for (size_t t = 0; t < std::size(titles); ++t) {
    Document d{"phrases-title" + std::to_string(titles[t].lines), puzzle(22, 40, true, true), 2};
    d.puzzle.title = titles[t].text;
    for (std::string& word : *d.puzzle.words) word = "מחזור המים בטבע ובאקלים " + word;
    documents.push_back(d);
    lines.push_back(titles[t].lines);
  }

  TempDir dir;
  convertToPdf(dir, documents);
  if (HasFatalFailure()) return;
  for (size_t i = 0; i < documents.size(); ++i) {
    const auto pdf = dir.path() / (documents[i].name + ".pdf");
    EXPECT_EQ(titleLines(pdf), lines[i]) << documents[i].name;
    EXPECT_EQ(pageCount(pdf), documents[i].pages) << documents[i].name;
  }
}

}  // namespace
}  // namespace velorin
