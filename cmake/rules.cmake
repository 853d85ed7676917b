# Writes the rules that the page and the program share (web/rules.js, one
# JSON table after "export const RULES =") into a C++ header. Run as:
#   cmake -DRULES=<web/rules.js> -DOUT=<rules.h> -P rules.cmake

include(${CMAKE_CURRENT_LIST_DIR}/write-if-changed.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/rules-table.cmake)

name(easy levels easy)
name(medium levels medium)
name(hard levels hard)
limit(versions mostVersions)
limit(large largeMostSize)
limit(halves perPageMostSize 2)
limit(quarters perPageMostSize 4)
limit(message messageMostLetters)
limit(clue clueMostLetters)

set(code "// Generated from web/rules.js at build time; do not edit.
#pragma once
#include <cstddef>

namespace velorin::rules {

// The levels' names, as the sheets and the documents write them.
inline constexpr const char* kEasyName = \"${easy}\";
inline constexpr const char* kMediumName = \"${medium}\";
inline constexpr const char* kHardName = \"${hard}\";
// The most versions in a class set.
inline constexpr size_t kMostVersions = ${versions};
// The largest board in large print.
inline constexpr size_t kLargeMostSize = ${large};
// The largest board two and four to a page.
inline constexpr size_t kHalvesMostSize = ${halves};
inline constexpr size_t kQuartersMostSize = ${quarters};
// The longest hidden message and the longest clue, in characters.
inline constexpr size_t kMessageMostLetters = ${message};
inline constexpr size_t kClueMostLetters = ${clue};

}  // namespace velorin::rules
")

write_if_changed("${OUT}" "${code}")
