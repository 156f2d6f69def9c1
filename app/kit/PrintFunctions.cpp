/*
 * Holds the fixed table that ties each print command to its settings key, dialog flags and title
 * command, and looks entries up in it. A command is found by a linear search, and the function's
 * name comes from the command's own string resource rather than from the table. Several commands
 * may share one key, as the clubs and places lists do, so a key does not identify a single
 * command.
 */
#include "kit/PrintFunctions.h"
#include "ResourceIds.h"

#include "port/StringTable.h"

namespace zor::printing {

const QList<PrintFunction>& AllPrintFunctions()
{
    // Rows that end in kSame, 0 keep the printing flags for the set-up but give it title command
    // 0. Rows with four values leave both set-up members at their default, so the set-up takes
    // flags and title from the printing.
    constexpr unsigned kSame = PrintFunction::kSameFlags;
    // The list printouts and the receipts name their function in the print
    // dialogs only; their set-up stays untitled.
    static const QList<PrintFunction> all = {
        {ID_CL_PRINT, "PrintClassesList", flag::A4Fixed, ID_CL_PRINT, kSame, 0},
        {cmd::PrintClubsList, "PrintClubsList", flag::A4Fixed, cmd::PrintClubsList, kSame, 0},
        {cmd::PrintPlacesList, "PrintClubsList", flag::A4Fixed, cmd::PrintPlacesList, kSame, 0},
        {ID_CV_PRINT, "PrintCompList", flag::A4Fixed, ID_CV_PRINT, kSame, 0},
        {ID_PP_PARTICIPANTS, "PrintParticipants", flag::A4Fixed, 0},
        {ID_PP_LATE_ENTRIES, "PrintPostRegister", flag::A4Portrait, 0},
        {ID_PP_PLAYER_LIST, "PrintPlayerList", flag::A4Portrait, 0},
        {ID_PP_ADDRESS_LIST, "PrintAddressList", flag::A4Landscape, 0},
        {ID_PP_RECEIPTS, "PrintEntryFees", flag::FreeChoice, ID_PP_RECEIPTS, kSame, 0},
        {cmd::PrintEntryFeesTeams, "PrintEntryFees", flag::FreeChoice, ID_PP_RECEIPTS, kSame, 0},
        {cmd::PrintTeams, "PrintTeams", flag::A4Fixed, 0},
        {cmd::PrintTeamplayerList, "PrintTeamplayerList", flag::A4Portrait, 0},
        {cmd::PrintTimePlan, "PrintTimePlan", flag::A4Portrait, 0},
        {cmd::PrintTimeMatrix, "PrintTimeMatrix", flag::A4Fixed, 0},
        {cmd::PrintDocuments, "PrintDocuments", flag::A4Portrait, 0},
        {cmd::PrintResultRanks, "PrintResultRanks", flag::A4Automatic, 0},
        {cmd::PrintWinnerList, "PrintWinnerList", flag::A4Portrait, 0},
        {cmd::PrintDocumentForm, "PrintDocumentForm", flag::A4Portrait, cmd::PrintDocumentForm},
        {cmd::PrintEntryFeeForm, "PrintEntryFeeForm", flag::FreeChoice, cmd::PrintEntryFeeForm},
        {cmd::PrintRefereePaper, "PrintRefereePaper", flag::FreeChoice, cmd::PrintRefereePaper},
        {cmd::PrintMatchSheet, "PrintMatchSheet", flag::FreeChoice, cmd::PrintMatchSheet},
        {cmd::PrintMatchLists, "PrintMatchLists", flag::A4Fixed, cmd::PrintMatchLists},
        {cmd::PrintMatchResults, "PrintMatchResults", flag::A4Fixed, cmd::PrintMatchResults},
        {cmd::PrintMatchPlan, "PrintMatchPlan", flag::FreeChoice, 0},
        // The round pairings print on A4 and are set up so: a paper chosen in the
        // set-up would be replaced when they print.
        {cmd::PrintMatchRound, "PrintMatchRound", flag::A4Fixed, cmd::PrintMatchRound},
    };
    // The list is static and const, so pointers into it stay valid after the lookup returns.
    return all;
}

const PrintFunction* FindPrintFunction(unsigned command)
{
    // The first match wins, so a second row with the same command would never be reached.
    for (const PrintFunction& f : AllPrintFunctions())
        if (f.command == command)
            return &f;
    return nullptr;
}

QString FunctionName(unsigned command)
{
    // For "Print the list\nList" the break is at 14 and the result is "List"; later breaks stay in
    // the name.
    const QString text = zor::LoadString(command);
    const qsizetype nl = text.indexOf(QLatin1Char('\n'));
    return nl < 0 ? text : text.mid(nl + 1);
}

}  // namespace zor::printing
