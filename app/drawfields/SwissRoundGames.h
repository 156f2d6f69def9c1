#pragma once
// The game rows of a Swiss stage's rounds: the current round's games written
// from the field's positions, the empty rows of the later rounds, the forfeit
// of a side who gave up, and the check that no pairing of the positions
// repeats a game of an earlier round. Each Swiss field owns one; it reads the
// field through its public API (document, positions, rounds, competition,
// the games of a redraw).

#include <QString>

class CMatchesSet;
class CSwitzerField;

class CSwissRoundGames
{
public:
    explicit CSwissRoundGames(CSwitzerField& field) : m_field(field) {}

    // The games of the field's current round from its positions (2k, 2k+1 is
    // game k; an empty place opposite an entrant is his bye), surplus rows
    // deleted, then the later rounds' rows; runs inside the caller's
    // transaction. False when a played game would be replaced (the user is
    // told) or a row cannot be written: the caller rolls back.
    bool WriteRound(long subComp);
    // The empty rows of the rounds after `round` up to the stage's round
    // count, rows past the field's game count deleted, and the status and
    // sums of the sub-competition; one transaction.
    bool WriteLaterRows(long subComp, int round);
    // The games of the field's current round in the sub-competitions the
    // criteria select are reset (place, number, time and planned tables
    // kept); a team match's single games go with it. Runs inside the
    // caller's transaction.
    void ResetRound(const QString& subCompCriteria);
    // A game of a side who gave up becomes a forfeit won by the other side.
    void ApplyGivenUp(CMatchesSet& games, long a, long b);
    // True when no pairing of the positions was played in an earlier round;
    // with message the user is told which.
    bool CheckRepeatedPairings(bool message);
    // An entry's name for the user's messages; a bye's word for none.
    QString EntryName(long entry) const;

private:
    CSwitzerField& m_field;
};
