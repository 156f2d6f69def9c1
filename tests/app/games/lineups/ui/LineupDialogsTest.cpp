// The line-up dialogs driven through their controls: the calling dialog's
// table fields (digits only, equal tables keep OK disabled, clearing table 1
// clears table 2), exchanging A and B with the box and OK, and the team
// dialog's OK and ">>" with an invalid line-up. With ZOR_SCREENSHOT_DIR set,
// pictures of both dialogs are written there.

#include "app/games/lineups/LineupTestUtil.h"
#include "ResourceIds.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "games/lineups/LineupRequests.h"
#include "games/lineups/ui/LineupDialogs.h"
#include "stringids/lineups.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "dao/DaoDatabase.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>

using namespace lineuptest;
using zortest::Expect;

namespace {

// Builds the dialogs on a small tournament file, works their controls by resource ID as a user
// would, and checks texts, enabled states, the dialog's result and the stored records. A test
// calls Load, then Create, and only then types, clicks or sends a notification. Where it changes
// the line-up through Call() or Editor() instead of the controls, it calls Refresh so that the
// rows and buttons follow. Boxes come from the scripted port and have to be queued before the step
// that shows them. Settings are reset around each test because the registry decides whether
// standards are loaded.
class LineupDialogs : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    // Does nothing unless the variable names a folder. The events are processed first so that
    // layout and painting are done when the picture is taken.
    static void Picture(QWidget* w, const char* name)
    {
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        w->show();
        QCoreApplication::processEvents();
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
    static bool Enabled(CDialog& dlg, int id) { return dlg.GetDlgItem(id) && dlg.GetDlgItem(id)->isEnabled(); }
    // Replaces the whole text, which sends textChanged to the dialog, as typing would. A failed
    // ASSERT leaves only this helper, not the test that called it.
    static void Type(CDialog& dlg, int id, const QString& text)
    {
        auto* edit = dlg.GetDlgItem<QLineEdit>(id);
        ASSERT_TRUE(edit);
        edit->setText(text);
        QCoreApplication::processEvents();
    }

    zortest::ScriptedUiPort ui;
};

}  // namespace

TEST_F(LineupDialogs, TableFieldsOfTheCallingDialog)
{
    ProgressFile file(QStringLiteral("lineup_dlg_tables"), TOURNEY_KIND_TEAM,
                      QLatin1String(kTeams) + QStringLiteral("UPDATE Configuration SET TablesPerMatch = 2;"));
    CCallTeamMatchDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(100));
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(Enabled(dlg, IDOK));
    EXPECT_TRUE(dlg.GetDlgItem<QLineEdit>(IDC_CALL_TABLE2)->isReadOnly()) << "no table 1 yet";

    Type(dlg, IDC_CALL_TABLE1, QStringLiteral("3a"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CALL_TABLE1), QStringLiteral("3")) << "a letter goes at once";
    EXPECT_FALSE(dlg.GetDlgItem<QLineEdit>(IDC_CALL_TABLE2)->isReadOnly());

    // Queued before the second table is typed, as the message comes up at the typing itself and
    // not at OK.
    ui.ExpectBox(Expect::Text(QStringLiteral("Tisch-Nummern: '3'")));
    Type(dlg, IDC_CALL_TABLE2, QStringLiteral("3"));
    EXPECT_FALSE(Enabled(dlg, IDOK)) << "equal tables";
    Type(dlg, IDC_CALL_TABLE2, QStringLiteral("1"));
    EXPECT_TRUE(Enabled(dlg, IDOK));

    Type(dlg, IDC_CALL_TABLE1, QString());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CALL_TABLE2), QString()) << "clearing table 1 clears table 2";
    EXPECT_TRUE(dlg.GetDlgItem<QLineEdit>(IDC_CALL_TABLE2)->isReadOnly());
    Picture(&dlg, "call-team-match.png");
}

TEST_F(LineupDialogs, OneTablePerMatchHidesTheSecondField)
{
    ProgressFile file(QStringLiteral("lineup_dlg_one"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CCallTeamMatchDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(100));
    ASSERT_TRUE(dlg.Create());
    // isHidden is true for a control hidden on its own account. isVisible would not do here, since
    // a dialog that has not been shown yet has no visible controls.
    EXPECT_TRUE(dlg.GetDlgItem(IDC_CALL_TABLE2)->isHidden());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CALL_TABLES_LABEL), QStringLiteral("Tisch:"));
    EXPECT_EQ(dlg.List(0).GetItemText(0, 0), QStringLiteral("Einzel A1"));
    EXPECT_EQ(dlg.List(1).GetItemText(4, 0), QStringLiteral("Doppel B1"));
    EXPECT_EQ(dlg.List(0).GetItemText(0, 1), QStringLiteral("Adam, A"));
    EXPECT_EQ(dlg.List(0).GetItemText(0, 2), QStringLiteral("1601"));

    // Wider: the lists share the width, OK and Cancel stay around the centre.
    dlg.show();
    dlg.resize(1000, 480);
    QCoreApplication::processEvents();
    const QRect a = dlg.GetDlgItem(IDC_LINEUP_LIST_A)->geometry();
    const QRect b = dlg.GetDlgItem(IDC_LINEUP_LIST_B)->geometry();
    // Two pixels of difference are allowed for rounding. The centre line of the 1000 wide dialog
    // is 500, with OK ending left of it and Cancel starting right of it.
    EXPECT_NEAR(a.width(), b.width(), 2);
    EXPECT_LT(a.right(), b.left());
    EXPECT_LT(dlg.GetDlgItem(IDOK)->geometry().right(), 500);
    EXPECT_GT(dlg.GetDlgItem(IDCANCEL)->geometry().left(), 500);
    Picture(&dlg, "call-team-match-wide.png");
}

// A double takes two rows and is named once, on its first row, in every
// line-up dialog: the team's dialog and both lists of the calling dialog.
TEST_F(LineupDialogs, ADoubleIsLabelledOnItsFirstRowOnly)
{
    ProgressFile file(QStringLiteral("lineup_dlg_labels"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CTeamSelectionDlg team(&file.Doc(), nullptr);
    ASSERT_TRUE(team.Load(1, 8));
    ASSERT_TRUE(team.Create());
    CCallTeamMatchDlg call(&file.Doc(), nullptr);
    ASSERT_TRUE(call.Load(100));
    ASSERT_TRUE(call.Create());
    struct Case
    {
        const char* what;
        CRepListCtrl* list;
        const char* labels[8];  // rows 0 to 7: four singles, two doubles
    };
    const Case cases[] = {
        {"team dialog", &team.List(), {"Einzel 1", "Einzel 2", "Einzel 3", "Einzel 4", "Doppel 1", "", "Doppel 2", ""}},
        {"calling dialog, A",
         &call.List(0),
         {"Einzel A1", "Einzel A2", "Einzel A3", "Einzel A4", "Doppel A1", "", "Doppel A2", ""}},
        {"calling dialog, B",
         &call.List(1),
         {"Einzel B1", "Einzel B2", "Einzel B3", "Einzel B4", "Doppel B1", "", "Doppel B2", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.list->GetItemCount(), 8);
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(c.list->GetItemText(row, 0), QString::fromUtf8(c.labels[row])) << "row " << row;
    }
    Picture(&team, "team-lineup-labels.png");
}

TEST_F(LineupDialogs, ExchangingAAndBThroughTheBoxAndOK)
{
    ProgressFile file(QStringLiteral("lineup_dlg_swap"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    // Has to be set before Load, which fills side A from team 1's standard 21; team 2 has none, so
    // its side starts empty.
    CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTeamSelection"), 1);
    CCallTeamMatchDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(101));
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CALL_NAME_A), QStringLiteral("TTC Eins"));
    EXPECT_TRUE(Enabled(dlg, IDC_CALL_MAKE_STD_A));

    dlg.GetDlgItem<QAbstractButton>(IDC_CALL_SWAP)->click();
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CALL_NAME_A), QStringLiteral("TSV Zwei"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CALL_NAME_B), QStringLiteral("TTC Eins"));
    EXPECT_EQ(dlg.List(0).GetItemText(0, 1), QString());
    EXPECT_EQ(dlg.List(0).GetItemText(0, 0), QStringLiteral("Einzel A1")) << "the labels stay";
    EXPECT_EQ(dlg.List(1).GetItemText(0, 1), QStringLiteral("Adam, A"));
    EXPECT_FALSE(Enabled(dlg, IDC_CALL_MAKE_STD_A)) << "side A is empty now";

    // Side A gets a line-up of team 2 (equal to record 22).
    dlg.Call().Lineup(0).SetRows({5, 6, 7, 8, 5, 6, 7, 8});
    dlg.Refresh();
    // No table was typed, so OK stores the line-ups and the exchange without calling the match.
    // Side A's rows equal record 22 and go to the second reference, side B keeps 21, which gives
    // 21/22/1.
    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(file.Text(QStringLiteral("SELECT TeamSelectionID1 || '/' || TeamSelectionID2 || '/' || "
                                       "(ExchangeTeamAB <> 0) FROM TeamMatches WHERE ID = 101")),
              QStringLiteral("21/22/1"));
    EXPECT_FALSE(dlg.m_bCalled);
}

// The file refuses the match's write (a trigger, as a full disk would) when OK stores the
// line-ups: the German message, the dialog stays open with the line-ups, the file keeps
// what it had, and OK stores them once the file takes writes again.
TEST_F(LineupDialogs, ADatabaseErrorOnOKKeepsTheDialogOpenAndTheFileAsItWas)
{
    ProgressFile file(QStringLiteral("lineup_dlg_fault"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTeamSelection"), 1);
    CCallTeamMatchDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(101));
    ASSERT_TRUE(dlg.Create());
    dlg.GetDlgItem<QAbstractButton>(IDC_CALL_SWAP)->click();
    dlg.Call().Lineup(0).SetRows({5, 6, 7, 8, 5, 6, 7, 8});
    dlg.Refresh();

    // IFNULL keeps the text usable while the references are NULL, as || would otherwise make the
    // whole text NULL. At the start it reads //0.
    const QString match = QStringLiteral("SELECT IFNULL(TeamSelectionID1, '') || '/' || IFNULL(TeamSelectionID2, '') "
                                         "|| '/' || (ExchangeTeamAB <> 0) FROM TeamMatches WHERE ID = 101");
    const QString before = file.Text(match);
    const long long selections = file.Int(QStringLiteral("SELECT COUNT(*) FROM TeamSelections"));
    // ABORT undoes just the failing statement and leaves an open transaction open, so it is the
    // storing code that has to roll back; the checks on InTransaction, the match and the number of
    // line-ups look at that.
    file.Sql(QStringLiteral("CREATE TRIGGER fault BEFORE UPDATE ON TeamMatches "
                            "BEGIN SELECT RAISE(ABORT, 'Testfehler'); END;"));
    ui.ExpectBox(Expect::Text(zortest::u("Unerwarteter Fehler im Datenbankmodul: Testfehler")));
    dlg.SendNotify(IDOK, BN_CLICKED);
    ui.VerifyAllUsed();
    EXPECT_EQ(dlg.result(), 0) << "the dialog stays open";
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CALL_NAME_A), QStringLiteral("TSV Zwei")) << "with what was chosen";
    EXPECT_FALSE(file.Doc().GetDatabase()->InTransaction());
    EXPECT_EQ(file.Text(match), before);
    EXPECT_EQ(file.Int(QStringLiteral("SELECT COUNT(*) FROM TeamSelections")), selections);

    file.Sql(QStringLiteral("DROP TRIGGER fault;"));
    // The same dialog object is used again without a new Load, so the choice must have survived
    // the failure.
    dlg.SendNotify(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(file.Text(match), QStringLiteral("21/22/1"));
}

TEST_F(LineupDialogs, TeamDialogRefusesAnInvalidLineup)
{
    ProgressFile file(QStringLiteral("lineup_dlg_team"), TOURNEY_KIND_TEAM, QLatin1String(kTeams));
    CTeamSelectionDlg dlg(&file.Doc(), nullptr);
    ASSERT_TRUE(dlg.Load(1, 8));
    dlg.InitParams(1, 3);
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_LINEUP_NEXT)->isHidden());
    EXPECT_TRUE(Enabled(dlg, IDC_LINEUP_NEXT));
    EXPECT_TRUE(Enabled(dlg, IDOK));
    Picture(&dlg, "team-lineup.png");

    // Typing into the row: a name of another team is refused, the substitute taken.
    CRepListCtrl& list = dlg.List();
    list.CreateEditCtrls(1);
    ASSERT_TRUE(list.GetCtrlElem(1));
    Picture(&dlg, "team-lineup-editing.png");
    // Row 1 is the second single. Person 5 belongs to team 2, so the name is known to the file but
    // not to this team; UpdateItem returns false and the edit field stays for another try.
    list.GetCtrlElem(1)->SetText(QStringLiteral("Eber, E"));
    ui.ExpectBox(Expect::Text(QStringLiteral("Ungültiger Name 'Eber, E'.")));
    EXPECT_FALSE(list.UpdateItem());
    // Names are matched without regard to case, and the row then shows the stored spelling. Person
    // 9 has TeamID 1 but is in no line-up yet.
    list.GetCtrlElem(1)->SetText(QStringLiteral("igel, i"));
    EXPECT_TRUE(list.UpdateItem());
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.Editor().Side().At(1), 9);
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("Igel, I"));
    EXPECT_EQ(list.GetItemText(1, 2), QString()) << "Igel has no TTR value";
    // Puts person 2 back, so the drag below starts from 1 2 3 4.
    dlg.Editor().Side().Set(1, 2);
    dlg.Refresh();

    // Dragging Adam (row 0) onto Clas (row 2): the singles rows exchange.
    auto centre = [&](int row) {
        QRect r;
        list.Geometry().GetItemRect(row, &r, LVIR_BOUNDS);
        return QPointF(r.center());
    };
    // A move carries no button of its own, only the ones held down, and a release no longer counts
    // the released one as held; Qt's own events look like this. Positions are those of the
    // viewport, where the list gets its mouse events.
    auto send = [&](QEvent::Type type, int row, Qt::MouseButtons buttons) {
        QMouseEvent event(type, centre(row), list.viewport()->mapToGlobal(centre(row)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &event);
    };
    list.setFocus();
    // The drag is a press, a move over the row between, and a release; the drop row is what
    // counts, so 1 2 3 4 becomes 3 2 1 4.
    send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    send(QEvent::MouseMove, 1, Qt::LeftButton);
    send(QEvent::MouseMove, 2, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 2, Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("Clas, C"));
    EXPECT_EQ(list.GetItemText(2, 1), QStringLiteral("Adam, A"));
    EXPECT_EQ(dlg.Editor().Side().At(2), 1);

    // Position 3 emptied: four singles players need three.
    dlg.Editor().Side().Clear(2);
    dlg.Refresh();
    EXPECT_FALSE(Enabled(dlg, IDOK));
    // ">>" ends the dialog without a question; the invalid line-up is not stored.
    dlg.SendNotify(IDC_LINEUP_NEXT, BN_CLICKED);
    // The result tells the caller which way to step. The drag is lost with the rest of the edit,
    // so record 21 still holds the order it was loaded with.
    EXPECT_EQ(dlg.result(), TeamLineupRequest::Next);
    ui.VerifyAllUsed();
    EXPECT_EQ(Positions(file, 21), QStringLiteral("1 2 3 4 | 1 2 3 4"));
}
