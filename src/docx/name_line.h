// The line on which a pupil writes her name and class, under the title of a
// puzzle page, so that a class's sheets come back named.
#pragma once
#include <string>

#include "record/puzzle.h"

namespace velorin {

inline constexpr const char* kNameLineText = "שם: ______________  כיתה: ________";

// Whether the sheet has the line: a puzzle page of a record that asks for it, never a solution.
inline bool showsNameLine(const Puzzle& p, bool solution) { return !solution && hasNameLine(p); }

// The line's paragraph at `size` half-points with `after` twips below it; "" where the sheet has none.
std::string nameLine(const Puzzle& p, bool solution, int size, int after);

// The height that paragraph takes with its lines at `percent` of their size; 0 where the sheet has none.
int nameLineHeight(const Puzzle& p, bool solution, int size, int after, int percent);

}  // namespace velorin
