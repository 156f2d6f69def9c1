// The two dialogs of a game: the short notation and every check through the
// result dialog's OK (what the fields show afterwards, what is stored or
// which message keeps the dialog open), the set fields shown for the
// winning sets and the input mode, a locked game, and the calling dialog's
// refusal of table 0. With ZOR_SCREENSHOT_DIR set, pictures of both dialogs
// are written there.

#include "app/games/results/ResultsTestUtil.h"
#include "ResourceIds.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "games/results/ui/GameDialogs.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "stringids/results.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace resultstest;
using zortest::Expect;

// Drives the result and calling dialogs of a game without a user: text is put into the fields, a
// button notification is sent, and then the fields, the dialog's result and the database row are
// checked. Each test builds its own tournament file, loads a game into the dialog, and only then
// creates the controls. Message boxes go to the scripted port, which has to know the expected box
// before the button is pressed. The settings are shared by the tests, so they are reset around
// each one. A dialog result of 0 means that the dialog has not been closed.
class GameDialogs : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    // An expected box that never appeared makes the test fail here, even where the test itself
    // does not ask.
    void TearDown() override
    {
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    // Does nothing unless the variable is set, so ordinary runs write no files. The result of
    // saving is not checked, so a wrong directory does not fail a test.
    static void Picture(QWidget* w, const char* name)
    {
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        w->show();
        // Lets the pending show and layout events run first, otherwise the picture could be taken
        // of an unfinished window.
        QCoreApplication::processEvents();
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
    // Asks isHidden rather than isVisible: most dialogs here are never shown, and the children of
    // an unshown window count as not visible. isHidden still tells which controls were hidden on
    // purpose. A control that does not exist counts as not shown.
    static bool Shown(CDialog& dlg, int id) { return dlg.GetDlgItem(id) && !dlg.GetDlgItem(id)->isHidden(); }
    static bool Enabled(CDialog& dlg, int id) { return dlg.GetDlgItem(id) && dlg.GetDlgItem(id)->isEnabled(); }

    zortest::ScriptedUiPort ui;
};

TEST_F(GameDialogs, NotationAndChecksThroughOK)
{
    // Game 1002, three winning sets. message: the refusal that keeps the
    // dialog open (fragment), else stored is what the row holds afterwards.
    struct Case
    {
        const char* what;
        // Typed into the game field, from the view of the left player.
        const char* result;
        std::initializer_list<const char*> sets;
        const char* shownResult;  // the game field after OK
        const char* shownSet1;    // the first set field after OK
        const char* message;
        // A row without result and sets reads as a lone colon, so ":" means that nothing was
        // stored.
        const char* stored;
    };
    // A single number is the loser's count, and a minus gives the win to the right side. In the
    // game field "1" becomes 3:1 and "-2" becomes 2:3. In a set field the winner gets 11, or two
    // more than the loser from 10 on: "5" is 11:5, "10" is 12:10, "-14" is 14:16. The short form
    // is written out before the checks, so "3" is refused as 3:3. In "the last set to the loser"
    // the sets do add up to 3:1, but the game would have ended after the third.
    const Case cases[] = {
        {"one number: the winner's sets",
         "1",
         {"5", "7", "-5", "9"},
         "3 : 1",
         "11 : 5",
         nullptr,
         "3:1 11:5,11:7,5:11,11:9"},
        {"minus: the right side wins",
         "-2",
         {"-5", "7", "-5", "9", "-9"},
         "2 : 3",
         "5 : 11",
         nullptr,
         "2:3 5:11,11:7,5:11,11:9,9:11"},
        {"plus zero, separators of every kind",
         "+0",
         {"11 3", "11,4", "11;2"},
         "3 : 0",
         "11 : 3",
         nullptr,
         "3:0 11:3,11:4,11:2"},
        {"deuce sets", "3.1", {"10", "+12", "-14", "9"}, "3 : 1", "12 : 10", nullptr, "3:1 12:10,14:12,14:16,11:9"},
        {"a set from nothing", "0:3", {":5", "-5", "-5"}, "0 : 3", "0 : 5", "Ungültiger 1. Satz: '0:5'", ":"},
        {"both sides at the winning sets", "3", {}, "3 : 3", "", "Ungültiges Ergebnis: '3:3'", ":"},
        {"13 to 10 is no set", "3:0", {"13 10", "5", "5"}, "3 : 0", "13 : 10", "Ungültiger 1. Satz: '13:10'", ":"},
        {"a fifth set after 3:1",
         "3:1",
         {"5", "7", "-5", "9", "2"},
         "3 : 1",
         "11 : 5",
         "Zu viele Sätze eingegeben",
         ":"},
        {"sets split two to two",
         "3:1",
         {"5", "-7", "-5", "9"},
         "3 : 1",
         "11 : 5",
         "Ergebnis und Sätze passen nicht",
         ":"},
        {"the last set to the loser",
         "3:1",
         {"5", "7", "9", "-5"},
         "3 : 1",
         "11 : 5",
         "Ergebnis und letzter Satz",
         ":"},
        {"a set missing", "3:1", {"5", "7", "-5"}, "3 : 1", "11 : 5", "4. Satz fehlt", ":"},
        {"no game score beside a set", "", {"5"}, "", "11 : 5", "Ungültiges Ergebnis: ''", ":"},
        {"no game score beside sets that would decide",
         "",
         {"5", "-7", "9", "8"},
         "",
         "11 : 5",
         "Ungültiges Ergebnis: ''",
         ":"},
        {"two separators stay as typed", "3 1:2", {}, "3 1:2", "", "Ungültiges Ergebnis: '3 1:2'", ":"},
        {"letters in a set", "3:0", {"x"}, "3 : 0", "x", "Ungültiger 1. Satz: 'x'", ":"},
        {"the wrong count of winning sets",
         "2:0",
         {"5", "5"},
         "2 : 0",
         "11 : 5",
         "Ungültiges Ergebnis: '2:0'. Es sind 3 Gewinnsätze erforderlich.",
         ":"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh file for each case, so that a result stored by one case cannot be found by the
        // next.
        ProgressFile file(QStringLiteral("dlg_notation"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
        CGameResultDlg dlg(&file.Doc(), nullptr);
        // Game 1002 has both players and no result yet, so whatever is stored afterwards comes
        // from this dialog.
        ASSERT_TRUE(dlg.Load(1002, false));
        ASSERT_TRUE(dlg.Create());
        dlg.SetDlgItemText(IDC_GAME_RESULT, QString::fromUtf8(c.result));
        int i = 0;
        // Relies on the set fields having consecutive control IDs, in the order of the sets.
        for (const char* set : c.sets)
            dlg.SetDlgItemText(IDC_GAME_SET1 + i++, QString::fromUtf8(set));
        // Scripted before OK is sent, because the box comes up while the notification is being
        // handled.
        if (c.message)
            ui.ExpectBox(Expect::Text(QString::fromUtf8(c.message)));
        dlg.SendNotify(IDOK, BN_CLICKED);
        // The dialog object still exists after closing, so the fields can be read in both
        // outcomes. Refused input is also written out in full where it could be understood.
        EXPECT_EQ(dlg.GetDlgItemText(IDC_GAME_RESULT), QString::fromUtf8(c.shownResult));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_GAME_SET1), QString::fromUtf8(c.shownSet1));
        EXPECT_EQ(dlg.result(), c.message ? 0 : IDOK);
        EXPECT_EQ(Stored(file, 1002), QString::fromUtf8(c.stored));
        // Checked inside the loop, so that a missing box is reported with the case it belongs to.
        ui.VerifyAllUsed();
    }
}

// Only the sets typed, the game field left empty, then Return: "Ungültiges
// Ergebnis: ''", also where the sets would decide the game; the dialog stays
// open with them and nothing is stored.
TEST_F(GameDialogs, SetsTypedAloneAreRefusedForTheEmptyGameField)
{
    struct Case
    {
        const char* what;
        QStringList sets;
        const char* message;
        const char* stored;
    };
    const Case cases[] = {
        {"three sets that would decide",
         {QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9")},
         "Ungültiges Ergebnis: ''",
         ":"},
        {"two sets", {QStringLiteral("5"), QStringLiteral("7")}, "Ungültiges Ergebnis: ''", ":"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("dlg_sets_alone"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
        CGameResultDlg dlg(&file.Doc(), nullptr);
        ASSERT_TRUE(dlg.Load(1002, false));
        ASSERT_TRUE(dlg.Create());
        // Here real key events are used instead of setting the text, so the dialog has to be on
        // screen for the focus to work.
        dlg.show();
        QCoreApplication::processEvents();
        QLineEdit* last = nullptr;
        for (int i = 0; i < c.sets.size(); ++i) {
            last = dlg.GetDlgItem<QLineEdit>(IDC_GAME_SET1 + i);
            ASSERT_NE(last, nullptr);
            last->setFocus();
            QTest::keyClicks(last, c.sets.at(i));
        }
        Picture(&dlg, c.message ? "result-sets-alone-undecided.png" : "result-sets-alone.png");
        if (c.message)
            ui.ExpectBox(Expect::Text(QString::fromUtf8(c.message)));
        // Return is pressed in the set field typed last, not sent to the OK button. This covers
        // the way from the keyboard to the same check.
        QTest::keyClick(last, Qt::Key_Return);
        QCoreApplication::processEvents();
        ui.VerifyAllUsed();
        EXPECT_EQ(dlg.result(), c.message ? 0 : IDOK);
        EXPECT_EQ(Stored(file, 1002), QString::fromUtf8(c.stored));
        // The second set was typed as "7" and reads 11 : 7 afterwards, so the refusal leaves the
        // sets written out rather than clearing them.
        EXPECT_EQ(dlg.GetDlgItemText(IDC_GAME_SET1 + 1),
                  c.message ? QStringLiteral("11 : 7") : QStringLiteral("7 : 11"));
    }
}

TEST_F(GameDialogs, AllFieldsEmptyEndsAsCancelledAndKeepsTheStoredResult)
{
    ProgressFile file(QStringLiteral("dlg_empty"), TOURNEY_KIND_INDIVIDUAL,
                      QLatin1String(kKo4) +
                          QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE ID = 1002;"));
    // Mode 2 hides the set fields, so the game field is the only score field left to empty.
    CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SetInputMode"), 2);
    CGameResultDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(1002, false));
    ASSERT_TRUE(dlg.Create());
    // Makes sure that the stored result was loaded, otherwise emptying the field would prove
    // nothing.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GAME_RESULT), QStringLiteral("3 : 0"));
    dlg.SetDlgItemText(IDC_GAME_RESULT, QString());
    dlg.SendNotify(IDOK, BN_CLICKED);
    // OK with nothing entered ends like Cancel. Emptying the field is therefore no way to delete a
    // result, and the row keeps its 3:0.
    EXPECT_EQ(dlg.result(), IDCANCEL);
    EXPECT_EQ(Stored(file, 1002), QStringLiteral("3:0"));
}

TEST_F(GameDialogs, SetFieldsFollowTheWinningSetsAndTheInputMode)
{
    struct Case
    {
        const char* what;
        long game;
        int mode;
        int fields;
    };
    // The number of fields is the longest possible game, twice the winning sets minus one: three
    // winning sets in game 1002 give five, two in game 2001 give three. Mode 0 shows them for both
    // kinds of game, mode 1 only for group games, mode 2 for neither.
    const Case cases[] = {
        {"best of five", 1002, 0, 5},
        {"best of three", 2001, 0, 3},
        {"groups only: elimination game", 1002, 1, 0},
        {"groups only: group game", 2001, 1, 3},
        {"never", 2001, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("dlg_fields"), TOURNEY_KIND_INDIVIDUAL,
                          QLatin1String(kKo4) + QLatin1String(kGroup3));
        // Written before the dialog is loaded, so that it finds the mode of this case and not that
        // of the one before.
        CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SetInputMode"), c.mode);
        CGameResultDlg dlg(&file.Doc(), nullptr);
        ASSERT_TRUE(dlg.Load(c.game, false));
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(Shown(dlg, IDC_GAME_SETS_LABEL), c.fields > 0);
        // Goes through all seven fields, so surplus ones must be hidden as well as the needed ones
        // shown.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Shown(dlg, IDC_GAME_SET1 + i), i < c.fields) << i;
    }
}

TEST_F(GameDialogs, ALockedGameOpensReadOnly)
{
    // ResultTakenOver is what locks the game. The result alone does not, as the test with the
    // emptied field can still change its 3:0.
    ProgressFile file(
        QStringLiteral("dlg_locked"), TOURNEY_KIND_INDIVIDUAL,
        QLatin1String(kKo4) +
            QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0, ResultTakenOver = -1 WHERE ID = 1002;"));
    CGameResultDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(1002, false));
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(Enabled(dlg, IDOK));
    EXPECT_FALSE(Enabled(dlg, IDC_GAME_DELETE));
    // The fields are read-only and not merely left without an OK button, so the stored score
    // cannot be typed over on screen either.
    EXPECT_TRUE(dlg.GetDlgItem<QLineEdit>(IDC_GAME_RESULT)->isReadOnly());
    EXPECT_TRUE(dlg.GetDlgItem<QLineEdit>(IDC_GAME_SET1)->isReadOnly());
}

TEST_F(GameDialogs, TheDeleteButtonTakesACallBack)
{
    ProgressFile file(QStringLiteral("dlg_delete"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
    CGameResultDlg dlg(&file.Doc(), nullptr);
    // Game 1001 is called to table 3 but has no result, so the delete button has only the call to
    // take back.
    ASSERT_TRUE(dlg.Load(1001, false));
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GAME_TABLE), QStringLiteral("3"));
    ASSERT_TRUE(Enabled(dlg, IDC_GAME_DELETE));
    // The question must be answered with Yes for the call to be removed. The answer has to be
    // ready before the click.
    ui.Answer(IDYES, Expect::Id(IDS_RESULTS_TAKE_BACK_CALL));
    dlg.SendNotify(IDC_GAME_DELETE, BN_CLICKED);
    EXPECT_EQ(dlg.result(), IDOK);
    // The query turns NULL into "-", so the dash shows that the table number is gone from the
    // game.
    EXPECT_EQ(file.Game(1001, QStringLiteral("IfNull(Table1, '-')")), QStringLiteral("-"));
}

TEST_F(GameDialogs, CallingRefusesTableZeroAndStaysOpen)
{
    ProgressFile file(QStringLiteral("dlg_calling"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
    CGameCallingDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(1002, false));
    // The proposal is made before the controls exist. It succeeds here without naming a table, so
    // the field starts out empty.
    ASSERT_TRUE(dlg.ProposeTable());
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GAME_TABLE), QString());
    dlg.SetDlgItemText(IDC_GAME_TABLE, QStringLiteral("0"));
    ui.ExpectBox(Expect::Text(QStringLiteral("Ungültige Tisch-Nummer: '0'")));
    dlg.SendNotify(IDOK, BN_CLICKED);
    // The refusal neither closes the dialog nor stores a table, and the same dialog is used again
    // below.
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(file.Game(1002, QStringLiteral("IfNull(Table1, '-')")), QStringLiteral("-"));
    ui.VerifyAllUsed();

    // Table 4 is neither blocked nor occupied in this field, unlike tables 2 and 3.
    dlg.SetDlgItemText(IDC_GAME_TABLE, QStringLiteral("4"));
    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(file.Game(1002, QStringLiteral("Table1")), QStringLiteral("4"));
}

// Fills the dialogs with believable scores for the pictures. Without the directory variable it
// still loads, creates and fills each dialog, so a failure there is noticed in ordinary runs. OK
// is never sent, so none of the scores is stored.
TEST_F(GameDialogs, Pictures)
{
    ProgressFile file(QStringLiteral("dlg_pictures"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
    {
        CGameResultDlg dlg(&file.Doc(), nullptr);
        ASSERT_TRUE(dlg.Load(1001, false));
        ASSERT_TRUE(dlg.Create());
        dlg.SetDlgItemText(IDC_GAME_RESULT, QStringLiteral("3 : 1"));
        const char* sets[] = {"11 : 5", "11 : 7", "5 : 11", "12 : 10"};
        for (int i = 0; i < 4; ++i)
            dlg.SetDlgItemText(IDC_GAME_SET1 + i, QString::fromUtf8(sets[i]));
        Picture(&dlg, "game-result-dialog.png");
    }
    {
        // Best of seven: all seven set fields.
        file.Sql(QStringLiteral("UPDATE Competitions SET WinSets = 4 WHERE ID = 1;"));
        // Four winning sets make up to seven sets, which gives the dialog its full height. The
        // change stays in the file for the calling dialog below.
        CGameResultDlg dlg(&file.Doc(), nullptr);
        ASSERT_TRUE(dlg.Load(1002, true));
        ASSERT_TRUE(dlg.Create());
        dlg.SetDlgItemText(IDC_GAME_RESULT, QStringLiteral("4 : 3"));
        // The left side wins sets 1, 2, 6 and 7, which fits the 4 : 3 above.
        const char* sets[] = {"11 : 5", "11 : 7", "5 : 11", "12 : 14", "9 : 11", "11 : 3", "16 : 14"};
        for (int i = 0; i < 7; ++i)
            dlg.SetDlgItemText(IDC_GAME_SET1 + i, QString::fromUtf8(sets[i]));
        Picture(&dlg, "game-result-dialog-seven-sets.png");
    }
    {
        CGameCallingDlg dlg(&file.Doc(), nullptr);
        ASSERT_TRUE(dlg.Load(1001, false));
        ASSERT_TRUE(dlg.Create());
        Picture(&dlg, "game-calling-dialog.png");
    }
}
