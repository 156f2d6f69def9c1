#pragma once
// Command ids of the program window that res/shell/mainframe.rc writes as bare
// numbers (the standard ones) or that no script defines. The commands and
// resources the scripts name (ID_VIEW_TEAMS, IDR_MAINFRAME ...) are in the
// generated ResourceIds.h.

#include "ResourceIds.h"

namespace shellcmd {

// Application commands.
constexpr unsigned ID_FILE_NEW = 57600;
constexpr unsigned ID_FILE_OPEN = 57601;
constexpr unsigned ID_FILE_CLOSE = 57602;
constexpr unsigned ID_FILE_MRU_FIRST = 57616;
constexpr unsigned ID_FILE_MRU_LAST = 57631;
constexpr int kRecentFileCount = 4;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_HELP_FINDER = 57667;
constexpr unsigned ID_HELP = 57670;
constexpr unsigned ID_CONTEXT_HELP = 57669;
constexpr unsigned ID_DEFAULT_HELP = 57671;
constexpr unsigned ID_VIEW_TOOLBAR = 59392;
constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

// The class library's window list.
constexpr unsigned ID_WINDOW_LIST_FIRST = 65280;
constexpr unsigned ID_WINDOW_LIST_LAST = 65289;

// The document templates in the order the application creates them (0-based).
enum TemplateIndex {
    TPL_TOURNEY_OPEN = 0,  // the registered one, which opens files
    TPL_TOURNEY = 1,
    TPL_OVERVIEW = 2,
    TPL_INDIV_PLAYERS = 3,
    TPL_TEAM_PLAYERS = 4,
    TPL_TEAMS = 5,
    TPL_EVALUATION = 6,
    TPL_TIMEPLAN = 7,
    TPL_MATCHES = 8,
    TPL_MATCHPLAN = 9,
    TPL_MONITOR = 10,
    TPL_RESULTS = 11,
    TPL_CLUBS = 12,
    TPL_WINNERLIST = 13,
    TPL_CLASSES = 14,
    TPL_COMPETITIONS = 15,
    TPL_DOCUMENT_FORM = 16,
    TPL_ENTRYFEE_FORM = 17,
    TPL_COUNT = 18,
};

}  // namespace shellcmd
