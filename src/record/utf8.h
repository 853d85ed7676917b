// Walking UTF-8 text one code point at a time.
#pragma once
#include <string_view>

namespace velorin::utf8 {

struct CodePoint {
  char32_t value = 0;  // meaningful only when valid
  size_t length = 1;   // bytes taken; an invalid byte is taken alone
  bool valid = false;
};

// The code point that starts at text[at]; overlong forms, surrogates and
// values past U+10FFFF count as invalid bytes.
inline CodePoint next(std::string_view text, size_t at) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) return {};
  char32_t value = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (size_t k = 1; k < length; ++k) {
    unsigned char trail = static_cast<unsigned char>(text[at + k]);
    if ((trail & 0xC0) != 0x80) return {};
    value = (value << 6) | (trail & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length, true};
}

// The Unicode White_Space property.
inline bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// Characters of the text; an invalid byte counts as one.
inline size_t length(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); at += next(text, at).length) ++count;
  return count;
}

}  // namespace velorin::utf8
