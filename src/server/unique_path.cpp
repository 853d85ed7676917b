// Picking and reserving a free output file name.
#include "server/unique_path.h"

#include "platform/platform.h"

namespace velorin {

FreePath uniquePath(const std::string& folder, const std::string& base, const std::string& ext) {
  for (int number = 1; number <= 999; ++number) {
    std::string name = number == 1 ? base + ext : base + " (" + std::to_string(number) + ")" + ext;
    std::string path = platform::joinPath(folder, name);
    // Created exclusively: an existing file is never replaced.
    switch (platform::createNew(path)) {
      case platform::NewFile::created: return {path, false};
      case platform::NewFile::refused: return {"", true};
      case platform::NewFile::taken: break;
    }
  }
  return {"", false};
}

}  // namespace velorin
