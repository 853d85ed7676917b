// Paths are UTF-8 text throughout the program; these convert them to and
// from std::filesystem, which on Windows would otherwise use the ANSI code page.
#pragma once
#include <filesystem>
#include <string>

namespace velorin {

inline std::filesystem::path toPath(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string fromPath(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace velorin
