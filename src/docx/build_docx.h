// The complete bytes of a Word document for a puzzle.
#pragma once
#include <optional>
#include <string>

#include "record/puzzle.h"

namespace velorin {

// Either the bytes of the .docx file or the error that stopped the build.
struct DocxResult {
  std::string bytes;
  std::optional<std::string> error;
};

// For a validated puzzle. Deterministic: the same puzzle always gives the
// same bytes. Touches no file.
DocxResult buildDocx(const Puzzle& p);

}  // namespace velorin
