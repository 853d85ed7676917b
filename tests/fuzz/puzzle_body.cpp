// Fuzz target: the body posted to /api/print, /api/docx and /api/pdf, read
// as the server reads it (the first JSON value within 65,536 bytes, then
// validation). What it accepts must be a record the outputs can use, whose
// wire form reads back to the same record and is safe inside a script
// element; only the first value of the body may count.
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
         samePlaces(a.places, b.places) && a.showList == b.showList && a.solution == b.solution;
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
  const std::string_view read = body.substr(0, kPuzzleLimit);
  const std::optional<Puzzle> puzzle = readPuzzle(read);

  // Only the first value counts: the same answer for that value alone.
  const json::FirstValue first = json::firstValue(read, body.size() > read.size());
  if (first.error.empty()) {
    const std::optional<Puzzle> alone = readPuzzle(first.raw);
    require(puzzle.has_value() == alone.has_value(), "the first value alone is judged as the body");
    if (puzzle) require(sameRecord(*puzzle, *alone), "the first value alone reads as the body");
  } else {
    require(!puzzle, "a body without a complete first value is refused");
  }
  if (!puzzle) return 0;

  require(puzzle->valid().empty(), "an accepted record is valid");
  const size_t n = puzzle->grid.size();
  require(n >= 5 && n <= 25, "the grid has 5 to 25 rows");
  require(placesInGrid(*puzzle), "the grid is square and every place lies in it");

  const std::string wire = wireJson(*puzzle);
  require(safeInScript(wire), "the wire form can stand inside a script element");
  const std::optional<Puzzle> back = readPuzzle(wire);
  require(back.has_value(), "the wire form is accepted");
  require(sameRecord(*puzzle, *back), "the wire form reads back to the same record");
  return 0;
}
