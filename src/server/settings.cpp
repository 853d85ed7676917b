// Reading and writing the settings file.
#include "server/settings.h"

#include <rapidjson/document.h>

#include <cstring>
#include <optional>

#include "json/json_text.h"
#include "platform/platform.h"

namespace velorin {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Walks the members of a well-formed JSON object, handing each name (decoded)
// and the exact bytes of its value to `member`. Later duplicates win, as
// they overwrite earlier ones.
template <typename Member>
void eachMember(std::string_view text, Member member) {
  size_t i = text.find('{') + 1;
  auto skipSpace = [&] {
    while (i < text.size() && std::strchr(" \t\r\n", text[i]) && text[i]) ++i;
  };
  auto valueEnd = [&](size_t at) {  // one past the value starting at `at`
    int depth = 0;
    bool inString = false;
    for (size_t j = at; j < text.size(); ++j) {
      char c = text[j];
      if (inString) {
        if (c == '\\') ++j;
        else if (c == '"') {
          inString = false;
          if (depth == 0) return j + 1;
        }
      } else if (c == '"') {
        inString = true;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (depth == 0) return j;  // end of the enclosing object
        if (--depth == 0) return j + 1;
      } else if (depth == 0 && (c == ',' || std::strchr(" \t\r\n", c))) {
        return j;
      }
    }
    return text.size();
  };
  for (;;) {
    skipSpace();
    if (i >= text.size() || text[i] != '"') return;
    size_t nameEnd = valueEnd(i);
    rapidjson::Document name;
    name.Parse(text.data() + i, nameEnd - i);
    i = nameEnd;
    skipSpace();
    ++i;  // ':'
    skipSpace();
    size_t end = valueEnd(i);
    member(std::string(name.GetString(), name.GetStringLength()), text.substr(i, end - i));
    i = end;
    skipSpace();
    if (i < text.size() && text[i] == ',') ++i;
  }
}

}  // namespace

std::string settingsPath() {
  return platform::joinPath(platform::joinPath(platform::configDir(), "Velorin"), "settings.json");
}

Settings loadSettings() {
  const std::optional<std::string> text = platform::readFile(settingsPath());
  return text ? decodeSettings(*text) : Settings{};
}

Settings decodeSettings(std::string_view text) {
  Settings settings;
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseNumbersAsStringsFlag>(text.data(), text.size());
  if (doc.HasParseError() || !doc.IsObject()) return settings;
  eachMember(text, [&](const std::string& name, std::string_view value) {
    if (equalsIgnoringCase(name, "accepted")) {
      // A value of the wrong type leaves the default; the other member is still read.
      if (value == "true" || value == "false") settings.accepted = value == "true";
    } else if (equalsIgnoringCase(name, "draft")) {
      settings.draft = std::string(value);
    }
  });
  return settings;
}

std::string encodeSettings(const Settings& settings) {
  std::string text = "{\n  \"accepted\": ";
  text += settings.accepted ? "true" : "false";
  if (!settings.draft.empty()) {
    text += ",\n  \"draft\": ";
    text += json::indented(settings.draft, 1);
  }
  text += "\n}";
  return text;
}

std::string saveSettings(const Settings& settings) {
  const std::string path = settingsPath();
  platform::createFolders(platform::parentPath(path));  // a failure shows in the write
  return platform::replaceFile(path, encodeSettings(settings));
}

}  // namespace velorin
