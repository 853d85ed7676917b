/*
 * Checks how a puzzle's title becomes the base name of a file, and how a set adds its number of
 * versions. The parameterized cases call fileName(title), where the limit of 60 characters
 * decides; a further test passes NameUnits to reach the limit in bytes or UTF-16 units. The set
 * tests give the versions of a PuzzleSet one shared title and read fileName(set), which builds on
 * the same cleaning. The fallback word and the suffix are spelled out in the expected names, so
 * changing either means changing them here.
 */
#include "record/file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

struct Case {
  // Shown on failure; it cannot serve as the test's name, since GoogleTest allows only letters,
  // digits and underscores there, hence "case" and the index.
  const char* why;
  std::string title;
  std::string base;
};

// Failures name the case by its `why`; the raw bytes would say nothing.
void PrintTo(const Case& c, std::ostream* out) { *out << c.why; }

// `times` counts copies, not bytes: repeat(kAlef, 60) is 60 characters but 120 bytes. Zero gives
// the empty string.
std::string repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

const std::string kAlef = "א";
const std::string kNbsp = "\u00A0";

class FileNameTest : public testing::TestWithParam<Case> {};

// The longest expected name here is 120 bytes, far below the 239 units of the file system's limit,
// so only the cut at 60 characters shows.
TEST_P(FileNameTest, MakesTheBaseName) {
  EXPECT_EQ(fileName(GetParam().title), GetParam().base) << GetParam().why;
}

// The cases also fix the order of the steps. Invisible characters go before the ends are trimmed,
// so a full stop followed by U+200B is still removed; trimming comes before the cut, so a space or
// full stop that lands in 60th place stays. The underscore of a device name counts towards the 60:
// "aux" and 57 spaces become "_aux" and 56. Some literals are split after a hex escape because a
// following b or d would be read as another hex digit, and those holding a NUL pass their length,
// as std::string would otherwise stop there.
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
        Case{"delete and the C1 controls are dropped", "a\x7F" "b\u0085c\u009F" "d", "abcd"},
        Case{"a right-to-left override cannot fake the extension", "evil\u202Elmth.exe", "evillmth.exe"},
        Case{"direction marks, embeddings and isolates are dropped",
             "\u200Ea\u200Fb\u202Ac\u202Bd\u202Ce\u202Df\u2066g\u2067h\u2068i\u2069\u061C", "abcdefghi"},
        Case{"zero-width and other invisible characters are dropped",
             "a\u200Bb\u200Cc\u200Dd\u2060e\uFEFFf\u00ADg\u2028h\u2029i\U000E0041", "abcdefghi"},
        Case{"an invisible character before a full stop at the end does not shield it", "שם.\u200B", "שם"},
        Case{"other characters above U+009F stay", "a\u00A9b\u05BCc", "a\u00A9b\u05BCc"},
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

// The file system's limit of 255 on a name, with room kept for " (999)",
// ".docx" and ".part": 239 of its units for the base name.
TEST(FileNameTest, CutWithinTheFileSystemsLimitAtAWholeCharacter) {
  const std::string apple = "\U0001F34E";             // 4 bytes, 2 UTF-16 units
  const std::string thumb = "\U0001F44D\U0001F3FF";  // a hand and its skin tone: 8 bytes
  // Three characters in 6 bytes, so 21 copies are 63 characters and the cut at 60 leaves exactly
  // 20 copies, 120 bytes.
  const std::string pointed = "\u05D1\u05BC\u05B8";  // bet, dagesh, qamats: 6 bytes
  // 30 copies are 60 characters, which the first limit lets through, but 240 bytes. Dropping only
  // the last selector would fit in 236; the expected result drops the whole pair and ends at 232.
  const std::string selected = apple + "\U000E0100";   // with a variation selector: 8 bytes
  struct LimitCase {
    const char* why;
    std::string title;
    NameUnits units;
    std::string base;
  } cases[] = {
      {"60 four-byte emoji: 240 bytes, cut to 59", repeat(apple, 60), NameUnits::utf8Bytes, repeat(apple, 59)},
      {"60 four-byte emoji: 120 UTF-16 units, whole", repeat(apple, 60), NameUnits::utf16Units, repeat(apple, 60)},
      {"a skin tone stays with its hand: 240 bytes, cut to 232", repeat(thumb, 30), NameUnits::utf8Bytes, repeat(thumb, 29)},
      {"a variation selector stays with its character", repeat(selected, 30), NameUnits::utf8Bytes, repeat(selected, 29)},
      {"Hebrew points count as characters of the 60, and fit", repeat(pointed, 21), NameUnits::utf8Bytes, repeat(pointed, 20)},
      {"60 Hebrew letters: 120 bytes, whole", repeat(kAlef, 60), NameUnits::utf8Bytes, repeat(kAlef, 60)},
  };
  for (const LimitCase& c : cases) {
    EXPECT_EQ(fileName(c.title, c.units), c.base) << c.why;
  }
  PuzzleSet set;
  set.versions.resize(40);
  for (Puzzle& p : set.versions) p.title = repeat(apple, 60);
  const std::string name = fileName(set);
  // The suffix takes 18 bytes: 6 for its spaces, hyphen and digits, 12 for the Hebrew word. That
  // leaves 221 of the 239 for the title, so 55 apples (220 bytes) fit and a 56th does not.
  EXPECT_EQ(name, repeat(apple, 55) + " - 40 גרסאות") << "the versions' count is kept, the title cut";
  // 238 bytes of name and 16 of endings make 254.
  EXPECT_LE(name.size() + std::string(" (999).docx.part").size(), 255u);
}

struct SetCase {
  std::string title;
  size_t versions;
  std::string base;
};

// A single version gets no suffix, and the suffix does not count towards the title's 60
// characters. It is left out only when the cleaned title already ends in the same words, hyphen
// and number: "- 3" does not stand for 30, and a title without the hyphen gets the suffix as well.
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
    // The level is left at its default in every version, which is why a title ending in "3 רמות"
    // still gets the count of versions.
    for (Puzzle& p : set.versions) p.title = c.title;
    EXPECT_EQ(fileName(set), c.base) << c.title << " × " << c.versions;
  }
}

// With one version each of easy, medium and hard, a title ending in "3 רמות" already says what the
// set holds and gets no suffix. A title that says neither still gets the count of versions, not of
// levels.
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
