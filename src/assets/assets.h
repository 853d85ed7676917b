// The page assets, built into the executable from the web folder.
#pragma once
#include <string_view>

namespace velorin::assets {
extern const std::string_view studioPage;   // studio page template, its scripts assembled in
extern const std::string_view printPage;    // print page template
extern const std::string_view sheetStyle;   // style of one A4 sheet
extern const std::string_view sheetScript;  // drawSheet
extern const std::string_view emblemPng;    // 192x192 PNG with alpha
extern const std::string_view logoWebp;     // 800x762 WebP with alpha
}  // namespace velorin::assets
