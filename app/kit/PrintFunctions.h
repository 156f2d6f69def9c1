#pragma once
// The print functions: each print command's key in the printer table, the
// option flags of its dialogs, and the command whose name the dialog title
// shows. A command's string (same id) names the function.

#include "ResourceIds.h"

#include "kit/PrintFlags.h"

#include <QList>
#include <QString>

namespace zor::printing {

// Print commands that stand for a print function.
namespace cmd {
constexpr unsigned PrintRefereePaper = 32865;
constexpr unsigned PrintMatchSheet = 32866;
constexpr unsigned PrintDocuments = 32870;
constexpr unsigned PrintMatchPlan = ID_MP_PRINT_PLAN;
constexpr unsigned PrintDocumentForm = ID_DF_PRINT;
constexpr unsigned PrintWinnerList = 32892;
constexpr unsigned PrintMatchResults = 33002;
constexpr unsigned PrintResultRanks = 33016;
constexpr unsigned PrintTimePlan = ID_TP_PRINT_PLAN;
constexpr unsigned PrintTimeMatrix = ID_TP_PRINT_MATRIX;
constexpr unsigned PrintTeams = ID_TV_PRINT_TEAM_LIST;
constexpr unsigned PrintTeamplayerList = ID_TV_PRINT_TEAMPLAYER_LIST;
constexpr unsigned PrintEntryFeeForm = ID_RECEIPT_FORM_PRINT;
constexpr unsigned PrintClubsList = ID_PRINT_CLUBS;
constexpr unsigned PrintPlacesList = ID_PRINT_TOWNS;
constexpr unsigned PrintMatchLists = 33324;
constexpr unsigned PrintEntryFeesTeams = ID_TV_PRINT_RECEIPTS;
constexpr unsigned PrintMatchRound = 17104;
}  // namespace cmd

struct PrintFunction
{
    unsigned command = 0;
    const char* key = "";
    unsigned flags = flag::FreeChoice;
    unsigned titleCommand = 0;  // of the print dialogs; 0: the title names no function
    // The flags of the printer set-up command when they differ from the
    // printing's (kSameFlags: the same).
    unsigned setupFlags = kSameFlags;
    // The title command of the printer set-up command when it differs from
    // the printing's (kSameFlags: the same; the list printouts name their
    // function when they print, not when they are set up).
    unsigned setupTitle = kSameFlags;

    static constexpr unsigned kSameFlags = ~0u;
    unsigned SetupFlags() const { return setupFlags == kSameFlags ? flags : setupFlags; }
    unsigned SetupTitleCommand() const { return setupTitle == kSameFlags ? titleCommand : setupTitle; }

    QString Key() const { return QString::fromLatin1(key); }
};

// The function of a print command; null for a command that is none.
const PrintFunction* FindPrintFunction(unsigned command);
// Every function the program knows, in the order of the set-up table.
const QList<PrintFunction>& AllPrintFunctions();
// The part of a command's string that names the function: after its first
// line break, the whole string without one.
QString FunctionName(unsigned command);

}  // namespace zor::printing
