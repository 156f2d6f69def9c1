#include "shell/ViewCommands.h"

#include "foundation/vocab/Kinds.h"


const QList<CViewCommands::Command>& CViewCommands::All()
{
    static const QList<Command> commands = {
        {shellcmd::ID_VIEW_OVERVIEW, VIEW_FLAG},      {shellcmd::ID_VIEW_PARTICIPANTS, VIEW_FLAG}, {shellcmd::ID_VIEW_TEAMS, VIEW_FLAG_TEAM},
        {shellcmd::ID_VIEW_DRAW, VIEW_FLAG},          {shellcmd::ID_VIEW_TIMEPLAN, VIEW_FLAG},     {shellcmd::ID_VIEW_CALLGAMES, VIEW_FLAG},
        {shellcmd::ID_VIEW_MATCHPLANS, VIEW_FLAG},    {shellcmd::ID_VIEW_RESULTS, VIEW_FLAG},      {shellcmd::ID_VIEW_CLUBS, VIEW_FLAG},
        {shellcmd::ID_VIEW_TOWNS, VIEW_FLAG},         {shellcmd::ID_VIEW_WINNERLISTS, VIEW_FLAG},  {shellcmd::ID_VIEW_TOURNEY, ALWAYS},
        {shellcmd::ID_VIEW_CLASSES, VIEW_FLAG},       {shellcmd::ID_VIEW_COMPETITIONS, VIEW_FLAG}, {shellcmd::ID_VIEW_CERTIFICATE, ALWAYS},
        {shellcmd::ID_VIEW_RECEIPT, ALWAYS},          {shellcmd::ID_VIEW_MONITOR, VIEW_FLAG},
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

int CViewCommands::TemplateFor(unsigned id, int kind)
{
    switch (id) {
    case shellcmd::ID_VIEW_OVERVIEW: return shellcmd::TPL_OVERVIEW;
    case shellcmd::ID_VIEW_PARTICIPANTS:
        return kind == TOURNEY_KIND_INDIVIDUAL ? shellcmd::TPL_INDIV_PLAYERS : kind == TOURNEY_KIND_TEAM ? shellcmd::TPL_TEAM_PLAYERS : -1;
    case shellcmd::ID_VIEW_TEAMS: return kind == TOURNEY_KIND_TEAM ? shellcmd::TPL_TEAMS : -1;
    case shellcmd::ID_VIEW_DRAW: return shellcmd::TPL_EVALUATION;
    case shellcmd::ID_VIEW_TIMEPLAN: return shellcmd::TPL_TIMEPLAN;
    case shellcmd::ID_VIEW_CALLGAMES:
        return kind == TOURNEY_KIND_INDIVIDUAL || kind == TOURNEY_KIND_TEAM ? shellcmd::TPL_MATCHES : -1;
    case shellcmd::ID_VIEW_MATCHPLANS: return shellcmd::TPL_MATCHPLAN;
    case shellcmd::ID_VIEW_RESULTS: return shellcmd::TPL_RESULTS;
    case shellcmd::ID_VIEW_CLUBS:
    case shellcmd::ID_VIEW_TOWNS: return shellcmd::TPL_CLUBS;
    case shellcmd::ID_VIEW_WINNERLISTS: return shellcmd::TPL_WINNERLIST;
    case shellcmd::ID_VIEW_TOURNEY: return shellcmd::TPL_TOURNEY;
    case shellcmd::ID_VIEW_CLASSES: return shellcmd::TPL_CLASSES;
    case shellcmd::ID_VIEW_COMPETITIONS: return shellcmd::TPL_COMPETITIONS;
    case shellcmd::ID_VIEW_CERTIFICATE: return shellcmd::TPL_DOCUMENT_FORM;
    case shellcmd::ID_VIEW_RECEIPT: return shellcmd::TPL_ENTRYFEE_FORM;
    case shellcmd::ID_VIEW_MONITOR: return shellcmd::TPL_MONITOR;
    default: return -1;
    }
}

const char* CViewCommands::ViewClassFor(unsigned id, int kind)
{
    switch (id) {
    case shellcmd::ID_VIEW_OVERVIEW: return "CTourneyOverview";
    case shellcmd::ID_VIEW_PARTICIPANTS:
        return kind == TOURNEY_KIND_INDIVIDUAL ? "CIndivPlayersView" : kind == TOURNEY_KIND_TEAM ? "CTeamPlayersView" : "";
    case shellcmd::ID_VIEW_TEAMS: return "CTeamsView";
    case shellcmd::ID_VIEW_DRAW: return "CEvaluationView";
    case shellcmd::ID_VIEW_TIMEPLAN: return "CTimePlanView";
    case shellcmd::ID_VIEW_CALLGAMES:
        return kind == TOURNEY_KIND_INDIVIDUAL ? "CCallGamesView" : kind == TOURNEY_KIND_TEAM ? "CCallTeamMatchesView" : "";
    case shellcmd::ID_VIEW_MATCHPLANS: return "CMatchPlanDisplayView";
    case shellcmd::ID_VIEW_RESULTS: return "CResultsView";
    case shellcmd::ID_VIEW_CLUBS:
    case shellcmd::ID_VIEW_TOWNS: return "CClubsView";
    case shellcmd::ID_VIEW_WINNERLISTS: return "CWinnerListView";
    case shellcmd::ID_VIEW_TOURNEY: return "CTourneyView";
    case shellcmd::ID_VIEW_CLASSES: return "CClassesView";
    case shellcmd::ID_VIEW_COMPETITIONS: return "CCompetitionsView";
    case shellcmd::ID_VIEW_CERTIFICATE: return "CDocumentFormView";
    case shellcmd::ID_VIEW_RECEIPT: return "CEntryFeeFormView";
    case shellcmd::ID_VIEW_MONITOR: return "CMatchPlanMonitorView";
    default: return "";
    }
}

bool CViewCommands::IsEnabled(unsigned id, bool hasDocument, int kind, bool viewCommandsEnabled, bool templateBuilt)
{
    if (!hasDocument || !templateBuilt || TemplateFor(id, kind) < 0)
        return false;
    for (const Command& c : All()) {
        if (c.id != id)
            continue;
        switch (c.rule) {
        case ALWAYS: return true;
        case VIEW_FLAG: return viewCommandsEnabled;
        case VIEW_FLAG_TEAM: return viewCommandsEnabled && kind == TOURNEY_KIND_TEAM;
        }
    }
    return false;
}
