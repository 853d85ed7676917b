// Which path /api/open may hand to the shell.
#pragma once
#include <optional>
#include <string>

namespace velorin {

// The cleaned target for a received path: the puzzles folder (root) itself
// when the path is empty, else the path, allowed only when it is the root
// or directly inside it. Judged lexically; nothing is looked up on disk.
// nullopt when the target is forbidden, and for a path holding a NUL byte.
std::optional<std::string> openTarget(const std::string& root, const std::string& received);

}  // namespace velorin
