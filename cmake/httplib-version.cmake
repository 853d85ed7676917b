# Accepts only the cpp-httplib version that src/server/http_internals.h was
# written against. That file reaches past the library's public interface,
# which a new version may change without a word: an upgrade is a decision,
# taken by reading each of its uses again in the new header and then
# changing the version here.
#
# Included by CMakeLists.txt with HTTPLIB_HEADER set; also runs alone:
#   cmake -DHTTPLIB_HEADER=path/to/httplib.h -P cmake/httplib-version.cmake
set(VELORIN_HTTPLIB_VERSION 0.11.4)

file(STRINGS "${HTTPLIB_HEADER}" version_line LIMIT_COUNT 1
     REGEX "^#define CPPHTTPLIB_VERSION \"[^\"]*\"")
string(REGEX REPLACE "^#define CPPHTTPLIB_VERSION \"([^\"]*)\".*" "\\1" httplib_version "${version_line}")
if(NOT httplib_version STREQUAL VELORIN_HTTPLIB_VERSION)
  if(httplib_version STREQUAL "")
    set(httplib_version "of no version (it defines no CPPHTTPLIB_VERSION)")
  endif()
  message(FATAL_ERROR
    "${HTTPLIB_HEADER} is cpp-httplib ${httplib_version}, but the program is written against "
    "cpp-httplib ${VELORIN_HTTPLIB_VERSION}: src/server/http_internals.h uses parts of the library "
    "outside its public interface. scripts/fetch-httplib.sh fetches the version that this Debian "
    "release ships. To move to another version, check each use in http_internals.h against the "
    "new header, run the service tests, then set VELORIN_HTTPLIB_VERSION in "
    "cmake/httplib-version.cmake.")
endif()
