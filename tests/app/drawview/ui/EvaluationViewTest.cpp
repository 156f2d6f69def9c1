// The draw view in the program window: opened from the menu, the prompt of
// the empty view, a competition chosen, drawn and taken over through the
// view's commands, and the arrow buttons. With ZOR_SCREENSHOT_DIR set,
// pictures of the view before and after a draw of 24 players from 8 clubs
// are written there.

#include "app/document/DocTestUtil.h"
#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"

#include "drawview/ui/EvaluationView.h"

#include "kit/ShellCommandIds.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "dao/DaoDatabase.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/vocab/Kinds.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"
#include "foundation/util/Registry.h"
#include "drawview/RoundCountRequest.h"
#include "drawview/SettingListEntrants.h"
#include "drawview/SettingListRequest.h"
#include "drawview/ui/RoundCountDlg.h"
#include "stringids/drawview.h"
#include "support/ProgramFixture.h"
#include "support/TextLiteral.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using zordoctest::AddRow;
using zortest::Expect;

// Chooses the COleVariant overload by argument type, for keys, references and ratings; an int
// passed here widens to long.
COleVariant L(long v)
{
    return COleVariant(v);
}
// For play modes, competition types and small counts. The cast to short fits the values used here;
// a number above 32767 would not survive it.
COleVariant S(int v)
{
    return COleVariant(short(v));
}
COleVariant T(const QString& v)
{
    return COleVariant(v);
}

// Base of the tests below. A test builds a file with openTournament, shows it with openView
// (openOnSingles does both and chooses the elimination competition), then sends commands through
// the frame's router as the menu would. Questions and dialogs are answered by the scripted port,
// so an answer has to be queued before the command that raises it.
class EvaluationViewTest : public zortest::ProgramFixture
{
protected:
    // The window size matters to the tests that measure: the name column test needs more than 200
    // pixels left over, and the divider test works with tenths of the view's width.
    EvaluationViewTest() : ProgramFixture(QSize(1280, 760)) {}
    // 24 players of 8 clubs in the men's class and its elimination competition.
    CZorDoc* openTournament(bool swissGroups = false, bool topPlayers = false, bool mini = false)
    {
        // The rows are written in the builder's callback, while the file is being prepared, so
        // they are in place before any view loads them. The three flags change the data only; a
        // mini championship also needs its document kind set by the caller.
        return openFile(
            zortest::TournamentBuilder(QStringLiteral("Kreismeisterschaften.zorx")).Write([&](CZorDoc& prep) {
                tourneytest::TourneyData data;
                data.title = mini ? QStringLiteral("Mini-Meisterschaften") : QStringLiteral("Kreismeisterschaften");
                data.subtitle = QStringLiteral("Herren");
                tourneytest::WriteTourney(prep, data);
                CDaoDatabase* db = prep.GetDatabase();
                AddRow(db, "Classes",
                       {{"ID", L(1)},
                        {"Name", T(QStringLiteral("Herren A"))},
                        {"SingleCompetition", COleVariant::Bool(true)}});
                const char* clubs[] = {"TTC Altdorf", "SV Bergheim", "TSV Chamerau", "DJK Dorfen",
                                       "TV Eching",   "SC Freising", "TTF Garching", "SpVgg Hallbergmoos"};
                // Runs parallel to the clubs, two clubs to a district, while the region is the
                // same for all eight. The umlauts are why these strings are read as UTF-8.
                const char* districts[] = {"Nord", "Nord", "Ost", "Ost", "Süd", "Süd", "West", "West"};
                // The arrays count from 0 and the IDs from 1, so clubs[0] becomes club 1. The
                // persons below refer to these IDs.
                for (int c = 0; c < 8; ++c)
                    AddRow(db, "Clubs",
                           {{"ID", L(c + 1)},
                            {"Name", T(QString::fromUtf8(clubs[c]))},
                            {"District", T(QString::fromUtf8(districts[c]))},
                            {"Region", T(QStringLiteral("Oberbayern"))}});
                // The order matters: the entry at index i becomes person i + 1. The last name
                // belongs to person 24, whom a later test deletes and then looks for by surname in
                // the message.
                const char* names[] = {"Bauer",    "Huber",   "Wagner",  "Maier",      "Schmid",  "Fischer",
                                       "Weber",    "Becker",  "Hofmann", "Koch",       "Richter", "Klein",
                                       "Wolf",     "Neumann", "Schwarz", "Zimmermann", "Braun",   "Krüger",
                                       "Hartmann", "Lange",   "Werner",  "Krause",     "Lehmann", "Köhler"};
                const char* first[] = {"Andreas", "Bernd", "Christian", "Daniel", "Erik", "Florian"};
                // Players are dealt out to the clubs in turn: i = 0, 8 and 16 all give club 1, so
                // each club has three. The rating falls by 23 per player, from 1850 for person 1
                // to 1321 for person 24, so no two are equal and an order by rating has no ties.
                for (int i = 0; i < 24; ++i)
                    AddRow(db, "Persons",
                           {{"ID", L(i + 1)},
                            {"Name", T(QString::fromUtf8(names[i]))},
                            {"PreName", T(QString::fromLatin1(first[i % 6]))},
                            {"ClubID", L(i % 8 + 1)},
                            {"ClassID", L(1)},
                            {"Present", COleVariant::Bool(true)},
                            {"PlaysSingle", COleVariant::Bool(true)},
                            {"TTRValue", L(1850 - i * 23)}});
                // With 24 players this elimination needs a field of 32, which the list counts
                // below rely on. TopPlayersQualified follows the parameter; the test that ticks a
                // top player sets it to get that column.
                AddRow(db, "Competitions",
                       {{"ID", L(100)},
                        {"Name", T(QStringLiteral("Herren A Einzel"))},
                        {"CommonName", T(QStringLiteral("Herren A Einzel"))},
                        {"ClassID", L(1)},
                        {"CompType", S(COMP_TYPE_SINGLES)},
                        {"PlayMode", S(PLAY_MODE_KO)},
                        {"WinSets", S(3)},
                        {"TopPlayersQualified", COleVariant::Bool(topPlayers)}});
                // Two groups over the same 24 players make twelve in each. The name differs from
                // the first competition's because the tests choose a competition by its name.
                if (swissGroups)
                    AddRow(db, "Competitions",
                           {{"ID", L(101)},
                            {"Name", T(QStringLiteral("Herren A Schweizer"))},
                            {"CommonName", T(QStringLiteral("Herren A Schweizer"))},
                            {"ClassID", L(1)},
                            {"CompType", S(COMP_TYPE_SINGLES)},
                            {"PlayMode", S(PLAY_MODE_SWISS)},
                            {"NextPlayMode", S(PLAY_MODE_KO)},
                            {"GroupCnt", S(2)},
                            {"RoundCnt", S(3)},
                            {"WinSets", S(3)}});
            }));
    }
    // Opens the draw view by its menu command and gives it the whole MDI area, so that column
    // widths and mouse points are measured in a large window. Returns null when the document has
    // no such view, so callers assert on the result.
    CEvaluationView* openView(CZorDoc* doc)
    {
        frame->Router()->Execute(ID_VIEW_DRAW);
        QCoreApplication::processEvents();
        auto* view = doc->GetView<CEvaluationView>();
        // The view sits somewhere inside its MDI window, so the loop climbs the parents until it
        // meets the QMdiSubWindow. With a null view it does not run at all.
        for (QWidget* w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                sub->setGeometry(frame->MdiArea()->viewport()->rect());
                if (auto* child = qobject_cast<CMDIChildWnd*>(sub))
                    frame->MDIActivate(child);
                // Lets the resize and the activation take effect before anyone measures the view.
                QCoreApplication::processEvents();
                break;
            }
        QCoreApplication::processEvents();
        return view;
    }
    // The tournament in the view with "Herren A Einzel" shown; call through
    // ASSERT_NO_FATAL_FAILURE.
    void openOnSingles(CZorDoc*& doc, CEvaluationView*& view, bool topPlayers = false)
    {
        // The results go out through reference parameters because gtest's ASSERT macros return
        // without a value and so need a void function. They leave only this function, which is why
        // the caller has to check for a fatal failure itself.
        doc = openTournament(false, topPlayers);
        ASSERT_NE(doc, nullptr);
        view = openView(doc);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->ChooseCompetition(QStringLiteral("Herren A Einzel")));
        QCoreApplication::processEvents();
    }
    // The whole screen: open popup menus are windows of their own.
    void screenPicture(const char* name)
    {
        // Without the variable this does nothing, so the tests call it unconditionally and their
        // checks do not depend on it.
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        // Brings the window to the screen's corner so that the grabbed picture contains it.
        frame->move(0, 0);
        QCoreApplication::processEvents();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
    // Column index of a title in a list, -1 when it is not shown.
    static int columnOf(CRepColorListCtrl* list, const QString& title)
    {
        // Hiding or showing a column shifts the indices behind it, so callers look the column up
        // again after each change instead of keeping a number.
        for (int c = 0; c < list->GetColumnCount(); ++c)
            if (list->GetColumnHeading(c) == title)
                return c;
        return -1;
    }
    // A point inside the cell of row 0 and a column (viewport coordinates).
    static QPoint cellPoint(CRepColorListCtrl* list, int column)
    {
        // Four pixels right of the column's left edge is inside the cell. The header's viewport
        // position already allows for horizontal scrolling.
        const int x = list->header()->sectionViewportPosition(column) + 4;
        // Only the height is taken from the model's first cell, since all cells of row 0 share it.
        // The list must have a row, or there is no cell to measure.
        return QPoint(x, list->visualRect(list->model()->index(0, 0)).center().y());
    }
    static int storedInt(const char* name)
    {
        // Reads the view's section of the profile. The default of -1 tells a value that was not
        // stored from a stored 0.
        CRegistry reg;
        return int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QString::fromLatin1(name), -1));
    }

    // The visible items of the main menu's popup with that title (without "&").
    QStringList menuItems(const QString& title) const
    {
        // Stays empty when no menu has that title, so a test that only checks for absence would
        // pass on a mistyped title; the menu test therefore pairs each absence with a presence.
        // Entries inside a submenu are not listed, only the submenu's own title.
        QStringList items;
        for (QAction* top : frame->menuBar()->actions())
            if (top->menu() && top->text().remove(QLatin1Char('&')) == title)
                for (QAction* a : top->menu()->actions())
                    if (a->isVisible() && !a->isSeparator())
                        items << a->text().remove(QLatin1Char('&'));
        return items;
    }

    // A reference to the base class's port, not a second one: answers queued through either name
    // land in the same script.
    zortest::ScriptedUiPort& ui = port;  // this file's name for the scripted port
};

// A mini championship's draw view speaks of places: "Ortsnamen..." for the
// clubs command and "Gleichen Ort markieren"; any other tournament keeps the clubs.
class EvaluationViewMenuTest : public EvaluationViewTest, public ::testing::WithParamInterface<bool>
{};

TEST_P(EvaluationViewMenuTest, AMiniChampionshipsMenuSpeaksOfPlaces)
{
    const bool mini = GetParam();
    CZorDoc* doc = openTournament(false, false, mini);
    ASSERT_NE(doc, nullptr);
    // Set before the view is opened, so the menu is read for a document that already has its final
    // kind.
    if (mini)
        doc->SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
    // Comparing with the parameter checks both runs: the ordinary tournament must not count as a
    // mini championship either.
    ASSERT_EQ(doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP, mini);
    ASSERT_NE(openView(doc), nullptr);
    const QStringList lead = menuItems(QStringLiteral("Turnierleitung"));
    // Each pair of checks covers both directions. With mini true the wording with places must be
    // there and the one with clubs missing; with mini false it is the reverse, so a menu showing
    // both would fail in either run.
    EXPECT_EQ(lead.contains(QStringLiteral("Ortsnamen...")), mini) << lead.join(u',').toStdString();
    EXPECT_EQ(lead.contains(QStringLiteral("Vereine...")), !mini);
    const QStringList show = menuItems(QStringLiteral("Ansicht"));
    EXPECT_EQ(show.contains(QStringLiteral("Gleichen Ort markieren")), mini) << show.join(u',').toStdString();
    EXPECT_EQ(show.contains(QStringLiteral("Gleichen Verein markieren")), !mini);
    screenPicture(mini ? "draw-menu-mini.png" : "draw-menu-clubs.png");
}

// The generator turns the bool into a readable suffix, so the two runs are listed as Mini and
// Clubs.
INSTANTIATE_TEST_SUITE_P(Kinds, EvaluationViewMenuTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Mini" : "Clubs");
                         });

// Follows one draw from the empty view to the written games, then takes one player off the board
// again. It covers the plain course; errors and changes from elsewhere have tests of their own.
TEST_F(EvaluationViewTest, DrawsAndTakesOverFromTheMenu)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CEvaluationView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->EntrantList()->isVisible()) << "the empty view shows its prompt";
    picture(frame, "drawview-empty.png");

    ASSERT_TRUE(view->ChooseCompetition(QStringLiteral("Herren A Einzel")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->EntrantList()->isVisible());
    // 24 entrants go into the next power of two, 32 positions, which leaves eight positions
    // without a player.
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 24);
    EXPECT_EQ(view->PositionList()->GetItemCount(), 32);
    picture(view, "drawview-before.png");

    // Queued first because the question comes up while the command runs. "Nein" declines making a
    // seeding list, and the draw goes on without one.
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    frame->Router()->Execute(ID_EV_START);  // Starten
    QCoreApplication::processEvents();
    // A complete draw empties the left list: everyone has moved to a position.
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 0);
    int placed = 0;
    // A position holding a player has a positive ID; the eight left over do not and are not
    // counted.
    for (int r = 0; r < view->PositionList()->GetItemCount(); ++r)
        if (view->PositionList()->GetItemID(r) > 0)
            ++placed;
    EXPECT_EQ(placed, 24);
    picture(view, "drawview-after.png");

    frame->Router()->Execute(ID_EV_TAKE_OVER);  // Übernehmen
    QCoreApplication::processEvents();
    // The games of all rounds are written at once: 16 + 8 + 4 + 2 + 1 = 31, including those whose
    // players are not known yet.
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Games"), 31);
    picture(view, "drawview-taken-over.png");

    // Taking a player back with the left arrow.
    auto* board = view->Board();
    // The first position may be one without a player; then the second is taken. The ID read from
    // the widget is looked up in the board's own list, because the selection belongs to the board.
    board->Positions().Select(board->Positions().FindID(view->PositionList()->GetItemID(0) > 0
                                                            ? view->PositionList()->GetItemID(0)
                                                            : view->PositionList()->GetItemID(1)));
    // The selection was made on the board behind the widgets' back, so the view has to show the
    // board again before the arrow button is asked whether it is enabled.
    view->ShowBoard();
    // The button is found by the direction of its arrow, which does not tie the test to an object
    // name.
    auto buttons = view->findChildren<QToolButton*>();
    QToolButton* back = nullptr;
    for (QToolButton* b : buttons)
        if (b->arrowType() == Qt::LeftArrow)
            back = b;
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->isEnabled());
    back->click();
    // The left list was empty after the draw, so exactly the one player taken back is in it now.
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 1);
}

// The file refuses new games (a trigger, as a full disk would) while a draw is taken over:
// the take-over ends with the German message, no game is written, the draw stays on the
// board, and the same command takes it over once the file takes writes again.
TEST_F(EvaluationViewTest, ADatabaseErrorWhileTakingOverLeavesTheFileAndTheProgramAsTheyWere)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CEvaluationView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->ChooseCompetition(QStringLiteral("Herren A Einzel")));
    QCoreApplication::processEvents();
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    frame->Router()->Execute(ID_EV_START);
    QCoreApplication::processEvents();
    ASSERT_EQ(view->EntrantList()->GetItemCount(), 0);

    const QString path = doc->GetDatabasePath();
    // RAISE(ABORT) makes any insert into Games fail with this text. Writes to other tables still
    // succeed, so the test also shows whether what was written before the failing insert is
    // undone.
    zortest::ExecRaw(path, QStringLiteral("CREATE TRIGGER fault BEFORE INSERT ON Games "
                                          "BEGIN SELECT RAISE(ABORT, 'Testfehler'); END;"));
    // The counts before the attempt, read from the file itself and not from the view. The sum over
    // Status would show a stage marked as drawn although its games are missing.
    const long long games = zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Games"));
    const long long status = zortest::QueryRawInt(path, QStringLiteral("SELECT SUM(Status) FROM SubCompetitions"));
    // The message has to carry the trigger's own text, which proves that this failure and no other
    // was reported.
    ui.ExpectBox(Expect::Text(zortest::u("Unerwarteter Fehler im Datenbankmodul: Testfehler")));
    frame->Router()->Execute(ID_EV_TAKE_OVER);
    QCoreApplication::processEvents();
    ui.VerifyAllUsed();
    // A transaction left open would keep the file locked for other users and swallow later writes,
    // so the error path has to end it.
    EXPECT_FALSE(doc->GetDatabase()->InTransaction());
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Games")), games);
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT SUM(Status) FROM SubCompetitions")), status);
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 0) << "the draw stays on the board";

    zortest::ExecRaw(path, QStringLiteral("DROP TRIGGER fault;"));
    // No new draw and no queued answer: the draw kept on the board is enough for the second
    // attempt.
    frame->Router()->Execute(ID_EV_TAKE_OVER);
    QCoreApplication::processEvents();
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Games"), 31);
}

// Entries changed elsewhere (a player's singles entry taken back in the players
// list) reach the shown competition at once, without F5.
TEST_F(EvaluationViewTest, ChangedEntriesReachTheShownCompetition)
{
    CZorDoc* doc = nullptr;
    CEvaluationView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOnSingles(doc, view));
    ASSERT_EQ(view->EntrantList()->GetItemCount(), 24);
    {
        // The block closes the recordset before the change is announced, so the view does not
        // reload while it is still open.
        CDaoRecordset persons(doc->GetDatabase());
        persons.m_strFilter = QStringLiteral("ID = 23 Or ID = 24");
        persons.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        for (; !persons.IsEOF(); persons.MoveNext()) {
            // DAO needs Edit before a field is set and Update before moving on; leaving out Update
            // would lose the change without a message.
            persons.Edit();
            persons.SetFieldValue(QStringLiteral("PlaysSingle"), COleVariant::Bool(false));
            persons.Update();
        }
    }
    // The rows were changed directly, so the view learns of it only through this notice. Two of
    // the 24 players no longer play singles, hence 22.
    doc->AnnounceChange(hint::CompParticipants);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 22);
}

// A complete draw left untaken while another computer deletes one of its entrants: the
// notice does not wipe the draw off the board; the question on leaving the view still asks,
// and "Ja" writes nothing and names the entrant; the stage is then shown as the file holds it.
TEST_F(EvaluationViewTest, ADrawNotTakenOverOutlivesAnEntrantDeletedElsewhere)
{
    CZorDoc* doc = nullptr;
    CEvaluationView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOnSingles(doc, view));
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    frame->Router()->Execute(ID_EV_START);
    QCoreApplication::processEvents();
    ASSERT_EQ(view->EntrantList()->GetItemCount(), 0);
    // The test depends on this state: without an unsaved draw, leaving the view would have nothing
    // to ask.
    ASSERT_EQ(view->Board()->State().Unsaved(), zor::drawview::UnsavedDraw::Unsaved);

    // The other computer deletes player 24 and his entry, and says so.
    const QString path = doc->GetDatabasePath();
    // Both rows go, the entry and the person. The draw on the board still holds the entry, which
    // is the conflict the take-over has to notice.
    zortest::ExecRaw(path,
                     QStringLiteral("DELETE FROM CompPlayers WHERE PartID1 = 24; DELETE FROM Persons WHERE ID = 24;"));
    // Both hints are sent in one word, as the persons and the entries have changed.
    doc->AnnounceChange(hint::Participants | hint::CompParticipants);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 0) << "the draw stays on the board";
    EXPECT_TRUE(view->Board()->HoldsDrawNotTakenOver());

    // Two boxes in this order: the question whether to take the draw over, then, after "Ja", the
    // message that the stage changed meanwhile.
    ui.Answer(IDYES, Expect::Id(IDS_DRAWVIEW_UNSAVED));
    ui.ExpectBox(Expect::Id(IDS_DRAWVIEW_CHANGED_MEANWHILE));
    // The view is told that it becomes active and then that it is left; leaving is what brings the
    // question.
    view->OnActivateView(true);
    view->OnActivateView(false);
    ui.VerifyAllUsed();
    // Guards the next line, since last() must not be called on an empty list.
    ASSERT_FALSE(ui.Boxes().isEmpty());
    EXPECT_TRUE(ui.Boxes().last().text.contains(zortest::u("Köhler"))) << ui.Boxes().last().text.toStdString();
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Games"), 0) << "nothing is written";
    // After the refusal the board gives up the draw, so leaving again would not ask once more. The
    // stage read from the file has 24 - 1 = 23 entrants, none of them placed.
    EXPECT_EQ(view->Board()->State().Unsaved(), zor::drawview::UnsavedDraw::None);
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 23) << "the stage as the file holds it now";
}

// Drives the dialog without a competition behind it. The members are filled before Create, because
// creating the dialog carries them into its controls and its title.
TEST_F(EvaluationViewTest, RoundCountDialogKeepsItsLimits)
{
    RoundCountRequest request;
    request.group = QStringLiteral("Alle Gruppen");
    request.value = 5;
    request.min = 4;
    request.max = 7;
    CRoundCountDlg dlg(frame);
    dlg.m_strGroup = request.group;
    dlg.m_nValue = request.value;
    dlg.m_nMin = request.min;
    dlg.m_nMax = request.max;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Schweizer System - Alle Gruppen"));
    dlg.show();
    picture(&dlg, "drawview-roundcount.png");
    // A count below the rounds with results is refused with the standard range message.
    dlg.SetDlgItemText(IDC_RC_VALUE, QStringLiteral("3"));
    // An Expect without arguments sets no text: that a box appears is enough here, as the wording
    // is the standard one for ranges.
    ui.ExpectBox(Expect());
    // UpdateData(true) moves the typed text into the members and returns false when a check fails:
    // 3 is below the minimum of 4. The 6 typed next lies within 4 to 7 and reaches m_nValue.
    EXPECT_FALSE(dlg.UpdateData(true));
    dlg.SetDlgItemText(IDC_RC_VALUE, QStringLiteral("6"));
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.m_nValue, 6);
}

// Creates a seeding list through the dialog, checks what is stored, then applies it to the
// bracket. The dialog's answer differs from the automatic list on purpose, so that the stored
// result can only come from the answer.
TEST_F(EvaluationViewTest, SeedingListFromTheMenuThenApplied)
{
    CZorDoc* doc = nullptr;
    CEvaluationView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOnSingles(doc, view));
    CDaoDatabase* db = doc->GetDatabase();
    // Asks the file which entry holds seed k, so it sees only what has really been written.
    auto idOfSeed = [db](int k) {
        return zordoctest::FieldOf(db, "CompPlayers", QStringLiteral("SetPosition = %1").arg(k), "ID").ToLong();
    };
    // The dialog's rows: the entries and the automatic list are written only by its OK.
    auto shownSeed = [](const SettingListRequest& r, int k) {
        // A request without entrants is treated as an empty list. When no row has the seed the
        // result is 0, which the ASSERT_GT after the command catches for seed 1.
        for (const auto& e : r.entrants ? r.entrants->rows : QList<zor::drawview::SettingListEntrant>())
            if (e.setPosition == k)
                return e.id;
        return 0L;
    };
    // "Setzliste erstellen...": the automatic list by rating comes first, a quarter of the 32 positions.
    long first = 0;
    long second = 0;
    // Runs while the command waits for its dialog. The expected count is 32 / 4 = 8, and the
    // maximum is the number of entrants, 24.
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
        EXPECT_EQ(r.count, 8);
        EXPECT_EQ(r.maxCount, 24);
        first = shownSeed(r, 1);
        second = shownSeed(r, 2);
        // Cuts the list to two and swaps them, so the entry proposed second becomes seed 1.
        r.count = 2;
        r.ids = {second, first};
    });
    frame->Router()->Execute(ID_EV_CREATE_SETTING_LIST);
    QCoreApplication::processEvents();
    ASSERT_GT(first, 0);
    EXPECT_EQ(idOfSeed(1), second);
    EXPECT_EQ(idOfSeed(2), first);
    // Only the two confirmed seeds are stored; the other six of the automatic proposal leave no
    // trace.
    EXPECT_EQ(zordoctest::CountRows(db, "CompPlayers", QStringLiteral("SetPosition Is Not Null")), 2);

    // "Setzliste anwenden": seed 1 on top of the bracket, seed 2 at its bottom.
    frame->Router()->Execute(ID_EV_APPLY_SETTING_LIST);
    QCoreApplication::processEvents();
    // Positions are rows counted from 0, so 0 and 31 are the two ends of the field of 32. As seed
    // 1 is the entry proposed second, it stands on top.
    EXPECT_EQ(view->PositionList()->GetItemID(0), second);
    EXPECT_EQ(view->PositionList()->GetItemID(31), first);
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 22);
}

// Walks through one chain of states: show all columns, hide one, show it again, copy widths, reset
// them, return to the standard columns. Each step starts from the widths and columns the one
// before left, so their order cannot be changed freely.
TEST_F(EvaluationViewTest, AreaColumnsByMenuAndContextMenuKeepTheirWidths)
{
    CZorDoc* doc = nullptr;
    CEvaluationView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOnSingles(doc, view));
    CRepColorListCtrl* left = view->EntrantList();
    CRepColorListCtrl* right = view->PositionList();
    const QString region = QStringLiteral("Bezirk");
    const QString district = QStringLiteral("Kreis");
    ASSERT_EQ(columnOf(left, district), -1) << "both area columns start hidden";

    frame->Router()->Execute(ID_VIEW_ALL_COLUMNS);  // Alle Spalten
    QCoreApplication::processEvents();
    // Both lists follow one choice of columns, so each command is checked on the left and the
    // right.
    for (CRepColorListCtrl* list : {left, right}) {
        EXPECT_GE(columnOf(list, region), 0);
        EXPECT_GE(columnOf(list, district), 0);
    }
    EXPECT_EQ(left->GetItemText(0, columnOf(left, district)).isEmpty(), false) << "the clubs' districts are shown";

    // A right click on the district column offers to hide it; the name column offers nothing.
    left->SetColumnWidth(columnOf(left, district), 137);
    // 137 differs from the default width of 100, so it can be recognised later in the profile and
    // when the column returns.
    EXPECT_EQ(view->ColumnPopupAt(zor::draw::kEntrantList, cellPoint(left, 0)), nullptr);
    QMenu* popup = view->ColumnPopupAt(zor::draw::kEntrantList, cellPoint(left, columnOf(left, district)));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->actions().size(), 1);
    // The action carries its command ID as data, which is how the test knows which column the menu
    // would hide.
    EXPECT_EQ(popup->actions().first()->data().toUInt(), ID_PV_DISTRICT_HIDE);
    QMenu* regionPopup = view->ColumnPopupAt(zor::draw::kPositionsList, cellPoint(right, columnOf(right, region)));
    ASSERT_NE(regionPopup, nullptr);
    EXPECT_EQ(regionPopup->actions().first()->data().toUInt(), ID_PV_REGION_HIDE);
    frame->Router()->Execute(ID_EV_FIT_NAMES);  // Namensspalten anpassen
    frame->move(0, 0);
    QCoreApplication::processEvents();
    // popup() returns at once, unlike exec(), so the picture can be taken while the menu is open.
    popup->popup(left->viewport()->mapToGlobal(cellPoint(left, columnOf(left, district))));
    screenPicture("drawview-context-menu.png");
    popup->close();

    // The command is sent through the router instead of by choosing the menu entry; it hides the
    // column in both lists although the click was on the left one.
    frame->Router()->Execute(ID_PV_DISTRICT_HIDE);  // Kreis ausblenden
    QCoreApplication::processEvents();
    EXPECT_EQ(columnOf(left, district), -1);
    EXPECT_EQ(columnOf(right, district), -1);
    EXPECT_GE(columnOf(left, region), 0);
    EXPECT_EQ(storedInt("LeftColWidth[2]"), 137) << "the width is kept when the column goes";
    // Equality with the district's bit alone also shows that the region is not marked as hidden.
    EXPECT_EQ(storedInt("HiddenColumns"), int(zor::drawview::CDrawColumnChoice::kDistrictBit));

    frame->Router()->Execute(ID_PV_DISTRICT);  // Kreis
    QCoreApplication::processEvents();
    ASSERT_GE(columnOf(left, district), 0);
    EXPECT_EQ(left->GetColumnWidth(columnOf(left, district)), 137) << "shown again with its width";

    // Equal widths copy from the entrant list while it has rows and the position
    // list has no focus; reset gives the defaults.
    left->SetColumnWidth(columnOf(left, region), 77);
    frame->Router()->Execute(ID_EV_EQUAL_WIDTHS);
    // Both widths are copied, the 77 just set and the 137 kept from before, so the command does
    // not take over only the last change.
    EXPECT_EQ(right->GetColumnWidth(columnOf(right, region)), 77);
    EXPECT_EQ(right->GetColumnWidth(columnOf(right, district)), 137);
    frame->Router()->Execute(ID_EV_RESET_WIDTHS);
    for (CRepColorListCtrl* list : {left, right}) {
        EXPECT_EQ(list->GetColumnWidth(columnOf(list, region)), 100);
        EXPECT_EQ(list->GetColumnWidth(columnOf(list, district)), 100);
    }

    // The standard columns follow the separation option: none by default.
    frame->Router()->Execute(ID_VIEW_STANDARD_COLUMNS);
    QCoreApplication::processEvents();
    EXPECT_EQ(columnOf(left, region), -1);
    EXPECT_EQ(columnOf(left, district), -1);

    // The options' word for rebuilding the columns, and only that exact word, gives the
    // standard columns (here the region, which the separation regards) with their
    // default widths.
    CRegistry().WriteProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("Dependence"), 0x2);
    // One hint word, and what the left list should show after it: whether the district column is
    // still there and how wide the region is.
    struct Rebuild
    {
        long word;
        bool districtShown;
        int regionWidth;
    };
    // The word with another bit added and the word with one bit removed must both leave the
    // columns alone: the district stays and the region keeps 77. Only the exact word drops the
    // district and sets the region back to 100.
    const Rebuild rebuilds[] = {
        {hint::RebuildColumns | hint::Options, true, 77},
        {hint::RebuildColumns & ~0x10000L, true, 77},
        {hint::RebuildColumns, false, 100},
    };
    for (const Rebuild& r : rebuilds) {
        // Every case starts from all columns and a region width of 77, so the outcome does not
        // depend on the case before.
        frame->Router()->Execute(ID_VIEW_ALL_COLUMNS);
        QCoreApplication::processEvents();
        ASSERT_GE(columnOf(left, region), 0);
        left->SetColumnWidth(columnOf(left, region), 77);
        // Calls the view directly instead of announcing through the document, so that exactly this
        // word arrives.
        view->OnUpdate(nullptr, r.word, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(columnOf(left, district) >= 0, r.districtShown) << std::hex << r.word;
        ASSERT_GE(columnOf(left, region), 0) << std::hex << r.word;
        EXPECT_EQ(left->GetColumnWidth(columnOf(left, region)), r.regionWidth) << std::hex << r.word;
    }

    // The older single-step commands stay out of the menu unless asked for.
    EXPECT_FALSE(frame->Router()->Action(ID_EV_OLD_GROUP_WINNERS)->isVisible());
}

TEST_F(EvaluationViewTest, TheDividerBetweenTheListsIsDragged)
{
    CZorDoc* doc = nullptr;
    CEvaluationView* view = nullptr;
    // A value an earlier program left in the profile is not read: the view starts in the middle.
    CRegistry().WriteProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("Divider"), 70);
    ASSERT_NO_FATAL_FAILURE(openOnSingles(doc, view));
    ASSERT_EQ(view->DividerPercent(), 50);
    // The strip is the gap between the lists where the mouse can take hold; the point lies in its
    // middle, ten pixels below its top.
    const QRect strip = view->DividerRect();
    const QPoint grip(strip.center().x(), strip.top() + 10);
    ASSERT_TRUE(view->EntrantList()->geometry().right() < strip.left() + 1);

    // With Control pressed the strip does not move.
    QTest::mousePress(view, Qt::LeftButton, Qt::ControlModifier, grip);
    QTest::mouseMove(view, QPoint(view->width() * 3 / 10, grip.y()));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, QPoint(view->width() * 3 / 10, grip.y()));
    EXPECT_EQ(view->DividerPercent(), 50);

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grip);
    // Built by hand so that it looks like a real drag: no button causes the move, but the left one
    // is held. The target is three tenths of the view's width, which has to come out as 30
    // percent.
    QMouseEvent move(QEvent::MouseMove, QPointF(view->width() * 3 / 10, grip.y()),
                     view->mapToGlobal(QPointF(view->width() * 3 / 10, grip.y())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // sendEvent delivers the move before it returns, so the divider can be checked without
    // processing events.
    QCoreApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(view->width() * 3 / 10, grip.y()));
    EXPECT_EQ(view->DividerPercent(), 30);
    EXPECT_EQ(storedInt("Divider"), 70) << "the divider is the view's own, not stored";
    // The strip lies across this line, so the left list has to end before it and the right one
    // begin after it.
    const int middle = view->width() * 30 / 100;
    EXPECT_LT(view->EntrantList()->geometry().right(), middle);
    EXPECT_GT(view->PositionList()->geometry().left(), middle);
    EXPECT_GT(view->PositionList()->width(), view->EntrantList()->width());
    picture(view, "drawview-divider.png");

    // Near the edge the divider follows the mouse; beyond it, it stays at the edge.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, view->DividerRect().center());
    // The button was pressed on the strip at its new place, read again from DividerRect, because
    // the old grip no longer lies on it.
    QMouseEvent near(QEvent::MouseMove, QPointF(view->width() / 10, grip.y()),
                     view->mapToGlobal(QPointF(view->width() / 10, grip.y())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view, &near);
    EXPECT_EQ(view->DividerPercent(), 10);
    // Still the same drag, as the button has not been released. During a drag the mouse may leave
    // the view, so x can be negative; -50 has to be held at 0 percent.
    QMouseEvent far(QEvent::MouseMove, QPointF(-50, grip.y()), view->mapToGlobal(QPointF(-50, grip.y())), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &far);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(-50, grip.y()));
    EXPECT_EQ(view->DividerPercent(), 0);
}

TEST_F(EvaluationViewTest, SwissInGroupsIsDrawnGroupByGroup)
{
    CZorDoc* doc = openTournament(true);
    ASSERT_NE(doc, nullptr);
    CEvaluationView* view = openView(doc);
    ASSERT_NE(view, nullptr);
    // Choosing a Swiss stage that is not drawn yet asks for its number of rounds, so the answer is
    // queued before the choice. It accepts the proposed value unchanged.
    ui.AnswerDialog<RoundCountRequest>(IDOK);
    ASSERT_TRUE(view->ChooseCompetition(QStringLiteral("Herren A Schweizer")));
    QCoreApplication::processEvents();
    ASSERT_EQ(view->Board()->Stage().fieldClass, zor::drawview::FieldClass::SwissGroups);
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 24);
    // Two groups of twelve need 24 positions. Unlike the elimination field of 32, nothing is
    // filled up to a power of two.
    EXPECT_EQ(view->PositionList()->GetItemCount(), 24);

    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    frame->Router()->Execute(ID_EV_START);  // Starten
    QCoreApplication::processEvents();
    EXPECT_EQ(view->EntrantList()->GetItemCount(), 0);
    picture(view, "drawview-swiss-groups.png");
    frame->Router()->Execute(ID_EV_TAKE_OVER);  // Übernehmen
    QCoreApplication::processEvents();
    // Round 1 of each group of twelve: six games.
    EXPECT_EQ(zordoctest::CountRows(doc->GetDatabase(), "Games", QStringLiteral("Round = 1")), 12);
}

TEST_F(EvaluationViewTest, ATopPlayerIsTickedByAClickAndWrittenAtOnce)
{
    CZorDoc* doc = nullptr;
    CEvaluationView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOnSingles(doc, view, true));
    CRepColorListCtrl* left = view->EntrantList();
    const int column = columnOf(left, QStringLiteral("Top-Spieler"));
    ASSERT_GE(column, 0);
    // The ID is remembered, not the row, because the click loads the stage again and the entrant
    // may then stand in another row.
    const long entrant = left->GetItemID(0);
    ASSERT_FALSE(left->IsItemChecked(0, column));
    // Reads the field from the database on each call, so the same check serves before and after
    // the click.
    auto qualified = [&] {
        return zordoctest::FieldOf(doc->GetDatabase(), "CompPlayers", QStringLiteral("ID = %1").arg(entrant),
                                   "Qualified")
            .ToLong();
    };
    EXPECT_EQ(qualified(), 0);

    QTest::mouseClick(left->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(left, column));
    QCoreApplication::processEvents();
    EXPECT_NE(qualified(), 0) << "written at once";
    // The row comes from the board and is used on the widget, which relies on both listing the
    // entrants in the same order.
    const int row = view->Board()->Entrants().FindID(entrant);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(left->IsItemChecked(row, columnOf(left, QStringLiteral("Top-Spieler"))))
        << "the stage was loaded again";

    // The name column is no box: a click there changes nothing.
    QTest::mouseClick(left->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(left, 0));
    EXPECT_NE(qualified(), 0);
}

}  // namespace

namespace {

// After a competition is chosen, the name column of both lists takes the room
// the other columns leave: a pair's or a long name is not cut while the list
// has width to spare.
TEST_F(EvaluationViewTest, TheNameColumnsTakeTheListsRoomOnceACompetitionIsShown)
{
    CZorDoc* doc = nullptr;
    CEvaluationView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOnSingles(doc, view));
    for (CRepColorListCtrl* list : {view->EntrantList(), view->PositionList()}) {
        ASSERT_TRUE(list->isVisible());
        ASSERT_GT(list->GetColumnCount(), 1);
        // Sums the widths of the other columns, from column 1 on, since column 0 holds the names.
        int others = 0;
        for (int c = 1; c < list->GetColumnCount(); ++c)
            others += list->GetColumnWidth(c);
        const int room = list->viewport()->width() - others;
        // With little room to spare, even a name column that had not grown could pass the next
        // check, so the test insists on a clear margin first.
        ASSERT_GT(room, 200) << "the fixture's window leaves the names room";
        // Ten pixels of tolerance, and only a lower limit: in a list 600 pixels wide whose other
        // columns take 250, the room is 350 and the names need at least 340.
        EXPECT_GE(list->GetColumnWidth(0), room - 10) << "the name column fills what the others leave";
    }
}

}  // namespace
