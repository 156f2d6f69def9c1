// Exchanging two rounds of a group: the command on a selected game and the
// drop of one game onto another run the same check, ask the dialog with the
// right rounds and exchange through the match administration; and the dialog
// itself keeps a second round outside 1..highest out. With ZOR_SCREENSHOT_DIR
// set (and a real display, e.g. xvfb-run with QT_QPA_PLATFORM=xcb) a picture
// of the dialog is written there.

#include "ResourceIds.h"
#include "DrawTestUtil.h"

#include "drawfields/RoundExchange.h"
#include "drawfields/ui/ExchangeRoundsDlg.h"
#include "foundation/vocab/UpdateHints.h"
#include "support/ScriptedUiPort.h"
#include "stringids/common.h"
#include "stringids/doubleko.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "support/ChangeSpy.h"

using namespace drawtest;
using zortest::Expect;
using Outcome = CRoundExchange::Outcome;

namespace {

// Two groups of competition 1: group 1 plays three rounds, group 2 one.
DrawFile GroupFile()
{
    // Entrants 1 to 4 meet each other in group 1 (SubCompID 11), two games in each of its three
    // rounds; 5 and 6 play the single game of group 2 (SubCompID 12). Tests add their own SQL to
    // the returned file before opening it.
    DrawFile f;
    f.Club(1, QStringLiteral("Nord"), QStringLiteral("Ost"));
    for (int i = 1; i <= 6; ++i)
        f.Entrant(i, 1);
    f.Sql(QStringLiteral("UPDATE Competitions SET PlayMode = 1, GroupCnt = 2, CommonName = 'Herren' WHERE ID = 1;\n"
                         "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt) VALUES "
                         "(11, 'Gruppe', 1, 1, 4), (12, 'Gruppe', 1, 2, 2);\n"
                         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES "
                         "(101, 11, 1, 1, 1, 2), (102, 11, 1, 2, 3, 4), (103, 11, 2, 1, 1, 3), (104, 11, 2, 2, 2, 4), "
                         "(105, 11, 3, 1, 1, 4), (106, 11, 3, 2, 2, 3), (201, 12, 1, 1, 5, 6);\n"));
    return f;
}

class RoundExchangeTest : public DrawTest
{
protected:
    // One digit per game of group 1 in the order of the game IDs, read from the file itself and
    // not from the open document. The untouched fixture gives 112233; the inner ORDER BY keeps the
    // digits comparable after rounds have changed.
    QString Rounds()
    {
        return zortest::QueryRawText(
            path, "SELECT group_concat(Round, '') FROM (SELECT Round FROM Games WHERE SubCompID = 11 ORDER BY ID)");
    }
};

TEST_F(RoundExchangeTest, TheCommandOffersRoundsUpToTheHighestAndExchanges)
{
    auto doc = OpenWith(GroupFile());
    ASSERT_TRUE(doc);
    ui.AnswerDialog<ExchangeRoundsRequest>(IDOK, [](ExchangeRoundsRequest& r) {
        EXPECT_TRUE(r.title.contains(QStringLiteral("Herren"))) << r.title.toStdString();
        EXPECT_EQ(r.firstRound, 1);
        EXPECT_EQ(r.secondRound, 3);
        EXPECT_EQ(r.highestRound, 3);
        EXPECT_FALSE(r.fixed);
        // The dialog proposes the highest round, 3; answering 2 shows that the answer counts and
        // not the proposal. Rounds 1 and 2 change places and round 3 stays, so 112233 becomes
        // 221133.
        r.secondRound = 2;
    });
    CRoundExchange exchange(doc.get());
    EXPECT_EQ(exchange.FromSelectedGame(101), Outcome::Exchanged);
    EXPECT_EQ(Rounds(), "221133");
}

TEST_F(RoundExchangeTest, ADroppedGameOnlyConfirmsTheTwoRounds)
{
    auto doc = OpenWith(GroupFile());
    ASSERT_TRUE(doc);
    ui.AnswerDialog<ExchangeRoundsRequest>(IDOK, [](ExchangeRoundsRequest& r) {
        // The first round comes from the dragged game 106 (round 3), the second from its target
        // 102 (round 1). The limit handed over is the constant, not the group's own highest round
        // as with the command.
        EXPECT_EQ(r.firstRound, 3);
        EXPECT_EQ(r.secondRound, 1);
        EXPECT_EQ(r.highestRound, CRoundExchange::kHighestRound);
        EXPECT_TRUE(r.fixed);
    });
    CRoundExchange exchange(doc.get());
    // Created once the document is open, so that it records the commits of the exchange and not
    // those of the setup.
    zortest::ChangeSpy spy(doc->GetDatabase());
    EXPECT_EQ(exchange.FromDroppedGame(106, 102), Outcome::Exchanged);
    EXPECT_EQ(spy.committed, QList<long>{::hint::CallableList}) << "one announcement, on the exchange's commit";
    EXPECT_EQ(Rounds(), "332211");
}

TEST_F(RoundExchangeTest, ADroppedGameExchangesAlsoAfterTheFirstResult)
{
    DrawFile file = GroupFile();
    // Game 101 lies in round 1, one of the two rounds being exchanged, and has both a result and a
    // table. The same group would be refused by the command.
    file.Sql(QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0, Table1 = 2 WHERE ID = 101;\n"));
    auto doc = OpenWith(file);
    ASSERT_TRUE(doc);
    ui.AnswerDialog<ExchangeRoundsRequest>(IDOK, [](ExchangeRoundsRequest& r) { EXPECT_TRUE(r.fixed); });
    CRoundExchange exchange(doc.get());
    EXPECT_EQ(exchange.FromDroppedGame(106, 102), Outcome::Exchanged);
    EXPECT_EQ(Rounds(), "332211");
    ui.VerifyAllUsed();
}

TEST_F(RoundExchangeTest, NoOrTheSameRoundChangesNothing)
{
    auto doc = OpenWith(GroupFile());
    ASSERT_TRUE(doc);
    CRoundExchange exchange(doc.get());
    zortest::ChangeSpy spy(doc->GetDatabase());
    // Cancelling and confirming an unchanged round are told apart: the first is Declined, the
    // second, with round 1 against round 1, is Nothing.
    ui.AnswerDialog<ExchangeRoundsRequest>(IDCANCEL);
    EXPECT_EQ(exchange.FromSelectedGame(101), Outcome::Declined);
    ui.AnswerDialog<ExchangeRoundsRequest>(IDOK, [](ExchangeRoundsRequest& r) { r.secondRound = 1; });
    EXPECT_EQ(exchange.FromSelectedGame(101), Outcome::Nothing);
    EXPECT_EQ(exchange.FromDroppedGame(101, 102), Outcome::Nothing) << "same round: no dialog";
    // No game has the ID 9999, so there is no second round to exchange with; this too ends without
    // a dialog, as no answer is scripted for it.
    EXPECT_EQ(exchange.FromDroppedGame(101, 9999), Outcome::Nothing);
    EXPECT_TRUE(spy.committed.isEmpty());
    EXPECT_EQ(Rounds(), "112233");
}

// Both ways refuse a bracket before anything is asked; only the command
// refuses a group whose first game has a result or a table (a drag only
// confirms the two rounds), only the drag another group.
TEST_F(RoundExchangeTest, TheCommandRefusesAStartedGroupBothWaysABracket)
{
    struct Case
    {
        const char* what;
        // Run on top of the group fixture before the document is opened, so the check finds it as
        // stored data.
        const char* change;
        // True selects game 101 for the command; false drags 101 (round 1) onto 105 (round 3).
        bool command;
        unsigned message;  // 0: allowed, the dialog is asked
    };
    // The results and tables are set on games 104 and 106, not on the selected 101, so the command
    // has to look at more of the group than its own game. The case with another group moves the
    // drop target 105 into group 2.
    const Case cases[] = {
        {"result, command", "UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE ID = 104", true,
         IDS_ROUNDX_AFTER_DRAW_ONLY},
        {"result, drop", "UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE ID = 104", false, 0},
        {"table, command", "UPDATE Games SET Table1 = 4 WHERE ID = 106", true, IDS_ROUNDX_AFTER_DRAW_ONLY},
        {"table, drop", "UPDATE Games SET Table1 = 4 WHERE ID = 106", false, 0},
        {"bracket, command", "UPDATE Competitions SET PlayMode = 0 WHERE ID = 1", true, IDS_ROUNDX_GROUPS_ONLY},
        {"bracket, drop", "UPDATE Competitions SET PlayMode = 2 WHERE ID = 1", false, IDS_ROUNDX_GROUPS_ONLY},
        {"other group, drop", "UPDATE Games SET SubCompID = 12 WHERE ID = 105", false, IDS_ROUNDX_SAME_GROUP_ONLY},
        // A result taken over from an earlier stage (round 0) does not count.
        {"taken over, command",
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) "
         "VALUES (100, 11, 0, 1, 1, 2, 3, 1)",
         true, 0},
        {"taken over, drop",
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) "
         "VALUES (100, 11, 0, 1, 1, 2, 3, 1)",
         false, 0},
        {"swiss system, drop", "UPDATE Competitions SET PlayMode = 3 WHERE ID = 1", false, 0},
    };
    for (const Case& c : cases) {
        DrawFile file = GroupFile();
        file.Sql(QString::fromLatin1(c.change) + QStringLiteral(";\n"));
        auto doc = OpenWith(file);
        ASSERT_TRUE(doc) << c.what;
        // Read after the change, because some cases alter the list: the added game 100 of round 0
        // gives 0112233, and moving 105 away leaves 11223.
        const QString before = Rounds();
        // An allowed case is answered with cancel. Declined then proves that the dialog was
        // reached, while the rounds stay comparable with the state before.
        if (c.message)
            ui.ExpectBox(Expect::Id(c.message));
        else
            ui.AnswerDialog<ExchangeRoundsRequest>(IDCANCEL);
        CRoundExchange exchange(doc.get());
        const Outcome outcome = c.command ? exchange.FromSelectedGame(101) : exchange.FromDroppedGame(101, 105);
        EXPECT_EQ(outcome, c.message ? Outcome::Refused : Outcome::Declined) << c.what;
        EXPECT_EQ(Rounds(), before) << c.what;
        // The framework calls SetUp once per test, not per case, so the loop closes the document
        // and calls it by hand before the next case.
        doc.reset();
        SetUp();
    }
}

// --- The dialog ------------------------------------------------------------------------------

void SavePicture(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    // The picture is taken and checked even without a directory, so painting the dialog is tested
    // in each run; the variable decides only about writing the file.
    const QPixmap picture = w.grab();
    EXPECT_FALSE(picture.isNull());
    if (!dir.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(dir).filePath(QString::fromUtf8(name))));
    }
}

TEST(ExchangeRoundsDlg, RefusesASecondRoundOutsideOneToTheHighest)
{
    zortest::ScriptedUiPort port;
    // One box for each of the two refused entries, 0 and 6.
    port.ExpectBox(Expect::Id(IDS_PARSE_INT_RANGE));
    port.ExpectBox(Expect::Id(IDS_PARSE_INT_RANGE));
    CExchangeRoundsDlg dlg;
    dlg.m_strTitle = QStringLiteral("Herren Gruppe 1");
    dlg.m_nFirstRound = 2;
    dlg.m_nSecondRound = 5;
    dlg.m_nHighestRound = 5;
    QList<bool> stayedOpen;
    QWidget* focusAtStart = nullptr;
    // DoModal blocks until the dialog closes, so the steps are queued beforehand and run from its
    // event loop. The locals captured by reference outlive the call.
    QTimer::singleShot(0, &dlg, [&] {
        focusAtStart = dlg.focusWidget();
        SavePicture(dlg, "exchange-rounds.png");
        // The nearest values on either side of the allowed range 1 to 5. Whether the dialog is
        // still visible after OK is noted here and checked once it has closed.
        for (const char* text : {"0", "6"}) {
            dlg.SetDlgItemText(IDC_XR_SECOND, QString::fromLatin1(text));
            dlg.GetDlgItem<QPushButton>(IDOK)->click();
            stayedOpen << dlg.isVisible();
        }
        // A valid round lets OK close the dialog; without it DoModal would not return.
        dlg.SetDlgItemText(IDC_XR_SECOND, QStringLiteral("4"));
        dlg.GetDlgItem<QPushButton>(IDOK)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(focusAtStart, dlg.GetDlgItem(IDC_XR_FIRST)) << "the focus where the dialog puts it: its first edit";
    EXPECT_EQ(stayedOpen, (QList<bool>{true, true}));
    EXPECT_EQ(dlg.m_nSecondRound, 4);
    EXPECT_EQ(dlg.m_nFirstRound, 2);
}

TEST(ExchangeRoundsDlg, TheArrowsStayInRangeAndAFixedRoundCannotBeChanged)
{
    zortest::ScriptedUiPort port;
    for (const bool fixed : {false, true}) {
        CExchangeRoundsDlg dlg;
        dlg.m_nFirstRound = 1;
        // The free dialog starts one below the highest round, so that the up key has a step to
        // make; the fixed one starts at the highest.
        dlg.m_nSecondRound = fixed ? 3 : 2;
        dlg.m_nHighestRound = 3;
        dlg.m_bFixed = fixed;
        // Created without a modal loop, so the keys can be sent straight from the test.
        ASSERT_TRUE(dlg.Create());
        auto* second = dlg.GetDlgItem<QLineEdit>(IDC_XR_SECOND);
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(dlg.GetDlgItem<QLineEdit>(IDC_XR_FIRST)->isReadOnly());
        EXPECT_EQ(second->isReadOnly(), fixed);
        EXPECT_EQ(dlg.GetDlgItem(IDC_XR_SPIN)->isEnabled(), !fixed);
        if (fixed)
            SavePicture(dlg, "exchange-rounds-fixed.png");
        // Three presses are more than the range allows: the free field goes from 2 to 3 and stops
        // there, and the fixed field keeps its 3.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(second, Qt::Key_Up);
        EXPECT_EQ(second->text(), QStringLiteral("3")) << fixed;
        if (!fixed) {
            // From 3 the field reaches 1 after two presses; the other three must not take it to 0.
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(second, Qt::Key_Down);
            EXPECT_EQ(second->text(), QStringLiteral("1"));
        }
    }
}

}  // namespace
