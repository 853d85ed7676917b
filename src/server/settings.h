// The settings file: whether the terms were accepted, and the page's form
// draft, kept between runs.
#pragma once
#include <string>
#include <string_view>

namespace velorin {

struct Settings {
  bool accepted = false;
  std::string draft;  // the raw bytes of one JSON value, or "" for none
};

std::string settingsPath();

// Never fails: whatever cannot be read takes its default.
Settings loadSettings();

// The settings in a file's text; what cannot be read takes its default.
Settings decodeSettings(std::string_view text);

// The file's text: indented JSON, "accepted" then "draft" (left out when empty).
std::string encodeSettings(const Settings& settings);

// Writes the file whole: a temporary file beside it, flushed to disk, then
// a rename, so the file always holds one complete value, also after a crash
// or a power cut. Returns "" or the error text.
std::string saveSettings(const Settings& settings);

}  // namespace velorin
