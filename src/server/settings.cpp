// Reading and writing the settings file.
#include "server/settings.h"

#include <cctype>
#include <optional>

#include "json/json_text.h"
#include "json/members.h"
#include "platform/platform.h"

namespace velorin {
namespace {

const char* const kSettingsError =
    "לא הצלחנו לשמור את ההגדרות. אפשר להמשיך לעבוד, אבל בפתיחה הבאה של Velorin הטופס האחרון "
    "ואישור התנאים לא יחזרו. התיקייה: ";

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
  // Names match in any letter case; a later duplicate wins.
  json::members(text, [&](const std::string& name, std::string_view value) {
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
  const std::string folder = platform::parentPath(path);
  platform::createFolders(folder);  // a failure shows in the write
  // The system's own text (English, with the temporary file's name) means
  // nothing to the user; the change still stands in memory for this run.
  if (platform::replaceFile(path, encodeSettings(settings)).empty()) return "";
  return kSettingsError + folder;
}

}  // namespace velorin
