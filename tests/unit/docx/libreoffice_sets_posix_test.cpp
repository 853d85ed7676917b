// Class sets, hidden messages and clues opened in a real word processor:
// LibreOffice converts the documents to PDF, and poppler reads the pages
// back. Every sheet must stay one A4 page.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "docx/message.h"
#include "fixtures_posix.h"
#include "record/file_name.h"
#include "record/utf8.h"

namespace velorin {
namespace {

using fixtures::have;
using fixtures::missing;
using fixtures::pageCount;
using fixtures::pageText;
using fixtures::TempDir;
using fixtures::tokens;
using fixtures::withoutMarks;

struct Document {
  std::string name;
  PuzzleSet set;
  int pages;
};

PuzzleSet one(Puzzle p) {
  PuzzleSet set;
  set.versions.push_back(std::move(p));
  set.single = true;
  return set;
}

void convert(const TempDir& dir, const std::vector<Document>& documents) {
  std::vector<std::string> names;
  for (const Document& d : documents) {
    fixtures::writeDocx(dir, d.name, d.set, names);
  }
  fixtures::convertToPdf(dir, names);
}

// The lines of a page without poppler's marks, the white space at their ends
// and the grid's letters, one to a line.
std::vector<std::string> lines(const std::filesystem::path& pdf, int page) {
  std::vector<std::string> out;
  std::istringstream text(withoutMarks(pageText(pdf, page)));
  for (std::string line; std::getline(text, line);) {
    line.erase(0, line.find_first_not_of(" \f"));
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.size() > 2) out.push_back(line);  // a letter of the grid is two bytes
  }
  return out;
}

bool needsTools() { return !have("soffice") || !have("pdfinfo") || !have("pdftotext"); }

#define SKIP_WITHOUT_TOOLS()                                                           \
  if (needsTools()) {                                                                  \
    GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";   \
  }

// Three versions with labels, and the largest set: 40 versions of 22×22 with
// their solutions.
TEST(LibreOfficeTest, SetsPrintEveryVersionsSheetsOnePageEach) {
  SKIP_WITHOUT_TOOLS();
  PuzzleSet three = fixtures::set(3, 12, 8);
  const char* labels[] = {"א׳", "ב׳", "ג׳"};
  for (int v = 0; v < 3; ++v) three.versions[v].label = labels[v];
  const std::vector<Document> documents = {
      {"three", three, 6},
      {"forty", fixtures::set(40, 22, 40), 80},
  };
  TempDir dir;
  convert(dir, documents);
  if (HasFatalFailure()) return;
  for (const Document& d : documents) EXPECT_EQ(pageCount(dir.path() / (d.name + ".pdf")), d.pages) << d.name;

  // Puzzle pages א׳ ב׳ ג׳, then their solutions, each page A4 with its version's letters.
  const auto pdf = dir.path() / "three.pdf";
  const std::string sizes = fixtures::output("pdfinfo -f 1 -l 6 '" + pdf.string() + "'");
  EXPECT_EQ(fixtures::count(sizes, "595.304 x 841.89 pts (A4)"), 6u) << sizes;
  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const int version = (page - 1) % 3;
    const bool solution = page > 3;
    const std::string text = pageText(pdf, page);
    EXPECT_EQ(missing(tokens(text), std::string("גרסה ") + labels[version]), "") << text;
    // Poppler moves the spaces around the number of words, which joins it to the next word.
    EXPECT_EQ(missing(tokens(text), solution ? "פתרון: המילים מסומנות בצבע" : "מצאו את המסתתרות"), "") << text;
    for (int other = 0; other < 3; ++other) {
      if (other != version) EXPECT_EQ(tokens(text).count(labels[other]), 0u) << text;
    }
    std::string letters;
    for (const auto& row : three.versions[version].grid) {
      for (const std::string& cell : row) letters += cell;
    }
    EXPECT_NE(fixtures::withoutSpaces(text).find(letters), std::string::npos) << text;
  }
}

// The sentence and its blanks under the list, the message under the solution,
// also on the fullest pages: 40 short words and a message of 120 characters.
TEST(LibreOfficeTest, HiddenMessagesAskAndAnswerOnOnePageEach) {
  SKIP_WITHOUT_TOOLS();
  const std::string message =
      "בסוף השנה נצא כולנו לטיול גדול בצפון הארץ, נשחה בכנרת, נטפס על הר גבוה ונאכל ארוחה טעימה עם כל החברים והמורים "
      "שלנו ביחד!";
  ASSERT_EQ(utf8::length(message), 120u);
  std::vector<Document> documents;
  std::vector<std::string> sentences;
  for (const int n : {12, 16, 22}) {
    Puzzle p = fixtures::puzzle(n, 40, true, true);
    p.message = message;
    documents.push_back({"message-" + std::to_string(n), one(p), 2});
    sentences.push_back(messageSentence(p));
  }
  TempDir dir;
  convert(dir, documents);
  if (HasFatalFailure()) return;
  int letters = 0;
  for (const int blanks : blankGroups(message)) letters += blanks;
  for (size_t i = 0; i < documents.size(); ++i) {
    const Document& d = documents[i];
    SCOPED_TRACE(d.name);
    const auto pdf = dir.path() / (d.name + ".pdf");
    EXPECT_EQ(pageCount(pdf), 2);
    const std::string puzzlePage = pageText(pdf, 1);
    // On the larger boards the message is shorter than the free cells: the sentence says how long.
    EXPECT_EQ(missing(tokens(puzzlePage), sentences[i]), "");
    EXPECT_EQ(fixtures::count(puzzlePage, "__"), static_cast<size_t>(letters)) << puzzlePage;
    const bool counted = sentences[i].find("המסר הנסתר: " + std::to_string(letters) + " אותיות") != std::string::npos;
    EXPECT_EQ(tokens(puzzlePage).count("הנסתר"), counted ? 1u : 0u);
    if (d.name == "message-22") EXPECT_TRUE(counted) << sentences[i];
    const std::string solutionPage = pageText(pdf, 2);
    EXPECT_EQ(missing(tokens(solutionPage), "המשפט הנסתר: " + message), "") << solutionPage;
  }
}

// Clues in Hebrew, Latin and digits read in their order; the fullest clue
// pages, 40 clues of 60 characters, stay one page each.
TEST(LibreOfficeTest, CluesReadInOrderAndFitOnePageEach) {
  SKIP_WITHOUT_TOOLS();
  Puzzle mixed = fixtures::puzzle(10, 0, true, true);
  mixed.words = {{"כלב", "תפוח", "מים"}};
  mixed.places = {{Place{0, 0, 0, 1, 3}, Place{1, 0, 0, 1, 4}, Place{2, 0, 0, 1, 3}}};
  // The long clue keeps the list in one column, an entry to a line.
  mixed.clues = {{"dog", "an apple, red or green, from the tree in our garden", "H₂O"}};
  std::vector<Document> documents = {{"mixed", one(mixed), 2}};
  for (const int n : {14, 18, 22}) {
    Puzzle full = fixtures::puzzle(n, 40, true, true);
    full.clues.emplace();
    for (int i = 0; i < 40; ++i) {
      full.clues->push_back("רמז ארוך של שישים תווים בדיוק, כדי למלא את השורה עד הסוף: " + std::to_string(10 + i));
    }
    ASSERT_EQ(utf8::length(full.clues->front()), 60u);
    documents.push_back({"clues-" + std::to_string(n), one(full), 2});
  }
  TempDir dir;
  convert(dir, documents);
  if (HasFatalFailure()) return;
  for (const Document& d : documents) EXPECT_EQ(pageCount(dir.path() / (d.name + ".pdf")), d.pages) << d.name;

  // Poppler gives each line as it stands on the page, from the left: a
  // left-to-right clue reads on, and its number ends it at the right; on the
  // solution page the Hebrew answer stands to the left, after the dash.
  const auto pdf = dir.path() / "mixed.pdf";
  const std::vector<std::string> puzzleLines = lines(pdf, 1), solutionLines = lines(pdf, 2);
  const std::vector<std::string> clues = {"dog .1", "an apple, red or green, from the tree in our garden .2", "H₂O .3"};
  const std::vector<std::string> pairs = {"— dog .1כלב", "— an apple, red or green, from the tree in our garden .2תפוח",
                                          "— H₂O .3מים"};
  auto inOrder = [](const std::vector<std::string>& page, const std::vector<std::string>& expected) {
    std::vector<std::string> found;
    for (const std::string& line : page) {
      if (std::find(expected.begin(), expected.end(), line) != expected.end()) found.push_back(line);
    }
    return found;
  };
  EXPECT_EQ(inOrder(puzzleLines, clues), clues);
  EXPECT_EQ(inOrder(solutionLines, pairs), pairs);
}

}  // namespace
}  // namespace velorin
