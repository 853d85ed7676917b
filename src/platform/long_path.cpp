// The "\\?\" prefix for long Windows paths.
#include "platform/long_path.h"

#include "platform/clean_path.h"

namespace velorin::platform {

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (unsigned char byte : utf8) {
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    // Only lead bytes count: a Hebrew letter's two bytes add 1, an emoji's four add 2.
    units += byte >= 0xF0 ? 2 : 1;        // four bytes: beyond U+FFFF, a surrogate pair
  }
  return units;
}

std::string extendedPath(std::string_view path) {
  const auto startsWith = [&](std::string_view head) { return path.substr(0, head.size()) == head; };
  if (startsWith("\\\\?\\") || startsWith("\\\\.\\")) return std::string(path);
  const std::string clean = cleanPath(path, kWindowsPaths);
  // The cleaned length decides, but a short result still returns the caller's own spelling,
  // uncleaned.
  if (utf16Length(clean) < kLongPathFrom) return std::string(path);
  const std::size_t volume = volumeLength(clean);
  // A long "C:x" has 'x' at index 2, so it falls through to the unchanged return.
  const bool drive = volume == 2 && clean.size() > 2 && clean[2] == '\\';
  const bool share = volume > 2;  // "\\server\share"
  if (drive) return "\\\\?\\" + clean;
  // substr(2) drops the two leading backslashes, leaving "server\share\x" to follow "UNC\".
  if (share) return "\\\\?\\UNC\\" + clean.substr(2);
  return std::string(path);
}

}  // namespace velorin::platform
