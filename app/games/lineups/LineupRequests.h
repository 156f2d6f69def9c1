#pragma once
// Typed requests of the line-up dialogs. Any code that knows a team (the
// teams view) or a team match (the team-match lists, the draw sheet) opens
// them through the UI port with zor::AskDialog.

#include "games/ShownGame.h"
#include "port/DialogRequest.h"

#include <vector>

class CViewBase;
class CZorDocument;

// "Mannschaftsaufstellung": the line-up of one team. Ends with IDOK (stored
// as the team's standard line-up, published), IDCANCEL, or Previous / Next
// ("<<" / ">>", after a valid line-up was stored or the user discarded an
// invalid one).
struct TeamLineupRequest
{
    static constexpr const char* kDialog = "CTeamSelectionDlg";
    enum Result { Previous = 1000, Next = 1117 };

    CZorDocument* doc = nullptr;  // in
    CViewBase* sender = nullptr;  // in
    long teamID = 0;              // in
    int playSystem = 0;           // in: the competition's team play system
    int index = 1;                // in: 1-based place of the team among the edited teams
    int count = 1;                // in: number of edited teams ("<<" and ">>" with more than one)

    template <class Wire> void Inputs(Wire& w)
    {
        w("doc", doc);
        w("sender", sender);
        w("teamID", teamID);
        w("playSystem", playSystem);
        w("index", index);
        w("count", count);
    }
    template <class Wire> void Answers(Wire&) {}
};

// Opens the line-up dialog for each team in turn, stepping with "<<" and
// ">>" until one is cancelled or the last is confirmed.
void EditTeamLineups(CZorDocument* doc, CViewBase* sender, const std::vector<long>& teamIDs, int playSystem);

// "Mannschaftsspielaufruf": line-ups, exchange of A and B and the tables of
// a team match. IDOK: stored, games created or updated, on its tables when a
// table was given; published. IDCANCEL: nothing changed.
struct TeamMatchCallRequest
{
    static constexpr const char* kDialog = "CCallTeamMatchDlg";

    CZorDocument* doc = nullptr;  // in
    CViewBase* sender = nullptr;  // in
    long teamMatchID = 0;         // in
    ShownGame shown;              // in: the list row it was opened from; OK compares with it
    bool called = false;          // out: the match stands on its tables
    bool printSheet = false;      // out: "Spielbogen drucken" was ticked

    template <class Wire> void Inputs(Wire& w)
    {
        w("doc", doc);
        w("sender", sender);
        w("teamMatchID", teamMatchID);
        shown.Inputs(w);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("called", called);
        w("printSheet", printSheet);
    }
};
