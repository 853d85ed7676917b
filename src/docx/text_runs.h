// Runs for a text that may mix Hebrew, Latin letters, digits and emoji.
#pragma once
#include <string>
#include <string_view>

#include "docx/markup.h"

namespace velorin {

// The text as runs split by direction, laid out as a unit of its own in the
// page's right-to-left paragraph (as an isolate would be): Hebrew runs carry
// w:rtl; Latin letters and digits go in runs without it, and so do the white
// space and signs between two of them; any other white space or sign takes
// the right-to-left side. A text whose first letter is Latin (or that has
// digits and no letter) is held between left-to-right marks, so that signs
// and digits at its ends stay with it. Emoji go in runs of their own in the emoji font at `emojiSize`.
// `look` gives the size, weight and colour of every run.
std::string directionalRuns(std::string_view text, const RunLook& look, int emojiSize);

// Whether the text holds at least one emoji and nothing else but white space.
bool onlyEmoji(std::string_view text);

}  // namespace velorin
