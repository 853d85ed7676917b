// The /api/open path check: root or a child of it, after lexical cleaning.
#include "server/open_target.h"

#include "platform/platform.h"

namespace velorin {

std::optional<std::string> openTarget(const std::string& root, const std::string& received) {
  // The shell reads a path only up to its first NUL byte: "folder/..\0x"
  // would pass the check below and open the folder's parent.
  if (received.find('\0') != std::string::npos) return std::nullopt;
  const std::string cleanRoot = platform::cleanPath(root);
  const std::string target = received.empty() ? cleanRoot : platform::cleanPath(received);
  if (target != cleanRoot && platform::parentPath(target) != cleanRoot) return std::nullopt;
  return target;
}

}  // namespace velorin
