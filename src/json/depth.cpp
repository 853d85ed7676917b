// The nesting depth of a JSON text, counted in one pass over its bytes.
#include "json/depth.h"

namespace velorin::json {

bool withinDepth(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  // A byte-order mark is skipped by some of the readers, so it is here too.
  const size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (depth == 0 && c != '[' && c != '{' && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
      return true;  // the first value is a string, number or word: no nesting
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      if (--depth <= 0) return true;  // the first value has ended (or the text is malformed)
    }
  }
  return true;
}

}  // namespace velorin::json
