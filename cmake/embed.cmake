# Turns the assembled pages (cmake/pages.cmake) and the emblem, which the Word
# files carry, into one C++ source of byte arrays, so the executable reads no
# file at run time. Run as:
#   cmake -DPAGES=<assembled pages> -DWEB=<web folder> -DOUT=<file.cpp> -P embed.cmake

include(${CMAKE_CURRENT_LIST_DIR}/write-if-changed.cmake)

function(emit name path out)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hexlen)
  math(EXPR size "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  set(${out} "${${out}}static const unsigned char ${name}Bytes[] = {\n${bytes}0};\nconst std::string_view ${name}(reinterpret_cast<const char*>(${name}Bytes), ${size});\n\n" PARENT_SCOPE)
endfunction()

set(code "// Generated from the web folder at build time; do not edit.\n#include \"assets.h\"\n\nnamespace velorin::assets {\n\n")
emit(studioPage "${PAGES}/studio.html" code)
emit(printPage  "${PAGES}/print.html"  code)
emit(solvePage  "${PAGES}/solve.html"  code)
emit(emblemPng  "${WEB}/emblem.png"    code)
string(APPEND code "}  // namespace velorin::assets\n")

write_if_changed("${OUT}" "${code}")
