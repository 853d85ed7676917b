// The puzzles and class sets that the benchmarks of the program's outputs share: boards whose
// letters are as scattered as a real board's, the same on every run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "record/puzzle_set.h"

namespace velorin {

inline char32_t scattered(uint32_t& x) {
  x = x * 1103515245 + 12345;
  return 0x05D0 + (x >> 16) % 27;
}

// The versions of a set differ in their letters and places.
inline Puzzle sample(int n, int words, int version = 0) {
  Puzzle p;
  p.title = "חיות הבית והחווה";
  p.level = "hard";
  p.showList = true;
  p.solution = true;
  p.grid.assign(n, std::vector<std::string>(n));
  uint32_t x = static_cast<uint32_t>(version);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const char32_t cp = version == 0 ? 0x05D0 + (r * 7 + c * 3) % 27 : scattered(x);
      p.grid[r][c] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    }
  }
  p.words.emplace();
  p.places.emplace();
  for (int i = 0; i < words; ++i) {
    p.words->push_back("מילה" + std::to_string(i + 1));
    p.places->push_back(Place{(i + version) % n, 0, 0, 1, 2 + i % (n - 1)});
  }
  return p;
}

// A class set of `versions` boards of n×n with `words` words, labelled.
inline PuzzleSet sampleSet(int versions, int n, int words) {
  PuzzleSet set;
  for (int v = 0; v < versions; ++v) {
    set.versions.push_back(sample(n, words, v));
    set.versions.back().label = "גרסה " + std::to_string(v + 1);
  }
  return set;
}

// The largest set at its fullest: 40 versions of 22×22 with 40 words, a 60-character title, and
// in every version a 120-character hidden message and 40 clues of 60 characters.
inline PuzzleSet fullestSet() {
  PuzzleSet set;
  for (int v = 0; v < 40; ++v) {
    Puzzle p = sample(22, 40, v);
    p.title = "חזרה למבחן בסוף השנה: חיות, צמחים, פירות וירקות של ארץ ישראל";
    p.label = "גרסה " + std::to_string(v + 1);
    p.message = "בסוף השנה נצא כולנו לטיול גדול בצפון הארץ, נשחה בכנרת, נטפס על הר גבוה ונאכל ארוחה טעימה עם כל "
                "החברים והמורים שלנו ביחד!";
    p.clues.emplace();
    for (int i = 0; i < 40; ++i) {
      p.clues->push_back("רמז ארוך של שישים תווים בדיוק, כדי למלא את השורה עד הסוף: " + std::to_string(10 + i));
    }
    set.versions.push_back(std::move(p));
  }
  return set;
}

}  // namespace velorin
