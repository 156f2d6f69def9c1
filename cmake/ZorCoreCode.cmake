# Marks a target as core code, which never sees a widget, Qt Gui or print
# support header (docs/ARCHITECTURE.md, "Layers and targets"):
#   - ZOR_CORE_CODE makes every UI header of the tree stop with #error
#     (platform/ui/UiOnly.h);
#   - cmake/coreguard comes first on the include path. Its stand-ins for the
#     global headers that every Qt Gui, Widgets and PrintSupport header reads
#     stop with #error, so <QtWidgets/QWidget> fails too, although the Qt
#     include root (needed for <QtCore/...>) would find it. Class names alone
#     (<QWidget>) find nothing: core targets have no UI module's folder.
# The CoreIncludeGuard test builds a probe file with these settings and expects
# the error; CoreIncludes scans the sources of the core folders.
set(ZOR_CORE_GUARD_DIR ${CMAKE_CURRENT_LIST_DIR}/coreguard)

function(zor_core_code target)
  target_compile_definitions(${target} PRIVATE ZOR_CORE_CODE)
  target_include_directories(${target} BEFORE PRIVATE ${ZOR_CORE_GUARD_DIR})
endfunction()
