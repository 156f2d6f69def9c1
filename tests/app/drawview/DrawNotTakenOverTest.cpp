// A first stage's entries are entered when the stage is loaded (chosen, F5,
// the reload on an entries' change); its draw is written only when taken
// over: started, deleted, started again and left with "Nein", the stage chosen
// again leave the file's rows as the load left them. A table over the play modes.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/DrawSeeding.h"
#include "drawview/GroupDivisionCommand.h"
#include "drawview/GroupsRequest.h"
#include "drawview/HandPlacing.h"
#include "drawview/RoundCountRequest.h"
#include "drawview/SeriesRules.h"
#include "drawview/SettingListEntrants.h"
#include "drawview/SettingListRequest.h"
#include "players/ClassClubAssignment.h"

#include "competitions/CompEntries.h"

#include "drawfields/CompField.h"
#include "drawfields/GroupField.h"
#include "stringids/drawview.h"
#include "stringids/seeding.h"
#include "support/CommitCounter.h"

#include <functional>

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

class DrawNotTakenOverTest : public EntriesTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        ClubsAndPlayers(10);
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(GetParam())}, {"WinSets", S(3)}, {"RoundCnt", S(3)}, {"CommonName", T("Herren Einzel")}});
    }
    // The rows a draw writes, and the entries.
    QStringList rows() { return Snapshot({"Competitions", "SubCompetitions", "CompPlayers", "Games"}); }
    void noSeedingList() { ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST)); }
    void TearDown() override
    {
        board.reset();
        EntriesTest::TearDown();
    }
    // The class's players are entered (10 rows); then a class assignment brings player 11 from class 2.
    void bringLateEntrant()
    {
        Class(2, "Senioren");
        Person(11, "Nachzügler", "Nick", 1, 2);
        ASSERT_TRUE(CCompEntries(doc.get()).EnterParticipants(1, COMP_TYPE_SINGLES, 1, 0, false, nullptr));
        ASSERT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 10);
        // A Swiss stage's round count confirmed as it stands writes nothing.
        Set("Competitions", 1, {{"RoundCnt", S(4)}});
        CClassClubAssignment(doc.get()).SetClass({11}, 1);
        ui.VerifyAllUsed();
    }
    long rowOf11() { return CountRows(db, "CompPlayers", QStringLiteral("CompID = 1 And PartID1 = 11")); }
    void chooseStage()
    {
        if (GetParam() == PLAY_MODE_SWISS)
            ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest&) {});
        ASSERT_TRUE(board->SelectCompetition({1}));
    }
    std::unique_ptr<CDrawBoard> board;
};

TEST_P(DrawNotTakenOverTest, NoRoadOfTheDrawWritesBeforeTheTakeOver)
{
    CDrawBoard board(doc.get());
    if (GetParam() == PLAY_MODE_SWISS)
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { EXPECT_EQ(r.value, 4); });
    // The first choice enters the class's players.
    ASSERT_TRUE(board.SelectCompetition({1}));
    ASSERT_EQ(board.Entrants().GetItemCount(), 10);
    ASSERT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1")), 10);
    const QStringList before = rows();
    const struct
    {
        const char* road;
        std::function<void()> run;
    } roads[] = {
        {"the reload on an entries' change", [&] { board.EntriesChanged(); }},
        {"F5", [&] { board.Refresh(); }},
        {"drawn",
         [&] {
             noSeedingList();
             board.StartDraw();
             ASSERT_EQ(board.Entrants().GetItemCount(), 0);
             ASSERT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);
         }},
        {"the draw deleted",
         [&] {
             board.DeleteDraw();
             ASSERT_TRUE(board.State().IsEmpty());
         }},
        {"drawn again, the stage chosen again and the draw not kept",
         [&] {
             noSeedingList();
             board.StartDraw();
             ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_UNSAVED));
             if (GetParam() == PLAY_MODE_SWISS)
                 ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { EXPECT_EQ(r.value, 4); });
             ASSERT_TRUE(board.SelectCompetition({1}));
         }},
        // F5 loads again without a question: the draw on the board goes.
        {"drawn, then F5",
         [&] {
             noSeedingList();
             board.StartDraw();
             ASSERT_EQ(board.Entrants().GetItemCount(), 0);
             board.Refresh();
             EXPECT_EQ(board.Entrants().GetItemCount(), 10) << "F5 shows the stored draw";
             // Leaving asks about the draw as before F5; "Nein" keeps the file.
             ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_UNSAVED));
             board.OnDeactivate();
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.run();
        ui.VerifyAllUsed();
        EXPECT_EQ(CountRows(db, "Games"), 0);
        EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("Position Is Not Null")), 0);
        EXPECT_EQ(rows(), before) << "a row changed";
    }

    noSeedingList();
    board.StartDraw();
    board.TakeOver();
    EXPECT_GT(CountRows(db, "Games"), 0);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("Position Is Not Null")), 10);
}

// A late entrant (player 11, assigned to the class after its players were
// entered) is entered when the stage is chosen: his row and the count 11 are
// in the file before anything is drawn, and the other views hear of it.
TEST_P(DrawNotTakenOverTest, ALateEntrantIsEnteredWhenTheStageIsLoaded)
{
    ASSERT_NO_FATAL_FAILURE(bringLateEntrant());
    board = std::make_unique<CDrawBoard>(doc.get());
    ASSERT_NO_FATAL_FAILURE(chooseStage());
    EXPECT_EQ(board->Entrants().GetItemCount(), 11);
    EXPECT_EQ(rowOf11(), 1);
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 11);
    const QStringList loaded = rows();
    noSeedingList();
    board->StartDraw();
    int placed = 0;
    for (const auto& p : board->Field()->Positions())
        placed += p.participant > 0 ? 1 : 0;
    EXPECT_EQ(placed, 11) << "the late entrant is drawn too";
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_UNSAVED));
    chooseStage();
    ui.VerifyAllUsed();
    EXPECT_EQ(rows(), loaded) << "the draw left is not written";

    noSeedingList();
    board->StartDraw();
    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1 And Position Is Not Null")), 11);
    EXPECT_GT(CountRows(db, "Games"), 0);
    EXPECT_EQ(board->State().Unsaved(), UnsavedDraw::None);
}

// The seeding list dialog shows the entries the load entered. A player assigned
// to the class after the load (no view heard of it) is neither shown nor written
// by OK; "Starten" then draws the entrants shown, on the board's places, without
// the failure message. Another computer entering the class anew while the dialog
// is open: OK writes nothing, says so, and the board holds the entries now, so
// "Starten" draws the newcomer too.
TEST_P(DrawNotTakenOverTest, TheSeedingListWritesNoEntrantAndTheBoardKeepsRoomForEveryEntry)
{
    board = std::make_unique<CDrawBoard>(doc.get());
    ASSERT_NO_FATAL_FAILURE(chooseStage());
    Class(2, "Senioren");
    Person(11, "Nachzügler", "Nick", 1, 1);
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
        ASSERT_NE(r.entrants, nullptr);
        for (const SettingListEntrant& e : r.entrants->rows)
            EXPECT_NE(e.first, 11) << "the dialog shows the entries, not the class";
        ASSERT_FALSE(r.entrants->rows.isEmpty());
        r.count = 1;
        r.ids = {r.entrants->rows.first().id};
    });
    ASSERT_TRUE(CDrawSeeding(*board).OpenSettingListDialog());
    ui.VerifyAllUsed();
    EXPECT_EQ(rowOf11(), 0) << "OK writes no entrant";
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 10);
    board->StartDraw();
    ui.VerifyAllUsed();
    EXPECT_EQ(board->Entrants().GetItemCount(), 0) << "every entrant drawn, no failure message";

    // Another computer enters the class anew while the dialog is open.
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_UNSAVED));
    chooseStage();
    ASSERT_EQ(board->Entrants().GetItemCount(), 11) << "the choice entered player 11";
    Person(12, "Spätling", "Paul", 1, 1);
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
        ASSERT_TRUE(CCompEntries(doc.get()).EnterParticipants(1, COMP_TYPE_SINGLES, 1, 0, false, nullptr));
        r.count = 1;
        r.ids = {r.entrants->rows.first().id};
    });
    ui.ExpectBox(Expect::Id(IDS_SEEDLIST_CHANGED_MEANWHILE));
    EXPECT_FALSE(CDrawSeeding(*board).OpenSettingListDialog());
    ui.VerifyAllUsed();
    EXPECT_EQ(board->Entrants().GetItemCount(), 12) << "the board holds the entries now";
    board->StartDraw();
    ui.VerifyAllUsed();
    EXPECT_EQ(board->Entrants().GetItemCount(), 0) << "the newcomer found a place";
}

// A stage nobody was entered into yet: choosing it enters the class's players
// for good; the draw's roads write nothing until the take-over.
TEST_P(DrawNotTakenOverTest, AnEmptyFirstStageIsEnteredWhenChosen)
{
    Set("Competitions", 1, {{"RoundCnt", S(4)}});
    board = std::make_unique<CDrawBoard>(doc.get());
    ASSERT_NO_FATAL_FAILURE(chooseStage());
    ASSERT_EQ(board->Entrants().GetItemCount(), 10);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1")), 10);
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 10);
    const QStringList entered = rows();
    const struct
    {
        const char* road;
        std::function<void()> run;
    } roads[] = {
        {"drawn",
         [&] {
             noSeedingList();
             board->StartDraw();
             ASSERT_EQ(board->Entrants().GetItemCount(), 0);
         }},
        {"the draw deleted",
         [&] {
             board->DeleteDraw();
             ASSERT_EQ(board->Entrants().GetItemCount(), 10);
         }},
        {"an entrant dropped on a position",
         [&] {
             ASSERT_TRUE(CHandPlacing(*board).DropEntrant(0, 0));
             ASSERT_EQ(board->Entrants().GetItemCount(), 9);
         }},
        {"the club marking", [&] { board->Marks().SetMarkMode(zor::drawview::kMarkClub); }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.run();
        ui.VerifyAllUsed();
        EXPECT_EQ(rows(), entered) << "a row changed";
    }
}

// A group stage left with one entrant becomes an elimination when it is loaded.
TEST_P(DrawNotTakenOverTest, AGroupStageOfOneEntrantBecomesAnEliminationWhenLoaded)
{
    if (GetParam() != PLAY_MODE_GROUPS)
        GTEST_SKIP() << "one stage of groups is enough";
    Class(3, "Jugend");
    Person(30, "Einzeln", "Erik", 1, 3);
    Comp(2, "Jugend Einzel", COMP_TYPE_SINGLES, 3,
         {{"PlayMode", S(PLAY_MODE_GROUPS)},
          {"NextPlayMode", S(PLAY_MODE_KO)},
          {"GroupCnt", S(1)},
          {"WinSets", S(3)},
          {"CommonName", T("Jugend Einzel")}});
    board = std::make_unique<CDrawBoard>(doc.get());
    ASSERT_TRUE(board->SelectCompetition({2}));
    ui.VerifyAllUsed();
    EXPECT_EQ(board->Stage().playMode, PLAY_MODE_KO);
    EXPECT_EQ(GetLong("Competitions", 2, "PlayMode"), PLAY_MODE_KO);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 2")), 1);
    EXPECT_EQ(GetLong("Competitions", 2, "ParticipCnt"), 1);
}

// The group division's Cancel writes nothing; its OK writes the group count.
TEST_P(DrawNotTakenOverTest, TheGroupDivisionWritesOnlyOnOk)
{
    if (GetParam() != PLAY_MODE_GROUPS)
        GTEST_SKIP() << "a group stage";
    Set("Competitions", 1, {{"GroupCnt", S(2)}, {"NextPlayMode", S(PLAY_MODE_KO)}});
    board = std::make_unique<CDrawBoard>(doc.get());
    ASSERT_NO_FATAL_FAILURE(chooseStage());
    const QStringList loaded = rows();
    ui.AnswerDialog<GroupsRequest>(IDCANCEL, [](GroupsRequest& r) {
        ASSERT_NE(r.field, nullptr);
        EXPECT_EQ(r.field->ReadCompetition(), 10);
    });
    CGroupDivisionCommand(*board).Run();
    ui.VerifyAllUsed();
    EXPECT_EQ(rows(), loaded) << "Cancel changed a row";

    ui.AnswerDialog<GroupsRequest>(IDOK, [](GroupsRequest& r) {
        CGroupsEditor editor;
        editor.divide = [&](int n, int k, QList<GroupData>& g) {
            r.field->DivideIntoGroups(n, k);
            g = r.field->Groups();
        };
        editor.Load(CGroupDivisionCommand::SetupOf(*r.field, r.nextPlayMode, r.takeOver, r.nextMatchesForRanks));
        editor.SetGroupCount(3);
        CGroupDivisionCommand::StoreDivision(*r.field, editor, false, false);
    });
    CGroupDivisionCommand(*board).Run();
    ui.VerifyAllUsed();
    EXPECT_EQ(GetLong("Competitions", 1, "GroupCnt"), 3);
    EXPECT_EQ(board->Positions().GetItemCount(), 10);
}

// A competition of a tournament series offers to change its play mode after
// its entries were entered (a group stage of 10 to the Swiss system, a Swiss
// stage of 8 to one group), with no transaction open while the user reads it.
// "Nein" and Escape keep the play mode (the entries stay entered); "Ja" converts
// in one transaction.
TEST_P(DrawNotTakenOverTest, TheSeriesOfferIsAskedAfterTheEntriesAreEntered)
{
    if (GetParam() == PLAY_MODE_KO)
        GTEST_SKIP() << "the series rules know groups and the Swiss system";
    const bool toSwiss = GetParam() == PLAY_MODE_GROUPS;
    if (toSwiss) {
        Set("Competitions", 1, {{"GroupCnt", S(1)}});
    } else {
        // Eight entrants: two players go to another class.
        Class(2, "Senioren");
        Set("Persons", 9, {{"ClassID", L(2)}});
        Set("Persons", 10, {{"ClassID", L(2)}});
    }
    const int entrants = toSwiss ? 10 : 8;
    doc->SetDocKind(DOC_KIND_TT_RACE);
    const auto asked = [&] {
        EXPECT_FALSE(db->InTransaction()) << "no transaction is open while the user reads the question";
        EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1")), entrants)
            << "the entries are entered before the question";
    };
    const Expect question = Expect::Text(QStringLiteral("Wollen Sie das Austragungssystem ändern?"));

    const struct
    {
        const char* answer;
        int result;
    } declined[] = {{"Nein", IDNO}, {"Escape", IDCANCEL}};
    for (const auto& d : declined) {
        SCOPED_TRACE(d.answer);
        board = std::make_unique<CDrawBoard>(doc.get());
        ui.AnswerAfter(d.result, question, asked);
        if (!toSwiss)
            ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { EXPECT_EQ(r.value, 3); });
        ASSERT_TRUE(board->SelectCompetition({1}));
        ui.VerifyAllUsed();
        EXPECT_EQ(board->Stage().playMode, GetParam());
        EXPECT_EQ(GetLong("Competitions", 1, "PlayMode"), GetParam());
        EXPECT_EQ(board->Entrants().GetItemCount(), entrants);
        board.reset();
        // The next choice enters them anew (nothing changes) and asks again.
    }

    board = std::make_unique<CDrawBoard>(doc.get());
    std::unique_ptr<zortest::CommitCounter> commits;
    ui.AnswerAfter(IDYES, question, [&] {
        asked();
        commits = std::make_unique<zortest::CommitCounter>(db);
    });
    int commitsOfTheAnswer = -1;
    if (toSwiss) {
        ui.AnswerDialog<RoundCountRequest>(IDOK, [&](RoundCountRequest& r) {
            commitsOfTheAnswer = commits->Commits();
            EXPECT_EQ(r.value, kSeriesSwissRounds);
        });
    }
    ASSERT_TRUE(board->SelectCompetition({1}));
    ui.VerifyAllUsed();
    if (!toSwiss)
        commitsOfTheAnswer = commits->Commits();
    EXPECT_EQ(commitsOfTheAnswer, 1) << "the play mode and the cleared list are one transaction";
    commits.reset();
    EXPECT_EQ(GetLong("Competitions", 1, "PlayMode"), toSwiss ? PLAY_MODE_SWISS : PLAY_MODE_GROUPS);
    EXPECT_EQ(board->Stage().playMode, toSwiss ? PLAY_MODE_SWISS : PLAY_MODE_GROUPS);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1")), entrants);
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), entrants);
}

// "Ja" after another computer changed the class's entries while the question was
// open: the offer no longer stands, the play mode stays and the user hears why.
TEST_P(DrawNotTakenOverTest, AYesToTheSeriesOfferAfterTheEntriesChangedMeanwhileWritesNothingAndSaysSo)
{
    if (GetParam() == PLAY_MODE_KO)
        GTEST_SKIP() << "the series rules know groups and the Swiss system";
    const bool toSwiss = GetParam() == PLAY_MODE_GROUPS;
    Class(2, "Senioren");
    if (toSwiss) {
        Set("Competitions", 1, {{"GroupCnt", S(1)}});
    } else {
        Set("Persons", 9, {{"ClassID", L(2)}});
        Set("Persons", 10, {{"ClassID", L(2)}});
    }
    doc->SetDocKind(DOC_KIND_TT_RACE);
    board = std::make_unique<CDrawBoard>(doc.get());
    ui.AnswerAfter(IDYES, Expect::Text(QStringLiteral("Wollen Sie das Austragungssystem ändern?")), [&] {
        // Another computer enters the class anew: ten entrants become eight and eight become ten.
        Set("Persons", 9, {{"ClassID", L(toSwiss ? 2 : 1)}});
        Set("Persons", 10, {{"ClassID", L(toSwiss ? 2 : 1)}});
        ASSERT_TRUE(CCompEntries(doc.get()).EnterParticipants(1, COMP_TYPE_SINGLES, 1, 0, false, nullptr));
    });
    ui.Answer(IDOK, Expect::Id(IDS_DRAWVIEW_SERIES_OFFER_GONE));
    if (!toSwiss)
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest&) {});
    ASSERT_TRUE(board->SelectCompetition({1}));
    ui.VerifyAllUsed();
    EXPECT_EQ(GetLong("Competitions", 1, "PlayMode"), GetParam());
    EXPECT_EQ(board->Stage().playMode, GetParam());
    EXPECT_EQ(board->Entrants().GetItemCount(), toSwiss ? 8 : 10) << "the entries as they are now";
}

enum class EntrantKind {
    Doubles,
    Mixed,
    Teams,
};

void PrintTo(EntrantKind kind, std::ostream* os)
{
    *os << (kind == EntrantKind::Doubles ? "doubles" : kind == EntrantKind::Mixed ? "mixed" : "teams");
}

// An empty first stage of pairs and of teams: choosing it enters the pairs and
// teams, as for singles above; the draw is written with the take-over.
class EmptyStageOfPairsAndTeamsTest : public EntriesTest, public ::testing::WithParamInterface<EntrantKind>
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        for (long club = 1; club <= 4; ++club)
            Club(club, qPrintable(QStringLiteral("TTC Ort%1").arg(club)));
        switch (GetParam()) {
        case EntrantKind::Doubles:
            for (int i = 1; i <= 16; ++i)
                Person(i, name(i), "A", 1 + i % 4, 1, {{"PlaysDouble", Yes()}});
            for (int i = 1; i <= 15; i += 2)
                Doubles(i, i + 1, 1);
            Comp(1, "Herren Doppel", COMP_TYPE_DOUBLES, 1, {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}});
            break;
        case EntrantKind::Mixed:
            // Men odd, women even: 1 / 2, 3 / 4 ... play mixed together.
            for (int i = 1; i <= 16; ++i)
                Person(i, name(i), "A", 1 + i % 4, 1,
                       {{"PlaysMixed", Yes()}, {"Sex", S(i % 2 ? SEX_MALE : SEX_FEMALE)}});
            for (int i = 1; i <= 15; i += 2)
                for (const auto& [a, b] : {std::pair<long, long>{i, i + 1}, std::pair<long, long>{i + 1, i}})
                    Set("Persons", a, {{"MixedPartnerID", L(b)}, {"MixedClassID", L(1)}});
            Comp(1, "Mixed", COMP_TYPE_MIXED, 1, {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}});
            break;
        case EntrantKind::Teams:
            SetKind(TOURNEY_KIND_TEAM);
            for (int i = 1; i <= 8; ++i)
                AddRow(db, "Teams",
                       {{"ID", L(i)},
                        {"Name", T(name(i))},
                        {"ClubID", L(1 + i % 4)},
                        {"ClassID", L(1)},
                        {"Present", Yes()},
                        {"PlaysSingle", Yes()}});
            // Three players each: the play system's team is complete.
            for (int i = 1; i <= 24; ++i)
                Person(100 + i, name(i), "B", 1, 1, {{"TeamID", L(1 + (i - 1) / 3)}});
            Comp(1, "Herren Mannschaft", COMP_TYPE_TEAM, 1,
                 {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(4)}, {"TeamPlaySystem", S(PLAY_SYSTEM_THREE_OR_FOUR)}});
            break;
        }
    }
    void TearDown() override
    {
        board.reset();
        EntriesTest::TearDown();
    }
    static const char* name(int i)
    {
        static QList<QByteArray> names;
        while (names.size() <= i)
            names << QStringLiteral("Spieler%1").arg(names.size(), 3, 10, QLatin1Char('0')).toLatin1();
        return names[i].constData();
    }
    bool teams() const { return GetParam() == EntrantKind::Teams; }
    const char* entryTable() const { return teams() ? "CompTeams" : "CompPlayers"; }
    const char* gameTable() const { return teams() ? "TeamMatches" : "Games"; }
    void noSeedingList()
    {
        ui.Answer(IDNO, teams() ? Expect::Text(QStringLiteral("keine gültige Setzliste"))
                                : Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    }
    QStringList rows()
    {
        return Snapshot({"Competitions", "SubCompetitions", teams() ? "CompTeams" : "CompPlayers", gameTable()});
    }
    std::unique_ptr<CDrawBoard> board;
};

TEST_P(EmptyStageOfPairsAndTeamsTest, IsEnteredWhenChosen)
{
    board = std::make_unique<CDrawBoard>(doc.get());
    ASSERT_TRUE(board->SelectCompetition({1}));
    ASSERT_EQ(board->Entrants().GetItemCount(), 8);
    EXPECT_EQ(CountRows(db, entryTable(), QStringLiteral("CompID = 1")), 8);
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 8);
    const QStringList entered = rows();
    const struct
    {
        const char* road;
        std::function<void()> run;
    } roads[] = {
        {"the reload on an entries' change", [&] { board->EntriesChanged(); }},
        {"F5",
         [&] {
             board->Refresh();
             ASSERT_EQ(board->Entrants().GetItemCount(), 8);
         }},
        {"drawn",
         [&] {
             noSeedingList();
             board->StartDraw();
             ASSERT_EQ(board->Entrants().GetItemCount(), 0);
         }},
        {"the draw deleted",
         [&] {
             board->DeleteDraw();
             ASSERT_EQ(board->Entrants().GetItemCount(), 8);
         }},
        {"an entrant dropped on a position",
         [&] {
             ASSERT_TRUE(CHandPlacing(*board).DropEntrant(0, 0));
             ASSERT_EQ(board->Entrants().GetItemCount(), 7);
         }},
        {"chosen again",
         [&] {
             ASSERT_TRUE(board->SelectCompetition({1}));
             ASSERT_EQ(board->Entrants().GetItemCount(), 8);
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.run();
        EXPECT_EQ(rows(), entered) << "a row changed";
    }

    noSeedingList();
    board->StartDraw();
    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_EQ(CountRows(db, entryTable(), QStringLiteral("CompID = 1 And Position Is Not Null")), 8);
    EXPECT_GT(CountRows(db, gameTable()), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EmptyStageOfPairsAndTeamsTest,
                         ::testing::Values(EntrantKind::Doubles, EntrantKind::Mixed, EntrantKind::Teams),
                         [](const ::testing::TestParamInfo<EntrantKind>& info) {
                             return std::string(info.param == EntrantKind::Doubles ? "Doubles"
                                                : info.param == EntrantKind::Mixed ? "Mixed"
                                                                                   : "Teams");
                         });

INSTANTIATE_TEST_SUITE_P(
    PlayModes, DrawNotTakenOverTest, ::testing::Values(PLAY_MODE_KO, PLAY_MODE_GROUPS, PLAY_MODE_SWISS),
    [](const ::testing::TestParamInfo<int>& info) {
        return std::string(info.param == PLAY_MODE_KO ? "Ko" : info.param == PLAY_MODE_GROUPS ? "Groups" : "Swiss");
    });

}  // namespace
