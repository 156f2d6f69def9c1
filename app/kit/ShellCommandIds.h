#pragma once
// Command and resource ids of the program window: the application's commands,
// the view commands of the main frame and the document's commands. The menus,
// accelerators and tool bars in res/shell/mainframe.rc use the same numbers.

namespace shellcmd {

// Resources: the main window's menu, tool bar and accelerators; the tournament's menu and tool bar.
constexpr unsigned IDR_MAINFRAME = 128;
constexpr unsigned IDR_ZORTYPE = 131;

// Application commands.
constexpr unsigned ID_FILE_NEW = 57600;
constexpr unsigned ID_FILE_OPEN = 57601;
constexpr unsigned ID_FILE_CLOSE = 57602;
constexpr unsigned ID_FILE_COPY_TOURNEY = 32772;
constexpr unsigned ID_FILE_RENAME_TOURNEY = 32773;
constexpr unsigned ID_FILE_MERGE_TOURNEY = 33085;
constexpr unsigned ID_FILE_MRU_FIRST = 57616;
constexpr unsigned ID_FILE_MRU_LAST = 57631;
constexpr int kRecentFileCount = 4;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_HELP_FINDER = 57667;
constexpr unsigned ID_HELP = 57670;
constexpr unsigned ID_CONTEXT_HELP = 57669;
constexpr unsigned ID_DEFAULT_HELP = 57671;
constexpr unsigned ID_COMPUTER_NUMBER = 32903;
constexpr unsigned ID_TTR_RANGES = 32996;
constexpr unsigned ID_QTTR_LIST = 32997;
constexpr unsigned ID_OWN_PLAY_SYSTEMS = 33170;
constexpr unsigned ID_APP_OPTIONS = 33260;
constexpr unsigned ID_COMMUNICATION = 33005;
constexpr unsigned ID_VIEW_TOOLBAR = 59392;
constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

// View commands of the main frame.
constexpr unsigned ID_VIEW_OVERVIEW = 33106;
constexpr unsigned ID_VIEW_PARTICIPANTS = 32774;
constexpr unsigned ID_VIEW_TEAMS = 32804;
constexpr unsigned ID_VIEW_DRAW = 32801;
constexpr unsigned ID_VIEW_TIMEPLAN = 33051;
constexpr unsigned ID_VIEW_CALLGAMES = 32802;
constexpr unsigned ID_VIEW_MATCHPLANS = 32803;
constexpr unsigned ID_VIEW_RESULTS = 32810;
constexpr unsigned ID_VIEW_CLUBS = 32775;
constexpr unsigned ID_VIEW_TOWNS = 33267;
constexpr unsigned ID_VIEW_WINNERLISTS = 32811;
constexpr unsigned ID_VIEW_TOURNEY = 32778;
constexpr unsigned ID_VIEW_CLASSES = 32776;
constexpr unsigned ID_VIEW_COMPETITIONS = 32777;
constexpr unsigned ID_VIEW_CERTIFICATE = 32849;
constexpr unsigned ID_VIEW_RECEIPT = 33204;
constexpr unsigned ID_VIEW_MONITOR = 32805;
// The class library's window list.
constexpr unsigned ID_WINDOW_LIST_FIRST = 65280;
constexpr unsigned ID_WINDOW_LIST_LAST = 65289;

// Tool-bar buttons that some tournaments show in place of others.
constexpr unsigned ID_PRINT_CLUBS = 33242;
constexpr unsigned ID_PREVIEW_CLUBS = 33243;
constexpr unsigned ID_PRINT_TOWNS = 33270;
constexpr unsigned ID_PREVIEW_TOWNS = 33271;
constexpr unsigned ID_PRINT_PARTICIPANTS_RECEIPTS = 33326;
constexpr unsigned ID_PRINT_PARTICIPANTS = 33327;
constexpr unsigned ID_PREVIEW_PARTICIPANTS_RECEIPTS = 33328;
constexpr unsigned ID_PREVIEW_PARTICIPANTS = 33329;
// Tool bars of views that have such buttons.
constexpr unsigned IDR_CLUBS = 137;
constexpr unsigned IDR_PLAYERS = 141;

// Commands of the tournament document.
constexpr unsigned ID_DOC_EXPORT = 32844;
constexpr unsigned ID_DOC_IMPORT = 32845;
constexpr unsigned ID_DOC_BACKUP = 33185;
constexpr unsigned ID_DOC_RESTORE = 32904;
constexpr unsigned ID_DOC_REPAIR = 33021;
constexpr unsigned ID_DOC_OPTIONS = 32779;
constexpr unsigned ID_DOC_QTTR_LIST = 33259;

// The document templates in the order the application creates them (0-based).
enum TemplateIndex
{
    TPL_TOURNEY_OPEN = 0,   // the registered one, which opens files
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
