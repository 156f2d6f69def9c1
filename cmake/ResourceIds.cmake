# The resource ids as named constants: build/generated/ResourceIds.h from the
# "#define NAME number" lines of every resource script (res/**/*.rc), remade
# whenever a script changes and left untouched when its content is the same.
set(ZOR_RESOURCE_IDS_HEADER ${ZOR_GENERATED_DIR}/ResourceIds.h)
file(GLOB_RECURSE ZOR_RESOURCE_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/*.rc)
list(SORT ZOR_RESOURCE_SCRIPTS)
string(REPLACE ";" "|" ZOR_RESOURCE_SCRIPTS_ARG "${ZOR_RESOURCE_SCRIPTS}")
add_custom_command(
  OUTPUT ${ZOR_RESOURCE_IDS_HEADER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOR_GENERATED_DIR}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${ZOR_RESOURCE_SCRIPTS_ARG} -DOUTPUT=${ZOR_RESOURCE_IDS_HEADER}
          -P ${CMAKE_SOURCE_DIR}/cmake/GenerateResourceIds.cmake
  DEPENDS ${ZOR_RESOURCE_SCRIPTS} ${CMAKE_SOURCE_DIR}/cmake/GenerateResourceIds.cmake ${CMAKE_SOURCE_DIR}/cmake/WriteIfChanged.cmake
  COMMENT "Generating ResourceIds.h"
  VERBATIM)
add_custom_target(zor_resource_ids DEPENDS ${ZOR_RESOURCE_IDS_HEADER})
