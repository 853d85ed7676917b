// Fuzz target: the body posted to /api/print, /api/docx and /api/pdf, read
// as the server reads it: a class set (an array, the first JSON value within
// 1,048,576 bytes) or a single puzzle (the first JSON value within 65,536
// bytes, read exactly as readPuzzle reads it), then validation. What it
// accepts must be records the outputs can use, whose wire form reads back
// to the same records and is safe inside a script element; only the first
// value of the body may count.
#include <cstdint>
#include <string_view>

#include "json/first_value.h"
#include "property.h"
#include "record/wire.h"

using namespace velorin;
using fuzz::require;

namespace {

bool samePlaces(const std::optional<std::vector<Place>>& a, const std::optional<std::vector<Place>>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->size() != b->size()) return false;
  for (size_t i = 0; i < a->size(); ++i) {
    const Place &x = (*a)[i], &y = (*b)[i];
    if (x.r != y.r || x.c != y.c || x.dr != y.dr || x.dc != y.dc || x.n != y.n) return false;
  }
  return true;
}

bool sameRecord(const Puzzle& a, const Puzzle& b) {
  return a.title == b.title && a.level == b.level && a.grid == b.grid && a.words == b.words &&
         samePlaces(a.places, b.places) && a.showList == b.showList && a.solution == b.solution &&
         a.label == b.label && a.message == b.message && a.clues == b.clues;
}

bool sameSet(const PuzzleSet& a, const PuzzleSet& b) {
  if (a.single != b.single || a.versions.size() != b.versions.size()) return false;
  for (size_t i = 0; i < a.versions.size(); ++i) {
    if (!sameRecord(a.versions[i], b.versions[i])) return false;
  }
  return true;
}

// Every cell of every place lies in the grid, which the Word writer and
// the solution marks rely on.
bool placesInGrid(const Puzzle& p) {
  const int64_t n = static_cast<int64_t>(p.grid.size());
  for (const auto& row : p.grid) {
    if (static_cast<int64_t>(row.size()) != n) return false;
  }
  if (!p.places) return true;
  for (const Place& place : *p.places) {
    for (int64_t k : {int64_t{0}, place.n - 1}) {
      const int64_t r = place.r + k * place.dr, c = place.c + k * place.dc;
      if (r < 0 || r >= n || c < 0 || c >= n) return false;
    }
  }
  return true;
}

// Nothing that could end a script element or a line of JavaScript.
bool safeInScript(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == '<' || c == '>' || c == '&') return false;
    if (text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const std::string_view read = body.substr(0, kSetLimit);
  const std::optional<PuzzleSet> set = readPuzzles(read);

  const size_t start = read.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || read[start] != '[') {
    // A single puzzle: today's reading, unchanged.
    const std::optional<Puzzle> puzzle = readPuzzle(read.substr(0, kPuzzleLimit));
    require(set.has_value() == puzzle.has_value(), "a single puzzle is judged as readPuzzle judges it");
    if (set) {
      require(set->single && set->versions.size() == 1, "a single puzzle is a set of one, marked single");
      require(sameRecord(set->versions.front(), *puzzle), "a single puzzle reads as readPuzzle reads it");
    }
  }

  // Only the first value counts: the same answer for that value alone.
  const size_t limit = start != std::string_view::npos && read[start] == '[' ? kSetLimit : kPuzzleLimit;
  const std::string_view within = read.substr(0, limit);
  const json::FirstValue first = json::firstValue(within, body.size() > within.size());
  if (first.error.empty()) {
    const std::optional<PuzzleSet> alone = readPuzzles(first.raw);
    require(set.has_value() == alone.has_value(), "the first value alone is judged as the body");
    if (set) require(sameSet(*set, *alone), "the first value alone reads as the body");
  } else {
    require(!set, "a body without a complete first value is refused");
  }
  if (!set) return 0;

  require(set->valid().empty(), "an accepted set is valid");
  require(!set->versions.empty() && set->versions.size() <= kMaxVersions, "a set has 1 to 40 versions");
  for (const Puzzle& puzzle : set->versions) {
    require(puzzle.valid().empty(), "an accepted record is valid");
    const size_t n = puzzle.grid.size();
    require(n >= 5 && n <= 25, "the grid has 5 to 25 rows");
    require(placesInGrid(puzzle), "the grid is square and every place lies in it");
  }

  const std::string wire = wireJson(*set);
  require(safeInScript(wire), "the wire form can stand inside a script element");
  const std::optional<PuzzleSet> back = readPuzzles(wire);
  require(back.has_value(), "the wire form is accepted");
  require(sameSet(*set, *back), "the wire form reads back to the same records");
  return 0;
}
