// How long the page to solve a puzzle on a screen takes to make, and how large it is: a 20×20
// puzzle with 30 words, and the largest class set, 40 versions of 22×22 with 40 words, plain and
// at its fullest. Beside it, as its floor, the JSON of the same record that every save and print
// writes (wireJson).
#include <benchmark/benchmark.h>

#include "record/wire.h"
#include "sample_puzzles.h"
#include "solve/solve_file.h"

namespace velorin {
namespace {

void timeSolveFile(benchmark::State& state, const PuzzleSet& set) {
  size_t bytes = 0;
  for (auto _ : state) {
    std::string page = solveFile(set);
    bytes = page.size();
    benchmark::DoNotOptimize(page);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void timeWire(benchmark::State& state, const PuzzleSet& set) {
  for (auto _ : state) {
    std::string json = wireJson(set);
    benchmark::DoNotOptimize(json);
  }
}

void BM_solveFile(benchmark::State& state) { timeSolveFile(state, PuzzleSet{{sample(20, 30)}, true}); }
void BM_solveFileSet(benchmark::State& state) { timeSolveFile(state, sampleSet(40, 22, 40)); }
void BM_solveFileFullestSet(benchmark::State& state) { timeSolveFile(state, fullestSet()); }
void BM_wireJsonSet(benchmark::State& state) { timeWire(state, sampleSet(40, 22, 40)); }
void BM_wireJsonFullestSet(benchmark::State& state) { timeWire(state, fullestSet()); }

BENCHMARK(BM_solveFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_solveFileSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_solveFileFullestSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_wireJsonSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_wireJsonFullestSet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
