// Records at and near every limit the server accepts, alone and in
// combination, from a few numbers: for the tests that every sheet stays one
// A4 page in Word.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures.h"
#include "record/puzzle.h"
#include "record/puzzle_set.h"

namespace velorin::fixtures {

enum class Script { hebrew, latin, emoji, mixed };

// What a record holds: lengths in characters, counts in entries; 0 for none
// of a member that may be left out (clues, message and label stay out).
struct Fullness {
  int versions = 1;
  int n = 12;
  int title = 10;
  int words = 8, wordLength = 6;
  int clues = 0, clueLength = 0;
  Script clueScript = Script::hebrew;
  int message = 0;
  int label = 0;
  bool showList = true, solution = true, large = false;
  int perPage = 1;
};

// `length` characters of the script, in words of three to eight letters.
inline std::string text(int length, Script script, int seed) {
  static const char* const kEmoji[] = {"🍎", "🐶", "🌞", "🚗", "🎈", "⚽", "🐱", "🌈"};
  std::string out;
  for (int i = 0; i < length; ++i) {
    const int k = (seed + i) % 97;
    const bool space = i > 0 && i + 1 < length && (seed + i) % (3 + seed % 6) == 0;
    const Script s = script == Script::mixed ? (i / 9 % 2 ? Script::latin : Script::hebrew) : script;
    if (space && s != Script::emoji) {
      out += ' ';
    } else if (s == Script::hebrew) {
      out += hebrewLetter(k % 27);
    } else if (s == Script::latin) {
      out += static_cast<char>((k % 3 ? 'a' : 'W') + (k % 3 ? k % 26 : 0));
    } else {
      out += kEmoji[k % 8];
    }
  }
  return out;
}

inline Puzzle fullPuzzle(const Fullness& f, int version) {
  Puzzle p = puzzle(f.n, 0, f.showList, f.solution);
  p.title = text(f.title, Script::hebrew, 7 + version);
  for (int r = 0; r < f.n; ++r) {
    for (int c = 0; c < f.n; ++c) p.grid[r][c] = hebrewLetter(r * f.n + c + 5 * version);
  }
  for (int i = 0; i < f.words; ++i) {
    std::string word;
    for (int k = 0; k < f.wordLength; ++k) word += hebrewLetter(i + 3 * k);
    p.words->push_back(word);
    p.places->push_back(Place{i % f.n, 0, 0, 1, std::min(f.n, std::max(2, f.wordLength))});
  }
  if (f.clues > 0) {
    p.clues.emplace();
    for (int i = 0; i < f.clues; ++i) p.clues->push_back(text(f.clueLength, f.clueScript, i));
  }
  if (f.message > 0) p.message = text(f.message, Script::hebrew, 11);
  if (f.label > 0) p.label = text(f.label, Script::hebrew, version);
  if (f.large) p.large = true;
  if (f.perPage > 1) p.perPage = f.perPage;
  return p;
}

inline PuzzleSet fullRecord(const Fullness& f) {
  PuzzleSet set;
  for (int v = 0; v < f.versions; ++v) set.versions.push_back(fullPuzzle(f, v));
  set.single = f.versions == 1;
  return set;
}

// A small generator of its own, so the records are the same on every platform.
class Draw {
 public:
  explicit Draw(uint64_t seed) : state_(seed) {}
  int below(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(n));
  }
  // At a limit, just under it, or anywhere up to it.
  int near(int limit) {
    const int k = below(4);
    return k == 0 ? limit : k == 1 ? std::max(1, limit - 1 - below(3)) : 1 + below(limit);
  }
  int of(std::initializer_list<int> values) { return *(values.begin() + below(static_cast<int>(values.size()))); }

 private:
  uint64_t state_;
};

// One record drawn at and near the limits: the title up to 80 characters,
// 0 to 60 words of up to 40 letters, up to 60 clues of up to 60 characters
// in Hebrew, English, emoji or both, a message up to 120, a label up to 20,
// boards of 5 to 25, large print and two or four to a page where they apply.
// One record in four is the fullest of everything at once.
inline Fullness drawFullness(Draw& d) {
  Fullness f;
  const bool fullest = d.below(4) == 0;
  f.versions = d.of({1, 1, 1, 3});
  f.n = fullest ? d.of({5, 22, 25}) : d.of({5, 8, 12, 15, 22, 25}) - d.below(2);
  f.n = std::max(5, f.n);
  f.title = fullest ? 80 : d.of({0, 20, 60, 80}) - d.below(2);
  f.words = fullest ? d.of({40, 60}) : d.near(60);
  f.wordLength = fullest ? d.of({12, 40}) : d.near(40);
  if (fullest || d.below(2)) {
    f.clues = fullest ? d.of({40, 60}) : d.near(60);
    f.clueLength = fullest ? d.of({58, 60}) : d.near(60);
    f.clueScript = static_cast<Script>(d.below(4));
    if (f.clueScript == Script::emoji) f.clueLength = std::min(f.clueLength, d.of({1, 3, 8}));
  }
  if (fullest || d.below(2)) f.message = fullest ? 120 : d.near(120);
  if (fullest || d.below(3) == 0) f.label = d.near(20);
  f.showList = fullest || d.below(5) > 0;
  f.solution = fullest || d.below(4) > 0;
  f.large = !fullest && f.n <= 10 && d.below(4) == 0;
  if (!fullest && !f.large && d.below(6) == 0) {
    f.perPage = d.of({2, 4});
    f.n = std::min<int>(f.n, static_cast<int>(largestBoard(f.perPage)));
  }
  return f;
}

}  // namespace velorin::fixtures
