#pragma once
// The words a change announces (AnnounceChange) to the views and publishes to the other
// instances. The low 16 bits say what changed; the high bits say which kind of
// view sent the change (added on the network path from the sender view's
// SenderBit). An operation ORs the bits of everything it changed.

namespace hint {

// --- What changed -----------------------------------------------------------
constexpr long Classes = 0x1;
constexpr long Competitions = 0x2;
constexpr long Clubs = 0x4;
constexpr long Participants = 0x8;
constexpr long CompParticipants = 0x10;  // the entries of competitions
constexpr long Games = 0x20;             // games or table occupation
constexpr long Results = 0x40;
constexpr long EntryNames = 0x80;      // the stored names of competition entries must be rewritten
constexpr long Tourney = 0x100;        // the tournament's own data (its form reloads)
constexpr long Configuration = 0x200;  // the configuration record; a receiver re-reads it
constexpr long Options = 0x400;
constexpr long Tables = 0x800;
constexpr long CallableList = 0x1000;
constexpr long CurrentList = 0x2000;
constexpr long FinishedList = 0x4000;
// Teams changed; the views read it as "everything may have changed".
constexpr long Teams = 0x8000;

// The bits of every kind of entrant data: what an import of competitions,
// participants or teams may touch.
constexpr long EntrantData = Classes | Competitions | Clubs | Participants | CompParticipants | Games | Results;
// The three game lists.
constexpr long GameLists = CallableList | CurrentList | FinishedList;

// Other high words with a meaning of their own.
constexpr long ClassCompetitionsReset = 0x40000000;  // a class's competitions were reset
constexpr long RebuildColumns = 0x7FFF0000;          // exactly this word: list views rebuild their columns
constexpr long SwissDrawStopped = 0x100000;          // a Swiss draw was stopped or later Swiss rounds were emptied
constexpr long RedrawDrawSheets = 0x400000;          // the draw sheets are to be redrawn
constexpr long Placings = 0x800000;                  // placings changed (the winner list rebuilds)

// --- Which kind of view sent the change --------------------------------------
namespace sender {
// Each view class returns its bit from CView::SenderBit; views not listed send none.
constexpr long Classes = 0x10000;       // CClassesView
constexpr long Competitions = 0x20000;  // CCompetitionsView
constexpr long Clubs = 0x40000;         // CClubsView
constexpr long Players = 0x80000;       // CPlayersView, CIndivPlayersView, CTeamPlayersView, CTeamPlayersSubView
constexpr long Evaluation = 0x100000;   // CEvaluationView
// Every view whose direct base is a game list (CMatchesView and the call,
// current and result lists derived from it), not CMatchesView itself.
constexpr long GameList = 0x200000;
constexpr long MatchPlan = 0x400000;       // CMatchPlanView, CMatchPlanDisplayView
constexpr long WinnerList = 0x800000;      // CWinnerListView
constexpr long Tourney = 0x1000000;        // CTourneyView
constexpr long DocumentForm = 0x2000000;   // CDocumentFormView
constexpr long TimePlan = 0x4000000;       // CTimePlanView
constexpr long Teams = 0x8000000;          // CTeamsView
constexpr long Results = 0x10000000;       // CResultsView
constexpr long EntryFeeForm = 0x20000000;  // CEntryFeeFormView
}  // namespace sender

}  // namespace hint
