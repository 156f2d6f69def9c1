# The string ids as named constants: build/generated/StringIds.h from
# res/strings.txt, remade whenever the table changes.
set(ZOR_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(ZOR_STRING_IDS_HEADER ${ZOR_GENERATED_DIR}/StringIds.h)
add_custom_command(
  OUTPUT ${ZOR_STRING_IDS_HEADER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOR_GENERATED_DIR}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/res/strings.txt -DOUTPUT=${ZOR_STRING_IDS_HEADER}
          -P ${CMAKE_SOURCE_DIR}/cmake/GenerateStringIds.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/res/strings.txt ${CMAKE_SOURCE_DIR}/cmake/GenerateStringIds.cmake
  COMMENT "Generating StringIds.h"
  VERBATIM)
add_custom_target(zor_string_ids DEPENDS ${ZOR_STRING_IDS_HEADER})
