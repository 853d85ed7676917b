// The one-file solving page.
#include "server/solve_file.h"

#include <string_view>

#include "assets.h"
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
    if (i + 2 < json.size() && byte(0) == 0xE2 && (byte(1) == 0x80 || byte(1) == 0x81)) {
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

}  // namespace

std::string solveFile(const PuzzleSet& set) {
  std::string page(assets::solvePage);
  const size_t at = page.find("__PUZZLE__");
  if (at != std::string::npos) page.replace(at, 10, escapeDirections(wireJson(set)));
  return page;
}

}  // namespace velorin
