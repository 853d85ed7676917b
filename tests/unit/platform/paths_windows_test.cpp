// The Windows side of the platform seam, run under Wine: cleaning paths with
// drives and shares, Hebrew names through UTF-16 while the ANSI code page
// cannot hold them, the folders from the environment, exclusive creation.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace velorin::platform {
namespace {

namespace fs = std::filesystem;

// The rules themselves are clean_path_test.cpp's; here, that the system's
// paths follow the Windows ones, and joining.
TEST(CleanPath, TheSystemsPathsAreWindowsPaths) {
  EXPECT_EQ(cleanPath("C:/a/b/../c"), "C:\\a\\c");
  EXPECT_EQ(cleanPath("//server/share/x//y/"), "\\\\server\\share\\x\\y");
  EXPECT_EQ(parentPath("\\\\server\\share\\x"), "\\\\server\\share\\");
  EXPECT_EQ(joinPath("C:\\Users\\דנה", "תפזורות"), "C:\\Users\\דנה\\תפזורות");
  EXPECT_EQ(joinPath("C:", "x"), "C:x");
}

// Sets (or with nullptr removes) a variable of this process's environment.
void setVariable(const wchar_t* name, const wchar_t* value) { ::SetEnvironmentVariableW(name, value); }

class Folders : public testing::Test {
 protected:
  void SetUp() override {
    for (const wchar_t* name : {L"LocalAppData", L"AppData", L"TMP", L"TEMP", L"ProgramFiles(x86)", L"ProgramFiles"}) {
      wchar_t value[32768];
      DWORD got = ::GetEnvironmentVariableW(name, value, 32768);
      saved.emplace_back(name, got ? std::wstring(value, got) : std::wstring());
    }
    root = fs::temp_directory_path() / ("velorin-paths-" + std::to_string(::GetCurrentProcessId()));
    fs::create_directories(root);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) setVariable(name.c_str(), value.empty() ? nullptr : value.c_str());
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // The folder as UTF-8 text, the way the program holds paths.
  std::string text(const fs::path& path) const {
    std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
  }
  std::vector<std::pair<std::wstring, std::wstring>> saved;
  fs::path root;
};

TEST_F(Folders, ProfilesAndSettingsFromLocalAppDataAndAppDataElseTmp) {
  setVariable(L"LocalAppData", L"C:\\users\\\u05D3\u05E0\u05D4\\AppData\\Local");
  setVariable(L"AppData", L"D:\\roaming\\");
  EXPECT_EQ(dataDir(), "C:\\users\\דנה\\AppData\\Local\\Velorin");
  EXPECT_EQ(configDir(), "D:\\roaming\\");
  setVariable(L"LocalAppData", nullptr);
  setVariable(L"AppData", nullptr);
  setVariable(L"TMP", L"C:\\\u05D6\u05DE\u05E0\u05D9\\");
  EXPECT_EQ(dataDir(), "C:\\זמני\\Velorin");
  EXPECT_EQ(configDir(), "C:\\זמני");
}

TEST_F(Folders, PuzzlesFolderInTheKnownDocumentsFolder) {
  const std::string folder = outputDir();
  EXPECT_TRUE(folder.ends_with("\\Documents\\תפזורות")) << folder;
  EXPECT_EQ(folder.substr(1, 2), ":\\") << folder;
}

TEST_F(Folders, EdgeCandidatesInOrder) {
  const fs::path places[] = {root / L"x86", root / L"\u05EA\u05D5\u05DB\u05E0\u05D5\u05EA", root / L"local"};
  auto edge = [](const fs::path& place) { return place / "Microsoft" / "Edge" / "Application" / "msedge.exe"; };
  setVariable(L"ProgramFiles(x86)", places[0].c_str());
  setVariable(L"ProgramFiles", places[1].c_str());
  setVariable(L"LocalAppData", places[2].c_str());
  EXPECT_EQ(browserPath(), "");
  for (int i = 2; i >= 0; --i) {
    fs::create_directories(edge(places[i]).parent_path());
    ASSERT_EQ(createNew(text(edge(places[i]))), NewFile::created);
    EXPECT_EQ(browserPath(), text(edge(places[i])));
  }
}

TEST_F(Folders, HebrewNamesRoundTripThroughUtf16UnderAWesternCodePage) {
  // Code page 1252 has no Hebrew letters: any trip through the ANSI
  // functions would turn them into question marks.
  EXPECT_EQ(::GetACP(), 1252u);
  const std::wstring wide = root.wstring() + L"\\\u05EA\u05E4\u05D6\u05D5\u05E8\u05EA \u05D7\u05D3\u05E9\u05D4.docx";
  const std::string path = joinPath(text(root), "תפזורת חדשה.docx");
  EXPECT_EQ(createNew(path), NewFile::created);
  EXPECT_EQ(createNew(path), NewFile::taken) << "created once only";
  EXPECT_NE(::GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root)) names.push_back(text(entry.path().filename()));
  EXPECT_EQ(names, std::vector<std::string>{"תפזורת חדשה.docx"});
  EXPECT_EQ(createNew(joinPath(text(root), "חסרה\\תיקייה.docx")), NewFile::refused) << "no missing folder is made";
}

}  // namespace
}  // namespace velorin::platform
