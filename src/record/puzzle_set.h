// A class set: the versions of one puzzle, printed and saved together.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "record/puzzle.h"
#include "rules.h"

namespace velorin {

inline constexpr size_t kMaxVersions = rules::kMostVersions;

struct PuzzleSet {
  std::vector<Puzzle> versions;  // in order; each one valid on its own
  // Posted as one object rather than an array: written back as one.
  bool single = false;

  // "" when the set can be printed, else kInvalidPuzzle: 1 to 40 valid
  // versions, and one grid size when they all have the same level.
  std::string valid() const;
};

}  // namespace velorin
