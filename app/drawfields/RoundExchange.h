#pragma once
// Exchanging two rounds of a group or Swiss stage, as the game lists and the
// time plan offer it: by a command on a selected game (the user picks the
// second round) or by dragging a game onto a game of another round (the user
// only confirms). Both ways run the match administration's
// CheckExchangeRounds before the dialog is shown: only the command is
// refused once a game has a result or a table. The exchange itself is
// CMatchDeletion::ExchangeRounds.

#include "port/DialogRequest.h"

#include <QString>

class CZorDoc;

// "Spielrunden vertauschen": the first round is shown, the second chosen
// between 1 and the highest round (or only shown when fixed).
struct ExchangeRoundsRequest
{
    static constexpr const char* kDialog = "CExchangeRoundsDlg";
    QString title;         // in: competition and group
    int firstRound = 0;    // in
    int secondRound = 0;   // in and out
    int highestRound = 0;  // in
    bool fixed = false;    // in

    template <class Wire> void Inputs(Wire& w)
    {
        w("Title", title);
        w("FirstRound", firstRound);
        w("SecondRound", secondRound);
        w("HighestRound", highestRound);
        w("Fixed", fixed);
    }
    template <class Wire> void Answers(Wire& w) { w("SecondRound", secondRound); }

    // The dialog's rule for the second round.
    static bool IsValidSecondRound(int round, int highest) { return round >= 1 && round <= highest; }
};

class CRoundExchange
{
public:
    enum class Outcome {
        Exchanged,
        Declined,  // "Nein" or the dialog closed
        Refused,   // a message told the user why
        Nothing,   // the same round, or a game that is not there
    };
    explicit CRoundExchange(CZorDoc* doc) : m_pDoc(doc) {}
    // The upper limit of a dropped game's round.
    static constexpr int kHighestRound = 99;

    // The command on a selected game: the second round is chosen up to the
    // sub-competition's highest round.
    Outcome FromSelectedGame(long game);
    // A game dropped onto another: the two games' rounds, confirmed only.
    // An exchange announces itself on its commit (both ways).
    Outcome FromDroppedGame(long dragged, long target);

private:
    struct GameRow
    {
        bool found = false;
        long subComp = 0;
        int round = 0;
        QString title;
    };
    GameRow ReadGame(long game);
    // The check of both ways (evenStarted: the drag's, which does not ask
    // for an unstarted group); shows the reason when it refuses.
    bool MayExchange(long subComp, bool evenStarted);
    Outcome AskAndExchange(ExchangeRoundsRequest& request, long subComp, bool evenStarted);

    CZorDoc* m_pDoc;
};
