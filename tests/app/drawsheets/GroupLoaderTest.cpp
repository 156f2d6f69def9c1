// Loading group sheets: rows by placing or position, cells found by the
// entries' positions whatever the row order, games stored either way round,
// withdrawn entries and missing group numbers.

#include "SheetTestUtil.h"

#include "drawsheets/GroupSheetLoader.h"

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

class GroupLoad : public SheetTest
{
protected:
    // A group stage of three groups; entries named after group and position.
    void MakeGroups(QList<int> sizes, Row extra = {})
    {
        comp = Comp("Herren A", kGroupPlan, true, Row{{"GroupCnt", I(int(sizes.size()))}} + extra);
        for (int g = 0; g < sizes.size(); ++g) {
            const long sub = Sub(comp, g + 1, sizes[g]);
            subs << sub;
            QList<long> ids;
            for (int pos = 1; pos <= sizes[g]; ++pos) {
                const QByteArray name = QStringLiteral("G%1P%2").arg(g + 1).arg(pos).toUtf8();
                // Ranks in reverse of the positions: the last position leads.
                ids << Entry(comp, sub, pos, name.constData(), {{"Rank", I(sizes[g] + 1 - pos)}});
            }
            entries << ids;
        }
    }
    int Cell(int g, int a, int b) const { return CGroupSheetLoader::CellSlot(4, g, a, b); }

    long comp = 0;
    QList<long> subs;
    QList<QList<long>> entries;
};

}  // namespace

TEST_F(GroupLoad, FourFourThreeSortedByRankKeepsCellsByPosition)
{
    MakeGroups({4, 4, 3});
    // Group 1: position 1 against position 2, won by position 2.
    const long game = Game(subs[0], 1, 1, entries[0][0], entries[0][1], 1, 3);
    data.m_SortForRanks = 1;
    ASSERT_TRUE(Load(comp));

    EXPECT_EQ(data.m_MaxGroupSize, 4);
    EXPECT_EQ(data.m_GroupSizes, (QList<unsigned>{4, 4, 3}));
    EXPECT_EQ(data.m_GroupNums, (QList<unsigned>{1, 2, 3}));
    EXPECT_EQ(data.m_Names.size(), 12);
    EXPECT_EQ(data.m_CellTexts.size(), 48);
    // Row 0 holds the group's leader, position 4.
    EXPECT_EQ(data.m_Positions[0], 4);
    EXPECT_EQ(data.m_PartIDs[0], entries[0][3]);
    EXPECT_EQ(data.m_RankTexts[0], QStringLiteral("1"));
    EXPECT_EQ(data.m_PosTexts[0], QStringLiteral("TTC"));
    // Cells by position: (1, 2) from position 1's side, (2, 1) mirrored.
    EXPECT_EQ(data.m_CellTexts[Cell(0, 1, 2)], QStringLiteral("1:3"));
    EXPECT_EQ(data.m_CellTexts[Cell(0, 2, 1)], QStringLiteral("3:1"));
    EXPECT_EQ(data.m_GameIDs[Cell(0, 1, 2)], game);
    EXPECT_EQ(data.m_GameIDs[Cell(0, 2, 1)], -game);
    EXPECT_EQ(data.m_CellTexts[Cell(0, 3, 3)], QStringLiteral("*"));
    // The third group's fourth row and its cells stay empty.
    EXPECT_EQ(data.m_PartIDs[11], 0);
    for (int b = 1; b <= 4; ++b)
        EXPECT_TRUE(data.m_CellTexts[Cell(2, 4, b)].isEmpty()) << b;
    EXPECT_TRUE(data.m_Unplaced.isEmpty());
}

TEST_F(GroupLoad, GameStoredTheOtherWayRoundShowsFromTheRowsSide)
{
    MakeGroups({3});
    // Position 3 stored as the first side, won 3:0 against position 1.
    const long game = Game(subs[0], 1, 1, entries[0][2], entries[0][0], 3, 0,
                           {{"Table1", L(5)}, {"ResultTakenOver", COleVariant::Bool(true)}});
    ASSERT_TRUE(Load(comp));
    const auto cell = [](int a, int b) { return CGroupSheetLoader::CellSlot(3, 0, a, b); };
    EXPECT_EQ(data.m_CellTexts[cell(1, 3)], QStringLiteral("0:3"));
    EXPECT_EQ(data.m_CellTexts[cell(3, 1)], QStringLiteral("3:0"));
    EXPECT_EQ(data.m_GameIDs[cell(1, 3)], -game);
    EXPECT_EQ(data.m_GameIDs[cell(3, 1)], game);
    EXPECT_EQ(data.m_Tables[cell(1, 3)], QStringLiteral("5"));
    EXPECT_EQ(data.m_TakenOver[cell(3, 1)], 1);
}

// Positions were taken to run 1..n: with position 2 withdrawn, position 3's
// results went into position 2's cells.
TEST_F(GroupLoad, WithdrawnEntryLeavesItsPositionEmpty)
{
    comp = Comp("Damen", kGroupPlan, true, {{"GroupCnt", I(1)}});
    const long sub = Sub(comp, 1, 4);
    const long p1 = Entry(comp, sub, 1, "Eins");
    const long p3 = Entry(comp, sub, 3, "Drei");
    const long p4 = Entry(comp, sub, 4, "Vier");
    Game(sub, 1, 1, p3, p4, 3, 1);
    Game(sub, 1, 2, p1, p4, 0, 3);
    ASSERT_TRUE(Load(comp));
    const auto cell = [](int a, int b) { return CGroupSheetLoader::CellSlot(4, 0, a, b); };
    EXPECT_EQ(data.m_CellTexts[cell(3, 4)], QStringLiteral("3:1"));
    EXPECT_EQ(data.m_CellTexts[cell(4, 3)], QStringLiteral("1:3"));
    EXPECT_EQ(data.m_CellTexts[cell(1, 4)], QStringLiteral("0:3"));
    EXPECT_TRUE(data.m_CellTexts[cell(2, 3)].isEmpty());
    EXPECT_TRUE(data.m_CellTexts[cell(1, 3)].isEmpty());
    EXPECT_EQ(data.m_Positions.mid(0, 3), (QList<int>{1, 3, 4}));
}

// Group numbers were taken to be 1..G: a missing group put the next one
// beyond the tables.
TEST_F(GroupLoad, MissingGroupNumberKeepsTheGroupsInTheTables)
{
    comp = Comp("Jugend", kGroupPlan, true, {{"GroupCnt", I(3)}});
    const long first = Sub(comp, 1, 2);
    const long third = Sub(comp, 3, 2);
    Entry(comp, first, 1, "A1");
    Entry(comp, first, 2, "A2");
    const long b1 = Entry(comp, third, 1, "C1");
    const long b2 = Entry(comp, third, 2, "C2");
    Game(third, 1, 1, b1, b2, 3, 2);
    ASSERT_TRUE(Load(comp));
    EXPECT_EQ(data.m_GroupNums, (QList<unsigned>{1, 3}));
    EXPECT_EQ(data.m_GroupSizes, (QList<unsigned>{2, 2}));
    EXPECT_EQ(data.m_PartIDs[2], b1);
    EXPECT_EQ(data.m_CellTexts[CGroupSheetLoader::CellSlot(2, 1, 1, 2)], QStringLiteral("3:2"));
}

TEST_F(GroupLoad, EntryWithoutAPlaceInTheGridIsReported)
{
    comp = Comp("Senioren", kGroupPlan, true, {{"GroupCnt", I(1)}});
    const long sub = Sub(comp, 1, 3);
    Entry(comp, sub, 1, "Erster");
    Entry(comp, sub, 2, "Zweiter");
    Entry(comp, sub, 2, "Doppelt");
    Entry(comp, sub, 0, "Ohne");
    ASSERT_TRUE(Load(comp));
    EXPECT_EQ(data.m_Unplaced.size(), 2);
    EXPECT_TRUE(data.m_Unplaced.join(QLatin1Char('|')).contains(QStringLiteral("Gruppe 1")));
    EXPECT_EQ(data.m_Positions.mid(0, 2), (QList<int>{1, 2}));
}

TEST_F(GroupLoad, ALaterStageAlwaysShowsAllGroups)
{
    MakeGroups({2, 2}, {{"TourneyStage", I(2)}});
    data.m_OptimizeWindowUpdates = 1;
    CMatchPlanLoader loader(doc.get(), data);
    long sub = subs[1];
    ASSERT_TRUE(loader.LoadPlan(comp, sub, 0));
    EXPECT_EQ(sub, 0);
    EXPECT_EQ(data.m_SubCompID, 0);
    EXPECT_EQ(data.m_GroupSizes.size(), 2);
}

TEST_F(GroupLoad, NoGroupCountLoadsNothing)
{
    comp = Comp("Leer", kGroupPlan, false);
    EXPECT_FALSE(Load(comp));
    EXPECT_TRUE(data.m_GroupSizes.isEmpty());
    EXPECT_FALSE(Load(999999));
}
