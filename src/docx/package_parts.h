// The small parts of the package around the document and its footer.
#pragma once
#include <string>
#include <string_view>

namespace velorin {

std::string contentTypesXML();      // [Content_Types].xml
std::string packageRelsXML();       // _rels/.rels
std::string documentRelsXML();      // word/_rels/document.xml.rels
std::string footerRelsXML();        // word/_rels/footer1.xml.rels

// docProps/core.xml: the title and the fixed creator, nothing else, so no
// date or revision makes two builds of one puzzle differ.
std::string coreXML(std::string_view title);

}  // namespace velorin
