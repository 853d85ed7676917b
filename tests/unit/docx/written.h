// What the Word writer writes for one puzzle, as the tests read it: the whole
// text of word/document.xml, one of its pages, and the grid on a page, all cut
// from what writeDocumentXML hands on, so the tests see the document's own bytes.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "docx/document.h"
#include "record/puzzle.h"
#include "record/puzzle_set.h"

namespace velorin::written {

inline std::string documentText(std::span<const Puzzle> versions) {
  std::string out;
  writeDocumentXML(versions, [&out](std::string_view piece) { out += piece; });
  return out;
}

inline std::string documentText(const Puzzle& p) { return documentText(std::span<const Puzzle>(&p, 1)); }
inline std::string documentText(const PuzzleSet& set) { return documentText(std::span<const Puzzle>(set.versions)); }

// The body of the puzzle's puzzle page, or of its solution page (written as
// if the puzzle asked for one), without the page break between them.
inline std::string pageOf(const Puzzle& p, bool solution) {
  static const std::string kBreak = R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)";
  Puzzle asked = p;
  asked.solution = p.solution || solution;
  const std::string xml = documentText(asked);
  const size_t body = xml.find("<w:body>") + std::string_view("<w:body>").size();
  const size_t between = xml.find(kBreak, body);
  const size_t from = solution ? between + kBreak.size() : body;
  const size_t to = solution || between == std::string::npos ? xml.find("<w:sectPr", from) : between;
  return xml.substr(from, to - from);
}

// The letter grid's table on that page.
inline std::string gridOf(const Puzzle& p, bool solution) {
  const std::string page = written::pageOf(p, solution);
  const size_t from = page.find("<w:tbl>");
  return page.substr(from, page.find("</w:tbl>", from) + std::string_view("</w:tbl>").size() - from);
}

}  // namespace velorin::written
