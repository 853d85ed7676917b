// Counting the lines of the title, the subtitle, the lists and the message.
#include "docx/page_text.h"

#include <algorithm>

#include "docx/document.h"
#include "docx/message.h"
#include "docx/name_line.h"
#include "docx/text_lines.h"
#include "docx/word_list.h"

namespace velorin {

using namespace geometry;

// Counts what stands beside the grid on one sheet, so that the caller can work out the side left
// for the cells. Clues and message add to the same weighted lines and spacing, while the word list
// is counted apart, in rows and lines.
geometry::PageText sheetText(const Sheet& sheet, const ClueLayout& clues, int textSize, int listSize,
                             bool measured) {
  const Puzzle& p = *sheet.puzzle;
  PageText text;
  const Widths widths = measured || hasClues(p) || hasMessage(p) || hasLabel(p) ? Widths::measured : Widths::first;
  const int headingSize = velorin::headingSize(p, sheet.solution, 52, kTextWidth);
  // A heading shrunk below 52 is counted by measured widths even on a sheet that otherwise keeps
  // the first ones.
  text.titleLines = estimatedLines(heading(p, sheet.solution), headingSize, kTextWidth,
                                   headingSize < 52 ? Widths::measured : widths);
  text.pageBreak = sheet.breakAfter;
  text.breakBefore = sheet.breakBefore;
  text.large = isLarge(p);
  text.nameLine = showsNameLine(p, sheet.solution);
  if (clues.size > 0) {
    text.sizedLines += clues.sizedLines;
    text.spacing += clues.rows * clues.after;
  }
  if (hasMessage(p)) {
    const MessageRoom room = sheet.solution ? messageAnswerRoom(p, textSize) : messageBlockRoom(p, textSize);
    text.sizedLines += room.sizedLines;
    text.spacing += room.spacing;
  }
  // A solution has no word list, and on a puzzle page the clue list takes its place.
  if (sheet.solution || (p.showList && hasClues(p))) {
    text.wordList = false;
    return text;
  }
  text.showList = p.showList;
  text.listSize = listSize;
  if (!listedWords(p)) return text;
  const std::vector<std::string>& words = *listedWords(p);
  const size_t columns = static_cast<size_t>(listColumns(words.size()));
  const int room = listColumnWidth(static_cast<int>(columns)) - kListCellMargins;
  const int size = listSize > 0 ? listSize : geometry::listSize(text.large);
  for (size_t row = 0; row < words.size(); row += columns) {
    int lines = 1;
    for (size_t i = row; i < std::min(words.size(), row + columns); ++i) {
      // A row is as tall as its longest entry: seven words in three columns make three rows, and
      // if one entry wraps to two lines, they add four lines.
      lines = std::max(lines, estimatedLines(listEntry(words[i]), size, room, widths));
    }
    ++text.listRows;
    text.listLines += lines;
  }
  return text;
}

}  // namespace velorin
