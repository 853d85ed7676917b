// Free output names: numbered per extension, never overwriting, reserved.
#include "server/unique_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

namespace velorin {
namespace {

namespace fs = std::filesystem;

// Names are UTF-8 text, as in the program (never the ANSI code page).
fs::path toPath(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

// The inverse of toPath: u8string() gives UTF-8 on every platform, and its bytes are copied one
// for one, so expected and returned paths compare as plain strings.
std::string fromPath(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The process id in the folder's name keeps test processes running at once apart. Tests within one
// process reuse the same folder, so TearDown must empty it: a file left behind would shift the
// numbers the next test expects.
class UniquePath : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("velorin-unique-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string in(const std::string& name) { return fromPath(folder / toPath(name)); }
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // next call looks for a free name.
  void touch(const std::string& name) { std::ofstream(folder / toPath(name)) << "mine"; }
  std::string dir() const { return fromPath(folder); }
  fs::path folder;
};

TEST_F(UniquePath, NumbersFromTwoAndOnlyWhenTaken) {
  EXPECT_EQ(uniquePath(dir(), "פאזל", ".docx").path, in("פאזל.docx"));
  // Nothing was written in between: the first call itself left "פאזל.docx" taken.
  EXPECT_EQ(uniquePath(dir(), "פאזל", ".docx").path, in("פאזל (2).docx"));
  EXPECT_EQ(uniquePath(dir(), "פאזל", ".pdf").path, in("פאזל.pdf"));
  touch("x (2).pdf");
  EXPECT_EQ(uniquePath(dir(), "x", ".pdf").path, in("x.pdf"));
  EXPECT_EQ(uniquePath(dir(), "x", ".pdf").path, in("x (3).pdf"));
  std::ifstream kept(folder / toPath("x (2).pdf"));
  std::string content;
  kept >> content;
  EXPECT_EQ(content, "mine");
}

TEST_F(UniquePath, GivesUpAfter999RatherThanOverwrite) {
  touch("t.docx");
  // With "t.docx" these take 998 names, leaving only number 999 for the next call and none for the
  // one after.
  for (int i = 2; i <= 998; ++i) touch("t (" + std::to_string(i) + ").docx");
  EXPECT_EQ(uniquePath(dir(), "t", ".docx").path, in("t (999).docx"));
  const FreePath full = uniquePath(dir(), "t", ".docx");
  EXPECT_EQ(full.path, "");
  EXPECT_FALSE(full.refused) << "every name taken is not a refusal";
}

// A folder that takes no new file is told apart from a full one at the
// first name, and nothing is made in it.
TEST_F(UniquePath, StopsAtTheFirstRefusal) {
  const FreePath missing = uniquePath(fromPath(folder / "missing"), "t", ".docx");
  EXPECT_EQ(missing.path, "");
  EXPECT_TRUE(missing.refused);
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(UniquePath, ConcurrentSavesNeverShareAName) {
  std::vector<std::string> paths(16);
  std::vector<std::thread> savers;
  // Each thread writes only its own element of a vector that is never resized, so the results need
  // no lock.
  for (auto& path : paths) savers.emplace_back([&] { path = uniquePath(dir(), "אותו", ".pdf").path; });
  for (auto& saver : savers) saver.join();
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
}

}  // namespace
}  // namespace velorin
