// Texts that mix Hebrew, Latin letters, digits and emoji, split into runs.
#include "docx/text_runs.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace velorin {
namespace {

// A run as the test names it: its text (marks shown as "<" for a
// left-to-right mark), and "rtl", "ltr", "emoji rtl" or "emoji ltr".
struct Piece {
  std::string text;
  std::string kind;
  // Comparing text and kind together lets the tests match whole vectors, so a run split, merged or
  // ordered differently fails.
  bool operator==(const Piece&) const = default;
};

// GoogleTest finds this through the type's namespace and prints failures readably instead of as
// raw bytes.
void PrintTo(const Piece& r, std::ostream* out) { *out << "{" << r.text << ", " << r.kind << "}"; }

// Reads the runs back with a pattern for their exact markup. Anything of another shape is skipped
// without an error, so it shows up as a piece missing from the result. Sizes and fonts are checked
// here, since a Piece does not hold them.
std::vector<Piece> runsOf(const std::string& xml, int size, int emojiSize) {
  static const std::regex one(R"(<w:r><w:rPr>(.*?)</w:rPr><w:t xml:space="preserve">([^<]*)</w:t></w:r>)");
  std::vector<Piece> out;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), one); it != std::sregex_iterator(); ++it) {
    const std::string props = (*it)[1];
    // All four font attributes must name the emoji font. A run with only some of them counts as
    // text and then fails the Arial check.
    const bool emoji = props.find(R"(w:ascii="Segoe UI Emoji" w:hAnsi="Segoe UI Emoji" w:eastAsia="Segoe UI Emoji" w:cs="Segoe UI Emoji")") != std::string::npos;
    const std::string sz = std::to_string(emoji ? emojiSize : size);
    EXPECT_NE(props.find(R"(<w:sz w:val=")" + sz + R"("/><w:szCs w:val=")" + sz + R"("/>)"), std::string::npos) << props;
    if (!emoji) EXPECT_NE(props.find(R"(w:ascii="Arial" w:hAnsi="Arial" w:cs="David")"), std::string::npos) << props;
    std::string text = std::regex_replace(std::string((*it)[2]), std::regex("\u200E"), "<");
    const bool rtl = props.find("<w:rtl/>") != std::string::npos;
    out.push_back({text, std::string(emoji ? "emoji " : "") + (rtl ? "rtl" : "ltr")});
  }
  return out;
}

struct Case {
  std::string text;
  std::vector<Piece> runs;
};

// Marks belong to the ends of the whole text, not to each run: "I ❤️ you" gives three runs but
// only two marks. A leading digit does not decide the direction: "3 dogs" gets marks and 3 before
// a Hebrew word gets none, while "5 + 3 = 8", with no letters, is treated as left-to-right.
TEST(DirectionalRunsTest, SplitsByDirectionAndKeepsEmojiApart) {
  const Case cases[] = {
      {"כלב", {{"כלב", "rtl"}}},
      {"dog", {{"<dog<", "ltr"}}},
      {"an apple, red or green", {{"<an apple, red or green<", "ltr"}}},
      {"H₂O", {{"<H₂O<", "ltr"}}},
      {"dog!", {{"<dog!<", "ltr"}}},
      {"כלב (dog)", {{"כלב (", "rtl"}, {"dog", "ltr"}, {")", "rtl"}}},
      {"dog = כלב", {{"<dog", "ltr"}, {" = כלב<", "rtl"}}},
      {"3 dogs", {{"<3 dogs<", "ltr"}}},
      {"3 כלבים", {{"3", "ltr"}, {" כלבים", "rtl"}}},
      {"כיתה ג׳ 2024", {{"כיתה ג׳ ", "rtl"}, {"2024", "ltr"}}},
      {"5 + 3 = 8", {{"<5 + 3 = 8<", "ltr"}}},
      {"שָׁלוֹם", {{"שָׁלוֹם", "rtl"}}},
      {"🍎", {{"🍎", "emoji rtl"}}},
      {"🍎 🍌", {{"🍎 🍌", "emoji rtl"}}},
      {"🌙 בלילה", {{"🌙", "emoji rtl"}, {" בלילה", "rtl"}}},
      {"I ❤️ you", {{"<I ", "ltr"}, {"❤️", "emoji ltr"}, {" you<", "ltr"}}},
      {"👍🏽 כל הכבוד", {{"👍🏽", "emoji rtl"}, {" כל הכבוד", "rtl"}}},
      {"👨‍👩‍👧", {{"👨‍👩‍👧", "emoji rtl"}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // The two sizes differ so that an emoji run written at the text's size, or the reverse, is
    // noticed.
    const std::string xml = directionalRuns(c.text, RunLook{26, false, "0B1D49", true, RunFont::text}, 48);
    EXPECT_EQ(runsOf(xml, 26, 48), c.runs) << c.text;
  }
}

TEST(DirectionalRunsTest, KeepsTheWeightAndColour) {
  const std::string xml = directionalRuns("ב׳ B", RunLook{24, true, "B98318", true, RunFont::text}, 24);
  EXPECT_EQ(runsOf(xml, 24, 24), (std::vector<Piece>{{"ב׳ ", "rtl"}, {"B", "ltr"}}));
  // The pattern asks for weight and colour twice, once for each of the two runs.
  EXPECT_EQ(std::regex_search(xml, std::regex("<w:b/><w:bCs/><w:color w:val=\"B98318\"/>.*<w:b/><w:bCs/><w:color w:val=\"B98318\"/>")), true);
}

// At least one emoji is required, so empty and blank texts give false. A keycap digit counts as an
// emoji, a plain arrow does not.
TEST(OnlyEmojiTest, EmojiAndWhiteSpaceAlone) {
  const std::pair<std::string, bool> cases[] = {
      {"🍎", true},  {" 🍎 🍌 ", true}, {"1️⃣", true},  {"🇮🇱", true},  {"❤", true},
      {"🍎א", false}, {"🍎 dog", false}, {"→", false}, {"", false},     {"  ", false},
  };
  for (const auto& [text, only] : cases) EXPECT_EQ(onlyEmoji(text), only) << text;
}

}  // namespace
}  // namespace velorin
