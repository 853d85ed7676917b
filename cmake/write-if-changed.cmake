# write_if_changed(PATH TEXT): writes the file only when it does not hold
# TEXT already, so that an unchanged output rebuilds nothing that depends
# on it.
function(write_if_changed path text)
  set(old "")
  if(EXISTS "${path}")
    file(READ "${path}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${path}" "${text}")
  endif()
endfunction()
