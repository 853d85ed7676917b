// The package as an independent reader (python3's zipfile and XML parser)
// gets it back.
#include "docx/build_docx.h"

#include <gtest/gtest.h>

#include <string>

#include "assets.h"
#include "docx/footer.h"
#include "fixtures_posix.h"
#include "record/file_name.h"

namespace velorin {
namespace {

using fixtures::inspectZip;
using fixtures::puzzle;
using fixtures::TempDir;

// Returns the raw text, entities still escaped. A missing opening tag gives "(missing)", so the
// comparison fails with a readable value; a missing closing tag gives everything up to the end of
// the string.
std::string between(const std::string& s, const std::string& open, const std::string& close) {
  const size_t from = s.find(open);
  if (from == std::string::npos) return "(missing)";
  const size_t start = from + open.size();
  return s.substr(start, s.find(close, start) - start);
}

TEST(BuildDocxTest, EightEntriesThatAnIndependentReaderAccepts) {
  const Puzzle p = puzzle(12, 7, true, true);
  const DocxResult docx = buildDocx(p, fileName(p.title));
  ASSERT_FALSE(docx.error) << *docx.error;

  TempDir dir;
  const auto listing = inspectZip(dir, docx.bytes);
  EXPECT_EQ(listing.testzip, "-");
  EXPECT_EQ(listing.commentLength, 0u);

  struct Expected {
    std::string name;
    size_t fixedSize;  // 0: varies with the puzzle
  };
  // The order matters, as entries are compared by index. The four sizes given belong to parts that
  // do not depend on the puzzle, so an edit to one of those parts must update its number here.
  const std::vector<Expected> expected = {
      {"[Content_Types].xml", 721}, {"_rels/.rels", 442},          {"docProps/core.xml", 0},
      {"word/_rels/document.xml.rels", 288}, {"word/_rels/footer1.xml.rels", 292},
      {"word/document.xml", 0},     {"word/footer1.xml", 0},        {"word/media/emblem.png", 0},
  };
  // Stops the test on a wrong count, because the loop and the checks after it index the entries
  // directly.
  ASSERT_EQ(listing.entries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& e = listing.entries[i];
    EXPECT_EQ(e.name, expected[i].name);
    if (expected[i].fixedSize) {
      EXPECT_EQ(e.data.size(), expected[i].fixedSize) << e.name;
    }
    // Method 8 is deflate, expected of the picture too.
    EXPECT_EQ(e.method, 8) << e.name;
    // ZIP dates count from 1980, so this is how a date and time field of all zeros reads back.
    // With no clock time stored, the same puzzle can give the same bytes on every build.
    EXPECT_EQ(e.dateTime, "1980-0-0-0-0-0") << e.name;
    EXPECT_TRUE(e.localTimeZero) << e.name;
    EXPECT_EQ(e.commentLength, 0u) << e.name;
    EXPECT_FALSE(e.directory) << e.name;
    // Entry 7 is the PNG, which is not parsed as XML and is reported as "-".
    EXPECT_EQ(e.xml, i == 7 ? "-" : "ok") << e.name;
  }
  EXPECT_EQ(listing.entries[7].data, assets::emblemPng);
  EXPECT_EQ(listing.entries[6].data, footerXML());
}

// The property is the text as it stands in the XML, so its ampersands and apostrophes are written
// as entities.
struct TitleCase {
  const char* why;
  std::string title;
  std::string property;
};

class CoreTitleTest : public testing::TestWithParam<TitleCase> {};

// The title property is the saved file's base name as the save makes it,
// escaped; whatever the posted title holds, every part stays well-formed.
TEST_P(CoreTitleTest, TitlePropertyAndWellFormedParts) {
  Puzzle p = puzzle(8, 6, true, true);
  p.title = GetParam().title;
  // The same text also goes in as the first word, so the word list has to cope with it as well as
  // the heading and the title property.
  p.words->front() = GetParam().title;
  const DocxResult docx = buildDocx(p, fileName(p.title));
  ASSERT_FALSE(docx.error);

  TempDir dir;
  const auto listing = inspectZip(dir, docx.bytes);
  ASSERT_EQ(listing.entries.size(), 8u);
  for (const auto& e : listing.entries) {
    if (e.xml != "-") {
      EXPECT_EQ(e.xml, "ok") << e.name << " " << GetParam().why;
    }
  }
  const std::string& core = listing.entries[2].data;
  EXPECT_EQ(between(core, "<dc:title>", "</dc:title>"), GetParam().property) << GetParam().why;
  EXPECT_EQ(between(core, "<dc:creator>", "</dc:creator>"), "Velorin של Kelmora");
}

// An empty title falls back to a default name, and 70 characters are cut to 60. In the last case
// the literal is split because a hex escape takes in every hex digit after it: "\x01ab" would be
// read as one escape. The 7 is its length in bytes, of which only the letters a, b and c survive.
INSTANTIATE_TEST_SUITE_P(
    Titles, CoreTitleTest,
    testing::Values(TitleCase{"ampersand kept, less-than dropped", "A&B<x", "A&amp;Bx"},
                    TitleCase{"empty", "", "תפזורת"},
                    TitleCase{"70 characters", std::string(70, 'k'), std::string(60, 'k')},
                    TitleCase{"forbidden file name characters", "a/b:c?", "abc"},
                    TitleCase{"apostrophe kept, escaped", "ג'ירפה", "ג&#39;ירפה"},
                    TitleCase{"control characters and broken UTF-8", std::string("\x01" "ab\x0B\xFF\xFE" "c", 7),
                              "abc"}));

}  // namespace
}  // namespace velorin
