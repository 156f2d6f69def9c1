// Loading group sheets: rows by placing or position, cells found by the
// entries' positions whatever the row order, games stored either way round,
// withdrawn entries and missing group numbers.

#include "SheetTestUtil.h"

#include "drawsheets/GroupSheetLoader.h"
#include "drawsheets/SheetTexts.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/MatchesSet.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/KeptRead.h"
#include "docview/ViewBase.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/UpdateHints.h"
#include "drawsheets/MatchPlanLoader.h"

#include <QHash>
#include <QStringList>

#include <sqlite3.h>

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

// The statements run on the document's connection that read from each table, by SQLite's trace.
class StatementsPerTable
{
public:
    StatementsPerTable(CDaoDatabase* db, const QStringList& tables) : m_db(db->GetConnection().Handle())
    {
        for (const QString& t : tables)
            m_counts.insert(t, 0);
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementsPerTable::seen, this);
    }
    ~StatementsPerTable() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementsPerTable(const StatementsPerTable&) = delete;
    StatementsPerTable& operator=(const StatementsPerTable&) = delete;
    int Of(const QString& table) const { return m_counts.value(table); }

private:
    static int seen(unsigned, void* self, void* stmt, void*)
    {
        auto* me = static_cast<StatementsPerTable*>(self);
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
        for (auto it = me->m_counts.begin(); it != me->m_counts.end(); ++it)
            if (sql.contains(QStringLiteral("FROM \"%1\"").arg(it.key())))
                ++*it;
        return 0;
    }

    sqlite3* m_db;
    QHash<QString, int> m_counts;
};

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
    data.choices.m_SortForRanks = 1;
    ASSERT_TRUE(Load(comp));

    EXPECT_EQ(data.facts.m_MaxGroupSize, 4);
    EXPECT_EQ(data.facts.m_GroupSizes, (QList<unsigned>{4, 4, 3}));
    EXPECT_EQ(data.facts.m_GroupNums, (QList<unsigned>{1, 2, 3}));
    EXPECT_EQ(data.facts.m_Slots.size(), 12);
    EXPECT_EQ(data.facts.m_Cells.size(), 48);
    // Row 0 holds the group's leader, position 4.
    EXPECT_EQ(data.facts.m_Slots[0].Position, 4);
    EXPECT_EQ(data.facts.m_Slots[0].PartID, entries[0][3]);
    EXPECT_EQ(data.facts.m_Slots[0].RankText, QStringLiteral("1"));
    EXPECT_EQ(data.facts.m_Slots[0].PosText, QStringLiteral("TTC"));
    // Cells by position: (1, 2) from position 1's side, (2, 1) mirrored.
    EXPECT_EQ(data.facts.m_Cells[Cell(0, 1, 2)].CellText, QStringLiteral("1:3"));
    EXPECT_EQ(data.facts.m_Cells[Cell(0, 2, 1)].CellText, QStringLiteral("3:1"));
    EXPECT_EQ(data.facts.m_Cells[Cell(0, 1, 2)].GameID, game);
    EXPECT_EQ(data.facts.m_Cells[Cell(0, 2, 1)].GameID, -game);
    EXPECT_EQ(data.facts.m_Cells[Cell(0, 3, 3)].CellText, QStringLiteral("*"));
    // The third group's fourth row and its cells stay empty.
    EXPECT_EQ(data.facts.m_Slots[11].PartID, 0);
    for (int b = 1; b <= 4; ++b)
        EXPECT_TRUE(data.facts.m_Cells[Cell(2, 4, b)].CellText.isEmpty()) << b;
    EXPECT_TRUE(data.outcome.m_Unplaced.isEmpty());
}

TEST_F(GroupLoad, GameStoredTheOtherWayRoundShowsFromTheRowsSide)
{
    MakeGroups({3});
    // Position 3 stored as the first side, won 3:0 against position 1.
    const long game = Game(subs[0], 1, 1, entries[0][2], entries[0][0], 3, 0,
                           {{"Table1", L(5)}, {"ResultTakenOver", COleVariant::Bool(true)}});
    ASSERT_TRUE(Load(comp));
    const auto cell = [](int a, int b) { return CGroupSheetLoader::CellSlot(3, 0, a, b); };
    EXPECT_EQ(data.facts.m_Cells[cell(1, 3)].CellText, QStringLiteral("0:3"));
    EXPECT_EQ(data.facts.m_Cells[cell(3, 1)].CellText, QStringLiteral("3:0"));
    EXPECT_EQ(data.facts.m_Cells[cell(1, 3)].GameID, -game);
    EXPECT_EQ(data.facts.m_Cells[cell(3, 1)].GameID, game);
    EXPECT_EQ(data.facts.m_Cells[cell(1, 3)].Table, QStringLiteral("5"));
    EXPECT_EQ(data.facts.m_Cells[cell(3, 1)].TakenOver, 1);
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
    EXPECT_EQ(data.facts.m_Cells[cell(3, 4)].CellText, QStringLiteral("3:1"));
    EXPECT_EQ(data.facts.m_Cells[cell(4, 3)].CellText, QStringLiteral("1:3"));
    EXPECT_EQ(data.facts.m_Cells[cell(1, 4)].CellText, QStringLiteral("0:3"));
    EXPECT_TRUE(data.facts.m_Cells[cell(2, 3)].CellText.isEmpty());
    EXPECT_TRUE(data.facts.m_Cells[cell(1, 3)].CellText.isEmpty());
    EXPECT_EQ(SheetColumn(data.facts.m_Slots, &SheetSlot::Position).mid(0, 3), (QList<int>{1, 3, 4}));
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
    EXPECT_EQ(data.facts.m_GroupNums, (QList<unsigned>{1, 3}));
    EXPECT_EQ(data.facts.m_GroupSizes, (QList<unsigned>{2, 2}));
    EXPECT_EQ(data.facts.m_Slots[2].PartID, b1);
    EXPECT_EQ(data.facts.m_Cells[CGroupSheetLoader::CellSlot(2, 1, 1, 2)].CellText, QStringLiteral("3:2"));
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
    EXPECT_EQ(data.outcome.m_Unplaced.size(), 2);
    EXPECT_TRUE(data.outcome.m_Unplaced.join(QLatin1Char('|')).contains(QStringLiteral("Gruppe 1")));
    EXPECT_EQ(SheetColumn(data.facts.m_Slots, &SheetSlot::Position).mid(0, 2), (QList<int>{1, 2}));
}

TEST_F(GroupLoad, ALaterStageAlwaysShowsAllGroups)
{
    MakeGroups({2, 2}, {{"TourneyStage", I(2)}});
    data.choices.m_OptimizeWindowUpdates = 1;
    CMatchPlanLoader loader(doc.get(), data);
    long sub = subs[1];
    ASSERT_TRUE(loader.LoadPlan(comp, sub));
    EXPECT_EQ(sub, 0);
    EXPECT_EQ(data.facts.m_SubCompID, 0);
    EXPECT_EQ(data.facts.m_GroupSizes.size(), 2);
}

// The groups are read at once and their cells and listed results found in
// memory: every table must hold what the searches of each group's games give
// (the lookups a group's sets made before), whatever lies between the games.
TEST_F(GroupLoad, AllGroupsAtOnceGiveWhatEachGroupsSearchesGive)
{
    MakeGroups({4, 3, 4});
    const Row sets{{"Set1Won", I(11)}, {"Set1Lost", I(7)}, {"Set2Won", I(9)}, {"Set2Lost", I(11)}};
    const Row planned{{"PlannedTable1", L(3)}, {"StartTime", COleVariant(COleDateTime(2026, 12, 5, 10, 30, 0))}};
    const QList<long>& a = entries[0];
    const QList<long>& b = entries[1];
    const QList<long>& c = entries[2];
    // Group 1: a copy kept only for the exchange comes before the real game of
    // its pair, which is stored the other way round; set scores; a start mark; a table.
    Game(subs[0], 1, 1, a[0], a[2], 0, 3, {{"OnlyForClickTT", COleVariant::Bool(true)}});
    Game(subs[0], 1, 2, a[2], a[0], 3, 2, sets);
    Game(subs[0], 1, 3, a[1], a[3], 1, 3, sets);
    Game(subs[0], 2, 1, a[1], a[3], -1, -1, planned);
    Game(subs[0], 2, 2, a[0], a[3], -1, -1, Row{{"Table1", L(7)}, {"Table2", L(8)}} + planned);
    Game(subs[0], 3, 1, a[3], a[2], 3, 0, planned);
    // Group 2: taken over, and a game of round 0.
    Game(subs[1], 1, 1, b[0], b[1], 3, 1, {{"ResultTakenOver", COleVariant::Bool(true)}});
    Game(subs[1], 0, 1, b[1], b[2], 2, 3);
    // Group 3: the same pair twice (the first counts), one side empty.
    Game(subs[2], 1, 1, c[0], c[1], 3, 0);
    Game(subs[2], 1, 2, c[1], c[0], 0, 3);
    Game(subs[2], 2, 1, c[2], 0);
    Game(subs[2], 2, 2, c[3], c[2], 2, 3, sets);
    // Entries without a place in groups 1 and 3: listed group by group.
    Entry(comp, subs[2], 2, "G3Doppelt", {{"Rank", I(4)}});
    Entry(comp, subs[0], 9, "G1Ausserhalb", {{"Rank", I(9)}});
    data.choices.m_SortForRanks = 1;
    ASSERT_TRUE(Load(comp));
    ASSERT_EQ(data.outcome.m_Unplaced.size(), 2);
    EXPECT_TRUE(data.outcome.m_Unplaced[0].contains(QStringLiteral("G1Ausserhalb")))
        << data.outcome.m_Unplaced[0].toStdString();
    EXPECT_TRUE(data.outcome.m_Unplaced[1].contains(QStringLiteral("G3Doppelt")))
        << data.outcome.m_Unplaced[1].toStdString();

    const int s = data.facts.m_MaxGroupSize;
    int filled = 0;
    for (int g = 0; g < subs.size(); ++g) {
        CMatchesSet games(doc.get(), db);
        games.m_strFilter = QStringLiteral("SubCompID = %1").arg(subs[g]);
        games.Open();
        CSheetTexts texts(doc.get(), kGroupPlan);
        for (int k1 = 0; k1 < s; ++k1) {
            for (int k2 = 0; k2 < s; ++k2) {
                const int row1 = CGroupSheetLoader::RowSlot(s, g, k1);
                const int row2 = CGroupSheetLoader::RowSlot(s, g, k2);
                const int p1 = data.facts.m_Slots[row1].Position;
                const int p2 = data.facts.m_Slots[row2].Position;
                if (!data.facts.m_Slots[row1].PartID || !data.facts.m_Slots[row2].PartID || p1 >= p2)
                    continue;
                const int cell = CGroupSheetLoader::CellSlot(s, g, p1, p2);
                const int mirror = CGroupSheetLoader::CellSlot(s, g, p2, p1);
                bool swapped = false;
                const std::string where = QStringLiteral("group %1, %2:%3").arg(g + 1).arg(p1).arg(p2).toStdString();
                if (!CSheetTexts::FindGameOfPair(data.facts.m_Slots[row1].PartID, data.facts.m_Slots[row2].PartID,
                                                 games, swapped)) {
                    EXPECT_EQ(data.facts.m_Cells[cell].GameID, 0) << where;
                    EXPECT_TRUE(data.facts.m_Cells[cell].CellText.isEmpty()) << where;
                    continue;
                }
                ++filled;
                const bool played = !games.IsFieldNull(&games.m_ResultWon) && !games.IsFieldNull(&games.m_ResultLost);
                EXPECT_EQ(data.facts.m_Cells[cell].GameID, swapped ? -games.m_ID : games.m_ID) << where;
                EXPECT_EQ(data.facts.m_Cells[mirror].GameID, swapped ? games.m_ID : -games.m_ID) << where;
                EXPECT_EQ(data.facts.m_Cells[cell].CellText, CSheetTexts::GetGameResultText(games, swapped)) << where;
                EXPECT_EQ(data.facts.m_Cells[mirror].CellText, CSheetTexts::GetGameResultText(games, !swapped))
                    << where;
                EXPECT_EQ(data.facts.m_Cells[cell].Table,
                          games.IsFieldNull(&games.m_Table1) ? QString() : CSheetTexts::GetTablesText(games))
                    << where;
                EXPECT_EQ(data.facts.m_Cells[mirror].StartTime, games.IsFieldNull(&games.m_PlannedTable1) || played
                                                                    ? QString()
                                                                    : texts.GetStartTimeText(games))
                    << where;
                const bool takenOver = (!games.IsFieldNull(&games.m_ResultTakenOver) && games.m_ResultTakenOver) ||
                                       (!games.IsFieldNull(&games.m_Round) && games.m_Round == 0);
                EXPECT_EQ(data.facts.m_Cells[cell].TakenOver, takenOver ? 1 : 0) << where;
            }
        }
        // The list below the group: its games in order, each with the result its first side's search gives.
        CMatchesExSet listed(doc.get(), db);
        listed.m_strFilter = QStringLiteral("SubCompID = %1 And Round > 0 And OnlyForClickTT = No").arg(subs[g]);
        listed.m_strSort = QStringLiteral("Round Asc, MatchNum Asc");
        listed.Open();
        int i = 0;
        for (; !listed.IsEOF(); listed.MoveNext(), ++i) {
            ASSERT_LT(i, data.facts.m_GroupGames[g].size()) << g;
            const CMatchPlanData::GroupGame& game = data.facts.m_GroupGames[g][i];
            EXPECT_EQ(game.GameID, listed.m_ID);
            EXPECT_EQ(game.Name1, listed.IsFieldNull(&listed.m_Name1) ? QString() : listed.m_Name1);
            const QString result = game.RefID1 ? texts.GetRoundResultText(game.Round, game.RefID1, games) : QString();
            EXPECT_EQ(game.Result, result) << "group " << g + 1 << ", game " << game.GameID;
        }
        EXPECT_EQ(i, data.facts.m_GroupGames[g].size()) << g;
    }
    EXPECT_EQ(filled, 8);
    EXPECT_EQ(data.facts.m_Cells[CGroupSheetLoader::CellSlot(s, 0, 1, 4)].StartTime.isEmpty(), false);
    // The cases the searches decide: the exchange copy passed over, the first of two games of a pair.
    EXPECT_EQ(data.facts.m_Cells[CGroupSheetLoader::CellSlot(s, 0, 1, 3)].CellText, QStringLiteral("2:3"));
    EXPECT_EQ(data.facts.m_Cells[CGroupSheetLoader::CellSlot(s, 2, 1, 2)].CellText, QStringLiteral("3:0"));
}

// A stage is read by one statement per table, whatever its size: a set that reads the keys first and then
// the rows by key read each row twice, in a statement per batch.
TEST_F(GroupLoad, AStageIsReadByOneStatementPerTable)
{
    MakeGroups({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    int games = 0;
    for (int g = 0; g < subs.size(); ++g)
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                Game(subs[g], a + 1, ++games, entries[g][a], entries[g][b], 3, 1);
    ASSERT_GT(games, 128);
    const QStringList tables{QStringLiteral("Games"), QStringLiteral("CompPlayers"), QStringLiteral("Persons"),
                             QStringLiteral("SubCompetitions"), QStringLiteral("Competitions")};
    StatementsPerTable count(db, tables);
    ASSERT_TRUE(Load(comp));
    for (const QString& table : tables)
        EXPECT_EQ(count.Of(table), 1) << table.toStdString();
    int cells = 0;
    for (const SheetCell& cell : data.facts.m_Cells)
        cells += cell.GameID != 0 ? 1 : 0;
    EXPECT_EQ(cells, 2 * games);
    EXPECT_TRUE(data.facts.m_Slots[CGroupSheetLoader::RowSlot(4, 23, 3)].Name.contains(QStringLiteral("G24P4")));
}

// The groups the view's chooser read are taken by the load instead of being read again, but only for their
// competition and while the file is as it was when they were read: a commit since (another program's
// group size) is read, and the sheet shows it.
TEST_F(GroupLoad, GroupsReadByTheChooserAreTakenOnlyWhileTheFileIsAsItWas)
{
    MakeGroups({4, 3, 4});
    const long other = Comp("Damen A", kGroupPlan, true, Row{{"GroupCnt", I(1)}});
    ASSERT_TRUE(Load(comp));
    const SheetFacts plain = data.facts;
    enum class Since { Nothing, ACommit };
    const struct
    {
        const char* what;
        Since since;
        bool sameCompetition;
        int groupReads;
        unsigned secondGroupSize;
    } cases[] = {
        {"as read", Since::Nothing, true, 0, 3},
        {"another competition's rows", Since::Nothing, false, 1, 3},
        {"a commit since they were read", Since::ACommit, true, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExecRawOnFile(QStringLiteral("UPDATE SubCompetitions SET ParticipCnt = 3 WHERE ID = %1").arg(subs[1]));
        // The chooser lists them by first place, then number: the load orders them by number itself.
        StageGroupRows known;
        known.compID = c.sameCompetition ? comp : other;
        known.read.Keep(zor::dao::ReadKey::Of(db));
        for (int g = int(subs.size()) - 1; g >= 0; --g)
            known.rows << StageGroupRows::Row{subs[g], true, g + 1, g == 1 ? 3 : 4};
        if (c.since == Since::ACommit)
            ExecRawOnFile(QStringLiteral("UPDATE SubCompetitions SET ParticipCnt = 5 WHERE ID = %1").arg(subs[1]));
        StatementsPerTable count(db, {QStringLiteral("SubCompetitions")});
        data = CMatchPlanData();
        data.choices.m_OptimizeWindowUpdates = 1;
        CMatchPlanLoader loader(doc.get(), data);
        loader.TakeGroups(&known);
        long sub = 0;
        ASSERT_TRUE(loader.LoadPlan(comp, sub));
        EXPECT_EQ(count.Of(QStringLiteral("SubCompetitions")), c.groupReads);
        EXPECT_EQ(data.facts.m_GroupNums, plain.m_GroupNums);
        ASSERT_EQ(data.facts.m_GroupSizes.size(), 3);
        EXPECT_EQ(data.facts.m_GroupSizes[1], c.secondGroupSize);
        EXPECT_EQ(data.facts.m_GroupRoundCnt, c.secondGroupSize == 5 ? 5 : plain.m_GroupRoundCnt);
        if (c.since == Since::Nothing) {
            ASSERT_EQ(data.facts.m_Slots.size(), plain.m_Slots.size());
            for (int i = 0; i < plain.m_Slots.size(); ++i)
                EXPECT_EQ(data.facts.m_Slots[i].PartID, plain.m_Slots[i].PartID) << i;
        }
    }
    // One group chosen: that group alone, from the rows.
    StageGroupRows known;
    known.compID = comp;
    known.read.Keep(zor::dao::ReadKey::Of(db));
    for (int g = subs.size() - 1; g >= 0; --g)
        known.rows << StageGroupRows::Row{subs[g], true, g + 1, 4};
    StatementsPerTable count(db, {QStringLiteral("SubCompetitions")});
    CMatchPlanLoader loader(doc.get(), data);
    loader.TakeGroups(&known);
    long sub = subs[2];
    ASSERT_TRUE(loader.LoadPlan(comp, sub));
    EXPECT_EQ(count.Of(QStringLiteral("SubCompetitions")), 0);
    EXPECT_EQ(data.facts.m_GroupNums, QList<unsigned>{3});
}

TEST_F(GroupLoad, NoGroupCountLoadsNothing)
{
    comp = Comp("Leer", kGroupPlan, false);
    EXPECT_FALSE(Load(comp));
    EXPECT_TRUE(data.facts.m_GroupSizes.isEmpty());
    EXPECT_FALSE(Load(999999));
}

// A load recomputes the standings of the groups it reads, and tells the other views, when the user's
// "OptimizeWindowUpdates" is off or the load was asked with a hint word (F5 asks with the results' word);
// a monitor's page (fitted to its window) tells nobody. Otherwise a load only reads.
TEST_F(GroupLoad, ALoadRecomputesTheSumsWhenAskedWithAHintOrWithoutOptimizedUpdates)
{
    const struct
    {
        const char* what;
        int optimize;
        long hint;
        bool monitor;
        bool sender;  // the listening view is the load's sender
        bool recomputed;
        bool told;  // the groups' sums told once, with the word and the stage (both groups: none named)
    } cases[] = {
        {"optimized, no hint", 1, 0, false, false, false, false},
        {"not optimized, no hint (a word of 0 reaches no view)", 0, 0, false, false, true, false},
        {"F5's word", 1, hint::Results, false, false, true, true},
        {"F5's word, not optimized", 0, hint::Results, false, false, true, true},
        {"F5's word, the sender", 1, hint::Results, false, true, true, false},
        {"F5's word on a monitor", 1, hint::Results, true, false, true, false},
    };
    MakeGroups({3, 3});
    // Played, but the standings not written: the sums are empty.
    Game(subs[1], 1, 1, entries[1][0], entries[1][1], 3, 1);
    const QString won =
        QStringLiteral("SELECT ifnull(GamesOrPointsWon, -1) FROM CompPlayers WHERE ID = %1").arg(entries[1][0]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExecRawOnFile(QStringLiteral("UPDATE CompPlayers SET GamesOrPointsWon = NULL"));
        sheettest::HeardWords view;
        doc->AddView(&view);
        data = CMatchPlanData();
        data.choices.m_OptimizeWindowUpdates = c.optimize;
        data.device.m_bFitToWindow = c.monitor;
        CMatchPlanLoader loader(doc.get(), data);
        long sub = 0;
        ASSERT_TRUE(loader.LoadPlan(comp, sub, c.hint, c.sender ? &view : nullptr));
        doc->RemoveView(&view);
        EXPECT_EQ(zortest::QueryRawInt(path, won), c.recomputed ? 1 : -1);
        const QStringList told{QStringLiteral("40:0")};
        EXPECT_EQ(view.heard, c.told ? told : QStringList());
    }
}
