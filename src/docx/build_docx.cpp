// Assembling the Word package: the eight parts, zipped in a fixed order.
#include "docx/build_docx.h"

#include <span>
#include <string_view>
#include <utility>

#include "assets.h"
#include "docx/document.h"
#include "docx/footer.h"
#include "docx/package_parts.h"
#include "docx/too_full.h"
#include "docx/zip.h"

namespace velorin {
namespace {

// The six parts that are the same in every document, compressed once for all of them.
struct FixedParts {
  PackedEntry contentTypes, packageRels, documentRels, footerRels, footer, emblem;
  std::optional<std::string> error;
};

const FixedParts& fixedParts() {
  static const FixedParts parts = [] {
    FixedParts f;
    ZipWriter zip;
    const std::pair<std::string, PackedEntry*> texts[] = {
        {contentTypesXML(), &f.contentTypes}, {packageRelsXML(), &f.packageRels},
        {documentRelsXML(), &f.documentRels}, {footerRelsXML(), &f.footerRels},
        {footerXML(), &f.footer},
    };
    for (const auto& [text, packed] : texts) {
      if (!f.error) f.error = zip.pack(text, *packed);
    }
    if (!f.error) f.error = zip.pack(assets::emblemPng, f.emblem);
    return f;
  }();
  return parts;
}

}  // namespace

namespace {

DocxResult build(std::span<const Puzzle> versions, std::string_view name) {
  const FixedParts& fixed = fixedParts();
  if (fixed.error) return {{}, fixed.error};
  // A sheet that would run onto a second page is not written: the teacher is told what to shorten.
  // Sheets two or four to a page have room set by their parts and are not judged.
  const std::vector<LaidOutSheet> sheets = onePerPage(versions) ? laidOutSheets(versions) : std::vector<LaidOutSheet>{};
  if (std::optional<std::string> note = tooFullNote(sheets)) return {{}, std::move(note)};
  ZipWriter zip;
  std::optional<std::string> error;
  auto add = [&](std::string_view name, const auto& content) {
    if (!error) error = zip.add(name, content);
  };
  add("[Content_Types].xml", fixed.contentTypes);
  add("_rels/.rels", fixed.packageRels);
  add("docProps/core.xml", coreXML(name));
  add("word/_rels/document.xml.rels", fixed.documentRels);
  add("word/_rels/footer1.xml.rels", fixed.footerRels);
  // The body goes into the archive page by page as it is written.
  if (!error) error = zip.begin("word/document.xml");
  writeDocumentXML(versions, sheets, [&](std::string_view piece) {
    if (!error) error = zip.write(piece);
  });
  if (!error) error = zip.end();
  add("word/footer1.xml", fixed.footer);
  add("word/media/emblem.png", fixed.emblem);
  if (!error) error = zip.close();
  if (error) return {{}, std::move(error)};
  return {zip.bytes(), std::nullopt};
}

}  // namespace

DocxResult buildDocx(const Puzzle& p, std::string_view name) { return build(std::span<const Puzzle>(&p, 1), name); }

DocxResult buildDocx(const PuzzleSet& set, std::string_view name) { return build(set.versions, name); }

}  // namespace velorin
