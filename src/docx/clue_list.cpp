// Laying out and writing the list of clues.
#include "docx/clue_list.h"

#include <algorithm>

#include "docx/geometry.h"
#include "docx/markup.h"
#include "docx/text_lines.h"
#include "docx/text_runs.h"
#include "record/utf8.h"

namespace velorin {
namespace {

using namespace geometry;

// A picture clue is drawn larger than the text: 48 half-points beside text of 26, and as much
// smaller as the text where the page shrinks it.
int emojiSize(int size) { return size * 48 / 26 / 2 * 2; }
// An emoji line is taller than its size: the colour-emoji fonts' ascent and
// descent make about 1.17 em, counted here as a size of 56.
int emojiLineSize(int size) { return size * 56 / 26; }
constexpr const char* kDash = " \u2014 ";

std::string trimmed(std::string_view text) {
  size_t start = 0, end = text.size();
  while (start < end) {
    const utf8::CodePoint c = utf8::next(text, start);
    if (!c.valid || !utf8::isWhiteSpace(c.value)) break;
    start += c.length;
  }
  // White space at the end: find where the last character that is not starts.
  size_t last = start;
  for (size_t at = start; at < end;) {
    const utf8::CodePoint c = utf8::next(text, at);
    at += c.length;
    if (!c.valid || !utf8::isWhiteSpace(c.value)) last = at;
  }
  return std::string(text.substr(start, last - start));
}

std::string number(size_t i) { return std::to_string(i + 1) + ". "; }

// The fewest rows in at most `most` columns, and then the fewest columns
// that keep them: four clues go two and two, not three and one.
int balanced(int most, size_t count) {
  const size_t rows = std::max<size_t>(1, (count + most - 1) / most);
  return static_cast<int>(std::max<size_t>(1, (count + rows - 1) / rows));
}

// Whether the row of entries from `row` holds a picture beside text: its
// cells then stand on their bottoms, so that the text's line sits on the
// picture's, as the sheet sets them on one baseline.
bool mixedRow(const std::vector<ClueEntry>& entries, size_t row, size_t columns) {
  bool picture = false, text = false;
  for (size_t i = row; i < std::min(entries.size(), row + columns); ++i) {
    (entries[i].picture ? picture : text) = true;
  }
  return picture && text;
}

// The entry as text, for estimating its lines.
std::string entryText(const ClueEntry& e, size_t i) {
  std::string text = number(i) + e.clue;
  if (!e.answer.empty()) text += kDash + e.answer;
  return text;
}

}  // namespace

bool hasClues(const Puzzle& p) { return p.clues.has_value(); }

std::vector<ClueEntry> clueEntries(const Puzzle& p, bool solution) {
  static const std::vector<std::string> kNone;
  const std::vector<std::string>& words = listedWords(p) ? *listedWords(p) : kNone;
  const std::vector<std::string>& clues = p.clues ? *p.clues : kNone;
  std::vector<ClueEntry> entries(std::max(words.size(), clues.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string word = i < words.size() ? trimmed(words[i]) : "";
    if (i < clues.size()) {
      entries[i].clue = trimmed(clues[i]);
      if (solution) entries[i].answer = word;
    } else {
      entries[i].clue = word;
    }
    entries[i].picture = onlyEmoji(entries[i].clue);
  }
  return entries;
}

ClueLayout clueLayout(const std::vector<ClueEntry>& entries, int size) {
  const int most = listColumns(entries.size());
  std::vector<std::string> texts;
  for (size_t i = 0; i < entries.size(); ++i) texts.push_back(entryText(entries[i], i));
  std::vector<ClueLayout> candidates;
  std::vector<int> longest;  // the most lines an entry takes in each candidate
  for (const int columns : {balanced(most, entries.size()), balanced(2, entries.size()), 1}) {
    const int room = listColumnWidth(columns) - kListCellMargins;
    ClueLayout layout{size, columns, size, 0, 0};
    int lines = 0;
    for (size_t row = 0; row < entries.size(); row += columns) {
      int tallest = 0;
      for (size_t i = row; i < std::min(entries.size(), row + columns); ++i) {
        const bool picture = entries[i].picture;
        const int entryLines = estimatedLines(texts[i], picture ? emojiSize(size) : size, room);
        lines = std::max(lines, entryLines);
        tallest = std::max(tallest, entryLines * (picture ? emojiLineSize(size) : size));
      }
      ++layout.rows;
      layout.sizedLines += tallest;
    }
    candidates.push_back(layout);
    longest.push_back(lines);
  }
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (longest[i] <= 1) return candidates[i];
  }
  const auto height = [](const ClueLayout& l) { return lineHeight(l.sizedLines, kLinePercent) + l.rows * l.after; };
  const ClueLayout* best = nullptr;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (longest[i] <= 2 && (!best || height(candidates[i]) < height(*best))) best = &candidates[i];
  }
  return best ? *best : candidates.back();
}

std::string clueList(const std::vector<ClueEntry>& entries, const ClueLayout& layout) {
  if (entries.empty()) return "";  // a table needs a row
  const size_t k = static_cast<size_t>(layout.columns);
  const std::string width = std::to_string(listColumnWidth(layout.columns));
  const RunLook look{layout.size, false, kNavy, true, RunFont::text};
  std::string out = borderlessTableStart(k, width);
  for (size_t i = 0; i < entries.size(); i += k) {
    out += "<w:tr>";
    const std::string align = mixedRow(entries, i, k) ? R"(<w:vAlign w:val="bottom"/>)" : "";
    for (size_t j = 0; j < k; ++j) {
      std::string runs;
      if (i + j < entries.size()) {
        const ClueEntry& e = entries[i + j];
        runs = run(number(i + j), look);
        runs += directionalRuns(e.clue, look, e.picture ? emojiSize(layout.size) : layout.size);
        if (!e.answer.empty()) {
          runs += run(kDash, look);
          runs += directionalRuns(e.answer, look, layout.size);
        }
      }
      out += R"(<w:tc><w:tcPr><w:tcW w:w=")" + width + R"(" w:type="dxa"/>)" + align + "</w:tcPr>";
      out += paragraph(layout.after, "right", runs);
      out += "</w:tc>";
    }
    out += "</w:tr>";
  }
  out += "</w:tbl>";
  return out;
}

}  // namespace velorin
