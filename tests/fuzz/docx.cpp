// Fuzz target: every puzzle or class set body that validation accepts, made
// into a Word document. The bytes must be a whole ZIP archive of the eight parts in
// their order (read back by our own reader), every XML part must be
// well-formed (expat), the title property must read back as the file's base
// name and the emblem must be unchanged. With VELORIN_FUZZ_DOCX_OUT set to a
// folder, each document is also written there, so that bench/fuzz.sh can
// have Python's zipfile read them all.
#include <expat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "assets.h"
#include "docx/build_docx.h"
#include "property.h"
#include "record/file_name.h"
#include "record/utf8.h"
#include "record/wire.h"
#include "zip_reader.h"

using namespace velorin;
using fuzz::require;

namespace {

struct Parsed {
  bool wellFormed = false;
  std::string title;  // the text of dc:title
};

// Parses one XML part whole; gathers the text of dc:title on the way.
Parsed parseXml(const std::string& xml) {
  struct State {
    int inTitle = 0;
    std::string title;
  } state;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char**) {
        if (std::string_view(name) == "dc:title") ++static_cast<State*>(data)->inTitle;
      },
      [](void* data, const XML_Char* name) {
        if (std::string_view(name) == "dc:title") --static_cast<State*>(data)->inTitle;
      });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto* s = static_cast<State*>(data);
    if (s->inTitle) s->title.append(text, static_cast<size_t>(length));
  });
  Parsed parsed;
  parsed.wellFormed = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
  parsed.title = std::move(state.title);
  XML_ParserFree(parser);
  return parsed;
}

// The name without the characters XML cannot hold, which the writer drops
// (the name is valid UTF-8 without control characters already).
std::string asXmlReadsIt(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const utf8::CodePoint c = utf8::next(name, i);
    if (c.valid && c.value != 0xFFFE && c.value != 0xFFFF) out.append(name, i, c.length);
    i += c.length;
  }
  return out;
}

void keep(const std::string& bytes) {
  static const char* folder = std::getenv("VELORIN_FUZZ_DOCX_OUT");
  if (!folder || !*folder) return;
  std::ofstream(std::string(folder) + "/" + std::to_string(std::hash<std::string>{}(bytes)) + ".docx",
                std::ios::binary)
      << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const std::optional<PuzzleSet> set = readPuzzles(body.substr(0, kSetLimit));
  if (!set) return 0;

  const DocxResult docx = buildDocx(*set, fileName(*set));
  require(!docx.error, "a valid puzzle always makes a document");
  keep(docx.bytes);

  const fuzz::ZipArchive zip = fuzz::readZip(docx.bytes);
  if (!zip.error.empty()) std::fprintf(stderr, "%s\n", zip.error.c_str());
  require(zip.error.empty(), "the document is a whole ZIP archive");
  static const char* const kParts[] = {
      "[Content_Types].xml",         "_rels/.rels",       "docProps/core.xml", "word/_rels/document.xml.rels",
      "word/_rels/footer1.xml.rels", "word/document.xml", "word/footer1.xml",  "word/media/emblem.png"};
  require(zip.entries.size() == 8, "the archive holds eight parts");
  for (size_t i = 0; i < 8; ++i) require(zip.entries[i].name == kParts[i], "the parts come in their order");

  for (size_t i = 0; i < 7; ++i) {
    require(parseXml(zip.entries[i].data).wellFormed, "every XML part is well-formed");
  }
  require(parseXml(zip.entries[2].data).title == asXmlReadsIt(fileName(*set)),
          "the title property reads back as the file's base name");
  require(zip.entries[7].data == assets::emblemPng, "the emblem is stored unchanged");
  return 0;
}
