// Splitting a text into runs by the direction of its characters.
#include "docx/text_runs.h"

#include <vector>

#include "record/utf8.h"

namespace velorin {
namespace {

enum class Kind { rtl, ltr, neutral, emoji };

// One character as the reader sees it: a base with the marks, selectors and
// joined parts that go with it.
struct Cluster {
  std::string_view text;
  Kind kind = Kind::neutral;
  bool space = false;
};

bool isRtl(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

// Pictographs that show as emoji: the emoji blocks and the older symbol
// blocks they draw on.
bool isPictograph(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2300 && c <= 0x23FF) ||
         (c >= 0x2B00 && c <= 0x2BFF) || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299;
}

// White space, punctuation and symbols: what takes the direction around it.
bool isNeutral(char32_t c) {
  if (utf8::isWhiteSpace(c)) return true;
  if (c < 0x80) return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  return (c >= 0xA1 && c <= 0xBF && c != 0xAA && c != 0xB5 && c != 0xBA) || c == 0xD7 || c == 0xF7 ||
         (c >= 0x2000 && c <= 0x206F) || (c >= 0x2190 && c <= 0x22FF) || (c >= 0x2500 && c <= 0x25FF) ||
         (c >= 0x3000 && c <= 0x303F);
}

// What joins the character before it: combining marks (Hebrew points among
// them), variation selectors, the keycap, skin tones and tags.
bool isExtender(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 ||
         c == 0x05C2 || c == 0x05C4 || c == 0x05C5 || c == 0x05C7 || c == 0xFE0E || c == 0xFE0F ||
         c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

std::vector<Cluster> clusters(std::string_view text) {
  std::vector<Cluster> out;
  bool joinNext = false;  // after a zero-width joiner
  char32_t lastBase = 0;
  for (size_t at = 0; at < text.size();) {
    const utf8::CodePoint cp = utf8::next(text, at);
    const char32_t c = cp.valid ? cp.value : 0xFFFD;
    const bool joins = !out.empty() && (joinNext || isExtender(c) || c == 0x200D ||
                                        (isRegionalIndicator(c) && isRegionalIndicator(lastBase) &&
                                         out.back().text.size() == 4));
    if (joins) {
      Cluster& last = out.back();
      last.text = std::string_view(last.text.data(), last.text.size() + cp.length);
      if (c == 0xFE0F || c == 0x20E3 || (joinNext && isPictograph(c))) last.kind = Kind::emoji;
      joinNext = c == 0x200D;
    } else {
      Cluster cluster{text.substr(at, cp.length)};
      cluster.space = cp.valid && utf8::isWhiteSpace(c);
      cluster.kind = !cp.valid          ? Kind::neutral
                     : isRtl(c)         ? Kind::rtl
                     : isPictograph(c) || isRegionalIndicator(c) ? Kind::emoji
                     : isNeutral(c)     ? Kind::neutral
                                        : Kind::ltr;
      out.push_back(cluster);
      joinNext = false;
      lastBase = c;
    }
    at += cp.length;
  }
  return out;
}

bool strong(Kind k) { return k == Kind::rtl || k == Kind::ltr; }

}  // namespace

bool onlyEmoji(std::string_view text) {
  bool any = false;
  for (const Cluster& c : clusters(text)) {
    if (c.kind == Kind::emoji) any = true;
    else if (!c.space) return false;
  }
  return any;
}

std::string directionalRuns(std::string_view text, const RunLook& look, int emojiSize) {
  const std::vector<Cluster> cs = clusters(text);
  // The text's own direction: that of its first letter; without letters,
  // left to right for digits (a sum reads left to right), else the page's.
  Kind base = Kind::rtl;
  bool digits = false, letter = false;
  for (const Cluster& c : cs) {
    if (c.kind == Kind::rtl) {
      letter = true;
      break;
    }
    if (c.kind == Kind::ltr) {
      if (c.text[0] >= '0' && c.text[0] <= '9') {
        digits = true;
        continue;
      }
      base = Kind::ltr;
      letter = true;
      break;
    }
  }
  if (!letter && digits) base = Kind::ltr;
  // Each character's direction: white space, signs and emoji between two
  // left-to-right characters (or the ends of a left-to-right text) go left
  // to right, all others right to left.
  std::vector<bool> rtl(cs.size());
  for (size_t i = 0; i < cs.size();) {
    if (strong(cs[i].kind)) {
      rtl[i] = cs[i].kind == Kind::rtl;
      ++i;
      continue;
    }
    size_t end = i;
    while (end < cs.size() && !strong(cs[end].kind)) ++end;
    const Kind before = i == 0 ? base : cs[i - 1].kind;
    const Kind after = end == cs.size() ? base : cs[end].kind;
    for (size_t k = i; k < end; ++k) rtl[k] = !(before == Kind::ltr && after == Kind::ltr);
    i = end;
  }
  // White space between two emoji stays in their run.
  std::vector<bool> emoji(cs.size());
  for (size_t i = 0; i < cs.size(); ++i) {
    emoji[i] = cs[i].kind == Kind::emoji;
    if (cs[i].space && i > 0 && emoji[i - 1]) {
      size_t next = i;
      while (next < cs.size() && cs[next].space) ++next;
      emoji[i] = next < cs.size() && cs[next].kind == Kind::emoji && rtl[next] == rtl[i];
    }
  }

  std::string out;
  const std::string_view mark = base == Kind::ltr ? "\u200E" : "";
  std::string piece(mark);
  for (size_t i = 0; i < cs.size(); ++i) {
    piece += cs[i].text;
    const bool last = i + 1 == cs.size();
    if (last) piece += mark;
    if (last || rtl[i + 1] != rtl[i] || emoji[i + 1] != emoji[i]) {
      RunLook l = look;
      l.rtl = rtl[i];
      if (emoji[i]) {
        l.font = RunFont::emoji;
        l.size = emojiSize;
      }
      out += run(piece, l);
      piece.clear();
    }
  }
  return out;
}

}  // namespace velorin
