// A page's text beside the grid, counted in lines.
#pragma once
#include "docx/clue_list.h"
#include "docx/geometry.h"
#include "docx/message.h"
#include "docx/sheet.h"
#include "record/puzzle.h"

namespace velorin {

// The title's and subtitle's lines, the word list's rows and lines or the
// clue list's (as `clues` lays it out), and the hidden message's lines, as
// the sheet will hold them (estimated generously), for fitting the grid
// onto the page. The message's text is counted at `textSize`, and the word
// list at `listSize` (0: its own size). Sheets without clues, a message or a
// label are counted with the first layout's widths unless `measured`.
geometry::PageText sheetText(const Sheet& sheet, const ClueLayout& clues, int textSize = kFullTextSize,
                             int listSize = 0, bool measured = false);

}  // namespace velorin
