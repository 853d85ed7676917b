// The lexical path rules of every style in one table: POSIX, Windows (drives,
// shares, either slash) and URL paths. They run on every build, whatever
// its own platform.
#include "platform/clean_path.h"

#include <gtest/gtest.h>

namespace velorin::platform {
namespace {

enum class Style { posix, windows, url };

// Used only to label failures, because the same path can appear under several styles.
const char* nameOf(Style style) {
  return style == Style::posix ? "posix" : style == Style::windows ? "windows" : "url";
}

// URL paths have a function of their own; the other two styles share cleanPath and differ only in
// the rules passed to it.
std::string clean(Style style, const std::string& path) {
  if (style == Style::url) return cleanUrlPath(path);
  return cleanPath(path, style == Style::posix ? kPosixPaths : kWindowsPaths);
}

struct Case {
  Style style;
  const char* path;
  const char* expected;
};

// What counts as the root decides how far ".." can go. A share is a root, so after "a" is removed
// the second ".." is dropped and "b" lands directly under the share. "C:a\..\.." has a drive but
// no root: the first ".." cancels "a" and the second stays, giving "C:..". URL paths always come
// out with a leading slash, even from an empty one.
TEST(CleanPath, EveryStyleFollowsItsLexicalRules) {
  const Case cases[] = {
      {Style::posix, "", "."},
      {Style::posix, "/", "/"},
      {Style::posix, "//a//b/", "/a/b"},
      {Style::posix, "/a/./b/.", "/a/b"},
      {Style::posix, "/a/b/../c", "/a/c"},
      {Style::posix, "/../../a", "/a"},  // ".." above the root stays at the root
      {Style::posix, "a/../..", ".."},
      {Style::posix, "./a", "a"},
      {Style::posix, "/a/b/..", "/a"},
      {Style::posix, "/a/..", "/"},
      {Style::posix, "a\\b/../c", "c"},  // a backslash is part of a name
      {Style::posix, "C:/a/..", "C:"},   // and a drive is only a name
      {Style::windows, "", "."},
      {Style::windows, "C:/a/b/../c", "C:\\a\\c"},
      {Style::windows, "C:\\a\\.\\b\\", "C:\\a\\b"},
      {Style::windows, "C:\\..\\..\\a", "C:\\a"},
      {Style::windows, "c:\\A\\..", "c:\\"},
      {Style::windows, "C:", "C:."},  // the drive's current folder
      {Style::windows, "C:a\\..\\..", "C:.."},
      {Style::windows, "\\\\server\\share\\a\\..\\..\\b", "\\\\server\\share\\b"},
      {Style::windows, "//server/share/x//y/", "\\\\server\\share\\x\\y"},
      {Style::windows, "\\\\server\\share", "\\\\server\\share"},
      {Style::windows, "\\a\\..\\b", "\\b"},
      {Style::windows, "a/../..", ".."},
      {Style::windows, "./a\\b/.", "a\\b"},
      {Style::url, "", "/"},
      {Style::url, "/", "/"},
      {Style::url, "//api/ping", "/api/ping"},
      {Style::url, "/a/../print", "/print"},
      {Style::url, "/./api/state", "/api/state"},
      {Style::url, "/x//", "/x/"},  // a trailing slash is kept
      {Style::url, "/a/b/../", "/a/"},
      {Style::url, "//", "/"},
      {Style::url, "/../a", "/a"},  // ".." at the top is dropped
      {Style::url, "a/../..", "/"},
      {Style::url, "api\\..\\x", "/api\\..\\x"},
  };
  for (const auto& [style, path, expected] : cases) {
    const std::string cleaned = clean(style, path);
    EXPECT_EQ(cleaned, expected) << nameOf(style) << ": " << path;
    // A cleaned path must clean to itself, so cleaning twice does no harm. "C:" becomes "C:.",
    // which then stays as it is.
    EXPECT_EQ(clean(style, cleaned), cleaned) << nameOf(style) << ": cleaning " << path << " again";
  }
}

// A trailing separator affects the two functions differently: "/a/b/c/" has the parent "/a/b" but
// an empty base name, so joining the two does not give the path back. A parent that is a root
// keeps its separator, as "C:\" and the share do. For a bare name the parent is ".", or "C:." when
// a drive precedes it.
TEST(CleanPath, ParentsAndBaseNames) {
  struct Split {
    Style style;
    const char* path;
    const char* parent;
    const char* base;
  };
  const Split cases[] = {
      {Style::posix, "/a/b/c/", "/a/b", ""},
      {Style::posix, "/a", "/", "a"},
      {Style::posix, "a", ".", "a"},
      {Style::posix, "/home/דנה/תפזורות/חיות.docx", "/home/דנה/תפזורות", "חיות.docx"},
      {Style::windows, "C:\\a\\b\\", "C:\\a", ""},
      {Style::windows, "C:\\a", "C:\\", "a"},
      {Style::windows, "\\\\server\\share\\x", "\\\\server\\share\\", "x"},
      {Style::windows, "a", ".", "a"},
      {Style::windows, "C:x.pdf", "C:.", "x.pdf"},
      {Style::windows, "C:/Users/דנה\\חיות.docx", "C:\\Users\\דנה", "חיות.docx"},
  };
  for (const auto& [style, path, parent, base] : cases) {
    // The table has only POSIX and Windows rows; a URL row would silently be given the Windows
    // rules.
    const PathStyle rules = style == Style::posix ? kPosixPaths : kWindowsPaths;
    EXPECT_EQ(parentPath(path, rules), parent) << nameOf(style) << ": " << path;
    EXPECT_EQ(baseName(path, rules), base) << nameOf(style) << ": " << path;
  }
}

}  // namespace
}  // namespace velorin::platform
