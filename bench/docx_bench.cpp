// How long a Word document takes to build, and how large it is, for the
// smallest and the largest puzzles the page makes, and for the largest class
// set: 40 versions of 22×22 with 40 words, each with its solution page; and sets two or four
// to a page beside the same sets one to a page.
#include <benchmark/benchmark.h>

#include <string>

#include "docx/build_docx.h"
#include "record/file_name.h"
#include "sample_puzzles.h"

namespace velorin {
namespace {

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
  const PuzzleSet set = sampleSet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                  static_cast<int>(state.range(2)));
  timeDocx(state, set, fileName(set));
}

BENCHMARK(BM_buildDocxSet)->Args({40, 22, 40})->Unit(benchmark::kMillisecond);

// Two or four to a page: 40 versions of 16×16 with 40 words, one to a page (the floor of the
// same set) and two to a page; and of 12×12, one and four to a page. Args: board size, per page.
void BM_buildDocxPerPage(benchmark::State& state) {
  PuzzleSet set = sampleSet(40, static_cast<int>(state.range(0)), 40);
  if (state.range(1) > 1) {
    for (Puzzle& p : set.versions) p.perPage = state.range(1);
  }
  timeDocx(state, set, fileName(set));
}

BENCHMARK(BM_buildDocxPerPage)->Args({16, 1})->Args({16, 2})->Args({12, 1})->Args({12, 4})->Unit(benchmark::kMillisecond);

// The same set at its fullest: a 60-character title, and in every version a 120-character
// hidden message and 40 clues of 60 characters.
void BM_buildDocxFullestSet(benchmark::State& state) {
  const PuzzleSet set = fullestSet();
  timeDocx(state, set, fileName(set));
}

BENCHMARK(BM_buildDocxFullestSet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
