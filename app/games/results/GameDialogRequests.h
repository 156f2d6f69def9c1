#pragma once
// Typed requests of the two dialogs of one game: the result dialog and the
// calling dialog. Any code that knows a game's ID (a game list, a draw
// sheet) asks them through the UI port with zor::AskDialog.

#include "games/ShownGame.h"
#include "port/DialogRequest.h"

class CViewBase;
class CZorDocument;

// "Spielergebnis eintragen": enters, corrects or deletes the game's result.
// Ends with IDOK (stored, deleted or a call taken back; published),
// IDCANCEL (nothing stored) or SwissRoundDue.
struct ResultDialogRequest
{
    static constexpr const char* kDialog = "CGameResultDlg";
    // Stored, and the game completed a Swiss round whose next round is empty:
    // the caller draws it (AskGameResult does).
    enum Result { SwissRoundDue = 6 };

    CZorDocument* doc = nullptr;   // in
    CViewBase* sender = nullptr;   // in: the view the change is published from (may be null)
    long gameID = 0;               // in
    bool secondSideFirst = false;  // in: side 2 in the upper line and on the left
    bool giveUpMode = false;       // in: opened for a retirement; "Löschen" stays disabled
    ShownGame shown;               // in: the list row it was opened from; OK and "Löschen" compare with it

    template <class Wire> void Inputs(Wire& w)
    {
        w("doc", doc);
        w("sender", sender);
        w("gameID", gameID);
        w("secondSideFirst", secondSideFirst);
        w("giveUpMode", giveUpMode);
        shown.Inputs(w);
    }
    template <class Wire> void Answers(Wire&) {}
};

// "Spiel aufrufen": puts the game on a table or moves it to another one.
// Ends with IDOK (on the table, published) or IDCANCEL (nothing changed).
struct CallingDialogRequest
{
    static constexpr const char* kDialog = "CGameCallingDlg";

    CZorDocument* doc = nullptr;     // in
    CViewBase* sender = nullptr;     // in
    long gameID = 0;                 // in
    bool secondSideFirst = false;    // in
    ShownGame shown;                 // in: the game as the view showed it; OK compares with it
    bool printRefereePaper = false;  // out: the caller prints the referee paper

    template <class Wire> void Inputs(Wire& w)
    {
        w("doc", doc);
        w("sender", sender);
        w("gameID", gameID);
        w("secondSideFirst", secondSideFirst);
        shown.Inputs(w);
    }
    template <class Wire> void Answers(Wire& w) { w("printRefereePaper", printRefereePaper); }
};

// Asks the result dialog and, when the game completed a Swiss round, draws
// the next round and publishes it. Returns the dialog's end code.
int AskGameResult(ResultDialogRequest& request);
