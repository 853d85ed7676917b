// The numbered clues that stand in place of the word list, and the pairs of
// clue and answer on the solution page.
#pragma once
#include <string>
#include <vector>

#include "record/puzzle.h"

namespace velorin {

// Whether the version lists clues instead of its words.
bool hasClues(const Puzzle& p);

// One entry of the list: the clue (a word without a clue is its own), and
// on the solution page the answer, when there is a word for the clue.
struct ClueEntry {
  std::string clue;
  std::string answer;    // "" for none
  bool picture = false;  // the clue is emoji alone
};

// Entry i pairs clues[i] with words[i], for as many entries as the longer
// list has; the ends' white space left out.
std::vector<ClueEntry> clueEntries(const Puzzle& p, bool solution);

// How the list is set: the text size in half-points, its columns, the
// space after each row, and what the page fit counts of it.
struct ClueLayout {
  int size = 0;  // 0: the sheet has no such list
  int columns = 1;
  int after = 0;
  int rows = 0;
  int sizedLines = 0;  // the rows' lines, each weighted by its size in half-points
};

// The layout at a text size, with as much space after a row as the size:
// the most columns (of 4, or 3 for 6 entries or fewer, 2 and 1) in which
// every entry takes one line; else the least tall of those in which none
// takes more than two; else one column. Each count of columns is balanced
// first: as few as keep the same number of rows, so that the last row is
// never left with one entry where the rows could share them.
ClueLayout clueLayout(const std::vector<ClueEntry>& entries, int size);

// A borderless table of the entries, numbered from 1, filled row by row from
// the right: "1. clue" or "1. clue — answer". A clue of emoji alone is drawn
// large (24 points, about 8.5 mm); in a row where it stands beside text, the
// cells stand on their bottoms.
std::string clueList(const std::vector<ClueEntry>& entries, const ClueLayout& layout);

}  // namespace velorin
