// The time grid without widgets: columns from the tables, rows per start
// time, where a drop or a move lands or why it is refused, the next cells
// of a drop of several games, inserted and duplicated rows, and the series
// of start times; which games the list leaves out.

#include "stringids/timeplan.h"

#include "timeplan/GameLabel.h"
#include "timeplan/StartTimeSeries.h"
#include "timeplan/TimeGrid.h"
#include "timeplan/TimePlanRows.h"

#include "foundation/vocab/Kinds.h"

#include <QTime>

#include <gtest/gtest.h>

using namespace zor::timeplan;

namespace {

// A day number with the time of day as its fraction, so half an hour is 0.5 / 24 and ten minutes
// are 10 / 1440. The tests add such fractions and pass the matching text separately; text and
// number have to name the same time, because rows are looked up by text but put in order by time.
constexpr double kTen = 45787.0 + 10.0 / 24.0;  // 10 May 2025, 10:00

// Tables 1..n, rows 10:00 and 10:30.
CTimeGrid twoRows(int tables)
{
    CTimeGrid grid;
    grid.SetTables(1, tables);
    grid.AppendRow(QStringLiteral("10:00"), kTen);
    grid.AppendRow(QStringLiteral("10:30"), kTen + 0.5 / 24.0);
    // Handed back by value, so a loop that calls this for each of its cases starts without the
    // games and blocks of the case before.
    return grid;
}

// Column 0 is the time column, so the tables begin at column 1 and a table's column is its number
// minus the first table plus 1: table 12 of 5 to 12 gives 12 - 5 + 1 = 8. ColumnOfTable can
// therefore use 0 to say that a table has no column.
TEST(TimeGrid, TablesFiveToTwelveGiveColumnsFiveToTwelve)
{
    CTimeGrid grid;
    grid.SetTables(5, 12);
    ASSERT_EQ(grid.ColumnCount(), 8);
    EXPECT_EQ(grid.TableOfColumn(1), 5);
    EXPECT_EQ(grid.TableOfColumn(8), 12);
    EXPECT_EQ(grid.ColumnOfTable(5), 1);
    EXPECT_EQ(grid.ColumnOfTable(12), 8);
    // A game on a table outside the range gets no cell.
    EXPECT_EQ(grid.ColumnOfTable(4), 0);
    EXPECT_EQ(grid.ColumnOfTable(13), 0);
    // Table 13 has no column, yet the game still gets a row for its time. PlaceGame returns that
    // row's number, and only the list of cells for game 7 stays empty.
    const int row = grid.PlaceGame(QStringLiteral("10:00"), kTen, {13}, QStringLiteral("H E R1"), 7, false);
    EXPECT_TRUE(grid.CellsOf(7).isEmpty());
    EXPECT_EQ(grid.Row(row).text, QStringLiteral("10:00"));
}

// PlaceGame uses a row of the game's time in which its tables are still free and adds a row when
// there is none. Game 1 takes table 2 in row 0, game 2 finds it taken and gets row 1, and game 3
// goes back to row 0, where table 3 is free. Three games therefore need two rows.
TEST(TimeGrid, GamesOnTheSameTableAndTimeGetRowsOfTheirOwn)
{
    CTimeGrid grid;
    grid.SetTables(1, 4);
    grid.PlaceGame(QStringLiteral("10:00"), kTen, {2}, QStringLiteral("A"), 1, false);
    grid.PlaceGame(QStringLiteral("10:00"), kTen, {2}, QStringLiteral("B"), 2, false);
    grid.PlaceGame(QStringLiteral("10:00"), kTen, {3}, QStringLiteral("C"), 3, false);
    ASSERT_EQ(grid.RowsOf(QStringLiteral("10:00")).size(), 2);
    EXPECT_EQ(grid.Cell(0, 2).gameId, 1);
    EXPECT_EQ(grid.Cell(1, 2).gameId, 2);
    EXPECT_EQ(grid.Cell(0, 3).gameId, 3);
    // Two tables: the second taken in the first row puts both into the next row.
    grid.PlaceGame(QStringLiteral("10:00"), kTen, {3, 4}, QStringLiteral("D"), 4, false);
    // Table 4 is free in row 0, but table 3 holds game 3 there. A game on two tables is not split
    // over two rows, so both its cells are in row 1, where only table 2 is in use.
    EXPECT_EQ(grid.CellsOf(4), (QList<QPair<int, int>>{{1, 3}, {1, 4}}));
}

// A time and tables typed into the list: every row of that time counts,
// the game's own cells do not.
TEST(TimeGrid, TypedTablesTakenAtTheirTime)
{
    // TakenTableAt returns the number of a table that another game holds at the given time, or 0
    // when nothing is in the way. It goes by the time text, so it needs no row number, and it gets
    // the game's id to tell the game's own cells from those of others.
    CTimeGrid grid;
    grid.SetTables(1, 4);
    grid.AppendRow(QStringLiteral("10:00"), kTen);
    grid.AppendRow(QStringLiteral("10:30"), kTen + 0.5 / 24.0);
    // The second 10:00 row stands below the 10:30 row on purpose: a search that ended at the first
    // row of the time, or where the time changes, would miss game 8 on table 2.
    grid.AppendRow(QStringLiteral("10:00"), kTen);
    grid.Put(0, 3, QStringLiteral("A"), 7, false);
    grid.Put(1, 1, QStringLiteral("B"), 9, false);
    grid.Put(2, 2, QStringLiteral("C"), 8, false);
    struct Case
    {
        const char* name;
        const char* time;
        // table2 is 0 for a game on a single table. Table numbers start at 1 here, so 0 is free to
        // mean no second table and, in taken, no obstacle.
        long table1, table2, game;
        long taken;
    };
    const Case cases[] = {
        {"a free table", "10:00", 1, 0, 5, 0},
        {"taken in the first row of the time", "10:00", 3, 0, 5, 3},
        {"taken in a later row of the time", "10:00", 2, 0, 5, 2},
        {"the game's own cell", "10:00", 3, 0, 7, 0},
        {"the second table taken", "10:00", 1, 2, 5, 2},
        {"the first table reported first", "10:00", 3, 2, 5, 3},
        {"another time's rows do not count", "10:30", 2, 0, 5, 0},
        {"taken at the other time", "10:30", 1, 0, 5, 1},
        {"a time without a row", "11:00", 1, 0, 5, 0},
        {"a table outside the grid", "10:00", 9, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A time without a row and a table without a column have no cell that could be taken, so
        // they answer 0 just as a free table does.
        EXPECT_EQ(grid.TakenTableAt(QString::fromUtf8(c.time), c.table1, c.table2, c.game), c.taken);
    }
}

// ResolveDrop answers with the columns the dropped game would get, or with the id of the message
// that explains the refusal; message 0 means accepted. A drop on a table column is tried at that
// column, for two tables with a neighbour added. A drop on column 0, the time column, searches the
// row from the left instead.
TEST(TimeGrid, DropTargetsAndRefusals)
{
    struct Case
    {
        const char* name;
        int tablesPerMatch;
        int column;
        // Passed on as the last argument. A drop of two tables on column 6 gives columns 5 and 6
        // both with 0 and with 6 here, since there is no column 7 to pair with.
        long shownTable2;
        unsigned message;
        QList<int> columns;
    };
    // Row 0 of tables 1..6: table 2 holds game 50, table 4 is blocked.
    const Case cases[] = {
        {"a free table", 1, 3, 0, 0, {3}},
        {"the own cell again", 1, 2, 0, IDS_TP_TABLE_TAKEN, {}},
        {"a blocked table", 1, 4, 0, IDS_TP_TABLE_BLOCKED, {}},
        {"the time column: first free cell", 1, 0, 0, 0, {1}},
        {"two tables on the last column pair leftwards", 2, 6, 0, 0, {5, 6}},
        {"two tables next to the blocked one", 2, 3, 0, IDS_TP_NO_PARTNER_TABLE, {}},
        {"two tables at the edge next to a taken one", 2, 1, 0, IDS_TP_NO_PARTNER_TABLE, {}},
        {"two tables from the time column skip taken and blocked cells", 2, 0, 0, 0, {5, 6}},
        {"the shown second table pairs leftwards", 2, 6, 6, 0, {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTimeGrid grid = twoRows(6);
        grid.Put(0, 2, QStringLiteral("X"), 50, false);
        grid.SetBlocked(0, 4, true);
        // Game 99 has no cell in the grid, so game 50 counts as another game. From the time column
        // a pair is found at 5 and 6 only: 1-2 and 2-3 fail on the taken table 2, 3-4 and 4-5 on
        // the blocked table 4. A pair dropped on column 3 fails on both sides for the same
        // reasons.
        const DropTarget target = grid.ResolveDrop(0, c.column, c.tablesPerMatch, 99, c.shownTable2);
        EXPECT_EQ(target.message, c.message);
        // The columns mean something only for an accepted drop; a refusal is judged by its message
        // alone.
        if (c.message == 0) {
            EXPECT_EQ(target.columns, c.columns);
        }
    }
    // The cell of the dropped game itself is no obstacle.
    CTimeGrid grid = twoRows(6);
    grid.Put(0, 2, QStringLiteral("X"), 50, false);
    EXPECT_TRUE(grid.ResolveDrop(0, 2, 1, 50, 0).Ok());
    // No free cell in the row.
    CTimeGrid full = twoRows(2);
    full.Put(0, 1, QStringLiteral("X"), 1, false);
    full.SetBlocked(0, 2, true);
    // Table 1 is taken and table 2 blocked, so the search from the time column ends without a
    // cell. The message then speaks of the whole row, not of one table as it does after a drop on
    // a table column.
    EXPECT_EQ(full.ResolveDrop(0, 0, 1, 9, 0).message, IDS_TP_ALL_TABLES_TAKEN);
}

// NextTarget changes row and columns in place to the next usable position, so each call goes on
// from where the last one ended and the caller keeps no other state. Its result says whether there
// was such a position.
TEST(TimeGrid, SeveralGamesFillTheRowAndGoOnInTheNext)
{
    CTimeGrid grid = twoRows(6);
    grid.SetBlocked(0, 4, true);
    grid.Put(0, 6, QStringLiteral("X"), 50, false);
    int row = 0;
    QList<int> columns{3};
    QList<QPair<int, int>> visited{{0, 3}};
    // The bound on the size ends the walk after five positions. Tables 4 to 6 of the second row
    // are still free at that point, so NextTarget alone would not end it yet.
    while (grid.NextTarget(row, columns, 1) && visited.size() < 5)
        visited.append({row, columns.first()});
    // 3, then 5 (4 blocked, 6 taken), then the next row from table 1.
    EXPECT_EQ(visited, (QList<QPair<int, int>>{{0, 3}, {0, 5}, {1, 1}, {1, 2}, {1, 3}}));
    // Pairs move one column at a time until both cells are usable.
    row = 0;
    // Nothing is put into the grid between the calls, so column 2 still counts as free and the
    // step from 1-2 leads to the overlapping pair 2-3, not to 3-4.
    columns = {1, 2};
    ASSERT_TRUE(grid.NextTarget(row, columns, 2));
    EXPECT_EQ(columns, (QList<int>{2, 3}));
    // Row 0 has no pair left after 2-3: 3-4 and 4-5 need the blocked table 4, and 5-6 needs table
    // 6, which game 50 holds. The search therefore starts again at column 1 of row 1.
    ASSERT_TRUE(grid.NextTarget(row, columns, 2));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(columns, (QList<int>{1, 2}));
}

// A move inside the grid refuses a cell taken by another game; blocked cells do not count.
TEST(TimeGrid, AMoveInsideTheGridRefusesTakenCellsOnly)
{
    CTimeGrid grid = twoRows(4);
    grid.Put(0, 1, QStringLiteral("G"), 10, false);
    grid.Put(1, 2, QStringLiteral("H"), 11, false);
    grid.SetBlocked(1, 3, true);
    const struct
    {
        const char* what;
        int column, tables;
        unsigned message;
        QList<int> columns;
    } cases[] = {
        {"onto a blocked cell", 3, 1, 0, {3}},
        {"onto a taken cell", 2, 1, IDS_TP_TABLE_TAKEN, {}},
        {"onto a free cell", 4, 1, 0, {4}},
        {"a pair at the last table, its partner blocked", 4, 2, 0, {3, 4}},
        {"a pair onto a blocked cell", 3, 2, 0, {3, 4}},
        {"a pair whose partners are taken or no table", 1, 2, IDS_TP_NO_PARTNER_TABLE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Game 10 leaves row 0, column 1 for row 1, where table 2 holds game 11 and table 3 is
        // blocked. A pair on column 1 is refused, because its right neighbour is taken and to its
        // left there is only the time column. On column 4 the pair goes leftwards to 3 and 4
        // although 3 is blocked, which ResolveDrop would refuse.
        const DropTarget target = grid.ResolveMove(0, 1, 1, c.column, c.tables, 10, 0);
        EXPECT_EQ(target.message, c.message);
        if (c.message == 0) {
            EXPECT_EQ(target.columns, c.columns);
        }
    }
}

// InsertTimes gets pairs of text and day number, passes over those whose time has a row already
// and returns the positions of the rows it made. Of the four times here 10:00 and 11:00 exist, so
// just 10:10 and 10:20 are new, as rows 1 and 2.
TEST(TimeGrid, InsertedTimesFollowTheRowAndSkipTimesThatExist)
{
    CTimeGrid grid = twoRows(2);
    grid.AppendRow(QStringLiteral("11:00"), kTen + 1.0 / 24.0);
    const QList<int> rows = grid.InsertTimes({{QStringLiteral("10:00"), kTen},
                                              {QStringLiteral("10:10"), kTen + 10.0 / 1440.0},
                                              {QStringLiteral("11:00"), kTen + 1.0 / 24.0},
                                              {QStringLiteral("10:20"), kTen + 20.0 / 1440.0}});
    EXPECT_EQ(rows, (QList<int>{1, 2}));
    QStringList texts;
    for (int r = 0; r < grid.RowCount(); ++r)
        texts << grid.Row(r).text;
    EXPECT_EQ(texts, (QStringList{"10:00", "10:10", "10:20", "10:30", "11:00"}));
    // The copy is placed directly below its source and its position is returned, so row 0 gives 1
    // and the former row 1, 10:10, moves down. The time text is copied too, which leaves two rows
    // for 10:00.
    const int copy = grid.DuplicateRow(0);
    EXPECT_EQ(copy, 1);
    EXPECT_EQ(grid.Row(1).text, QStringLiteral("10:00"));
}

// The returned positions are those in the finished grid. For 10:15, 10:45 and 11:15 among 10:00,
// 10:30 and 11:00 they are 1, 3 and 5, because each new row pushes the later ones down; counted in
// the old grid they would be 1, 2 and 3.
TEST(TimeGrid, InsertedTimesTakeTheirPlaceInTimeOrder)
{
    // Both helpers count in minutes from 10:00, one for the number and one for the text, so that
    // the two always agree: -60 is one hour less in the number and 09:00 in the text.
    auto at = [](int minutes) { return kTen + minutes / 1440.0; };
    auto text = [](int minutes) { return QTime(10, 0).addSecs(minutes * 60).toString(QStringLiteral("hh:mm")); };
    struct Case
    {
        const char* name;
        QList<int> series;  // minutes after 10:00
        QStringList rows;
        QList<int> inserted;
    };
    const Case cases[] = {
        {"before every row", {-60, -40, -20}, {"09:00", "09:20", "09:40", "10:00", "10:30", "11:00"}, {0, 1, 2}},
        {"across the rows", {15, 45, 75}, {"10:00", "10:15", "10:30", "10:45", "11:00", "11:15"}, {1, 3, 5}},
        {"between two rows", {10, 20}, {"10:00", "10:10", "10:20", "10:30", "11:00"}, {1, 2}},
        {"only times that exist", {0, 30}, {"10:00", "10:30", "11:00"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTimeGrid grid = twoRows(2);
        grid.AppendRow(QStringLiteral("11:00"), at(60));
        QList<QPair<QString, double>> series;
        for (int m : c.series)
            series.append({text(m), at(m)});
        EXPECT_EQ(grid.InsertTimes(series), c.inserted);
        QStringList texts;
        for (int r = 0; r < grid.RowCount(); ++r)
            texts << grid.Row(r).text;
        EXPECT_EQ(texts, c.rows);
    }
}

// OddColumnWidth returns the width that the smallest number of columns has, since dragging changes
// one column and leaves the others alike. With 64, 64, 97, 64, 64 the width 97 occurs once against
// four times 64, so it is the one to pass on. If the columns agree already, their common width
// comes back and setting it changes nothing.
TEST(TimeGrid, TheResizedColumnGivesItsWidthToAllTableColumns)
{
    struct Case
    {
        QList<int> widths;
        int expected;
    };
    const Case cases[] = {
        {{64, 64, 97, 64, 64}, 97},  // one column resized
        {{50, 50, 50}, 50},          // nothing resized
        {{80, 80, 50, 50, 50}, 80},  // the width fewer columns share
        {{70, 90, 90, 70}, 70},      // a tie: the first from the left
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OddColumnWidth(c.widths), c.expected);
}

// The number of times is the number of whole steps plus one for the start itself: two hours in
// steps of 30 minutes are 4 + 1 = 5 times.
TEST(StartTimeSeries, RunsFromStartToEndInclusive)
{
    const COleDateTime start(2025, 5, 10, 10, 0, 0);
    const QList<COleDateTime> times = StartTimeSeries(start, COleDateTime(2025, 5, 10, 12, 0, 0), 30);
    ASSERT_EQ(times.size(), 5);
    // An end that falls exactly on a step belongs to the series. Minutes are fractions of a day
    // that a double cannot hold exactly, so a series built by adding such steps and comparing
    // plainly with the end could lose 12:00 to rounding.
    EXPECT_EQ(times.last().GetHour(), 12);
    EXPECT_EQ(times.last().GetMinute(), 0);
    const QList<COleDateTime> nine =
        StartTimeSeries(COleDateTime(2025, 5, 10, 9, 0, 0), COleDateTime(2025, 5, 10, 10, 0, 0), 25);
    ASSERT_EQ(nine.size(), 3);
    // An end between two steps is not added: from 9:00 in steps of 25 minutes come 9:00, 9:25 and
    // 9:50, and the next one, 10:15, is past 10:00.
    EXPECT_EQ(nine.at(2).GetMinute(), 50);
}

// Adding 0 or a negative number of minutes never leads from the start to a later end, so such an
// interval has to be turned down before any counting begins. IsValidInterval gives the same
// verdict without building a series.
TEST(StartTimeSeries, AnIntervalBelowOneMinuteGivesNothing)
{
    const COleDateTime start(2025, 5, 10, 10, 0, 0);
    const COleDateTime end(2025, 5, 10, 12, 0, 0);
    for (int interval : {0, -5}) {
        SCOPED_TRACE(interval);
        EXPECT_FALSE(IsValidInterval(interval));
        EXPECT_TRUE(StartTimeSeries(start, end, interval).isEmpty());
    }
    // An end before the start inserts nothing either.
    EXPECT_TRUE(StartTimeSeries(end, start, 30).isEmpty());
}

// A bye already carried on, and the Swiss bye game (no sides, the number
// after the round's last game), are no games to plan.
TEST(TimePlanRows, ByesAreLeftOutOfTheList)
{
    struct Case
    {
        const char* name;
        int playMode;
        // won and lost say whether a result number is stored, not who won the game; below they
        // become the two Null flags of the row.
        bool side1, side2, won, lost;
        // Seven entries make 7 / 2 = 3 real games in a Swiss round, so number 4 is the bye game.
        // Number 3 without sides is a game that still waits for its draw and stays in the list,
        // and number 5 is not taken for the bye game either.
        short matchNum, participCnt;
        bool leftOut;
    };
    const Case cases[] = {
        {"a bye carried on", PLAY_MODE_KO, true, false, true, true, 1, 8, true},
        {"a bye from the other side", PLAY_MODE_KO, false, true, true, true, 1, 8, true},
        {"one side awaited", PLAY_MODE_KO, true, false, false, false, 1, 8, false},
        {"one side and half a result", PLAY_MODE_KO, true, false, true, false, 1, 8, false},
        {"a game played", PLAY_MODE_KO, true, true, true, true, 1, 8, false},
        {"the Swiss bye game", PLAY_MODE_SWISS, false, false, false, false, 4, 7, true},
        {"the round's last Swiss game", PLAY_MODE_SWISS, false, false, false, false, 3, 7, false},
        {"a number past the Swiss bye game", PLAY_MODE_SWISS, false, false, false, false, 5, 7, false},
        {"a Swiss bye game with a side", PLAY_MODE_SWISS, true, false, false, false, 4, 7, false},
        {"a bracket game of that number", PLAY_MODE_KO, false, false, false, false, 4, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimePlanRow row;
        row.playMode = short(c.playMode);
        // Id and Null flag are set to agree, so the outcome does not depend on which of the two
        // LeftOut looks at.
        row.refId1 = c.side1 ? 11 : 0;
        row.refId1Null = !c.side1;
        row.refId2 = c.side2 ? 12 : 0;
        row.refId2Null = !c.side2;
        row.resultWonNull = !c.won;
        row.resultLostNull = !c.lost;
        row.matchNum = c.matchNum;
        row.matchNumNull = false;
        row.participCnt = c.participCnt;
        // A bye that was carried on shows itself by exactly one side together with both result
        // numbers. With one number, or none, the empty side may still be filled, so the game has
        // to keep its place in the list.
        EXPECT_EQ(row.LeftOut(), c.leftOut);
    }
}

// The list's competition and part columns.
TEST(TimePlanRows, CompetitionAndPartTexts)
{
    struct Case
    {
        const char* name;
        int playMode;
        const char* subName;
        const char* partCompetition;
        short groupCnt, groupNum;
        const char* part;
    };
    // A part with several groups needs both names, so they are shortened: Platz 5-8 with group 2
    // of 2 becomes Pl. 5-8, Gr.2. The only group of a part says nothing of its own, and the part's
    // name stands alone.
    const Case cases[] = {
        {"a group without a part", PLAY_MODE_GROUPS, "Gruppe 2", "", 4, 2, "Gruppe 2"},
        {"the only group of a part", PLAY_MODE_GROUPS, "Gruppe 1", "Endrunde", 1, 1, "Endrunde"},
        {"a group of a placement part", PLAY_MODE_GROUPS, "Gruppe 2", "Platz 5-8", 2, 2, "Pl. 5-8, Gr.2"},
        {"a bracket numbered by its place", PLAY_MODE_KO, "5", "Platz 5-8", 1, 1, "5"},
        {"a bracket named by its places", PLAY_MODE_KO, "5.-8. Platz", "Endrunde", 1, 1, "5.-8. Platz"},
        {"a bracket numbered 0", PLAY_MODE_KO, "0", "Hauptrunde", 1, 1, "Hauptrunde"},
        {"a named bracket without a part", PLAY_MODE_KO, "Hauptfeld", "", 1, 1, "Hauptfeld"},
        {"a named bracket of a part", PLAY_MODE_SWISS, "Hauptfeld", "Endrunde", 1, 1, "Endrunde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimePlanRow row;
        row.playMode = short(c.playMode);
        row.subName = QString::fromUtf8(c.subName);
        row.partCompetition = QString::fromUtf8(c.partCompetition);
        row.groupCnt = c.groupCnt;
        row.groupNum = c.groupNum;
        // In a bracket the sub-competition's name wins over the part's when it begins with a
        // place, as 5 and 5.-8. Platz do. 0 is no place, so that bracket is called after its part,
        // Hauptrunde. A plain name is kept only where there is no part.
        EXPECT_EQ(row.PartText(), QString::fromUtf8(c.part));
    }
    const struct
    {
        const char* common;
        const char* stage;
        bool stageNull;
        const char* text;
    } comps[] = {
        {"Herren Einzel", "Vorrunde", false, "Herren Einzel (Vorrunde)"},
        {"Herren Einzel", "", false, "Herren Einzel"},
        {"Herren Einzel", "", true, "Herren Einzel"},
        {"", "Vorrunde", false, "Herren Einzel, Vorrunde (Vorrunde)"},
    };
    for (const auto& c : comps) {
        SCOPED_TRACE(c.text);
        TimePlanRow row;
        // The full name is used when commonName is empty, and the stage is added to it even if the
        // name contains it already, hence the two Vorrunde in the last case. An empty stage and a
        // null one both leave the brackets out.
        row.compName = QStringLiteral("Herren Einzel, Vorrunde");
        row.commonName = QString::fromUtf8(c.common);
        row.tourneyStageText = QString::fromUtf8(c.stage);
        row.tourneyStageTextNull = c.stageNull;
        EXPECT_EQ(row.CompetitionText(), QString::fromUtf8(c.text));
    }
}

// The name is shortened piece by piece in its own order. An age or class letter is joined to the
// piece before it without a space, and a range of places keeps its first number only, so Jungen 18
// Einzel (13-16) becomes J18, E and P13. Schülerinnen needs two letters, Sw, because S already
// stands for Schüler.
TEST(GameLabel, AbbreviationsFromCompetitionNames)
{
    const QPair<const char*, const char*> cases[] = {
        {"Damen Einzel (Vorrunde)", "D E Vr"},
        {"Schülerinnen A Einzel", "SwA E"},
        {"Senioren 40 Doppel", "Sm40 D"},
        {"Herren Einzel (5-8)", "H E P5"},
        {"Jungen 18 Einzel (13-16)", "J18 E P13"},
        {"Herren", "H"},
        {"Damen/Herren Doppel", "D/H D"},
        {"Schülerinnen", "Sw"},
        {"Schüler Mixed", "S M"},
        {"Herren Einzel (Endrunde)", "H E Er"},
        {"Jungen 18", "J18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(CGameLabel::MakeAbbreviation(QString::fromUtf8(c.first)), QString::fromUtf8(c.second));
    }
}

// A label is the abbreviation of the competition followed by the round, whose form depends on the
// play mode. In a knockout it counts from the end: 16 entries play four rounds, so round 2 is the
// quarter-final VF. 64 entries play six, and their rounds 1 and 2 lie before the eighth-final, so
// they are plainly numbered R1 and R2.
TEST(GameLabel, LabelsByPlayMode)
{
    struct Case
    {
        const char* name;
        // Not every round value is a count. In a knockout -1 is the game for third place. In
        // double elimination small negative values, down to -99 in the cases here, are consolation
        // rounds, 101 and 102 are finals, and -101 and -102 the games for places 7 and 5.
        int playMode, round, groupNum, groupCnt, participCnt;
        const char* subName;
        const char* label;
    };
    const Case cases[] = {
        {"quarter-final of 16", PLAY_MODE_KO, 2, 1, 1, 16, "KO-System", "H E VF"},
        {"final of 16", PLAY_MODE_KO, 4, 1, 1, 16, "KO-System", "H E F"},
        {"first round of 64", PLAY_MODE_KO, 1, 1, 1, 64, "KO-System", "H E R1"},
        {"third place", PLAY_MODE_KO, -1, 1, 1, 8, "KO-System", "H E S3"},
        {"a group of several", PLAY_MODE_GROUPS, 3, 2, 4, 16, "Gruppe 2", "H E 2-R3"},
        {"the only group", PLAY_MODE_GROUPS, 3, 1, 1, 4, "Gruppe 1", "H E R3"},
        {"double elimination main", PLAY_MODE_DOUBLE_KO, 2, 1, 1, 8, "KO-System", "H E H2"},
        {"double elimination consolation", PLAY_MODE_DOUBLE_KO, -3, 1, 1, 8, "KO-System", "H E T3"},
        {"double elimination final", PLAY_MODE_DOUBLE_KO, 101, 1, 1, 8, "KO-System", "H E F1"},
        {"double elimination second final", PLAY_MODE_DOUBLE_KO, 102, 1, 1, 8, "KO-System", "H E F2"},
        {"double elimination seventh place", PLAY_MODE_DOUBLE_KO, -101, 1, 1, 8, "KO-System", "H E S7"},
        {"double elimination fifth place", PLAY_MODE_DOUBLE_KO, -102, 1, 1, 8, "KO-System", "H E S5"},
        {"last consolation round", PLAY_MODE_DOUBLE_KO, -99, 1, 1, 8, "KO-System", "H E T99"},
        {"eighth-final of 16", PLAY_MODE_KO, 1, 1, 1, 16, "KO-System", "H E AF"},
        {"second round of 64", PLAY_MODE_KO, 2, 1, 1, 64, "KO-System", "H E R2"},
        {"Swiss", PLAY_MODE_SWISS, 4, 1, 1, 20, "KO-System", "H E R4"},
        // A bracket named by its places counts by the leading number, the main one (1) too.
        {"main bracket with places", PLAY_MODE_KO, 2, 1, 1, 8, "1.-8. Platz", "H EP1 HF"},
        {"bracket for places 5-8", PLAY_MODE_KO, 1, 1, 1, 4, "5.-8. Platz", "H EP5 HF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLabelInput in;
        in.compName = QStringLiteral("Herren Einzel");
        in.playMode = c.playMode;
        in.round = c.round;
        in.groupNum = c.groupNum;
        in.groupCnt = c.groupCnt;
        in.participCnt = c.participCnt;
        in.subName = QString::fromUtf8(c.subName);
        // This stays 1 in all cases, so the 5 in H EP5 can come only from the name 5.-8. Platz.
        // That place is joined to the abbreviation without a space.
        in.firstPlace = 1;
        EXPECT_EQ(CGameLabel::Label(in), QString::fromUtf8(c.label));
    }
    // A stored abbreviation wins; a placement bracket puts its place in.
    GameLabelInput placement;
    // No competition name is set, so the label has to start from the stored text, in which P5
    // becomes P7. Two entries play a single round, which makes round 1 the final, and a final for
    // place 7 is written S7 and not F.
    placement.abbreviation = QStringLiteral("H E P5");
    placement.subName = QStringLiteral("7");
    placement.playMode = PLAY_MODE_KO;
    placement.round = 1;
    placement.participCnt = 2;
    placement.firstPlace = 7;
    EXPECT_EQ(CGameLabel::Label(placement), QStringLiteral("H E P7 S7"));
}

// The final plays for firstPlace and round -1 for the place two further down: 5 gives S5 and S7, 1
// gives F and S3. A 0 has to be treated like 1, or the final of 16 would be labelled with a place
// 0. The semi-final names no place at all.
TEST(GameLabel, ABracketWithoutAStoredFirstPlacePlaysForFirstPlace)
{
    struct Case
    {
        const char* name;
        int firstPlace;  // 0: none stored
        int round, participCnt;
        const char* label;
    };
    const Case cases[] = {
        {"final, none stored", 0, 4, 16, "H E F"},      {"third place, none stored", 0, -1, 8, "H E S3"},
        {"semi-final, none stored", 0, 2, 8, "H E HF"}, {"final, first place", 1, 3, 8, "H E F"},
        {"final of places 5-8", 5, 2, 4, "H E S5"},     {"seventh place", 5, -1, 4, "H E S7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLabelInput in;
        in.compName = QStringLiteral("Herren Einzel");
        in.playMode = PLAY_MODE_KO;
        in.subName = QStringLiteral("KO-System");
        in.round = c.round;
        in.participCnt = c.participCnt;
        in.firstPlace = c.firstPlace;
        EXPECT_EQ(CGameLabel::Label(in), QString::fromUtf8(c.label));
    }
}

// Game m of a knockout round is fed by games 2m - 1 and 2m of the round before, so game 2 of round
// 3 names games 3 and 4. With 16 entries the round before is the quarter-final, and its name is
// used instead of its number.
TEST(GameLabel, PlaceholdersOfBracketGames)
{
    GameLabelInput in;
    in.playMode = PLAY_MODE_KO;
    in.participCnt = 16;
    in.round = 3;
    in.matchNum = 2;
    auto texts = CGameLabel::BracketPlaceholders(in);
    EXPECT_EQ(texts.first, QStringLiteral("< Sieger Viertelfinale, Spiel 3 >"));
    EXPECT_EQ(texts.second, QStringLiteral("< Sieger Viertelfinale, Spiel 4 >"));
    in.participCnt = 8;
    // The round before cannot be found by counting down from -1. The game for third place takes
    // the losers of the semi-finals, games 1 and 2.
    in.round = -1;
    in.matchNum = 1;
    texts = CGameLabel::BracketPlaceholders(in);
    EXPECT_EQ(texts.first, QStringLiteral("< Verlierer Halbfinale, Spiel 1 >"));
    EXPECT_EQ(texts.second, QStringLiteral("< Verlierer Halbfinale, Spiel 2 >"));
    // Round 1 comes from the draw, not from earlier games.
    in.round = 1;
    EXPECT_TRUE(CGameLabel::BracketPlaceholders(in).first.isEmpty());
    in.playMode = PLAY_MODE_DOUBLE_KO;
    // This final joins the two halves of the field, so its sides are named after the halves,
    // without round or game number.
    in.round = 101;
    texts = CGameLabel::BracketPlaceholders(in);
    EXPECT_EQ(texts.first, QStringLiteral("< Sieger Hauptrunde >"));
    EXPECT_EQ(texts.second, QStringLiteral("< Sieger Trostrunde >"));
    in.round = -1;
    // The first consolation round is filled with the losers of the first main round, and game 2
    // begins with the loser of game 2 * 2 - 1 = 3.
    in.matchNum = 2;
    EXPECT_EQ(CGameLabel::BracketPlaceholders(in).first, QStringLiteral("< Verlierer Runde H1, Spiel 3 >"));
}

// Double elimination of 16 (4 main rounds, 6 consolation rounds): where the
// sides of each kind of game come from. An even consolation round meets the
// main round's losers crosswise, its last one straight.
TEST(GameLabel, PlaceholdersOfDoubleEliminationGames)
{
    // An odd consolation round after the first takes both sides from the consolation round before:
    // T3, game 2 from T2, games 3 and 4. The games for places 7 and 5 take the losers of T3 and
    // T4, the rounds of two games each in a field of 16.
    struct Case
    {
        int round, matchNum;
        const char* sideA;
        const char* sideB;
    };
    const Case cases[] = {
        {2, 3, "< Sieger Runde H1, Spiel 5 >", "< Sieger Runde H1, Spiel 6 >"},
        {-101, 1, "< Verlierer Runde T3, Spiel 1 >", "< Verlierer Runde T3, Spiel 2 >"},
        {-102, 1, "< Verlierer Runde T4, Spiel 1 >", "< Verlierer Runde T4, Spiel 2 >"},
        {-3, 2, "< Sieger Runde T2, Spiel 3 >", "< Sieger Runde T2, Spiel 4 >"},
        {-2, 2, "< Sieger Runde T1, Spiel 2 >", "< Verlierer Runde H2, Spiel 1 >"},
        {-2, 1, "< Sieger Runde T1, Spiel 1 >", "< Verlierer Runde H2, Spiel 2 >"},
        {-4, 1, "< Sieger Runde T3, Spiel 1 >", "< Verlierer Runde H3, Spiel 2 >"},
        {-6, 1, "< Sieger Runde T5, Spiel 1 >", "< Verlierer Runde H4, Spiel 1 >"},
    };
    for (const Case& c : cases) {
        // Packs round and game into one number for the trace: round -3, game 2 gives -300 + 2 =
        // -298. The values differ for all the cases.
        SCOPED_TRACE(c.round * 100 + c.matchNum);
        GameLabelInput in;
        in.playMode = PLAY_MODE_DOUBLE_KO;
        in.participCnt = 16;
        in.round = c.round;
        in.matchNum = c.matchNum;
        // An even consolation round n gets the losers of main round n / 2 + 1, so T2 meets H2, T4
        // meets H3 and T6 meets H4. Crosswise means that games 1 and 2 change places: game 2 of T2
        // gets the loser of H2, game 1. H4 is a single game, so T6 has nothing to cross.
        const auto texts = CGameLabel::BracketPlaceholders(in);
        EXPECT_EQ(texts.first, QString::fromUtf8(c.sideA));
        EXPECT_EQ(texts.second, QString::fromUtf8(c.sideB));
    }
}

}  // namespace
