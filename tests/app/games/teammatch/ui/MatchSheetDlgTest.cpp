// The match sheet dialog and the team-match lists in the program window:
// the sheet shows the games with their players and set cells, keeps OK
// disabled until the match is decided, takes typed sets through the one set
// rule and stores on OK, offers a drop-down where a player may be chosen by
// hand and has a movable bar whose place is kept; the current team list shows
// the running score and the callable one takes typed tables. With
// ZOR_SCREENSHOT_DIR set, pictures of the sheet and the lists are written there.

#include "app/games/lineups/LineupTestUtil.h"
#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"

#include "games/GameColumns.h"
#include "games/GameListCommandIds.h"
#include "games/lineups/LineupRequests.h"
#include "games/lineups/ui/LineupDialogs.h"
#include "games/teammatch/MatchSheetRequest.h"
#include "games/teammatch/ui/MatchSheetDlg.h"
#include "games/ui/TeamMatchesViews.h"
#include "shell/ui/SplitMatchesFrame.h"

#include "document/ZorDoc.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "shell/PaneShares.h"
#include "kit/ShellCommandIds.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/SplitChildFrame.h"
#include "shell/ui/ZorApp.h"
#include "stringids/lineups.h"
#include "stringids/progress.h"
#include "stringids/teamlists.h"
#include "support/RawSql.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "ui/CommandRouter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace lineuptest;
using zortest::Expect;

namespace {

// Drives the real match sheet dialog and the real team-match lists against temporary tournament
// files, then checks both what the widgets show and what SQL finds in the file. The sheet tests
// build the dialog directly on a document, with Load before Create, then resizing or showing, then
// a turn of the event loop. The list tests open a file in the program, find a list by its kind and
// run router commands on it. Message boxes and nested dialogs are answered by a scripted port, so
// an expected box or answer is registered before the action that raises it and verified
// afterwards.
void Picture(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // From here on the helper has a side effect: the widget stays shown after the picture. With no
    // directory set the helper has already returned, so a test must not count on a dialog being
    // visible just because a picture was taken of it.
    w->show();
    QCoreApplication::processEvents();
    w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

bool Enabled(CDialog& dlg, int id)
{
    // A control that does not exist counts as disabled, which keeps a missing id from
    // dereferencing null. A "not enabled" check is therefore worth something only beside a check
    // that expects the same id to be enabled at another moment, as the first test does for the OK
    // button.
    return dlg.GetDlgItem(id) && dlg.GetDlgItem(id)->isEnabled();
}

class MatchSheetDlgTest : public ::testing::Test
{
protected:
    // The sheet writes its bar position and hidden columns to the settings, so they are reset on
    // both sides of a test. Otherwise a layout left by one test would change the widths and
    // positions another one expects.
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override
    {
        // Verified after the test body as well, so that a box or dialog which was scripted but
        // never came up fails the test instead of passing unnoticed.
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    zortest::ScriptedUiPort ui;
};

// Ends a row's edit with these set texts in the list's cells.
int EndEdit(CMatchSheetDlg& dlg, int row, const QStringList& sets)
{
    // The row's present texts are the starting point, from column 0 up to the games column, which
    // is the last one. Sets that the caller does not name thus keep their cells, as they would
    // when a user edits just part of a row.
    QStringList cells;
    for (int c = 0; c <= dlg.GamesColumn(); ++c)
        cells << dlg.Games().GetItemText(row, c);
    // The list of sets counts from 0 while SetColumn counts from 1, hence the shift: sets[0] goes
    // into the column of set 1. More sets than the sheet has columns would write into the total
    // columns behind them.
    for (int s = 0; s < sets.size(); ++s)
        cells[dlg.SetColumn(s + 1)] = sets[s];
    QString text = cells.join(QLatin1Char('\t'));
    IRepListListener& listener = dlg;
    // An edit is taken in two steps, as a list does it: first the row text is offered for
    // checking, and a non-zero answer refuses it. Only an accepted text is handed on to
    // OnSetDispInfo, so a refused row leaves the sheet's games as they were. The result goes back
    // to the caller, where 0 means accepted.
    const int refused = listener.OnEndLabelEdit(&dlg.Games(), row, 0, text);
    if (!refused)
        listener.OnSetDispInfo(&dlg.Games(), row, 0, text);
    return refused;
}

}  // namespace

TEST_F(MatchSheetDlgTest, SheetShowsGamesAndStoresTheDecidedMatch)
{
    ProgressFile file(QStringLiteral("sheet_dlg"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CMatchSheetDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(100));
    ASSERT_TRUE(dlg.Create());
    dlg.resize(900, 620);
    QCoreApplication::processEvents();
    CRepListCtrl& games = dlg.Games();
    // Ten games is the full programme of the play system in this file. The match is decided at six
    // won games, so the sheet can be finished with rows still empty.
    ASSERT_EQ(games.GetItemCount(), 10);
    EXPECT_EQ(games.GetColumnCount(), dlg.GamesColumn() + 1);
    EXPECT_EQ(games.GetItemText(0, 0), QStringLiteral("1"));
    EXPECT_FALSE(games.GetItemText(0, 2).isEmpty());
    // Checked before anything is typed; together with the positive check further down it shows
    // that OK becomes available through the entered games and is not simply there from the start.
    EXPECT_FALSE(Enabled(dlg, IDOK));
    EXPECT_TRUE(Enabled(dlg, IDC_CALL_SWAP));

    // A typed set outside the rule keeps the row open; short notation is normalised.
    ui.ExpectBox(Expect::Id(IDS_INVALID_SET));
    // 11:10 lacks the lead of two points that ends a set, so the check refuses it. The box comes
    // up inside this call, which is why it had to be announced first; verifying right after ties
    // it to this edit and not to a later one.
    EXPECT_NE(EndEdit(dlg, 0, {QStringLiteral("11:10")}), 0);
    ui.VerifyAllUsed();
    // Three notations in one row: "11,5" is read as 11:5, and "-7" is a set lost with 7 points, so
    // 7:11. With 11:9 and 12:10 side A has three sets against one, which gives 3 : 1 in sets and
    // one game won.
    EXPECT_EQ(EndEdit(dlg, 0,
                      {QStringLiteral("11,5"), QStringLiteral("-7"), QStringLiteral("11:9"), QStringLiteral("12:10")}),
              0);
    EXPECT_EQ(games.GetItemText(0, dlg.SetColumn(2)), QStringLiteral("7 : 11"));
    EXPECT_EQ(games.GetItemText(0, dlg.SetsColumn()), QStringLiteral("3 : 1"));
    EXPECT_EQ(games.GetItemText(0, dlg.GamesColumn()), QStringLiteral("1 : 0"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SHEET_GAMES_TOTAL), QStringLiteral("1 : 0"));
    EXPECT_FALSE(Enabled(dlg, IDC_CALL_SWAP)) << "sides stay once a set is entered";

    // Rows 1 to 3 are won 3:0 and row 4 is lost 0:3. With the 3:1 of row 0 the match stands at 4:1
    // in games and 12:4 in sets, two games short of a decision.
    for (int row = 1; row < 4; ++row)
        ASSERT_EQ(EndEdit(dlg, row, {QStringLiteral("11:5"), QStringLiteral("11:5"), QStringLiteral("11:5")}), 0);
    ASSERT_EQ(EndEdit(dlg, 4, {QStringLiteral("5:11"), QStringLiteral("5:11"), QStringLiteral("5:11")}), 0);
    // Row 5 has no sets yet. It is selected because the walk-over command is expected to be
    // offered for a chosen open game.
    games.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Enabled(dlg, IDC_SHEET_WALKOVER_A));
    Picture(&dlg, "match-sheet.png");
    // Two more games won 3:0 bring the sixth point: 4 + 2 = 6 games against 1, and 12 + 6 = 18
    // sets against 4. Rows 7 to 9 stay empty, and OK must be enabled all the same.
    for (int row = 5; row < 7; ++row)
        ASSERT_EQ(EndEdit(dlg, row, {QStringLiteral("11:5"), QStringLiteral("11:5"), QStringLiteral("11:5")}), 0);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SHEET_GAMES_TOTAL), QStringLiteral("6 : 1"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SHEET_SETS_TOTAL), QStringLiteral("18 : 4"));
    EXPECT_TRUE(Enabled(dlg, IDOK));
    Picture(&dlg, "match-sheet-finished.png");

    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(file.Text(QStringLiteral("SELECT ResultWon||':'||ResultLost FROM TeamMatches WHERE ID = 100")),
              QStringLiteral("6:1"));
}

// The games list's columns as the sheet first opens (no stored widths): the
// label column is headed with the competition's play system.
TEST_F(MatchSheetDlgTest, GamesColumnsHeadingsAndFirstWidths)
{
    ProgressFile file(QStringLiteral("sheet_cols"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CMatchSheetDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(100));
    ASSERT_TRUE(dlg.Create());
    QCoreApplication::processEvents();
    CRepListCtrl& games = dlg.Games();
    struct Case
    {
        int column;
        const char* heading;
        int width;
    };
    // The places of the set and total columns are asked from the dialog, because they depend on
    // how many set columns lie in between; just the leading columns have fixed numbers. The widths
    // hold only while no stored ones exist, which the reset in SetUp provides.
    const Case cases[] = {
        {0, "Spiel", 30},
        {1, "4er-Team (Bundessystem)", 60},
        {dlg.SetColumn(1), "1.Satz", 50},
        {dlg.SetsColumn(), "Sätze", 60},
        {dlg.GamesColumn(), "Spiele", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // The expected heading is decoded as UTF-8 because "Sätze" holds a letter outside ASCII;
        // read as Latin-1 it would become two characters and never match.
        EXPECT_EQ(games.GetColumnHeading(c.column), QString::fromUtf8(c.heading));
        EXPECT_EQ(games.GetColumnWidth(c.column), c.width);
    }
    Picture(&dlg, "match-sheet-columns.png");
}

TEST_F(MatchSheetDlgTest, ExchangingTheSidesRewritesThePlayerColumns)
{
    ProgressFile file(QStringLiteral("sheet_dlg_swap"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CMatchSheetDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(100));
    ASSERT_TRUE(dlg.Create());
    // Columns 2 and 3 hold the players of side A and side B. Both are remembered before the
    // exchange, since the cells are rewritten in place.
    const QString firstA = dlg.Games().GetItemText(0, 2);
    const QString firstB = dlg.Games().GetItemText(0, 3);
    // Setting the tick and reporting the click are separate steps. The box gets its new state
    // first, so that the handler run by the notification finds it already ticked.
    dlg.CheckDlgButton(IDC_CALL_SWAP, 1);
    dlg.SendNotify(IDC_CALL_SWAP, BN_CLICKED);
    EXPECT_TRUE(dlg.Sheet().Call().Exchanged());
    // After the exchange the left column takes its player from the other team, so it must be
    // filled exactly when the right one was before, and must differ from the former left player.
    // The full name is not compared.
    EXPECT_EQ(dlg.Games().GetItemText(0, 2).isEmpty(), firstB.isEmpty());
    EXPECT_NE(dlg.Games().GetItemText(0, 2), firstA);
    // The walk-over button is labelled with the team on its side, so its caption has to follow the
    // exchange too; otherwise a user would give the game to the wrong team.
    EXPECT_TRUE(dlg.GetDlgItemText(IDC_SHEET_WALKOVER_A).contains(QStringLiteral("TSV Zwei")));
}

TEST_F(MatchSheetDlgTest, GamesFourAndFiveTakeAPlayerChosenByHand)
{
    // The play system is changed in the file before the sheet loads it, because Load derives the
    // rows from it: five games here instead of the ten in the other tests.
    ProgressFile file(QStringLiteral("sheet_dlg_choice"), TOURNEY_KIND_TEAM,
                      QLatin1String(kTeams) + QStringLiteral("UPDATE Competitions SET TeamPlaySystem = 5;"));
    CMatchSheetDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(100));
    ASSERT_TRUE(dlg.Create());
    dlg.resize(900, 620);
    QCoreApplication::processEvents();
    CRepListCtrl& games = dlg.Games();
    ASSERT_EQ(games.GetItemCount(), 5);
    const auto select = [&](int row) {
        // Index -1 addresses all rows, so the old selection is dropped before the new row is
        // selected and focused. The order matters: clearing afterwards would remove the new
        // selection as well.
        games.SetItemState(-1, 0, LVIS_SELECTED);
        games.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The edit types are asked by column alone and belong to the selected row. The event loop
        // gets a turn here so that the sheet can react to the new selection before a test reads
        // them.
        QCoreApplication::processEvents();
    };
    struct Case
    {
        const char* what;
        int row;
        unsigned typeA;  // edit type of team A's player column
        unsigned typeB;
    };
    // State before anyone has chosen: in game 1 the players follow from the line-ups and the cells
    // are read-only, while in game 4 both teams get a drop-down.
    const Case before[] = {
        {"game 1: the line-up decides", 0, EDIT_READONLY_TEXT, EDIT_READONLY_TEXT},
        {"game 4: both sides may choose", 3, EDIT_DROPDOWN, EDIT_DROPDOWN},
    };
    for (const Case& c : before) {
        select(c.row);
        EXPECT_EQ(games.GetEditType(2), c.typeA) << c.what;
        EXPECT_EQ(games.GetEditType(3), c.typeB) << c.what;
    }

    // Team A picks Igel in game 4 from its drop-down, together with a first set.
    select(3);
    games.CreateEditCtrls(3);
    ASSERT_TRUE(games.IsEditing());
    CComboListbox box(games.GetCtrlElem(2));
    IRepListListener& listener = dlg;
    // The candidates are supplied by the sheet on request and not stored in the list, so the test
    // asks for them itself through the listener, wrapping the open cell editor of column 2 in a
    // box for the call.
    listener.OnCellFillList(&games, 4002, &box);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.item(1)->text(), QStringLiteral("Igel, I"));
    games.GetCtrlElem(2)->SetText(box.item(1)->text());
    games.GetCtrlElem(dlg.SetColumn(1))->SetText(QStringLiteral("11:6"));
    // The player and the first set are taken together in a single commit of the row. This covers
    // the case where a choice by hand and a typed result arrive at once, neither of which may
    // overwrite the other.
    ASSERT_TRUE(games.UpdateItem());
    QCoreApplication::processEvents();
    EXPECT_EQ(games.GetItemText(3, 2), QStringLiteral("Igel, I"));
    EXPECT_EQ(games.GetItemText(3, dlg.SetColumn(1)), QStringLiteral("11 : 6"));
    // Side 0 is team A and rows count from 0, so the value 3 says that team A used its choice in
    // game 4.
    EXPECT_EQ(dlg.Sheet().ChosenRow(0), 3);

    // A team has one free choice across games 4 and 5. Once team A has used it in game 4, its cell
    // in game 5 turns read-only, while team B, which has not chosen, keeps the drop-down in both.
    // Game 4 itself stays open for team A, or a wrong pick could not be undone.
    const Case after[] = {
        {"game 5: team A has chosen already", 4, EDIT_READONLY_TEXT, EDIT_DROPDOWN},
        {"game 4: team A may take the choice back", 3, EDIT_DROPDOWN, EDIT_DROPDOWN},
    };
    for (const Case& c : after) {
        select(c.row);
        EXPECT_EQ(games.GetEditType(2), c.typeA) << c.what;
        EXPECT_EQ(games.GetEditType(3), c.typeB) << c.what;
    }
    Picture(&dlg, "match-sheet-free-choice.png");

    // A name outside the offer is refused at the cell and the row stays open.
    select(4);
    games.CreateEditCtrls(4);
    games.GetCtrlElem(3)->SetText(QStringLiteral("Adam"));
    ui.ExpectBox(Expect::Id(IDS_LINEUP_INVALID_NAME));
    EXPECT_FALSE(games.UpdateItem());
    ui.VerifyAllUsed();
    // The refused row is still open at this point, so its editors are closed without taking the
    // text. The cell must then show the player it had before, not "Adam".
    games.DeleteEditCtrls(true);
    EXPECT_EQ(games.GetItemText(4, 3), QStringLiteral("Fink, F"));
}

// Typing into the sheet as a user does: it opens with the first game chosen
// in the games list, so digits typed go into that game's first set; one
// click on another game's set opens that game; Return takes the row. A
// close ("Abbrechen" by Return, Escape) asks nothing, also with games typed.
TEST_F(MatchSheetDlgTest, GamesOpenForTypingAndAbbrechenClosesWithoutAQuestion)
{
    ProgressFile file(QStringLiteral("sheet_dlg_typing"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    {
        // This dialog lives in its own block, so it is gone before the second one opens on the
        // same document. It is cancelled with nothing entered, as the counterpart to the cancel
        // with typed games at the end.
        CMatchSheetDlg untouched(&file.Doc(), nullptr);
        ASSERT_TRUE(untouched.Load(100));
        ASSERT_TRUE(untouched.Create());
        untouched.show();
        QCoreApplication::processEvents();
        QTest::mouseClick(untouched.GetDlgItem(IDCANCEL), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(untouched.result(), IDCANCEL) << "nothing typed: no question";
    }

    CMatchSheetDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(100));
    ASSERT_TRUE(dlg.Create());
    dlg.resize(900, 620);
    dlg.show();
    // Qt reports a focus widget only for the active window. Without the activation the focus could
    // be null, and the key events below are sent to whatever widget has it.
    dlg.activateWindow();
    QCoreApplication::processEvents();
    CRepListCtrl& games = dlg.Games();
    // An ASSERT and not an EXPECT, because the typing that follows goes to the focus widget: with
    // the focus elsewhere, the digits would land in another control and the later failures would
    // mislead.
    ASSERT_EQ(QApplication::focusWidget(), &games) << "typing starts in the games";

    // Digits typed at once go into game 1's first set.
    const auto typeSets = [&](const QStringList& sets) {
        // The focus widget is looked up again for each key event, since it changes on the way: the
        // first digit reaches the list itself and opens an editor, and Tab moves on to the editor
        // of the next set.
        for (const QString& set : sets) {
            QTest::keyClicks(QApplication::focusWidget(), set);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // A bare number is the loser's points in a set won by side A: 5, 7 and 9 become 11:5, 11:7 and
    // 11:9. That is three sets to none, so the game counts 1 : 0 as soon as Return takes the row.
    typeSets({QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9")});
    EXPECT_FALSE(games.IsEditing()) << "Return took the row";
    EXPECT_EQ(games.GetItemText(0, dlg.SetColumn(1)), QStringLiteral("11 : 5"));
    EXPECT_EQ(games.GetItemText(0, dlg.GamesColumn()), QStringLiteral("1 : 0"));

    // One click on game 2's second set opens game 2 there.
    QRect cell;
    // The rectangle comes from the list's own geometry, so the click hits the cell whatever the
    // column widths are. It is relative to the viewport, which is therefore the widget that gets
    // the click.
    ASSERT_TRUE(games.Geometry().GetSubItemRect(1, dlg.SetColumn(2), LVIR_BOUNDS, &cell));
    QTest::mouseClick(games.viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(games.IsEditing());
    EXPECT_EQ(games.GetEditItem(), 1);
    ASSERT_EQ(QApplication::focusWidget(), games.GetEditCtrl(dlg.SetColumn(2)));
    // The minus sign marks a lost set, so "-8" is stored as 8 : 11. It goes into set 2 while set 1
    // of this game is still empty, and the row is accepted nevertheless.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-8"));
    Picture(&dlg, "match-sheet-typing.png");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(games.GetItemText(1, dlg.SetColumn(2)), QStringLiteral("8 : 11"));

    // "Abbrechen" closes without a question; what was typed is not stored.
    dlg.GetDlgItem(IDCANCEL)->setFocus();
    QTest::keyClick(dlg.GetDlgItem(IDCANCEL), Qt::Key_Return);
    QCoreApplication::processEvents();
    ui.VerifyAllUsed();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDCANCEL);
    // Counts games with a result and not rows as such. Game 1 was already won in the dialog, so 0
    // here shows that the entries live in the sheet until OK and that closing drops them.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = 100 AND ResultWon IS NOT NULL")),
              QStringLiteral("0"));
}

// An Escape in the games list cancels a row's edit and never reaches the sheet:
// the next Escape, the focus still in the list, is swallowed there; "Abbrechen"
// closes the sheet, untouched or with a game taken, without a question.
TEST_F(MatchSheetDlgTest, AnEscapeInTheGamesListNeverClosesTheSheet)
{
    ProgressFile file(QStringLiteral("sheet_dlg_escape"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    const bool gameTaken[] = {false, true};
    // Both passes use the same file. The first one ends with a cancel, which stores nothing, so
    // the second starts from the same state with a fresh dialog.
    for (const bool taken : gameTaken) {
        SCOPED_TRACE(taken ? "a game taken" : "untouched");
        CMatchSheetDlg dlg(&file.Doc(), nullptr);
        ASSERT_TRUE(dlg.Load(100));
        ASSERT_TRUE(dlg.Create());
        dlg.resize(900, 620);
        dlg.show();
        dlg.activateWindow();
        QCoreApplication::processEvents();
        CRepListCtrl& games = dlg.Games();
        if (taken) {
            // A single set, 11:5, is enough to make the sheet changed without finishing the game.
            // The row must be closed again before the click below, or the test would not start
            // from a sheet with no open editor.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            ASSERT_FALSE(games.IsEditing());
        }
        QRect cell;
        ASSERT_TRUE(games.Geometry().GetSubItemRect(1, dlg.SetColumn(1), LVIR_BOUNDS, &cell));
        QTest::mouseClick(games.viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
        // The first Escape needs an open row to cancel. If the click had opened none, it would
        // already be the Escape the list is meant to swallow, and the two steps could not be told
        // apart.
        ASSERT_TRUE(games.IsEditing());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(games.IsEditing()) << "the first Escape cancels the row";
        EXPECT_TRUE(dlg.isVisible());
        // The focus may sit in the list or in one of its children. isAncestorOf is false for the
        // list itself, hence the second half. With no focus at all both halves fail, so the next
        // key event is not sent to a null widget.
        ASSERT_TRUE(games.isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == &games);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dlg.isVisible()) << "the list swallows the second Escape";
        QTest::mouseClick(dlg.GetDlgItem(IDCANCEL), Qt::LeftButton);
        QCoreApplication::processEvents();
        ui.VerifyAllUsed();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), IDCANCEL);
    }
}

TEST_F(MatchSheetDlgTest, TheBarBetweenLineupsAndGamesMovesAndKeepsItsPlace)
{
    ProgressFile file(QStringLiteral("sheet_dlg_split"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    // Kept outside the block because it is compared with the position in a second dialog, after
    // the first one has been destroyed.
    int gamesTop = 0;
    {
        CMatchSheetDlg dlg(&file.Doc(), nullptr);
        ASSERT_TRUE(dlg.Load(100));
        ASSERT_TRUE(dlg.Create());
        dlg.resize(900, 620);
        dlg.show();
        QCoreApplication::processEvents();
        QWidget* bar = dlg.SplitBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->cursor().shape(), Qt::SplitVCursor);
        const int before = dlg.Games().geometry().top();
        const int listBottom = dlg.List(0).geometry().bottom();
        // The expected order from top to bottom is line-up list, bar, games list, without overlap.
        // The old edges are remembered so that the drag can be measured as a difference and not as
        // an absolute place.
        EXPECT_LT(listBottom, bar->geometry().top());
        EXPECT_GT(before, bar->geometry().bottom());

        // Dragged 120 pixels down in two steps: the line-ups grow, the games shrink.
        // The bar follows the mouse, so each step is 60 below its centre.
        const QPoint start = bar->rect().center();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(bar, start + QPoint(0, 60));
        // Mouse positions are relative to the bar, and the bar has already moved by the first 60
        // pixels. Its own centre plus another 60 therefore adds up to 120 from the start; using
        // the old start point with 120 would overshoot to 180.
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, bar->rect().center() + QPoint(0, 60));
        QCoreApplication::processEvents();
        gamesTop = dlg.Games().geometry().top();
        EXPECT_NEAR(gamesTop - before, 120, 8);
        EXPECT_NEAR(dlg.List(0).geometry().bottom() - listBottom, 120, 8);
        // The games list must give up height when it is pushed down. If it merely moved, its lower
        // edge would cover the walk-over buttons beneath it.
        EXPECT_LT(dlg.Games().geometry().bottom(), dlg.GetDlgItem(IDC_SHEET_WALKOVER_A)->geometry().top());

        // Shift held: the bar stays.
        const int perCent = dlg.SplitPerCent();
        QTest::mousePress(bar, Qt::LeftButton, Qt::ShiftModifier, bar->rect().center());
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::ShiftModifier, bar->rect().center() + QPoint(0, -200));
        EXPECT_EQ(dlg.SplitPerCent(), perCent);
        Picture(&dlg, "match-sheet-split.png");
        dlg.SendNotify(IDCANCEL, BN_CLICKED);
    }
    CRegistry reg;
    // The settings are read after the dialog was cancelled and destroyed, so the place is kept on
    // a cancel too and not just on OK. The fallback of 0 makes the check fail if nothing was
    // written.
    EXPECT_GT(int(reg.GetProfileInt(QStringLiteral("DialogMatchSheet"), QStringLiteral("SplitPerCent"), 0)), 47);
    // The hidden columns are kept as one bit per column: 1536 is 512 + 1024, the bits of columns 9
    // and 10. Four columns stand before set 1, which puts set 6 in column 9 and set 7 in column
    // 10.
    EXPECT_EQ(int(reg.GetProfileInt(QStringLiteral("DialogMatchSheet"), QStringLiteral("HiddenColumns"), 0)), 1536)
        << "best of five: sets 6 and 7 are not shown";

    // Opened again at the same size, the bar is where it was left.
    CMatchSheetDlg again(&file.Doc(), nullptr);
    ASSERT_TRUE(again.Load(100));
    ASSERT_TRUE(again.Create());
    // The place is stored as a whole per cent, so the pixel position can be compared only at the
    // same dialog size. One per cent of a height of 620 is about 6 pixels, which the tolerance of
    // 8 below covers.
    again.resize(900, 620);
    again.show();
    QCoreApplication::processEvents();
    EXPECT_NEAR(again.Games().geometry().top(), gamesTop, 8);
    again.SendNotify(IDCANCEL, BN_CLICKED);
}

// --- the lists --------------------------------------------------------------------------

class TeamListsViewTest : public zortest::ProgramFixture
{
protected:
    TeamListsViewTest() : ProgramFixture(QSize(1280, 800)) {}
    CMatchesView* listOf(CZorDoc* doc, gamelist::ListKind kind)
    {
        // A document has views of several classes, so the cast picks out the match lists before
        // their kind is compared. The result is null while no such list is open, and callers must
        // check it before use.
        for (CViewBase* v : doc->GetViews())
            if (auto* list = dynamic_cast<CMatchesView*>(v); list && list->Kind() == kind)
                return list;
        return nullptr;
    }

    zortest::ScriptedUiPort& ui = port;  // this file's name for the scripted port
};

TEST_F(TeamListsViewTest, CurrentListShowsTheRunningScore)
{
    const QString path = zortest::NewTournamentFile(QStringLiteral("Mannschaften.zorx"));
    zortest::ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle) VALUES "
                                          "('12.0.0.0', %1, 'Mannschaften');")
                                   .arg(TOURNEY_KIND_TEAM) +
                               QLatin1String(kTeams) +
                               "UPDATE TeamMatches SET Table1 = 1 WHERE ID = 100; UPDATE Tables SET MatchID = 100 "
                               "WHERE TableNum = 1;"
                               "INSERT INTO Games (ID, SubCompID, Round, MatchNum, TeamMatchID, ResultWon, ResultLost, "
                               "OnlyForTourney, OnlyForClickTT) VALUES (501, 10, 1, 1, 100, 3, 0, 0, 0), "
                               "(502, 10, 1, 2, 100, 3, 1, 0, 0), (503, 10, 1, 3, 100, 2, 3, 0, 0), "
                               "(504, 10, 1, 4, 100, 0, 3, 0, 0), (505, 10, 1, 5, 100, NULL, NULL, 0, 0);");
    {
        CZorDoc prep;
        // The document is a local variable, so it must not delete itself when it is closed, as a
        // document of this framework otherwise does.
        prep.m_bAutoDelete = false;
        ASSERT_TRUE(prep.OnOpenDocument(path));
        tourneytest::TourneyData data;
        data.kind = TOURNEY_KIND_TEAM;
        tourneytest::WriteTourney(prep, data);
        // The database is closed before the program opens the same file, so that the preparing
        // document holds no connection next to the one under test.
        prep.CloseDatabase();
    }
    CZorDoc* doc = app->OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    frame->Router()->Execute(ID_VIEW_CALLGAMES);
    QCoreApplication::processEvents();
    CMatchesView* current = listOf(doc, gamelist::Current);
    ASSERT_NE(current, nullptr);
    // indexOf gives -1 for a match that is not listed, so the row is checked before it is used to
    // read cells.
    const int row = current->RowIDs().indexOf(100);
    ASSERT_GE(row, 0);
    // Games 1 to 4 ended 3:0, 3:1, 2:3 and 0:3. That is two games each, and 3+3+2+0 = 8 sets
    // against 0+1+3+3 = 7. Game 5 exists but has no result, so it adds nothing to either score.
    EXPECT_EQ(current->CellOf(row, gamelist::ColResult), QStringLiteral("2 : 2"));
    EXPECT_EQ(current->CellOf(row, gamelist::ColSet1), QStringLiteral("8 : 7"));
    for (QMdiSubWindow* w : frame->MdiArea()->subWindowList())
        if (qobject_cast<CSplitMatchesFrame*>(w))
            w->showMaximized();
    Picture(frame, "team-lists.png");
}

// --- typing tables into the callable team list ------------------------------------------

namespace {

// The team file with the tournament written, opened in the program with its game lists.
CZorDoc* OpenTeamLists(CZorApp& app, CMainFrame& frame, const QString& name, int tablesPerMatch,
                       const QString& moreSql = QString())
{
    const QString path = zortest::NewTournamentFile(name);
    zortest::ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle) VALUES "
                                          "('12.0.0.0', %1, 'Mannschaften');")
                                   .arg(TOURNEY_KIND_TEAM) +
                               QLatin1String(kTeams));
    {
        CZorDoc prep;
        prep.m_bAutoDelete = false;
        // A failure is reported as null and not asserted, because a gtest ASSERT cannot be used in
        // a function that returns a value. Callers have to assert the pointer themselves.
        if (!prep.OnOpenDocument(path))
            return nullptr;
        tourneytest::TourneyData data;
        data.kind = TOURNEY_KIND_TEAM;
        tourneytest::WriteTourney(prep, data);
        prep.CloseDatabase();
    }
    // Set after the tournament has been written and before the program opens the file, so that
    // nothing written in between replaces it and the lists are built with this number of tables.
    // The caller's own SQL runs last and can thus override the rows prepared above.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET TablesPerMatch = %1;").arg(tablesPerMatch));
    if (!moreSql.isEmpty())
        zortest::ExecRaw(path, moreSql);
    CZorDoc* doc = app.OpenDocumentFile(path);
    if (doc) {
        frame.Router()->Execute(ID_VIEW_CALLGAMES);
        QCoreApplication::processEvents();
    }
    return doc;
}

// The editors of match 100's row in the callable list, opened (null: no such row).
CMatchesView* OpenMatchRow(CMatchesView* callable)
{
    // Null is accepted so that the result of listOf can be passed straight in; the caller then
    // needs just one check. Null also comes back when the list did not open the row for editing.
    if (!callable)
        return nullptr;
    callable->Pane().Activate();
    const int row = callable->RowIDs().indexOf(100);
    if (row < 0)
        return nullptr;
    callable->SelectGames({100});
    callable->GetList()->CreateEditCtrls(row);
    return callable->GetList()->IsEditing() ? callable : nullptr;
}

}  // namespace

TEST_F(TeamListsViewTest, TablesTypedIntoACallableTeamMatch)
{
    struct Case
    {
        const char* what;
        const char* table1;
        const char* table2;
        int answer;          // 0: a message's OK
        const char* box;     // empty: no message, the match is called
        const char* stored;  // Table1:Table2 afterwards
    };
    // Tables 1 and 3 are free, 2 is blocked, 4 is occupied and 9 does not exist. A call is all or
    // nothing: with "1" and "2" the first table would be fine, but the blocked second one leaves
    // both fields empty.
    const Case cases[] = {
        {"two free tables", "1", "3", 0, "", "1:3"},
        {"the first table only", "3", "", 0, "", "3:"},
        {"a blocked table", "1", "2", 0, "Tisch 2 ist gesperrt.", ":"},
        {"no such table", "9", "3", 0, "Ungültige Tisch-Nummer: '9'", ":"},
        {"the same table twice", "3", "3", 0, "Identische Tisch-Nummern: '3'", ":"},
        {"an occupied table, not taken", "4", "1", IDNO, "Tisch 4 ist bereits (oder noch) belegt.", ":"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own file through the running number, since an accepted case changes
        // the tables and the next one needs them free again.
        CZorDoc* doc = OpenTeamLists(*app, *frame, QStringLiteral("Tische%1.zorx").arg(++index), 2);
        ASSERT_NE(doc, nullptr);
        CMatchesView* callable = OpenMatchRow(listOf(doc, gamelist::Callable));
        ASSERT_NE(callable, nullptr);
        ASSERT_TRUE(callable->Columns().IsShown(gamelist::ColTable2)) << "two tables per match";
        const QPair<int, const char*> cells[] = {{gamelist::ColTable1, c.table1}, {gamelist::ColTable2, c.table2}};
        for (const auto& cell : cells) {
            // Editors are found by the position among the visible columns, not by the column's id.
            // The two differ as soon as a column is hidden, so the id is translated first.
            QLineEdit* edit = callable->GetList()->GetEditCtrl(callable->GetVisibleColumnPos(cell.first));
            ASSERT_NE(edit, nullptr);
            edit->setText(QString::fromUtf8(cell.second));
        }
        const bool refused = *c.box != 0;
        // Three ways to go: a question that is answered with the given button, a plain message
        // that refuses, or no box at all. IDNO is not 0, so 0 can stand for "no question" in the
        // table of cases.
        if (c.answer)
            ui.Answer(c.answer, Expect::Text(QString::fromUtf8(c.box)));
        else if (refused)
            ui.ExpectBox(Expect::Text(QString::fromUtf8(c.box)));
        EXPECT_EQ(callable->GetList()->UpdateItem(), !refused);
        QCoreApplication::processEvents();
        ui.VerifyAllUsed();
        const QString path = doc->GetDatabasePath();
        // Read from the file by its path and not through the document, so the check sees what was
        // really written and not what the program holds in memory.
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT IfNull(Table1,'')||':'||IfNull(Table2,'') "
                                                             "FROM TeamMatches WHERE ID = 100")),
                  QString::fromUtf8(c.stored));
        if (refused) {
            EXPECT_TRUE(callable->GetList()->IsEditing()) << "the editors stay open";
            // Occupation is recorded twice, in the match's table fields and in the table's
            // MatchID. Both must stay untouched after a refusal, or a table would look taken by a
            // match that was never called.
            EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT COUNT(*) FROM Tables WHERE MatchID = 100")),
                      QStringLiteral("0"));
            // The refused row still has its editors; they are dropped before the document is
            // closed below.
            callable->GetList()->DeleteEditCtrls(true);
        } else {
            // A successful call moves the match from one list to the other. Both lists are
            // checked, since a match missing from both would otherwise go unnoticed.
            EXPECT_FALSE(callable->RowIDs().contains(100));
            EXPECT_TRUE(listOf(doc, gamelist::Current)->RowIDs().contains(100));
        }
        if (index == 1)
            Picture(frame, "team-lists-typed-tables.png");
        doc->OnCloseDocument();
        QCoreApplication::processEvents();
    }
}

TEST_F(TeamListsViewTest, LeavingTableOneEmptyEmptiesTableTwoIsRefusedAndKeepsTheMatchCallable)
{
    CZorDoc* doc = OpenTeamLists(*app, *frame, QStringLiteral("OhneTisch1.zorx"), 2);
    ASSERT_NE(doc, nullptr);
    CMatchesView* callable = OpenMatchRow(listOf(doc, gamelist::Callable));
    ASSERT_NE(callable, nullptr);
    const int pos1 = callable->GetVisibleColumnPos(gamelist::ColTable1);
    QLineEdit* table1 = callable->GetList()->GetEditCtrl(pos1);
    QLineEdit* table2 = callable->GetList()->GetEditCtrl(callable->GetVisibleColumnPos(gamelist::ColTable2));
    ASSERT_TRUE(table1 && table2);
    // Both cells are filled first so that the clearing of the second one can be seen. The blanks
    // set afterwards must count as empty, just like no text at all.
    table1->setText(QStringLiteral("1"));
    table2->setText(QStringLiteral("3"));
    table1->setText(QStringLiteral("  "));
    // Called directly in place of moving the focus, with the id a cell editor has: the base id
    // plus the visible position. The answer -1 refuses to leave the cell.
    EXPECT_EQ(callable->OnCellCheck(callable->GetList(), listview::kCellEditorBaseId + unsigned(pos1), table1), -1)
        << "leaving the empty cell is refused: the cursor stays";
    EXPECT_EQ(table2->text(), QString()) << "no second table without a first";
    // With both cells empty the row is accepted, unlike a wrong table number: nothing was asked
    // for, so the match is simply not called.
    EXPECT_TRUE(callable->GetList()->UpdateItem());
    QCoreApplication::processEvents();
    EXPECT_EQ(zortest::QueryRawText(doc->GetDatabasePath(),
                                    QStringLiteral("SELECT IfNull(Table1,'')||':'||IfNull(Table2,'') FROM TeamMatches "
                                                   "WHERE ID = 100")),
              QStringLiteral(":"));
    EXPECT_EQ(zortest::QueryRawText(doc->GetDatabasePath(),
                                    QStringLiteral("SELECT COUNT(*) FROM Tables WHERE MatchID = 100")),
              QStringLiteral("0"));
    EXPECT_TRUE(callable->RowIDs().contains(100)) << "still callable";
}

TEST_F(TeamListsViewTest, OneTablePerMatchHasNoSecondTableCell)
{
    CZorDoc* doc = OpenTeamLists(*app, *frame, QStringLiteral("EinTisch.zorx"), 1);
    ASSERT_NE(doc, nullptr);
    CMatchesView* callable = listOf(doc, gamelist::Callable);
    ASSERT_NE(callable, nullptr);
    // The second table's column depends on the tables per match, so with one table it is hidden
    // and there is no editor for it. The first column's heading then needs no number.
    EXPECT_FALSE(callable->Columns().IsShown(gamelist::ColTable2));
    EXPECT_EQ(callable->GetList()->GetColumnHeading(callable->GetVisibleColumnPos(gamelist::ColTable1)),
              QStringLiteral("Tisch"));
    ASSERT_NE(OpenMatchRow(callable), nullptr);
    QLineEdit* edit = callable->GetList()->GetEditCtrl(callable->GetVisibleColumnPos(gamelist::ColTable1));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("3"));
    EXPECT_TRUE(callable->GetList()->UpdateItem());
    QCoreApplication::processEvents();
    EXPECT_EQ(zortest::QueryRawText(doc->GetDatabasePath(),
                                    QStringLiteral("SELECT IfNull(Table1,'')||':'||IfNull(Table2,'') FROM TeamMatches "
                                                   "WHERE ID = 100")),
              QStringLiteral("3:"));
}

// "Tisch(e) sperren" in the current team list: the tables in the match's table cells are locked, the second one
// only where its column is shown; then the command waits, a table of the match being locked.
TEST_F(TeamListsViewTest, LockingTheTablesOfAMatchInTheCurrentList)
{
    struct Case
    {
        const char* what;
        int tablesPerMatch;
        const char* tables;  // Table1, Table2 of match 100
        const char* locked;  // the blocked tables afterwards (table 2 was already)
    };
    // Table 2 is blocked in the file from the start and so appears in each result. In the last
    // case the match still holds table 3 in its second field, but that column is hidden with one
    // table per match, so table 3 must stay unlocked: a user is not to lock a table the list does
    // not show.
    const Case cases[] = {
        {"two tables per match", 2, "1, 3", "1 2 3"},
        {"one table per match", 1, "1, NULL", "1 2"},
        {"one table per match, a second table kept from before", 1, "1, 3", "1 2"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same text serves twice, as the row of values for the two fields and as the list for
        // IN. For "1, NULL" the match gets table 1 and an empty second field, and IN matches table
        // 1 alone because NULL is equal to nothing.
        const QString sql = QStringLiteral("UPDATE TeamMatches SET (Table1, Table2) = (%1) WHERE ID = 100;"
                                           "UPDATE Tables SET MatchID = 100 WHERE TableNum IN (%1);")
                                .arg(QString::fromUtf8(c.tables));
        CZorDoc* doc =
            OpenTeamLists(*app, *frame, QStringLiteral("Sperren%1.zorx").arg(++index), c.tablesPerMatch, sql);
        ASSERT_NE(doc, nullptr);
        CMatchesView* current = listOf(doc, gamelist::Current);
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(current->RowIDs().contains(100));
        // The router command works on the list in use, so the pane is activated, the match
        // selected and the focus set before it is executed.
        current->Pane().Activate();
        current->SelectGames({100});
        current->setFocus();
        EXPECT_TRUE(frame->Router()->Execute(ID_GL_BLOCK_TABLES)) << "offered in a team tournament";
        QCoreApplication::processEvents();
        // The inner query sorts, so that the joined text comes out in the order of the table
        // numbers and can be compared as a whole.
        EXPECT_EQ(zortest::QueryRawText(doc->GetDatabasePath(),
                                        QStringLiteral("SELECT group_concat(TableNum, ' ') FROM (SELECT TableNum "
                                                       "FROM Tables WHERE Blocked <> 0 ORDER BY TableNum)")),
                  QString::fromUtf8(c.locked));
        EXPECT_FALSE(frame->Router()->Execute(ID_GL_BLOCK_TABLES)) << "a table of the match is locked now";
        ui.VerifyAllUsed();
        doc->OnCloseDocument();
        QCoreApplication::processEvents();
    }
}

TEST_F(TeamListsViewTest, TheTeamListsShareTheirWindowByMovableBars)
{
    CZorDoc* doc = OpenTeamLists(*app, *frame, QStringLiteral("Leisten.zorx"), 2);
    ASSERT_NE(doc, nullptr);
    // Looks the frame up anew on each call, because the test closes the window and opens another
    // one later.
    const auto gameFrame = [&]() -> CSplitMatchesFrame* {
        for (QMdiSubWindow* w : frame->MdiArea()->subWindowList())
            if (auto* f = qobject_cast<CSplitMatchesFrame*>(w))
                return f;
        return nullptr;
    };
    CSplitMatchesFrame* lists = gameFrame();
    ASSERT_NE(lists, nullptr);
    ASSERT_EQ(lists->GetPaneCount(), 3);
    EXPECT_NE(dynamic_cast<CCallTeamMatchesView*>(lists->GetSplitter()->GetPane(0)), nullptr);
    EXPECT_NE(dynamic_cast<CCurrTeamMatchesView*>(lists->GetSplitter()->GetPane(1)), nullptr);
    EXPECT_NE(dynamic_cast<CResultTeamMatchesView*>(lists->GetSplitter()->GetPane(2)), nullptr);

    // The callable list is given half of the height, the others a quarter each.
    lists->showNormal();
    lists->resize(900, 700);
    QCoreApplication::processEvents();
    CSplitWindow* bars = lists->GetSplitter();
    const int usable = bars->height() - CPaneShares::kReservedHeight;
    // The third pane takes what is left and not another computed quarter. It thereby absorbs the
    // reserved height and the remainders of the integer divisions, and the three sizes add up to
    // the full height of the splitter.
    bars->setSizes({usable / 2, usable / 4, bars->height() - usable / 2 - usable / 4});
    lists->RememberPaneSizes();
    // Taken as a copy before the window is closed, since the frame cannot be asked afterwards.
    const QList<double> shares = lists->GetPaneShares();
    EXPECT_NEAR(shares[0], 0.5, 0.02);
    lists->close();
    // Qt does not carry out a deferred deletion in a plain processEvents call at this level, so it
    // is forced here. Otherwise the old frame could still be among the subwindows when the lists
    // are opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CRegistry reg;
    EXPECT_EQ(reg.GetProfileString(QStringLiteral("ViewMatches"), QStringLiteral("SplitterRowHeight[0]")),
              CPaneShares::Format(shares[0]));

    // Opened again, the lists keep their shares.
    frame->Router()->Execute(ID_VIEW_CALLGAMES);
    QCoreApplication::processEvents();
    CSplitMatchesFrame* again = gameFrame();
    ASSERT_NE(again, nullptr);
    // Compares addresses only; the closed frame is not accessed any more.
    ASSERT_NE(again, lists);
    // One pixel in a window 700 high is already more than 0.001 of the share. The narrow tolerance
    // thus holds only if the stored shares are taken over as they are and not worked out again
    // from rounded pane heights.
    EXPECT_NEAR(again->GetPaneShares()[0], shares[0], 1e-6);
    EXPECT_NEAR(again->GetPaneShares()[1], shares[1], 1e-6);
}

// The team dialogs store and the lists follow at once, the list they were
// opened from included: a called match leaves the callable list and its teams'
// other matches lose their tick; a finished sheet leaves the current list.
TEST_F(TeamListsViewTest, TheListsFollowTheCallingDialogAndTheMatchSheetWithoutARefresh)
{
    // The draw is complete and nobody plays yet: match 102 leaves table 4.
    CZorDoc* doc = OpenTeamLists(*app, *frame, QStringLiteral("Aufruf.zorx"), 1,
                                 QStringLiteral("UPDATE SubCompetitions SET Status = 2 WHERE ID = 10;"
                                                "UPDATE TeamMatches SET Table1 = NULL WHERE ID = 102;"
                                                "UPDATE Tables SET MatchID = NULL WHERE TableNum = 4;"));
    ASSERT_NE(doc, nullptr);
    CMatchesView* callable = listOf(doc, gamelist::Callable);
    CMatchesView* current = listOf(doc, gamelist::Current);
    CMatchesView* finished = listOf(doc, gamelist::Finished);
    ASSERT_TRUE(callable && current && finished);
    // Gives three answers: "-" when the match is not in the callable list, otherwise the cell's
    // "1" or "0". A match that left the list and one that merely lost its tick can so be told
    // apart.
    const auto tick = [&](long id) {
        const int row = callable->RowIDs().indexOf(id);
        return row < 0 ? QStringLiteral("-") : callable->CellOf(row, gamelist::ColCallable);
    };
    ASSERT_TRUE(callable->Columns().IsShown(gamelist::ColCallable));
    ASSERT_EQ(tick(100), QStringLiteral("1"));
    ASSERT_EQ(tick(101), QStringLiteral("1")) << "the same two teams, not playing yet";

    int calls = 0;
    // The command asks for its dialog through the scripted port, and this function answers by
    // running the real dialog. The request arrives as a map and is decoded first. It must be
    // registered before the command is executed.
    ui.AnswerDialogBy(QString::fromLatin1(TeamMatchCallRequest::kDialog), [&](QVariantMap& data) {
        ++calls;
        TeamMatchCallRequest r = zor::RequestFromWire<TeamMatchCallRequest>(data);
        CCallTeamMatchDlg dlg(r.doc, r.sender, frame);
        // EXPECT is used throughout because this function returns a value, which rules out ASSERT.
        // For the same reason the table field is tested for null again before it is used.
        EXPECT_TRUE(dlg.Load(r.teamMatchID));
        EXPECT_TRUE(dlg.Create());
        dlg.show();
        auto* table = dlg.GetDlgItem<QLineEdit>(IDC_CALL_TABLE1);
        EXPECT_NE(table, nullptr);
        if (table) {
            table->setFocus();
            QTest::keyClicks(table, QStringLiteral("3"));
        }
        QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
        QCoreApplication::processEvents();
        r.called = dlg.result() == IDOK && dlg.m_bCalled;
        // The answer must be written back into the map. The request is a decoded copy, so setting
        // its field alone would never reach the command that asked.
        zor::AnswersToWire(r, data);
        return dlg.result();
    });
    callable->Pane().Activate();
    callable->SelectGames({100});
    callable->setFocus();
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_CALL));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(
        zortest::QueryRawText(doc->GetDatabasePath(), QStringLiteral("SELECT Table1 FROM TeamMatches WHERE ID = 100")),
        QStringLiteral("3"));
    EXPECT_FALSE(callable->RowIDs().contains(100)) << "called: no longer callable";
    // Match 101 stays in the list but loses its tick, because its two teams are the ones now
    // playing match 100. This shows that rows other than the called one are brought up to date
    // too.
    EXPECT_EQ(tick(101), QStringLiteral("0")) << "both teams play now";
    EXPECT_TRUE(current->RowIDs().contains(100));

    int sheets = 0;
    ui.AnswerDialogBy(QString::fromLatin1(MatchSheetRequest::kDialog), [&](QVariantMap& data) {
        ++sheets;
        MatchSheetRequest r = zor::RequestFromWire<MatchSheetRequest>(data);
        CMatchSheetDlg dlg(r.doc, r.sender, frame);
        EXPECT_TRUE(dlg.Load(r.teamMatchID));
        EXPECT_TRUE(dlg.Create());
        dlg.show();
        // Six games won 3:0 are the fewest that decide the match, so OK becomes available with
        // four rows left empty.
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(EndEdit(dlg, row, {QStringLiteral("11:5"), QStringLiteral("11:5"), QStringLiteral("11:5")}), 0);
        EXPECT_TRUE(Enabled(dlg, IDOK)) << "6 : 0 decides the match";
        QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
        QCoreApplication::processEvents();
        return dlg.result();
    });
    current->Pane().Activate();
    current->SelectGames({100});
    current->setFocus();
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_ENTER_RESULT));
    QCoreApplication::processEvents();
    // Counting the runs shows that the command opened the sheet once; without it, a command that
    // did nothing would be noticed only through the missing result.
    EXPECT_EQ(sheets, 1);
    ASSERT_EQ(
        zortest::QueryRawText(doc->GetDatabasePath(),
                              QStringLiteral("SELECT ResultWon||':'||ResultLost FROM TeamMatches WHERE ID = 100")),
        QStringLiteral("6:0"));
    EXPECT_FALSE(current->RowIDs().contains(100)) << "finished: no longer running";
    EXPECT_TRUE(finished->RowIDs().contains(100));
    EXPECT_EQ(tick(101), QStringLiteral("1")) << "both teams are free again";
}

// The commands of the team lists themselves: the list a command ran from
// reloads at once as well. Match 101 is finished by another computer before
// each command, so every list the command's change reaches shows that too.
TEST_F(TeamListsViewTest, TheListACommandRanFromFollowsItWithoutARefresh)
{
    struct Case
    {
        const char* what;
        gamelist::ListKind from;
        unsigned command;
        QList<long> selected;
        const char* setup;
        unsigned question;  // answered yes; 0: none
        const char* callable;
        const char* current;
    };
    // Match 101 is missing from each expected list, as it has been finished from outside. The two
    // calls move 100 and 102 to the current list, deleting line-ups leaves both callable, and in
    // the walk-over case 100 already has a result, so 102 alone remains.
    const Case cases[] = {
        // Team 2 plays in 100 when 102 is called.
        {"calling two matches",
         gamelist::Callable,
         ID_GL_CALL,
         {100, 102},
         "",
         IDS_TEAM_ACTIVE_QUESTION,
         "",
         "100 102"},
        {"deleting line-ups",
         gamelist::Callable,
         ID_GL_DELETE_LINEUPS,
         {100},
         "",
         IDS_TL_DELETE_LINEUPS,
         "100 102",
         ""},
        {"preparing walk-overs",
         gamelist::Finished,
         ID_GL_WALKOVERS,
         {},
         "UPDATE TeamMatches SET ResultWon = 6, ResultLost = 0, OnlyForTourney = -1 WHERE ID = 100;"
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, TeamMatchID, ResultWon, ResultLost, OnlyForTourney, "
         "OnlyForClickTT) VALUES (601, 10, 1, 1, 100, 3, 0, 0, -1);",
         0,
         "102",
         ""},
    };
    const auto ids = [](CMatchesView* list) {
        QList<long> rows = list->RowIDs();
        // Sorted by id, so that the order in which a list shows its rows does not matter. The
        // result is a std::string, which compares with the expected C string by its text.
        std::sort(rows.begin(), rows.end());
        QStringList text;
        for (long id : rows)
            text << QString::number(id);
        return text.join(QLatin1Char(' ')).toStdString();
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZorDoc* doc = OpenTeamLists(*app, *frame, QStringLiteral("Befehl%1.zorx").arg(++index), 1,
                                     QStringLiteral("UPDATE SubCompetitions SET Status = 2 WHERE ID = 10;"
                                                    "UPDATE TeamMatches SET Table1 = NULL WHERE ID = 102;"
                                                    "UPDATE Tables SET MatchID = NULL WHERE TableNum = 4;") +
                                         QLatin1String(c.setup));
        ASSERT_NE(doc, nullptr);
        CMatchesView* callable = listOf(doc, gamelist::Callable);
        CMatchesView* current = listOf(doc, gamelist::Current);
        CMatchesView* from = listOf(doc, c.from);
        ASSERT_TRUE(callable && current && from);
        zortest::ExecRaw(doc->GetDatabasePath(), QStringLiteral("UPDATE TeamMatches SET ResultWon = 6, ResultLost = 0 "
                                                                "WHERE ID = 101;"));
        QCoreApplication::processEvents();
        // Secures the starting point: the list still shows the outdated row. Its absence after the
        // command then proves a real reload from the file, and not just an adjustment of the rows
        // the command touched.
        ASSERT_TRUE(callable->RowIDs().contains(101)) << "the other computer's write is not heard by itself";

        if (c.question)
            ui.Answer(IDYES, Expect::Id(c.question));
        from->Pane().Activate();
        // The walk-over case passes an empty selection, since that command works on the file's
        // matches and not on chosen rows.
        from->SelectGames(c.selected);
        from->setFocus();
        EXPECT_TRUE(frame->Router()->Execute(c.command));
        QCoreApplication::processEvents();
        ui.VerifyAllUsed();
        EXPECT_EQ(ids(callable), c.callable);
        EXPECT_EQ(ids(current), c.current);
        doc->OnCloseDocument();
        QCoreApplication::processEvents();
    }
}
