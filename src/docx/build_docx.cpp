// Assembling the Word package: the eight parts, zipped in a fixed order.
#include "docx/build_docx.h"

#include <string_view>
#include <utility>

#include "assets.h"
#include "document.h"
#include "footer.h"
#include "package_parts.h"
#include "record/file_name.h"
#include "zip.h"

namespace velorin {

DocxResult buildDocx(const Puzzle& p) {
  // The title property is the saved file's base name.
  const std::pair<std::string_view, std::string> entries[] = {
      {"[Content_Types].xml", contentTypesXML()},
      {"_rels/.rels", packageRelsXML()},
      {"docProps/core.xml", coreXML(fileName(p.title))},
      {"word/_rels/document.xml.rels", documentRelsXML()},
      {"word/_rels/footer1.xml.rels", footerRelsXML()},
      {"word/document.xml", documentXML(p)},
      {"word/footer1.xml", footerXML()},
  };

  ZipWriter zip;
  for (const auto& [name, text] : entries) {
    if (auto error = zip.add(name, text)) return {{}, std::move(error)};
  }
  if (auto error = zip.add("word/media/emblem.png", assets::emblemPng)) return {{}, std::move(error)};
  if (auto error = zip.close()) return {{}, std::move(error)};
  return {zip.bytes(), std::nullopt};
}

}  // namespace velorin
