# zor_write_if_changed(<file> <text>): writes text unless the file already holds
# it, so nothing that includes a generated header recompiles for nothing.
function(zor_write_if_changed file text)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${text}")
endfunction()
