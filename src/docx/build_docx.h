// The complete bytes of a Word document for a puzzle or a class set.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "record/puzzle.h"
#include "record/puzzle_set.h"

namespace velorin {

// Either the bytes of the .docx file or the error that stopped the build.
struct DocxResult {
  std::string bytes;
  std::optional<std::string> error;
};

// For a validated puzzle; `name` is the saved file's base name (fileName of
// the title), which the document carries as its title. Deterministic: the
// same puzzle and name always give the same bytes. Touches no file.
DocxResult buildDocx(const Puzzle& p, std::string_view name);

// The same for a validated set: every version's puzzle page in order, then
// the solution pages of the versions that ask for one, in one section. A set
// of one version gives that puzzle's document.
DocxResult buildDocx(const PuzzleSet& set, std::string_view name);

}  // namespace velorin
