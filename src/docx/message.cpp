// The hidden message's parts of the two pages.
#include "docx/message.h"

#include "docx/geometry.h"
#include "docx/markup.h"
#include "docx/text_lines.h"
#include "docx/text_runs.h"
#include "record/utf8.h"

namespace velorin {
namespace {

using namespace geometry;

// Builds the hidden message's paragraphs for the puzzle page and the solution page, and counts the
// room those paragraphs take. The markup and the room are made from the same texts and the same
// sizes, so a change to one must reach the other or the page fit goes wrong. The counts of letters
// and free cells decide which sentence introduces the blanks. The functions that write or measure
// the message dereference it unchecked, so hasMessage must hold before they are called.
constexpr const char* kSentence =
    "מצאתם את כל המילים? האותיות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט:";
constexpr const char* kAnswer = "המשפט הנסתר: ";
constexpr int kSentenceBefore = 200, kSentenceAfter = 160;

struct Sizes {
  int sentence, blank, answer;
};
// At the smallest text size, 12, this gives 10 for the sentence, 14 for the blanks and 12 for the
// answer.
Sizes sizesAt(int textSize) { return {textSize - 2, textSize + 2, textSize}; }

// A blank is two underscores, wide enough to write a letter above; the
// blanks of a word are held together by no-break spaces, and three spaces
// part the words.
constexpr const char* kBlank = "__";
constexpr const char* kInWord = "\u00A0";
constexpr const char* kBetweenWords = "   ";

// Groups {3, 2} give three blanks, the wide gap, then two blanks; no groups give an empty text.
std::string blanksText(const std::vector<int>& groups) {
  std::string out;
  for (size_t g = 0; g < groups.size(); ++g) {
    if (g) out += kBetweenWords;
    for (int k = 0; k < groups[g]; ++k) {
      if (k) out += kInWord;
      out += kBlank;
    }
  }
  return out;
}

RunLook navy(int size, bool bold = false) { return RunLook{size, bold, kNavy, true, RunFont::text}; }

}  // namespace

bool hasMessage(const Puzzle& p) { return p.message && !p.message->empty(); }

int messageLength(const Puzzle& p) {
  int letters = 0;
  if (hasMessage(p)) {
    for (const int group : blankGroups(*p.message)) letters += group;
  }
  return letters;
}

int freeCells(const Puzzle& p) {
  const size_t n = p.grid.size();
  std::vector<bool> covered(n * n, false);
  for (const Place& pl : p.places.value_or(std::vector<Place>{})) {
    // Steps from the word's first cell along its direction, which may be negative. Every place
    // must lie inside the grid. A cell where words cross is marked twice but counted once.
    for (int64_t k = 0; k < pl.n; ++k) covered[(pl.r + k * pl.dr) * n + pl.c + k * pl.dc] = true;
  }
  int free = 0;
  for (size_t r = 0; r < n; ++r) {
    for (size_t c = 0; c < n; ++c) free += !covered[r * n + c] && onShape(p, r, c);
  }
  return free;
}

std::string lettersText(int letters) {
  return letters == 1 ? "אות אחת" : std::to_string(letters) + " אותיות";
}

bool shortMessage(const Puzzle& p) {
  const int m = messageLength(p);
  // A message that exactly fills the free cells is not short, nor is one without Hebrew letters,
  // whose length is 0.
  return m > 0 && m < freeCells(p);
}

std::string messageSentence(const Puzzle& p) {
  if (!shortMessage(p)) return kSentence;
  return "מצאתם את כל המילים? האותיות הראשונות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט (המסר הנסתר: " +
         lettersText(messageLength(p)) + "):";
}

std::vector<int> blankGroups(std::string_view message) {
  std::vector<int> groups;
  int letters = 0;
  bool inWord = false;
  // Runs of white space add no empty group, because inWord is already false at the second one.
  auto endWord = [&] {
    if (inWord && letters > 0) groups.push_back(letters);
    letters = 0;
    inWord = false;
  };
  for (size_t at = 0; at < message.size();) {
    const utf8::CodePoint c = utf8::next(message, at);
    at += c.length;
    if (c.valid && utf8::isWhiteSpace(c.value)) {
      endWord();
      continue;
    }
    inWord = true;
    // The range holds the final forms but not the points, which belong to the word without adding
    // a blank. "שלום, 12 עולם" gives {4, 4}: the comma is not counted and "12" leaves no group.
    if (c.valid && c.value >= 0x05D0 && c.value <= 0x05EA) ++letters;
  }
  // The last word may have no white space after it, so it is closed here.
  endWord();
  return groups;
}

std::string messageBlock(const Puzzle& p, int textSize) {
  const Sizes sizes = sizesAt(textSize);
  std::string out =
      paragraph(kSentenceBefore, kSentenceAfter, "center", run(messageSentence(p), navy(sizes.sentence)));
  // Underscores and spaces only: a right-to-left run lays the words out from the right.
  RunLook blank = navy(sizes.blank);
  blank.font = RunFont::arial;
  out += paragraph(0, "center", run(blanksText(blankGroups(*p.message)), blank));
  return out;
}

std::string messageAnswer(const Puzzle& p, int textSize) {
  const int size = sizesAt(textSize).answer;
  return paragraph(0, "center", run(kAnswer, navy(size, true)) + directionalRuns(*p.message, navy(size), size));
}

// The blanks wrap like words: a word's blanks are held together by their no-break spaces.
MessageRoom messageBlockRoom(const Puzzle& p, int textSize) {
  const Sizes sizes = sizesAt(textSize);
  // Each part's lines are weighted by its own size: at text size 26, one line of each gives 24 +
  // 28 = 52, with 200 + 160 = 360 twips of spacing.
  return {sizes.sentence * estimatedLines(messageSentence(p), sizes.sentence, kTextWidth) +
              sizes.blank * estimatedLines(blanksText(blankGroups(*p.message)), sizes.blank, kTextWidth),
          kSentenceBefore + kSentenceAfter};
}

MessageRoom messageAnswerRoom(const Puzzle& p, int textSize) {
  const int size = sizesAt(textSize).answer;
  // The label is measured together with the message because they share one paragraph and wrap as
  // one text.
  return {size * estimatedLines(std::string(kAnswer) + *p.message, size, kTextWidth), 0};
}

}  // namespace velorin
