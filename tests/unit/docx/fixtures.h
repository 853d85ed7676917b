// Small puzzles for the writer's tests, on every platform;
// fixtures_posix.h adds the outside programs that read what it made.
#pragma once
#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "record/puzzle.h"
#include "record/puzzle_set.h"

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

// A class set of `versions` such puzzles, each labelled with its number and
// with letters of its own.
inline PuzzleSet set(int versions, int n, int words, bool showList = true, bool solution = true) {
  PuzzleSet s;
  for (int v = 0; v < versions; ++v) {
    Puzzle p = puzzle(n, words, showList, solution);
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) p.grid[r][c] = hebrewLetter(r * n + c + 5 * v);
    }
    p.label = std::to_string(v + 1);
    s.versions.push_back(std::move(p));
  }
  return s;
}

// How often `what` stands in `text`.
inline size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The text of every run, in order.
inline std::vector<std::string> runTexts(const std::string& xml) {
  static const std::regex text(R"(<w:t xml:space="preserve">([^<]*)</w:t>)");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), text); it != std::sregex_iterator(); ++it) {
    out.push_back((*it)[1]);
  }
  return out;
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
