// The puzzle record: what the page builds and every output prints.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules.h"

namespace velorin {

// The one error text for every puzzle that cannot be read or is not valid.
inline constexpr const char* kInvalidPuzzle = "התפזורת לא תקינה";

// One hidden word: letter k lies at row r + k*dr, column c + k*dc.
struct Place {
  int64_t r = 0, c = 0, dr = 0, dc = 0, n = 0;
};

struct Puzzle {
  std::string title;
  std::string level;                           // "easy", "medium" or "hard"
  std::vector<std::vector<std::string>> grid;  // grid[row][col]; column 0 is drawn on the right
  std::optional<std::vector<std::string>> words;  // nullopt: the body lacked it or gave null
  std::optional<std::vector<Place>> places;
  bool showList = false;
  bool solution = false;
  // Optional members that only class sets, hidden messages and clues give;
  // nullopt when the body lacked them or gave null.
  std::optional<std::string> label;    // the version's name in a set: "ב׳", "קלה"
  std::optional<std::string> message;  // the hidden message as the teacher typed it
  std::optional<std::vector<std::string>> clues;  // clues[i] is the clue of words[i]
  // The board's shape: one text per grid row, one character per cell, "1"
  // for a cell of the shape and "0" for one outside it, whose grid cell is
  // then the empty text. nullopt: the whole square, as every board was.
  std::optional<std::vector<std::string>> mask;
  // Large print: letters of at least 12 mm and a word list of 16 pt, on
  // boards of at most kLargeMax. Only true when given; nullopt: normal print.
  std::optional<bool> large;
  // Puzzles on one A4 page: 2 (halves, one above the other) or 4 (quarters).
  // nullopt: one to a page, as every sheet was.
  std::optional<int64_t> perPage;
  // The level left off the puzzle page, which pupils get; the solution page
  // still names it. Only true when given; nullopt: the puzzle page names it.
  std::optional<bool> hideLevel;
  // The words with their points (ניקוד), as the word list and the clue
  // answers show them: pointedWords[i] is words[i] with its marks. The grid
  // holds the letters alone. nullopt: the lists show `words`.
  std::optional<std::vector<std::string>> pointedWords;
  // A line for the pupil's name and class under the title of every puzzle
  // page; never on the solution. Only true when given; nullopt: no line.
  std::optional<bool> nameLine;

  // "" when the record can be printed, else kInvalidPuzzle.
  std::string valid() const;
};

// The largest board that large print fits on an A4 page.
inline constexpr size_t kLargeMax = rules::kLargeMostSize;

inline bool isLarge(const Puzzle& p) { return p.large.value_or(false); }

// One grid cell holds exactly one Hebrew letter (finals included) or one
// Latin capital.
bool isLetter(std::string_view cell);

// The largest board that stays readable k to a page: its cells no smaller
// than 5 mm on paper. Any size for one to a page.
inline size_t largestBoard(int64_t perPage) {
  return perPage == 4 ? rules::kQuartersMostSize : perPage == 2 ? rules::kHalvesMostSize : 25;
}

// The words as the lists show them: with their points when given.
inline const std::optional<std::vector<std::string>>& listedWords(const Puzzle& p) {
  return p.pointedWords ? p.pointedWords : p.words;
}

// Whether the puzzle page leaves the level out.
inline bool levelHidden(const Puzzle& p) { return p.hideLevel.value_or(false); }

// Whether the puzzle page has a line for the pupil's name and class.
inline bool hasNameLine(const Puzzle& p) { return p.nameLine.value_or(false); }

// Whether grid cell (r, c), inside the grid, belongs to the board's shape.
inline bool onShape(const Puzzle& p, size_t r, size_t c) { return !p.mask || (*p.mask)[r][c] == '1'; }

}  // namespace velorin
