# Turns the page assets into one C++ source of byte arrays, so the executable
# reads no file at run time. Run as: cmake -DWEB=<web folder> -DOUT=<file.cpp> -P embed.cmake
#
# A page may pull a script file into itself with a line holding only
#   /*@include NAME*/
# which is replaced by the file web/NAME. This lets the page's scripts live
# in files of their own that Node can test, while the page stays one text.

function(read_with_includes path result)
  file(READ "${path}" text)
  string(REGEX MATCHALL "/\\*@include [A-Za-z0-9_./-]+\\*/" markers "${text}")
  foreach(marker IN LISTS markers)
    string(REGEX REPLACE "/\\*@include ([A-Za-z0-9_./-]+)\\*/" "\\1" name "${marker}")
    file(READ "${WEB}/${name}" part)
    string(REPLACE "${marker}" "${part}" text "${text}")
  endforeach()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

function(emit name path out)
  if(path MATCHES "\\.(html|css|js)$")
    read_with_includes("${path}" text)
    file(WRITE "${OUT}.tmp" "${text}")
    file(READ "${OUT}.tmp" hex HEX)
    file(REMOVE "${OUT}.tmp")
  else()
    file(READ "${path}" hex HEX)
  endif()
  string(LENGTH "${hex}" hexlen)
  math(EXPR size "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  set(${out} "${${out}}static const unsigned char ${name}Bytes[] = {\n${bytes}0};\nconst std::string_view ${name}(reinterpret_cast<const char*>(${name}Bytes), ${size});\n\n" PARENT_SCOPE)
endfunction()

set(code "// Generated from the web folder at build time; do not edit.\n#include \"assets.h\"\n\nnamespace velorin::assets {\n\n")
emit(studioPage  "${WEB}/studio.html" code)
emit(printPage   "${WEB}/print.html"  code)
emit(sheetStyle  "${WEB}/sheet.css"   code)
emit(sheetScript "${WEB}/sheet.js"    code)
emit(emblemPng   "${WEB}/emblem.png"  code)
emit(logoWebp    "${WEB}/logo.webp"   code)
string(APPEND code "}  // namespace velorin::assets\n")

# Rewrite only when changed, so an unchanged page does not rebuild the program.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT "${old}" STREQUAL "${code}")
  file(WRITE "${OUT}" "${code}")
endif()
