#include "ui/CommandIds.h"

#include "port/UiPort.h"

namespace zor {

std::span<const NamedId> CommandIdTable()
{
    static const NamedId ids[] = {
        {"IDOK", int(IDOK)},
        {"IDCANCEL", int(IDCANCEL)},
        {"IDABORT", int(IDABORT)},
        {"IDRETRY", int(IDRETRY)},
        {"IDIGNORE", int(IDIGNORE)},
        {"IDYES", int(IDYES)},
        {"IDNO", int(IDNO)},
        {"IDC_STATIC", int(IDC_STATIC)},
        {"IDCLOSE", int(IDCLOSE)},
        {"IDHELP", int(IDHELP)},
        {"ID_FILE_NEW", int(ID_FILE_NEW)},
        {"ID_FILE_OPEN", int(ID_FILE_OPEN)},
        {"ID_FILE_CLOSE", int(ID_FILE_CLOSE)},
        {"ID_FILE_SAVE", int(ID_FILE_SAVE)},
        {"ID_FILE_SAVE_AS", int(ID_FILE_SAVE_AS)},
        {"ID_FILE_PAGE_SETUP", int(ID_FILE_PAGE_SETUP)},
        {"ID_FILE_PRINT_SETUP", int(ID_FILE_PRINT_SETUP)},
        {"ID_FILE_PRINT", int(ID_FILE_PRINT)},
        {"ID_FILE_PRINT_DIRECT", int(ID_FILE_PRINT_DIRECT)},
        {"ID_FILE_PRINT_PREVIEW", int(ID_FILE_PRINT_PREVIEW)},
        {"ID_FILE_MRU_FILE1", int(ID_FILE_MRU_FILE1)},
        {"ID_FILE_MRU_FILE16", int(ID_FILE_MRU_FILE16)},
        {"ID_EDIT_CLEAR", int(ID_EDIT_CLEAR)},
        {"ID_EDIT_CLEAR_ALL", int(ID_EDIT_CLEAR_ALL)},
        {"ID_EDIT_COPY", int(ID_EDIT_COPY)},
        {"ID_EDIT_CUT", int(ID_EDIT_CUT)},
        {"ID_EDIT_FIND", int(ID_EDIT_FIND)},
        {"ID_EDIT_PASTE", int(ID_EDIT_PASTE)},
        {"ID_EDIT_REPEAT", int(ID_EDIT_REPEAT)},
        {"ID_EDIT_REPLACE", int(ID_EDIT_REPLACE)},
        {"ID_EDIT_SELECT_ALL", int(ID_EDIT_SELECT_ALL)},
        {"ID_EDIT_UNDO", int(ID_EDIT_UNDO)},
        {"ID_EDIT_REDO", int(ID_EDIT_REDO)},
        {"ID_WINDOW_NEW", int(ID_WINDOW_NEW)},
        {"ID_WINDOW_ARRANGE", int(ID_WINDOW_ARRANGE)},
        {"ID_WINDOW_CASCADE", int(ID_WINDOW_CASCADE)},
        {"ID_WINDOW_TILE_HORZ", int(ID_WINDOW_TILE_HORZ)},
        {"ID_WINDOW_TILE_VERT", int(ID_WINDOW_TILE_VERT)},
        {"ID_WINDOW_SPLIT", int(ID_WINDOW_SPLIT)},
        {"ID_APP_ABOUT", int(ID_APP_ABOUT)},
        {"ID_APP_EXIT", int(ID_APP_EXIT)},
        {"ID_HELP_INDEX", int(ID_HELP_INDEX)},
        {"ID_HELP_FINDER", int(ID_HELP_FINDER)},
        {"ID_HELP_USING", int(ID_HELP_USING)},
        {"ID_CONTEXT_HELP", int(ID_CONTEXT_HELP)},
        {"ID_HELP", int(ID_HELP)},
        {"ID_DEFAULT_HELP", int(ID_DEFAULT_HELP)},
        {"ID_NEXT_PANE", int(ID_NEXT_PANE)},
        {"ID_PREV_PANE", int(ID_PREV_PANE)},
        {"ID_VIEW_TOOLBAR", int(ID_VIEW_TOOLBAR)},
        {"ID_VIEW_STATUS_BAR", int(ID_VIEW_STATUS_BAR)},
        {"ID_APPLY_NOW", int(ID_APPLY_NOW)},
        {"ID_WIZBACK", int(ID_WIZBACK)},
        {"ID_WIZNEXT", int(ID_WIZNEXT)},
        {"ID_WIZFINISH", int(ID_WIZFINISH)},
    };
    return ids;
}

}  // namespace zor
