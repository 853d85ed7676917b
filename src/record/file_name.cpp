// Turning a puzzle's title into the base name of its saved files.
#include "record/file_name.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "record/utf8.h"

namespace velorin {
namespace {

constexpr size_t kMaxLength = 60;
constexpr const char* kFallback = "תפזורת";

// Decodes UTF-8, leaving out every byte that does not belong to a valid
// sequence: a file name must be valid text on every platform.
std::vector<char32_t> decode(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    utf8::CodePoint c = utf8::next(s, i);
    if (c.valid) out.push_back(c.value);
    i += c.length;
  }
  return out;
}

void encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Characters Windows refuses in a file name.
bool isForbidden(char32_t c) {
  return c < 0x20 || std::u32string_view(U"<>:\"/\\|?*").find(c) != std::u32string_view::npos;
}

template <class Pred>
void trimEnds(std::vector<char32_t>& t, Pred drop) {
  auto last = std::find_if_not(t.rbegin(), t.rend(), drop).base();
  t.erase(last, t.end());
  t.erase(t.begin(), std::find_if_not(t.begin(), t.end(), drop));
}

// Windows opens a device, not a file, for names like "con.docx" or
// "nul.x.docx": the part before the first full stop, trailing spaces aside,
// is what counts, in any case.
bool isDeviceName(const std::vector<char32_t>& t) {
  auto stop = std::find(t.begin(), t.end(), U'.');
  std::u32string stem(t.begin(), stop);
  while (!stem.empty() && stem.back() == U' ') stem.pop_back();
  for (char32_t& c : stem) {
    if (c >= U'a' && c <= U'z') c -= U'a' - U'A';
  }
  if (stem == U"CON" || stem == U"PRN" || stem == U"AUX" || stem == U"NUL") return true;
  if (stem.size() != 4 || (stem.substr(0, 3) != U"COM" && stem.substr(0, 3) != U"LPT")) return false;
  char32_t d = stem[3];
  return (d >= U'0' && d <= U'9') || d == 0xB9 || d == 0xB2 || d == 0xB3;
}

}  // namespace

std::string fileName(std::string_view title) {
  std::vector<char32_t> t = decode(title);
  trimEnds(t, utf8::isWhiteSpace);
  std::erase_if(t, isForbidden);
  trimEnds(t, [](char32_t c) { return c == U'.' || c == U' '; });
  if (t.empty()) return kFallback;
  if (t.size() > kMaxLength) t.resize(kMaxLength);
  // Only after the cut: it can leave a device name with nothing but spaces
  // behind it ("aux", 57 spaces, and what followed).
  if (isDeviceName(t)) {
    t.insert(t.begin(), U'_');
    t.resize(std::min(t.size(), kMaxLength));
  }

  std::string out;
  for (char32_t c : t) encode(c, out);
  return out;
}

std::string fileName(const PuzzleSet& set) {
  std::string name = fileName(set.versions.front().title);
  if (set.versions.size() < 2) return name;
  // A title that already says it ("כיתה ד - 30 גרסאות", or "- 3 רמות" for the set of the
  // three levels) does not say it twice.
  const std::string count = " - " + std::to_string(set.versions.size());
  if (name.ends_with(count + " גרסאות")) return name;
  const auto& v = set.versions;
  const bool ownLevels = std::all_of(v.begin(), v.end(), [&](const Puzzle& p) {
    return std::count_if(v.begin(), v.end(), [&](const Puzzle& q) { return q.level == p.level; }) == 1;
  });
  if (ownLevels && name.ends_with(count + " רמות")) return name;
  return name + count + " גרסאות";
}

}  // namespace velorin
