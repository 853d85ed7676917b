// The version's mark: its label boxed in the page's top left corner, which
// a teacher finds at a glance when sorting a class's sheets.
#pragma once
#include <string>

#include "record/puzzle.h"

namespace velorin {

// "גרסה ב׳", or in a set of the three levels, whose labels are the levels'
// names, "רמה קלה": the word and the label, bold and boxed. Empty for a
// version without a label.
//
// On a page of its own the mark is a paragraph framed in the top margin's
// left corner, clear of the page's text, so that it takes none of its room.
std::string pageMark(const Puzzle& p);

// Two or four to a page: a paragraph boxed whole at the top of the part, on
// its left, of `size` half-points, `after` twips above the heading, in a part
// `room` twips wide inside its margins. The part's height gives it
// partMarkHeight.
std::string partMark(const Puzzle& p, int size, int after, int room);
int partMarkHeight(const Puzzle& p, int size, int after);

}  // namespace velorin
