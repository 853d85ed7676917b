# Sanitizer builds, each in a build folder of its own (scripts/sanitize.sh):
#   -DVELORIN_SANITIZE=address  AddressSanitizer and UndefinedBehaviorSanitizer;
#                               built with clang it also carries libFuzzer's
#                               coverage, and the fuzz targets of tests/fuzz
#   -DVELORIN_SANITIZE=thread   ThreadSanitizer
# Every report stops the program: a run with a report fails.
set(VELORIN_SANITIZE "" CACHE STRING "Sanitizer build: address (with undefined) or thread")
set(VELORIN_FUZZ OFF)
if(VELORIN_SANITIZE STREQUAL "address")
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${sanitizers} -fno-omit-frame-pointer -g)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer-ignore.txt)
  endif()
  # The standard library's own bounds checks, which ASan cannot see within
  # a container's capacity.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
    set(VELORIN_FUZZ ON)
  endif()
elseif(VELORIN_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -g)
  add_link_options(-fsanitize=thread)
elseif(NOT VELORIN_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VELORIN_SANITIZE is address or thread, not ${VELORIN_SANITIZE}")
endif()
