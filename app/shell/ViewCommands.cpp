/*
 * Holds the rules that tie a menu command to a view kind and to its enabled state. KindFor decides
 * by command and tournament kind, while the list in All gives each command its rule. IsEnabled
 * needs both: first a document and a kind other than None, then the rule. A new command therefore
 * needs an entry in the list as well as a case in KindFor, or it stays disabled.
 */
#include "shell/ViewCommands.h"
#include "ResourceIds.h"

#include "foundation/vocab/Kinds.h"

const QList<CViewCommands::Command>& CViewCommands::All()
{
    // Built on the first call and shared afterwards, so references to it or its entries stay
    // valid.
    static const QList<Command> commands = {
        {ID_VIEW_OVERVIEW, VIEW_FLAG},   {ID_VIEW_PARTICIPANTS, VIEW_FLAG}, {ID_VIEW_TEAMS, VIEW_FLAG_TEAM},
        {ID_VIEW_DRAW, VIEW_FLAG},       {ID_VIEW_TIMEPLAN, VIEW_FLAG},     {ID_VIEW_CALLGAMES, VIEW_FLAG},
        {ID_VIEW_MATCHPLANS, VIEW_FLAG}, {ID_VIEW_RESULTS, VIEW_FLAG},      {ID_VIEW_CLUBS, VIEW_FLAG},
        {ID_VIEW_TOWNS, VIEW_FLAG},      {ID_VIEW_WINNERLISTS, VIEW_FLAG},  {ID_VIEW_TOURNEY, ALWAYS},
        {ID_VIEW_CLASSES, VIEW_FLAG},    {ID_VIEW_COMPETITIONS, VIEW_FLAG}, {ID_VIEW_CERTIFICATE, ALWAYS},
        {ID_VIEW_RECEIPT, ALWAYS},       {ID_VIEW_MONITOR, VIEW_FLAG},
    };
    return commands;
}

bool CViewCommands::IsViewCommand(unsigned id)
{
    for (const Command& c : All())
        if (c.id == id)
            return true;
    return false;
}

// Participants and called games lead to different views for individual and team tournaments; a
// kind that is neither gives None, which also disables the command. Clubs and towns share one view
// kind, so the kind alone does not tell which of the two was chosen.
ViewKind CViewCommands::KindFor(unsigned id, int kind)
{
    switch (id) {
    case ID_VIEW_OVERVIEW: return ViewKind::TourneyOverview;
    case ID_VIEW_PARTICIPANTS:
        return kind == TOURNEY_KIND_INDIVIDUAL ? ViewKind::IndivPlayers
               : kind == TOURNEY_KIND_TEAM     ? ViewKind::TeamPlayers
                                               : ViewKind::None;
    case ID_VIEW_TEAMS: return kind == TOURNEY_KIND_TEAM ? ViewKind::Teams : ViewKind::None;
    case ID_VIEW_DRAW: return ViewKind::Evaluation;
    case ID_VIEW_TIMEPLAN: return ViewKind::TimePlan;
    case ID_VIEW_CALLGAMES:
        return kind == TOURNEY_KIND_INDIVIDUAL ? ViewKind::CallGames
               : kind == TOURNEY_KIND_TEAM     ? ViewKind::CallTeamMatches
                                               : ViewKind::None;
    case ID_VIEW_MATCHPLANS: return ViewKind::MatchPlanDisplay;
    case ID_VIEW_RESULTS: return ViewKind::Results;
    case ID_VIEW_CLUBS:
    case ID_VIEW_TOWNS: return ViewKind::Clubs;
    case ID_VIEW_WINNERLISTS: return ViewKind::WinnerList;
    case ID_VIEW_TOURNEY: return ViewKind::Tourney;
    case ID_VIEW_CLASSES: return ViewKind::Classes;
    case ID_VIEW_COMPETITIONS: return ViewKind::Competitions;
    case ID_VIEW_CERTIFICATE: return ViewKind::DocumentForm;
    case ID_VIEW_RECEIPT: return ViewKind::EntryFeeForm;
    case ID_VIEW_MONITOR: return ViewKind::MatchPlanMonitor;
    default: return ViewKind::None;
    }
}

bool CViewCommands::IsEnabled(unsigned id, bool hasDocument, int kind, bool viewCommandsEnabled)
{
    if (!hasDocument || KindFor(id, kind) == ViewKind::None)
        return false;
    for (const Command& c : All()) {
        if (c.id != id)
            continue;
        // With viewCommandsEnabled false, ID_VIEW_CERTIFICATE is still enabled because its rule is
        // ALWAYS, whereas ID_VIEW_RESULTS is not.
        switch (c.rule) {
        case ALWAYS: return true;
        case VIEW_FLAG: return viewCommandsEnabled;
        case VIEW_FLAG_TEAM: return viewCommandsEnabled && kind == TOURNEY_KIND_TEAM;
        }
    }
    return false;
}
