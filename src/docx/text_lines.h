// How many lines a paragraph's text takes, estimated from the fonts' widths.
#pragma once
#include <string_view>

namespace velorin {

// Lines of text at a font size (half-points) in a width (twips), wrapped at
// spaces as a word processor wraps them. Every character is given the
// widest advance it has in the fonts the document names (David, Arial) or
// their metric-compatible stand-ins, measured at build time, and a margin
// more, so the estimate may count a line too many, never one too few.
// Sheets without clues, a message or a label keep the first layout's
// per-letter upper bounds, so their documents keep their bytes.
enum class Widths { measured, first };
int estimatedLines(std::string_view text, int size, int width, Widths widths = Widths::measured);

}  // namespace velorin
