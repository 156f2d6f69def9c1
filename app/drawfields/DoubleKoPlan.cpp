/*
 * Builds a double-elimination field as a flat list of linked games, without touching a database.
 * The count methods give the games per round, the slot methods add these up into list positions,
 * and Make uses them to link each game to games that are not yet in the list. This works only
 * while Make appends the games in exactly the order SlotOf numbers them, so a change to one needs
 * the same change in the other.
 */
#include "drawfields/DoubleKoPlan.h"

#include "drawfields/FieldTypes.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/KoFieldSize.h"

namespace zor::draw {

int DoubleKoPlan::MainGamesIn(int round) const
{
    return round >= 1 && round <= m_mainRounds ? m_size >> round : 0;
}

int DoubleKoPlan::LooserGamesIn(int round) const
{
    // Loser rounds come in pairs of equal size: with 16 positions the six rounds have 4, 4, 2, 2,
    // 1 and 1 games.
    return round >= 1 && round <= m_looserRounds ? m_size >> ((round + 1) / 2 + 1) : 0;
}

int DoubleKoPlan::FirstMainSlot(int round) const
{
    int slot = 0;
    for (int r = 1; r < round; ++r)
        slot += MainGamesIn(r);
    return slot;
}

int DoubleKoPlan::FirstLooserSlot(int round) const
{
    // The main games number one less than the positions and come first: with 8 positions they fill
    // slots 0 to 6, and loser round 1 starts at 7.
    int slot = m_size - 1;
    for (int q = 1; q < round; ++q)
        slot += LooserGamesIn(q);
    return slot;
}

int DoubleKoPlan::SlotOf(int round, int matchNum) const
{
    if (matchNum < 1)
        return -1;
    if (round >= 1 && round <= m_mainRounds)
        return matchNum <= MainGamesIn(round) ? FirstMainSlot(round) + matchNum - 1 : -1;
    if (round <= -1 && -round <= m_looserRounds)
        return matchNum <= LooserGamesIn(-round) ? FirstLooserSlot(-round) + matchNum - 1 : -1;
    // What remains are finals and placement games, which have one game per code.
    if (matchNum != 1)
        return -1;
    if (round == ROUND_FIRST_FINAL)
        return FirstFinalSlot();
    if (round == ROUND_SECOND_FINAL)
        return FirstFinalSlot() + 1;
    if (round == ROUND_PLACEMENT_BELOW - 1 && m_placementGames == 2)
        return FirstPlacementSlot();
    // The game for place 5 is the last placement game: second when there are two, first when it
    // stands alone.
    if (round == ROUND_PLACEMENT_BELOW - 2 && m_placementGames >= 1)
        return FirstPlacementSlot() + m_placementGames - 1;
    return -1;
}

DoubleKoPlan DoubleKoPlan::Make(const QList<long>& entries, int entrants, bool placementGames)
{
    DoubleKoPlan p;
    const int n = int(entries.size());
    if (n < 2)
        return p;
    p.m_size = n;
    p.m_mainRounds = CKoFieldSize::GetRoundCount(n);
    p.m_looserRounds = qMax(0, 2 * p.m_mainRounds - 2);
    // More than 6 entrants get both placement games, 5 or 6 get the one for place 5, fewer get
    // none.
    p.m_placementGames = !placementGames ? 0 : entrants > 6 ? 2 : entrants >= 5 ? 1 : 0;
    const int R = p.m_mainRounds;
    const int L = p.m_looserRounds;
    const int firstFinal = p.FirstFinalSlot();
    const int place7 = p.SlotOf(ROUND_PLACEMENT_BELOW - 1, 1);
    const int place5 = p.SlotOf(ROUND_PLACEMENT_BELOW - 2, 1);

    for (int r = 1; r <= R; ++r)
        for (int k = 1; k <= p.MainGamesIn(r); ++k) {
            DoubleKoGame g;
            g.round = r;
            g.matchNum = k;
            if (r == 1) {
                // Codes that are neither an entry nor a joker leave the side empty.
                const auto side = [](long code) { return code > 0 || code == kJoker ? code : 0L; };
                g.side1 = side(entries.at(2 * k - 2));
                g.side2 = side(entries.at(2 * k - 1));
            }
            if (r < R) {
                g.winnerSlot = p.SlotOf(r + 1, (k + 1) / 2);
                // Losers of games 1 and 2 in round 1 meet each other. Later losers go to loser
                // round 2r - 2 with neighbours swapped: from main round 2, the loser of game 1
                // goes to game 2 of round -2 and that of game 2 to game 1.
                g.looserSlot = r == 1 ? p.SlotOf(-1, (k + 1) / 2) : p.SlotOf(-(2 * r - 2), k % 2 ? k + 1 : k - 1);
            } else {
                g.winnerSlot = firstFinal;
                // With two positions there is no loser round, so both players go straight to the
                // first final.
                g.looserSlot = L > 0 ? p.SlotOf(-L, 1) : firstFinal;
            }
            p.m_games.append(g);
        }
    for (int q = 1; q <= L; ++q)
        for (int k = 1; k <= p.LooserGamesIn(q); ++k) {
            DoubleKoGame g;
            g.round = -q;
            g.matchNum = k;
            if (q == L)
                g.winnerSlot = firstFinal;
            else
                g.winnerSlot = p.SlotOf(-(q + 1), q % 2 ? k : (k + 1) / 2);
            if (q == L - 3 && place7 >= 0)
                g.looserSlot = place7;
            else if (q == L - 2 && place5 >= 0)
                g.looserSlot = place5;
            p.m_games.append(g);
        }
    // A joker in main round 1 sends a joker on as its loser.
    for (int k = 1; L > 0 && k <= p.MainGamesIn(1); ++k) {
        const DoubleKoGame& m = p.m_games.at(k - 1);
        if (m.side1 != kJoker && m.side2 != kJoker)
            continue;
        // Odd games fill side 1 and even ones side 2: a joker in main game 3 becomes side 1 of
        // loser game 2. The loser games must already be in the list.
        DoubleKoGame& target = p.m_games[p.SlotOf(-1, (k + 1) / 2)];
        (k % 2 ? target.side1 : target.side2) = kJoker;
    }
    for (int round : {ROUND_FIRST_FINAL, ROUND_SECOND_FINAL}) {
        DoubleKoGame g;
        g.round = round;
        g.matchNum = 1;
        if (round == ROUND_FIRST_FINAL)
            g.winnerSlot = g.looserSlot = firstFinal + 1;
        p.m_games.append(g);
    }
    for (int i = 0; i < p.m_placementGames; ++i) {
        DoubleKoGame g;
        g.round = p.m_placementGames == 2 && i == 0 ? ROUND_PLACEMENT_BELOW - 1 : ROUND_PLACEMENT_BELOW - 2;
        g.matchNum = 1;
        p.m_games.append(g);
    }
    return p;
}

}  // namespace zor::draw
