# Precompiled headers for the heavy headers every source includes. Core targets
# get the core list only: a widget or Gui header there would hide the missing
# include path that keeps widgets out of core code.
set(ZOR_PCH_CORE_HEADERS
  <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QByteArray>
  <QObject> <QDateTime> <QFile> <memory> <functional> <vector>)
set(ZOR_PCH_UI_HEADERS ${ZOR_PCH_CORE_HEADERS} <QWidget>)

# The moc step's mocs_compilation.cpp of a target compiles without the
# precompiled header: loading it costs seconds per file (its memory is most of
# the system time of a build), and in most targets that file holds nothing.
# Called once every target of the tree is defined.
function(zor_moc_files_without_pch dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(pch ${target} PRECOMPILE_HEADERS)
    get_target_property(pch_from ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT automoc OR (NOT pch AND NOT pch_from))
      continue()
    endif()
    get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
    if(NOT autogen_dir)
      get_target_property(binary_dir ${target} BINARY_DIR)
      set(autogen_dir ${binary_dir}/${target}_autogen)
    endif()
    set_source_files_properties(${autogen_dir}/mocs_compilation.cpp TARGET_DIRECTORY ${target}
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    zor_moc_files_without_pch(${subdir})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zor_moc_files_without_pch ${CMAKE_SOURCE_DIR})
