// The rules a posted class set must meet beyond those of each version.
#include "record/puzzle_set.h"

#include <algorithm>

namespace velorin {

std::string PuzzleSet::valid() const {
  const std::string invalid = kInvalidPuzzle;
  if (versions.empty() || versions.size() > kMaxVersions) return invalid;
  if (single && versions.size() != 1) return invalid;
  for (const Puzzle& p : versions) {
    if (!p.valid().empty()) return invalid;
  }
  // The versions are cut from the same pages: one layout for all.
  const auto samePages = [&](const Puzzle& p) { return p.perPage == versions.front().perPage; };
  if (!std::all_of(versions.begin(), versions.end(), samePages)) return invalid;
  // Versions of one level are one worksheet in several shuffles: one board size.
  const Puzzle& first = versions.front();
  const auto sameLevel = [&](const Puzzle& p) { return p.level == first.level; };
  const auto sameSize = [&](const Puzzle& p) { return p.grid.size() == first.grid.size(); };
  if (std::all_of(versions.begin(), versions.end(), sameLevel) &&
      !std::all_of(versions.begin(), versions.end(), sameSize)) {
    return invalid;
  }
  return "";
}

}  // namespace velorin
