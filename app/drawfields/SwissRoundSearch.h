#pragma once
// A later round of a Swiss field (CSwitzerField::DrawNextRound and the check
// dialog): the standings laid out by score groups (each dropped with
// separation into its range) or paired by ranking, then the search for
// pairings without a repeat (CSwissPairing::FindPairings) over the field's
// positions. The standings are those the field holds for its draw
// (CSwitzerField::HeldStandings), else read from the file; the pairs met
// before are read once per draw; the search never touches a record. Each returns a SwissDrawCode. It works over the
// field's public API: the positions are read with Positions() and a new layout is handed back whole with
// SetPositions().

#include "drawfields/SwissPairing.h"

#include <QList>

class CSwitzerField;
class CZorDoc;

// A row of the standings a round is paired from.
struct SwissStanding
{
    long id = 0;
    int wins = 0;
    long rank = 0;
};

class CSwissRoundSearch
{
public:
    explicit CSwissRoundSearch(CSwitzerField& field) : m(field) {}

    // The ranked rows of the sub-competition (0: of the competition), by rank.
    static QList<SwissStanding> ReadStandings(CZorDoc* doc, long comp, long subComp);

    int DrawByScoreGroups(int compType);
    int DrawByRanking();
    // The search over the field's positions.
    int FindSwissPairings();
    // Pairs met in rounds before the round (a bye counts as meeting the bye).
    zor::swiss::CMetPairs LoadMetPairs(long subComp, int beforeRound);

private:
    QList<SwissStanding> standings() const;
    // Reads and writes the positions as layout of the pairing logic.
    QList<zor::swiss::Slot> slotsOfPositions() const;
    void setPositionsFromSlots(const QList<zor::swiss::Slot>& layout);

    CSwitzerField& m;
};
