// The version's mark, the level left to the solution page and the words
// with their points, opened in a real word processor: LibreOffice converts
// the documents to PDF and poppler reads back where each word stands.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "fixtures_posix.h"
#include "record/file_name.h"
#include "record/utf8.h"

namespace velorin {
namespace {

using fixtures::have;
using fixtures::output;
using fixtures::pageCount;
using fixtures::pageText;
using fixtures::TempDir;
using fixtures::tokens;

struct Word {
  std::string text;
  double left, top, right, bottom;
};

// The words of a page with their boxes in points, as poppler lays them out.
std::vector<Word> wordsOf(const std::filesystem::path& pdf, int page) {
  const std::string p = std::to_string(page);
  const std::string layout = output("pdftotext -f " + p + " -l " + p + " -bbox '" + pdf.string() + "' -");
  static const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<Word> out;
  for (std::sregex_iterator it(layout.begin(), layout.end(), word), end; it != end; ++it) {
    out.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  }
  return out;
}

// A word as poppler may hand it out: as written, or its letters in
// the order they stand on the page, right to left.
bool sameWord(const std::string& found, const std::string& text) {
  if (found == text) return true;
  std::vector<std::string> letters;
  for (size_t at = 0; at < text.size();) {
    const size_t length = utf8::next(text, at).length;
    letters.push_back(text.substr(at, length));
    at += length;
  }
  std::string reversed;
  for (auto it = letters.rbegin(); it != letters.rend(); ++it) reversed += *it;
  return found == reversed;
}

// The characters of a text, each counted, white space and direction marks left out.
std::map<std::string, int> counted(const std::string& text) {
  std::map<std::string, int> out;
  for (size_t at = 0; at < text.size();) {
    const utf8::CodePoint c = utf8::next(text, at);
    const bool skip = c.valid && (utf8::isWhiteSpace(c.value) || (c.value >= 0x200E && c.value <= 0x200F) ||
                                  (c.value >= 0x202A && c.value <= 0x202E));
    if (!skip) ++out[text.substr(at, c.length)];
    at += c.length;
  }
  return out;
}

TEST(LibreOfficeTest, TheMarkTheHiddenLevelAndThePointedWords) {
  if (!have("soffice") || !have("pdftotext") || !have("pdfinfo")) {
    GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";
  }
  // Three versions of a set of the three levels, the level left to the
  // solution pages, the words with their points; the longest grid the
  // list leaves room for.
  PuzzleSet set = fixtures::set(3, 14, 12);
  const char* labels[] = {"א׳", "ב׳", "ג׳"};
  const char* levels[] = {"easy", "medium", "hard"};
  const char* names[] = {"קלה", "בינונית", "קשה"};
  const std::vector<std::string> words = {"סכה", "לולב", "ארבעת המינים", "שמחת תורה"};
  const std::vector<std::string> pointed = {"סֻכָּה", "לוּלָב", "אַרְבַּעַת הַמִּינִים", "שִׂמְחַת תּוֹרָה"};
  for (int v = 0; v < 3; ++v) {
    Puzzle& p = set.versions[v];
    p.label = labels[v];
    p.level = levels[v];
    p.hideLevel = true;
    for (size_t i = 0; i < words.size(); ++i) (*p.words)[i] = words[i];
    p.pointedWords = *p.words;
    for (size_t i = 0; i < words.size(); ++i) (*p.pointedWords)[i] = pointed[i];
    ASSERT_EQ(p.valid(), "");
  }
  TempDir dir;
  const DocxResult docx = buildDocx(set, fileName(set));
  ASSERT_FALSE(docx.error) << *docx.error;
  dir.write("marked.docx", docx.bytes);
  fixtures::convertToPdf(dir, {"marked"});
  const auto pdf = dir.path() / "marked.pdf";
  ASSERT_EQ(pageCount(pdf), 6);

  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const int v = (page - 1) % 3;
    const bool solution = page > 3;
    const std::vector<Word> found = wordsOf(pdf, page);
    const Word* kind = nullptr;
    const Word* label = nullptr;
    double heading = 1e9;
    for (const Word& w : found) {
      if (!kind && sameWord(w.text, "גרסה")) kind = &w;
      if (!label && sameWord(w.text, labels[v])) label = &w;
      if (sameWord(w.text, solution ? "פתרון:" : "חיות")) heading = std::min(heading, w.top);
    }
    ASSERT_TRUE(kind && label) << pageText(pdf, page);
    // In the top left corner of the A4 page (595 × 842 points), above the heading, the label the larger.
    for (const Word* w : {kind, label}) {
      EXPECT_LT(w->right, 140) << w->text;
      EXPECT_LT(w->bottom, heading) << w->text;
      EXPECT_GT(w->top, 5) << w->text;
    }
    EXPECT_GT(label->bottom - label->top, kind->bottom - kind->top);
    // The level on the solution pages only.
    const fixtures::Tokens text = tokens(pageText(pdf, page));
    EXPECT_EQ(text.count(names[v]) > 0, solution);
    EXPECT_EQ(text.count("רמה") > 0, solution);
  }

  // Every letter and point of the pointed words on the puzzle page. Poppler
  // hands a point out as a character of its own and puts it on a line of
  // its own where its height strays, so the page is read as the letters
  // and points it holds.
  std::map<std::string, int> wanted, held = counted(pageText(pdf, 1));
  for (const std::string& word : pointed) {
    for (const auto& [ch, k] : counted(word)) wanted[ch] += k;
  }
  for (const auto& [ch, k] : wanted) EXPECT_GE(held[ch], k) << ch;
}

}  // namespace
}  // namespace velorin
