// Loading Swiss sheets: opponents and results per round, marks of open
// games, and the tie-break notes in their first free place, in individual
// and in team tournaments.

#include "SheetTestUtil.h"

#include "drawsheets/SwissSheetLoader.h"

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

class SwissLoad : public SheetTest
{};

// The same sheet in a team tournament: the entries are competition teams.
class SwissTeamLoad : public SheetTest
{
protected:
    void SetUp() override
    {
        zordoctest::DocTest::SetUp();
        zortest::ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle) "
                                              "VALUES ('12.0.0.0', 3, 'Mannschaften')"));
        doc = Open();
        ASSERT_TRUE(doc);
        db = doc->GetDatabase();
    }
    long Team(long comp, long sub, int position, const char* name, Row extra)
    {
        const long team = ++nextID;
        Insert(db, "Teams", {{"ID", L(team)}, {"Name", T(name)}});
        const long id = ++nextID;
        Insert(db, "CompTeams",
               Row{{"ID", L(id)},
                   {"CompID", L(comp)},
                   {"SubCompID", L(sub)},
                   {"PartID1", L(team)},
                   {"Name", T(name)},
                   {"Position", I(position)}} +
                   extra);
        return id;
    }
};

}  // namespace

TEST_F(SwissLoad, RoundsNotesAndOpponents)
{
    const long comp = Comp("Schweizer", kSwissPlan, true, {{"RoundCnt", I(3)}});
    const long sub = Sub(comp, 0, 4);
    ExecRawOnFile(QStringLiteral("UPDATE SubCompetitions SET RoundCnt = 3 WHERE ID = %1").arg(sub));
    // Fine Buchholz and lot: the lot goes to the second note, the first being taken.
    const long e1 = Entry(comp, sub, 1, "Fein",
                          {{"CompareFlags", I(0x2 | 0x400)},
                           {"FineRankCode", I(12)},
                           {"RandomCode", I(5)},
                           {"GamesOrPointsWon", I(2)},
                           {"GamesOrPointsLost", I(0)},
                           {"RankCode", I(7)},
                           {"Rank", I(1)}});
    // Direct games, sets, balls and rating: the rating finds no free note.
    const long e2 = Entry(comp, sub, 2, "Direkt",
                          {{"CompareFlags", I(0x4 | 0x20 | 0x80 | 0x200)},
                           {"DirGamesOrPointsCpWon", I(2)},
                           {"DirGamesOrPointsCpLost", I(1)},
                           {"SetsOrGamesWon", I(9)},
                           {"SetsOrGamesLost", I(4)},
                           {"BallsOrSetsWon", I(100)},
                           {"BallsOrSetsLost", I(90)},
                           {"TTRValue", I(1500)}});
    const long e3 = Entry(comp, sub, 3, "Drei");
    Entry(comp, sub, 4, "Vier");
    // Round 1 stored with the first row as the second side.
    const long game = Game(sub, 1, 1, e2, e1, 1, 3);
    Game(sub, 2, 1, e1, e3, -1, -1, {{"Table1", L(7)}});

    ASSERT_TRUE(Load(comp, sub));
    ASSERT_EQ(data.facts.m_RoundCnt, 3);
    EXPECT_EQ(data.facts.m_Slots.size(), 4);
    EXPECT_EQ(data.facts.m_Cells.size(), 12);
    EXPECT_EQ(data.facts.m_Slots[0].Note2, QStringLiteral("FBHZ 12"));
    EXPECT_EQ(data.facts.m_Slots[0].Note1, QStringLiteral("Los"));
    EXPECT_EQ(data.facts.m_Slots[1].Note1, QStringLiteral("Dir. 2:1"));
    EXPECT_EQ(data.facts.m_Slots[1].Note2, QStringLiteral("Sätze +5"));
    EXPECT_EQ(data.facts.m_Slots[1].Note3, QStringLiteral("Bälle +10"));
    EXPECT_EQ(data.facts.m_Slots[0].PointsText, QStringLiteral("2:0"));
    EXPECT_EQ(data.facts.m_Slots[0].RankCode, 7);
    EXPECT_EQ(data.facts.m_Slots[1].RankCode, -1);
    // Row 0, round 1: opponent at position 2, the result from row 0's side.
    EXPECT_EQ(data.facts.m_Cells[0].Opponent, 2);
    EXPECT_EQ(data.facts.m_Cells[0].CellText, QStringLiteral("3:1"));
    EXPECT_EQ(data.facts.m_Cells[0].GameID, -game);
    EXPECT_EQ(data.facts.m_Cells[3].CellText, QStringLiteral("1:3"));
    EXPECT_EQ(data.facts.m_Cells[3].GameID, game);
    // Round 2 is called to a table and has no result yet.
    EXPECT_EQ(data.facts.m_Cells[1].Opponent, 3);
    EXPECT_TRUE(data.facts.m_Cells[1].CellText.isEmpty());
    EXPECT_EQ(data.facts.m_Cells[1].Table, QStringLiteral("7"));
    EXPECT_EQ(data.facts.m_Cells[2].Opponent, 0);
}

TEST_F(SwissLoad, MissingSubCompetitionLoadsNothing)
{
    const long comp = Comp("Schweizer", kSwissPlan, true);
    EXPECT_FALSE(Load(comp, 4711));
    EXPECT_EQ(data.facts.m_RoundCnt, 0);
}

// A Swiss sheet's title keeps the competition's name whole and names its
// group only when another stage follows.
TEST_F(SwissLoad, TheTitleNamesTheGroupOnlyBeforeAnotherStage)
{
    const struct
    {
        const char* name;
        bool nextStage;
        const char* title;
    } cases[] = {
        {"Herren, Vorrunde", false, "Herren, Vorrunde"},
        {"Damen, Vorrunde", true, "Damen, Vorrunde, Gruppe 2"},
    };
    for (const auto& c : cases) {
        Row extra;
        if (c.nextStage)
            extra << qMakePair(QStringLiteral("NextPlayMode"), I(0));
        const long comp = Comp(c.name, kSwissPlan, true, extra);
        const long sub = Sub(comp, 2, 4, "Gruppe 2");
        ASSERT_TRUE(Load(comp, sub)) << c.name;
        CMatchPlanLoader loader(doc.get(), data);
        EXPECT_EQ(loader.GetCompTitle(), QString::fromUtf8(c.title)) << c.name;
    }
}

// Team tournaments word and place the notes by the team bits: games for sets,
// sets for balls; the individual bits say nothing here.
TEST_F(SwissTeamLoad, TeamNotesFollowTheTeamBits)
{
    const long comp = Comp("Mannschaften", kSwissPlan, true, {{"RoundCnt", I(3)}, {"CompType", I(3)}});
    const long sub = Sub(comp, 0, 3);
    ExecRawOnFile(QStringLiteral("UPDATE SubCompetitions SET RoundCnt = 3 WHERE ID = %1").arg(sub));
    Team(comp, sub, 1, "TTC A",
         {{"CompareFlags", I(0x8 | 0x40 | 0x100)},
          {"DirSetsOrGamesCpWon", I(3)},
          {"DirSetsOrGamesCpLost", I(1)},
          {"SetsOrGamesWon", I(10)},
          {"SetsOrGamesLost", I(4)},
          {"BallsOrSetsWon", I(20)},
          {"BallsOrSetsLost", I(15)}});
    Team(comp, sub, 2, "TTC B",
         {{"CompareFlags", I(0x10 | 0x1000 | 0x2000)},
          {"DirBallsOrSetsCpWon", I(5)},
          {"DirBallsOrSetsCpLost", I(7)},
          {"TTRValue", I(1500)},
          {"RandomCode", I(3)}});
    Team(comp, sub, 3, "TTC C",
         {{"CompareFlags", I(0x20 | 0x80 | 0x200 | 0x400)},
          {"SetsOrGamesWon", I(9)},
          {"SetsOrGamesLost", I(9)},
          {"BallsOrSetsWon", I(30)},
          {"BallsOrSetsLost", I(31)},
          {"TTRValue", I(1400)},
          {"RandomCode", I(1)}});
    ASSERT_TRUE(Load(comp, sub));
    ASSERT_EQ(data.facts.m_Slots.size(), 3);
    ASSERT_EQ(doc->GetTourneyKind(), 3);
    const struct
    {
        const char* note1;
        const char* note2;
        const char* note3;
    } expected[] = {
        {"Spiele +6", "Di.Sp +2", "Sätze +5"},
        {"Los", "TTR 1500", "Di.Sä -2"},
        {"", "", ""},
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(data.facts.m_Slots[row].Note1, QString::fromUtf8(expected[row].note1));
        EXPECT_EQ(data.facts.m_Slots[row].Note2, QString::fromUtf8(expected[row].note2));
        EXPECT_EQ(data.facts.m_Slots[row].Note3, QString::fromUtf8(expected[row].note3));
    }
}
