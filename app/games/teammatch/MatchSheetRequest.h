#pragma once
// The typed request of the team match sheet ("Mannschaftsspielbogen"). The
// team-match lists and the draw sheet open it through the UI port with
// zor::AskDialog; the sheet stores and publishes what it changes itself.

#include "ResourceIds.h"
#include "games/ShownGame.h"
#include "port/DialogRequest.h"

class CViewBase;
class CZorDocument;

// Ends with IDOK (games and team result stored), Keep ("Merken": line-ups
// and games stored; a finished match is open again), Delete ("Löschen":
// nothing stored, the caller deletes the result or takes the call back) or
// IDCANCEL.
struct MatchSheetRequest
{
    static constexpr const char* kDialog = "CMatchSheetDlg";
    enum Result { Delete = IDC_SHEET_DELETE, Keep = IDC_SHEET_KEEP };

    CZorDocument* doc = nullptr;  // in
    CViewBase* sender = nullptr;  // in
    long teamMatchID = 0;         // in
    bool offerDelete = false;     // in: show "Löschen"
    ShownGame shown;              // in: the list row it was opened from; OK and "Merken" compare with it
    bool printSheet = false;      // out: "Spielbogen drucken" was ticked

    template <class Wire> void Inputs(Wire& w)
    {
        w("doc", doc);
        w("sender", sender);
        w("teamMatchID", teamMatchID);
        w("offerDelete", offerDelete);
        shown.Inputs(w);
    }
    template <class Wire> void Answers(Wire& w) { w("printSheet", printSheet); }
};
