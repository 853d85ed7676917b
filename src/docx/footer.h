// The footer of every page: a gold rule over the emblem and the credit line.
#pragma once
#include <string>

namespace velorin {

// The text of word/footer1.xml; the same for every document.
std::string footerXML();

}  // namespace velorin
