// A record that no size fits on one page is refused with a note that names
// what to shorten; the fullest records a teacher reaches are written.
#include "docx/too_full.h"

#include <gtest/gtest.h>

#include "docx/build_docx.h"
#include "full_records.h"

namespace velorin {
namespace {

using fixtures::Fullness;

TEST(TooFullTest, TheNoteNamesThePartToShorten) {
  Fullness f;
  f.n = 25;
  f.title = 80;
  f.words = 60;
  f.wordLength = 40;
  f.clues = 60;
  f.clueLength = 60;
  f.message = 120;
  f.label = 20;
  const PuzzleSet set = fixtures::fullRecord(f);
  ASSERT_EQ(set.valid(), "");
  const DocxResult docx = buildDocx(set, "x");
  ASSERT_TRUE(docx.error);
  EXPECT_NE(docx.error->find("קצרו את הרמזים"), std::string::npos) << *docx.error;

  // Without the clues, and with shorter words, the same page fits.
  f.clues = 0;
  f.wordLength = 12;
  EXPECT_FALSE(tooFullNote(fixtures::fullRecord(f).versions));
}

}  // namespace
}  // namespace velorin
