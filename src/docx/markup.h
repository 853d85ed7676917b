// The small WordprocessingML templates that the body and the footer share.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace velorin {

// The fonts of a run: Arial for Latin and David for Hebrew; Arial for every
// script (signs whose widths must be known); or the colour-emoji font.
enum class RunFont { text, arial, emoji };

// How a run looks: size in half-points for every script, weight, colour,
// whether it is a right-to-left run (w:rtl) and its fonts.
struct RunLook {
  int size = 24;
  bool bold = false;
  std::string_view colour;
  bool rtl = true;
  RunFont font = RunFont::text;
};

// One run of text, spaces kept. The only place text is escaped.
std::string run(std::string_view text, const RunLook& look);

// One right-to-left run: Arial for Latin, David for Hebrew, the same size (in
// half-points) for both scripts, spaces kept.
std::string run(std::string_view text, int size, bool bold, std::string_view colour);

// One right-to-left, single-spaced paragraph with no space before it;
// `justify` is "center" or "right", `after` is in twips.
std::string paragraph(int after, std::string_view justify, std::string_view content);

// The same with `before` twips of space above it.
std::string paragraph(int before, int after, std::string_view justify, std::string_view content);

// One single-line border of a table or paragraph; `width` in eighths of a point.
std::string border(std::string_view side, int width, std::string_view colour);

// The start of a right-to-left, centred table of fixed layout, up to the
// opening of its borders.
std::string tableStart();

// The start of such a table without borders and with `columns` columns of
// `width` twips each, up to its first row: the word and clue lists.
std::string borderlessTableStart(size_t columns, const std::string& width);

}  // namespace velorin
