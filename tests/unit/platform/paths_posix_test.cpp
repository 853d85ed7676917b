// The Linux side of the platform seam: cleaning paths and the folders the
// program uses, from the environment.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/platform.h"

namespace velorin::platform {
namespace {

// The rules themselves are clean_path_test.cpp's; here, that the system's
// paths follow the POSIX ones.
TEST(CleanPath, TheSystemsPathsArePosixPaths) {
  // The backslash is part of the name, so ".." removes all of "a\b" at once.
  EXPECT_EQ(cleanPath("//a\\b/../c/"), "/c");
  EXPECT_EQ(cleanPath("C:/x/.."), "C:");
  EXPECT_EQ(parentPath("/a/b/c/"), "/a/b");
  EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
}

// The environment belongs to the whole process and is not restored afterwards, so SetUp puts every
// variable the tests change into a known state. HOME points to a folder that is never created: the
// functions are expected to name folders that do not exist yet.
class Folders : public testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("velorin-paths-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "config");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR"}) ::unsetenv(name);
    ::setenv("HOME", (root / "home").c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

// Each step removes the source used before it: the XDG variables first, then HOME, then TMPDIR,
// and finally the fixed /tmp. dataDir adds the program's own folder at every level, while
// configDir returns the shared folder itself.
TEST_F(Folders, FallBackFromXdgToHomeToTemporary) {
  EXPECT_EQ(configDir(), (root / "home" / ".config").string());
  EXPECT_EQ(dataDir(), (root / "home" / ".cache" / "Velorin").string());
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", "/c", 1);
  EXPECT_EQ(configDir(), (root / "config").string());
  EXPECT_EQ(dataDir(), "/c/Velorin");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_CACHE_HOME");
  ::unsetenv("HOME");
  ::setenv("TMPDIR", "/t", 1);
  EXPECT_EQ(configDir(), "/t");
  EXPECT_EQ(dataDir(), "/t/Velorin");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(dataDir(), "/tmp/Velorin");
}

TEST_F(Folders, PuzzlesFolderFollowsTheDesktopsDocumentsFolder) {
  EXPECT_EQ(outputDir(), (root / "home" / "Documents" / "תפזורות").string());
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // outputDir reads it. The desktop line comes first to show that it is passed over.
  std::ofstream(root / "config" / "user-dirs.dirs")
      << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/מסמכים\"\n";
  EXPECT_EQ(outputDir(), (root / "home" / "מסמכים" / "תפזורות").string());
  // Opening the file again replaces its contents. This path has no $HOME and is used as written.
  std::ofstream(root / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
  EXPECT_EQ(outputDir(), "/srv/docs/תפזורות");
  ::unsetenv("HOME");
  std::filesystem::remove(root / "config" / "user-dirs.dirs");
  // With neither HOME nor the settings file, the result is a relative path.
  EXPECT_EQ(outputDir(), "Documents/תפזורות");
}

}  // namespace
}  // namespace velorin::platform
