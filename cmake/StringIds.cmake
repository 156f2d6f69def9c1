# The string ids as named constants: build/generated/StringIds.h from the
# string table (res/strings.txt and every res/strings/*.txt, one subject a file),
# remade whenever the table changes.
set(ZOR_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(ZOR_STRING_IDS_HEADER ${ZOR_GENERATED_DIR}/StringIds.h)
file(GLOB ZOR_STRING_TABLE_PARTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/strings/*.txt)
set(ZOR_STRING_TABLE_FILES ${CMAKE_SOURCE_DIR}/res/strings.txt ${ZOR_STRING_TABLE_PARTS})
string(REPLACE ";" "|" ZOR_STRING_TABLE_ARG "${ZOR_STRING_TABLE_FILES}")
add_custom_command(
  OUTPUT ${ZOR_STRING_IDS_HEADER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOR_GENERATED_DIR}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${ZOR_STRING_TABLE_ARG} -DOUTPUT=${ZOR_STRING_IDS_HEADER}
          -P ${CMAKE_SOURCE_DIR}/cmake/GenerateStringIds.cmake
  DEPENDS ${ZOR_STRING_TABLE_FILES} ${CMAKE_SOURCE_DIR}/cmake/GenerateStringIds.cmake ${CMAKE_SOURCE_DIR}/cmake/WriteIfChanged.cmake
  COMMENT "Generating StringIds.h"
  VERBATIM)
add_custom_target(zor_string_ids DEPENDS ${ZOR_STRING_IDS_HEADER})
