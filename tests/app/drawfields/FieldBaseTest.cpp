// Positions, the competition's settings and the draw view's lists.

#include "DrawTestUtil.h"

#include "drawfields/FieldCompetition.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"

using namespace drawtest;
using namespace zor::draw;

namespace {

// Checks a draw field against a tournament file that the tests set up themselves. A test first
// puts its rows and settings into a DrawFile, then gets the document from OpenWith, and then opens
// a field of a chosen number of positions on competition 1. Position changes are made on the field
// in memory, while settings and entrants come from the file, so rows have to be in place before
// the document is opened. The list tests hand in a MemoryList and compare the columns and rows the
// field puts there. The last test reads the competition's settings without a field.
class FieldBaseTest : public DrawTest
{};

TEST_F(FieldBaseTest, PositionSearchCountsAndLocks)
{
    auto doc = OpenWith(DrawFile());
    ASSERT_TRUE(doc);
    TestField field(doc.get(), 6);
    ASSERT_TRUE(field.Open(1, nullptr));
    // Empty places are at 1, 3 and 5. The joker at 2 is neither empty nor taken, so it shows that
    // the two counts are not complements of each other.
    const long codes[] = {101, kEmpty, kJoker, kEmpty, kTimePlan, kEmpty};
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(field.SetPosition(i, codes[i], 0, 0));

    // The range 0, 0 stands for the whole field. Otherwise the end is exclusive: 1, 3 covers
    // positions 1 and 2, of which only 1 is empty.
    EXPECT_EQ(field.CountEmptyPositions(0, 0), 3);
    EXPECT_EQ(field.CountEmptyPositions(1, 3), 1);
    EXPECT_EQ(field.CountTakenPositions(0, 0), 2);  // an entry and a time-plan reservation
    EXPECT_EQ(field.CountTakenPositions(1, 4), 3);  // none taken: the range's length
    // Equal bounds other than 0, 0 are an empty range, so the rule of answering the length gives 0
    // here.
    EXPECT_EQ(field.CountTakenPositions(2, 2), 0);
    // The search includes its starting place, so 5 finds itself in both directions. A start
    // outside the field answers -1 even when walking inwards would meet an empty place, as from -1
    // forward to 1.
    const struct
    {
        int index;
        int forward;
        int backward;
    } searches[] = {{0, 1, -1}, {2, 3, 1}, {5, 5, 5}, {6, -1, -1}, {-1, -1, -1}};
    for (const auto& s : searches) {
        EXPECT_EQ(field.FindEmpty(s.index, 1), s.forward) << s.index;
        EXPECT_EQ(field.FindEmpty(s.index, -1), s.backward) << s.index;
    }

    // The count is passed by reference and drops by one for each place locked. Positions 1 and 3
    // lie in the range from 0 to before 4, so 3 becomes 1, and the empty place at 5 stays
    // unlocked.
    int free = 3;
    field.LockEmptyPositions(free, 0, 4);
    EXPECT_EQ(free, 1);
    EXPECT_EQ(field.Participants(), (QList<long>{101, kLocked, kJoker, kLocked, kTimePlan, kEmpty}));
    // Clearing turns the joker, the locks and the time-plan reservation into 0 but keeps the real
    // entry 101, which is why the field still does not count as empty.
    field.ClearCodes();
    EXPECT_EQ(field.Participants(), (QList<long>{101, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(field.IsEmpty());

    // Index 6 is one past the last of six positions. The call is refused and the positions stay as
    // they were.
    EXPECT_FALSE(field.SetPosition(6, 102, 1, 1));
    EXPECT_EQ(field.Participants(), (QList<long>{101, 0, 0, 0, 0, 0}));
    // The last two arguments are the rank and the group from the previous stage, in that order.
    // This test adds no entrant 102, and the position is still accepted, with an empty club.
    ASSERT_TRUE(field.SetPosition(1, 102, 2, 3));
    EXPECT_EQ(field.Position(1).prevRank, 2);
    EXPECT_EQ(field.Position(1).prevGroup, 3);
    EXPECT_TRUE(field.Position(1).club.isEmpty());

    // A field without positions can be opened. It counts as empty, and its whole range has length
    // 0.
    TestField none(doc.get(), 0);
    ASSERT_TRUE(none.Open(1, nullptr));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.CountTakenPositions(0, 0), 0);
}

TEST_F(FieldBaseTest, ReadsTheCompetitionAndRefusesAMissingOne)
{
    DrawFile f;
    // Yes/no columns hold -1 for true, so the test writes -1 and expects a true setting back.
    f.Sql(QStringLiteral("UPDATE Competitions SET WinSets = 4, TopPlayersQualified = -1, NextPlayMode = 0, "
                         "Status = 2, ParticipCnt = 9 WHERE ID = 1;"));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    TestField field(doc.get(), 4);
    // A failed open leaves the field usable: the same object opens competition 1 right after.
    EXPECT_FALSE(field.Open(7, nullptr));
    ASSERT_TRUE(field.Open(1, nullptr));
    EXPECT_EQ(field.ReadCompetition(), 9);
    EXPECT_EQ(field.Competition().WinSets(), 4);
    EXPECT_TRUE(field.Competition().TopPlayersQualified());
    EXPECT_EQ(field.Competition().Status(), 2);
}

TEST_F(FieldBaseTest, TeamCompetitionsTakeTheWinPointsAndNoTopPlayers)
{
    DrawFile f(TOURNEY_KIND_TEAM);
    // Play system 1 (four singles, one double): three game points decide.
    f.Sql(QStringLiteral("UPDATE Competitions SET WinSets = 17, TopPlayersQualified = -1, TeamPlaySystem = 1 "
                         "WHERE ID = 1;"));
    auto doc = OpenWith(f, COMP_TYPE_TEAM);
    ASSERT_TRUE(doc);
    TestField field(doc.get(), 4);
    ASSERT_TRUE(field.Open(1, nullptr));
    CMatchesAdmin admin(doc.get());
    EXPECT_EQ(field.Competition().WinSets(), admin.TeamGames().GetWinPoints(1));
    EXPECT_NE(field.Competition().WinSets(), 17);
    EXPECT_FALSE(field.Competition().TopPlayersQualified());
}

TEST_F(FieldBaseTest, ColumnsFollowTheViewAndTheStage)
{
    DrawFile f;
    f.Sql(QStringLiteral("UPDATE Competitions SET TopPlayersQualified = -1 WHERE ID = 1;"));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    ChosenColumns chosen;
    // The kinds are a wish list, not the result. Previous rank and group need a previous stage,
    // and the top-player column appears only without one, so no stage shows all six.
    chosen.entrantKinds = {COL_REGION, COL_DISTRICT, COL_PREV_RANK, COL_PREV_GROUP, COL_TOP_PLAYER, COL_SEED};
    TestField field(doc.get(), 4);
    ASSERT_TRUE(field.Open(1, nullptr));
    field.SetColumns(&chosen);

    MemoryList entrants;
    entrants.InsertColumn(0, QStringLiteral("Name"), 0, 100);
    // A leftover from an earlier setup. Column 0 is kept and everything after it is replaced, so
    // repeated setups do not pile up columns.
    entrants.InsertColumn(1, QStringLiteral("alt"), 0, 100);
    ASSERT_TRUE(field.SetupListColumns(&entrants, kEntrantList));
    EXPECT_EQ(entrants.Titles(), (QStringList{"Name", "Bezirk", "Kreis", "Top-Spieler", "Setzposition"}));
    EXPECT_EQ(entrants.columns[3].editType, IDrawList::kEditCheckBox);

    // Setting the previous competition's id is enough to switch the columns; this test adds no
    // competition 5.
    field.m_prevCompID = 5;  // a following stage
    ASSERT_TRUE(field.SetupListColumns(&entrants, kEntrantList));
    EXPECT_EQ(entrants.Titles(), (QStringList{"Name", "Bezirk", "Kreis", "Rang in Vorrundengruppe",
                                              "Gruppe in Vorrunde", "Setzposition"}));
    // Index 3 was the check box column before. It now holds the previous rank, so the edit type
    // must not carry over.
    EXPECT_EQ(entrants.columns[3].editType, 0);

    MemoryList positions;
    positions.InsertColumn(0, QStringLiteral("Name"), 0, 100);
    ASSERT_TRUE(field.SetupListColumns(&positions, kPositionsList));
    EXPECT_EQ(positions.Titles(), (QStringList{"Name", "Position"}));
    EXPECT_FALSE(field.SetupListColumns(nullptr, kPositionsList));
}

TEST_F(FieldBaseTest, ThePreviousStageColumnsFollowTheStageAndTheMiniChampionshipsLevel)
{
    // A mini championship at the Kreisentscheid level shows one column for the earlier contest
    // even in its first stage, the Ortsentscheid none. Once there is a previous stage, its three
    // columns take precedence over that single one.
    const struct
    {
        const char* subtitle;  // a mini championship when not null
        bool followingStage;
        QStringList titles;
    } cases[] = {
        {nullptr, false, {"Name"}},
        {"Ortsentscheid", false, {"Name"}},
        {"Kreisentscheid", false, {"Name", "Platzierung im vorherigen Entscheid"}},
        {"Kreisentscheid",
         true,
         {"Name", "Rang in Vorrundengruppe", "Gruppe in Vorrunde", "Vorrundenposition in Gruppe"}},
        {nullptr, true, {"Name", "Rang in Vorrundengruppe", "Gruppe in Vorrunde", "Vorrundenposition in Gruppe"}},
    };
    for (const auto& c : cases) {
        DrawFile f;
        if (c.subtitle)
            f.Sql(QStringLiteral("UPDATE Configuration SET TourneySubTitle = '%1';").arg(QLatin1String(c.subtitle)));
        auto doc = OpenWith(f);
        ASSERT_TRUE(doc);
        if (c.subtitle)
            doc->SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
        ChosenColumns chosen;
        chosen.entrantKinds = {COL_PREV_RANK, COL_PREV_GROUP, COL_PREV_POSITION};
        TestField field(doc.get(), 4);
        ASSERT_TRUE(field.Open(1, nullptr));
        field.SetColumns(&chosen);
        if (c.followingStage)
            field.m_prevCompID = 5;
        MemoryList entrants;
        entrants.InsertColumn(0, QStringLiteral("Name"), 0, 100);
        ASSERT_TRUE(field.SetupListColumns(&entrants, kEntrantList));
        EXPECT_EQ(entrants.Titles(), c.titles) << (c.subtitle ? c.subtitle : "-") << " " << c.followingStage;
        // The document is released before the path moves to a new file, so the next case starts
        // without this one's subtitle.
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(FieldBaseTest, EntrantListShowsWhoIsNotPlacedWithTheAreasOfBothPlayers)
{
    DrawFile f;
    // The second argument turns up in the district column and the third in the region column, as
    // the expected texts below show.
    f.Club(1, QStringLiteral("Nord"), QStringLiteral("Ost"));
    f.Club(2, QStringLiteral("Süd"), QStringLiteral("West"));
    f.Club(3, QStringLiteral("Nord"), QStringLiteral("Ost"));
    f.Person(101, 3);
    f.Person(102, 2);
    f.Entrant(11, 1, 101);  // both clubs in Nord, Ost
    f.Entrant(12, 1, 102);  // two districts, two regions
    f.Entrant(13, 2);       // placed by hand
    f.Entrant(14, 2);       // on the waiting list
    f.Sql(QStringLiteral("UPDATE CompPlayers SET OnWaitingList = -1 WHERE ID = 14;"
                         "UPDATE CompPlayers SET TTRValue = 1650 WHERE ID = 12;"));
    auto doc = OpenWith(f, COMP_TYPE_DOUBLES);
    ASSERT_TRUE(doc);
    ChosenColumns chosen;
    chosen.entrantKinds = {COL_REGION, COL_DISTRICT, COL_TTR};
    TestField field(doc.get(), 4);
    ASSERT_TRUE(field.Open(1, nullptr));
    field.SetColumns(&chosen);
    // Entrant 13 is placed only in memory, yet must be missing from the entrant list. The list
    // therefore has to follow the field's current positions, not just the saved ones.
    ASSERT_TRUE(field.SetPosition(3, 13, 0, 0));  // not saved yet

    MemoryList list;
    ASSERT_TRUE(field.FillEntrantList(&list, 0));
    ASSERT_EQ(list.rows.size(), 2);
    // Each row goes in at the top: the last name first.
    EXPECT_EQ(list.rows[0].id, 12);
    // Areas that differ are joined, the entrant's own club first and the partner's second. Equal
    // ones appear once, as for entrant 11 with clubs 1 and 3.
    EXPECT_EQ(list.rows[0].texts.value(1), QStringLiteral("Ost / West"));
    EXPECT_EQ(list.rows[0].texts.value(2), QStringLiteral("Nord / Süd"));
    EXPECT_EQ(list.rows[0].texts.value(3), QStringLiteral("1650"));
    EXPECT_EQ(list.rows[1].id, 11);
    EXPECT_EQ(list.rows[1].texts.value(1), QStringLiteral("Ost"));
    EXPECT_EQ(list.rows[1].texts.value(2), QStringLiteral("Nord"));
    EXPECT_EQ(list.rows[1].texts.value(3), QString());
    EXPECT_FALSE(field.FillEntrantList(nullptr, 0));

    // The positions list: the entry's row is its position's.
    MemoryList positions;
    // One row per position is put in beforehand, so that row 3 belongs to position 3. Rows of
    // empty positions keep id 0.
    for (int i = 0; i < 4; ++i)
        positions.InsertItem(i, QString());
    ASSERT_TRUE(field.FillQualifierList(&positions, 0));
    EXPECT_EQ(positions.rows[3].texts.value(0), QStringLiteral("P13"));
    EXPECT_EQ(positions.rows[3].id, 13);
    EXPECT_EQ(positions.rows[0].id, 0);
}

TEST_F(FieldBaseTest, ResettingClearsStandingsAndWithMarksTheGiveUpFlags)
{
    DrawFile f;
    f.Entrant(11, 0);
    f.Sql(QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum) VALUES (4, '1', 1, 1);"
                         "UPDATE CompPlayers SET SubCompID = 4, Position = 2, Rank = 1, GamesOrPointsWon = 3, "
                         "FineRankCode = 7, HasGivenUp = -1, CompareFlags = 2, RandomCode = 99, TTRValue = 1500 "
                         "WHERE ID = 11;"));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    TestField field(doc.get(), 2);
    ASSERT_TRUE(field.Open(1, nullptr));
    // Reads the column straight from the file, so the checks show that the reset is stored and not
    // just held in the field.
    auto cell = [&](const char* name) {
        return zortest::QueryRawText(path, QStringLiteral("SELECT %1 FROM CompPlayers WHERE ID = 11").arg(name));
    };
    // Without the flag, the standings and the group assignment are emptied, while the give-up
    // mark, the random code and the rating stay.
    field.ResetParticipants(false);
    for (const char* name : {"SubCompID", "Position", "Rank", "GamesOrPointsWon", "FineRankCode"})
        EXPECT_EQ(cell(name), QString()) << name;
    EXPECT_EQ(cell("HasGivenUp"), QStringLiteral("-1"));
    EXPECT_EQ(cell("RandomCode"), QStringLiteral("99"));
    EXPECT_EQ(cell("TTRValue"), QStringLiteral("1500"));
    // With the flag, the give-up mark and the compare flags become 0 rather than empty, whereas
    // the random code is emptied.
    field.ResetParticipants(true);
    EXPECT_EQ(cell("HasGivenUp"), QStringLiteral("0"));
    EXPECT_EQ(cell("CompareFlags"), QStringLiteral("0"));
    EXPECT_EQ(cell("RandomCode"), QString());
}

TEST_F(FieldBaseTest, DumpNamesEveryCode)
{
    DrawFile f;
    f.Entrant(11, 0);
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    TestField field(doc.get(), 5);
    ASSERT_TRUE(field.Open(1, nullptr));
    field.SetPosition(0, 11, 2, 3);
    // No entrant 77 is added, so the dump shows question marks for it. Position 4 is never set and
    // appears as dashes.
    field.SetPosition(1, 77, 0, 0);
    field.SetPosition(2, kJoker, 0, 0);
    field.SetPosition(3, kLocked, 0, 0);
    EXPECT_EQ(field.DumpPositions(), (QStringList{"P11 (2. der Gruppe 3)", "*???*", "*Joker*", "*Locked*", "*---*"}));
}

}  // namespace

namespace {

// The count is the file's ParticipCnt; a missing competition answers -1.
TEST_F(FieldBaseTest, TheEntrantCountIsTheFiles)
{
    DrawFile f;
    f.Sql(QStringLiteral("UPDATE Competitions SET ParticipCnt = 9 WHERE ID = 1;"));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    CFieldCompetition competition(doc.get());
    // A count of 0 would be a valid answer for a competition without entrants, so a missing one
    // needs a negative value.
    EXPECT_EQ(competition.Read(1), 9);
    EXPECT_EQ(competition.Read(7), -1);
}

}  // namespace
