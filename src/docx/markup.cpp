// Small WordprocessingML pieces: runs, paragraphs, borders, tables.
#include "docx/markup.h"

#include "docx/xml_text.h"

namespace velorin {

std::string run(std::string_view text, int size, bool bold, std::string_view colour) {
  std::string s = std::to_string(size);
  std::string out = R"(<w:r><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="David"/>)";
  if (bold) out += "<w:b/><w:bCs/>";
  out += R"(<w:color w:val=")";
  out += colour;
  out += R"("/><w:sz w:val=")" + s + R"("/><w:szCs w:val=")" + s +
         R"("/><w:rtl/></w:rPr><w:t xml:space="preserve">)";
  out += escapeText(text);
  out += "</w:t></w:r>";
  return out;
}

std::string paragraph(int after, std::string_view justify, std::string_view content) {
  std::string out = R"(<w:p><w:pPr><w:bidi/><w:spacing w:before="0" w:after=")";
  out += std::to_string(after);
  out += R"(" w:line="240" w:lineRule="auto"/><w:jc w:val=")";
  out += justify;
  out += R"("/></w:pPr>)";
  out += content;
  out += "</w:p>";
  return out;
}

std::string border(std::string_view side, int width, std::string_view colour) {
  std::string out = "<w:";
  out += side;
  out += R"( w:val="single" w:sz=")" + std::to_string(width) + R"(" w:space="0" w:color=")";
  out += colour;
  out += R"("/>)";
  return out;
}

std::string tableStart() {
  return R"(<w:tbl><w:tblPr><w:bidiVisual/><w:jc w:val="center"/><w:tblLayout w:type="fixed"/><w:tblBorders>)";
}

}  // namespace velorin
