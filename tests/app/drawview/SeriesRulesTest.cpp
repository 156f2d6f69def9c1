// The tournament-series rules on a real file: a small Swiss singles
// competition becomes one round-robin group keeping its round-1 pairings, a
// large group becomes a Swiss stage, a competition gone too far is refused
// with the writes its refusal makes, and the club share of a Swiss first round.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/RoundCountRequest.h"
#include "drawview/SeriesRules.h"

#include "competitions/swissopts/SwissRulesModel.h"
#include "drawfields/CompField.h"
#include "stringids/drawview.h"
#include "support/RawSql.h"

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

class SeriesRulesTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        for (long c = 1; c <= 8; ++c)
            Club(c, qPrintable(QStringLiteral("TTC Ort%1").arg(c)));
    }
    // n players; the first sameClub of them from club 1, the others spread over clubs 2 to 8.
    void Players(int n, int sameClub = 0)
    {
        for (int i = 1; i <= n; ++i)
            Person(i, qPrintable(QStringLiteral("Spieler%1").arg(i, 3, 10, QLatin1Char('0'))), "A",
                   i <= sameClub ? 1 : 2 + i % 7, 1);
    }
    void Competition(int playMode, Values more = {})
    {
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(playMode)}, {"WinSets", S(3)}, {"CommonName", T("Herren Einzel")}});
        if (more.size())
            Set("Competitions", 1, more);
    }
    long Count(const char* table, const QString& criteria) { return CountRows(db, table, criteria); }
    long Field(const char* table, const QString& criteria, const char* field)
    {
        const COleVariant v = zordoctest::FieldOf(db, table, criteria, field);
        return v.IsNull() ? -1 : v.ToLong();
    }
    // Draws and takes over competition 1, then puts every round-1 game with
    // two players on a table and leaves the competition not started.
    void DrawRoundOneAtTheTables(CDrawBoard& board)
    {
        ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        board.StartDraw();
        board.TakeOver();
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET Table1 = MatchNum WHERE Round = 1 And "
                                              "RefID1 Is Not Null And RefID2 Is Not Null"));
        Set("Competitions", 1, {{"Status", N()}});
    }
    struct Pair
    {
        long side1;
        long side2;
    };
    QList<Pair> RoundOnePairs()
    {
        QList<Pair> out;
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("Round = 1 And RefID1 Is Not Null And RefID2 Is Not Null");
        rs.m_strSort = QStringLiteral("MatchNum");
        rs.Open(dbOpenDynaset, QStringLiteral("[Games]"));
        for (; !rs.IsEOF(); rs.MoveNext())
            out.append({rs.GetFieldValue(QStringLiteral("RefID1")).ToLong(),
                        rs.GetFieldValue(QStringLiteral("RefID2")).ToLong()});
        return out;
    }
    QStringList All() { return Snapshot({"Competitions", "SubCompetitions", "CompPlayers", "Persons", "Games"}); }
    void AnswerRounds()
    {
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 5; });
    }
};

}  // namespace

TEST_F(SeriesRulesTest, EightSwissPlayersBecomeOneGroupWithTheirRoundOnePairings)
{
    Players(8);
    Competition(PLAY_MODE_SWISS);
    {
        CDrawBoard board(doc.get());
        AnswerRounds();
        ASSERT_TRUE(board.SelectCompetition({1}));
        DrawRoundOneAtTheTables(board);
    }
    const QList<Pair> pairs = RoundOnePairs();
    ASSERT_EQ(pairs.size(), 4);
    Set("CompPlayers", pairs[0].side1, {{"SetPosition", S(1)}});

    // Loading the competition of a series offers the change; Yes converts.
    doc->SetDocKind(DOC_KIND_TT_RACE);
    CDrawBoard board(doc.get());
    ui.Answer(IDYES,
              Expect::Text(QStringLiteral("Ein Turnier der Serie 'BTTV Bavarian TT-Race' sollte bei weniger als 9 "
                                          "Teilnehmern im Austragungssystem \"Jeder gegen jeden\" statt "
                                          "\"Schweizer System\" durchgeführt werden.\n\nWollen Sie das "
                                          "Austragungssystem ändern?\n\nFür weitere Informationen klicken Sie "
                                          "bitte auf die F1-Taste.")));
    ASSERT_TRUE(board.SelectCompetition({1}));
    EXPECT_EQ(board.Stage().fieldClass, FieldClass::Groups);
    EXPECT_EQ(Field("Competitions", QStringLiteral("ID = 1"), "PlayMode"), PLAY_MODE_GROUPS);
    EXPECT_EQ(Field("Competitions", QStringLiteral("ID = 1"), "GroupCnt"), 1);
    EXPECT_EQ(Field("Competitions", QStringLiteral("ID = 1"), "RoundCnt"), -1);
    EXPECT_EQ(Field("SubCompetitions", QStringLiteral("CompID = 1"), "GroupNum"), 1);
    EXPECT_EQ(zordoctest::FieldOf(db, "SubCompetitions", QStringLiteral("CompID = 1"), "Name").ToString(),
              QStringLiteral("Gruppe 1"));
    // Pairing k (from 0) holds the round-robin positions k + 1 and 8 - k.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(GetLong("CompPlayers", pairs[k].side1, "Position"), k + 1) << k;
        EXPECT_EQ(GetLong("CompPlayers", pairs[k].side2, "Position"), 8 - k) << k;
    }
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("SetPosition Is Not Null")), 0) << "the seeding list is cleared";
}

TEST_F(SeriesRulesTest, NoIsNoChangeAndOtherTournamentsAreNotAsked)
{
    Players(8);
    Competition(PLAY_MODE_SWISS);
    CDrawBoard board(doc.get());
    AnswerRounds();
    ASSERT_TRUE(board.SelectCompetition({1}));
    EXPECT_EQ(board.Stage().fieldClass, FieldClass::Swiss) << "an ordinary tournament is not asked";
    doc->SetDocKind(DOC_KIND_JUNIOR_RACE);
    ui.Answer(IDNO, Expect::Text(QStringLiteral("BTTV Junior-Race")));
    ASSERT_TRUE(board.LoadCompetition(kLoadReenter));
    EXPECT_EQ(board.Stage().fieldClass, FieldClass::Swiss);
    EXPECT_EQ(Field("Competitions", QStringLiteral("ID = 1"), "PlayMode"), PLAY_MODE_SWISS);
}

// Swiss to one group refused (an absent player plays at a round-1 table, or round 2
// is under way): the play mode stays, and the absent players of the active round-1
// games join the group on the places of their game (2 x game - 1, 2 x game),
// present again, the count grown.
TEST_F(SeriesRulesTest, ARefusedConversionWritesWhatItsRefusalSays)
{
    Players(8);
    Competition(PLAY_MODE_SWISS);
    {
        CDrawBoard board(doc.get());
        AnswerRounds();
        ASSERT_TRUE(board.SelectCompetition({1}));
        DrawRoundOneAtTheTables(board);
    }
    const QList<Pair> pairs = RoundOnePairs();
    ASSERT_EQ(pairs.size(), 4);
    const long absent = pairs[1].side2;  // second side of game 2
    const long person = GetLong("CompPlayers", absent, "PartID1");
    Set("CompPlayers", absent, {{"Present", Yes(false)}, {"Position", N()}});
    Set("Persons", person, {{"Present", Yes(false)}});
    Set("Competitions", 1, {{"ParticipCnt", S(7)}});
    const long sub = Field("SubCompetitions", QStringLiteral("CompID = 1"), "ID");
    const int matchNum = int(Field("Games", QStringLiteral("RefID2 = %1 And Round = 1").arg(absent), "MatchNum"));

    EXPECT_FALSE(CSeriesRules(doc.get(), 1).ConvertSwissToGroups());
    EXPECT_EQ(Field("Competitions", QStringLiteral("ID = 1"), "PlayMode"), PLAY_MODE_SWISS);
    EXPECT_NE(GetLong("CompPlayers", absent, "Present"), 0) << "present again";
    EXPECT_NE(GetLong("Persons", person, "Present"), 0);
    EXPECT_EQ(GetLong("CompPlayers", absent, "Position"), 2 * matchNum);
    EXPECT_EQ(GetLong("CompPlayers", absent, "SubCompID"), sub);
    EXPECT_EQ(Field("Competitions", QStringLiteral("ID = 1"), "ParticipCnt"), 8);

    // Round 2 under way: refused; nobody absent is left at a table, so only the play mode speaks.
    const long game2 = zortest::QueryRawInt(path, QStringLiteral("SELECT Min(ID) FROM Games WHERE Round = 2"));
    Set("Games", game2, {{"RefID1", L(pairs[0].side1)}, {"RefID2", L(pairs[1].side1)}, {"Table1", L(5)}});
    const QStringList before = All();
    EXPECT_FALSE(CSeriesRules(doc.get(), 1).ConvertSwissToGroups());
    EXPECT_EQ(All(), before);

    // The same refusal through the load: the message, and the stage stays Swiss.
    Set("Competitions", 1, {{"Status", N()}});
    doc->SetDocKind(DOC_KIND_TT_RACE);
    CDrawBoard board(doc.get());
    ui.Answer(IDYES, Expect::Text(QStringLiteral("BTTV Bavarian TT-Race")));
    ui.ExpectBox(Expect::Text(QStringLiteral("Das Austragungssystem kann nicht mehr geändert werden, weil der "
                                             "Wettbewerb bereits zu weit fortgeschritten ist.\n\nFür weitere "
                                             "Informationen klicken Sie bitte auf die F1-Taste.")));
    board.SelectCompetition({1});
    EXPECT_EQ(Field("Competitions", QStringLiteral("ID = 1"), "PlayMode"), PLAY_MODE_SWISS);
}

TEST_F(SeriesRulesTest, TwelveInOneGroupBecomeASwissStageOfSixRounds)
{
    Players(12);
    Competition(PLAY_MODE_GROUPS, {{"GroupCnt", S(1)}});
    {
        CDrawBoard board(doc.get());
        ASSERT_TRUE(board.SelectCompetition({1}));
        DrawRoundOneAtTheTables(board);
    }
    ASSERT_GT(Count("Games", QStringLiteral("Round > 1")), 0);
    const QList<Pair> pairs = RoundOnePairs();
    ASSERT_EQ(pairs.size(), 6);

    // Round 2 on a table: refused; a present entrant without a place goes absent, the count with him.
    const long game2 = zortest::QueryRawInt(path, QStringLiteral("SELECT Min(ID) FROM Games WHERE Round = 2"));
    Set("Games", game2, {{"Table1", L(9)}});
    const long unplaced = pairs[0].side1;
    const long person = GetLong("CompPlayers", unplaced, "PartID1");
    Set("CompPlayers", unplaced, {{"Position", N()}});
    EXPECT_FALSE(CSeriesRules(doc.get(), 1).ConvertGroupsToSwiss());
    EXPECT_EQ(Field("Competitions", QStringLiteral("ID = 1"), "PlayMode"), PLAY_MODE_GROUPS);
    EXPECT_EQ(GetLong("CompPlayers", unplaced, "Present"), 0);
    EXPECT_EQ(GetLong("Persons", person, "Present"), 0);
    EXPECT_EQ(Field("Competitions", QStringLiteral("ID = 1"), "ParticipCnt"), 11);
    Set("Games", game2, {{"Table1", N()}});
    Set("CompPlayers", unplaced, {{"Present", Yes()}, {"Position", S(1)}});
    Set("Persons", person, {{"Present", Yes()}});
    Set("Competitions", 1, {{"ParticipCnt", S(12)}});

    ASSERT_TRUE(CSeriesRules(doc.get(), 1).ConvertGroupsToSwiss());
    EXPECT_EQ(Field("Competitions", QStringLiteral("ID = 1"), "PlayMode"), PLAY_MODE_SWISS);
    EXPECT_EQ(Field("Competitions", QStringLiteral("ID = 1"), "RoundCnt"), 6);
    EXPECT_EQ(Field("Competitions", QStringLiteral("ID = 1"), "GroupCnt"), -1);
    EXPECT_EQ(Count("Games", QStringLiteral("Round > 1")), 0);
    EXPECT_EQ(Count("Games", QStringLiteral("Round = 1")), 6);
    EXPECT_EQ(Field("SubCompetitions", QStringLiteral("CompID = 1"), "GroupNum"), -1);
    EXPECT_EQ(zordoctest::FieldOf(db, "SubCompetitions", QStringLiteral("CompID = 1"), "Name").ToString(),
              QStringLiteral("Schweizer System"));
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(GetLong("CompPlayers", pairs[k].side1, "Position"), 2 * k + 1) << k;
        EXPECT_EQ(GetLong("CompPlayers", pairs[k].side2, "Position"), 2 * k + 2) << k;
    }
}

TEST_F(SeriesRulesTest, HalfTheFieldFromOneClubIsAnnouncedOnlyIgnoreGoesOn)
{
    const struct
    {
        int sameClub;
        int answer;  // 0: no message
        bool loaded;
    } cases[] = {
        {7, IDABORT, false},
        {7, IDRETRY, false},
        {7, IDIGNORE, true},
        {6, 0, true},
    };
    Class(2, "Damen");
    Players(13, 7);
    Competition(PLAY_MODE_SWISS);
    // The rule family of the series turns the check on.
    doc->SetSwitzerRules(doc->GetSwitzerRules() | zor::swiss::kFamilyBavarian);
    for (const auto& c : cases) {
        // Player 7 (club 1) moves to another club for the 6-of-13 case.
        Set("Persons", 7, {{"ClubID", L(c.sameClub == 7 ? 1 : 5)}});
        CDrawBoard board(doc.get());
        AnswerRounds();
        if (c.answer)
            ui.Answer(c.answer, Expect::Text(QStringLiteral("7 von 13 Teilnehmern sind aus dem Verein 'TTC Ort1'. Es "
                                                            "dürfen aber nur weniger als 50% der Teilnehmer dem "
                                                            "gleichen Verein angehören.")));
        EXPECT_EQ(board.SelectCompetition({1}), c.loaded) << c.answer;
        EXPECT_EQ(board.IsLoaded(), c.loaded) << c.answer;
        Set("Competitions", 1, {{"RoundCnt", N()}});
    }
}
