// The puzzle page's text beside the grid, counted in lines.
#pragma once
#include "docx/geometry.h"
#include "record/puzzle.h"

namespace velorin {

// The title's lines and the word list's rows and lines, as the page will
// hold them (estimated generously), for fitting the grid onto the page.
geometry::PageText pageText(const Puzzle& p);

}  // namespace velorin
