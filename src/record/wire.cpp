// Reading a posted puzzle and writing it for the print page.
#include "record/wire.h"

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>

#include "json/depth.h"
#include "json/json_text.h"

namespace velorin {
namespace {

using Value = rapidjson::Value;

// Each reader takes a JSON value and fills a field; false means the value
// has the wrong type. null always leaves the field empty.

bool readText(const Value& v, std::string& out) {
  if (v.IsNull()) return out.clear(), true;
  if (!v.IsString()) return false;
  out.assign(v.GetString(), v.GetStringLength());
  return true;
}

bool readOptionalText(const Value& v, std::optional<std::string>& out) {
  if (v.IsNull()) return out.reset(), true;
  out.emplace();
  return readText(v, *out);
}

bool readBool(const Value& v, bool& out) {
  if (v.IsNull()) return out = false, true;
  if (!v.IsBool()) return false;
  out = v.GetBool();
  return true;
}

bool readOptionalBool(const Value& v, std::optional<bool>& out) {
  if (v.IsNull()) return out.reset(), true;
  if (!v.IsBool()) return false;
  out = v.GetBool();
  return true;
}

// Whole numbers only, written without fraction or exponent, within int64.
bool readInteger(const Value& v, int64_t& out) {
  if (v.IsNull()) return out = 0, true;
  if (!v.IsInt64()) return false;
  out = v.GetInt64();
  return true;
}

bool readOptionalInteger(const Value& v, std::optional<int64_t>& out) {
  if (v.IsNull()) return out.reset(), true;
  out.emplace();
  return readInteger(v, *out);
}

template <typename T, typename ReadItem>
bool readList(const Value& v, std::vector<T>& out, ReadItem readItem) {
  out.clear();
  if (v.IsNull()) return true;
  if (!v.IsArray()) return false;
  out.resize(v.Size());
  for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
    if (!readItem(v[i], out[i])) return false;
  }
  return true;
}

template <typename T, typename ReadItem>
bool readOptionalList(const Value& v, std::optional<std::vector<T>>& out, ReadItem readItem) {
  if (v.IsNull()) return out.reset(), true;
  out.emplace();
  return readList(v, *out, readItem);
}

bool readPlace(const Value& v, Place& place) {
  place = Place{};
  if (v.IsNull()) return true;
  if (!v.IsObject()) return false;
  for (const auto& member : v.GetObject()) {
    std::string_view key(member.name.GetString(), member.name.GetStringLength());
    int64_t* field = key == "r" ? &place.r : key == "c" ? &place.c : key == "dr" ? &place.dr
                   : key == "dc" ? &place.dc : key == "n" ? &place.n : nullptr;
    if (field && !readInteger(member.value, *field)) return false;
  }
  return true;
}

bool readRow(const Value& v, std::vector<std::string>& row) { return readList(v, row, readText); }

// Later duplicates of a key win, as they overwrite earlier ones.
bool readRecord(const Value& root, Puzzle& p) {
  if (root.IsNull()) return true;
  if (!root.IsObject()) return false;
  for (const auto& member : root.GetObject()) {
    std::string_view key(member.name.GetString(), member.name.GetStringLength());
    const Value& v = member.value;
    bool ok = key == "title"      ? readText(v, p.title)
            : key == "level"      ? readText(v, p.level)
            : key == "grid"       ? readList(v, p.grid, readRow)
            : key == "words"      ? readOptionalList(v, p.words, readText)
            : key == "places"     ? readOptionalList(v, p.places, readPlace)
            : key == "showList"   ? readBool(v, p.showList)
            : key == "solution"   ? readBool(v, p.solution)
            : key == "label"      ? readOptionalText(v, p.label)
            : key == "message"    ? readOptionalText(v, p.message)
            : key == "clues"      ? readOptionalList(v, p.clues, readText)
            : key == "mask"       ? readOptionalList(v, p.mask, readText)
            : key == "large"      ? readOptionalBool(v, p.large)
            : key == "perPage"    ? readOptionalInteger(v, p.perPage)
            : key == "hideLevel"  ? readOptionalBool(v, p.hideLevel)
            : key == "pointedWords" ? readOptionalList(v, p.pointedWords, readText)
            : key == "nameLine"   ? readOptionalBool(v, p.nameLine)
                                  : true;
    if (!ok) return false;
  }
  return true;
}

// Parses the first JSON value of the bytes as they are: rapidjson's text
// input would skip any of a byte-order mark's three bytes at the start,
// even a stray one. A value cut off at the limit is incomplete, and so is
// refused here.
bool parseFirstValue(std::string_view body, rapidjson::Document& doc) {
  if (!json::withinDepth(body)) return false;
  rapidjson::MemoryStream stream(body.data(), body.size());
  doc.ParseStream<rapidjson::kParseStopWhenDoneFlag>(stream);
  return !doc.HasParseError();
}

// The versions of a set, each an object read as a single puzzle is.
std::optional<PuzzleSet> readSet(std::string_view body) {
  rapidjson::Document doc;
  if (!parseFirstValue(body, doc) || !doc.IsArray()) return std::nullopt;
  if (doc.Empty() || doc.Size() > kMaxVersions) return std::nullopt;
  PuzzleSet set;
  set.versions.resize(doc.Size());
  for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
    if (!doc[i].IsObject() || !readRecord(doc[i], set.versions[i])) return std::nullopt;
  }
  if (!set.valid().empty()) return std::nullopt;
  return set;
}

void appendWire(std::string& out, const Puzzle& p) {
  out += "{\"title\":";
  json::appendString(out, p.title);
  out += ",\"level\":";
  json::appendString(out, p.level);
  out += ",\"grid\":[";
  for (size_t r = 0; r < p.grid.size(); ++r) {
    if (r) out += ',';
    json::appendStrings(out, p.grid[r]);
  }
  out += "],\"words\":";
  if (p.words) json::appendStrings(out, *p.words);
  else out += "null";
  out += ",\"places\":";
  if (p.places) {
    appendPlaces(out, *p.places);
  } else {
    out += "null";
  }
  out += ",\"showList\":";
  out += p.showList ? "true" : "false";
  out += ",\"solution\":";
  out += p.solution ? "true" : "false";
  appendGivenMembers(out, p);
  out += '}';
}

// Room for a record's wire form: a grid cell takes at most 7 bytes, and the
// rest of a record at most a few kilobytes more than its texts; a mask adds
// a byte a cell, and pointed words up to their own few kilobytes.
size_t wireSize(const Puzzle& p) {
  return p.grid.size() * p.grid.size() * (p.mask ? 8 : 7) + (p.pointedWords ? 16384 : 8192);
}

}  // namespace

void appendPlaces(std::string& out, const std::vector<Place>& places) {
  out += '[';
  for (size_t i = 0; i < places.size(); ++i) {
    const Place& place = places[i];
    if (i) out += ',';
    out += "{\"r\":" + std::to_string(place.r) + ",\"c\":" + std::to_string(place.c) +
           ",\"dr\":" + std::to_string(place.dr) + ",\"dc\":" + std::to_string(place.dc) +
           ",\"n\":" + std::to_string(place.n) + "}";
  }
  out += ']';
}

void appendGivenMembers(std::string& out, const Puzzle& p) {
  if (p.label) {
    out += ",\"label\":";
    json::appendString(out, *p.label);
  }
  if (p.message) {
    out += ",\"message\":";
    json::appendString(out, *p.message);
  }
  if (p.clues) {
    out += ",\"clues\":";
    json::appendStrings(out, *p.clues);
  }
  if (p.mask) {
    out += ",\"mask\":";
    json::appendStrings(out, *p.mask);
  }
  if (p.large) out += *p.large ? ",\"large\":true" : ",\"large\":false";
  if (p.perPage) out += ",\"perPage\":" + std::to_string(*p.perPage);
  if (p.hideLevel) out += *p.hideLevel ? ",\"hideLevel\":true" : ",\"hideLevel\":false";
  if (p.pointedWords) {
    out += ",\"pointedWords\":";
    json::appendStrings(out, *p.pointedWords);
  }
  if (p.nameLine) out += *p.nameLine ? ",\"nameLine\":true" : ",\"nameLine\":false";
}

std::optional<Puzzle> readPuzzle(std::string_view body) {
  rapidjson::Document doc;
  if (!parseFirstValue(body, doc)) return std::nullopt;
  Puzzle puzzle;
  if (!readRecord(doc, puzzle) || !puzzle.valid().empty()) return std::nullopt;
  return puzzle;
}

std::optional<PuzzleSet> readPuzzles(std::string_view body) {
  const size_t start = body.find_first_not_of(" \t\r\n");
  if (start != std::string_view::npos && body[start] == '[') return readSet(body.substr(0, kSetLimit));
  std::optional<Puzzle> puzzle = readPuzzle(body.substr(0, kPuzzleLimit));
  if (!puzzle) return std::nullopt;
  PuzzleSet set;
  set.versions.push_back(std::move(*puzzle));
  set.single = true;
  return set;
}

std::string wireJson(const Puzzle& p) {
  std::string out;
  appendWire(out, p);
  return out;
}

std::string wireJson(const PuzzleSet& set) {
  if (set.single) return wireJson(set.versions.front());
  std::string out;
  size_t room = 2;
  for (const Puzzle& p : set.versions) room += wireSize(p);
  out.reserve(room);
  out += '[';
  for (size_t i = 0; i < set.versions.size(); ++i) {
    if (i) out += ',';
    appendWire(out, set.versions[i]);
  }
  out += ']';
  return out;
}

}  // namespace velorin
