// Counting the lines of the title and the word list.
#include "docx/page_text.h"

#include <algorithm>

#include "docx/document.h"
#include "docx/text_lines.h"
#include "docx/word_list.h"

namespace velorin {

using namespace geometry;

PageText pageText(const Puzzle& p) {
  PageText text;
  text.titleLines = estimatedLines(pageTitle(p), 52, kTextWidth);
  text.showList = p.showList;
  text.pageBreak = p.solution;
  if (!p.words) return text;
  const std::vector<std::string>& words = *p.words;
  const size_t columns = static_cast<size_t>(listColumns(words.size()));
  const int room = listColumnWidth(static_cast<int>(columns)) - kListCellMargins;
  for (size_t row = 0; row < words.size(); row += columns) {
    int lines = 1;
    for (size_t i = row; i < std::min(words.size(), row + columns); ++i) {
      lines = std::max(lines, estimatedLines(listEntry(words[i]), 26, room));
    }
    ++text.listRows;
    text.listLines += lines;
  }
  return text;
}

}  // namespace velorin
