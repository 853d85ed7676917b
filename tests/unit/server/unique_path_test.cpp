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

class UniquePath : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("velorin-unique-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string in(const std::string& name) { return (folder / name).string(); }
  void touch(const std::string& name) { std::ofstream(folder / name) << "mine"; }
  fs::path folder;
};

TEST_F(UniquePath, NumbersFromTwoAndOnlyWhenTaken) {
  EXPECT_EQ(uniquePath(folder, "פאזל", ".docx"), in("פאזל.docx"));
  EXPECT_EQ(uniquePath(folder, "פאזל", ".docx"), in("פאזל (2).docx"));
  EXPECT_EQ(uniquePath(folder, "פאזל", ".pdf"), in("פאזל.pdf"));
  touch("x (2).pdf");
  EXPECT_EQ(uniquePath(folder, "x", ".pdf"), in("x.pdf"));
  EXPECT_EQ(uniquePath(folder, "x", ".pdf"), in("x (3).pdf"));
  std::ifstream kept(folder / "x (2).pdf");
  std::string content;
  kept >> content;
  EXPECT_EQ(content, "mine");
}

TEST_F(UniquePath, GivesUpAfter999RatherThanOverwrite) {
  touch("t.docx");
  for (int i = 2; i <= 998; ++i) touch("t (" + std::to_string(i) + ").docx");
  EXPECT_EQ(uniquePath(folder, "t", ".docx"), in("t (999).docx"));
  EXPECT_EQ(uniquePath(folder, "t", ".docx"), "");
  EXPECT_EQ(uniquePath((folder / "missing").string(), "t", ".docx"), "");
}

TEST_F(UniquePath, ConcurrentSavesNeverShareAName) {
  std::vector<std::string> paths(16);
  std::vector<std::thread> savers;
  for (auto& path : paths) savers.emplace_back([&] { path = uniquePath(folder, "אותו", ".pdf"); });
  for (auto& saver : savers) saver.join();
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
}

}  // namespace
}  // namespace velorin
