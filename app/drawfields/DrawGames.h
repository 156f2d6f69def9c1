#pragma once
// The games of a draw field's stage when it is drawn again: deleting a
// draw's games, emptying a game, and carrying results, schedules, tables and
// flags of old games over to the new games of the same pairings. Status and
// sums of a sub-competition after its games were written. Each field owns one
// and it reads the field through its public API (document, competition,
// winning sets).

#include "drawfields/FieldTypes.h"

#include <QList>
#include <QString>

class CCompField;
class CMatchesSet;

class CDrawGames
{
public:
    explicit CDrawGames(CCompField& field) : m_field(field) {}

    // Deletes the games of the sub-competitions that meet the filter (or,
    // with CCompField::kFilterGames, the games that meet it) of subComp or
    // of the whole competition, in one transaction; with kKeepScheduled
    // games with a start time are emptied instead. True when no game was kept.
    bool DeleteMatches(int flags, const QString& filter, long subComp);
    void ResetMatch(CMatchesSet& game);
    void ClearMatchRecord(CMatchesSet& game);
    void SaveMatches(CMatchesSet& games, QList<MatchParam>& saved);
    void RestoreSavedMatches(CMatchesSet& games, const QList<MatchParam>& saved, bool sameRound);
    static int FindSavedMatchByPair(long side1, long side2, const QList<MatchParam>& saved, bool sameRound, int round);
    static int FindSavedMatchBySlot(int round, int matchNum, const QList<MatchParam>& saved);
    // Status and sums after the games of the sub-competition were written;
    // both announce the games and a changed competition status.
    void RefreshStatusAfterMatches(long subComp, int mode, int round);
    void MarkSubCompetitionFinished(long subComp, int mode);
    // Whether the games SaveMatches saved had start times.
    bool HadStartTimes() const { return m_hadStartTimes; }
    void SetHadStartTimes(bool had) { m_hadStartTimes = had; }

private:
    // Gives the tables back to a game whose old pairing returned; the
    // table allocation of the main program. False when not done (the game
    // keeps no table then).
    bool AllocateTables(long table1, long table2, long game);

    CCompField& m_field;
    bool m_hadStartTimes = false;
};
