// JSON output: escaping and the re-layout of raw values.
#include "json/json_text.h"

namespace velorin::json {
namespace {

// Builds JSON text in two ways: plain text is escaped into new string literals, and raw JSON is
// re-laid out by one scan that drops the spacing between tokens and passes each literal to
// copyString. Both ways apply the same escapes for <, >, & and U+2028/9. Raw values are not parsed
// or checked, so callers must pass well-formed JSON.
const char kHex[] = "0123456789abcdef";

// Copies one string literal starting at raw[i] (the opening quote) to out,
// escaping what the output rules escape; returns the index after it.
size_t copyString(std::string& out, std::string_view raw, size_t i) {
  out += '"';
  for (++i; i < raw.size(); ++i) {
    char c = raw[i];
    // An escape's first two bytes go through together, so the quote in \" does not end the literal
    // and existing escapes are not escaped twice.
    if (c == '\\') {
      out += c;
      out += raw[++i];
      continue;
    }
    if (c == '"') {
      out += c;
      return i + 1;
    }
    if (c == '<') out += "\\u003c";
    else if (c == '>') out += "\\u003e";
    else if (c == '&') out += "\\u0026";
    else if (raw.compare(i, 3, "\xE2\x80\xA8") == 0) out += "\\u2028", i += 2;
    else if (raw.compare(i, 3, "\xE2\x80\xA9") == 0) out += "\\u2029", i += 2;
    else out += c;
  }
  return i;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void newline(std::string& out, int depth) {
  out += '\n';
  out.append(static_cast<size_t>(depth) * 2, ' ');
}

// depth is the nesting level of the line being written. From depth 0, {"a":[]} becomes an opening
// brace, a line with two spaces and "a": [], then the closing brace on its own line.
std::string layout(std::string_view raw, bool indent, int depth) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    char c = raw[i];
    if (isSpace(c)) {
      ++i;
      continue;
    }
    if (c == '"') {
      i = copyString(out, raw, i);
      continue;
    }
    ++i;
    if (!indent) {
      out += c;
      continue;
    }
    if (c == '{' || c == '[') {
      out += c;
      size_t next = i;
      while (next < raw.size() && isSpace(raw[next])) ++next;
      // Looking past spacing first makes { } count as empty too; depth stays as it was because
      // both brackets are consumed here.
      if (next < raw.size() && (raw[next] == '}' || raw[next] == ']')) {
        out += raw[next];  // an empty object or array stays on one line
        i = next + 1;
      } else {
        newline(out, ++depth);
      }
    } else if (c == '}' || c == ']') {
      newline(out, --depth);
      out += c;
    } else if (c == ',') {
      out += c;
      newline(out, depth);
    } else if (c == ':') {
      out += ": ";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void appendStrings(std::string& out, const std::vector<std::string>& texts) {
  out += '[';
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i) out += ',';
    appendString(out, texts[i]);
  }
  out += ']';
}

void appendString(std::string& out, std::string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size(); ++i) {
    // Unsigned, so UTF-8 bytes from 0x80 up do not compare as below 0x20 where char is signed.
    unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '<': out += "\\u003c"; break;
      case '>': out += "\\u003e"; break;
      case '&': out += "\\u0026"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else if (text.compare(i, 3, "\xE2\x80\xA8") == 0) {
          out += "\\u2028";
          // The loop's own step takes the third byte of the sequence.
          i += 2;
        } else if (text.compare(i, 3, "\xE2\x80\xA9") == 0) {
          out += "\\u2029";
          i += 2;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

std::string quoted(std::string_view text) {
  std::string out;
  appendString(out, text);
  return out;
}

std::string compact(std::string_view raw) { return layout(raw, false, 0); }

std::string indented(std::string_view raw, int depth) { return layout(raw, true, depth); }

std::string object(const std::map<std::string, std::string>& members) {
  std::string out = "{";
  for (const auto& [name, value] : members) {
    // A length of 1 means only the brace is written, so the first member gets no comma.
    if (out.size() > 1) out += ',';
    appendString(out, name);
    out += ':';
    // Values go in unescaped, so each must already be JSON; a plain string has to pass through
    // quoted first.
    out += value;
  }
  out += '}';
  return out;
}

}  // namespace velorin::json
