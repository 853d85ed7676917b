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
// A file system's limit on one name, less what may follow the base name:
// " (999)", the longest extension (".docx", ".html") and ".part".
constexpr size_t kNameLimit = 255;
constexpr size_t kAfterBase = 6 + 5 + 5;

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

// Characters a file manager does not show as themselves: the other
// controls (DEL and C1), the direction marks, embeddings, overrides and
// isolates (U+202E would show "evil\u202Elmth.exe" as ending in ".exe"),
// zero-width characters, the line and paragraph separators, and the other
// invisible format characters.
bool isInvisible(char32_t c) {
  return (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x34F || c == 0x61C || c == 0x115F || c == 0x1160 ||
         c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || c == 0xFEFF ||
         c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0x1D173 && c <= 0x1D17A) ||
         (c >= 0xE0000 && c <= 0xE007F);
}

// Marks that belong to the character before them: a cut between the two
// would change that character. Hebrew points and accents, the general
// combining marks, Arabic vowels, variation selectors and skin tones.
bool isCombining(char32_t c) {
  return (c >= 0x300 && c <= 0x36F) || (c >= 0x483 && c <= 0x489) || (c >= 0x591 && c <= 0x5BD) ||
         c == 0x5BF || c == 0x5C1 || c == 0x5C2 || c == 0x5C4 || c == 0x5C5 || c == 0x5C7 ||
         (c >= 0x610 && c <= 0x61A) || (c >= 0x64B && c <= 0x65F) || c == 0x670 ||
         (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
         (c >= 0xE0100 && c <= 0xE01EF);
}

size_t lengthIn(NameUnits units, char32_t c) {
  if (units == NameUnits::utf16Units) return c < 0x10000 ? 1 : 2;
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

size_t lengthIn(NameUnits units, std::string_view text) {
  size_t length = 0;
  for (size_t i = 0; i < text.size();) {
    utf8::CodePoint c = utf8::next(text, i);
    length += lengthIn(units, c.value);
    i += c.length;
  }
  return length;
}

// Keeps the longest start of t that takes at most `room` units, ending at
// a whole character: never between a character and a mark of its own.
void fitInto(std::vector<char32_t>& t, NameUnits units, size_t room) {
  size_t used = 0, keep = 0;
  while (keep < t.size() && used + lengthIn(units, t[keep]) <= room) used += lengthIn(units, t[keep++]);
  if (keep == t.size()) return;
  while (keep > 0 && isCombining(t[keep])) --keep;
  t.resize(keep);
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

// The base name within `room` units of the file system's.
static std::string fileName(std::string_view title, NameUnits units, size_t room) {
  std::vector<char32_t> t = decode(title);
  trimEnds(t, utf8::isWhiteSpace);
  std::erase_if(t, isForbidden);
  std::erase_if(t, isInvisible);
  trimEnds(t, [](char32_t c) { return c == U'.' || c == U' '; });
  if (t.empty()) return kFallback;
  if (t.size() > kMaxLength) t.resize(kMaxLength);
  // Only after the cut: it can leave a device name with nothing but spaces
  // behind it ("aux", 57 spaces, and what followed).
  if (isDeviceName(t)) {
    t.insert(t.begin(), U'_');
    t.resize(std::min(t.size(), kMaxLength));
  }
  fitInto(t, units, room);
  if (t.empty()) return kFallback;

  std::string out;
  for (char32_t c : t) encode(c, out);
  return out;
}

std::string fileName(std::string_view title, NameUnits units) {
  return fileName(title, units, kNameLimit - kAfterBase);
}

std::string fileName(const PuzzleSet& set, NameUnits units) {
  const std::string& title = set.versions.front().title;
  std::string name = fileName(title, units);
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
  const std::string versions = count + " גרסאות";
  return fileName(title, units, kNameLimit - kAfterBase - lengthIn(units, versions)) + versions;
}

}  // namespace velorin
