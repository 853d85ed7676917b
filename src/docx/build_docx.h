// The complete bytes of a Word document for a puzzle.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "record/puzzle.h"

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

}  // namespace velorin
