// The footer of every page: the gold rule, the emblem and the credit line.
#include "docx/footer.h"

#include "docx/markup.h"
#include "docx/namespaces.h"
#include "record/credit.h"

namespace velorin {
namespace {

// The emblem as an inline picture, about 7.2 mm square, with no distance to
// the text; its relationship id is the footer's "rIdEmblem".
std::string emblemRun() {
  const char* side = "260000";  // EMU
  std::string out = R"(<w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0"><wp:extent cx=")";
  out += side;
  out += R"(" cy=")";
  out += side;
  out += R"("/><wp:docPr id="1" name="Kelmora"/><a:graphic xmlns:a=")";
  out += ns::kDrawingMain;
  out += R"("><a:graphicData uri=")";
  out += ns::kPicture;
  out += R"("><pic:pic xmlns:pic=")";
  out += ns::kPicture;
  out += R"("><pic:nvPicPr><pic:cNvPr id="1" name="emblem.png"/><pic:cNvPicPr/></pic:nvPicPr>)"
         R"(<pic:blipFill><a:blip r:embed="rIdEmblem"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
         R"(<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx=")";
  out += side;
  out += R"(" cy=")";
  out += side;
  out += R"("/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>)"
         R"(</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)";
  return out;
}

// A light gold line 6 points above the text.
std::string rule() {
  std::string b = border("top", 6, "E5C66E");
  const std::string from = R"(w:space="0")";
  b.replace(b.find(from), from.size(), R"(w:space="6")");
  return b;
}

// Word lays the line out by the Unicode bidirectional algorithm, which would
// take the closing quote and the separator into the Latin stretch that runs
// on into the address, and show the line scrambled. A right-to-left mark
// before the separator keeps them on the Hebrew side.
std::string creditText() {
  std::string text = kCreditLine;
  const size_t separator = text.find(" \u00B7 ");
  if (separator != std::string::npos) text.insert(separator, "\u200F");
  return text;
}

}  // namespace

std::string footerXML() {
  const char* grey = "6B7280";
  std::string out = ns::kDeclaration;
  out += std::string(R"(<w:ftr xmlns:w=")") + ns::kWordMain + R"(" xmlns:r=")" + ns::kRelationships +
         R"(" xmlns:wp=")" + ns::kWordDrawing + R"(">)";
  out += R"(<w:p><w:pPr><w:bidi/><w:pBdr>)" + rule() +
         R"(</w:pBdr><w:spacing w:before="120" w:after="0"/><w:jc w:val="center"/></w:pPr>)";
  out += emblemRun();
  out += run("  ", 18, false, grey);
  out += run(creditText(), 18, false, grey);
  out += "</w:p></w:ftr>";
  return out;
}

}  // namespace velorin
