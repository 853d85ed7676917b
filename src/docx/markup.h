// The small WordprocessingML templates that the body and the footer share.
#pragma once
#include <string>
#include <string_view>

namespace velorin {

// One right-to-left run: Arial for Latin, David for Hebrew, the same size (in
// half-points) for both scripts, spaces kept. The only place text is escaped.
std::string run(std::string_view text, int size, bool bold, std::string_view colour);

// One right-to-left, single-spaced paragraph with no space before it;
// `justify` is "center" or "right", `after` is in twips.
std::string paragraph(int after, std::string_view justify, std::string_view content);

// One single-line border of a table or paragraph; `width` in eighths of a point.
std::string border(std::string_view side, int width, std::string_view colour);

// The start of a right-to-left, centred table of fixed layout, up to the
// opening of its borders.
std::string tableStart();

}  // namespace velorin
