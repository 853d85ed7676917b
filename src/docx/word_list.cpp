// The word list in columns, or the sentence that stands in its place.
#include "docx/word_list.h"

#include "docx/geometry.h"
#include "docx/markup.h"

namespace velorin {

using namespace geometry;

std::string listEntry(const std::string& word) { return "\u25CB  " + word; }

std::string wordList(const Puzzle& p) { return wordList(p, listSize(isLarge(p))); }

std::string wordList(const Puzzle& p, int size) {
  static const std::vector<std::string> kNone;
  const std::vector<std::string>& words = listedWords(p) ? *listedWords(p) : kNone;

  if (!p.showList) {
    std::string sentence = "בתפזורת מסתתרות " + std::to_string(words.size()) + " מילים. בהצלחה!";
    return paragraph(0, "center", run(sentence, size, true, kNavy));
  }

  const size_t k = listColumns(words.size());
  const std::string width = std::to_string(listColumnWidth(static_cast<int>(k)));
  std::string out = borderlessTableStart(k, width);

  for (size_t i = 0; i < words.size(); i += k) {
    out += "<w:tr>";
    for (size_t j = 0; j < k; ++j) {
      // Only the last row can run out of words; its spare cells stay empty.
      const std::string text = i + j < words.size() ? listEntry(words[i + j]) : "";
      out += R"(<w:tc><w:tcPr><w:tcW w:w=")" + width + R"(" w:type="dxa"/></w:tcPr>)";
      out += paragraph(80, "right", run(text, size, false, kNavy));
      out += "</w:tc>";
    }
    out += "</w:tr>";
  }
  out += "</w:tbl>";
  return out;
}

}  // namespace velorin
