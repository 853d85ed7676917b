// The fixed parts of the package and its core properties.
#include "docx/package_parts.h"

#include "docx/namespaces.h"
#include "docx/xml_text.h"

namespace velorin {
namespace {

// Wraps finished Relationship elements in their root. The body goes in unescaped, so it must
// already be valid markup, as relationship() returns it.
std::string relationships(std::string_view body) {
  std::string out = ns::kDeclaration;
  out += std::string(R"(<Relationships xmlns=")") + ns::kPackageRelationships + R"(">)";
  out += body;
  out += "</Relationships>";
  return out;
}

// The values are written into the attributes without escaping, so a quote or ampersand in one
// would break the XML; the callers here pass only fixed text. An id must be unique within its own
// .rels part.
std::string relationship(std::string_view id, std::string_view type, std::string_view target) {
  return std::string(R"(<Relationship Id=")") + std::string(id) + R"(" Type=")" + std::string(type) +
         R"(" Target=")" + std::string(target) + R"("/>)";
}

}  // namespace

std::string contentTypesXML() {
  std::string out = ns::kDeclaration;
  out += std::string(R"(<Types xmlns=")") + ns::kContentTypes + R"(">)";
  // A Default types parts by extension and an Override types one part by its absolute name, taking
  // precedence. Without its Override, document.xml would count as plain application/xml. A part
  // with a new extension needs an entry here too.
  out += R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Default Extension="png" ContentType="image/png"/>)"
         R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
         R"(<Override PartName="/word/footer1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml"/>)"
         R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)"
         "</Types>";
  return out;
}

std::string packageRelsXML() {
  // Targets at this level are relative to the package root. The core properties' type builds on
  // the package namespace, unlike the office document's type.
  return relationships(
      relationship("rId1", std::string(ns::kRelationships) + "/officeDocument", "word/document.xml") +
      relationship("rId2", std::string(ns::kPackageRelationships) + "/metadata/core-properties",
                   "docProps/core.xml"));
}

std::string documentRelsXML() {
  // The target is relative to the folder of document.xml, so it means word/footer1.xml, the name
  // typed in contentTypesXML().
  return relationships(relationship("rIdFooter", std::string(ns::kRelationships) + "/footer", "footer1.xml"));
}

std::string footerRelsXML() {
  // Ids are resolved per source part, so the emblem is tied to the footer and the document's own
  // markup cannot use this id.
  return relationships(relationship("rIdEmblem", std::string(ns::kRelationships) + "/image", "media/emblem.png"));
}

std::string coreXML(std::string_view title) {
  std::string out = ns::kDeclaration;
  out += std::string(R"(<cp:coreProperties xmlns:cp=")") + ns::kCoreProperties + R"(" xmlns:dc=")" +
         ns::kDublinCore + R"(">)";
  // The title is the one value here that comes from outside, hence the escaping.
  out += "<dc:title>" + escapeText(title) + "</dc:title>";
  out += "<dc:creator>Velorin של Kelmora</dc:creator></cp:coreProperties>";
  return out;
}

}  // namespace velorin
