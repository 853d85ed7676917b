# Reads the rules that the page and the program share: web/rules.js holds
# them as one JSON table after "export const RULES = ". Set RULES to that
# file, include this, and take each rule by its path of keys with rule(),
# name() or limit().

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
