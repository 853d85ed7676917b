// The page assets, built into the executable from the web folder.
#pragma once
#include <string_view>

namespace velorin::assets {
// The pages, assembled at build time; the server fills in what only a run
// knows: "__TOKEN__", "__CREDITJSON__" and, in the print page, "__PUZZLE__".
extern const std::string_view studioPage;
extern const std::string_view printPage;
// The one-file solving page, whole but for "__PUZZLE__".
extern const std::string_view solvePage;
extern const std::string_view emblemPng;  // 192x192 PNG with alpha, also in the Word files
// Where a record goes: at its first occurrence, in the print page at each
// request and in the solving page at each save.
inline constexpr std::string_view kPuzzlePlaceholder = "__PUZZLE__";
}  // namespace velorin::assets
