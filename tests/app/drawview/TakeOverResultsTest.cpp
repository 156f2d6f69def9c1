// A stage with typed results drawn anew and taken over: a new draw whose
// pairings differ would delete those results, so the take-over asks first,
// in the words of the empty draw's question; "Nein" writes nothing and keeps
// the draw on the board, "Ja" takes it over. Both roads: results typed here,
// and a result typed at another computer while the new draw stood on the
// board (the take-over first refused, the board read again).

#include "app/competitions/EntriesTestUtil.h"

#include "drawfields/CompField.h"
#include "drawview/DrawBoard.h"

#include "runtime/Random.h"
#include "stringids/drawview.h"
#include "stringids/meanwhile.h"
#include "support/RawSql.h"
#include "support/TextLiteral.h"

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

class TakeOverResultsTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        ClubsAndPlayers(8);
        if (groups)
            Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
                 {{"PlayMode", S(PLAY_MODE_GROUPS)},
                  {"GroupCnt", S(2)},
                  {"WinSets", S(3)},
                  {"CommonName", T("Herren Einzel")}});
        else
            Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
                 {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}, {"CommonName", T("Herren Einzel")}});
        board = std::make_unique<CDrawBoard>(doc.get());
        ASSERT_TRUE(board->SelectCompetition({1}));
        draw(1);
        board->TakeOver();
        ui.VerifyAllUsed();
        ASSERT_EQ(results(), 0);
    }
    void TearDown() override
    {
        board.reset();
        EntriesTest::TearDown();
    }
    void draw(unsigned seed)
    {
        zor::SRand(seed);
        ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        board->StartDraw();
        ASSERT_EQ(board->Entrants().GetItemCount(), 0);
    }
    // Side 1 wins every round-1 game 3:1; with advance, the winner also takes his place in round 2.
    void typeResults(bool advance)
    {
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1 WHERE Round = 1 And "
                                              "RefID1 Is Not Null And RefID2 Is Not Null"));
        if (!advance)
            return;
        zortest::ExecRaw(path,
                         QStringLiteral("UPDATE Games SET RefID1 = (SELECT g.RefID1 FROM Games g WHERE "
                                        "g.WinnerMatchID = Games.ID ORDER BY g.MatchNum LIMIT 1) WHERE Round = 2"));
    }
    long long results()
    {
        return zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE ResultWon Is Not Null "
                                                         "And ResultLost Is Not Null And RefID1 Is Not Null "
                                                         "And RefID2 Is Not Null"));
    }
    // Every round-1 game but the last played; the last one called to table 5. Its ID.
    long long playThreeCallOne()
    {
        const long long called = zortest::QueryRawInt(
            path,
            QStringLiteral("SELECT max(ID) FROM Games WHERE Round = 1 And RefID1 Is Not Null And RefID2 Is Not Null"));
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1 WHERE Round = 1 And "
                                              "RefID1 Is Not Null And RefID2 Is Not Null And ID <> %1 And "
                                              "ID In (SELECT ID FROM Games WHERE Round = 1 And RefID1 Is Not Null And "
                                              "RefID2 Is Not Null ORDER BY ID LIMIT 3);"
                                              "DELETE FROM Tables;"
                                              "INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES "
                                              "(1, NULL, 0, 0), (2, NULL, 0, 0), (3, NULL, 0, 0), (4, NULL, 0, 0), "
                                              "(5, %1, 0, 0);"
                                              "UPDATE Games SET Table1 = 5 WHERE ID = %1")
                                   .arg(called));
        return called;
    }
    // The entries by position: on the board, and in the file.
    QString boardPlaces() const
    {
        QStringList places;
        for (const FieldElem& p : board->Field()->Positions())
            places << QStringLiteral("%1=%2").arg(p.position).arg(p.participant);
        return places.join(u' ');
    }
    QString filePlaces() const
    {
        return zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(Position || '=' || ID, ' ') FROM "
                                                          "(SELECT * FROM CompPlayers WHERE CompID = 1 ORDER BY "
                                                          "Position)"));
    }
    std::unique_ptr<CDrawBoard> board;
    bool groups = false;  // two groups of four instead of an elimination
};

// The same over two groups of four: a re-drawn group stage deletes the games that do not meet again.
class TakeOverGroupResultsTest : public TakeOverResultsTest
{
protected:
    void SetUp() override
    {
        groups = true;
        TakeOverResultsTest::SetUp();
    }
};

}  // namespace

TEST_F(TakeOverResultsTest, ANewDrawThatWouldDeleteResultsAsksFirst)
{
    typeResults(false);
    ASSERT_EQ(results(), 4);
    board->Refresh();
    const QStringList stored = Snapshot({"Competitions", "SubCompetitions", "CompPlayers", "Games"});

    board->DeleteDraw();
    draw(4711);
    ui.AnswerAfter(IDNO, Expect::Id(IDS_DRAWVIEW_REDRAW_RESULTS),
                   [&] { EXPECT_FALSE(db->InTransaction()) << "no lock while the user reads the question"; });
    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_EQ(Snapshot({"Competitions", "SubCompetitions", "CompPlayers", "Games"}), stored) << "Nein writes nothing";
    EXPECT_TRUE(board->HoldsDrawNotTakenOver()) << "the new draw stays on the board";

    ui.Answer(IDYES, Expect::Id(IDS_DRAWVIEW_REDRAW_RESULTS));
    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_LT(results(), 4) << "Ja takes the new draw over";
    EXPECT_FALSE(board->HoldsDrawNotTakenOver());

    // Without results to lose the take-over asks nothing.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = NULL, ResultLost = NULL"));
    board->DeleteDraw();
    draw(99);
    board->TakeOver();
    ui.VerifyAllUsed();
}

TEST_F(TakeOverResultsTest, AfterATakeOverRefusedForAResultTypedElsewhereTheNewDrawStillAsks)
{
    board->DeleteDraw();
    draw(4711);
    // Another computer types the results meanwhile; the winners move on.
    typeResults(true);
    ui.ExpectBox(Expect::Id(IDS_DRAWVIEW_CHANGED_MEANWHILE));
    board->TakeOver();
    ui.VerifyAllUsed();
    ASSERT_EQ(results(), 4) << "the refused take-over wrote nothing";

    // The board read again; the same steps once more.
    board->DeleteDraw();
    draw(4711);
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_REDRAW_RESULTS));
    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_EQ(results(), 4) << "Nein keeps the other computer's results";

    ui.Answer(IDYES, Expect::Id(IDS_DRAWVIEW_REDRAW_RESULTS));
    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_LT(results(), 4);
}

// The question counts the results it deletes and also the games at a table it deletes, naming their
// tables, so that the director knows which tables to clear; one question still.
TEST_F(TakeOverGroupResultsTest, TheQuestionNamesTheCalledGamesItDeletesWithTheirTables)
{
    const long long called = playThreeCallOne();
    ASSERT_EQ(results(), 3);
    board->Refresh();
    // A new draw whose pairings part the called game's two ("Nein" keeps each other draw off the file).
    bool named = false;
    for (const unsigned seed : {4711u, 99u, 7u, 13u, 21u, 42u, 1234u, 555u}) {
        board->DeleteDraw();
        draw(seed);
        ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_REDRAW_RESULTS));
        board->TakeOver();
        ui.VerifyAllUsed();
        if (ui.Boxes().last().text.contains(QStringLiteral("aufgerufene"))) {
            named = true;
            break;
        }
    }
    ASSERT_TRUE(named) << "no draw parted the called game's pairing";
    EXPECT_TRUE(ui.Boxes().last().text.contains(
        zortest::u("Spiele mit ihren Ergebnissen gelöscht. Außerdem werden 1 aufgerufene Spiele gelöscht; frei werden "
                   "die Tische 5.\n\nWollen Sie")))
        << ui.Boxes().last().text.toStdString();
    EXPECT_EQ(zortest::QueryRawInt(
                  path, QStringLiteral("SELECT count(*) FROM Games WHERE ID = %1 And Table1 = 5").arg(called)),
              1)
        << "Nein keeps the called game";

    ui.Answer(IDYES, Expect::Id(IDS_DRAWVIEW_REDRAW_RESULTS));
    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_EQ(zortest::QueryRawInt(
                  path, QStringLiteral("SELECT count(*) FROM Games WHERE ID = %1 And Table1 = 5").arg(called)),
              0)
        << "the call the question named is gone";

    // Without a called game the question says nothing of tables.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1 WHERE Round = 1 And "
                                          "RefID1 Is Not Null And RefID2 Is Not Null"));
    ASSERT_GT(results(), 0);
    board->Refresh();
    board->DeleteDraw();
    draw(1);
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_REDRAW_RESULTS));
    board->TakeOver();
    ui.VerifyAllUsed();
    EXPECT_FALSE(ui.Boxes().last().text.contains(QStringLiteral("aufgerufene")))
        << ui.Boxes().last().text.toStdString();
}

// What the question named moved while it stood (a result typed, the open game called at another computer):
// "Ja" writes nothing, says so once with the word that the window shows what is stored, and the board does
// show the stored draw then, not the refused one.
TEST_F(TakeOverResultsTest, ARefusedTakeOverLeavesTheBoardShowingTheStoredDraw)
{
    struct Case
    {
        const char* what;
        const char* meanwhile;  // on the game left open
    };
    const Case cases[] = {
        {"a result typed", "UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE ID = %1"},
        {"the open game called", "UPDATE Games SET Table1 = 2 WHERE ID = %1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = NULL, ResultLost = NULL, Table1 = NULL"));
        const long long open = playThreeCallOne();
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET Table1 = NULL WHERE ID = %1;"
                                              "UPDATE Tables SET MatchID = NULL")
                                   .arg(open));
        board->Refresh();
        const QString stored = filePlaces();
        ASSERT_EQ(boardPlaces(), stored);
        const QStringList file = Snapshot({"Competitions", "SubCompetitions", "CompPlayers", "Games"});

        board->DeleteDraw();
        draw(4711);
        ASSERT_NE(boardPlaces(), stored) << "the new draw differs";
        QStringList afterOther;
        ui.AnswerAfter(IDYES, Expect::Id(IDS_DRAWVIEW_REDRAW_RESULTS), [&] {
            zortest::ExecRaw(path, QString::fromLatin1(c.meanwhile).arg(open));
            afterOther = Snapshot({"Competitions", "SubCompetitions", "CompPlayers", "Games"});
        });
        ui.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
        board->TakeOver();
        ui.VerifyAllUsed();
        EXPECT_EQ(Snapshot({"Competitions", "SubCompetitions", "CompPlayers", "Games"}), afterOther)
            << "nothing written";
        EXPECT_NE(afterOther, file);
        EXPECT_FALSE(board->HoldsDrawNotTakenOver());
        EXPECT_EQ(boardPlaces(), filePlaces()) << "the board shows the stored draw";
        EXPECT_EQ(filePlaces(), stored);
    }
}
