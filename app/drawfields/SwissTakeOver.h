#pragma once
// The Swiss field after a round-robin group stage that hands its results
// on: the first Swiss rounds are built from the games the qualifiers played
// against each other in their group plus new pairings of those left free
// (with rotating byes). The whole take-over is one transaction: a missing
// entry or game, or a round that cannot be completed without a repeat,
// leaves nothing written and is named to the user. It works over the
// field's public API (competition, sub-competition, rounds, round games).

class CSwitzerField;

class CSwissTakeOver
{
public:
    explicit CSwissTakeOver(CSwitzerField& field) : m_field(field) {}

    // 0 on failure (nothing written, the user told why); else non-zero.
    // onlySubComp: one group of a Swiss stage in groups with its own entrants.
    int Run(long prevComp, long comp, long onlySubComp = 0);

private:
    CSwitzerField& m_field;
};
