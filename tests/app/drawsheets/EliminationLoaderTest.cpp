// Loading elimination sheets: a double-elimination field of eight with
// placement games in its slot order, round texts, fields above the largest
// bracket, and a plain single-elimination bracket.

#include "SheetTestUtil.h"

#include "port/StringTable.h"
#include "stringids/drawconfig.h"
#include "stringids/drawsheets.h"

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

class EliminationLoad : public SheetTest
{};

}  // namespace

TEST_F(EliminationLoad, DoubleEliminationOfEightWithPlacementGames)
{
    const long comp = Comp("Doppel-KO", kDoubleKoPlan, true, {{"MatchesForRanks", I(1)}});
    const long sub = Sub(comp, 0, 8);
    QList<long> e{0};
    for (int i = 1; i <= 8; ++i)
        e << Entry(comp, sub, i, QStringLiteral("S%1").arg(i).toUtf8().constData());
    // Main bracket: first sides win round 1 and 2; the winners' final is open.
    Game(sub, 1, 1, e[1], e[2], 3, 0);
    Game(sub, 1, 2, e[3], e[4], 3, 0);
    Game(sub, 1, 3, e[5], e[6], 3, 0);
    Game(sub, 1, 4, e[7], e[8], 3, 0);
    Game(sub, 2, 1, e[1], e[3], 3, 1);
    Game(sub, 2, 2, e[5], e[7], 3, 1);
    Game(sub, 3, 1, e[1], e[5]);
    // Losers' bracket: round -1 won by the first sides, round -2 by those coming down.
    Game(sub, -1, 1, e[2], e[4], 3, 0);
    Game(sub, -1, 2, e[6], e[8], 3, 0);
    Game(sub, -2, 1, e[2], e[7], 0, 3);
    Game(sub, -2, 2, e[6], e[3], 0, 3);
    Game(sub, -3, 1, 0, 0);
    Game(sub, -4, 1, 0, 0);
    Game(sub, 101, 1, 0, 0);
    // Placement games: 7th place between the losers of round -1, 5th of round -2.
    const long place7 = Game(sub, -101, 1, e[4], e[8], 3, 2);
    const long place5 = Game(sub, -102, 1, e[2], e[6]);

    ASSERT_TRUE(Load(comp));
    const int F = 8;
    EXPECT_EQ(data.facts.m_FieldSize, F);
    EXPECT_EQ(data.facts.m_RoundCnt, 3);
    EXPECT_EQ(data.facts.m_LoserRoundCnt, 4);
    EXPECT_TRUE(data.facts.m_bPlacementGames);
    EXPECT_FALSE(data.facts.m_bSecondFinal);
    EXPECT_EQ(data.facts.m_Slots.size(), 38);
    EXPECT_EQ(data.facts.m_Cells.size(), 19);
    // First round with clubs; round 2 with the result that led there.
    EXPECT_EQ(SheetColumn(data.facts.m_Slots, &SheetSlot::PartID).mid(0, 8), e.mid(1, 8));
    EXPECT_EQ(data.facts.m_Slots[0].PosText, QStringLiteral("TTC"));
    EXPECT_EQ(SheetColumn(data.facts.m_Slots, &SheetSlot::PartID).mid(8, 4), (QList<long>{e[1], e[3], e[5], e[7]}));
    EXPECT_EQ(data.facts.m_Slots[8].PosText, QStringLiteral("3:0"));
    EXPECT_EQ(SheetColumn(data.facts.m_Slots, &SheetSlot::PartID).mid(12, 3), (QList<long>{e[1], e[5], 0}));
    // Losers' bracket from slot 2F - 1, round -1 first.
    EXPECT_EQ(SheetColumn(data.facts.m_Slots, &SheetSlot::PartID).mid(2 * F - 1, 8),
              (QList<long>{e[2], e[4], e[6], e[8], e[2], e[7], e[6], e[3]}));
    // The one coming down from main round 2 shows that round's result.
    EXPECT_EQ(data.facts.m_Slots[2 * F - 1 + 5].PosText, QStringLiteral("1:3"));
    // Placement games from slot 4F: sides and winner of the game for 7th place.
    EXPECT_EQ(SheetColumn(data.facts.m_Slots, &SheetSlot::PartID).mid(4 * F, 6),
              (QList<long>{e[4], e[8], e[4], e[2], e[6], 0}));
    EXPECT_EQ(data.facts.m_Slots[4 * F].PosText, QStringLiteral("0:3"));  // lost its way here in round -1
    EXPECT_EQ(data.facts.m_Slots[4 * F + 2].PosText, QStringLiteral("3:2"));
    EXPECT_EQ(data.facts.m_Cells[17].GameID, place7);
    EXPECT_EQ(data.facts.m_Cells[18].GameID, place5);
    // Game slots: the open winners' final has both sides, round -3 none.
    EXPECT_NE(data.facts.m_Cells[6].GameID, 0);
    EXPECT_EQ(data.facts.m_Cells[11].GameID, 0);

    CMatchPlanLoader loader(doc.get(), data);
    EXPECT_EQ(loader.GetRoundText(-101, IDS_PLAN_ROUND_FORMAT, IDS_PLAN_PLACE_FORMAT),
              QStringLiteral("Spiel um den 7. Platz"));
    EXPECT_EQ(loader.GetRoundText(-102, IDS_PLAN_ROUND_FORMAT, IDS_PLAN_PLACE_FORMAT),
              QStringLiteral("Spiel um den 5. Platz"));
    EXPECT_EQ(loader.GetRoundText(101, IDS_PLAN_ROUND_FORMAT, IDS_PLAN_PLACE_FORMAT),
              QStringLiteral("Spiel des 1. Finales"));
    EXPECT_EQ(loader.GetRoundText(102, IDS_PLAN_ROUND_FORMAT, IDS_PLAN_PLACE_FORMAT),
              QStringLiteral("Spiel des 2. Finales"));
    EXPECT_EQ(loader.GetRoundText(-3, IDS_PLAN_ROUND_FORMAT, IDS_PLAN_PLACE_FORMAT), QStringLiteral("3. Trostrunde"));
    EXPECT_EQ(loader.GetRoundText(0, IDS_PLAN_ROUND_FORMAT, IDS_PLAN_PLACE_FORMAT), QString());
    // The simulation's questions: the round form for rounds, the game form for finals and placement games.
    EXPECT_EQ(loader.GetRoundText(2, IDS_SIM_ROUND_QUESTION, IDS_SIM_FINAL_QUESTION),
              QStringLiteral("Wollen Sie für noch nicht durchgeführte Spiele der 2. Hauptrunde automatisch Ergebnisse "
                             "erzeugen?"));
    EXPECT_EQ(
        loader.GetRoundText(102, IDS_SIM_ROUND_QUESTION, IDS_SIM_FINAL_QUESTION),
        QStringLiteral("Wollen Sie für das noch nicht durchgeführte Spiel des 2. Finales automatisch ein Ergebnis "
                       "erzeugen?"));
    EXPECT_EQ(loader.GetRoundText(-1, IDS_SIM_DELETE_ROUND_QUESTION, IDS_SIM_DELETE_FINAL_QUESTION),
              QStringLiteral("Wollen Sie die Ergebnisse der Spiele der 1. Trostrunde löschen?"));
    EXPECT_EQ(loader.GetRoundText(101, IDS_SIM_DELETE_ROUND_QUESTION, IDS_SIM_DELETE_FINAL_QUESTION),
              QStringLiteral("Wollen Sie das Ergebnis des 1. Finales löschen?"));
}

// Six entrants play one placement game (place 5): its sides and winner from
// slot 4F + 3 and its game in the last game slot, where the sheet draws it.
TEST_F(EliminationLoad, SixEntrantsPlayOnePlacementGameInTheLastSlots)
{
    const long comp = Comp("Sechs", kDoubleKoPlan, true, {{"MatchesForRanks", I(1)}});
    const long sub = Sub(comp, 0, 6);
    QList<long> e{0};
    for (int i = 1; i <= 6; ++i)
        e << Entry(comp, sub, i, QStringLiteral("S%1").arg(i).toUtf8().constData());
    const long place5 = Game(sub, -102, 1, e[2], e[6], 3, 1);
    ASSERT_TRUE(Load(comp));
    const int F = 8;
    ASSERT_TRUE(data.facts.m_bPlacementGames);
    ASSERT_EQ(data.facts.m_Cells.size(), 19);
    EXPECT_EQ(data.facts.m_Cells[18].GameID, place5);
    EXPECT_EQ(data.facts.m_Cells[17].GameID, 0);
    EXPECT_EQ(SheetColumn(data.facts.m_Slots, &SheetSlot::PartID).mid(4 * F, 6),
              (QList<long>{0, 0, 0, e[2], e[6], e[2]}));
}

TEST_F(EliminationLoad, FourEntrantsPlayNoPlacementGames)
{
    const long comp = Comp("Klein", kDoubleKoPlan, true, {{"MatchesForRanks", I(1)}});
    Sub(comp, 0, 4);
    ASSERT_TRUE(Load(comp));
    EXPECT_FALSE(data.facts.m_bPlacementGames);
    EXPECT_EQ(data.facts.m_LoserRoundCnt, 2);
    EXPECT_EQ(data.facts.m_Slots.size(), 16);
}

// Above 128 entrants the bracket size was -1, and the tables were sized by it.
TEST_F(EliminationLoad, FieldAboveTheLargestBracketShowsAMessage)
{
    for (int mode : {int(kKoPlan), int(kDoubleKoPlan)}) {
        const long comp = Comp("Riesig", mode, true);
        const long sub = Sub(comp, 0, 130);
        EXPECT_FALSE(Load(comp, sub)) << mode;
        EXPECT_EQ(data.facts.m_FieldSize, 0) << mode;
        EXPECT_TRUE(data.facts.m_Slots.isEmpty()) << mode;
        EXPECT_TRUE(data.outcome.m_LoadMessage.contains(QStringLiteral("130"))) << mode;
    }
}

TEST_F(EliminationLoad, SingleEliminationWithThirdPlace)
{
    const long comp = Comp("Herren, Endrunde", kKoPlan, true, {{"Match3rdRank", COleVariant::Bool(true)}});
    const long sub = Sub(comp, 0, 4, "Hauptfeld");
    QList<long> e{0};
    for (int i = 1; i <= 4; ++i)
        e << Entry(comp, sub, i, QStringLiteral("K%1").arg(i).toUtf8().constData(), {{"SetPosition", I(i)}});
    // The semi-finals lead on; the final and the third-place game do not.
    const Row leadOn{{"WinnerMatchID", L(1)}, {"LooserMatchID", L(2)}};
    Game(sub, 1, 1, e[1], e[2], 3, 1, leadOn);
    Game(sub, 1, 2, e[3], e[4], 1, 3, leadOn);
    Game(sub, 2, 1, e[1], e[4], 3, 2);
    Game(sub, -2, 1, e[2], e[3], 0, 0, {{"Table1", L(4)}});
    ASSERT_TRUE(Load(comp, sub));
    EXPECT_EQ(data.facts.m_FieldSize, 4);
    EXPECT_EQ(data.facts.m_Slots.size(), 2 * 4 - 1 + 3);
    EXPECT_EQ(data.facts.m_Cells.size(), 4);
    EXPECT_TRUE(data.facts.m_Slots[0].Name.endsWith(QStringLiteral(" [1]")));
    EXPECT_EQ(SheetColumn(data.facts.m_Slots, &SheetSlot::PartID).mid(4, 3), (QList<long>{e[1], e[4], e[1]}));
    EXPECT_EQ(data.facts.m_Slots[4].PosText, QStringLiteral("3:1"));
    // The semi-final losers' results head the third-place game.
    EXPECT_EQ(SheetColumn(data.facts.m_Slots, &SheetSlot::PartID).mid(7, 2), (QList<long>{e[2], e[3]}));
    EXPECT_EQ(data.facts.m_Slots[7].PosText, QStringLiteral("1:3"));
    EXPECT_EQ(data.facts.m_Cells[3].Table, QStringLiteral("4"));
    CMatchPlanLoader loader(doc.get(), data);
    EXPECT_EQ(loader.GetCompTitle(), QStringLiteral("Herren"));
    EXPECT_EQ(loader.GetRoundText(-2, IDS_PLAN_ROUND_FORMAT, IDS_PLAN_PLACE_FORMAT),
              QStringLiteral("Spiel um den 3. Platz"));
    EXPECT_EQ(loader.GetRoundText(2, IDS_PLAN_ROUND_FORMAT, IDS_PLAN_PLACE_FORMAT), QStringLiteral("2. Runde"));
}
