// A first stage drawn on the board and not taken over leaves the tournament
// file as it was, to the byte, whatever road the board takes: the reload an
// entries' change asks for, F5, the draw started, deleted, started again and
// left with "Nein", the stage chosen again. Taken over at the end, the draw is
// written. A table over the play modes.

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
#include "support/CommitCounter.h"

#include <QFile>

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
    QByteArray bytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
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

TEST_P(DrawNotTakenOverTest, NoRoadOfTheBoardWritesBeforeTheTakeOver)
{
    CDrawBoard board(doc.get());
    if (GetParam() == PLAY_MODE_SWISS)
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { EXPECT_EQ(r.value, 4); });
    // The first choice enters the class's players (the entries are the file's from then on).
    ASSERT_TRUE(board.SelectCompetition({1}));
    ASSERT_EQ(board.Entrants().GetItemCount(), 10);
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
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
             // A Swiss stage without a round asks its count again: confirmed as it stands, the file keeps its bytes.
             if (GetParam() == PLAY_MODE_SWISS)
                 ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { EXPECT_EQ(r.value, 4); });
             ASSERT_TRUE(board.SelectCompetition({1}));
         }},
        {"drawn, left undecided, then F5",
         [&] {
             noSeedingList();
             board.StartDraw();
             ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_UNSAVED));
             board.OnDeactivate();
             board.Refresh();
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.run();
        ui.VerifyAllUsed();
        EXPECT_EQ(CountRows(db, "Games"), 0);
        EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("Position Is Not Null")), 0);
        EXPECT_TRUE(bytes() == before) << "the file changed";
    }

    noSeedingList();
    board.StartDraw();
    board.TakeOver();
    EXPECT_GT(CountRows(db, "Games"), 0);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("Position Is Not Null")), 10);
}

// A late entrant (player 11, assigned to the class after its players were
// entered): choosing the stage, drawing it with him and leaving the draw
// writes nothing: he has no row and the count stays 10 until the take-over
// writes both with the draw.
TEST_P(DrawNotTakenOverTest, ALateEntrantOfAFirstStageIsWrittenOnlyWithTheTakeOver)
{
    ASSERT_NO_FATAL_FAILURE(bringLateEntrant());
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    board = std::make_unique<CDrawBoard>(doc.get());
    const struct
    {
        const char* road;
        std::function<void()> run;
    } roads[] = {
        {"the stage chosen",
         [&] {
             chooseStage();
             ASSERT_EQ(board->Entrants().GetItemCount(), 11);
         }},
        {"the reload on an entries' change", [&] { board->EntriesChanged(); }},
        {"the region columns shown",
         [&] {
             board->AreaColumns().ShowAreaColumn(zor::draw::COL_REGION, true);
             ASSERT_EQ(board->Entrants().GetItemCount(), 11);
         }},
        {"F5",
         [&] {
             board->Refresh();
             ASSERT_EQ(board->Entrants().GetItemCount(), 11);
         }},
        {"drawn",
         [&] {
             noSeedingList();
             board->StartDraw();
             ASSERT_EQ(board->Entrants().GetItemCount(), 0);
             int placed = 0;
             for (const auto& p : board->Field()->Positions())
                 placed += p.participant > 0 ? 1 : 0;
             EXPECT_EQ(placed, 11) << "the late entrant is drawn too";
         }},
        {"the draw deleted",
         [&] {
             board->DeleteDraw();
             ASSERT_EQ(board->Entrants().GetItemCount(), 11);
         }},
        {"drawn again and left with the stage chosen again",
         [&] {
             noSeedingList();
             board->StartDraw();
             ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_UNSAVED));
             chooseStage();
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.run();
        ui.VerifyAllUsed();
        EXPECT_EQ(rowOf11(), 0) << "no row for the late entrant";
        EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 10);
        EXPECT_TRUE(bytes() == before) << "the file changed";
    }

    noSeedingList();
    board->StartDraw();
    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_EQ(rowOf11(), 1);
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 11);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1 And Position Is Not Null")), 11);
    EXPECT_GT(CountRows(db, "Games"), 0);
    EXPECT_EQ(board->State().Unsaved(), UnsavedDraw::None);
}

// A seeding list names entries: the dialog shows the late entrant without
// writing him; stored with him as the first seed, its OK writes his entry
// (and the count) with the list.
TEST_P(DrawNotTakenOverTest, ASeedingListStoredWithALateEntrantWritesHisEntryFirst)
{
    ASSERT_NO_FATAL_FAILURE(bringLateEntrant());
    board = std::make_unique<CDrawBoard>(doc.get());
    ASSERT_NO_FATAL_FAILURE(chooseStage());
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
        r.count = 1;
        EXPECT_EQ(rowOf11(), 0) << "his entry is not in the file while the list is asked";
        ASSERT_NE(r.entrants, nullptr);
        long shown = 0;
        for (const SettingListEntrant& e : r.entrants->rows)
            if (e.first == 11)
                shown = e.id;
        ASSERT_GT(shown, 0) << "the dialog shows him";
        r.ids = {shown};
    });
    ASSERT_TRUE(CDrawSeeding(*board).OpenSettingListDialog());
    ui.VerifyAllUsed();
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 11);
    const QList<long> late = Ids("CompPlayers", QStringLiteral("CompID = 1 And PartID1 = 11"));
    ASSERT_EQ(late.size(), 1);
    EXPECT_EQ(GetLong("CompPlayers", late.first(), "SetPosition"), 1);
}

// A stage nobody was entered into yet: the board reads the class's players
// entered in look-aheads it rolls back, so every road before the take-over
// leaves the file as it was; the take-over writes the entries and the count
// with the draw.
TEST_P(DrawNotTakenOverTest, AnEmptyFirstStageIsEnteredOnlyWithTheTakeOver)
{
    // The round count the dialog proposes is the stored one: confirming it changes nothing.
    Set("Competitions", 1, {{"RoundCnt", S(4)}});
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    board = std::make_unique<CDrawBoard>(doc.get());
    const struct
    {
        const char* road;
        std::function<void()> run;
    } roads[] = {
        {"the stage chosen",
         [&] {
             chooseStage();
             ASSERT_EQ(board->Entrants().GetItemCount(), 10);
         }},
        {"the reload on an entries' change", [&] { board->EntriesChanged(); }},
        {"F5",
         [&] {
             board->Refresh();
             ASSERT_EQ(board->Entrants().GetItemCount(), 10);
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
             ASSERT_EQ(board->Entrants().GetItemCount(), 10);
         }},
        {"an entrant dropped on a position",
         [&] {
             ASSERT_TRUE(CHandPlacing(*board).DropEntrant(0, 0));
             ASSERT_EQ(board->Entrants().GetItemCount(), 9);
         }},
        {"the club marking", [&] { board->Marks().SetMarkMode(zor::drawview::kMarkClub); }},
        {"chosen again", [&] { chooseStage(); }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.run();
        ui.VerifyAllUsed();
        EXPECT_EQ(CountRows(db, "CompPlayers"), 0) << "no entry row before the take-over";
        EXPECT_LE(GetLong("Competitions", 1, "ParticipCnt"), 0);
        EXPECT_TRUE(bytes() == before) << "the file changed";
    }

    noSeedingList();
    board->StartDraw();
    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1")), 10);
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 10);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1 And Position Is Not Null")), 10);
    EXPECT_GT(CountRows(db, "Games"), 0);
}

// A group stage left with one entrant becomes an elimination with its
// entering: shown so on the board, written only with the take-over.
TEST_P(DrawNotTakenOverTest, AGroupStageOfOneEntrantChangesItsPlayModeOnlyWithTheTakeOver)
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
    const QByteArray before = bytes();
    board = std::make_unique<CDrawBoard>(doc.get());
    ASSERT_TRUE(board->SelectCompetition({2}));
    EXPECT_EQ(board->Stage().playMode, PLAY_MODE_KO);
    board->Refresh();
    ui.VerifyAllUsed();
    EXPECT_EQ(GetLong("Competitions", 2, "PlayMode"), PLAY_MODE_GROUPS);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 2")), 0);
    EXPECT_TRUE(bytes() == before) << "the file changed";

    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_EQ(GetLong("Competitions", 2, "PlayMode"), PLAY_MODE_KO);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 2")), 1);
    EXPECT_EQ(GetLong("Competitions", 2, "ParticipCnt"), 1);
}

// The group division asks its dialog over the entries the board holds; its
// OK writes them with the group count, in one transaction; Cancel writes nothing.
TEST_P(DrawNotTakenOverTest, TheGroupDivisionOfAnEmptyStageWritesItsEntriesOnlyOnOk)
{
    if (GetParam() != PLAY_MODE_GROUPS)
        GTEST_SKIP() << "a group stage";
    Set("Competitions", 1, {{"GroupCnt", S(2)}, {"NextPlayMode", S(PLAY_MODE_KO)}});
    const QByteArray before = bytes();
    board = std::make_unique<CDrawBoard>(doc.get());
    ASSERT_NO_FATAL_FAILURE(chooseStage());
    ui.AnswerDialog<GroupsRequest>(IDCANCEL, [](GroupsRequest& r) {
        ASSERT_NE(r.field, nullptr);
        EXPECT_EQ(r.field->ReadCompetition(), 10) << "the dialog counts the entries not yet written";
    });
    CGroupDivisionCommand(*board).Run();
    ui.VerifyAllUsed();
    EXPECT_TRUE(bytes() == before) << "Cancel changed the file";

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
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1")), 10);
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 10);
    EXPECT_EQ(board->Positions().GetItemCount(), 10);
}

// A competition of a tournament series offers to change its play mode when
// its entries are first read: a group stage of 10 to the Swiss system, a
// Swiss stage of 8 to one group. The question is asked before anything is
// written and with no transaction open; "Ja" writes the entries and the new
// play mode in one commit, "Nein" and Escape leave the file as it was and the
// entries pending on the board.
TEST_P(DrawNotTakenOverTest, TheSeriesOfferAsksBeforeItWritesTheEntries)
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
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    const auto asked = [&] {
        EXPECT_FALSE(db->InTransaction()) << "no transaction is open while the user reads the question";
        EXPECT_EQ(CountRows(db, "CompPlayers"), 0) << "no entry is written before the answer";
        EXPECT_TRUE(bytes() == before) << "the file changed before the answer";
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
        EXPECT_EQ(board->Entrants().GetItemCount(), entrants) << "the entries the board holds";
        EXPECT_EQ(CountRows(db, "CompPlayers"), 0);
        EXPECT_TRUE(bytes() == before) << "the file changed";
        board.reset();
    }

    board = std::make_unique<CDrawBoard>(doc.get());
    std::unique_ptr<zortest::CommitCounter> commits;
    ui.AnswerAfter(IDYES, question, [&] {
        asked();
        commits = std::make_unique<zortest::CommitCounter>(db);
    });
    int commitsOfTheAnswer = -1;
    // A stage that becomes Swiss asks its round count; the conversion wrote everything before it.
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
    EXPECT_EQ(commitsOfTheAnswer, 1) << "the entries and the play mode are one transaction";
    commits.reset();
    EXPECT_EQ(GetLong("Competitions", 1, "PlayMode"), toSwiss ? PLAY_MODE_SWISS : PLAY_MODE_GROUPS);
    EXPECT_EQ(board->Stage().playMode, toSwiss ? PLAY_MODE_SWISS : PLAY_MODE_GROUPS);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("CompID = 1")), entrants);
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), entrants);
}

// "Ja" after another computer changed the class's entries while the question was
// open: the offer no longer stands, nothing is written and the user hears why.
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
    QByteArray changed;
    ui.AnswerAfter(IDYES, Expect::Text(QStringLiteral("Wollen Sie das Austragungssystem ändern?")), [&] {
        // Ten entrants become eight and eight become ten: the other offer, or none.
        Set("Persons", 9, {{"ClassID", L(toSwiss ? 2 : 1)}});
        Set("Persons", 10, {{"ClassID", L(toSwiss ? 2 : 1)}});
        changed = bytes();
    });
    ui.Answer(IDOK, Expect::Id(IDS_DRAWVIEW_SERIES_OFFER_GONE));
    if (!toSwiss)
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest&) {});
    ASSERT_TRUE(board->SelectCompetition({1}));
    ui.VerifyAllUsed();
    EXPECT_EQ(GetLong("Competitions", 1, "PlayMode"), GetParam());
    EXPECT_EQ(board->Stage().playMode, GetParam());
    EXPECT_EQ(CountRows(db, "CompPlayers"), 0);
    EXPECT_EQ(board->Entrants().GetItemCount(), toSwiss ? 8 : 10) << "the entries as they are now, pending";
    // A Swiss stage stores the round count the user confirmed; the groups write nothing.
    if (toSwiss) {
        EXPECT_TRUE(bytes() == changed) << "only the other computer's change is in the file";
    }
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

// An empty first stage of pairs and of teams: every road of the board before
// the take-over leaves the file as it was, as for singles above; the take-over
// writes the entries and the count with the draw.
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
    QByteArray bytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::unique_ptr<CDrawBoard> board;
};

TEST_P(EmptyStageOfPairsAndTeamsTest, IsEnteredOnlyWithTheTakeOver)
{
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    board = std::make_unique<CDrawBoard>(doc.get());
    const struct
    {
        const char* road;
        std::function<void()> run;
    } roads[] = {
        {"the stage chosen",
         [&] {
             ASSERT_TRUE(board->SelectCompetition({1}));
             ASSERT_EQ(board->Entrants().GetItemCount(), 8);
         }},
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
        {"the club marking", [&] { board->Marks().SetMarkMode(zor::drawview::kMarkClub); }},
        {"chosen again",
         [&] {
             ASSERT_TRUE(board->SelectCompetition({1}));
             ASSERT_EQ(board->Entrants().GetItemCount(), 8);
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.run();
        ui.VerifyAllUsed();
        EXPECT_EQ(CountRows(db, entryTable()), 0) << "no entry row before the take-over";
        EXPECT_LE(GetLong("Competitions", 1, "ParticipCnt"), 0);
        EXPECT_TRUE(bytes() == before) << "the file changed";
    }

    noSeedingList();
    board->StartDraw();
    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_EQ(CountRows(db, entryTable(), QStringLiteral("CompID = 1")), 8);
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 8);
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
