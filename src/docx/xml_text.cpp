// Escaping text for the document's XML, without characters XML cannot hold.
#include "docx/xml_text.h"

#include <cstddef>

#include "record/utf8.h"

namespace velorin {
namespace {

// Length of the valid UTF-8 sequence of an XML character starting at s[i],
// or 0 when the byte there must be dropped.
size_t allowedLength(std::string_view s, size_t i) {
  utf8::CodePoint c = utf8::next(s, i);
  if (!c.valid) return 0;
  char32_t cp = c.value;
  if (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') return 0;  // controls
  if (cp == 0xFFFE || cp == 0xFFFF) return 0;                         // not XML characters
  return c.length;
}

}  // namespace

std::string escapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

void appendEscaped(std::string& out, std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    size_t len = allowedLength(text, i);
    if (len == 0) {
      ++i;
      continue;
    }
    switch (text[i]) {
      case '&': out += "&amp;"; break;
      case '\'': out += "&#39;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&#34;"; break;
      default: out.append(text, i, len);
    }
    i += len;
  }
}

}  // namespace velorin
