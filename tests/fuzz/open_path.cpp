// Fuzz target: the path posted to /api/open, judged against the puzzles
// folder. Input: the Documents folder, a line feed, the posted path (no line
// feed: the path alone, under a usual Documents folder). A target that is
// allowed must be the puzzles folder or lie directly inside it, as the text
// and as the system reads it (up to its first NUL byte); cleaning must be
// idempotent and leave no empty, "." or (in a rooted path) ".." element.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "property.h"
#include "server/open_target.h"

using namespace velorin;
using fuzz::require;

namespace {

bool cleanShape(const std::string& path) {
  if (path.empty()) return false;
  if (path == "/" || path == ".") return true;
  if (path.back() == '/') return false;
  const bool rooted = path[0] == '/';
  size_t start = rooted ? 1 : 0;
  for (;;) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = std::string_view(path).substr(start, end - start);
    if (part.empty() || part == "." || (rooted && part == "..")) return false;
    if (end == path.size()) return true;
    start = end + 1;
  }
}

// target is root, or root and one more element that is a real name.
bool rootOrChild(const std::string& root, std::string_view target) {
  if (target == root) return true;
  std::string_view leaf;
  if (root == "/") {
    if (target.substr(0, 1) != "/") return false;
    leaf = target.substr(1);
  } else {
    if (target.substr(0, root.size() + 1) != root + "/") return false;
    leaf = target.substr(root.size() + 1);
  }
  return !leaf.empty() && leaf != "." && leaf != ".." && leaf.find('/') == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\n');
  std::string documents = split == std::string::npos ? "/home/user/Documents" : input.substr(0, split);
  const std::string received = split == std::string::npos ? input : input.substr(split + 1);
  // The folder comes from the environment or the desktop's settings file,
  // which hold no NUL bytes.
  std::erase(documents, '\0');
  const std::string root = platform::joinPath(documents, "תפזורות");  // as outputDir makes it
  const std::string cleanRoot = platform::cleanPath(root);

  const std::string cleaned = platform::cleanPath(received);
  require(cleanShape(cleaned), "a cleaned path has no empty, \".\" or rooted \"..\" element");
  require(platform::cleanPath(cleaned) == cleaned, "cleaning is idempotent");

  const std::optional<std::string> target = openTarget(root, received);
  if (received.empty()) require(target == cleanRoot, "an empty path opens the puzzles folder");
  if (!target) return 0;
  require(rootOrChild(cleanRoot, *target), "an allowed target is the folder or directly inside it");
  // The shell and the system read the path up to its first NUL byte.
  const std::string seen = platform::cleanPath(target->c_str());
  require(rootOrChild(cleanRoot, seen), "the system sees the folder or a path directly inside it");
  return 0;
}
