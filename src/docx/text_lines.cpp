// Estimating where a word processor wraps a line, from the fonts' widths.
#include "docx/text_lines.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "font_widths.h"
#include "record/utf8.h"

namespace velorin {
namespace {

// Widths in ems: each character's widest advance in the document's fonts
// (measured at build time), and 6% more, for a font that draws it a little
// wider than those we measured (Word's David, a fallback). Points and
// accents take no room. Anything the fonts lack may be an emoji.
constexpr double kSafety = 1.06;

double searchedWidth(char32_t c) {
  using font_widths::kWidths;
  const auto* found = std::lower_bound(std::begin(kWidths), std::end(kWidths), c,
                                       [](const font_widths::Width& w, char32_t v) { return w.c < v; });
  if (found != std::end(kWidths) && found->c == c) return found->width * kSafety / 1000;
  if (c >= 0x0591 && c <= 0x05C7) return 0;
  if (c < 0x0250) return kSafety;
  return font_widths::kEmojiWidth * kSafety / 1000;
}

// Fitting a sheet measures every clue at every size it tries, for every
// version of a set: the characters below U+0600 (Latin, the signs and
// Hebrew) are looked up in a table made once, the rest are searched.
constexpr char32_t kTabled = 0x0600;

double measuredWidth(char32_t c) {
  static const std::array<double, kTabled> table = [] {
    std::array<double, kTabled> widths{};
    for (char32_t k = 0; k < kTabled; ++k) widths[k] = searchedWidth(k);
    return widths;
  }();
  return c < kTabled ? table[c] : searchedWidth(c);
}

// The first layout's upper bounds, in ems: Hebrew letters 0.65 (ג ו ז י ן נ
// 0.4), digits 0.6, other Latin letters and signs and the list's circle 1,
// anything else 1.5.
double firstWidth(char32_t c) {
  if (c == U' ') return 0.34;
  if (c >= 0x0591 && c <= 0x05C7 && c != 0x05BE) return 0;  // the maqaf is a dash
  if (c == U'ג' || c == U'ו' || c == U'ז' || c == U'י' || c == U'ן' || c == U'נ') return 0.4;
  if (c >= 0x05D0 && c <= 0x05EA) return 0.65;
  if (c >= U'0' && c <= U'9') return 0.6;
  if (c < 0x0250 || c == U'○') return 1;
  return 1.5;
}

}  // namespace

int estimatedLines(std::string_view text, int size, int width, Widths widths) {
  const auto charWidth = widths == Widths::measured ? measuredWidth : firstWidth;
  const double line = width / (10.0 * size);  // twips per em: 20 per point, size in half-points
  int lines = 1;
  double used = 0, gap = 0, word = 0;
  // Puts the word so far on the line, or on a new one; a word longer than a
  // line is broken inside, as word processors do.
  auto place = [&] {
    if (word == 0) return;
    if (used > 0 && used + gap + word > line) {
      ++lines;
      used = 0;
      gap = 0;
    }
    used += gap + word;
    for (; used > line; used -= line) ++lines;
    gap = word = 0;
  };
  for (size_t i = 0; i < text.size();) {
    const utf8::CodePoint c = utf8::next(text, i);
    i += c.length;
    if (!c.valid) continue;  // dropped from the document
    if (c.value == U' ') {
      place();
      gap += charWidth(c.value);
    } else {
      word += charWidth(c.value);
    }
  }
  place();
  return lines;
}

}  // namespace velorin
