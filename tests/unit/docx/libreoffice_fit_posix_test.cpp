// Every sheet one A4 page in a real word processor, whatever a record
// combines: records drawn at and near every limit, and the fullest ones kept
// as a table, written as Word and converted by LibreOffice in one run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "docx/cut_pages.h"
#include "docx/geometry.h"
#include "docx/sheet.h"
#include "fixtures_posix.h"
#include "full_records.h"
#include "record/file_name.h"

namespace velorin {
namespace {

using fixtures::Fullness;
using fixtures::Script;
using fixtures::TempDir;

constexpr uint64_t kSeed = 20261218;

// The sheets the record prints, each its own page (or k to a page).
int sheetCount(const PuzzleSet& set) {
  const int k = set.versions.front().perPage ? static_cast<int>(*set.versions.front().perPage) : 1;
  if (k > 1) return static_cast<int>(cutPages(set.versions, k).size());
  return static_cast<int>(sheetsOf(set.versions).size());
}

// Whether a sheet of the record gave up a full size to fit its page.
bool shrank(const PuzzleSet& set) {
  for (const Sheet& sheet : sheetsOf(set.versions)) {
    const SheetLayout l = layOut(sheet);
    const Puzzle& p = *sheet.puzzle;
    const int n = static_cast<int>(p.grid.size());
    if (l.textSize < kFullTextSize || l.listSize > 0 || (l.clues.size > 0 && l.clues.size < kFullTextSize) ||
        (l.side < geometry::cellSide(n, isLarge(p)) && !sheet.solution)) {
      return true;
    }
  }
  return false;
}

std::string describe(const Fullness& f) {
  char out[200];
  std::snprintf(out, sizeof out,
                "versions %d, %dx%d, title %d, %d words of %d, %d clues of %d (script %d), message %d, label %d, "
                "list %d, solution %d, large %d, per page %d",
                f.versions, f.n, f.n, f.title, f.words, f.wordLength, f.clues, f.clueLength,
                static_cast<int>(f.clueScript), f.message, f.label, f.showList, f.solution, f.large, f.perPage);
  return out;
}

// Writes every record as Word, has LibreOffice convert them all, and expects as many pages as
// sheets; a record that no size fits must be refused with a note instead.
void expectOnePagePerSheet(const std::vector<Fullness>& records) {
  TempDir dir;
  std::vector<std::string> names;
  std::vector<int> sheets;
  int refused = 0, shrunk = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const PuzzleSet set = fixtures::fullRecord(records[i]);
    ASSERT_EQ(set.valid(), "") << describe(records[i]);
    const DocxResult docx = buildDocx(set, fileName(set));
    if (docx.error) {
      ++refused;
      std::printf("refused: %s\n", describe(records[i]).c_str());
      continue;
    }
    shrunk += shrank(set);
    names.push_back(std::to_string(i));
    sheets.push_back(sheetCount(set));
    dir.write(names.back() + ".docx", docx.bytes);
  }
  fixtures::convertToPdf(dir, names);
  if (::testing::Test::HasFatalFailure()) return;
  for (size_t k = 0; k < names.size(); ++k) {
    const Fullness& f = records[std::stoul(names[k])];
    EXPECT_EQ(fixtures::pageCount(dir.path() / (names[k] + ".pdf")), sheets[k])
        << "record " << names[k] << ": " << describe(f);
  }
  std::printf("records %zu, shrunk to fit %d, refused as too full %d\n", records.size(), shrunk, refused);
}

bool needsTools() { return !fixtures::have("soffice") || !fixtures::have("pdfinfo"); }

// A few hundred records under VELORIN_FIT_RECORDS, fewer by default so the run stays short.
TEST(LibreOfficeTest, DrawnRecordsPrintOnePagePerSheet) {
  if (needsTools()) GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";
  const char* wanted = std::getenv("VELORIN_FIT_RECORDS");
  const int count = wanted ? std::atoi(wanted) : 120;
  fixtures::Draw draw(kSeed);
  std::vector<Fullness> records;
  for (int i = 0; i < count; ++i) records.push_back(fixtures::drawFullness(draw));
  expectOnePagePerSheet(records);
}

// The fullest combinations a teacher reaches, each once.
TEST(LibreOfficeTest, FullestRecordsPrintOnePagePerSheet) {
  if (needsTools()) GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";
  const auto full = [](int versions, int n, int title, int words, int wordLength, int clues, int clueLength,
                       Script script, int message) {
    Fullness f;
    f.versions = versions;
    f.n = n;
    f.title = title;
    f.words = words;
    f.wordLength = wordLength;
    f.clues = clues;
    f.clueLength = clueLength;
    f.clueScript = script;
    f.message = message;
    return f;
  };
  expectOnePagePerSheet({
      full(3, 22, 60, 40, 8, 40, 58, Script::hebrew, 120),
      full(1, 25, 80, 40, 8, 40, 58, Script::hebrew, 120),
      full(1, 15, 20, 40, 8, 40, 3, Script::emoji, 120),
      full(1, 5, 80, 60, 40, 0, 0, Script::hebrew, 0),
      full(1, 22, 80, 40, 8, 40, 58, Script::latin, 0),
      full(1, 25, 80, 60, 12, 0, 0, Script::hebrew, 0),
      full(1, 12, 80, 40, 8, 0, 0, Script::hebrew, 120),
      full(1, 22, 60, 40, 12, 40, 58, Script::mixed, 120),
      full(3, 25, 0, 58, 14, 0, 0, Script::hebrew, 0),
      full(1, 25, 80, 59, 15, 0, 0, Script::hebrew, 0),
  });
}

}  // namespace
}  // namespace velorin
