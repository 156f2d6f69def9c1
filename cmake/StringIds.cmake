# The string ids as named constants: build/generated/stringids/<subject>.h and StringIds.h from the
# string table (res/strings.txt and every res/strings/*.txt, one subject a file),
# remade whenever the table changes.
set(ZOR_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(ZOR_STRING_IDS_HEADER ${ZOR_GENERATED_DIR}/StringIds.h)
file(GLOB ZOR_STRING_TABLE_PARTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/strings/*.txt)
set(ZOR_STRING_TABLE_FILES ${CMAKE_SOURCE_DIR}/res/strings.txt ${ZOR_STRING_TABLE_PARTS})
string(REPLACE ";" "|" ZOR_STRING_TABLE_ARG "${ZOR_STRING_TABLE_FILES}")
# One header per subject (build/generated/stringids/<subject>.h), StringIds.h includes them all.
set(ZOR_STRING_SUBJECT_HEADERS ${ZOR_GENERATED_DIR}/stringids/common.h)
foreach(part IN LISTS ZOR_STRING_TABLE_PARTS)
  get_filename_component(subject ${part} NAME_WE)
  list(APPEND ZOR_STRING_SUBJECT_HEADERS ${ZOR_GENERATED_DIR}/stringids/${subject}.h)
endforeach()
add_custom_command(
  OUTPUT ${ZOR_STRING_IDS_HEADER} ${ZOR_STRING_SUBJECT_HEADERS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOR_GENERATED_DIR}/stringids
  COMMAND ${CMAKE_COMMAND} -DINPUT=${ZOR_STRING_TABLE_ARG} -DOUTPUT=${ZOR_STRING_IDS_HEADER}
          -P ${CMAKE_SOURCE_DIR}/cmake/GenerateStringIds.cmake
  DEPENDS ${ZOR_STRING_TABLE_FILES} ${CMAKE_SOURCE_DIR}/cmake/GenerateStringIds.cmake ${CMAKE_SOURCE_DIR}/cmake/WriteIfChanged.cmake
  COMMENT "Generating StringIds.h"
  VERBATIM)
add_custom_target(zor_string_ids DEPENDS ${ZOR_STRING_IDS_HEADER} ${ZOR_STRING_SUBJECT_HEADERS})
