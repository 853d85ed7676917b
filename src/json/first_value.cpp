// The first JSON value of a body, found with rapidjson's reader.
#include "json/first_value.h"

#include "json/depth.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace velorin::json {

// The returned raw is a view into body, so body's bytes must outlive the result.
FirstValue firstValue(std::string_view body, bool truncated) {
  size_t start = body.find_first_not_of(" \t\r\n");
  // With nothing but spacing in a truncated body, the value may start past the limit, so that is
  // reported as too large rather than empty.
  if (start == std::string_view::npos) {
    return {{}, truncated ? "http: request body too large" : "EOF"};
  }
  // Must come before Parse, which recurses once per nested array or object.
  if (!withinDepth(body)) return {{}, kTooDeep};
  rapidjson::MemoryStream stream(body.data(), body.size());
  rapidjson::BaseReaderHandler<> ignore;
  rapidjson::Reader reader;
  // Stopping when done keeps bytes after the value from being an error; numbers kept as text
  // cannot fail for being out of range.
  rapidjson::ParseResult result =
      reader.Parse<rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseNumbersAsStringsFlag>(
          stream, ignore);
  size_t end = stream.Tell();
  if (result.IsError()) {
    // Reached when the first byte after the spacing is NUL, which the reader takes for the end of
    // input.
    if (result.Code() == rapidjson::kParseErrorDocumentEmpty) return {{}, "EOF"};
    if (result.Offset() >= body.size()) {
      return {{}, truncated ? "http: request body too large" : "unexpected EOF"};
    }
    return {{}, std::string(rapidjson::GetParseError_En(result.Code()))};
  }
  // A number that runs to the limit may go on past it.
  char first = body[start];
  // For example, "12" cut from "123" would otherwise be returned as 12.
  if (truncated && end >= body.size() && (first == '-' || (first >= '0' && first <= '9'))) {
    return {{}, "http: request body too large"};
  }
  std::string_view raw = body.substr(start, end - start);
  while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\r' ||
                          raw.back() == '\n')) {
    raw.remove_suffix(1);
  }
  return {raw, ""};
}

}  // namespace velorin::json
