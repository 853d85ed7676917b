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

constexpr const char* kSentence =
    "מצאתם את כל המילים? האותיות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט:";
constexpr const char* kAnswer = "המשפט הנסתר: ";
constexpr int kSentenceSize = 24, kBlankSize = 28, kAnswerSize = 26;
constexpr int kSentenceBefore = 200, kSentenceAfter = 160;

// A blank is two underscores, wide enough to write a letter above; the
// blanks of a word are held together by no-break spaces, and three spaces
// part the words. Widths in ems of Arial, a little generous.
constexpr const char* kBlank = "__";
constexpr const char* kInWord = "\u00A0";
constexpr const char* kBetweenWords = "   ";
constexpr double kBlankWidth = 1.15, kSpaceWidth = 0.3;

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

// Lines of the blanks in the page's width: words wrap whole, and a word
// longer than a line breaks.
int blankLines(const std::vector<int>& groups) {
  const double line = kTextWidth / (10.0 * kBlankSize);
  int lines = 1;
  double used = 0;
  for (int blanks : groups) {
    const double word = blanks * kBlankWidth + (blanks - 1) * kSpaceWidth;
    const double gap = used > 0 ? 3 * kSpaceWidth : 0;
    if (used > 0 && used + gap + word > line) {
      ++lines;
      used = word;
    } else {
      used += gap + word;
    }
    for (; used > line; used -= line) ++lines;
  }
  return lines;
}

RunLook navy(int size, bool bold = false) { return RunLook{size, bold, kNavy, true, RunFont::text}; }

}  // namespace

bool hasMessage(const Puzzle& p) { return p.message && !p.message->empty(); }

std::vector<int> blankGroups(std::string_view message) {
  std::vector<int> groups;
  int letters = 0;
  bool inWord = false;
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
    if (c.valid && c.value >= 0x05D0 && c.value <= 0x05EA) ++letters;
  }
  endWord();
  return groups;
}

std::string messageBlock(const Puzzle& p) {
  std::string out = paragraph(kSentenceBefore, kSentenceAfter, "center", run(kSentence, navy(kSentenceSize)));
  // Underscores and spaces only: a right-to-left run lays the words out from the right.
  RunLook blank = navy(kBlankSize);
  blank.font = RunFont::arial;
  out += paragraph(0, "center", run(blanksText(blankGroups(*p.message)), blank));
  return out;
}

std::string messageAnswer(const Puzzle& p) {
  return paragraph(0, "center", run(kAnswer, navy(kAnswerSize, true)) + directionalRuns(*p.message, navy(kAnswerSize), kAnswerSize));
}

MessageRoom messageBlockRoom(const Puzzle& p) {
  return {kSentenceSize * estimatedLines(kSentence, kSentenceSize, kTextWidth) +
              kBlankSize * blankLines(blankGroups(*p.message)),
          kSentenceBefore + kSentenceAfter};
}

MessageRoom messageAnswerRoom(const Puzzle& p) {
  return {kAnswerSize * estimatedLines(std::string(kAnswer) + *p.message, kAnswerSize, kTextWidth), 0};
}

}  // namespace velorin
