#pragma once
// The field of a double-elimination stage: a single-elimination field in
// positions, seeding, the draw and its sub-competition, with its own games.
// Main rounds 1..R, loser rounds -1..-L (L = 2R - 2), the finals 101 and 102
// and, when the stage plays further places, the games -101 (place 7) and
// -102 (place 5); every game carries the links its winner and loser follow
// (DoubleKoPlan). Rewriting keeps the rows slot by slot, shifted by one round
// when the field doubled or halved, so identifiers and results survive.

#include "drawfields/KoField.h"

#include <QString>

class CDoubleKoField : public CKoField
{
public:
    explicit CDoubleKoField(CZorDoc* doc);

    // False when the field is refused (two jokers meet, fewer than two
    // positions); nothing is written then.
    bool CreateSubCompMatches(long subComp) override;

    static QString GetSystemName();
    static int GetWinnerCount() { return 3; }
    QString SystemName() const override { return GetSystemName(); }
    int WinnerCount() const override { return GetWinnerCount(); }

    // decides (when given, set to 1 by the caller: show the game number)
    // becomes 0 for rounds of a single game.
    static QString GetRoundName(int round, int entrants, int* decides = nullptr);
    static QString GetRoundTitle(int round, int entrants, int* decides = nullptr);
    static int GetLooserRoundCount(int entrants);
};
