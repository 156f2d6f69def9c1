// The game lists without widgets: which games each list selects, how a row
// reads, how rows compare and are searched, the competition filter, and the
// decisions on hints, menus and set columns.

#include "app/games/GameListFixture.h"
#include "ResourceIds.h"

#include "games/CompFilter.h"
#include "games/GameColumns.h"
#include "games/GameListCommandIds.h"
#include "games/GameListRules.h"
#include "games/GameRowText.h"
#include "games/RowMarks.h"
#include "games/GameSort.h"

#include "competitions/CommonCompList.h"
#include "document/ZorDoc.h"
#include "drawfields/KoField.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/util/Registry.h"
#include "ole/OleDateTime.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "foundation/names/ClassNames.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace gamelist;

namespace {

using zortest::u;

// The tournament of the fixture, opened by a document.
class GamesFile : public ::testing::Test
{
protected:
    // Gives each test its own tournament file and empty settings. The document is created before
    // the assertion, so TearDown, which also runs after a failed SetUp, finds an object to close.
    // When the file does not open, the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        // Settings outlive a single test, so they are cleared before the document opens and can
        // read them.
        zortest::ResetSettings();
        const QString path = gamelisttest::MakeGamesFile(QStringLiteral("Spiele.zorx"), TOURNEY_KIND_INDIVIDUAL);
        doc = std::make_unique<CZorDoc>();
        // The unique_ptr owns the document. One that deleted itself on closing would be deleted a
        // second time by doc.reset().
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
    }
    // The database is closed while the document still exists, then the document is freed. Clearing
    // the settings comes last, so that whatever closing may store does not reach the next test.
    void TearDown() override
    {
        doc->CloseDatabase();
        doc.reset();
        zortest::ResetSettings();
    }
    // Returns the ids in the order the set delivers them, so comparing the list checks the
    // criteria and the sort together. Filter and sort have to be set before Open, which builds the
    // query from them.
    QList<long> idsOf(const QString& criteria, const QString& sort)
    {
        CMatchesExSet set(doc.get(), doc->GetDatabase());
        set.m_strFilter = criteria;
        set.m_strSort = sort;
        set.Open();
        QList<long> ids;
        for (; !set.IsEOF(); set.MoveNext())
            ids << set.m_ID;
        return ids;
    }
    // Reads one game through a set of its own. The id must exist in the file: the check on IsEOF
    // reports a wrong one, but does not stop the test.
    GameRow rowOf(long id)
    {
        CMatchesExSet set(doc.get(), doc->GetDatabase());
        set.m_strFilter = QStringLiteral("ID = %1").arg(id);
        set.Open();
        EXPECT_FALSE(set.IsEOF());
        return ReadGameRow(set, doc.get());
    }
    std::unique_ptr<CZorDoc> doc;
};

// --- Which list shows which game ----------------------------------------------

TEST_F(GamesFile, EachGameIsInExactlyTheListOfItsState)
{
    // The filter states are fresh, with no competition chosen and no flag set, so these are the
    // lists a user sees before filtering anything.
    const QList<long> callable = idsOf(FilterState(Callable).Criteria(), BaseSort(Callable));
    const QList<long> current = idsOf(FilterState(Current).Criteria(), BaseSort(Current));
    const QList<long> finished = idsOf(FilterState(Finished).Criteria(), BaseSort(Finished));
    // The callable list: by event, stage and round; the current by table; the finished latest first.
    EXPECT_EQ(callable, QList<long>({1003, 1001, 1002}));
    EXPECT_EQ(current, QList<long>({1005, 1004, 1006}));
    EXPECT_EQ(finished, QList<long>({1008, 1007, 1009}));
    // Collects the games of the three lists one after another. The lookup comes before the insert,
    // so a game that meets itself again is reported with its id. The games that belong in no list
    // are looked up afterwards, when the set is complete.
    QSet<long> shown;
    for (const QList<long>& list : {callable, current, finished})
        for (long id : list) {
            EXPECT_FALSE(shown.contains(id)) << id << " is in two lists";
            shown.insert(id);
        }
    for (long id : {gamelisttest::ids::OneSide, gamelisttest::ids::RoundZero, gamelisttest::ids::FederationCopy})
        EXPECT_FALSE(shown.contains(id)) << id << " is in no list";
}

// The callable list orders rounds before groups; under "Nur aktuelle Runde"
// groups before rounds. A row placed alone follows the same order.
TEST_F(GamesFile, TheCurrentRoundOrdersTheCallableListGroupByGroup)
{
    // Herren Einzel: group 1 rounds 1 and 3, group 2 rounds 1 and 2.
    zortest::ExecRaw(doc->GetDatabasePath(),
                     QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Priority, "
                                    "OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver, Printed) VALUES "
                                    "(1013, 201, 2, 1, 304, 303, 0, 0, 0, 0, 0, 0),"
                                    "(1014, 200, 3, 1, 302, 301, 0, 0, 0, 0, 0, 0);"));
    for (const bool groupsFirst : {false, true}) {
        SCOPED_TRACE(groupsFirst ? "groups first" : "rounds first");
        const QList<long> ids = idsOf(FilterState(Callable).Criteria(), BaseSort(Callable, groupsFirst));
        // Group 1 has games 1001 (round 1) and 1014 (round 3), group 2 has 1002 (round 1) and 1013
        // (round 2). Rounds first gives 1001, 1002, 1013, 1014; groups first gives 1001, 1014,
        // 1002, 1013. Game 1003 leads both orders.
        EXPECT_EQ(ids, groupsFirst ? QList<long>({1003, 1001, 1014, 1002, 1013})
                                   : QList<long>({1003, 1001, 1002, 1013, 1014}));
        // The key of each game is read from a set that holds just this game, as for a row placed
        // alone. CompareSetOrder then has to reach the order of the database from these keys.
        QHash<long, SetOrderKey> keys;
        for (long id : ids) {
            CMatchesExSet set(doc.get(), doc->GetDatabase());
            set.m_strFilter = QStringLiteral("ID = %1").arg(id);
            set.Open();
            keys.insert(id, ReadSetOrderKey(set));
        }
        QList<long> placed = ids;
        // Reversing first gives the sort the worst start. A stable sort leaves games that compare
        // equal where they are, so a pair that CompareSetOrder cannot tell apart stays reversed
        // and the comparison with ids fails.
        std::reverse(placed.begin(), placed.end());
        std::stable_sort(placed.begin(), placed.end(), [&](long a, long b) {
            return CompareSetOrder(Callable, keys.value(a), keys.value(b), groupsFirst) < 0;
        });
        EXPECT_EQ(placed, ids);
    }
}

TEST_F(GamesFile, TheListKindsOwnRestrictions)
{
    // Setting result replaces the finished list's usual clause, which keeps out games with
    // OnlyForClickTT. That is how 1012, absent from the plain finished list, appears here, while
    // 1008 is in both.
    FilterState finished(Finished);
    finished.result = QStringLiteral(" And (OnlyForTourney = Yes Or OnlyForClickTT = Yes)");
    EXPECT_EQ(idsOf(finished.Criteria(), BaseSort(Finished)), QList<long>({1012, 1008}));
    // The list part holds the callable list's own restriction and is added to the base criteria.
    // With this file it removes nothing: the three games of the plain list remain.
    FilterState callable(Callable);
    callable.list = QStringLiteral(" And (Callable = Yes)");
    EXPECT_EQ(idsOf(callable.Criteria(), BaseSort(Callable)).size(), 3) << "nobody is at a table in the persons";
    FilterState events(Callable);
    // The first argument is the position in the competition box, the second the competitions
    // behind that entry. Two ids are joined with Or, so 1001 and 1002 stay and 1003, of another
    // competition, goes.
    events.SelectEvent(2, {100, 103});
    EXPECT_EQ(idsOf(events.Criteria(), BaseSort(Callable)), QList<long>({1001, 1002}));
}

// --- Row texts ------------------------------------------------------------------

TEST_F(GamesFile, RowsReadTheirCellsFromTheGame)
{
    // Game 1002 has not started, so its table cell falls back to the planned table. Its group cell
    // is put together from the part competition and the group number, here "Pl. 1-8" and "Gr.2".
    const GameRow group = rowOf(1002);
    EXPECT_EQ(CellText(group, ColCompetition, false), u("Herren Einzel"));
    EXPECT_EQ(CellText(group, ColGroup, false), u("Pl. 1-8, Gr.2"));
    EXPECT_EQ(CellText(group, ColTable1, false), u("7")) << "the planned table";
    EXPECT_EQ(CellText(group, ColSide1, false), u("Wolf, Ben (SV Blau)"));
    EXPECT_EQ(CellText(group, ColMatchNum, false), u("2"));
    EXPECT_TRUE(group.printed);
    const GameRow final = rowOf(1005);
    // The competition cell is the common name with the stage text in brackets.
    EXPECT_EQ(CellText(final, ColCompetition, false), u("Kids' Cup (Endrunde)"));
    EXPECT_EQ(CellText(final, ColRound, false), u("F1"));
    EXPECT_EQ(CellText(final, ColTable1, false), u("1"));
    const GameRow withResult = rowOf(1006);
    EXPECT_EQ(CellText(withResult, ColTable1, false), QString()) << "a current game with a result shows no table";
    EXPECT_EQ(CellText(withResult, ColResult, false), u("3 : 1"));
    // ColSet1 + n is the column of set n + 1, so + 1 reads the second set. The column + 3 is the
    // fourth set, which has an empty cell for this game.
    EXPECT_EQ(CellText(withResult, ColSet1 + 1, false), u("9 : 11"));
    EXPECT_EQ(CellText(withResult, ColSet1 + 3, false), QString());
    // Ties the round cell to the short name that CKoField gives, so list and bracket show the same
    // text for the round.
    EXPECT_EQ(CellText(withResult, ColRound, false), CKoField::GetRoundShortName(2, 8, 1, 0));
    EXPECT_FALSE(rowOf(1001).startTime.isEmpty());
}

// A bracket written without its first place plays for first place: its
// final reads "F" in the lists and on the papers, not "S0".
TEST_F(GamesFile, AFinalOfABracketWithoutFirstPlaceReadsF)
{
    // Both updates go straight into the file, past the document. They show in the row because
    // rowOf opens a new set after them. FirstPlace is set to NULL and not to a number, since the
    // missing value is the case under test.
    zortest::ExecRaw(doc->GetDatabasePath(),
                     QStringLiteral("UPDATE SubCompetitions SET FirstPlace = NULL WHERE ID = 202;"
                                    "UPDATE Games SET Round = 3 WHERE ID = 1006;"));
    EXPECT_EQ(CellText(rowOf(1006), ColRound, false), u("F"));
}

// In double elimination the round number also tells the part of the bracket. From 101 on it is F
// with 100 taken off (102 reads F2), a small positive number is H, and a small negative one is T
// without its sign (-7 reads T7). At -101 and -102 the text is S with a place, 7 and then 5. Group
// and Swiss rounds show the plain number.
TEST(GameRowText, RoundTextsByPlayMode)
{
    struct Case
    {
        int mode, round;
        const char* text;
    } cases[] = {
        {PLAY_MODE_DOUBLE_KO, 101, "F1"}, {PLAY_MODE_DOUBLE_KO, 102, "F2"},  {PLAY_MODE_DOUBLE_KO, -1, "T1"},
        {PLAY_MODE_DOUBLE_KO, -7, "T7"},  {PLAY_MODE_DOUBLE_KO, -101, "S7"}, {PLAY_MODE_DOUBLE_KO, -102, "S5"},
        {PLAY_MODE_DOUBLE_KO, 3, "H3"},   {PLAY_MODE_GROUPS, 3, "3"},        {PLAY_MODE_SWISS, 5, "5"},
    };
    for (const Case& c : cases) {
        // A new row for each case, so that no field of the case before can reach the text.
        GameRow row;
        row.playMode = c.mode;
        row.round = c.round;
        EXPECT_EQ(RoundText(row), QString::fromLatin1(c.text)) << c.mode << "/" << c.round;
    }
}

// With several groups, a part competition is shortened and the group number added: "Platz 5-8" and
// group 2 of 3 read "Pl. 5-8, Gr.2". A single group shows just the part, and groups without a part
// show their own name. In a knockout the part stands in for "Hauptfeld", but another name such as
// "2" is kept; without a part "Hauptfeld" stays.
TEST(GameRowText, SubCompetitionTexts)
{
    struct Case
    {
        int mode;
        const char *subName, *part;
        int groupCnt, groupNum;
        const char* text;
    } cases[] = {
        {PLAY_MODE_GROUPS, "Gruppe 2", "Platz 5-8", 3, 2, "Pl. 5-8, Gr.2"},
        {PLAY_MODE_GROUPS, "Gruppe 1", "Platz 5-8", 1, 1, "Platz 5-8"},
        {PLAY_MODE_GROUPS, "Gruppe 4", "", 6, 4, "Gruppe 4"},
        {PLAY_MODE_KO, "Hauptfeld", "Platz 9-16", 1, 1, "Platz 9-16"},
        {PLAY_MODE_KO, "2", "Platz 9-16", 1, 1, "2"},
        {PLAY_MODE_KO, "Hauptfeld", "", 1, 1, "Hauptfeld"},
    };
    for (const Case& c : cases) {
        GameRow row;
        row.playMode = c.mode;
        row.subName = u(c.subName);
        row.partCompetition = u(c.part);
        row.groupCnt = c.groupCnt;
        row.groupNum = c.groupNum;
        EXPECT_EQ(SubCompetitionText(row), u(c.text)) << c.subName << " / " << c.part;
    }
}

// Rows written one after another: each row shows its own competition and group texts, whichever of their
// inputs differs from the row above (rows of one group repeat them, and they are formatted once).
TEST(GameRowText, RowsInARowShowTheirOwnCompetitionAndGroup)
{
    // The row that the changes below start from. It has a part competition and several groups, so
    // its group cell is built from partCompetition and groupNum and not from subName.
    GameRow base;
    base.playMode = PLAY_MODE_GROUPS;
    base.commonName = u("Herren Einzel");
    base.subName = u("Gruppe 2");
    base.partCompetition = u("Platz 5-8");
    base.groupCnt = 3;
    base.groupNum = 2;
    // Each function changes the inputs of one row. Together they touch the fields that the
    // competition and group texts depend on, so a kept text that ignores one of them shows up as a
    // wrong cell.
    const std::function<void(GameRow&)> changes[] = {
        [](GameRow&) {},  // the same texts again
        [](GameRow& r) { r.commonName = u("Damen Einzel"); },
        [](GameRow& r) { r.tourneyStageText = u("Endrunde"); },
        [](GameRow& r) { r.groupNum = 3; },
        [](GameRow& r) { r.groupCnt = 1; },
        [](GameRow& r) { r.partCompetition = u("Platz 1-4"); },
        [](GameRow& r) { r.partCompetition.clear(); },
        [](GameRow& r) {
            r.partCompetition.clear();
            r.subName = u("Gruppe 7");
        },
        [](GameRow& r) {
            r.playMode = PLAY_MODE_KO;
            r.subName = u("Hauptfeld");
        },
    };
    for (const auto& change : changes) {
        GameRow row = base;
        change(row);
        // Only the subName differs from the row above: the group without a part competition.
        GameRow above = base;
        // With a part competition the group text does not show subName. For "Gruppe 7" without a
        // part, the row above must lose its part too; otherwise the two rows would also differ in
        // partCompetition, and a comparison that overlooks subName would still pass.
        if (row.partCompetition.isEmpty() && row.subName != base.subName)
            above.partCompetition.clear();
        // Starts empty for each change and lives through the three rows, since its kept texts are
        // what is tested. CellText keeps nothing between calls here and gives the text to compare
        // with. Showing the first row again at the end checks the way back as well.
        RowTexts texts;
        // The changed row after the row above, and that row after it.
        for (const GameRow* r : {&above, &row, &above})
            for (int column : {ColCompetition, ColGroup, ColRound, ColSide1})
                EXPECT_EQ(texts.Cell(*r, column, false), CellText(*r, column, false))
                    << "column " << column << ", row " << r->commonName.toStdString() << " / "
                    << r->subName.toStdString() << " / " << r->groupNum << " after a change";
    }
}

TEST(GameRowText, TablesSidesAndClubs)
{
    GameRow row;
    // The table text is built up in steps on one row: planned table, then real table, then a
    // result that clears it. The order matters, as each check relies on the fields set before it.
    row.plannedTable1 = 4;
    EXPECT_EQ(TableText(row, true), u("4"));
    row.table1 = 9;
    EXPECT_EQ(TableText(row, true), u("9")) << "the real table before the planned one";
    EXPECT_EQ(TableText(row, false), QString());
    // A lost count of 0 is a result. An unset field and a 0 must therefore stay apart, or a game
    // lost or won to nil would still show its table.
    row.resultLost = 0;
    EXPECT_EQ(TableText(row, true), QString()) << "one result field is enough";
    row.name1 = u("A");
    row.name2 = u("B");
    // The second argument of SideName asks for the left side, the third says whether this is a
    // team match. With the same row and the exchange set, the left side is B for teams and A for
    // single games.
    row.exchangeAB = true;
    EXPECT_EQ(SideName(row, true, true), u("B")) << "team B plays on the left";
    EXPECT_EQ(SideName(row, true, false), u("A")) << "only team matches are exchanged";
    // The club is the text in brackets after the name. Both names need one: two equal names
    // without brackets do not count as one club.
    EXPECT_TRUE(SameClubByNames(u("Meier, Jan (TTC Grün)"), u("Lang, Eva (TTC Grün)")));
    EXPECT_FALSE(SameClubByNames(u("Meier, Jan (TTC Grün)"), u("Wolf, Ben (SV Blau)")));
    EXPECT_FALSE(SameClubByNames(u("Meier"), u("Meier"))) << "names without a club are never one club";
}

// Checks both sides of the limit between shared and newly made texts, 31 and 32, and a score with
// one number on either side of it, 3 : 100. A negative number must not be used to look up a shared
// text.
TEST(GameRowText, ScoresOfEverySize)
{
    struct Case
    {
        // Optional, because an unset score differs from 0: two zeros read "0 : 0", while one
        // missing number makes the whole text empty.
        std::optional<int> a, b;
        const char* text;
    };
    // Scores up to 31 are shared texts, larger ones are made each time: both must read the same.
    const Case cases[] = {{0, 0, "0 : 0"},     {11, 9, "11 : 9"},   {9, 11, "9 : 11"},
                          {31, 29, "31 : 29"}, {32, 30, "32 : 30"}, {3, 100, "3 : 100"},
                          {-1, 2, "-1 : 2"},   {{}, 3, ""},         {3, {}, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ScoreText(c.a, c.b), u(c.text)) << c.text;
}

// A finished game whose result was taken over, or of round 0, has grey text from the second cell on; the
// finished list's criteria keep round 0 out of it, so the marks are asked directly.
TEST(GameRowText, GreyTextForATakenOverResultOrRoundZero)
{
    struct Case
    {
        const char* what;
        ListKind kind;
        bool takenOver;
        int round;
        bool grey;
    };
    // Round 0 is compared exactly: -1 is an ordinary consolation round and stays black. The same
    // round 0 in the current list has no effect, so the list kind decides as well as the row.
    const Case cases[] = {
        {"finished, played", Finished, false, 1, false}, {"finished, taken over", Finished, true, 1, true},
        {"finished, round 0", Finished, false, 0, true}, {"finished, consolation round", Finished, false, -1, false},
        {"current, round 0", Current, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRow row;
        // Grey is asked by the id of the row, so the id noted here and the 7 in the checks below
        // must agree.
        row.id = 7;
        row.resultTakenOver = c.takenOver;
        row.round = c.round;
        gamelist::CRowMarks marks;
        marks.Note(c.kind, row, true);
        EXPECT_FALSE(marks.Grey(7, 0)) << "the first cell stays";
        EXPECT_EQ(marks.Grey(7, 1), c.grey);
        EXPECT_EQ(marks.Grey(7, 12), c.grey);
    }
}

// --- Sorting ---------------------------------------------------------------------

// Rows of texts by item data; the cells are list positions.
class FakeRows : public ISortRows
{
public:
    QHash<quintptr, QStringList> cells;
    QHash<quintptr, QPair<long, long>> params;
    // An unknown item and a position past the end of the list both read as an empty text, so a
    // test needs to fill just the cells it compares.
    QString CellText(quintptr item, int listColumn) const override { return cells.value(item).value(listColumn); }
    // Index 0 is the stage of the game's competition. An item without an entry counts as stage 1
    // with 0 as its second value, so tests that do not care about stages need not set them.
    long Param(quintptr item, int index) const override
    {
        const QPair<long, long> p = params.value(item, {1, 0});
        return index == 0 ? p.first : p.second;
    }
    // Text that does not split into exactly two parts at the colon gives an invalid time. "bald"
    // and an empty text both end up there, so CompareGames has to tell these two apart by the
    // text. The date is the same for every row, which leaves the time of day to decide.
    COleDateTime ParseStartTime(const QString& text) const override
    {
        const QStringList hm = text.split(QLatin1Char(':'));
        COleDateTime t;
        if (hm.size() != 2)
            t.SetStatus(COleDateTime::invalid);
        else
            t = COleDateTime(2026, 12, 13, hm[0].toInt(), hm[1].toInt(), 0);
        return t;
    }
};

// Compares two rows that differ in one column. The other cells are empty, so no other text can
// decide, and the catalogue number of the column serves as its position in the list too. Items are
// numbered from 1, as item 0 means a row without data.
int compareTexts(int form, int column, const QString& a, const QString& b, int direction = 1)
{
    FakeRows rows;
    QStringList ca, cb;
    for (int c = 0; c < kCatalogueColumns; ++c) {
        ca << QString();
        cb << QString();
    }
    ca[column] = a;
    cb[column] = b;
    rows.cells.insert(1, ca);
    rows.cells.insert(2, cb);
    SortInfo info;
    info.form = form;
    info.onlyShownColumns = true;
    info.direction = direction;
    info.entries = {column};
    return CompareGames(1, 2, &info, &rows);
}

TEST(GameSort, CompareGamesColumnRules)
{
    using listview::form::CallGames;
    using listview::form::FinishedGames;
    struct Case
    {
        int form, column;
        const char *a, *b;
        // The exact return value, not just its sign: -1 puts a first, 1 puts b first, 0 leaves the
        // rows equal.
        int result;
    } cases[] = {
        {CallGames, ColMatchNum, "10", "9", 1},  // numbers, not texts
        {CallGames, ColTable1, "", "3", -1},
        {CallGames, ColRound, "2", "12", -1},
        {CallGames, ColRound, "3", "H1", -1},  // numbered rounds before double-elimination names
        {CallGames, ColRound, "T2", "F1", 1},  // names among themselves by text
        {CallGames, ColGroup, "Gruppe 2", "Gruppe 10", -1},
        {CallGames, ColGroup, "Gruppe 2", "Hauptfeld", -1},
        {FinishedGames, ColResult, "3 : 0", "3 : 1", -1},  // the larger margin first
        {FinishedGames, ColResult, "3 : 1", "3 : 2", -1},
        {FinishedGames, ColSet1, "11 : 2", "11 : 9", -1},
        {FinishedGames, ColSet1, "13 : 11", "11 : 9", -1},  // same margin: the larger first number first
        {CallGames, ColResult, "3 : 0", "3 : 1", -1},       // outside the finished list by text
        {FinishedGames, ColResult, "", "3 : 1", -1},        // an empty text by text
        {CallGames, ColStartTime, "10:00", "", -1},         // set times before empty ones
        {CallGames, ColStartTime, "", "", 0},
        {CallGames, ColStartTime, "11:30", "09:15", 1},
        {CallGames, ColStartTime, "11:30", "bald", 0},  // unreadable: equal
        {CallGames, ColSide1, "Ärger", "Berg", -1},     // German collation
    };
    // Worked cases: "Gruppe 2" comes before "Gruppe 10" because 2 is less than 10, though as text
    // the order would turn. In the finished list "3 : 0" has margin 3 and comes before "3 : 1"
    // with margin 2. "13 : 11" and "11 : 9" both have margin 2, so the larger first number, 13,
    // goes first.
    for (const Case& c : cases)
        EXPECT_EQ(compareTexts(c.form, c.column, u(c.a), u(c.b)), c.result)
            << c.form << " column " << c.column << ": " << c.a << " / " << c.b;
    // The overall direction turns every rule.
    EXPECT_EQ(compareTexts(CallGames, ColRound, u("3"), u("H1"), -1), 1);
}

// The stage in brackets does not take part in the comparison of names. "Kids' Cup (Endrunde)" and
// "Kids' Cup (Vorrunde)" count as the same name, and the stage from Param decides: 1 before 2. By
// text the Endrunde would come first.
TEST(GameSort, CompetitionsByCommonNameThenStage)
{
    FakeRows rows;
    rows.cells.insert(1, {u("Kids' Cup (Endrunde)")});
    rows.cells.insert(2, {u("Kids' Cup (Vorrunde)")});
    rows.cells.insert(3, {u("Damen Einzel")});
    rows.params.insert(1, {2, 0});
    rows.params.insert(2, {1, 0});
    SortInfo info;
    info.form = listview::form::CallGames;
    info.onlyShownColumns = true;
    // The bits 0 and 1 hide the two table columns, so the competition, catalogue column 2, moves
    // to list position 0. That is why one cell per row is enough here.
    info.hidden = 0x3;  // the table columns: the competition is list column 0
    info.entries = {ColCompetition};
    EXPECT_GT(CompareGames(1, 2, &info, &rows), 0) << "the earlier stage first";
    EXPECT_LT(CompareGames(3, 1, &info, &rows), 0);
    // The complement marks a descending entry: ~2 is -3. The names turn, so "Damen Einzel" now
    // follows "Kids' Cup", but the two stages of the cup compare as before.
    info.entries = {~ColCompetition};
    EXPECT_GT(CompareGames(1, 2, &info, &rows), 0) << "stages keep their order in a descending entry";
    EXPECT_GT(CompareGames(3, 1, &info, &rows), 0);
    // Rows without item data go last; without rows nothing is decided.
    EXPECT_EQ(CompareGames(0, 1, &info, &rows), 1);
    // The place of a row without data does not depend on the entries: it goes last although the
    // entry in force is descending.
    EXPECT_EQ(CompareGames(1, 0, &info, &rows), -1);
    EXPECT_EQ(CompareGames(1, 2, &info, nullptr), 0);
    // A hidden column's entry is skipped.
    info.entries = {ColTable1, ColCompetition};
    EXPECT_LT(CompareGames(3, 1, &info, &rows), 0);
}

TEST(GameSort, EntriesAndVisiblePositions)
{
    // An inverse entry is the complement of the column and not its negative, since 0 has no
    // negative of its own. Column 0 becomes -1 and column 4 would become -5, so the sign alone
    // gives the direction.
    EXPECT_EQ(MakeSortEntry(0, true), -1);
    EXPECT_EQ(GetSortColumn(-1), 0) << "column 0 sorts inversely too";
    EXPECT_EQ(GetSortDirection(-1), -1);
    EXPECT_FALSE(IsSortEntryInverse(MakeSortEntry(4, false)));
    SortInfo info;
    info.form = listview::form::CurrentGames;
    // With column 1 hidden, the competition moves from catalogue column 2 to visible position 1,
    // and position 1 leads back to it. The hidden column itself has no position and gives -1.
    info.hidden = listview::ColumnBit(ColTable2);
    EXPECT_EQ(info.GetVisibleColumn(ColCompetition), 1);
    EXPECT_EQ(info.GetColumnOfVisible(1), ColCompetition);
    EXPECT_EQ(info.GetVisibleColumn(ColTable2), -1);
    // For a form without known columns both functions return their argument unchanged, although a
    // hidden column is still set.
    info.form = 999;
    EXPECT_EQ(info.GetVisibleColumn(ColCompetition), ColCompetition);
    EXPECT_EQ(info.GetColumnOfVisible(1), 1);
}

// The clicked column leads, and the others follow to settle ties. The numbers are catalogue
// columns: 2 competition, 3 group, 4 round, 5 match number. A click on the printed column adds the
// callable column as a descending second entry, ~10. In the finished list the result is followed
// by the sets, 13 to 19; in the current list it stands alone.
TEST(GameSort, DefaultSequences)
{
    using listview::form::CallGames;
    using listview::form::CurrentGames;
    using listview::form::FinishedGames;
    struct Case
    {
        int form, column;
        QList<int> entries;
    } cases[] = {
        {CallGames, ColCompetition, {2, 3, 4, 5}},
        {CallGames, ColGroup, {3, 2, 4, 5}},
        {CallGames, ColRound, {4, 2, 3, 5}},
        {CallGames, ColMatchNum, {5, 2, 3, 4}},
        {CallGames, ColSide2, {8, 2, 3, 4, 5}},
        {CallGames, ColStartTime, {9, 0, 1}},
        {CallGames, ColTable1, {0}},
        {CallGames, ColCallable, {10, 2, 3, 4}},
        {CallGames, ColPrinted, {11, ~10, 2, 3, 4}},
        {FinishedGames, ColResult, {12, 13, 14, 15, 16, 17, 18, 19}},
        {CurrentGames, ColResult, {12}},
    };
    for (const Case& c : cases) {
        SortInfo info;
        // Starts from the opposite direction, so the check below shows that the default order sets
        // it back to 1 and does not just leave it alone.
        info.direction = -1;
        SetDefaultSortOrder(info, c.form, c.column);
        EXPECT_EQ(info.direction, 1);
        EXPECT_EQ(info.entries, c.entries) << c.form << " column " << c.column;
    }
}

// A sequence is stored under its leading column, so each column remembers the order last used with
// it. Settings are cleared at both ends, because Save writes to the store that other tests read.
TEST(GameSort, AStoredSequenceReadsBack)
{
    zortest::ResetSettings();
    const QString section = SectionOf(Callable, false);
    SortInfo info;
    info.direction = 1;
    info.entries = {ColRound, ColCompetition, ColGroup, ColMatchNum};
    info.Save(section);
    CRegistry reg;
    // The 4 in the key is the column number of ColRound and not the number of entries. The value
    // starts with the direction, 1, and the entries follow in order: 4, 2, 3, 5.
    EXPECT_EQ(reg.GetProfileString(section, QStringLiteral("SortSequence[4]")), u("1;4;2;3;5"));
    SortInfo read;
    // Load calls the function with the column when it has to make up the defaults. Here the stored
    // sequence is found, so the result is true and the entries are the saved ones.
    EXPECT_TRUE(read.Load(section, ColRound, [&](int c) { SetDefaultSortOrder(read, listview::form::CallGames, c); }));
    EXPECT_EQ(read.entries, info.entries);
    SortInfo fresh;
    // Nothing was stored under ColGroup. Load returns false, and the entries come from the
    // function: the default sequence for the group column.
    EXPECT_FALSE(
        fresh.Load(section, ColGroup, [&](int c) { SetDefaultSortOrder(fresh, listview::form::CallGames, c); }));
    EXPECT_EQ(fresh.entries, QList<int>({3, 2, 4, 5}));
    zortest::ResetSettings();
}

// The dialog lists the sort entries first, in their order, then the rest of the shown columns in
// header order. A column that is already an entry is not repeated, and one that is hidden or not
// offered is left out even when it is an entry.
TEST(GameSort, TheSortDialogListsEntriesThenShownColumns)
{
    SortInfo info;
    info.form = listview::form::CallGames;
    info.hidden = listview::ColumnBit(ColGroup);
    info.entries = {ColRound, ~ColGroup, ~ColCompetition};
    const QList<int> header = {ColTable1, ColCompetition, ColRound, ColMatchNum, ColSide1, ColSeparator, ColSide2};
    // A bit mask over the catalogue columns: the clear bits 1 and 7 are the two columns left out.
    // Bits 9 to 11 are set, but those columns are not in the header and so do not appear.
    const unsigned offered = 0xF7D;  // not table 2 and not the separator
    const QList<SortLine> lines = SortDialogLines(info, header, offered);
    QList<int> columns;
    for (const SortLine& l : lines)
        columns << l.column;
    EXPECT_EQ(columns, QList<int>({ColRound, ColCompetition, ColTable1, ColMatchNum, ColSide1, ColSide2}));
    EXPECT_TRUE(lines[1].inverse && lines[1].used);
    EXPECT_FALSE(lines[2].used);
    // The hidden group is not listed, so OK drops it.
    EXPECT_EQ(EntriesOfLines(lines), QList<int>({ColRound, ~ColCompetition}));
}

// --- Search ------------------------------------------------------------------------

TEST(GameSearch, RowsMatchEveryGivenText)
{
    // The cells are the two players, the competition, the group and the round, in this order.
    const SearchCells row{u("Meier, Jan (TTC Grün)"), u("Wolf, Ben"), u("Herren Einzel"), u("Gruppe 12"), u("3")};
    struct Case
    {
        const char *player, *competition, *group, *round;
        bool match;
    } cases[] = {
        {"meier", "", "", "", true},     {"WOLF", "", "", "", true}, {"koch", "", "", "", false},
        {"", "herren", "", "", true},    {"", "", "1", "", false},   {"", "", "2", "", true},
        {"", "", "12", "", true},        {"", "", "", "3", true},    {"", "", "", "13", false},
        {"jan", "damen", "", "", false}, {"", "", "", "", true},
    };
    // Upper and lower case do not matter, and a player is found on either side. "Gruppe 12" is
    // found by 2 and by 12 but not by 1, so the end of the group text counts. Empty texts set no
    // condition, and the given ones must all fit: "jan" alone would match, but not together with
    // "damen".
    for (const Case& c : cases)
        EXPECT_EQ(MatchesSearch(row, {u(c.player), u(c.competition), u(c.group), u(c.round)}), c.match)
            << c.player << "|" << c.competition << "|" << c.group << "|" << c.round;
}

// The search begins in the row after the given one, so -1 means from the top. A call does not wrap
// around: past the last row it returns -1. Passed in again as the current row, that value starts
// the next search at the top.
TEST(GameSearch, FindsFromTheRowAfterTheCurrentAndStartsAgainAfterTheLast)
{
    const QList<SearchCells> rows = {
        {u("Meier"), u("Wolf"), {}, {}, {}}, {u("Koch"), u("Lang"), {}, {}, {}}, {u("Berg"), u("Meier"), {}, {}, {}}};
    auto cellsOf = [&](int row) { return rows[row]; };
    const SearchTexts meier{u("meier"), {}, {}, {}};
    EXPECT_EQ(FindNextRow(-1, 3, cellsOf, meier), 0);
    EXPECT_EQ(FindNextRow(0, 3, cellsOf, meier), 2);
    EXPECT_EQ(FindNextRow(2, 3, cellsOf, meier), -1) << "done; the next search starts at the top";
    EXPECT_EQ(FindNextRow(-1, 3, cellsOf, meier), 0);
}

// Texts 1 to 17 are added, so the list ends up holding 17 down to 2. Adding a text it already has
// moves that text to the front without making a second entry, and the size stays at 16. An empty
// text is not taken up.
TEST(GameSearch, HistoryKeepsSixteenTextsNewestFirst)
{
    CSearchHistory history;
    for (int i = 1; i <= 17; ++i)
        history.Add(QStringLiteral("Spieler %1").arg(i));
    ASSERT_EQ(history.Entries().size(), 16);
    EXPECT_EQ(history.Entries().first(), u("Spieler 17"));
    EXPECT_FALSE(history.Entries().contains(u("Spieler 1"))) << "the seventeenth text drops the oldest";
    history.Add(u("Spieler 5"));
    EXPECT_EQ(history.Entries().first(), u("Spieler 5"));
    EXPECT_EQ(history.Entries().count(u("Spieler 5")), 1);
    EXPECT_EQ(history.Entries().size(), 16);
    history.Add(QString());
    EXPECT_EQ(history.Entries().first(), u("Spieler 5"));
}

// --- Competition filter -----------------------------------------------------------

TEST(CompFilter, CriteriaAndStates)
{
    // The text starts with " And " because it is appended to the base criteria of a list. An empty
    // choice must still give a condition, as an empty text would show the games of all
    // competitions.
    EXPECT_EQ(CompCriteria({100}), u(" And (CompID = 100)"));
    EXPECT_EQ(CompCriteria({100, 103}), u(" And (CompID = 100 Or CompID = 103)"));
    EXPECT_EQ(CompCriteria({}), u(" And (CompID = 0)")) << "no competition chosen shows no game";

    FilterState finished(Finished);
    finished.SelectEvent(3, {101});
    EXPECT_EQ(finished.flags, filter::Competitions);
    finished.flags |= filter::WalkOvers;
    finished.result = u(" And (OnlyForTourney = Yes Or OnlyForClickTT = Yes)");
    // Showing all games replaces the flags as a whole, so the walk-over bit goes too. The result
    // clause returns to the finished list's usual one and is not left empty, which is why it still
    // follows the base criteria.
    finished.ShowAllGames();
    EXPECT_EQ(finished.flags, filter::AllGames) << "all games also ends the walk-over display";
    EXPECT_EQ(finished.Criteria(), BaseCriteria(Finished) + u(" And (OnlyForClickTT = No)"));

    FilterState callable(Callable);
    callable.flags |= filter::OnlyCallable;
    callable.list = u(" And (Callable = Yes)");
    callable.SelectEvent(2, {100, 103});
    // Choosing a part narrows the criteria to one competition of the event. The event's own ids
    // are kept beside it, so the entry for all parts can bring back 100 and 103.
    callable.SelectPart(2, 103);
    EXPECT_EQ(callable.comp, u(" And (CompID = 103)"));
    callable.SelectPart(0, kAllPartsEntry);
    EXPECT_EQ(callable.comp, u(" And (CompID = 100 Or CompID = 103)"));

    // A sibling takes over the filter, and "all games" ends the callable list's own restriction too.
    FilterState current(Current);
    // The sibling takes the criteria, the box position and the flag for a competition filter.
    current.ApplyFrom(callable, false);
    EXPECT_EQ(current.comp, callable.comp);
    EXPECT_EQ(current.compSel, 2);
    EXPECT_EQ(current.flags & filter::Competitions, filter::Competitions);
    FilterState other(Finished);
    other.ShowAllGames();
    // Taking over "all games" has to clear the callable list's competition filter and its
    // "Callable = Yes" clause, which leaves the bare base criteria.
    callable.ApplyFrom(other, false);
    EXPECT_EQ(callable.Criteria(), BaseCriteria(Callable));
    // Applying a state to itself must leave it as it was. Here the finished list's result clause
    // has to survive.
    other.ApplyFrom(other, false);
    EXPECT_EQ(other.result, u(" And (OnlyForClickTT = No)"));
    // The chooser's list goes along only when asked.
    FilterState chooser(Callable);
    // The second argument of ApplyFrom decides whether the chosen list is copied. With false the
    // sibling keeps its own, empty here; with true it gets the one entry.
    chooser.ChooseCompetitions({{u("Damen Einzel"), 101}});
    current.ApplyFrom(chooser, false);
    EXPECT_TRUE(current.chosen.isEmpty());
    current.ApplyFrom(chooser, true);
    EXPECT_EQ(current.chosen.size(), 1);
}

class FakeFacts : public ICompFacts
{
public:
    QHash<long, CompFacts> comps;
    // An unknown id gives an empty optional and not a default record, so a caller can tell a
    // missing competition from one with empty fields.
    std::optional<CompFacts> Find(long id) const override
    {
        if (!comps.contains(id))
            return std::nullopt;
        return comps.value(id);
    }
    int CompetitionCount() const override { return int(comps.size()); }
    // Starts from 0, which is thus the answer for a name that no competition has.
    int HighestStageOf(const QString& name) const override
    {
        int highest = 0;
        for (const CompFacts& f : comps)
            if (f.commonName == name)
                highest = qMax(highest, f.stage);
        return highest;
    }
};

TEST(CompFilter, BoxTextsAfterTheChooser)
{
    // Herren has three stages, the middle one split into two parts, and Damen has one competition
    // that appears nowhere in the box. Id 5 is left out, so ids are not the same as positions.
    FakeFacts facts;
    facts.comps.insert(1, {1, u("Herren (Vorrunde)"), u("Herren"), QString(), 1, 5});
    facts.comps.insert(2, {2, u("Herren (Zwischenrunde Platz 1-8)"), u("Herren"), u("Platz 1-8"), 2, 4});
    facts.comps.insert(3, {3, u("Herren (Zwischenrunde Platz 9-16)"), u("Herren"), u("Platz 9-16"), 2, 4});
    facts.comps.insert(4, {4, u("Herren (Endrunde)"), u("Herren"), QString(), 3, 0});
    facts.comps.insert(6, {6, u("Damen (Endrunde)"), u("Damen"), QString(), 2, 0});
    // The first two entries also hold the ids 1 and 2. Choosing competition 1 alone must still
    // give "Herren (Vorrunde)" and not "Alle Wettbewerbe", and choosing 2 must not give "Mehrere
    // Wettbewerbe". Both parts together, 2 and 3, match the entry of the middle stage.
    const QList<CompBoxEntry> box = {{u("Alle Wettbewerbe"), {1}},
                                     {u("Mehrere Wettbewerbe"), {2}},
                                     {u("Herren (Vorrunde)"), {1}},
                                     {u("Herren (Zwischenrunde)"), {2, 3}},
                                     {u("Herren (Endrunde)"), {4}}};
    struct Case
    {
        QList<long> chosen;
        const char *comp, *part;
    } cases[] = {
        {{1, 2, 3, 4, 6}, "Alle Wettbewerbe", ""},
        {{1}, "Herren (Vorrunde)", nullptr},
        {{2, 3}, "Herren (Zwischenrunde)", "Alle Teilwettb."},
        {{2}, "Herren (Zwischenrunde)", nullptr},
        {{4}, "Herren (Endrunde)", nullptr},
        {{1, 4}, "Mehrere Wettbewerbe", ""},
        {{4, 6}, "Mehrere Wettbewerbe", ""},  // one stage, several competitions that are no event
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        const QPair<QString, QString> texts = BoxTextsForChoice(c.chosen, facts, box);
        // A null part marks the cases with one chosen competition. Their expected text is made by
        // GetPartCompName from the competition's name, so chosen[0] exists whenever this branch is
        // used.
        EXPECT_EQ(texts.first, u(c.comp)) << c.chosen.size();
        // One competition: the part box's own text of it.
        const QString part = c.part ? u(c.part) : CClassNames::GetPartCompName(facts.comps.value(c.chosen[0]).name);
        EXPECT_EQ(texts.second, part) << c.chosen.size();
    }
}

TEST_F(GamesFile, TheFilterReadsCompetitionsWhoseNamesHoldQuotes)
{
    CDocCompFacts facts(doc.get());
    EXPECT_EQ(facts.HighestStageOf(u("Kids' Cup")), 2) << "the name's quote is part of the literal";
    // As a condition this text would be true for every competition and give a stage above 0. The 0
    // shows that it was compared as a name.
    EXPECT_EQ(facts.HighestStageOf(u("x' Or '1' = '1")), 0);
    EXPECT_EQ(facts.CompetitionCount(), 4);
    ASSERT_TRUE(facts.Find(102).has_value());
    EXPECT_EQ(facts.Find(102)->commonName, u("Kids' Cup"));
    EXPECT_FALSE(facts.Find(999).has_value());
    // The Kids' Cup's final stage after the chooser: its stage word, the part box empty.
    CCommonCompList events(doc.get(), doc->GetDatabase());
    // The list has to be filled before the box entries are made from it.
    events.Fill();
    const QList<CompBoxEntry> box = CompetitionBoxEntries(events);
    ASSERT_GE(box.size(), 3);
    EXPECT_EQ(box[0].ids, QList<long>({kAllCompsEntry}));
    EXPECT_EQ(BoxTextsForChoice({102}, facts, box).first, u("Kids' Cup (Endrunde)"));
    EXPECT_TRUE(PartBoxEntries({101}, facts).isEmpty()) << "one competition without a part: no parts";
    // The competition 100 has a part, so the box gets the entry for all parts first and then the
    // part itself, with the competition id as its data.
    const QList<PartBoxEntry> parts = PartBoxEntries({100}, facts);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].data, kAllPartsEntry);
    EXPECT_EQ(parts[1].data, 100);
}

// --- Hints, menus and set columns --------------------------------------------------

TEST(GameListRules, WhichHintsRefillTheLists)
{
    struct Case
    {
        long hint;
        bool refill;
    } cases[] = {
        {hint::Games, true},
        {hint::Results, true},
        {hint::Competitions, true},
        {hint::Tables, true},
        {hint::CallableList, true},
        {hint::Teams, true},
        {hint::sender::GameList, true},
        {hint::Classes, false},
        {hint::Options, false},
        {hint::Tourney, false},
        {0, false},
        {hint::sender::Competitions, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HintRefills(c.hint), c.refill) << std::hex << c.hint;
}

// The second argument says whether a cell is being edited. A refill then would take the row away
// from under the edit, so the gate only notes it. A hint that needs no refill is ignored and
// leaves the earlier mark in place. Without an edit the answer is to fill at once, and no mark is
// left behind.
TEST(GameListRules, AHintDuringAnEditWaitsForTheEdit)
{
    CRefreshGate gate;
    EXPECT_EQ(gate.OnHint(hint::Results, true), CRefreshGate::Marked);
    EXPECT_TRUE(gate.RefreshNeeded());
    EXPECT_EQ(gate.OnHint(hint::Classes, true), CRefreshGate::Ignore);
    // Taking the mark also clears it, so that one edit is followed by one refill even if several
    // hints came in during it.
    EXPECT_TRUE(gate.TakeMark());
    EXPECT_FALSE(gate.TakeMark()) << "the mark is taken once";
    EXPECT_EQ(gate.OnHint(hint::Results, false), CRefreshGate::FillNow);
    EXPECT_FALSE(gate.RefreshNeeded());
}

TEST(GameListRules, MenuItemsOfTheOtherTournamentKindGo)
{
    // Each list holds the commands to remove, so the individual kind names the team items and the
    // team kind the individual ones. The two must not overlap, as a command in both would show up
    // in no tournament.
    const QList<unsigned> individual = CommandsRemovedFor(TOURNEY_KIND_INDIVIDUAL);
    const QList<unsigned> team = CommandsRemovedFor(TOURNEY_KIND_TEAM);
    for (unsigned id : {ID_GL_PRINT_SHEETS, ID_GL_PREVIEW_SHEETS, ID_GL_OPTIONS_SHEETS, ID_GL_ENTER_RESULT,
                        ID_GL_DELETE_LINEUPS, ID_GL_SETS_TEAM})
        EXPECT_TRUE(individual.contains(id)) << id;
    for (unsigned id : {ID_GL_PRINT_REFEREE, ID_GL_PREVIEW_REFEREE, ID_GL_OPTIONS_REFEREE, ID_GL_SETS3, ID_GL_SETS5,
                        ID_GL_SETS7, ID_GL_SETS_HIDE})
        EXPECT_TRUE(team.contains(id)) << id;
    for (unsigned id : individual)
        EXPECT_FALSE(team.contains(id)) << id << " is missing in both kinds";
}

TEST(GameListRules, SetColumnChoices)
{
    const unsigned base = 0x200;  // the start time hidden
    // The value is a mask of hidden columns, with the seven sets in bits 13 to 19. Choosing 5 sets
    // hides the sixth and seventh, bits 18 and 19, which is 0xC0000; 3 sets hide bits 16 to 19,
    // 0xF0000; 7 hide none. The start time, bit 9, is left alone throughout.
    EXPECT_EQ(SetColumnsAfter(base | kSetColumns, 5), base | 0xC0000u);
    EXPECT_EQ(SetColumnsAfter(base | 0xC0000u, 5), base | kSetColumns) << "the same choice again hides all sets";
    EXPECT_EQ(SetColumnsAfter(base | 0xC0000u, 3), base | 0xF0000u);
    EXPECT_EQ(SetColumnsAfter(base | 0xF0000u, 7), base);
    EXPECT_EQ(ColumnOfCommand(ID_GL_COL_STARTTIME), ColStartTime);
    EXPECT_EQ(CommandOfColumn(ColRound), ID_GL_COL_ROUND);
    // A command that belongs to no column gives -1 and not 0, because 0 is the first table column.
    EXPECT_EQ(ColumnOfCommand(gamecmd::Search), -1);
}

// "Als Standard"/"Als Wichtigste" give the set to the sibling lists, each keeping its own columns.
TEST(GameListRules, AColumnSetGivenToASiblingKeepsItsOwnColumns)
{
    struct Case
    {
        ListKind from, to;
        // The set is what the first list gives, mask is what arrives of it, and keep marks the
        // columns where the sibling's own choice stays.
        unsigned set, mask, keep;
    };
    // From callable to current, 0xDDD loses the bits 0xC00, the callable and printed columns, and
    // arrives as 0x1DD; the sibling keeps its result and set columns, 0xFF000. In the other
    // direction 0x3F1DD loses 0x3F000, and the callable list keeps its 0xC00. Current and finished
    // have the same columns, so the set passes whole and nothing is kept.
    const Case cases[] = {
        {Callable, Current, 0xDDD, 0x1DD, 0xFF000}, {Callable, Finished, 0xDDD, 0x1DD, 0xFF000},
        {Current, Callable, 0x3F1DD, 0x1DD, 0xC00}, {Finished, Callable, 0xFFFFFFFF, 0xFFF00FFF, 0xC00},
        {Current, Finished, 0x3F1DD, 0x3F1DD, 0},   {Finished, Current, 0x1DD, 0x1DD, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.from)) + " -> " + std::to_string(int(c.to)));
        const SiblingSet pass = SetForSibling(c.from, c.to, c.set);
        EXPECT_EQ(pass.mask, c.mask);
        EXPECT_EQ(pass.keep, c.keep);
    }
}

// "SyncColumns": a list takes over another list's display. Each case: the
// taking list, the other list, and what the taking list shows and in which order.
TEST(GameListRules, AListTakesOverAnotherListsColumnDisplay)
{
    // Builds a list's display from the columns it shows. Columns the kind does not have are first
    // removed from shown and so count as hidden. Standard and important are cut down the same way,
    // since they are compared with what is shown. Without an order the kind's default is used.
    const auto display = [](ListKind kind, bool team, unsigned shown, QList<int> order = {}) {
        const KindColumns k = ColumnsOf(kind, team);
        ColumnDisplay d;
        d.kind = kind;
        d.all = k.all;
        d.standard = k.standard & k.all;
        d.important = k.important & k.all;
        d.hidden = listview::AllBits(k.columns) & ~(shown & k.all);
        d.order = order.isEmpty() ? k.defaultOrder : order;
        return d;
    };
    const QList<int> callableOrder = {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 11, 10};
    // Two swaps: the first concerns columns that both lists have, the second two set columns that
    // the callable list lacks. Taken over by the callable list, just the first has an effect; the
    // finished list takes both.
    QList<int> currentOrder = ColumnsOf(Current, false).defaultOrder;
    currentOrder.swapItemsAt(4, 5);  // "Spiel" before "Runde"
    currentOrder.swapItemsAt(13, 14);
    const unsigned curStandard = ColumnsOf(Current, false).standard;
    const unsigned curImportant = ColumnsOf(Current, false).important;
    const unsigned calStandard = ColumnsOf(Callable, false).standard;
    const unsigned calImportant = ColumnsOf(Callable, false).important;
    struct Case
    {
        const char* what;
        ColumnDisplay self, other;
        // A case checks just the columns its rule is about. In "unchanged", 0xC10 looks at round,
        // callable and printed, and 0x400 says that of these callable alone is shown, as before.
        unsigned shownMask;  // the bits looked at
        unsigned shown;      // of those, shown afterwards
        QList<int> order;
    };
    const Case cases[] = {
        {"callable from a current list showing all: Aufrufbar and Gedruckt shown, the shared order taken",
         display(Callable, false, 0x1C5),
         display(Current, false, 0xFFFFF, currentOrder),
         0xEBC,
         0xEBC,
         {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11}},
        {"callable from a current list showing its standard set: its own standard set",
         display(Callable, false, 0x1C5),
         display(Current, false, curStandard),
         0xC00,
         calStandard & 0xC00,
         {}},
        {"callable from a current list showing its important set: its own important set",
         display(Callable, false, 0xFFF),
         display(Current, false, curImportant),
         0xC00,
         calImportant & 0xC00,
         {}},
        {"callable from a current list showing another choice: unchanged",
         display(Callable, false, 0x5C5),
         display(Current, false, curStandard & ~0x10u),
         0xC10,
         0x400,
         {}},
        {"current from the callable list showing all: every set column, the callable order before its own",
         display(Current, false, 0x1C5),
         display(Callable, false, 0xFFF, callableOrder),
         kSetColumns | 0x2BC,
         kSetColumns | 0x2BC,
         {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"current from the callable list showing its important set: its own important set",
         display(Current, false, 0x1C5),
         display(Callable, false, calImportant),
         kSetColumns,
         curImportant & kSetColumns,
         {}},
        {"finished from the current list: its set columns and its whole order", display(Finished, false, 0xFF1C5),
         display(Current, false, 0x3F1C5, currentOrder), kSetColumns, 0x3E000, currentOrder},
        {"team current from the team callable list showing its standard set: Sätze as in its own standard",
         display(Current, true, 0x1C5),
         display(Callable, true, ColumnsOf(Callable, true).standard),
         0x2000,
         ColumnsOf(Current, true).standard & 0x2000,
         {}},
        {"team finished from the team current list: Sätze as there",
         display(Finished, true, 0x31C5),
         display(Current, true, 0x11C5),
         0x2000,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ColumnDisplay out = TakeOverColumns(c.self, c.other);
        EXPECT_EQ(~out.hidden & c.shownMask, c.shown);
        // An empty order in a case means that the list keeps the order it had.
        EXPECT_EQ(out.order, c.order.isEmpty() ? c.self.order : c.order);
    }
}

TEST(GameColumns, KindsOfferTheirOwnColumns)
{
    const KindColumns callable = ColumnsOf(Callable, false);
    EXPECT_EQ(callable.columns, 12);
    EXPECT_FALSE(callable.all & listview::ColumnBit(ColTable2)) << "single games use one table";
    const KindColumns current = ColumnsOf(Current, false);
    EXPECT_EQ(current.columns, 20);
    EXPECT_FALSE(current.all & 0xC00u) << "callable and printed belong to the callable list";
    // A team list has one column for the sets where the single games have seven, so the 20 columns
    // become 14.
    const KindColumns team = ColumnsOf(Finished, true);
    EXPECT_EQ(team.columns, 14);
    EXPECT_TRUE(team.all & listview::ColumnBit(ColTable2));
    EXPECT_EQ(LookOf(ColTable1, Finished, false, false).title, QString()) << "no heading over finished tables";
    EXPECT_EQ(LookOf(ColTable1, Callable, true, true).title, u("Tisch 1"));
    EXPECT_EQ(LookOf(ColTable1, Callable, false, false).title, u("Tisch"));
    EXPECT_EQ(LookOf(ColSide2, Current, true, false).title, u("Mannschaft B"));
    EXPECT_EQ(LookOf(ColSet1 + 2, Current, false, false).title, u("3.Satz"));
    EXPECT_EQ(LookOf(ColSet1, Current, true, false).title, u("Sätze"));
    EXPECT_EQ(SectionOf(Finished, true), u("ViewTeamMatches\\Results"));
}

// A game won with n sets has at most 2n - 1 of them. For 3 these are 5 sets, bits 13 to 17, which
// is 0x3E000; for 2 they are 3 sets, 0x0E000; for 4 all 7. A count of 0 says nothing about the
// length, so all seven stay.
TEST(GameColumns, OnlyTheSetsAGameCanNeed)
{
    struct Case
    {
        int winSets;
        unsigned standardSets;
    } cases[] = {{4, 0xFE000}, {3, 0x3E000}, {2, 0x0E000}, {0, 0xFE000}};
    for (const Case& c : cases) {
        KindColumns k = ColumnsOf(Finished, false);
        // The set bits are cleared first, so the check on standard shows that RestrictSetColumns
        // puts the needed sets in and does not merely take the others out.
        k.standard &= ~kSetColumns;
        RestrictSetColumns(k, c.winSets);
        EXPECT_EQ(k.standard & kSetColumns, c.standardSets) << c.winSets;
        EXPECT_EQ(k.important & kSetColumns, c.standardSets) << c.winSets;
    }
    KindColumns callable = ColumnsOf(Callable, false);
    RestrictSetColumns(callable, 3);
    EXPECT_EQ(callable.standard, ColumnsOf(Callable, false).standard) << "the callable list has no set columns";
}

// The second table has to leave all five masks together: a column left in one of them could still
// be offered or come back with the standard set. The number of tables per match decides this and
// not the list kind, and the first table stays in either case.
TEST(GameColumns, TheSecondTableOnlyForMatchesOnTwoTables)
{
    struct Case
    {
        ListKind kind;
        int tablesPerMatch;
        bool second;
    } cases[] = {{Callable, 1, false}, {Callable, 2, true}, {Current, 1, false}, {Finished, 2, true}};
    const unsigned bit = listview::ColumnBit(ColTable2);
    for (const Case& c : cases) {
        KindColumns k = ColumnsOf(c.kind, true);
        RestrictTableColumns(k, c.tablesPerMatch);
        for (unsigned mask : {k.all, k.offered, k.fixed, k.standard, k.important})
            EXPECT_EQ((mask & bit) != 0, c.second) << c.kind << " " << c.tablesPerMatch;
        EXPECT_TRUE(k.all & listview::ColumnBit(ColTable1));
    }
}

TEST_F(GamesFile, TheMostWinningSetsOfAnyCompetition)
{
    EXPECT_EQ(CDocCompFacts(doc.get()).MaxWinSets(), 3);
    zortest::ExecRaw(doc->GetDatabasePath(),
                     QStringLiteral("UPDATE Competitions SET DevWinSetsCnt = 4 WHERE ID = 101"));
    // A new facts object is made after the update, so the value is read again from the file. One
    // competition with a count of 4 is enough to raise the maximum from 3.
    EXPECT_EQ(CDocCompFacts(doc.get()).MaxWinSets(), 4) << "a deviating count counts as well";
}

}  // namespace
