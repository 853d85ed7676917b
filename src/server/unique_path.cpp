// Picking and reserving a free output file name.
#include "server/unique_path.h"

#include <cstdio>

#include "platform/platform.h"

namespace velorin {

std::string uniquePath(const std::string& folder, const std::string& base, const std::string& ext) {
  for (int number = 1; number <= 999; ++number) {
    std::string name = number == 1 ? base + ext : base + " (" + std::to_string(number) + ")" + ext;
    std::string path = platform::joinPath(folder, name);
    // "x": fails when the file exists, so an existing file is never replaced.
    if (std::FILE* file = std::fopen(path.c_str(), "wbx")) {
      std::fclose(file);
      return path;
    }
  }
  return "";
}

}  // namespace velorin
