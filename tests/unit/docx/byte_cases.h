// The puzzles whose Word files must keep their exact bytes: a product of
// word counts, the list and solution switches, levels and the shape of the
// words, with the board size and the title turning over the cases so that
// every size from 5 to 25 and every kind of title meets them.
#pragma once
#include <string>
#include <vector>

#include "record/puzzle.h"

namespace velorin::byte_cases {

struct Case {
  std::string name;  // what the case holds, for a failure's message
  Puzzle puzzle;
};

inline const char* const kWords[60] = {
    "כלב",   "חתול",  "ארנב",   "סוס",   "פרה",    "כבשה",  "עז",     "תרנגול", "ברווז", "אווז",
    "יונה",  "דג",    "צב",     "נמר",   "אריה",   "פיל",   "קוף",    "זברה",   "ג'ירפה", "דוב",
    "שועל",  "זאב",   "צבי",    "גמל",   "חמור",   "עכבר",  "סנאי",   "קיפוד",  "ינשוף", "נשר",
    "תפוח",  "בננה",  "ענבים",  "תאנה",  "רימון",  "תמר",   "זית",    "אגס",    "שזיף",  "אבטיח",
    "מלון",  "לימון", "תפוז",   "אפרסק", "דובדבן", "תות",   "מנגו",   "אננס",   "קיווי", "אבוקדו",
    "שולחן", "כיסא",  "מחברת",  "עיפרון", "מחק",   "סרגל",  "ילקוט",  "לוח",    "ספר",   "מספריים",
};

// Short, empty, long enough to wrap (80 characters, the most a title may
// have), with the characters XML escapes, with quotes, and with characters
// that a file name cannot hold.
inline const char* const kTitles[] = {
    "חיות הבית",
    "",
    "חזרה לקראת המבחן: חיות הבית, פירות העונה וכלי הכתיבה שלמדנו בכיתה ב' בחודש חשוון",
    "A&B<x",
    "מילים עם \"מירכאות\", 'גרש' ו<סוגריים>",
    "חגי תשרי: ראש השנה / יום כיפור?",
};

enum class Ends { plain, spaces, wrapping };

inline std::string word(int i, Ends ends) {
  const std::string w = kWords[i % 60];
  if (ends == Ends::spaces) return (i % 2 ? " " : "\u00A0 ") + w + (i % 3 ? "  " : "\t");
  if (ends == Ends::wrapping) return w + " מהסיפור שקראנו בכיתה אתמול בבוקר";  // wraps in its column
  return w;
}

// A Hebrew letter for most cells and a Latin capital for some.
inline std::string letter(int r, int c, int n) {
  const int k = r * n + c;
  if (k % 17 == 5) return std::string(1, static_cast<char>('A' + k % 26));
  const char32_t cp = 0x05D0 + (r * 7 + c * 3) % 27;
  return {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
}

// A place on the board for word i, in one of the eight directions.
inline Place place(int i, int n) {
  static const int kSteps[8][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}, {0, -1}, {-1, 0}, {-1, -1}, {1, -1}};
  const int dr = kSteps[i % 8][0], dc = kSteps[i % 8][1];
  const int length = 2 + i % (n - 1);
  auto start = [&](int step, int spread) {
    const int room = n - length + 1;
    return (step < 0 ? length - 1 : 0) + (i * spread) % room;
  };
  return Place{start(dr, 3), start(dc, 5), dr, dc, length};
}

inline std::vector<Case> all() {
  static const int kCounts[] = {0, 1, 6, 7, 24, 25, 40, 60};
  static const char* const kLevels[] = {"easy", "medium", "hard"};
  static const char* const kEnds[] = {"plain", "spaces", "long"};
  std::vector<Case> cases;
  int k = 0;
  for (int count : kCounts) {
    for (int switches = 0; switches < 4; ++switches) {
      for (const char* level : kLevels) {
        for (int ends = 0; ends < 3; ++ends, ++k) {
          Puzzle p;
          const int n = 5 + k % 21;
          const int title = (k / 3) % 6;
          p.title = kTitles[title];
          p.level = level;
          p.showList = switches & 1;
          p.solution = switches & 2;
          p.grid.assign(n, std::vector<std::string>(n));
          for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) p.grid[r][c] = letter(r, c, n);
          }
          // No words at all comes both as empty lists and as lists left out.
          if (count > 0 || title % 2 == 0) {
            p.words.emplace();
            p.places.emplace();
            for (int i = 0; i < count; ++i) {
              p.words->push_back(word(i, static_cast<Ends>(ends)));
              p.places->push_back(place(i, n));
            }
          }
          std::string name = "#" + std::to_string(k) + " n=" + std::to_string(n) + " words=" +
                             std::to_string(count) + (p.words ? "" : " (lists left out)") +
                             " list=" + (p.showList ? "on" : "off") + " solution=" + (p.solution ? "on" : "off") +
                             " level=" + level + " ends=" + kEnds[ends] + " title=" + std::to_string(title);
          cases.push_back({std::move(name), std::move(p)});
        }
      }
    }
  }
  return cases;
}

}  // namespace velorin::byte_cases
