// Fuzz target: the body posted to /api/draft. The server keeps its first
// JSON value (within 16,384 bytes) as the draft, writes it into the
// settings file and hands it back from /api/state. The file must be JSON
// that reads back to the same settings, and every text we write must hold
// the same value as the body did, safe inside a script element.
#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "json/first_value.h"
#include "json/json_text.h"
#include "property.h"
#include "server/settings.h"

using namespace velorin;
using fuzz::require;

namespace {

constexpr size_t kDraftLimit = 16384;

// The whole text is one JSON value; numbers are kept as written.
bool parse(std::string_view text, rapidjson::Document& doc) {
  doc.Parse<rapidjson::kParseNumbersAsStringsFlag>(text.data(), text.size());
  return !doc.HasParseError();
}

// The value's tokens in order, each tagged with its kind, strings decoded
// and numbers as written: equal for two texts of the same value, also
// where an object repeats a key (which a DOM comparison cannot tell).
struct Tokens : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Tokens> {
  std::string out;
  bool add(char kind, const char* text = "", size_t length = 0) {
    out += kind;
    out += std::to_string(length) + ':';
    out.append(text, length);
    return true;
  }
  bool Null() { return add('n'); }
  bool Bool(bool b) { return add(b ? 't' : 'f'); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) { return add('#', text, length); }
  bool String(const char* text, rapidjson::SizeType length, bool) { return add('s', text, length); }
  bool Key(const char* text, rapidjson::SizeType length, bool) { return add('k', text, length); }
  bool StartObject() { return add('{'); }
  bool EndObject(rapidjson::SizeType) { return add('}'); }
  bool StartArray() { return add('['); }
  bool EndArray(rapidjson::SizeType) { return add(']'); }
};

std::string tokens(std::string_view text) {
  Tokens handler;
  rapidjson::Reader reader;
  rapidjson::MemoryStream stream(text.data(), text.size());
  if (reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, handler).IsError()) return "not JSON";
  return handler.out;
}

bool sameValue(std::string_view a, std::string_view b) { return tokens(a) != "not JSON" && tokens(a) == tokens(b); }

bool noMarkup(std::string_view text) { return text.find_first_of("<>&") == std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const std::string_view read = body.substr(0, kDraftLimit);
  const json::FirstValue value = json::firstValue(read, body.size() > read.size());
  if (!value.error.empty()) return 0;

  rapidjson::Document posted;
  require(parse(value.raw, posted), "the first value is one whole JSON value");

  const std::string reply = json::compact(value.raw);
  require(sameValue(reply, value.raw), "/api/state hands back the same value");
  require(noMarkup(reply), "/api/state's draft holds no < > &");

  for (const bool accepted : {false, true}) {
    const Settings settings{accepted, std::string(value.raw)};
    const std::string file = encodeSettings(settings);
    rapidjson::Document whole;
    require(parse(file, whole) && whole.IsObject(), "the settings file is one JSON object");
    require(noMarkup(file), "the settings file holds no < > &");
    const Settings loaded = decodeSettings(file);
    require(loaded.accepted == accepted, "the file reads back with the same acceptance");
    require(sameValue(loaded.draft, value.raw), "the file reads back with the same draft");
    require(encodeSettings(loaded) == file, "writing what was read gives the same file");
  }
  return 0;
}
