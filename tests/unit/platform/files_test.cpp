// Reading, measuring and removing files through the seam, by UTF-8 names
// with Hebrew letters (UTF-16 on Windows, whatever the ANSI code page).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/platform.h"

namespace velorin::platform {
namespace {

namespace fs = std::filesystem;

// Goes through u8string() because path::string() on Windows converts to the ANSI code page, which
// may lack Hebrew letters; the char8_t bytes are then copied into a plain std::string.
std::string text(const fs::path& path) {
  const std::u8string u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

class Files : public testing::Test {
 protected:
  void SetUp() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    root = fs::temp_directory_path() / ("velorin-files-" + std::to_string(now));
    fs::create_directories(root);
    folder = text(root);
  }
  void TearDown() override {
    // With an error_code, remove_all reports a failure there instead of throwing out of the
    // teardown.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  fs::path root;
  std::string folder;
};

TEST_F(Files, ReadMeasureNameAndRemove) {
  std::string bytes(100000, '\0');  // more than one read's worth, NUL bytes included
  // The values run through 0 to 250 and repeat every 251 bytes, a prime, so blocks of a power of
  // two that were swapped or repeated would not compare equal.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  const std::string path = joinPath(folder, "הגדרות שמורות.json");
  ASSERT_EQ(writeFile(path, bytes), "");
  EXPECT_EQ(readFile(path), bytes);
  EXPECT_EQ(fileSize(path), bytes.size());
  EXPECT_EQ(baseName(path), "הגדרות שמורות.json");

  EXPECT_TRUE(removeFile(path));
  EXPECT_TRUE(fs::is_empty(root)) << "removed under its own name";
  EXPECT_EQ(readFile(path), std::nullopt);
  EXPECT_EQ(fileSize(path), std::nullopt);
  EXPECT_FALSE(removeFile(path)) << "nothing left to remove";
}

TEST_F(Files, AnEmptyFileIsReadAndAFolderIsNot) {
  const std::string empty = joinPath(folder, "ריק.pdf");
  ASSERT_EQ(createNew(empty), NewFile::created);
  // An empty file gives an optional holding "", which differs from the nullopt of a path that
  // cannot be read.
  EXPECT_EQ(readFile(empty), "");
  EXPECT_EQ(fileSize(empty), 0u);
  EXPECT_EQ(readFile(folder), std::nullopt);
  EXPECT_EQ(fileSize(folder), std::nullopt) << "a folder has no file size";
}

}  // namespace
}  // namespace velorin::platform
