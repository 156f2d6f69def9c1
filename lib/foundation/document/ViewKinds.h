#pragma once
// The kinds of view the program shows, one per view class. A view states its
// kind once (GetViewKind); code that looks for an open view, picks an options
// page or opens a window asks the kind, never the class name. Kinds of views
// not built yet are here already, so the shell's table can name them.

enum class ViewKind : int {
    None = 0,  // a view without a kind of its own (test views, helpers)
    Tourney,
    TourneyOverview,
    IndivPlayers,
    TeamPlayers,
    TeamPlayersSub,  // the players of one team, below the teams in their split frame
    Teams,
    Evaluation,
    TimePlan,
    CallGames,
    CurrGames,
    ResultGames,
    CallTeamMatches,
    CurrTeamMatches,
    ResultTeamMatches,
    MatchPlanDisplay,
    MatchPlanMonitor,
    Results,
    Clubs,
    WinnerList,
    Classes,
    Competitions,
    DocumentForm,
    EntryFeeForm,
};
