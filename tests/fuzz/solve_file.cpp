// Fuzz target: every puzzle or class set body that validation accepts, made
// into the page to solve it on a screen. The page around the data must be the
// one the build assembled; the data must be one JSON value that reads back to
// what solving uses of each version, holding nothing that could end its block,
// open a comment or turn the direction of text in the file's source.
#include <cstdint>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "assets.h"
#include "property.h"
#include "record/wire.h"
#include "solve/solve_file.h"

using namespace velorin;
using fuzz::require;

namespace {

// No <, >, &, control character, U+2028/9 or mark of direction, raw.
bool quiet(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == '<' || c == '>' || c == '&') return false;
    if (c == 0xE2 && i + 2 < text.size()) {
      const unsigned char b = static_cast<unsigned char>(text[i + 1]), d = static_cast<unsigned char>(text[i + 2]);
      if ((d & 0xC0) != 0x80) continue;
      const unsigned point = 0x2000 + ((b & 0x3F) << 6) + (d & 0x3F);
      if (b == 0x80 && (point == 0x200E || point == 0x200F || point == 0x2028 || point == 0x2029 ||
                        (point >= 0x202A && point <= 0x202E)))
        return false;
      if (b == 0x81 && point >= 0x2066 && point <= 0x2069) return false;
    }
  }
  return true;
}

std::string text(const rapidjson::Value& v) { return std::string(v.GetString(), v.GetStringLength()); }

// One version of the data against the record it came from.
bool sameVersion(const rapidjson::Value& v, const Puzzle& p) {
  if (!v.IsObject() || !v.HasMember("title") || text(v["title"]) != p.title) return false;
  const rapidjson::Value& grid = v["grid"];
  if (!grid.IsArray() || grid.Size() != p.grid.size()) return false;
  for (size_t r = 0; r < p.grid.size(); ++r) {
    std::string row;
    for (const auto& cell : p.grid[r]) row += cell;
    if (!grid[r].IsString() || text(grid[r]) != row) return false;
  }
  const rapidjson::Value& words = v["words"];
  const size_t count = p.words ? p.words->size() : 0;
  if (!words.IsArray() || words.Size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (text(words[i]) != (*p.words)[i]) return false;
  }
  const size_t places = p.places ? p.places->size() : 0;
  if (!v["places"].IsArray() || v["places"].Size() != places) return false;
  if (v.HasMember("label") != p.label.has_value() || (p.label && text(v["label"]) != *p.label)) return false;
  if (v.HasMember("message") != p.message.has_value() || (p.message && text(v["message"]) != *p.message)) return false;
  return v.HasMember("clues") == p.clues.has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const std::optional<PuzzleSet> set = readPuzzles(body.substr(0, kSetLimit));
  if (!set) return 0;

  const std::string page = solveFile(*set);
  const std::string open = "<script type=\"application/json\" id=\"puzzle\">";
  const size_t from = page.find(open);
  require(from != std::string::npos, "the page has its data block");
  const size_t start = from + open.size();
  const size_t end = page.find("</script>", start);
  require(end != std::string::npos, "the data block ends");
  const std::string_view json(page.data() + start, end - start);
  require(page.substr(0, start) + "__PUZZLE__" + page.substr(end) == std::string(assets::solvePage),
          "the page around the data is the one the build assembled");
  require(quiet(json), "the data holds nothing that ends its block or turns the source around");

  rapidjson::Document doc;
  doc.Parse(json.data(), json.size());
  require(!doc.HasParseError(), "the data is one JSON value");
  if (set->single) {
    require(sameVersion(doc, set->versions.front()), "a puzzle's data reads back to it");
  } else {
    require(doc.IsArray() && doc.Size() == set->versions.size(), "a set's data holds every version");
    for (size_t i = 0; i < set->versions.size(); ++i) {
      require(sameVersion(doc[static_cast<rapidjson::SizeType>(i)], set->versions[i]), "each version reads back to it");
    }
  }
  return 0;
}
