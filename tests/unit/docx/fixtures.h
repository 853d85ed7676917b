// Small puzzles for the writer's tests, on every platform;
// fixtures_posix.h adds the outside programs that read what it made.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "record/puzzle.h"

namespace velorin::fixtures {

// A Hebrew letter for every cell, alef to tav in turn.
inline std::string hebrewLetter(int i) {
  const char32_t cp = 0x05D0 + i % 27;
  return {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
}

// An n x n grid with the given number of words and one place for each word
// along the rows (shorter where the grid is narrow).
inline Puzzle puzzle(int n, int words, bool showList = true, bool solution = false) {
  Puzzle p;
  p.title = "חיות הבית";
  p.level = "medium";
  p.showList = showList;
  p.solution = solution;
  p.grid.assign(n, std::vector<std::string>(n));
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) p.grid[r][c] = hebrewLetter(r * n + c);
  }
  p.words.emplace();
  p.places.emplace();
  for (int i = 0; i < words; ++i) {
    p.words->push_back("מילה" + std::to_string(i + 1));
    p.places->push_back(Place{i % n, 0, 0, 1, std::min(n, 2 + i % 4)});
  }
  return p;
}

// Barely compressible bytes, the same on every run.
inline std::string noise(size_t size) {
  std::string s(size, '\0');
  uint32_t x = 12345;
  for (char& c : s) {
    x = x * 1103515245 + 12345;
    c = static_cast<char>(x >> 24);
  }
  return s;
}

}  // namespace velorin::fixtures
