// Small WordprocessingML pieces: runs, paragraphs, borders, tables.
#include "docx/markup.h"

#include "docx/xml_text.h"

namespace velorin {
namespace {

// Builds each piece as a string that callers nest: runs go into paragraphs, and paragraphs into
// table cells. Only a run's text is escaped; the other arguments are inserted as they stand, so
// content must already be markup. The table starts leave elements open for the caller to close.
const char* fonts(RunFont font) {
  switch (font) {
    case RunFont::arial: return R"(<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial"/>)";
    case RunFont::emoji:
      return R"(<w:rFonts w:ascii="Segoe UI Emoji" w:hAnsi="Segoe UI Emoji" w:eastAsia="Segoe UI Emoji" w:cs="Segoe UI Emoji"/>)";
    case RunFont::text: break;
  }
  return R"(<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="David"/>)";
}

}  // namespace

// Weight and size are each written twice because Word reads the "Cs" forms for Hebrew; without
// them it would keep the default look.
std::string run(std::string_view text, const RunLook& look) {
  std::string s = std::to_string(look.size);
  std::string out = "<w:r><w:rPr>";
  out += fonts(look.font);
  if (look.bold) out += "<w:b/><w:bCs/>";
  out += R"(<w:color w:val=")";
  out += look.colour;
  out += R"("/><w:sz w:val=")" + s + R"("/><w:szCs w:val=")" + s + R"("/>)";
  if (look.rtl) out += "<w:rtl/>";
  // Without xml:space, Word drops spaces at the ends of a run, such as the footer's gap after the
  // emblem.
  out += R"(</w:rPr><w:t xml:space="preserve">)";
  out += escapeText(text);
  out += "</w:t></w:r>";
  return out;
}

std::string run(std::string_view text, int size, bool bold, std::string_view colour) {
  return run(text, RunLook{size, bold, colour, true, RunFont::text});
}

std::string paragraph(int after, std::string_view justify, std::string_view content) {
  return paragraph(0, after, justify, content);
}

std::string paragraph(int before, int after, std::string_view justify, std::string_view content) {
  std::string out = R"(<w:p><w:pPr><w:bidi/><w:spacing w:before=")";
  out += std::to_string(before);
  out += R"(" w:after=")";
  out += std::to_string(after);
  out += R"(" w:line="240" w:lineRule="auto"/><w:jc w:val=")";
  out += justify;
  out += R"("/></w:pPr>)";
  out += content;
  out += "</w:p>";
  return out;
}

// The footer's rule searches this text for w:space="0" and replaces it; written otherwise, the
// search fails and the replace throws.
std::string border(std::string_view side, int width, std::string_view colour) {
  std::string out = "<w:";
  out += side;
  out += R"( w:val="single" w:sz=")" + std::to_string(width) + R"(" w:space="0" w:color=")";
  out += colour;
  out += R"("/>)";
  return out;
}

// Stops inside w:tblBorders, so the caller adds its borders and closes that element before
// w:tblPr.
std::string tableStart() {
  return R"(<w:tbl><w:tblPr><w:bidiVisual/><w:jc w:val="center"/><w:tblLayout w:type="fixed"/><w:tblBorders>)";
}

// Cell margins are left at Word's default, which kListCellMargins counts on. Four list columns are
// 9906 / 4 = 2476 twips each.
std::string borderlessTableStart(size_t columns, const std::string& width) {
  std::string out = tableStart();
  for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
    out += std::string("<w:") + side + R"( w:val="nil"/>)";
  }
  out += "</w:tblBorders></w:tblPr><w:tblGrid>";
  for (size_t j = 0; j < columns; ++j) out += R"(<w:gridCol w:w=")" + width + R"("/>)";
  out += "</w:tblGrid>";
  return out;
}

}  // namespace velorin
