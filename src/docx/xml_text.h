// Text as it may stand inside the document's XML.
#pragma once
#include <string>
#include <string_view>

namespace velorin {

// Drops what XML 1.0 cannot hold (control characters other than tab, line
// feed and carriage return, U+FFFE, U+FFFF, and bytes that are not valid
// UTF-8), so no posted text can make a document unreadable; then replaces
// & ' < > " with their references, each character looked at once.
std::string escapeText(std::string_view text);

// The same, appended to `out`.
void appendEscaped(std::string& out, std::string_view text);

}  // namespace velorin
