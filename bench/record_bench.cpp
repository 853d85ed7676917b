// Time of reading a posted puzzle (parse, then the validity rules): a full
// 25×25 puzzle with 60 words and 60 places, and 64 KiB bodies that fail only
// at their last byte because the closing brace is missing; then the largest
// class set, 40 versions of 22×22 at their fullest, and a 1 MiB set that
// fails at its last byte.
#include <benchmark/benchmark.h>

#include <string>

#include "record/wire.h"

namespace {

constexpr int kSide = 25;
constexpr int kCount = 60;

// The 22 Hebrew letters and the five finals, as UTF-8.
const char* const kLetters[] = {"א", "ב", "ג", "ד", "ה", "ו", "ז", "ח", "ט", "י", "כ", "ל", "מ", "נ",
                                "ס", "ע", "פ", "צ", "ק", "ר", "ש", "ת", "ך", "ם", "ן", "ף", "ץ"};
constexpr int kLetterCount = sizeof kLetters / sizeof kLetters[0];

std::string letter(int i) { return kLetters[i % kLetterCount]; }

// A word of `length` letters, distinct for each i.
std::string word(int i, int length) {
  std::string out;
  for (int k = 0; k < length; ++k) out += letter(i * 7 + k * 3);
  return out;
}

std::string place(int r, int c, int dr, int dc, int n) {
  return "{\"r\":" + std::to_string(r) + ",\"c\":" + std::to_string(c) + ",\"dr\":" +
         std::to_string(dr) + ",\"dc\":" + std::to_string(dc) + ",\"n\":" + std::to_string(n) + "}";
}

// Every member of a full puzzle, without the closing brace.
std::string puzzleWithoutClose() {
  std::string out = "{\"title\":\"תפזורת חיות הבר - כיתה ג\",\"level\":\"hard\",\"grid\":[";
  for (int r = 0; r < kSide; ++r) {
    if (r) out += ',';
    out += '[';
    for (int c = 0; c < kSide; ++c) {
      if (c) out += ',';
      out += "\"" + letter(r * kSide + c) + "\"";
    }
    out += ']';
  }
  out += "],\"words\":[";
  for (int i = 0; i < kCount; ++i) {
    if (i) out += ',';
    out += "\"" + word(i, 4 + i % 7) + "\"";
  }
  out += "],\"places\":[";
  // Eight directions, each place fully on the grid.
  const int steps[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
  for (int i = 0; i < kCount; ++i) {
    if (i) out += ',';
    int dr = steps[i % 8][0], dc = steps[i % 8][1], n = 4 + i % 7;
    int r = dr < 0 ? kSide - 1 - i % 10 : i % 10;
    int c = dc < 0 ? kSide - 1 - (i * 3) % 10 : (i * 3) % 10;
    out += place(r, c, dr, dc, n);
  }
  out += "],\"showList\":true,\"solution\":false";
  return out;
}

std::string validPuzzle() { return puzzleWithoutClose() + "}"; }

// The full puzzle, then an unknown member holding one long string, cut just
// before the closing brace so that the body is exactly kPuzzleLimit bytes.
std::string truncatedWithString() {
  std::string out = puzzleWithoutClose() + ",\"note\":\"";
  out.append(velorin::kPuzzleLimit - out.size() - 1, 'x');
  out += '"';
  return out;
}

// The full puzzle, then an unknown member holding a long list of places
// (many small objects to parse), padded with spaces and cut before the brace.
std::string truncatedWithPlaces() {
  std::string out = puzzleWithoutClose() + ",\"more\":[";
  for (int i = 0;; ++i) {
    std::string item = (i ? "," : "") + place(i % kSide, (i * 7) % kSide, 0, 1, 2);
    if (out.size() + item.size() + 1 > velorin::kPuzzleLimit) break;
    out += item;
  }
  out += ']';
  out.append(velorin::kPuzzleLimit - out.size(), ' ');
  return out;
}

void run(benchmark::State& state, const std::string& body, bool expectValid) {
  if (velorin::readPuzzle(body).has_value() != expectValid) {
    state.SkipWithError(expectValid ? "the puzzle was refused" : "the body was accepted");
    return;
  }
  // A refused body must be refused only for its missing brace.
  if (!expectValid && !velorin::readPuzzle(body + "}")) {
    state.SkipWithError("the body with its brace is refused");
    return;
  }
  for (auto _ : state) {
    auto puzzle = velorin::readPuzzle(body);
    benchmark::DoNotOptimize(puzzle);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
  state.counters["body_bytes"] = static_cast<double>(body.size());
}

void BM_ReadPuzzle_25x25_60words_60places(benchmark::State& state) {
  static const std::string body = validPuzzle();
  run(state, body, true);
}
BENCHMARK(BM_ReadPuzzle_25x25_60words_60places);

void BM_ReadPuzzle_64KiB_unclosed_string(benchmark::State& state) {
  static const std::string body = truncatedWithString();
  if (body.size() != velorin::kPuzzleLimit) return state.SkipWithError("body is not 64 KiB");
  run(state, body, false);
}
BENCHMARK(BM_ReadPuzzle_64KiB_unclosed_string);

void BM_ReadPuzzle_64KiB_unclosed_places(benchmark::State& state) {
  static const std::string body = truncatedWithPlaces();
  if (body.size() != velorin::kPuzzleLimit) return state.SkipWithError("body is not 64 KiB");
  run(state, body, false);
}
BENCHMARK(BM_ReadPuzzle_64KiB_unclosed_places);

// One version of the largest set: 22×22, 40 words and places, a 60-character title, a label,
// a 120-character message and 40 clues of 60 characters.
std::string fullestVersion(int v) {
  constexpr int side = 22;
  std::string out = "{\"title\":\"חזרה למבחן בסוף השנה: חיות, צמחים, פירות וירקות של ארץ ישראל\",\"level\":\"medium\",\"grid\":[";
  for (int r = 0; r < side; ++r) {
    if (r) out += ',';
    out += '[';
    for (int c = 0; c < side; ++c) {
      if (c) out += ',';
      out += "\"" + letter(r * side + c + v) + "\"";
    }
    out += ']';
  }
  out += "],\"words\":[";
  for (int i = 0; i < 40; ++i) out += (i ? ",\"" : "\"") + word(i, 5) + "\"";
  out += "],\"places\":[";
  for (int i = 0; i < 40; ++i) out += (i ? "," : "") + place((i + v) % side, 0, 0, 1, 5);
  out += "],\"showList\":true,\"solution\":true,\"label\":\"י״ג\",\"message\":\"";
  for (int i = 0; i < 120; ++i) out += i % 6 == 5 ? " " : letter(i);
  out += "\",\"clues\":[";
  for (int i = 0; i < 40; ++i) {
    std::string clue;
    for (int k = 0; k < 60; ++k) clue += k % 7 == 6 ? " " : letter(i + k);
    out += (i ? ",\"" : "\"") + clue + "\"";
  }
  out += "]}";
  return out;
}

std::string fullestSet() {
  std::string out = "[";
  for (int v = 0; v < 40; ++v) out += (v ? "," : "") + fullestVersion(v);
  return out + "]";
}

// Versions up to 1 MiB, padded with spaces, without the closing bracket.
std::string unclosedSet() {
  std::string out = "[";
  for (int v = 0;; ++v) {
    const std::string item = (v ? "," : "") + fullestVersion(0);
    if (out.size() + item.size() > velorin::kSetLimit) break;
    out += item;
  }
  out.append(velorin::kSetLimit - out.size(), ' ');
  return out;
}

void runSet(benchmark::State& state, const std::string& body, bool expectValid) {
  if (velorin::readPuzzles(body).has_value() != expectValid) {
    state.SkipWithError(expectValid ? "the set was refused" : "the body was accepted");
    return;
  }
  for (auto _ : state) {
    auto set = velorin::readPuzzles(body);
    benchmark::DoNotOptimize(set);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
  state.counters["body_bytes"] = static_cast<double>(body.size());
}

void BM_ReadSet_40x22x22_fullest(benchmark::State& state) {
  static const std::string body = fullestSet();
  runSet(state, body, true);
}
BENCHMARK(BM_ReadSet_40x22x22_fullest)->Unit(benchmark::kMillisecond);

void BM_ReadSet_1MiB_unclosed(benchmark::State& state) {
  static const std::string body = unclosedSet();
  if (body.size() != velorin::kSetLimit) return state.SkipWithError("body is not 1 MiB");
  runSet(state, body, false);
}
BENCHMARK(BM_ReadSet_1MiB_unclosed)->Unit(benchmark::kMillisecond);

}  // namespace
