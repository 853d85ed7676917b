// Free names for saved files in the puzzles folder.
#pragma once
#include <string>

namespace velorin {

// The first free path of "base.ext", "base (2).ext" … "base (999).ext" in
// folder, created empty and exclusively so that a save running at the same
// time cannot pick it too. Never overwrites a file; "" when every name is
// taken or none can be created.
std::string uniquePath(const std::string& folder, const std::string& base, const std::string& ext);

}  // namespace velorin
