// Windows file calls read a path of 260 characters or more only when it
// carries the "\\?\" prefix (and the program's manifest declares it long-path
// aware, on systems that allow long paths). The prefix also turns the
// system's own path parsing off, so it is put only before a cleaned,
// absolute path. The rule is plain text, tested on every platform.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace velorin::platform {

// A folder's path must leave room for an 8.3 file name (12 characters)
// below the 260 of MAX_PATH: from this many UTF-16 code units on, the
// prefix is put before every path.
inline constexpr std::size_t kLongPathFrom = 260 - 12;

// The number of UTF-16 code units that the UTF-8 text becomes.
std::size_t utf16Length(std::string_view utf8);

// `path` as a Windows file call takes it: below kLongPathFrom unchanged, as
// the system always read it; longer, cleaned and prefixed, "C:\x" as
// "\\?\C:\x" and "\\server\share\x" as "\\?\UNC\server\share\x". A path
// that is relative, on a drive's current folder ("C:x") or prefixed already
// stays as it is.
std::string extendedPath(std::string_view path);

}  // namespace velorin::platform
