// The rules a posted puzzle must meet before anything prints it.
#include "record/puzzle.h"
#include "record/utf8.h"
#include "rules.h"

namespace velorin {
namespace {

// The character count of a word without the white space at its ends.
size_t trimmedLength(std::string_view word) {
  size_t count = 0, countAtLastLetter = 0;
  bool started = false;
  for (size_t at = 0; at < word.size();) {
    utf8::CodePoint c = utf8::next(word, at);
    at += c.length;
    bool space = c.valid && utf8::isWhiteSpace(c.value);
    if (!started && space) continue;
    started = true;
    ++count;
    if (!space) countAtLastLetter = count;
  }
  return countAtLastLetter;
}

bool onGrid(int64_t v, int64_t n) { return v >= 0 && v < n; }

// A mask has a text of n characters, each "1" or "0", for every row, and
// at least two cells of the shape: the smallest board that holds a word.
bool validMask(const std::vector<std::string>& mask, size_t n) {
  if (mask.size() != n) return false;
  size_t cells = 0;
  for (const std::string& row : mask) {
    if (row.size() != n) return false;
    for (char cell : row) {
      if (cell != '0' && cell != '1') return false;
      cells += cell == '1';
    }
  }
  return cells >= 2;
}

// Inside a shape a cell holds a letter; outside it, nothing.
bool validCell(const std::string& cell, bool shape) { return shape ? isLetter(cell) : cell.empty(); }

// Every letter of a place lies on the board's shape.
bool onShape(const Puzzle& puzzle, const Place& p) {
  for (int64_t k = 0; k < p.n; ++k) {
    if (!onShape(puzzle, static_cast<size_t>(p.r + k * p.dr), static_cast<size_t>(p.c + k * p.dc))) return false;
  }
  return true;
}

// A pointed word is its word with Hebrew points and cantillation marks
// (U+0591 to U+05C7) added and nothing else: taking them out gives the word
// back byte for byte. The word keeps its maqaf (U+05BE), which lies in that
// range, or, as pages before it did, leaves it out. A word of 40 letters
// takes up to four marks each.
bool validPointed(std::string_view pointed, std::string_view word) {
  if (utf8::length(pointed) > 200) return false;
  std::string bare;
  std::string bareWithMaqaf;
  for (size_t at = 0; at < pointed.size();) {
    utf8::CodePoint c = utf8::next(pointed, at);
    const bool mark = c.valid && c.value >= 0x0591 && c.value <= 0x05C7;
    if (!mark) bare.append(pointed.substr(at, c.length));
    if (!mark || c.value == 0x05BE) bareWithMaqaf.append(pointed.substr(at, c.length));
    at += c.length;
  }
  return bare == word || bareWithMaqaf == word;
}

bool validPlace(const Place& p, int64_t n) {
  if (p.n < 2) return false;
  if (p.dr < -1 || p.dr > 1 || p.dc < -1 || p.dc > 1) return false;
  if (p.dr == 0 && p.dc == 0) return false;
  if (!onGrid(p.r, n) || !onGrid(p.c, n)) return false;
  // With steps of at most one, the last letter is on the grid only if n-1 < n:
  // checking the count first keeps the products inside 64 bits.
  if (p.n > n) return false;
  return onGrid(p.r + p.dr * (p.n - 1), n) && onGrid(p.c + p.dc * (p.n - 1), n);
}

}  // namespace

bool isLetter(std::string_view cell) {
  if (cell.empty()) return false;
  utf8::CodePoint c = utf8::next(cell, 0);
  if (!c.valid || c.length != cell.size()) return false;
  return (c.value >= 0x05D0 && c.value <= 0x05EA) || (c.value >= 'A' && c.value <= 'Z');
}

std::string Puzzle::valid() const {
  const std::string invalid = kInvalidPuzzle;
  const int64_t n = static_cast<int64_t>(grid.size());
  if (n < 5 || n > 25) return invalid;
  if (utf8::length(title) > 80) return invalid;
  if ((words && words->size() > 60) || (places && places->size() > 60)) return invalid;
  if (mask && !validMask(*mask, grid.size())) return invalid;
  if (large && (!*large || grid.size() > kLargeMax)) return invalid;
  // Two or four to a page only where the board stays readable there.
  if (perPage && ((*perPage != 2 && *perPage != 4) || grid.size() > largestBoard(*perPage))) return invalid;
  // Large print needs a whole page: its letters would shrink in a half or a quarter.
  if (large && perPage) return invalid;
  for (size_t r = 0; r < grid.size(); ++r) {
    if (static_cast<int64_t>(grid[r].size()) != n) return invalid;
    for (size_t c = 0; c < grid[r].size(); ++c) {
      if (!validCell(grid[r][c], onShape(*this, r, c))) return invalid;
    }
  }
  if (words) {
    for (const auto& word : *words) {
      size_t length = trimmedLength(word);
      if (length == 0 || length > 40) return invalid;
    }
  }
  if (places) {
    for (const auto& place : *places) {
      if (!validPlace(place, n) || (mask && !onShape(*this, place))) return invalid;
    }
  }
  if (label && utf8::length(*label) > 20) return invalid;
  if (message && utf8::length(*message) > rules::kMessageMostLetters) return invalid;
  if (clues) {
    if (clues->size() > 60) return invalid;
    for (const auto& clue : *clues) {
      size_t length = trimmedLength(clue);
      if (length == 0 || length > rules::kClueMostLetters) return invalid;
    }
  }
  if (hideLevel && !*hideLevel) return invalid;
  if (nameLine && !*nameLine) return invalid;
  if (pointedWords) {
    if (!words || pointedWords->size() != words->size()) return invalid;
    for (size_t i = 0; i < words->size(); ++i) {
      if (!validPointed((*pointedWords)[i], (*words)[i])) return invalid;
    }
  }
  if (level != "easy" && level != "medium" && level != "hard") return invalid;
  return "";
}

}  // namespace velorin
