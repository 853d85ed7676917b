# base64_of_file(<path> <variable>): the file's bytes in Base64 (RFC 4648,
# with "=" padding), for the images that the pages carry as data URLs.
# base64_of_hex(<hex> <variable>): the same of bytes given as hex digits, for
# the digests that a page's security policy names.
#
# CMake has no Base64 of its own. Three hex digits are 12 bits, exactly two
# Base64 digits, so the file's hex text is cut into groups of three and each
# group looked up in a table of all 4096 of them, made once, when this file
# is included.

function(_base64_table)
  set(digits 0 1 2 3 4 5 6 7 8 9 a b c d e f)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  set(a 0)
  foreach(ha IN LISTS digits)
    set(b 0)
    foreach(hb IN LISTS digits)
      # ha and hb's two high bits make the first digit; hb's two low bits
      # and hc the second.
      math(EXPR first "${a} * 4 + ${b} / 4")
      math(EXPR run "${b} % 4 * 16")
      string(SUBSTRING "${alphabet}" ${first} 1 head)
      string(SUBSTRING "${alphabet}" ${run} 16 tails)
      set(c 0)
      foreach(hc IN LISTS digits)
        string(SUBSTRING "${tails}" ${c} 1 tail)
        set(_BASE64_${ha}${hb}${hc} "${head}${tail}" PARENT_SCOPE)
        math(EXPR c "${c} + 1")
      endforeach()
      math(EXPR b "${b} + 1")
    endforeach()
    math(EXPR a "${a} + 1")
  endforeach()
endfunction()
_base64_table()

function(base64_of_file path result)
  file(READ "${path}" hex HEX)
  base64_of_hex("${hex}" text)
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

function(base64_of_hex hex result)
  string(TOLOWER "${hex}" hex)
  string(LENGTH "${hex}" length)
  math(EXPR rest "${length} / 2 % 3")
  # Zero bits up to a whole group of three bytes; the digits made only of
  # them become "=" below.
  if(rest EQUAL 1)
    string(APPEND hex "0000")
  elseif(rest EQUAL 2)
    string(APPEND hex "00")
  endif()
  string(REGEX REPLACE "(...)" "\\1;" groups "${hex}")
  set(text "")
  foreach(group IN LISTS groups)
    string(APPEND text "${_BASE64_${group}}")
  endforeach()
  if(rest EQUAL 1)
    string(REGEX REPLACE "..$" "==" text "${text}")
  elseif(rest EQUAL 2)
    string(REGEX REPLACE ".$" "=" text "${text}")
  endif()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()
