// The hidden message: its sentence and line of blanks on the puzzle page,
// its answer on the solution page.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "record/puzzle.h"

namespace velorin {

// Whether the version hides a message (one that is not empty).
bool hasMessage(const Puzzle& p);

// The message's letters, one a cell: its Hebrew letters.
int messageLength(const Puzzle& p);

// The cells that no word covers, on the board's shape.
int freeCells(const Puzzle& p);

// "אות אחת", "12 אותיות": how long a message is, as the sheet says it.
std::string lettersText(int letters);

// Whether the message is shorter than the free cells: it takes the first of
// them, in reading order, and filler letters the rest.
bool shortMessage(const Puzzle& p);

// The puzzle page's sentence that introduces the blanks; for a short message
// it says that the first letters make it, and how many.
std::string messageSentence(const Puzzle& p);

// One group of blanks for each word of the message (split at white space),
// as many as the word has Hebrew letters; a word without any gives none.
std::vector<int> blankGroups(std::string_view message);

// The message's text sizes (half-points) follow the page's text size: at
// the full 26 the sentence is 24, the blanks 28 and the answer 26, and they
// shrink with it where a full page needs the room.
inline constexpr int kFullTextSize = 26;

// The puzzle page's part, under the word list or its sentence: the sentence
// that tells what the leftover letters make, and the line of blanks.
std::string messageBlock(const Puzzle& p, int textSize = kFullTextSize);

// The solution page's line under the grid: "המשפט הנסתר: " and the message.
std::string messageAnswer(const Puzzle& p, int textSize = kFullTextSize);

// What the page fit counts of these: lines weighted by their size in
// half-points, and the twips of space around them.
struct MessageRoom {
  int sizedLines = 0;
  int spacing = 0;
};
MessageRoom messageBlockRoom(const Puzzle& p, int textSize = kFullTextSize);
MessageRoom messageAnswerRoom(const Puzzle& p, int textSize = kFullTextSize);

}  // namespace velorin
