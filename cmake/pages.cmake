# Assembles the pages from the web folder into whole files: everything
# that is fixed when the program is built goes in here, so the server only
# fills what changes while it runs (the token, the credit line, the puzzle).
# Run as:
#   cmake -DWEB=<web folder> -DOUT=<folder> -DESBUILD=<esbuild> -DPRODUCT=<name> -DVERSION=<x.y.z>
#         -P pages.cmake
# It writes OUT/studio.html, OUT/print.html and OUT/solve.html (the one-file
# solving page that the program saves, around a puzzle it fills in); the
# executable embeds them, and the browser tests load them.
#
# Each page's script is its folder's main.js (web/studio, web/print,
# web/solve) with every module it imports, bundled by esbuild into one
# script that the page holds inline.

include(${CMAKE_CURRENT_LIST_DIR}/base64.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/write-if-changed.cmake)
set(RULES "${WEB}/rules.js")
include(${CMAKE_CURRENT_LIST_DIR}/rules-table.cmake)

# The bundle of one page's modules. The same sources give the same bytes on
# every run and machine: esbuild runs from the source tree's root, so the
# file names it writes above each module are the same relative paths, and
# nothing else of the machine goes in. Every page's script runs in strict
# mode, a module or not.
function(bundle entry result)
  get_filename_component(root "${WEB}/.." ABSOLUTE)
  execute_process(
    COMMAND "${ESBUILD}" "web/${entry}" --bundle --format=iife --charset=utf8
            --legal-comments=none "--banner:js=\"use strict\";" --log-level=warning
    WORKING_DIRECTORY "${root}"
    OUTPUT_VARIABLE script
    ERROR_VARIABLE errors
    RESULT_VARIABLE failed)
  if(failed OR NOT errors STREQUAL "")
    message(FATAL_ERROR "esbuild could not bundle web/${entry}:\n${errors}")
  endif()
  # esbuild marks some expressions for later tree shaking with a comment that
  # would read as a placeholder; the page has no use for it.
  string(REPLACE "/* @__PURE__ */ " "" script "${script}")
  set(${result} "${script}" PARENT_SCOPE)
endfunction()

file(READ "${WEB}/sheet.css" sheet_style)
file(READ "${WEB}/studio.css" studio_style)
file(READ "${WEB}/solve.css" solve_style)
file(READ "${WEB}/word-banks.json" word_banks)
bundle(studio/main.js studio_script)
bundle(print/main.js print_script)
bundle(solve/main.js solve_script)
base64_of_file("${WEB}/emblem.png" emblem)
base64_of_file("${WEB}/logo.webp" logo)

# The limits that the form's fields hold to, from the shared rules, so that
# the page offers what the program accepts.
limit(most_versions mostVersions)
limit(message_most_letters messageMostLetters)

# Each step replaces every occurrence, in this order: the inserted scripts
# hold the build's own placeholders (the emblem) and the run's, and nothing
# inserted after them holds one.
set(steps
  __MOSTVERSIONS__ most_versions
  __MESSAGEMOSTLETTERS__ message_most_letters
  __PAGECSS__ sheet_style
  __STUDIOCSS__ studio_style
  __WORDBANKS__ word_banks
  __STUDIOJS__ studio_script
  __PRINTJS__ print_script
  __EMBLEM__ emblem_url
  __LOGO__ logo_url
  __TITLE__ PRODUCT
  __VERSION__ VERSION)
set(emblem_url "data:image/png;base64,${emblem}")
set(logo_url "data:image/webp;base64,${logo}")

# The digest of a page's script or style, as its security policy names it:
# taken here from the very text the page holds.
function(csp_digest text result)
  string(SHA256 hex "${text}")
  base64_of_hex("${hex}" digest)
  set(${result} "'sha256-${digest}'" PARENT_SCOPE)
endfunction()
# The saved solving page may run only its own script and style.
csp_digest("${solve_script}" solve_script_digest)
csp_digest("${solve_style}" solve_style_digest)
list(APPEND steps
  __SOLVECSS__ solve_style
  __SOLVEJS__ solve_script
  __SOLVEJSDIGEST__ solve_script_digest
  __SOLVECSSDIGEST__ solve_style_digest)

# The digests of a page's inline elements of one kind ("script" or
# "style"), for its security policy, each taken from the very text the page
# holds once assembled. A JSON data block is no script and needs none: what
# the server fills in while it runs goes only into those.
function(inline_digests text tag result)
  set(digests "")
  set(rest "${text}")
  string(LENGTH "</${tag}>" close_length)
  string(FIND "${rest}" "<${tag}" open)
  while(NOT open EQUAL -1)
    string(SUBSTRING "${rest}" ${open} -1 rest)
    string(FIND "${rest}" ">" start)
    string(SUBSTRING "${rest}" 0 ${start} opening)
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "</${tag}>" end)
    string(SUBSTRING "${rest}" 0 ${end} body)
    math(EXPR end "${end} + ${close_length}")
    string(SUBSTRING "${rest}" ${end} -1 rest)
    if(NOT opening MATCHES "type=\"application/json\"")
      csp_digest("${body}" digest)
      string(APPEND digests " ${digest}")
    endif()
    string(FIND "${rest}" "<${tag}" open)
  endwhile()
  string(STRIP "${digests}" digests)
  set(${result} "${digests}" PARENT_SCOPE)
endfunction()

foreach(page studio.html print.html solve.html)
  file(READ "${WEB}/${page}" text)
  set(rest ${steps})
  while(rest)
    list(POP_FRONT rest placeholder variable)
    string(REPLACE "${placeholder}" "${${variable}}" text "${text}")
  endwhile()
  inline_digests("${text}" script script_digests)
  inline_digests("${text}" style style_digests)
  string(REPLACE "__SCRIPTDIGESTS__" "${script_digests}" text "${text}")
  string(REPLACE "__STYLEDIGESTS__" "${style_digests}" text "${text}")
  write_if_changed("${OUT}/${page}" "${text}")
endforeach()
