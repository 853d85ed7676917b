// How long a Word document takes to build, and how large it is, for the
// smallest and the largest puzzles the page makes, and for the largest class
// set: 40 versions of 22×22 with 40 words, each with its solution page.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "record/file_name.h"

namespace velorin {
namespace {

// Letters as scattered as a real board's, the same on every run.
char32_t scattered(uint32_t& x) {
  x = x * 1103515245 + 12345;
  return 0x05D0 + (x >> 16) % 27;
}

// The versions of a set differ in their letters and places.
Puzzle sample(int n, int words, int version = 0) {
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

// Times buildDocx of `document` (a puzzle or a set), named as a save names
// it, and reports the document's size.
template <class Document>
void timeDocx(benchmark::State& state, const Document& document, const std::string& name) {
  size_t bytes = 0;
  for (auto _ : state) {
    DocxResult docx = buildDocx(document, name);
    bytes = docx.bytes.size();
    benchmark::DoNotOptimize(docx);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_buildDocx(benchmark::State& state) {
  const Puzzle p = sample(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  timeDocx(state, p, fileName(p.title));
}

BENCHMARK(BM_buildDocx)->Args({8, 6})->Args({25, 60})->Unit(benchmark::kMicrosecond);

// Args: versions, board size, words.
void BM_buildDocxSet(benchmark::State& state) {
  PuzzleSet set;
  for (int v = 0; v < state.range(0); ++v) {
    set.versions.push_back(sample(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), v));
    set.versions.back().label = "גרסה " + std::to_string(v + 1);
  }
  timeDocx(state, set, fileName(set));
}

BENCHMARK(BM_buildDocxSet)->Args({40, 22, 40})->Unit(benchmark::kMillisecond);

// The same set at its fullest: a 60-character title, and in every version a 120-character
// hidden message and 40 clues of 60 characters.
void BM_buildDocxFullestSet(benchmark::State& state) {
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
  timeDocx(state, set, fileName(set));
}

BENCHMARK(BM_buildDocxFullestSet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
