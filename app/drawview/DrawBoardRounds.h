#pragma once
// The rounds of the draw board's Swiss stage: the round box ("Aktuelle
// Runde" and the rounds), choosing a round, "Rundenanzahl..." (never fewer
// rounds than hold results) and the current round of the stage and of the
// field.

#include "drawview/DrawBoard.h"

namespace zor::drawview {

class CDrawBoardRounds
{
public:
    explicit CDrawBoardRounds(CDrawBoard& board) : m(board) {}

    // Empty unless a Swiss stage is loaded.
    QList<ComboEntry> RoundEntries() const;
    // Index 0: the current round.
    bool SelectRound(int index);
    // Asks the round count and writes it; rounds above it lose their games.
    void RoundCount();

    // The stage's current round (with advance the next one when that round
    // is finished); 0 without a Swiss field.
    static int CurrentRound(const CDrawBoard& board, bool advance);
    // The round the Swiss field is at; 0 without one.
    static int FieldRound(const CDrawBoard& board);

private:
    int lastRoundWithResults() const;

    CDrawBoard& m;
};

}  // namespace zor::drawview
