# Assembles the pages from the web folder into whole files: everything
# that is fixed when the program is built goes in here, so the server only
# fills what changes while it runs (the token, the credit line, the puzzle).
# Run as:
#   cmake -DWEB=<web folder> -DOUT=<folder> -DPRODUCT=<name> -DVERSION=<x.y.z> -P pages.cmake
# It writes OUT/studio.html, OUT/print.html and OUT/solve.html (the one-file
# solving page that the program saves, around a puzzle it fills in); the
# executable embeds them, and the browser tests load them.
#
# A line holding only
#   /*@include NAME*/
# becomes the file web/NAME. This lets the page's scripts and style live in
# files of their own that Node can test, while each page stays one text.

include(${CMAKE_CURRENT_LIST_DIR}/base64.cmake)

function(read_with_includes name result)
  file(READ "${WEB}/${name}" text)
  string(REGEX MATCHALL "/\\*@include [A-Za-z0-9_./-]+\\*/" markers "${text}")
  foreach(marker IN LISTS markers)
    string(REGEX REPLACE "/\\*@include ([A-Za-z0-9_./-]+)\\*/" "\\1" part "${marker}")
    file(READ "${WEB}/${part}" part)
    string(REPLACE "${marker}" "${part}" text "${text}")
  endforeach()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

read_with_includes(sheet.css sheet_style)
read_with_includes(solve.css solve_style)
read_with_includes(solve-app.js solve_script)
# The sheet script draws its board with the board script, which goes in first.
read_with_includes(board.js board_script)
read_with_includes(sheet.js sheet_script)
string(PREPEND sheet_script "${board_script}\n")
# Then the sheets' layout on the page, which draws them with the sheet script.
read_with_includes(sheet-pages.js pages_script)
string(APPEND sheet_script "\n${pages_script}")
base64_of_file("${WEB}/emblem.png" emblem)
base64_of_file("${WEB}/logo.webp" logo)

# Each step replaces every occurrence, in this order; none of the inserted
# texts holds a placeholder.
set(steps
  __PAGECSS__ sheet_style
  __PAGEJS__ sheet_script
  __EMBLEM__ emblem_url
  __LOGO__ logo_url
  __TITLE__ PRODUCT
  __VERSION__ VERSION)
set(emblem_url "data:image/png;base64,${emblem}")
set(logo_url "data:image/webp;base64,${logo}")

# The saved solving page may run only its own script and style: its security
# policy names them by their digests, taken here from the very texts it holds.
function(csp_digest text result)
  string(SHA256 hex "${text}")
  base64_of_hex("${hex}" digest)
  set(${result} "'sha256-${digest}'" PARENT_SCOPE)
endfunction()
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
  read_with_includes(${page} text)
  set(rest ${steps})
  while(rest)
    list(POP_FRONT rest placeholder variable)
    string(REPLACE "${placeholder}" "${${variable}}" text "${text}")
  endwhile()
  inline_digests("${text}" script script_digests)
  inline_digests("${text}" style style_digests)
  string(REPLACE "__SCRIPTDIGESTS__" "${script_digests}" text "${text}")
  string(REPLACE "__STYLEDIGESTS__" "${style_digests}" text "${text}")
  # Rewritten only when changed, so an unchanged page does not rebuild the program.
  set(old "")
  if(EXISTS "${OUT}/${page}")
    file(READ "${OUT}/${page}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${OUT}/${page}" "${text}")
  endif()
endforeach()
