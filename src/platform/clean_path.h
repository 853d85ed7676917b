// Lexical path rules, the same code for every platform and for URL paths:
// nothing here looks at a disk or asks the system.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace velorin::platform {

// How one system spells its paths.
struct PathStyle {
  char separator;  // written between elements; a backslash style reads "/" as one too
  bool volumes;    // a path may start with a drive ("C:") or a share ("\\server\share")
};

inline constexpr PathStyle kPosixPaths{'/', false};
inline constexpr PathStyle kWindowsPaths{'\\', true};

// The drive ("C:") or share ("\\server\share") at the start of a Windows
// path whose separators are backslashes, in bytes; 0 when there is none.
std::size_t volumeLength(std::string_view path);

// Separators made single and the style's own, "." dropped, ".." resolved;
// ".." above the root stays the root, leading ".." of a relative path stay.
// "" becomes "."; a bare drive ("C:") stands for its current folder ("C:."),
// a share for its root.
std::string cleanPath(std::string_view path, PathStyle style);

// The cleaned path without its last element.
std::string parentPath(std::string_view path, PathStyle style);

// The last element: what follows the last separator (or the drive).
std::string baseName(std::string_view path, PathStyle style);

// A URL path cleaned the same way, always rooted: "" stays "/", ".." at the
// top is dropped and a trailing slash is kept.
std::string cleanUrlPath(std::string_view path);

}  // namespace velorin::platform
