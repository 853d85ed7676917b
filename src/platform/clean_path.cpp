// Lexical path cleaning for POSIX, Windows and URL paths.
#include "platform/clean_path.h"

#include <vector>

namespace velorin::platform {
namespace {

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A backslash style reads "/" as a separator too.
std::string withOwnSeparators(std::string_view path, PathStyle style) {
  std::string own(path);
  if (style.separator == '\\') {
    for (char& c : own) {
      if (c == '/') c = '\\';
    }
  }
  return own;
}

}  // namespace

// The length stops before the separator that follows the volume: "\\server\share\x" gives 14,
// leaving "\x" as the rooted rest. A third character of "\" or "." rules a share out, so
// "\\.\pipe" gives 0.
std::size_t volumeLength(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':' && isDriveLetter(path[0])) return 2;
  if (path.size() >= 5 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\' && path[2] != '.') {
    std::size_t server = path.find('\\', 2);
    // A server without a share after it is no volume; cleanPath then reads "\\server\" as an
    // ordinary rooted path and returns "\server".
    if (server == std::string_view::npos || server + 1 >= path.size()) return 0;
    std::size_t share = server + 1;
    if (path[share] == '\\' || path[share] == '.') return 0;
    std::size_t end = path.find('\\', share);
    return end == std::string_view::npos ? path.size() : end;
  }
  return 0;
}

std::string cleanPath(std::string_view original, PathStyle style) {
  const char separator = style.separator;
  // Separators are converted before the volume is measured, because volumeLength knows only
  // backslashes: "//server/share" would otherwise not count as a share.
  const std::string path = withOwnSeparators(original, style);
  const std::size_t volume = style.volumes ? volumeLength(path) : 0;
  const std::string prefix = path.substr(0, volume);
  const std::string rest = path.substr(volume);
  if (rest.empty()) {
    // A share stands for its root; a bare drive ("C:") for its current folder.
    if (volume > 2) return prefix;
    return prefix + ".";
  }
  const bool rooted = rest[0] == separator;
  std::vector<std::string> parts;
  std::size_t begin = 0;
  // The last piece ends at rest.size(), which puts begin one past it and ends the loop. Leading,
  // doubled and trailing separators yield empty pieces, which are dropped below.
  while (begin <= rest.size()) {
    std::size_t end = rest.find(separator, begin);
    if (end == std::string::npos) end = rest.size();
    std::string part = rest.substr(begin, end - begin);
    if (part == "..") {
      // A kept ".." must not be cancelled by the next one: "a/../../b" pushes "a", pops it, keeps
      // the second ".." and gives "../b".
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (!rooted) parts.push_back(part);  // ".." above the root stays the root
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    begin = end + 1;
  }
  std::string clean = prefix;
  if (rooted) clean += separator;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) clean += separator;
    clean += parts[i];
  }
  if (!rooted && parts.empty()) clean += '.';
  return clean;
}

std::string parentPath(std::string_view path, PathStyle style) {
  const std::string clean = cleanPath(path, style);
  const std::size_t volume = style.volumes ? volumeLength(clean) : 0;
  const std::string prefix = clean.substr(0, volume);
  const std::size_t last = clean.rfind(style.separator);
  if (last == std::string::npos || last < volume) {
    // No separator after the volume: the parent is the current folder
    // ("." or "C:."), or the share itself.
    return volume > 2 ? prefix : prefix + ".";
  }
  // The separator at last is kept in the cut, so that the parent of "C:\a" is "C:\" and not the
  // drive's current folder.
  const std::string folder = cleanPath(clean.substr(volume, last + 1 - volume), style);
  if (folder == "." && volume > 2) return prefix;
  return prefix + folder;
}

// The path is not cleaned first, so one that ends in a separator, such as "a/b/", gives "".
std::string baseName(std::string_view path, PathStyle style) {
  std::size_t at = path.find_last_of(style.separator == '\\' ? "\\/" : "/");
  at = at == std::string_view::npos ? 0 : at + 1;
  if (at == 0 && style.volumes && volumeLength(path) == 2) at = 2;  // "C:name"
  return std::string(path.substr(at));
}

std::string cleanUrlPath(std::string_view path) {
  // The added "/" makes cleanPath treat the path as rooted; if it already began with one, the
  // double is merged. "/a/../b/" cleans to "/b" and gets its slash back below.
  std::string rooted = "/";
  rooted += path;
  std::string clean = cleanPath(rooted, kPosixPaths);
  if (path.size() > 1 && path.back() == '/' && clean != "/") clean += '/';
  return clean;
}

}  // namespace velorin::platform
