#pragma once
// What a game list's row showed of a game when the user started a write from
// it. The write compares it, inside its transaction, with what the file holds
// then: a game another computer changed meanwhile is told, not written over.
// A default (unknown) snapshot compares with nothing.

#include "progress/MatchesAdminEx.h"

#include <QString>

namespace gamelist {
struct GameRow;
}

struct ShownGame
{
    long id = 0;  // 0: no row was shown
    long table1 = 0;
    bool hadResult = false;
    int won = 0, lost = 0;  // the row's order: side 1 first

    bool Known() const { return id > 0; }
    CMatchesAdminEx::SeenResult Result() const
    {
        return hadResult ? CMatchesAdminEx::SeenResult{true, won, lost} : CMatchesAdminEx::SeenResult();
    }
    // The result differs (stored, changed or deleted).
    bool ResultDiffers(const ShownGame& now) const
    {
        return hadResult != now.hadResult || (hadResult && (won != now.won || lost != now.lost));
    }
    // "3 : 0" in the row's order; empty without a result.
    QString ResultText() const;
    // Why a deletion of the result this snapshot showed must not go on, now
    // that the file holds now; empty when it may.
    QString DeletionRefusal(const ShownGame& now) const;

    // A dialog request's fields (the UI port's wire form).
    template <class Wire> void Inputs(Wire& w)
    {
        w("shownID", id);
        w("shownTable1", table1);
        w("shownHadResult", hadResult);
        w("shownWon", won);
        w("shownLost", lost);
    }

    static ShownGame FromRow(const gamelist::GameRow& row);
    // As the set's current record holds it (any games set).
    template <class Set> static ShownGame Of(Set& game)
    {
        ShownGame s;
        s.id = game.m_ID;
        s.table1 = game.IsFieldNull(&game.m_Table1) ? 0 : long(game.m_Table1);
        s.hadResult = !game.IsFieldNull(&game.m_ResultWon) && !game.IsFieldNull(&game.m_ResultLost);
        s.won = s.hadResult ? int(game.m_ResultWon) : 0;
        s.lost = s.hadResult ? int(game.m_ResultLost) : 0;
        return s;
    }
};
