// The saved solving page: the record in place of its placeholder, as data that turns no text's
// direction in the file's source and cannot end its block; the rest of the page as it was built.
#include <gtest/gtest.h>

#include "assets.h"
#include "solve/solve_file.h"

namespace velorin {
namespace {

Puzzle withTitle(const std::string& title) {
  Puzzle p;
  p.title = title;
  p.level = "easy";
  p.grid.assign(5, std::vector<std::string>(5, "א"));
  p.words = std::vector<std::string>{"אא"};
  p.places = std::vector<Place>{{0, 0, 0, 1, 2}};
  return p;
}

// The data block's text, and the page without it.
std::pair<std::string, std::string> split(const std::string& page) {
  const std::string open = "id=\"puzzle\">";
  const size_t from = page.find(open) + open.size();
  const size_t to = page.find("</script>", from);
  return {page.substr(from, to - from), page.substr(0, from) + "__PUZZLE__" + page.substr(to)};
}

TEST(SolveFile, EscapesWhatTurnsTheDirectionOfText) {
  struct Case {
    std::string title, written;
  };
  const Case cases[] = {
      {"\u200E\u200F", "\\u200e\\u200f"},
      {"\u202A\u202B\u202C\u202D\u202E", "\\u202a\\u202b\\u202c\\u202d\\u202e"},
      {"\u2066\u2067\u2068\u2069", "\\u2066\\u2067\\u2068\\u2069"},
      // Their neighbours stay as they are.
      {"\u2010\u2029\u2030\u2065\u206A", "\u2010\\u2029\u2030\u2065\u206A"},
      // Bytes that are not UTF-8 are not taken for one: "f" after E2 81 stays "f".
      {"\xE2\x81" "f\xE2\x80", "\xE2\x81" "f\xE2\x80"},
      {"</script><!--", "\\u003c/script\\u003e\\u003c!--"},
  };
  for (const Case& c : cases) {
    PuzzleSet set{{withTitle(c.title)}, true};
    const auto [data, rest] = split(solveFile(set));
    EXPECT_EQ(rest, std::string(assets::solvePage)) << c.title;
    EXPECT_EQ(data.substr(0, 10 + c.written.size()), "{\"title\":\"" + c.written) << c.title;
  }
}

TEST(SolveFile, OneObjectForAPuzzleAndAListForASet) {
  PuzzleSet one{{withTitle("א")}, true};
  EXPECT_EQ(split(solveFile(one)).first,
            "{\"title\":\"א\",\"grid\":[\"אאאאא\",\"אאאאא\",\"אאאאא\",\"אאאאא\",\"אאאאא\"],"
            "\"words\":[\"אא\"],\"places\":[{\"r\":0,\"c\":0,\"dr\":0,\"dc\":1,\"n\":2}]}");
  Puzzle labelled = withTitle("ב");
  labelled.label = "ב׳";
  labelled.message = "שלום";
  labelled.clues = std::vector<std::string>{"dog"};
  labelled.words.reset();
  PuzzleSet set{{withTitle("א"), labelled}, false};
  const std::string data = split(solveFile(set)).first;
  EXPECT_EQ(data.front(), '[');
  EXPECT_NE(data.find(",{\"title\":\"ב\",\"grid\":[\"אאאאא\",\"אאאאא\",\"אאאאא\",\"אאאאא\",\"אאאאא\"],\"words\":[],"
                      "\"places\":[{\"r\":0,\"c\":0,\"dr\":0,\"dc\":1,\"n\":2}],\"label\":\"ב׳\",\"message\":\"שלום\","
                      "\"clues\":[\"dog\"]}]"),
            std::string::npos)
      << data;
}

}  // namespace
}  // namespace velorin
