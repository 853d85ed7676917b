// How many lines a paragraph's text takes, estimated without the fonts.
#pragma once
#include <string_view>

namespace velorin {

// Lines of text at a font size (half-points) in a width (twips), wrapped at
// spaces as a word processor wraps them. Every character is given at least
// the width it has in the fonts the document names (David, Arial) or their
// usual stand-ins, so the estimate may count a line too many, never one
// too few.
int estimatedLines(std::string_view text, int size, int width);

}  // namespace velorin
