// A late entry into a class whose Swiss stage is running. Made in the players
// view (a class given, a pair formed) it asks whether to go on although the
// draw must then be brought up to date, and clears the stage's status: the
// stage is drawn again, and a typed result is refused because the draw is not
// finished. A late entrant written into the file by other means (here straight
// into the record) leaves the stage running: a result of a game already drawn
// is stored, and the next round drawn enters the late entrant into the stage.
// The same for a late pair of a doubles or mixed stage (a table over the
// three types), on this computer and seen from another one; once an entrant
// left and the stage must be drawn again, a typed result is refused as a game
// of a draw not finished.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/DrawBoardRounds.h"
#include "drawview/RoundCountRequest.h"
#include "games/CompFilter.h"
#include "games/CurrentListEdits.h"
#include "games/GameCellChecks.h"
#include "players/AssignPartnersRequest.h"
#include "players/ClassClubAssignment.h"
#include "players/PartnerChanges.h"
#include "players/PartnerCommands.h"

#include "drawfields/CompField.h"
#include "drawfields/SwissRoundCheck.h"
#include "drawfields/SwitzerField.h"
#include "drawsheets/SheetGameCommands.h"
#include "support/RawSql.h"
#include "support/TextLiteral.h"
#include "stringids/drawview.h"
#include "stringids/listcalls.h"
#include "stringids/partners.h"

#include <QFile>

#include <functional>

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

class LateSwissEntryTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        Class(2, "Senioren");
        ClubsAndPlayers(8);
        // The late one, in another class so far.
        Person(9, "Nachzügler", "Nick", 1, 2);
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(PLAY_MODE_SWISS)},
              {"WinSets", S(3)},
              {"RoundCnt", S(3)},
              {"CommonName", T("Herren Einzel")}});
    }
    // Round 1 drawn and taken over on the board.
    void drawFirstRound(CDrawBoard& board)
    {
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 3; });
        ASSERT_TRUE(board.SelectCompetition({1}));
        ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        board.StartDraw();
        board.TakeOver();
        ASSERT_EQ(GetLong("Competitions", 1, "Status"), COMP_STATUS_STARTED);
        ASSERT_EQ(CountRows(db, "Games", QStringLiteral("Round = 1 And RefID1 Is Not Null And RefID2 Is Not Null")), 4);
    }
    long gameOfRound1(int matchNum)
    {
        return FieldOf(db, "Games", QStringLiteral("Round = 1 And MatchNum = %1").arg(matchNum), "ID").ToLong();
    }
    long entryOf(long person)
    {
        return FieldOf(db, "CompPlayers", QStringLiteral("CompID = 1 And PartID1 = %1").arg(person), "ID").ToLong();
    }
    // The late one joins the class by a write of his record, not through the players view.
    void joinWithoutTheView() { Set("Persons", 9, {{"ClassID", L(1)}}); }
};

TEST_F(LateSwissEntryTest, TheStageKeepsRunningAndTheNextRoundTakesTheLateEntrantIn)
{
    CDrawBoard board(doc.get());
    ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));

    joinWithoutTheView();
    EXPECT_EQ(GetLong("Competitions", 1, "Status"), COMP_STATUS_STARTED) << "the stage keeps running";

    // The games drawn stay playable: none is refused, and a result typed as in the current list is stored.
    for (int m = 1; m <= 4; ++m)
        EXPECT_EQ(gamelist::RefuseReasons(doc.get(), gameOfRound1(m), gamelist::Callable), 0u) << m;
    CCurrentListEdits edits(doc.get());
    EXPECT_EQ(edits.EnterResult(
                  gameOfRound1(1), QStringLiteral("3:1"),
                  {QStringLiteral("11:5"), QStringLiteral("11:7"), QStringLiteral("5:11"), QStringLiteral("11:9")}),
              CCurrentListEdits::Edit::Stored);
    EXPECT_EQ(GetLong("Games", gameOfRound1(1), "ResultWon"), 3);
    // The rest of round 1 played.
    for (int m = 2; m <= 4; ++m)
        Set("Games", gameOfRound1(m), {{"ResultWon", S(3)}, {"ResultLost", S(0)}});

    // Round 2, drawn on the board, enters him into the stage and pairs him.
    ASSERT_TRUE(CDrawBoardRounds(board).SelectRound(2));
    board.StartDraw();
    board.TakeOver();
    const long late = entryOf(9);
    ASSERT_GT(late, 0) << "the late entrant has his row";
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 9);
    EXPECT_EQ(CountRows(db, "Games", QStringLiteral("Round = 1 And (RefID1 = %1 Or RefID2 = %1)").arg(late)), 0)
        << "round 1 stays as it was played";
    EXPECT_EQ(CountRows(db, "Games", QStringLiteral("Round = 2 And (RefID1 = %1 Or RefID2 = %1)").arg(late)), 1)
        << "he plays round 2";
}

// With the check dialog the late entrant is among the standings it pairs; the
// choice to draw later rounds without the check is kept although the draw
// itself writes nothing until taken over.
TEST_F(LateSwissEntryTest, TheCheckDialogPairsTheLateEntrantAndKeepsTheChoiceToDropTheCheck)
{
    CDrawBoard board(doc.get());
    ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));
    joinWithoutTheView();
    for (int m = 1; m <= 4; ++m)
        Set("Games", gameOfRound1(m), {{"ResultWon", S(3)}, {"ResultLost", S(0)}});
    doc->SetSwitzerRules(kSwissRuleWithCheck | 0x1);
    ASSERT_TRUE(CDrawBoardRounds(board).SelectRound(2));
    int seen = 0;
    ui.AnswerDialog<SwissRoundCheckRequest>(IDOK, [&seen](SwissRoundCheckRequest& r) {
        ASSERT_NE(r.check, nullptr);
        seen = int(r.check->Rows().size());
        r.check->SetWithoutCheckInFuture(true);
        ASSERT_EQ(r.check->Draw(), kSwissDrawn);
        r.check->Accept();
    });
    board.StartDraw();
    ui.VerifyAllUsed();
    EXPECT_EQ(seen, 9) << "the late entrant is among the standings";
    const long waiting = entryOf(9);
    EXPECT_TRUE(!waiting || Get("CompPlayers", waiting, "SubCompID").IsNull()) << "his place is written with the round";
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT SwitzerRules FROM Configuration")), 0x1)
        << "the choice to drop the check is stored";
    EXPECT_EQ(doc->SwitzerRulesAsStored(), 0x1);

    board.TakeOver();
    const long late = entryOf(9);
    ASSERT_GT(late, 0);
    EXPECT_EQ(CountRows(db, "Games", QStringLiteral("Round = 2 And (RefID1 = %1 Or RefID2 = %1)").arg(late)), 1);
}

// The check dialog is open while the director looks at the round: another
// computer stores meanwhile (its write waits for no lock of this one), with a
// late entrant waiting for his row or without one; the round taken over then
// is written as paired.
TEST_F(LateSwissEntryTest, AnotherComputerStoresWhileTheCheckDialogIsOpen)
{
    const struct
    {
        const char* what;
        bool late;
    } cases[] = {
        {"a late entrant waits", true},
        {"nobody waits", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            CDrawBoard board(doc.get());
            ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));
            if (c.late)
                joinWithoutTheView();
            for (int m = 1; m <= 4; ++m)
                Set("Games", gameOfRound1(m), {{"ResultWon", S(3)}, {"ResultLost", S(0)}});
            doc->SetSwitzerRules(kSwissRuleWithCheck | 0x1);
            ASSERT_TRUE(CDrawBoardRounds(board).SelectRound(2));
            QString otherFailed = QStringLiteral("the dialog was not asked");
            ui.AnswerDialog<SwissRoundCheckRequest>(IDOK, [&](SwissRoundCheckRequest& r) {
                ASSERT_NE(r.check, nullptr);
                try {
                    zortest::ExecRaw(path, QStringLiteral("UPDATE Clubs SET Name = 'TTC Anderswo' WHERE ID = 4"));
                    otherFailed.clear();
                } catch (const std::exception& e) {
                    otherFailed = QString::fromUtf8(e.what());
                }
                ASSERT_EQ(r.check->Draw(), kSwissDrawn);
                r.check->Accept();
            });
            board.StartDraw();
            ui.VerifyAllUsed();
            EXPECT_TRUE(otherFailed.isEmpty()) << "the other computer's write: " << otherFailed.toStdString();
            EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Name FROM Clubs WHERE ID = 4")),
                      QStringLiteral("TTC Anderswo"));

            board.TakeOver();
            EXPECT_EQ(CountRows(db, "Games", QStringLiteral("Round = 2 And RefID1 Is Not Null")), c.late ? 5 : 4);
            if (c.late) {
                const long late = entryOf(9);
                ASSERT_GT(late, 0);
                EXPECT_EQ(
                    CountRows(db, "Games", QStringLiteral("Round = 2 And (RefID1 = %1 Or RefID2 = %1)").arg(late)), 1);
            }
        }
        TearDown();
        SetUp();
    }
}

// With the check dialog too, a round drawn and not taken over leaves the file
// as it was, to the byte: the standings it shows and pairs from (stale in the
// file here, the results typed without them) and a late entrant's row are
// not written. Taken over, the round is written.
TEST_F(LateSwissEntryTest, ACheckedRoundNotTakenOverLeavesTheFileByteIdentical)
{
    auto bytes = [this] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const struct
    {
        const char* what;
        bool late;
        int dialogResult;
    } cases[] = {
        {"a late entrant waits, accepted", true, IDOK},
        {"nobody waits, accepted", false, IDOK},
        {"nobody waits, closed", false, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            CDrawBoard board(doc.get());
            ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));
            if (c.late)
                joinWithoutTheView();
            for (int m = 1; m <= 4; ++m)
                Set("Games", gameOfRound1(m), {{"ResultWon", S(3)}, {"ResultLost", S(0)}});
            doc->SetSwitzerRules(kSwissRuleWithCheck | 0x1);
            ASSERT_TRUE(CDrawBoardRounds(board).SelectRound(2));
            const QByteArray before = bytes();
            int shown = 0;
            ui.AnswerDialog<SwissRoundCheckRequest>(c.dialogResult, [&](SwissRoundCheckRequest& r) {
                ASSERT_NE(r.check, nullptr);
                shown = int(r.check->Rows().size());
                ASSERT_EQ(r.check->Draw(), kSwissDrawn);
                if (c.dialogResult == IDOK)
                    r.check->Accept();
            });
            board.StartDraw();
            ui.VerifyAllUsed();
            EXPECT_EQ(shown, c.late ? 9 : 8) << "the standings shown";
            EXPECT_TRUE(bytes() == before) << "the round drawn is not written";
            if (c.dialogResult == IDOK) {
                board.DeleteDraw();
                EXPECT_TRUE(bytes() == before) << "nor when it is discarded";
                ui.AnswerDialog<SwissRoundCheckRequest>(IDOK, [](SwissRoundCheckRequest& r) {
                    ASSERT_EQ(r.check->Draw(), kSwissDrawn);
                    r.check->Accept();
                });
                board.StartDraw();
                board.TakeOver();
                ui.VerifyAllUsed();
                EXPECT_EQ(CountRows(db, "Games", QStringLiteral("Round = 2 And RefID1 Is Not Null")), c.late ? 5 : 4);
                if (c.late) {
                    EXPECT_GT(entryOf(9), 0) << "his row comes with the round";
                }
            }
        }
        TearDown();
        SetUp();
    }
}

// After the class assignment that brings a late entrant, none of the board's
// roads writes before the round is taken over: the reload the entries' change
// asks for, choosing the round, F5, the round drawn and deleted, the stage
// chosen again. The file stays as it was, to the byte; the late entrant gets
// his row (and the stage its count) only with the round taken over.
TEST_F(LateSwissEntryTest, TheBoardWritesNothingForALateEntrantUntilTheRoundIsTakenOver)
{
    auto bytes = [this] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    CDrawBoard board(doc.get());
    ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));
    joinWithoutTheView();
    for (int m = 1; m <= 4; ++m)
        Set("Games", gameOfRound1(m), {{"ResultWon", S(3)}, {"ResultLost", S(0)}});
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    const struct
    {
        const char* road;
        std::function<void()> run;
    } roads[] = {
        {"the reload on the entries' change", [&] { board.EntriesChanged(); }},
        {"round 2 chosen", [&] { ASSERT_TRUE(CDrawBoardRounds(board).SelectRound(2)); }},
        {"F5", [&] { board.Refresh(); }},
        {"round 2 drawn",
         [&] {
             board.StartDraw();
             ASSERT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);
         }},
        {"the draw deleted", [&] { board.DeleteDraw(); }},
        {"the stage chosen again", [&] { ASSERT_TRUE(board.SelectCompetition({1})); }},
        {"round 2 chosen again", [&] { ASSERT_TRUE(CDrawBoardRounds(board).SelectRound(2)); }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.run();
        ui.VerifyAllUsed();
        EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 8);
        EXPECT_EQ(entryOf(9), 0) << "no row for the late entrant";
        EXPECT_TRUE(bytes() == before) << "the file changed";
    }

    board.StartDraw();
    board.TakeOver();
    const long late = entryOf(9);
    ASSERT_GT(late, 0);
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 9);
    EXPECT_EQ(CountRows(db, "Games", QStringLiteral("Round = 2 And (RefID1 = %1 Or RefID2 = %1)").arg(late)), 1);
}

TEST_F(LateSwissEntryTest, APlayerLeavingTheRunningStageStillStopsIt)
{
    CDrawBoard board(doc.get());
    ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));
    ui.Answer(IDYES, Expect::Text(QStringLiteral("Mindestens ein Wettbewerb der bisherigen Klasse")));
    // His drawn row stays where it is, as the players list says.
    ui.ExpectBox(Expect::Text(zortest::u("wurden nicht geändert")));
    CClassClubAssignment(doc.get()).SetClass({8}, 2);
    ui.VerifyAllUsed();
    EXPECT_TRUE(Get("Competitions", 1, "Status").IsNull()) << "the draw has to be made again";
}

// The players view's late entry into any running Swiss stage (one group, two
// groups, a second stage) asks whether to go on although the draw must be
// brought up to date, and clears the stage's status: it is drawn again.
TEST_F(LateSwissEntryTest, AClassGivenInTheViewAsksTheRedrawQuestionAndClearsTheStage)
{
    const struct
    {
        const char* form;
        std::function<void()> make;
    } cases[] = {
        {"one group", [] {}},
        {"two groups",
         [this] {
             Sub(99, 1, "Gruppe 2", {{"Status", S(COMP_STATUS_STARTED)}});
         }},
        {"second stage",
         [this] {
             Set("Competitions", 1, {{"TourneyStage", S(2)}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        {
            CDrawBoard board(doc.get());
            ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));
        }
        c.make();
        ui.Answer(IDYES,
                  Expect::Text(zortest::u("Mindestens ein Wettbewerb der selektierten Klasse 'Herren' hat schon "
                                          "begonnen. Wenn Sie die Klasse dem Spieler 'Nachzügler, Nick' zuordnen "
                                          "wollen, muss anschließend die Auslosung der betreffenden Wettbewerbe "
                                          "aktualisiert werden.\n\nWollen Sie die Klasse 'Herren' dem Spieler "
                                          "'Nachzügler, Nick' zuordnen?")));
        CClassClubAssignment(doc.get()).SetClass({9}, 1);
        ui.VerifyAllUsed();
        EXPECT_EQ(GetLong("Persons", 9, "ClassID"), 1);
        EXPECT_TRUE(Get("Competitions", 1, "Status").IsNull()) << "the stage must be drawn again";
        // The next form from a fresh file.
        TearDown();
        SetUp();
    }
}

// --- The three types of a Swiss stage ----------------------------------------------------------

struct TypeCase
{
    const char* name;
    int type;
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Eight entrants drawn in round 1 (four games): singles players 1-8, doubles
// pairs 1+2 ... 15+16, mixed pairs of men 1-8 (Herren) and women 11-18
// (Damen). The late one: player 9 of another class; the pair 17+18; the
// mixed pair 9+19. Each is entered the way the players view does it.
class LateSwissEntryByType : public EntriesTest, public ::testing::WithParamInterface<TypeCase>
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        Class(2, "Senioren");
        Class(3, "Damen");
        for (long c = 1; c <= 4; ++c)
            Club(c, qPrintable(QStringLiteral("TTC Ort%1").arg(c)));
        auto player = [&](long id, long cls) {
            Person(id, qPrintable(QStringLiteral("Spieler%1").arg(id, 3, 10, QLatin1Char('0'))), "A", 1 + id % 4, cls);
        };
        switch (type()) {
        case COMP_TYPE_SINGLES:
            for (long i = 1; i <= 8; ++i)
                player(i, 1);
            player(9, 2);
            late = {9, 0};
            left = 8;
            stage("Herren Einzel", COMP_TYPE_SINGLES);
            break;
        case COMP_TYPE_DOUBLES:
            for (long i = 1; i <= 18; ++i)
                player(i, 1);
            for (long i = 1; i <= 15; i += 2)
                Doubles(i, i + 1, 1);
            late = {17, 18};
            left = 15;
            stage("Herren Doppel", COMP_TYPE_DOUBLES);
            break;
        default:
            for (long i = 1; i <= 9; ++i) {
                player(i, 1);
                player(10 + i, 3);
            }
            for (long i = 1; i <= 8; ++i) {
                Set("Persons", i, {{"MixedPartnerID", L(10 + i)}, {"MixedClassID", L(3)}, {"PlaysMixed", Yes()}});
                Set("Persons", 10 + i, {{"MixedPartnerID", L(i)}, {"MixedClassID", L(1)}, {"PlaysMixed", Yes()}});
            }
            late = {9, 19};
            left = 8;
            stage("Mixed", COMP_TYPE_MIXED);
            Set("Competitions", 1, {{"ClassID2", L(3)}});
            break;
        }
    }
    // Competition 1 of class 1: a Swiss stage of three rounds.
    void stage(const char* name, int compType)
    {
        Comp(1, name, compType, 1,
             {{"PlayMode", S(PLAY_MODE_SWISS)}, {"WinSets", S(3)}, {"RoundCnt", S(3)}, {"CommonName", T(name)}});
    }
    int type() const { return GetParam().type; }

    // Round 1 drawn and taken over on the board of the document.
    void drawFirstRound(CDrawBoard& board)
    {
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 3; });
        ASSERT_TRUE(board.SelectCompetition({1}));
        ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        board.StartDraw();
        board.TakeOver();
        ui.VerifyAllUsed();
        ASSERT_EQ(GetLong("Competitions", 1, "Status"), COMP_STATUS_STARTED);
        ASSERT_EQ(CountRows(db, "Games", QStringLiteral("Round = 1 And RefID1 Is Not Null And RefID2 Is Not Null")), 4);
    }
    // The late entry written into the records, not through the players view.
    void enterLate(CZorDoc*)
    {
        if (type() == COMP_TYPE_SINGLES) {
            Set("Persons", late.first, {{"ClassID", L(1)}});
        } else if (type() == COMP_TYPE_DOUBLES) {
            Doubles(late.first, late.second, 1);
            for (long p : {late.first, late.second})
                Set("Persons", p, {{"PlaysDouble", Yes()}});
        } else {
            Set("Persons", late.first,
                {{"MixedPartnerID", L(late.second)}, {"MixedClassID", L(3)}, {"PlaysMixed", Yes()}});
            Set("Persons", late.second,
                {{"MixedPartnerID", L(late.first)}, {"MixedClassID", L(1)}, {"PlaysMixed", Yes()}});
        }
    }
    // The late entry as the players view makes it: a player given the class,
    // or a pair formed in the partner assignment; each asks its question first.
    void enterLateInTheView()
    {
        if (type() == COMP_TYPE_SINGLES) {
            ui.Answer(IDYES, Expect::Text(zortest::u(
                                 "muss anschließend die Auslosung der betreffenden Wettbewerbe aktualisiert")));
            CClassClubAssignment(doc.get()).SetClass({late.first}, 1);
        } else {
            ui.Answer(IDYES, Expect::Id(IDS_PT_PAIRS_STARTED));
            ui.AnswerDialog<AssignPartnersRequest>(IDOK, [this](AssignPartnersRequest& r) {
                r.pairFirst << int(late.first);
                r.pairSecond << int(late.second);
            });
            players::PartnerClasses classes{1, type() == COMP_TYPE_MIXED ? 3 : 0};
            EXPECT_TRUE(CPartnerCommands(doc.get()).AssignPartners(type(), classes));
        }
        ui.VerifyAllUsed();
    }
    // An entrant drawn in round 1 leaves: the player moves to another class, a pair is parted.
    void entrantLeaves()
    {
        if (type() == COMP_TYPE_SINGLES) {
            ui.Answer(IDYES, Expect::Text(QStringLiteral("Mindestens ein Wettbewerb der bisherigen Klasse")));
            ui.ExpectBox(Expect::Text(zortest::u("wurden nicht geändert")));
            CClassClubAssignment(doc.get()).SetClass({left}, 2);
        } else {
            CPartnerChanges(doc.get()).Detach(left, type(), true);
        }
        ui.VerifyAllUsed();
    }
    long gameOfRound1(int matchNum)
    {
        return FieldOf(db, "Games", QStringLiteral("Round = 1 And MatchNum = %1").arg(matchNum), "ID").ToLong();
    }
    // The row of the entrant (a pair in either order); 0 when it has none.
    long rowOf(QPair<long, long> entrant)
    {
        const QString where = entrant.second ? QStringLiteral("CompID = 1 And ((PartID1 = %1 And PartID2 = %2) Or "
                                                              "(PartID1 = %2 And PartID2 = %1))")
                                                   .arg(QString::number(entrant.first), QString::number(entrant.second))
                                             : QStringLiteral("CompID = 1 And PartID1 = %1").arg(entrant.first);
        const COleVariant id = FieldOf(db, "CompPlayers", where, "ID");
        return id.IsNull() ? 0 : id.ToLong();
    }

    QPair<long, long> late;  // the late entrant (second 0: singles)
    long left = 0;           // a person whose entry leaves
};

TEST_P(LateSwissEntryByType, TheStageKeepsRunningAndTheNextRoundPairsTheLateEntrant)
{
    CDrawBoard board(doc.get());
    ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));
    enterLate(doc.get());
    EXPECT_EQ(GetLong("Competitions", 1, "Status"), COMP_STATUS_STARTED) << "the stage keeps running";

    // The games drawn stay playable: none is refused, and a result typed as in the current list is stored.
    for (int m = 1; m <= 4; ++m)
        EXPECT_EQ(gamelist::RefuseReasons(doc.get(), gameOfRound1(m), gamelist::Current), 0u) << m;
    EXPECT_EQ(CCurrentListEdits(doc.get()).EnterResult(
                  gameOfRound1(1), QStringLiteral("3:1"),
                  {QStringLiteral("11:5"), QStringLiteral("11:7"), QStringLiteral("5:11"), QStringLiteral("11:9")}),
              CCurrentListEdits::Edit::Stored);
    EXPECT_EQ(GetLong("Games", gameOfRound1(1), "ResultWon"), 3);
    for (int m = 2; m <= 4; ++m)
        Set("Games", gameOfRound1(m), {{"ResultWon", S(3)}, {"ResultLost", S(0)}});

    // Round 2, drawn on the board, enters the late entrant into the stage.
    ASSERT_TRUE(CDrawBoardRounds(board).SelectRound(2));
    board.StartDraw();
    board.TakeOver();
    const long row = rowOf(late);
    ASSERT_GT(row, 0) << "the late entrant has his row";
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 9);
    EXPECT_EQ(GetLong("CompPlayers", row, "SubCompID"), FieldOf(db, "SubCompetitions", "CompID = 1", "ID").ToLong());
    EXPECT_EQ(CountRows(db, "Games", QStringLiteral("Round = 1 And (RefID1 = %1 Or RefID2 = %1)").arg(row)), 0)
        << "round 1 stays as it was played";
    // Nine entrants: five games in round 2 (one a bye), one of them his.
    EXPECT_EQ(CountRows(db, "Games", QStringLiteral("Round = 2 And (RefID1 Is Not Null Or RefID2 Is Not Null)")), 5);
    EXPECT_EQ(CountRows(db, "Games", QStringLiteral("Round = 2 And (RefID1 = %1 Or RefID2 = %1)").arg(row)), 1)
        << "the late entrant plays round 2";
    EXPECT_EQ(GetLong("Competitions", 1, "Status"), COMP_STATUS_STARTED);
}

// A draw writes only when taken over: round 2 drawn with the late entrant and
// left on the board leaves the file as it was, to the byte; taken over later,
// the round and his row are written together.
TEST_P(LateSwissEntryByType, ARoundDrawnAndDiscardedLeavesTheFileByteIdentical)
{
    auto bytes = [this] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        CDrawBoard board(doc.get());
        ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));
        enterLate(doc.get());
        for (int m = 1; m <= 4; ++m)
            Set("Games", gameOfRound1(m), {{"ResultWon", S(3)}, {"ResultLost", S(0)}});
        ASSERT_TRUE(CDrawBoardRounds(board).SelectRound(2));
        const QByteArray before = bytes();
        board.StartDraw();
        ASSERT_EQ(CountRows(db, "Games", QStringLiteral("Round = 2 And RefID1 Is Not Null")), 0);
        EXPECT_EQ(bytes(), before) << "the round drawn is not written";
        board.DeleteDraw();
        EXPECT_EQ(bytes(), before) << "nor when it is discarded";
        const long waiting = rowOf(late);
        EXPECT_TRUE(!waiting || Get("CompPlayers", waiting, "SubCompID").IsNull())
            << "the late entrant has no place in the stage yet";

        // Drawn again and taken over: his row and his game come with the round.
        board.StartDraw();
        board.TakeOver();
        const long row = rowOf(late);
        ASSERT_GT(row, 0);
        EXPECT_EQ(CountRows(db, "Games", QStringLiteral("Round = 2 And (RefID1 = %1 Or RefID2 = %1)").arg(row)), 1);
        EXPECT_EQ(GetLong("CompPlayers", row, "SubCompID"),
                  FieldOf(db, "SubCompetitions", "CompID = 1", "ID").ToLong());
        EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 9);
    }
    ui.VerifyAllUsed();
}

TEST_P(LateSwissEntryByType, AnotherComputerTypesAResultAfterTheLateEntry)
{
    CDrawBoard board(doc.get());
    ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));
    std::unique_ptr<CZorDoc> other = Open();
    ASSERT_TRUE(other);
    enterLate(doc.get());

    // The other computer's current list: the drawn game takes the typed result.
    EXPECT_EQ(gamelist::RefuseReasons(other.get(), gameOfRound1(2), gamelist::Current), 0u);
    EXPECT_EQ(CCurrentListEdits(other.get())
                  .EnterResult(gameOfRound1(2), QStringLiteral("3:0"),
                               {QStringLiteral("11:5"), QStringLiteral("11:7"), QStringLiteral("11:9")}),
              CCurrentListEdits::Edit::Stored);
    EXPECT_EQ(GetLong("Games", gameOfRound1(2), "ResultWon"), 3);
    EXPECT_EQ(GetLong("Competitions", 1, "Status"), COMP_STATUS_STARTED);
    ui.VerifyAllUsed();
}

TEST_P(LateSwissEntryByType, AfterAnEntrantLeftTheTypedResultIsRefusedAsNotDrawn)
{
    CDrawBoard board(doc.get());
    ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));
    enterLate(doc.get());
    ASSERT_EQ(GetLong("Competitions", 1, "Status"), COMP_STATUS_STARTED);
    entrantLeaves();
    EXPECT_TRUE(Get("Competitions", 1, "Status").IsNull()) << "the stage must be drawn again";

    const long game = gameOfRound1(1);
    const unsigned reasons = gamelist::RefuseReasons(doc.get(), game, gamelist::Current);
    ASSERT_EQ(reasons, gamelist::refuse::NotDrawn);
    // The list's cell refusal speaks of the unfinished draw in every list.
    const QString compName = Get("Competitions", 1, "Name").ToString();
    for (int list : {gamelist::Current, gamelist::Callable})
        EXPECT_EQ(gamelist::RefusedEditMessage(doc.get(), game, reasons, list),
                  zor::FormatString(IDS_LC_DRAW_NOT_FINISHED, compName));
    // The draw sheet has one text for every operation on a game not drawn, its result entry too.
    zor::drawsheets::CSheetGameCommands sheet(doc.get(), nullptr);
    ui.ExpectBox(Expect::Id(IDS_LC_DRAW_NOT_FINISHED));
    EXPECT_FALSE(sheet.EnterResult(game));
    ui.ExpectBox(Expect::Id(IDS_LC_DRAW_NOT_FINISHED));
    EXPECT_FALSE(sheet.Call(game));
    ui.VerifyAllUsed();
    EXPECT_TRUE(Get("Games", game, "ResultWon").IsNull()) << "nothing stored";
}

// Entered in the players view, the late entrant stops the stage: its status
// is cleared, and the callable and current lists refuse the games drawn,
// saying that the draw is not finished.
TEST_P(LateSwissEntryByType, ALateEntryInTheViewClearsTheStageAndTheDrawnGamesAreRefused)
{
    CDrawBoard board(doc.get());
    ASSERT_NO_FATAL_FAILURE(drawFirstRound(board));
    enterLateInTheView();
    EXPECT_TRUE(Get("Competitions", 1, "Status").IsNull()) << "the stage must be drawn again";
    const long game = gameOfRound1(1);
    const QString compName = Get("Competitions", 1, "Name").ToString();
    for (int list : {gamelist::Callable, gamelist::Current}) {
        SCOPED_TRACE(list);
        const unsigned reasons = gamelist::RefuseReasons(doc.get(), game, list);
        ASSERT_EQ(reasons, gamelist::refuse::NotDrawn);
        EXPECT_EQ(gamelist::RefusedEditMessage(doc.get(), game, reasons, list),
                  zor::FormatString(IDS_LC_DRAW_NOT_FINISHED, compName));
    }
}

INSTANTIATE_TEST_SUITE_P(Types, LateSwissEntryByType,
                         ::testing::Values(TypeCase{"Singles", COMP_TYPE_SINGLES},
                                           TypeCase{"Doubles", COMP_TYPE_DOUBLES}, TypeCase{"Mixed", COMP_TYPE_MIXED}),
                         [](const ::testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

}  // namespace
