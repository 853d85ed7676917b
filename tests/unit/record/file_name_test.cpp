#include "record/file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

struct Case {
  const char* why;
  std::string title;
  std::string base;
};

// Failures name the case by its `why`; the raw bytes would say nothing.
void PrintTo(const Case& c, std::ostream* out) { *out << c.why; }

std::string repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

const std::string kAlef = "א";
const std::string kNbsp = "\u00A0";

class FileNameTest : public testing::TestWithParam<Case> {};

TEST_P(FileNameTest, MakesTheBaseName) {
  EXPECT_EQ(fileName(GetParam().title), GetParam().base) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Titles, FileNameTest,
    testing::Values(
        Case{"plain Hebrew title", "חיות הבית", "חיות הבית"},
        Case{"empty", "", "תפזורת"},
        Case{"spaces only", "   ", "תפזורת"},
        Case{"full stops and spaces only", " . .. . ", "תפזורת"},
        Case{"forbidden characters only", "<>:\"/\\|?*", "תפזורת"},
        Case{"forbidden characters dropped inside", "a<b>c:d\"e/f\\g|h?i*j", "abcdefghij"},
        Case{"tabs mixed into the dotted ends", "\t. .\tשם\t. \t", "שם"},
        Case{"no-break space before a final full stop stays", "שם" + kNbsp + ".", "שם" + kNbsp},
        Case{"no-break space at the very end is white space", "שם" + kNbsp, "שם"},
        Case{"tab and line break inside are dropped", "א\tב\nג\rד", "אבגד"},
        Case{"no-break space inside stays", "א" + kNbsp + "ב", "א" + kNbsp + "ב"},
        Case{"other white space at the ends", "\u3000\u2028שם\u2003\u0085", "שם"},
        Case{"delete and other characters above U+001F stay", "a\x7F" "b", "a\x7F" "b"},
        Case{"other control characters are dropped", std::string("a\x01\x1F" "b", 4), "ab"},
        Case{"a nul byte is dropped", std::string("a\0b", 3), "ab"},
        Case{"60 Hebrew letters stay whole", repeat(kAlef, 60), repeat(kAlef, 60)},
        Case{"61 Hebrew letters lose the last", repeat(kAlef, 60) + "ב", repeat(kAlef, 60)},
        Case{"a combining point counts as a character", repeat(kAlef, 59) + "ב\u05BC", repeat(kAlef, 59) + "ב"},
        Case{"a space at the cut stays", repeat("x", 59) + " tail", repeat("x", 59) + " "},
        Case{"a full stop at the cut stays", repeat("x", 59) + ".tail", repeat("x", 59) + "."},
        Case{"inner full stops stay", "..a.b..", "a.b"},
        Case{"invalid UTF-8 bytes are dropped", "a\xFF\xC3" "b\xE2\x82", "ab"},
        Case{"an encoded surrogate is dropped", "a\xED\xA0\x80" "b", "ab"},
        Case{"an overlong encoding is dropped", "a\xC0\xAF" "b", "ab"},
        Case{"a four-byte character stays", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80"},
        Case{"device name", "con", "_con"},
        Case{"device name with an extension", "NUL.tar", "_NUL.tar"},
        Case{"device name with spaces before the full stop", "Com1 .x", "_Com1 .x"},
        Case{"numbered device name with a superscript", "LPT\u00B9", "_LPT\u00B9"},
        Case{"a longer word is not a device", "CONS", "CONS"},
        Case{"COM without a digit is not a device", "COMX", "COMX"},
        Case{"a device name that the cut leaves alone", "aux" + std::string(57, ' ') + "tail", "_aux" + std::string(56, ' ')}),
    [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

struct SetCase {
  std::string title;
  size_t versions;
  std::string base;
};

TEST(SetFileNameTest, TheTitlesNameAndTheNumberOfVersions) {
  const SetCase cases[] = {
      {"חיות הבית", 1, "חיות הבית"},
      {"חיות הבית", 2, "חיות הבית - 2 גרסאות"},
      {"חיות הבית", 40, "חיות הבית - 40 גרסאות"},
      {"", 3, "תפזורת - 3 גרסאות"},
      {"חגי תשרי: ראש השנה?", 3, "חגי תשרי ראש השנה - 3 גרסאות"},
      {repeat(kAlef, 61), 2, repeat(kAlef, 60) + " - 2 גרסאות"},
      {"con", 2, "_con - 2 גרסאות"},
      // What the title already says is not said twice; another number is.
      {"כיתה ד - 30 גרסאות", 30, "כיתה ד - 30 גרסאות"},
      {"כיתה ד - 30 גרסאות  ", 30, "כיתה ד - 30 גרסאות"},
      {"כיתה ד - 3 גרסאות", 30, "כיתה ד - 3 גרסאות - 30 גרסאות"},
      {"כיתה ד 30 גרסאות", 30, "כיתה ד 30 גרסאות - 30 גרסאות"},
      {"כיתה ד - 3 רמות", 3, "כיתה ד - 3 רמות - 3 גרסאות"},  // three versions of one level
  };
  for (const SetCase& c : cases) {
    PuzzleSet set;
    set.versions.resize(c.versions);
    for (Puzzle& p : set.versions) p.title = c.title;
    EXPECT_EQ(fileName(set), c.base) << c.title << " × " << c.versions;
  }
}

TEST(SetFileNameTest, TheThreeLevelsSetSaidInItsTitle) {
  const SetCase cases[] = {
      {"כיתה ד - 3 רמות", 3, "כיתה ד - 3 רמות"},
      {"כיתה ד - 3 גרסאות", 3, "כיתה ד - 3 גרסאות"},
      {"כיתה ד", 3, "כיתה ד - 3 גרסאות"},
  };
  for (const SetCase& c : cases) {
    PuzzleSet set;
    for (const char* level : {"easy", "medium", "hard"}) {
      Puzzle p;
      p.title = c.title;
      p.level = level;
      set.versions.push_back(p);
    }
    EXPECT_EQ(fileName(set), c.base) << c.title;
  }
}

}  // namespace
}  // namespace velorin
