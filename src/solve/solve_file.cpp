// The one-file solving page.
#include "solve/solve_file.h"

#include <string>
#include <string_view>
#include <vector>

#include "assets.h"
#include "json/json_text.h"
#include "record/wire.h"

namespace velorin {
namespace {

// U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069 as \uXXXX. They can
// stand only inside the JSON's strings (everything else in it is ASCII), where
// the escape reads back as the same character.
std::string escapeDirections(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  for (size_t i = 0; i < json.size(); ++i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(json[i + k]); };
    // A whole three-byte sequence only: a title may hold bytes that are not UTF-8.
    if (i + 2 < json.size() && byte(0) == 0xE2 && (byte(1) == 0x80 || byte(1) == 0x81) && (byte(2) & 0xC0) == 0x80) {
      const unsigned point = 0x2000 + ((byte(1) & 0x3F) << 6) + (byte(2) & 0x3F);
      const bool turns = point == 0x200E || point == 0x200F || (point >= 0x202A && point <= 0x202E) ||
                         (point >= 0x2066 && point <= 0x2069);
      if (turns) {
        static const char hex[] = "0123456789abcdef";
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += hex[(point >> shift) & 15];
        i += 2;
        continue;
      }
    }
    out += json[i];
  }
  return out;
}

// One version as the page reads it: what solving uses, with each grid row as one text (a third of
// the bytes of a list of one-letter texts, which the page rebuilds). Missing lists are empty; a
// shaped board carries its mask.
void appendVersion(std::string& out, const Puzzle& p) {
  out += "{\"title\":";
  json::appendString(out, p.title);
  out += ",\"grid\":[";
  for (size_t r = 0; r < p.grid.size(); ++r) {
    if (r > 0) out += ',';
    std::string row;
    // A shaped board's cells outside the shape are blank, so that every row keeps one character a cell.
    for (const auto& cell : p.grid[r]) row += cell.empty() ? " " : cell;
    json::appendString(out, row);
  }
  out += "],\"words\":";
  json::appendStrings(out, p.words.value_or(std::vector<std::string>{}));
  out += ",\"places\":";
  appendPlaces(out, p.places.value_or(std::vector<Place>{}));
  appendGivenMembers(out, p);
  out += '}';
}

// A puzzle as one object, a set as the list of its versions.
std::string solveJson(const PuzzleSet& set) {
  std::string out;
  if (set.single && set.versions.size() == 1) {
    appendVersion(out, set.versions[0]);
    return out;
  }
  out += '[';
  for (size_t i = 0; i < set.versions.size(); ++i) {
    if (i > 0) out += ',';
    appendVersion(out, set.versions[i]);
  }
  out += ']';
  return out;
}

}  // namespace

std::string solveFile(const PuzzleSet& set) {
  std::string page(assets::solvePage);
  const size_t at = page.find(assets::kPuzzlePlaceholder);
  if (at != std::string::npos) page.replace(at, assets::kPuzzlePlaceholder.size(), escapeDirections(solveJson(set)));
  return page;
}

}  // namespace velorin
