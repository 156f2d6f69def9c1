#pragma once
#include "ui/UiOnly.h"
// The standard command and control identifiers that menus, tool bars,
// accelerators and dialogs share. Resource scripts know these names too
// (CommandIdTable()); a script's own names come from its #define lines.

#include <span>

// Dialog buttons
constexpr int IDC_STATIC = -1;
// IDOK ... IDNO are declared with the message boxes (ui/UiPort.h).
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;

// Standard commands
constexpr unsigned ID_FILE_NEW = 0xE100;
constexpr unsigned ID_FILE_OPEN = 0xE101;
constexpr unsigned ID_FILE_CLOSE = 0xE102;
constexpr unsigned ID_FILE_SAVE = 0xE103;
constexpr unsigned ID_FILE_SAVE_AS = 0xE104;
constexpr unsigned ID_FILE_PAGE_SETUP = 0xE105;
constexpr unsigned ID_FILE_PRINT_SETUP = 0xE106;
constexpr unsigned ID_FILE_PRINT = 0xE107;
constexpr unsigned ID_FILE_PRINT_DIRECT = 0xE108;
constexpr unsigned ID_FILE_PRINT_PREVIEW = 0xE109;
constexpr unsigned ID_FILE_MRU_FILE1 = 0xE110;  // ... ID_FILE_MRU_FILE16 = 0xE11F
constexpr unsigned ID_FILE_MRU_FILE16 = 0xE11F;
constexpr unsigned ID_EDIT_CLEAR = 0xE120;
constexpr unsigned ID_EDIT_CLEAR_ALL = 0xE121;
constexpr unsigned ID_EDIT_COPY = 0xE122;
constexpr unsigned ID_EDIT_CUT = 0xE123;
constexpr unsigned ID_EDIT_FIND = 0xE124;
constexpr unsigned ID_EDIT_PASTE = 0xE125;
constexpr unsigned ID_EDIT_REPEAT = 0xE128;
constexpr unsigned ID_EDIT_REPLACE = 0xE129;
constexpr unsigned ID_EDIT_SELECT_ALL = 0xE12A;
constexpr unsigned ID_EDIT_UNDO = 0xE12B;
constexpr unsigned ID_EDIT_REDO = 0xE12C;
constexpr unsigned ID_WINDOW_NEW = 0xE130;
constexpr unsigned ID_WINDOW_ARRANGE = 0xE131;
constexpr unsigned ID_WINDOW_CASCADE = 0xE132;
constexpr unsigned ID_WINDOW_TILE_HORZ = 0xE133;
constexpr unsigned ID_WINDOW_TILE_VERT = 0xE134;
constexpr unsigned ID_WINDOW_SPLIT = 0xE135;
constexpr unsigned ID_APP_ABOUT = 0xE140;
constexpr unsigned ID_APP_EXIT = 0xE141;
constexpr unsigned ID_HELP_INDEX = 0xE142;
constexpr unsigned ID_HELP_FINDER = 0xE143;
constexpr unsigned ID_HELP_USING = 0xE144;
constexpr unsigned ID_CONTEXT_HELP = 0xE145;
constexpr unsigned ID_HELP = 0xE146;
constexpr unsigned ID_DEFAULT_HELP = 0xE147;
constexpr unsigned ID_NEXT_PANE = 0xE150;
constexpr unsigned ID_PREV_PANE = 0xE151;
constexpr unsigned ID_VIEW_TOOLBAR = 0xE800;
constexpr unsigned ID_VIEW_STATUS_BAR = 0xE801;

// Buttons of property sheets and wizards
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int ID_WIZBACK = 0x3023;
constexpr int ID_WIZNEXT = 0x3024;
constexpr int ID_WIZFINISH = 0x3025;

namespace zor {

struct NamedId
{
    const char* name;
    int value;
};

// The names above plus IDOK ... IDNO, for resource scripts.
std::span<const NamedId> CommandIdTable();

}  // namespace zor
