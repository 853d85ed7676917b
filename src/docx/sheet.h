// The sheets of a document and how each is laid out.
#pragma once
#include <span>
#include <vector>

#include "docx/clue_list.h"
#include "docx/message.h"
#include "record/puzzle.h"

namespace velorin {

// One A4 page: a version's puzzle page or its solution page, whether a
// page break follows it, and whether one comes before it: the word processor
// starts the next page with the empty rest of the break's paragraph.
struct Sheet {
  const Puzzle* puzzle = nullptr;
  bool solution = false;
  bool breakAfter = false;
  bool breakBefore = false;
};

// Every version's puzzle page in order, then the solution page of each
// version that asks for one, in the same order.
std::vector<Sheet> sheetsOf(std::span<const Puzzle> versions);

// The text sizes of the clues and the message, and of a word list that the
// page cannot hold at its own size, in half-points, largest first: 12 (6 pt)
// is the smallest.
inline constexpr int kTextSizes[] = {26, 24, 22, 20, 18, 16, 14, 12};

// The side of the sheet's grid cells in twips, the clue list's entries and
// layout (size 0 when the sheet shows no clues), the message's text size,
// the word list's size where it shrinks (0: its own), and whether the page
// holds all of it even so.
struct SheetLayout {
  int side = 0;
  std::vector<ClueEntry> entries;
  ClueLayout clues;
  int textSize = kFullTextSize;
  int listSize = 0;
  bool fits = true;
};

// The puzzle page's grid shrinks where its text would push the page onto a
// second one, down to its smallest cell; below that the word list's text
// shrinks. A solution page keeps the full size unless it holds a message or
// clues, and then fits the same way. Clues and the message shrink first:
// they take the largest size that leaves the grid two thirds of its full
// side (at least 280 twips, never more than the full side) on one page, else
// the largest at which the page holds them with a smaller grid, else the
// smallest. In large print the puzzle page's clues are 16 pt, like its word
// list, where the page holds them. A word list beside a message shrinks with
// the message.
SheetLayout layOut(const Sheet& sheet);

// A sheet with the layout chosen for it: the document is judged by these
// layouts and written from them, so each sheet is laid out once.
struct LaidOutSheet {
  Sheet sheet;
  SheetLayout layout;
};

// Whether the versions go one to a page: only then is each sheet a page of
// its own, judged and written from its layout.
bool onePerPage(std::span<const Puzzle> versions);

// Every sheet of the versions, in sheetsOf's order, laid out.
std::vector<LaidOutSheet> laidOutSheets(std::span<const Puzzle> versions);

}  // namespace velorin
