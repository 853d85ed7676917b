// Fuzz target: a puzzle title as it becomes the name of a saved file, and
// the numbering that picks a free name. A name must be valid text of 1 to 60
// characters that Windows accepts in a folder: no separator or other
// forbidden character, nothing invisible, no device name, and short enough
// in bytes for the file system. The files made with it must land
// directly in the puzzles folder, under exactly the names expected.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "property.h"
#include "record/file_name.h"
#include "server/unique_path.h"

using namespace velorin;
using fuzz::require;

namespace {

// Code points of valid UTF-8, or an empty list when it is not.
std::u32string strictDecode(std::string_view s, bool& ok) {
  std::u32string out;
  ok = true;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const size_t length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                        : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > s.size()) return ok = false, U"";
    char32_t cp = length == 1 ? b : b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return ok = false, U"";
      cp = cp << 6 | (t & 0x3F);
    }
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return ok = false, U"";
    out += cp;
    i += length;
  }
  return out;
}

// Windows gives these stems (before the first full stop, trailing spaces
// dropped, in any case) to devices.
bool isDevice(const std::u32string& name) {
  std::u32string stem = name.substr(0, name.find(U'.'));
  while (!stem.empty() && stem.back() == U' ') stem.pop_back();
  for (char32_t& c : stem) {
    if (c >= U'a' && c <= U'z') c -= 32;
  }
  static const std::set<std::u32string> plain = {U"CON", U"PRN", U"AUX", U"NUL"};
  if (plain.count(stem)) return true;
  if (stem.size() != 4 || (stem.compare(0, 3, U"COM") != 0 && stem.compare(0, 3, U"LPT") != 0)) return false;
  return (stem[3] >= U'0' && stem[3] <= U'9') || stem[3] == 0xB9 || stem[3] == 0xB2 || stem[3] == 0xB3;
}

std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  ::closedir(dir);
  return names;
}

const std::string& folder() {
  static const std::string made = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velorin-fuzz-names-XXXXXX";
    require(::mkdtemp(pattern.data()) != nullptr, "a folder for the names can be made");
    return pattern;
  }();
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string title(reinterpret_cast<const char*>(data), size);
  const std::string name = fileName(title);

  bool utf8 = false;
  const std::u32string chars = strictDecode(name, utf8);
  require(utf8, "the name is valid UTF-8");
  require(!chars.empty() && chars.size() <= 60, "the name has 1 to 60 characters");
  for (char32_t c : chars) {
    require(c >= 0x20 && std::u32string_view(U"<>:\"/\\|?*").find(c) == std::u32string_view::npos,
            "the name holds no separator, control or other character Windows refuses");
    require(!(c >= 0x7F && c <= 0x9F) && !(c >= 0x200B && c <= 0x200F) && !(c >= 0x202A && c <= 0x202E) &&
                !(c >= 0x2066 && c <= 0x2069) && c != 0xFEFF,
            "the name holds no other control, direction control or zero-width character");
  }
  // With " (999)", the longest extension and ".part", within 255 bytes.
  require(name.size() + 16 <= 255, "the name leaves room within the file system's limit");
  require(chars.front() != U' ' && chars.front() != U'.', "the name begins with neither space nor full stop");
  require(!isDevice(chars), "the name is no device name");

  // The two first free names, created in an empty folder.
  const std::string first = uniquePath(folder(), name, ".docx").path;
  const std::string second = uniquePath(folder(), name, ".docx").path;
  require(first == platform::joinPath(folder(), name + ".docx"), "the plain name comes first");
  require(second == platform::joinPath(folder(), name + " (2).docx"), "then the name numbered 2");
  require(namesIn(folder()) == std::set<std::string>{name + ".docx", name + " (2).docx"},
          "exactly those two files were made, directly in the folder");
  ::unlink(first.c_str());
  ::unlink(second.c_str());
  return 0;
}
