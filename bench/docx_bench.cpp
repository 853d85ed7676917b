// How long a Word document takes to build, and how large it is, for the
// smallest and the largest puzzles the page makes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "record/file_name.h"

namespace velorin {
namespace {

Puzzle sample(int n, int words) {
  Puzzle p;
  p.title = "חיות הבית והחווה";
  p.level = "hard";
  p.showList = true;
  p.solution = true;
  p.grid.assign(n, std::vector<std::string>(n));
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const char32_t cp = 0x05D0 + (r * 7 + c * 3) % 27;
      p.grid[r][c] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    }
  }
  p.words.emplace();
  p.places.emplace();
  for (int i = 0; i < words; ++i) {
    p.words->push_back("מילה" + std::to_string(i + 1));
    p.places->push_back(Place{i % n, 0, 0, 1, 2 + i % (n - 1)});
  }
  return p;
}

void BM_buildDocx(benchmark::State& state) {
  const Puzzle p = sample(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::string name = fileName(p.title);
  size_t bytes = 0;
  for (auto _ : state) {
    DocxResult docx = buildDocx(p, name);
    bytes = docx.bytes.size();
    benchmark::DoNotOptimize(docx);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_buildDocx)->Args({8, 6})->Args({25, 60})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velorin
