// The note for a record so full that no size fits its sheet on one page.
#pragma once
#include <optional>
#include <span>
#include <string>

#include "docx/sheet.h"
#include "record/puzzle.h"

namespace velorin {

// The teacher's note for the first sheet of the versions that even the
// smallest text and cells cannot fit on one A4 page, naming the part that
// takes the most room (the title, the clues, the word list or the message);
// nullopt when every sheet fits. Sheets two or four to a page have room set
// by their parts and are not judged here.
std::optional<std::string> tooFullNote(std::span<const Puzzle> versions);

// The same for sheets already laid out one to a page.
std::optional<std::string> tooFullNote(std::span<const LaidOutSheet> sheets);

}  // namespace velorin
