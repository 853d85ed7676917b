// Estimating where a word processor wraps a line, from generous widths.
#include "docx/text_lines.h"

#include "record/utf8.h"

namespace velorin {
namespace {

// Widths in ems. Hebrew letters are at most 0.62 em in David's bold (ג ו ז
// י ן נ at most 0.36); digits at most 0.56 in Arial's; other Latin letters
// and signs at most 0.98, and the list's circle 0.87 in DejaVu Sans. Points
// and accents take no room. Anything else may be an emoji, wider than an em.
double charWidth(char32_t c) {
  if (c == U' ') return 0.34;
  if (c >= 0x0591 && c <= 0x05C7) return 0;
  if (c == U'ג' || c == U'ו' || c == U'ז' || c == U'י' || c == U'ן' || c == U'נ') return 0.4;
  if (c >= 0x05D0 && c <= 0x05EA) return 0.65;
  if (c >= U'0' && c <= U'9') return 0.6;
  if (c < 0x0250 || c == U'○') return 1;
  return 1.5;
}

}  // namespace

int estimatedLines(std::string_view text, int size, int width) {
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
