# Writes the rules that the page and the program share (web/rules.js, one
# JSON table after "export const RULES =") into a C++ header. Run as:
#   cmake -DRULES=<web/rules.js> -DOUT=<rules.h> -P rules.cmake

file(READ "${RULES}" text)
string(FIND "${text}" "export const RULES = " at)
if(at EQUAL -1)
  message(FATAL_ERROR "${RULES} holds no \"export const RULES = \"")
endif()
math(EXPR at "${at} + 21")
string(SUBSTRING "${text}" ${at} -1 table)
string(FIND "${table}" "};" end)
math(EXPR end "${end} + 1")
string(SUBSTRING "${table}" 0 ${end} table)

# The rule at a path of keys; `where` names it for a message.
function(rule result)
  string(JOIN "." where ${ARGN})
  string(JSON value ERROR_VARIABLE error GET "${table}" ${ARGN})
  if(error)
    message(FATAL_ERROR "${RULES}: ${where}: ${error}")
  endif()
  set(where "${where}" PARENT_SCOPE)
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

# A name goes into a C++ string as it is, a limit into a number.
function(name result)
  rule(value ${ARGN})
  if(value MATCHES "[\"\\]")
    message(FATAL_ERROR "${RULES}: ${where} holds a quote or a backslash")
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()
function(limit result)
  rule(value ${ARGN})
  if(NOT value MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "${RULES}: ${where} is not a whole number above 0")
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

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

# Rewritten only when changed, so an unchanged table does not rebuild the program.
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL code)
  file(WRITE "${OUT}" "${code}")
endif()
