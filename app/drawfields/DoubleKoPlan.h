#pragma once
// The shape of a double-elimination field as plain data: every game with its
// round code, number, the sides known at creation and the slots its winner
// and loser go to. The field writes it into game rows; the tests check it
// without a database.
//
// Slots run main games (round by round), loser games (round by round), the
// two finals, then the placement games (-101 before -102).

#include <QList>

namespace zor::draw {

struct DoubleKoGame
{
    int round = 0;
    int matchNum = 0;
    // An entry above 0, a joker (-1), or 0 for a side left empty.
    long side1 = 0;
    long side2 = 0;
    int winnerSlot = -1;  // -1: none
    int looserSlot = -1;
};

class DoubleKoPlan
{
public:
    // entries: the codes of the positions (size a power of two, 2 to 128);
    // entrants: how many of them are taken; placementGames: the stage plays
    // the games for places 5 and 7.
    static DoubleKoPlan Make(const QList<long>& entries, int entrants, bool placementGames);

    int Size() const { return m_size; }
    int MainRounds() const { return m_mainRounds; }
    int LooserRounds() const { return m_looserRounds; }
    int PlacementGames() const { return m_placementGames; }
    // Games of a main round (1..R) or loser round (1..L); 0 outside.
    int MainGamesIn(int round) const;
    int LooserGamesIn(int round) const;
    int FirstMainSlot(int round) const;
    int FirstLooserSlot(int round) const;
    int FirstFinalSlot() const { return m_size >= 2 ? 2 * m_size - 3 : 0; }
    int FirstPlacementSlot() const { return FirstFinalSlot() + 2; }
    // The slot of a game by round code and number; -1 when there is none.
    int SlotOf(int round, int matchNum) const;
    const QList<DoubleKoGame>& Games() const { return m_games; }

private:
    int m_size = 0;
    int m_mainRounds = 0;
    int m_looserRounds = 0;
    int m_placementGames = 0;
    QList<DoubleKoGame> m_games;
};

}  // namespace zor::draw
