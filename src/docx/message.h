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

// One group of blanks for each word of the message (split at white space),
// as many as the word has Hebrew letters; a word without any gives none.
std::vector<int> blankGroups(std::string_view message);

// The puzzle page's part, under the word list or its sentence: the sentence
// that tells what the leftover letters make, and the line of blanks.
std::string messageBlock(const Puzzle& p);

// The solution page's line under the grid: "המשפט הנסתר: " and the message.
std::string messageAnswer(const Puzzle& p);

// What the page fit counts of these: lines weighted by their size in
// half-points, and the twips of space around them.
struct MessageRoom {
  int sizedLines = 0;
  int spacing = 0;
};
MessageRoom messageBlockRoom(const Puzzle& p);
MessageRoom messageAnswerRoom(const Puzzle& p);

}  // namespace velorin
