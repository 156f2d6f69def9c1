#pragma once
// Which games the pairings page of a monitor shows with "Nur aktuelle Runde":
// per sub-competition the current main round and, in a double elimination,
// the current loser round as well, with the finals once they are reached.

#include <QString>

class CZorDoc;

class CMonitorRounds
{
public:
    explicit CMonitorRounds(CZorDoc* doc) : m_doc(doc) {}

    // The latest round whose games have a result or a table; without one the
    // first round with a game still open; 0 when there is none. loser: the
    // loser rounds (-1 to -99), else the rounds from 1 on. subCompID 0: all
    // sub-competitions of the competition.
    short CurrentRound(long compID, long subCompID, bool loser) const;

    // The condition on "Round" for a sub-competition of that play mode.
    static QString RoundFilter(int playMode, int mainRound, int loserRound);
    // The same with the sub-competition's current rounds.
    QString Filter(long compID, long subCompID, int playMode) const;

private:
    CZorDoc* m_doc;
};
