// Free names for saved files in the puzzles folder.
#pragma once
#include <string>

namespace velorin {

// A name picked for a new file: `path`, or "" when none could be had, and
// then `refused` tells a folder that would take no new file at all from
// one where every name is taken.
struct FreePath {
  std::string path;
  bool refused = false;
};

// The first free path of "base.ext", "base (2).ext" … "base (999).ext" in
// folder, created empty and exclusively so that a save running at the same
// time cannot pick it too. Never overwrites a file. Only a name taken moves
// on to the next number: the first refusal ends the search, since the
// folder refuses every other name the same way.
FreePath uniquePath(const std::string& folder, const std::string& base, const std::string& ext);

}  // namespace velorin
