// The interactive draw sheet in the program window: opened from the menu,
// competitions chosen in its first box; clicks at the rectangles the sheet
// recorded select the participant and the game (the mirrored cells of group
// and Swiss tables with their negated game IDs, whose dialogs show the sides
// exchanged); a click on an open game calls it and the sheet shows its
// table; the context menu opened by a right click offers what the game
// allows, and its "Ergebnis löschen" refuses a result whose winner plays on.
// With ZOR_SCREENSHOT_DIR set, pictures of the sheets are written there.

#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "drawsheets/ui/MatchPlanPrinting.h"
#include "players/ui/ShowPlayerDlg.h"
#include "drawsheets/MatchPlanLoader.h"
#include "app/drawsheets/SheetTestUtil.h"
#include "app/drawsheets/ui/SheetViewFixture.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"

#include "docview/ViewBase.h"
#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"
#include "foundation/util/Registry.h"
#include "games/results/GameCalling.h"
#include "drawsheets/ui/MatchPlanPrint.h"
#include "games/print/ui/MatchesPrint.h"
#include "kit/ShellCommandIds.h"
#include "games/CompChoiceRequest.h"
#include "games/results/GameDialogRequests.h"
#include "games/results/GameResultEntry.h"
#include "printing/PrintRequests.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"
#include "support/PdfFiles.h"
#include "foundation/appbase/ZorLibApp.h"
#include "shell/ui/MainFrame.h"
#include "support/ProgramFixture.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"
#include "stringids/results.h"
#include "stringids/waiting.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"

#include "ResourceIds.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <sqlite3.h>

using zor::drawsheets::CMatchPlanData;
using zor::drawsheets::CSheetLayout;
using zor::drawsheets::SheetCell;
using zor::drawsheets::SheetSlot;
using zortest::Expect;

namespace {

// A tournament whose form is complete, so that the views may open.
const QString kSheetConfiguration = QStringLiteral(
    "INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, TourneyCity, TourneyYear, "
    "TourneyStartDate, TourneyEndDate) VALUES ('12.0.0.0', 4, 'Kreismeisterschaften', 'Damen, Herren und Jugend', "
    "'Neustadt', '2026', 46151, 46152);");

// An individual tournament: a bracket of eight half into round 2 (1005 on
// table 2), a group of three and a Swiss stage of four in round 1.
QString sheetsSql()
{
    QStringList sql;
    sql << kSheetConfiguration;
    for (int t = 1; t <= 8; ++t)
        sql << QStringLiteral("INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (%1, NULL, 0, 0);")
                   .arg(t);
    sql << QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, ParticipCnt, "
                          "Status, RoundCnt, TourneyStage) VALUES "
                          "(1, 'Herren Einzel', 'Herren Einzel', 0, 3, 1, 8, 2, NULL, 1),"
                          "(2, 'Damen Einzel', 'Damen Einzel', 1, 3, 1, 3, 2, NULL, 1),"
                          "(3, 'Jugend Einzel', 'Jugend Einzel', 3, 3, 1, 4, 2, 3, 1),"
                          "(4, 'Senioren Einzel', 'Senioren Einzel', 0, 3, 1, 64, 2, NULL, 1);");
    sql << QStringLiteral(
        "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, FirstPlace, RoundCnt) VALUES "
        "(11, 1, '1', 1, 8, 1, NULL), (21, 2, 'Gruppe 1', 1, 3, 1, NULL), (31, 3, 'Gruppe 1', 1, 4, 1, 3), (41, 4, "
        "'1', 1, 64, 1, NULL);"
        "UPDATE SubCompetitions SET Status = 2;");
    const char* men[] = {"Bauer", "Huber", "Wagner", "Maier", "Schmid", "Fischer", "Weber", "Becker"};
    const char* women[] = {"Hofmann", "Koch", "Richter"};
    const char* youth[] = {"Krüger", "Lange", "Werner", "Krause"};
    int person = 1;
    for (int i = 0; i < 8; ++i, ++person)
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName, Active) VALUES (%1, '%2', 'Jan', %3);"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES (%4, "
                              "'%2, Jan (TTC)', %1, 1, 11, %5);")
                   .arg(person)
                   .arg(QString::fromUtf8(men[i]))
                   .arg(i == 0 || i == 3 ? 1 : 0)
                   .arg(101 + i)
                   .arg(i + 1);
    for (int i = 0; i < 3; ++i, ++person)
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, '%2', 'Eva');"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES (%3, "
                              "'%2, Eva (SV)', %1, 2, 21, %4);")
                   .arg(person)
                   .arg(QString::fromUtf8(women[i]))
                   .arg(201 + i)
                   .arg(i + 1);
    for (int i = 0; i < 4; ++i, ++person)
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, '%2', 'Tim');"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES (%3, "
                              "'%2, Tim (TSV)', %1, 3, 31, %4);")
                   .arg(person)
                   .arg(QString::fromUtf8(youth[i]))
                   .arg(301 + i)
                   .arg(i + 1);
    // The seniors' bracket of 64, drawn, not played yet.
    for (int i = 0; i < 64; ++i, ++person)
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, 'Senior%2', 'Uwe');"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES (%3, "
                              "'Senior%2, Uwe (SC)', %1, 4, 41, %4);")
                   .arg(person)
                   .arg(i + 1)
                   .arg(401 + i)
                   .arg(i + 1);
    sql << QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, "
                          "LooserMatchID, Table1, ResultWon, ResultLost, Printed) VALUES "
                          "(1001, 11, 1, 1, 101, 102, 1005, NULL, NULL, 3, 1, -1),"
                          "(1002, 11, 1, 2, 103, 104, 1005, NULL, NULL, 1, 3, -1),"
                          "(1003, 11, 1, 3, 105, 106, 1006, NULL, NULL, NULL, NULL, -1),"
                          "(1004, 11, 1, 4, 107, 108, 1006, NULL, NULL, NULL, NULL, -1),"
                          "(1005, 11, 2, 1, 101, 104, 1007, NULL, 2, NULL, NULL, -1),"
                          "(1006, 11, 2, 2, NULL, NULL, 1007, NULL, NULL, NULL, NULL, -1),"
                          "(1007, 11, 3, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, -1),"
                          "(2001, 21, 1, 1, 201, 202, NULL, NULL, NULL, 3, 1, -1),"
                          "(2002, 21, 2, 1, 201, 203, NULL, NULL, NULL, NULL, NULL, -1),"
                          "(2003, 21, 3, 1, 202, 203, NULL, NULL, NULL, NULL, NULL, -1),"
                          "(3001, 31, 1, 1, 301, 302, NULL, NULL, NULL, 3, 0, -1),"
                          "(3002, 31, 1, 2, 303, 304, NULL, NULL, NULL, NULL, NULL, -1);");
    sql << QStringLiteral("UPDATE Tables SET MatchID = 1005 WHERE TableNum = 2;");
    return sql.join(QLatin1Char('\n'));
}

class MatchPlanView : public sheetviewtest::SheetViewFixture
{
protected:
    MatchPlanView() : SheetViewFixture(QSize(1400, 900)) {}

    void SetUp() override
    {
        ProgramFixture::SetUp();
        OpenSheetView(zortest::TournamentBuilder(QStringLiteral("Spielplan.zorx")).Sql(sheetsSql()));
    }

    QString cell(long id, const char* field) const
    {
        return zortest::QueryRawText(
            path, QStringLiteral("SELECT IfNull(%1, '-') FROM Games WHERE ID = %2").arg(QLatin1String(field)).arg(id));
    }

    QAction* action(unsigned id) const { return frame->Router()->FindAction(id); }
    // Closes the modal dialog the next step opens.
    static void closeDialogSoon()
    {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            EXPECT_TRUE(dialog) << "no dialog";
            if (dialog)
                dialog->reject();
        });
    }
};

// Stored sizes of 2 or less are read as 100; 3 is a size (the custom dialog's
// limits apply only to what is typed).
class MatchPlanViewStoredSizes : public MatchPlanView
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        CRegistry().WriteProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("PlanSizeDisplay"), 2);
        CRegistry().WriteProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("PlanSizePrinter"), 3);
        OpenSheetView(zortest::TournamentBuilder(QStringLiteral("Spielplan.zorx")).Sql(sheetsSql()));
    }
};

TEST_F(MatchPlanViewStoredSizes, ASizeOfTwoOrLessIsReadAsHundred)
{
    EXPECT_EQ(view->DisplaySize(), 100);
    EXPECT_EQ(view->PrintSize(), 3);
}

TEST_F(MatchPlanView, ClicksOnABracketSelectTheNameAndCallTheGame)
{
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    picture(view, "spielplan-ko.png");
    // A name opens the participant information.
    closeDialogSoon();
    ASSERT_NO_FATAL_FAILURE(click(nameAt(105)));
    EXPECT_EQ(view->Choice().participant, 105);

    // 1003 has neither table nor result: the click calls it, and the sheet shows the table.
    port.AnswerDialog<CallingDialogRequest>(IDOK, [](CallingDialogRequest& r) {
        CGameCalling calling(r.doc, r.sender);
        ASSERT_TRUE(calling.Load(r.gameID, r.secondSideFirst));
        EXPECT_EQ(calling.Call(QStringLiteral("4")), CGameCalling::Ok);
    });
    ASSERT_NO_FATAL_FAILURE(click(gameAt(1003)));
    EXPECT_EQ(view->Choice().game, 1003);
    EXPECT_EQ(port.Asked<CallingDialogRequest>().value(0).gameID, 1003);
    EXPECT_EQ(cell(1003, "Table1"), QStringLiteral("4"));
    EXPECT_TRUE(SheetColumn(view->Data().facts.m_Cells, &SheetCell::Table).contains(QStringLiteral("4")))
        << "the sheet was refreshed with the table";

    // 1001 is played: its result entry opens.
    port.AnswerDialog<ResultDialogRequest>(IDCANCEL);
    ASSERT_NO_FATAL_FAILURE(click(gameAt(1001)));
    EXPECT_EQ(port.Asked<ResultDialogRequest>().value(0).gameID, 1001);
}

// The last round of a bracket chosen with the keyboard: the final and the
// game for third place are listed together; a click on a name opens the
// entry's information, on a result its result entry, on the dash of an open
// game its call, and a click beside the lines asks nothing.
TEST_F(MatchPlanView, ChosenRoundsListTheirPairingsAndClicksFindTheirNamesAndGames)
{
    zortest::ExecRaw(
        path,
        QStringLiteral("UPDATE Games SET RefID1 = 102, RefID2 = 105 WHERE ID = 1007;"
                       "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, "
                       "Set1Won, Set1Lost, Set2Won, Set2Lost, Set3Won, Set3Lost, Printed) VALUES "
                       "(1008, 11, -1, 1, 104, 106, 3, 0, 11, 4, 11, 6, 11, 9, -1);"));
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    QComboBox* rounds = view->RoundBox();
    rounds->setFocus();
    QTest::keyClick(rounds, Qt::Key_End);
    QCoreApplication::processEvents();
    ASSERT_EQ(rounds->currentData().toInt(), 3);
    CMatchesPrint* pairings = view->Pairings();
    ASSERT_NE(pairings, nullptr);
    QList<long> listed;
    for (const matchlists::ListedGame& g : pairings->Games())
        listed << g.id;
    EXPECT_EQ(listed, QList<long>({1007, 1008})) << "the final and the game for third place";
    view->Sheet()->repaint();
    picture(view, "spielplan-runde-finale.png");
    const pairings::PairingHits& hits = pairings->Hits();
    ASSERT_EQ(hits.dashes.size(), 2);
    const QPoint origin = pairings->ScreenOrigin();
    const auto centre = [origin](const pairings::HitRect& r) { return r.rect.center() + origin; };

    closeDialogSoon();
    ASSERT_NO_FATAL_FAILURE(click(centre(hits.participants[2])));
    EXPECT_EQ(view->Choice().participant, 104);
    port.AnswerDialog<ResultDialogRequest>(IDCANCEL);
    ASSERT_NO_FATAL_FAILURE(click(centre(hits.results[1])));
    EXPECT_EQ(port.Asked<ResultDialogRequest>().value(0).gameID, 1008);
    port.AnswerDialog<CallingDialogRequest>(IDCANCEL);
    ASSERT_NO_FATAL_FAILURE(click(centre(hits.dashes[0])));
    EXPECT_EQ(port.Asked<CallingDialogRequest>().value(0).gameID, 1007);
    const QRect below = hits.dashes[1].rect.translated(origin);
    ASSERT_NO_FATAL_FAILURE(click(QPoint(below.left(), below.bottom() + 30)));
    EXPECT_EQ(port.Asked<ResultDialogRequest>().size(), 1);
    EXPECT_EQ(port.Asked<CallingDialogRequest>().size(), 1);

    // A group round lists the round's games; "Spielplan" brings the sheet back.
    ASSERT_NO_FATAL_FAILURE(choose("Damen Einzel", 2));
    view->RoundBox()->setFocus();
    QTest::keyClick(view->RoundBox(), Qt::Key_Down);
    ASSERT_NE(view->Pairings(), nullptr);
    ASSERT_EQ(view->Pairings()->Games().size(), 1);
    EXPECT_EQ(view->Pairings()->Games()[0].id, 2001);
    view->Sheet()->repaint();
    picture(view, "spielplan-runde-gruppe.png");
    QTest::keyClick(view->RoundBox(), Qt::Key_Home);
    EXPECT_EQ(view->Pairings(), nullptr);
}

// The choosers stand in a bar right of the program's tool bar, shown with it
// while the view is active.
TEST_F(MatchPlanView, TheChoosersStandBesideTheProgramsToolBar)
{
    QToolBar* bar = view->ChooserBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parentWidget(), frame) << "docked in the program window";
    EXPECT_EQ(frame->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isAncestorOf(view->CompetitionBox()));
    EXPECT_FALSE(view->isAncestorOf(view->CompetitionBox()));
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    EXPECT_TRUE(view->RoundBox()->isVisible());
    picture(frame, "spielplan-auswahlleiste.png");

    // "Symbolleiste" hides and shows the bar with the tool bar.
    QAction* toolBar = frame->Router()->Action(shellcmd::ID_VIEW_TOOLBAR);
    ASSERT_TRUE(toolBar);
    frame->Router()->UpdateAll();
    toolBar->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    frame->Router()->UpdateAll();
    toolBar->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(MatchPlanView, MirroredCellsOfGroupAndSwissTablesShowTheSidesExchanged)
{
    ASSERT_NO_FATAL_FAILURE(choose("Damen Einzel", 2));
    picture(view, "spielplan-gruppe.png");
    // The cell of 2002 below the diagonal (Richter against Hofmann) carries -2002.
    port.AnswerDialog<CallingDialogRequest>(IDCANCEL);
    ASSERT_NO_FATAL_FAILURE(click(gameAt(-2002)));
    EXPECT_EQ(view->Choice().game, -2002);
    ASSERT_EQ(port.Asked<CallingDialogRequest>().size(), 1);
    EXPECT_EQ(port.Asked<CallingDialogRequest>()[0].gameID, 2002);
    EXPECT_TRUE(port.Asked<CallingDialogRequest>()[0].secondSideFirst);
    port.AnswerDialog<ResultDialogRequest>(IDCANCEL);
    ASSERT_NO_FATAL_FAILURE(click(gameAt(2001)));
    ASSERT_EQ(port.Asked<ResultDialogRequest>().size(), 1);
    EXPECT_FALSE(port.Asked<ResultDialogRequest>()[0].secondSideFirst);
    closeDialogSoon();
    ASSERT_NO_FATAL_FAILURE(click(nameAt(203)));
    EXPECT_EQ(view->Choice().participant, 203);

    ASSERT_NO_FATAL_FAILURE(choose("Jugend Einzel", 3));
    picture(view, "spielplan-schweizer.png");
    port.Clear();
    port.AnswerDialog<ResultDialogRequest>(IDCANCEL);
    // Lange's row shows 3001 from his side.
    ASSERT_NO_FATAL_FAILURE(click(gameAt(-3001)));
    ASSERT_EQ(port.Asked<ResultDialogRequest>().size(), 1);
    EXPECT_EQ(port.Asked<ResultDialogRequest>()[0].gameID, 3001);
    EXPECT_TRUE(port.Asked<ResultDialogRequest>()[0].secondSideFirst);
    // The opponent cell beside it names the opponent.
    const CSheetLayout& d = view->Layout();
    const int c = d.m_GameIDs.indexOf(-3001);
    ASSERT_GE(c, 0);
    const QPoint first = d.m_RowRects[c].normalized().center();
    ASSERT_NO_FATAL_FAILURE(click(first));
    EXPECT_TRUE(view->ShownOpponent().startsWith(QStringLiteral("Krüger"))) << view->ShownOpponent().toStdString();
    // The name-and-club pop-up at the pointer; a click on another opponent moves the same pop-up.
    QPointer<CShowPlayerDlg> popup = view->findChild<CShowPlayerDlg*>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->GetDlgItemText(IDC_PO_SHOW_NAME).startsWith(QStringLiteral("Krüger")));
    EXPECT_EQ(popup->pos(), view->Sheet()->mapToGlobal(first));
    const int other = d.m_GameIDs.indexOf(3001);
    ASSERT_GE(other, 0);
    const QPoint second = d.m_RowRects[other].normalized().center();
    ASSERT_NO_FATAL_FAILURE(click(second));
    EXPECT_EQ(view->findChildren<CShowPlayerDlg*>(), QList<CShowPlayerDlg*>{popup.data()});
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->GetDlgItemText(IDC_PO_SHOW_NAME).startsWith(QStringLiteral("Lange")))
        << popup->GetDlgItemText(IDC_PO_SHOW_NAME).toStdString();
    EXPECT_EQ(popup->pos(), view->Sheet()->mapToGlobal(second));
    // A click into it hides it.
    QTest::mouseClick(popup.data(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(view->findChildren<CShowPlayerDlg*>(), QList<CShowPlayerDlg*>{popup.data()});
}

// The window paints only what it exposes: the sheet painted in small pieces is the sheet painted whole.
TEST_F(MatchPlanView, TheSheetPaintedPieceByPieceIsTheSheetPaintedWhole)
{
    for (const char* comp : {"Damen Einzel", "Herren Einzel", "Senioren Einzel"}) {
        ASSERT_NO_FATAL_FAILURE(choose(comp));
        QWidget* sheet = view->Sheet();
        const QImage whole = sheet->grab().toImage();
        QImage pieces(whole.size(), whole.format());
        pieces.setDevicePixelRatio(whole.devicePixelRatio());
        pieces.fill(Qt::black);
        const QSize tile(53, 29);
        for (int y = 0; y < sheet->height(); y += tile.height())
            for (int x = 0; x < sheet->width(); x += tile.width()) {
                const QRect piece(QPoint(x, y), tile);
                sheet->render(&pieces, piece.topLeft(), QRegion(piece));
            }
        EXPECT_TRUE(pieces == whole) << comp;
    }
}

// Stretching a small bracket to the window used to write the stretched widths
// into the sheet's own layout. The window's page holds them now: the sheet
// keeps its layout as read at every window size, and the window's former size
// lays the sheet out as before.
TEST_F(MatchPlanView, StretchingToTheWindowLeavesTheSheetsLayoutAsRead)
{
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    QMdiSubWindow* sub = nullptr;
    for (QWidget* w = view->parentWidget(); w && !sub; w = w->parentWidget())
        sub = qobject_cast<QMdiSubWindow*>(w);
    ASSERT_TRUE(sub);
    const QRect whole = sub->geometry();
    const auto resizeTo = [&](const QRect& r) {
        sub->showNormal();
        sub->setGeometry(r);
        QTest::qWait(50);
    };
    resizeTo(whole);
    const CMatchplanParam asRead = view->Data().device.m_Param;
    const QList<QRect> names = view->Layout().m_PosRects;

    resizeTo(QRect(whole.topLeft(), QSize(whole.width() * 3 / 4, whole.height() * 3 / 4)));
    EXPECT_NE(view->Layout().m_PosRects, names) << "a smaller window stretches the bracket less";
    EXPECT_TRUE(view->Data().device.m_Param == asRead);

    resizeTo(whole);
    EXPECT_EQ(view->Layout().m_PosRects, names);
    EXPECT_TRUE(view->Data().device.m_Param == asRead);
}

// A name changed on another computer shows after a refresh (the names of a sheet are read at once).
TEST_F(MatchPlanView, ARefreshShowsANameChangedElsewhere)
{
    ASSERT_NO_FATAL_FAILURE(choose("Damen Einzel", 2));
    const long person =
        zortest::QueryRawText(path, QStringLiteral("SELECT PartID1 FROM CompPlayers WHERE ID = 203")).toLong();
    ASSERT_GT(person, 0);
    zortest::ExecRaw(path,
                     QStringLiteral("UPDATE Persons SET Name = 'Neumann', PreName = 'Ute' WHERE ID = %1").arg(person));
    frame->Router()->Execute(ID_VIEW_REFRESH);
    QCoreApplication::processEvents();
    EXPECT_TRUE(SheetColumn(view->Data().facts.m_Slots, &SheetSlot::Name).contains(QStringLiteral("Neumann, Ute")))
        << SheetColumn(view->Data().facts.m_Slots, &SheetSlot::Name).join(QLatin1Char('|')).toStdString();
}

// A sheet hidden behind another window holds back what it hears; when the main window's child windows were
// resized it applies the held words once (and its activation then has nothing left to apply).
TEST_F(MatchPlanView, AHiddenSheetAppliesItsHeldWordsWhenTheWindowsWereResized)
{
    ASSERT_NO_FATAL_FAILURE(choose("Damen Einzel", 2));
    const long person =
        zortest::QueryRawText(path, QStringLiteral("SELECT PartID1 FROM CompPlayers WHERE ID = 203")).toLong();
    ASSERT_GT(person, 0);
    const auto names = [this] { return SheetColumn(view->Data().facts.m_Slots, &SheetSlot::Name); };
    view->OnActivateView(false);
    view->hide();
    zortest::ExecRaw(path,
                     QStringLiteral("UPDATE Persons SET Name = 'Neumann', PreName = 'Ute' WHERE ID = %1").arg(person));
    doc->AnnounceChange(hint::Participants);
    QCoreApplication::processEvents();
    EXPECT_FALSE(names().contains(QStringLiteral("Neumann, Ute"))) << "held back while hidden";
    view->show();
    frame->ApplyDeferredHints();
    QCoreApplication::processEvents();
    EXPECT_TRUE(names().contains(QStringLiteral("Neumann, Ute"))) << names().join(QLatin1Char('|')).toStdString();
}

// The statements of the document's connection that read the entries' persons while it lives: the sheet's read
// reads their names, the standings' check does not.
class NamesRead
{
public:
    NamesRead(CZorDoc* doc, int& count) : m_db(doc->GetDatabase()->GetConnection().Handle()), m_count(count)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &NamesRead::seen, this);
    }
    ~NamesRead() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    NamesRead(const NamesRead&) = delete;
    NamesRead& operator=(const NamesRead&) = delete;

private:
    static int seen(unsigned, void* self, void* statement, void*)
    {
        if (QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).contains(u"FROM \"Persons\""))
            ++static_cast<NamesRead*>(self)->m_count;
        return 0;
    }
    sqlite3* m_db;
    int& m_count;
};

TEST_F(MatchPlanView, F5ShowsWhatAnotherComputerStoredAsAFreshReadingShowsIt)
{
    ASSERT_NO_FATAL_FAILURE(choose("Damen Einzel", 2));
    sheettest::HeardWords other;
    doc->AddView(&other);
    const QString wonBy201 = QStringLiteral("SELECT ifnull(GamesOrPointsWon, -1) FROM CompPlayers WHERE ID = 201");
    const auto texts = [](const CMatchPlanData& d) {
        return QStringList{SheetColumn(d.facts.m_Slots, &SheetSlot::Name).join(QLatin1Char('|')),
                           SheetColumn(d.facts.m_Slots, &SheetSlot::PosText).join(QLatin1Char('|')),
                           SheetColumn(d.facts.m_Cells, &SheetCell::CellText).join(QLatin1Char('|')),
                           SheetColumn(d.facts.m_Slots, &SheetSlot::SetsText).join(QLatin1Char('|')),
                           SheetColumn(d.facts.m_Slots, &SheetSlot::PointsText).join(QLatin1Char('|')),
                           SheetColumn(d.facts.m_Slots, &SheetSlot::RankText).join(QLatin1Char('|')),
                           SheetColumn(d.facts.m_Cells, &SheetCell::Table).join(QLatin1Char('|')),
                           SheetColumn(d.facts.m_Cells, &SheetCell::StartTime).join(QLatin1Char('|'))};
    };
    const auto fresh = [&] {
        CMatchPlanData d;
        d.device.m_Device = view->Data().device.m_Device;
        d.choices.m_SortForRanks = view->Data().choices.m_SortForRanks;
        long sub = view->Data().facts.m_SubCompID;
        EXPECT_TRUE(zor::drawsheets::CMatchPlanLoader(doc, d).LoadPlan(2, sub));
        return texts(d);
    };
    const auto pressF5 = [&] {
        // The command's state as the idle update sets it: a key of a disabled command does nothing.
        frame->Router()->UpdateAction(action(ID_VIEW_REFRESH));
        // A key reaches the window's shortcuts only while the window is active (on a desktop without a window manager
        // too).
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F5);
        QCoreApplication::processEvents();
    };
    const struct
    {
        const char* change;
        bool wal;  // from this row on another program holds the file open in WAL mode
        const char* sql;
        const char* shown;  // a text of the sheet that only the change brings
        int won;            // the games 201 has won, as F5 stores them
    } changes[] = {
        {"a result", false,
         "UPDATE Games SET ResultWon = 3, ResultLost = 2, Set1Won = 11, Set1Lost = 7 WHERE ID = 2002", "3:2", 2},
        {"a name", false,
         "UPDATE Persons SET Name = 'Neumann', PreName = 'Ute' WHERE ID = (SELECT PartID1 FROM "
         "CompPlayers WHERE ID = 202)",
         "Neumann", 2},
        {"a corrected result", false, "UPDATE Games SET ResultWon = 0, ResultLost = 3 WHERE ID = 2002", "0:3", 1},
        {"a result, WAL", true, "UPDATE Games SET ResultWon = 3, ResultLost = 2 WHERE ID = 2003", "3:2", 1},
        {"a name, WAL", true,
         "UPDATE Persons SET Name = 'Walther', PreName = 'Ida' WHERE ID = (SELECT PartID1 FROM "
         "CompPlayers WHERE ID = 201)",
         "Walther", 1},
    };
    std::optional<zortest::WalHolder> holder;
    for (const auto& c : changes) {
        if (c.wal && !holder) {
            holder.emplace(path);
            ASSERT_TRUE(holder->InWal());
        }
        const QStringList before = texts(view->Data());
        EXPECT_FALSE(before.join(QLatin1Char('#')).contains(QLatin1String(c.shown))) << c.change;
        // The other computer's write: straight into the file, so this window hears nothing of it; the sums it
        // leaves empty.
        zortest::ExecRaw(path, QString::fromUtf8(c.sql));
        zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET GamesOrPointsWon = NULL WHERE SubCompID = 21"));
        other.heard.clear();
        int read = 0;
        {
            const NamesRead names(doc, read);
            pressF5();
        }
        EXPECT_GT(read, 0) << c.change << ": F5 after the change reads the sheet";
        EXPECT_EQ(zortest::QueryRawInt(path, wonBy201), c.won) << c.change;
        EXPECT_EQ(other.heard, QStringList{QStringLiteral("40:21")}) << c.change;
        const QStringList shown = texts(view->Data());
        EXPECT_EQ(shown, fresh()) << c.change;
        EXPECT_TRUE(shown.join(QLatin1Char('#')).contains(QLatin1String(c.shown)))
            << c.change << ": " << shown.join(QLatin1Char('#')).toStdString();
        other.heard.clear();
        int again = 0;
        {
            const NamesRead names(doc, again);
            pressF5();
        }
        EXPECT_EQ(texts(view->Data()), shown) << c.change << ", F5 again";
        // The standings are checked and told again; the file they left as it was holds the sheet read last.
        EXPECT_EQ(other.heard, QStringList{QStringLiteral("40:21")}) << c.change << ", F5 again";
        EXPECT_EQ(again, 0) << c.change << ", F5 again reads the sheet no more";
    }
    picture("draw_sheet_after_f5_again.png");
    doc->RemoveView(&other);
}

// Besides the sheets above, a group stage of four groups of three, one game played in each, its standings not
// written yet.
class MatchPlanViewOfGroups : public MatchPlanView
{
protected:
    static constexpr long kStage = 5;
    static constexpr int kGroups = 4;

    void SetUp() override
    {
        ProgramFixture::SetUp();
        QStringList sql{sheetsSql()};
        sql << QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, "
                              "ParticipCnt, Status, TourneyStage) VALUES (%1, 'Senioren 40 Einzel', 'Senioren 40 "
                              "Einzel', 1, 3, %2, %3, 2, 1);")
                   .arg(kStage)
                   .arg(kGroups)
                   .arg(3 * kGroups);
        for (int g = 1; g <= kGroups; ++g) {
            const long sub = 50 + g;
            sql << QStringLiteral("INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, FirstPlace, "
                                  "Status) VALUES (%1, %2, 'Gruppe %3', %3, 3, %4, 2);")
                       .arg(sub)
                       .arg(kStage)
                       .arg(g)
                       .arg(3 * g - 2);
            for (int i = 0; i < 3; ++i) {
                const long entry = 500 + 10 * g + i;
                sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, 'Alt%1', 'Olaf');"
                                      "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) "
                                      "VALUES (%2, 'Alt%1, Olaf (SC)', %1, %3, %4, %5);")
                           .arg(entry + 1000)
                           .arg(entry)
                           .arg(kStage)
                           .arg(sub)
                           .arg(i + 1);
            }
            sql << QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, "
                                  "ResultLost, Printed) VALUES (%1, %2, 1, 1, %3, %4, 3, 1, -1), (%5, %2, 2, 1, %3, "
                                  "%6, NULL, NULL, -1);")
                       .arg(5000 + 10 * g)
                       .arg(sub)
                       .arg(500 + 10 * g)
                       .arg(501 + 10 * g)
                       .arg(5001 + 10 * g)
                       .arg(502 + 10 * g);
        }
        OpenSheetView(zortest::TournamentBuilder(QStringLiteral("Spielplan.zorx")).Sql(sql.join(QLatin1Char('\n'))));
    }

    void pressF5()
    {
        frame->Router()->UpdateAction(action(ID_VIEW_REFRESH));
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F5);
        QCoreApplication::processEvents();
    }
};

// What another view hears: each word with the competition and sub-competition it names.
class WordsHeard : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject* object) override
    {
        const auto* named = dynamic_cast<const CHintObject*>(object);
        words << QStringLiteral("%1 %2:%3")
                     .arg(QString::number(hint, 16))
                     .arg(named ? named->name : -1)
                     .arg(named ? named->subname : -1);
    }
    QStringList words;
};

// F5 recomputes the standings of every group the sheet shows and tells the other views once, whatever the
// number of groups: one word naming the stage (and the group when one is shown). A word per group made every
// view refresh once per group (seconds on a stage of 30 groups).
TEST_F(MatchPlanViewOfGroups, F5TellsTheOtherViewsOnceForAllTheGroupsItRecomputed)
{
    const struct
    {
        const char* shown;
        int group;  // the group chosen, 0: all
        const char* word;
        int recomputed;  // groups whose standings F5 wrote
    } cases[] = {
        {"all groups", 0, "40 5:0", kGroups},
        {"the third group", 3, "40 5:53", 1},
    };
    const QString written = QStringLiteral("SELECT count(DISTINCT SubCompID) FROM CompPlayers WHERE CompID = %1 AND "
                                           "GamesOrPointsWon IS NOT NULL")
                                .arg(kStage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_NO_FATAL_FAILURE(choose("Senioren 40 Einzel", kStage));
        if (c.group > 0) {
            QComboBox* groups = view->SubCompetitionBox();
            const int index = groups->findData(qlonglong(50 + c.group));
            ASSERT_GE(index, 0);
            groups->setCurrentIndex(index);
            emit groups->activated(index);
            QCoreApplication::processEvents();
        }
        zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET GamesOrPointsWon = NULL, GamesOrPointsLost = "
                                              "NULL WHERE CompID = %1")
                                   .arg(kStage));
        WordsHeard other;
        doc->AddView(&other);
        pressF5();
        EXPECT_EQ(zortest::QueryRawInt(path, written), c.recomputed);
        EXPECT_EQ(other.words, QStringList{QString::fromLatin1(c.word)}) << "F5";
        other.words.clear();
        // Unchanged since: checked and told again, once.
        pressF5();
        EXPECT_EQ(other.words, QStringList{QString::fromLatin1(c.word)}) << "F5 again";
        doc->RemoveView(&other);
    }
}

TEST_F(MatchPlanView, TheContextMenuOffersWhatTheGameAllowsAndRefusesADeletionTheWinnerPlaysOn)
{
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    struct Case
    {
        long game;
        bool call, takeBack, changeTable, enterResult, deleteResult;
    };
    const Case cases[] = {
        {1003, true, false, false, false, false},  // open
        {1005, false, true, true, true, false},    // on table 2
        {1002, false, false, false, true, true},   // played
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        rightClick(gameAt(c.game), [&](QMenu* menu) {
            const QList<QAction*> shown = menu->actions();
            for (unsigned id :
                 {ID_MP_CALL_GAME, ID_MP_TAKE_BACK, ID_MP_CHANGE_TABLE, ID_MP_ENTER_RESULT, ID_MP_DELETE_RESULT})
                EXPECT_TRUE(shown.contains(action(id))) << id;
            EXPECT_EQ(action(ID_MP_CALL_GAME)->isEnabled(), c.call);
            EXPECT_EQ(action(ID_MP_TAKE_BACK)->isEnabled(), c.takeBack);
            EXPECT_EQ(action(ID_MP_CHANGE_TABLE)->isEnabled(), c.changeTable);
            EXPECT_EQ(action(ID_MP_ENTER_RESULT)->isEnabled(), c.enterResult);
            EXPECT_EQ(action(ID_MP_DELETE_RESULT)->isEnabled(), c.deleteResult);
        });
    }

    // 1001's winner stands on a table in 1005: its result cannot go.
    port.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
    port.ExpectBox(Expect::Id(IDS_RESULTS_NEXT_GAME_PLAYED));
    rightClick(gameAt(1001), [&](QMenu*) { action(ID_MP_DELETE_RESULT)->trigger(); });
    EXPECT_TRUE(port.Texts().last().contains(QStringLiteral("Sieger"))) << port.Texts().last().toStdString();
    EXPECT_EQ(cell(1001, "ResultWon"), QStringLiteral("3"));
    EXPECT_EQ(cell(1005, "RefID1"), QStringLiteral("101"));

    // A name offers the retirement; an empty slot of round 2 offers nothing.
    rightClick(nameAt(106), [&](QMenu* menu) {
        EXPECT_TRUE(menu->actions().contains(action(ID_MP_GIVE_UP)));
        EXPECT_TRUE(action(ID_MP_GIVE_UP)->isEnabled());
        EXPECT_FALSE(action(ID_MP_UNDO_GIVE_UP)->isEnabled());
    });
    EXPECT_EQ(view->Choice().participant, 106);
    const CSheetLayout& d = view->Layout();
    const int empty = d.m_GameIDs.indexOf(0);
    ASSERT_GE(empty, 0);
    EXPECT_EQ(view->RightClick(d.m_GameRects[empty].normalized().center(), QPoint(), false), nullptr);
}

// The sheet shows 1005 running on table 2; another computer finishes it 3:0
// before this window hears of it. "Ergebnis eintragen" from the sheet's menu
// opens the result dialog with the game as the sheet showed it: OK with 0:3
// tells the other computer's result and keeps it.
TEST_F(MatchPlanView, AResultFromTheSheetKeepsAResultStoredElsewhereSinceItWasDrawn)
{
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    const QPoint game = gameAt(1005);
    // The other computer's write: straight into the file, so this window hears nothing of it.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0, Table1 = NULL "
                                          "WHERE ID = 1005; UPDATE Tables SET MatchID = NULL WHERE TableNum = 2;"));
    port.AnswerDialogBy(zor::DialogName<ResultDialogRequest>(), [](QVariantMap& data) {
        ResultDialogRequest r = zor::RequestFromWire<ResultDialogRequest>(data);
        EXPECT_EQ(r.shown.id, 1005);
        EXPECT_EQ(r.shown.table1, 2);
        EXPECT_FALSE(r.shown.hadResult);
        CGameResultEntry entry(r.doc, r.sender);
        EXPECT_TRUE(entry.Load(r.gameID, r.secondSideFirst));
        entry.CompareWith(r.shown);
        const QStringList sets = {QStringLiteral("5:11"), QStringLiteral("5:11"), QStringLiteral("5:11")};
        return entry.Confirm(QStringLiteral("0:3"), sets) == CGameResultEntry::Ok ? int(IDOK) : int(IDCANCEL);
    });
    port.ExpectBox(Expect::Id(IDS_RESULT_STORED_MEANWHILE));
    rightClick(game, [&](QMenu*) { action(ID_MP_ENTER_RESULT)->trigger(); });
    port.VerifyAllUsed();
    EXPECT_TRUE(port.Texts().join(QLatin1Char('|')).contains(QStringLiteral("'3 : 0'")))
        << port.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cell(1005, "ResultWon || ':' || ResultLost"), QStringLiteral("3:0"));
}

}  // namespace

// --- printing from the view -----------------------------------------------------------

class MatchPlanPrinting : public MatchPlanView
{
protected:
    // Prints into a fresh PDF through the menu item; pages the dialog was offered (-1: none asked).
    int printThroughMenu(unsigned id, const QString& file)
    {
        pdf = QDir(zortest::PrintFolder(QStringLiteral("drawsheets"))).filePath(file);
        QFile::remove(pdf);
        printers.emplace([this] { return pdf; });
        int offered = -1;
        port.AnswerDialog<zor::printing::PrintSetupRequest>(IDOK, [&offered](zor::printing::PrintSetupRequest& r) {
            EXPECT_EQ(r.key, QStringLiteral("PrintMatchPlan"));
            r.orientation = 0;  // automatic
            offered = r.pages;
            r.fromPage = 1;
            r.toPage = r.pages;
        });
        QAction* item = action(id);
        EXPECT_NE(item, nullptr);
        if (!item)
            return -1;
        frame->Router()->UpdateAction(item);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        GetZorLibApp()->SetPrinter(nullptr);  // finishes the file
        zortest::KeepPicture(pdf);
        return offered;
    }
    QString pdf;
    std::optional<zortest::PdfPrinters> printers;  // the PDF printers of the print last made
};

// An elimination and a group sheet, each with the page head (tournament, sheet title) and foot
// ("Seite n"); both fit one page either way, so the automatic orientation takes landscape.
TEST_F(MatchPlanPrinting, TheCurrentSheetPrintsWithHeadAndFootInLandscapeOnATie)
{
    struct Case
    {
        const char* competition;
        long compID;
        const char* file;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"Herren Einzel", 1, "spielplan-ko.pdf", {"Kreismeisterschaften", "Herren Einzel", "Bauer", "Seite 1"}},
        {"Damen Einzel",
         2,
         "spielplan-gruppe.pdf",
         {"Kreismeisterschaften", "Damen Einzel", "Hofmann", "Richter", "Seite 1"}},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(choose(c.competition, c.compID));
        const int offered = printThroughMenu(ID_MP_PRINT_PLAN, QString::fromLatin1(c.file));
        EXPECT_EQ(offered, 1) << c.competition;
        const zortest::PdfFacts facts = zortest::ReadPdf(pdf);
        EXPECT_EQ(facts.pages, 1) << c.competition;
        EXPECT_TRUE(facts.landscape) << c.competition;
        const QString text = zortest::PdfText(pdf);
        for (const QString& e : c.expected)
            EXPECT_TRUE(text.contains(e)) << c.competition << ": " << e.toStdString() << "\n" << text.toStdString();
    }
}

// Three competitions chosen: each sheet starts on its own page, the page numbers run through
// the job, and the view shows its competition again afterwards.
TEST_F(MatchPlanPrinting, SeveralSheetsNumberTheirPagesThroughTheJob)
{
    ASSERT_NO_FATAL_FAILURE(choose("Jugend Einzel", 3));
    port.AnswerDialog<CompetitionChoiceRequest>(IDOK, [](CompetitionChoiceRequest& r) {
        r.SetChosen({{QStringLiteral("Herren Einzel"), 1},
                     {QStringLiteral("Damen Einzel"), 2},
                     {QStringLiteral("Senioren Einzel"), 4}});
    });
    const int offered = printThroughMenu(ID_MP_PRINT_SEVERAL, QStringLiteral("spielplaene.pdf"));
    ASSERT_NE(view->Printing().SheetPrintout(), nullptr);
    const zor::drawsheets::CSheetPrintJob& job = view->Printing().SheetPrintout()->Job();
    ASSERT_EQ(job.Sheets().size(), 3);
    EXPECT_EQ(job.FirstPages().value(0), 1);
    EXPECT_EQ(job.FirstPages().value(1), 2);
    EXPECT_EQ(job.FirstPages().value(2), 3);
    EXPECT_GT(job.PageCount(), 3) << "the bracket of 64 takes more than one page";
    EXPECT_EQ(offered, job.PageCount());
    EXPECT_EQ(zortest::ReadPdf(pdf).pages, job.PageCount());
    EXPECT_TRUE(zortest::PdfText(pdf, 1).contains(QStringLiteral("Herren Einzel")));
    EXPECT_TRUE(zortest::PdfText(pdf, 2).contains(QStringLiteral("Damen Einzel")));
    EXPECT_TRUE(zortest::PdfText(pdf, 2).contains(QStringLiteral("Seite 2")));
    const QString last = zortest::PdfText(pdf, job.PageCount());
    EXPECT_TRUE(last.contains(QStringLiteral("Senioren Einzel")));
    EXPECT_TRUE(last.contains(QStringLiteral("Seite %1").arg(job.PageCount()))) << last.toStdString();
    EXPECT_EQ(view->Data().facts.m_CompID, 3) << "the view shows its competition again";
}

// The print size of 50 % halves the printer layout, so the bracket of 64 needs half the pages.
TEST_F(MatchPlanPrinting, PrintSizeFiftyHalvesThePageCount)
{
    ASSERT_NO_FATAL_FAILURE(choose("Senioren Einzel", 4));
    frame->Router()->Execute(ID_MP_PRINT_SIZE_LARGE);
    const int full = printThroughMenu(ID_MP_PRINT_PLAN, QStringLiteral("senioren-100.pdf"));
    ASSERT_GT(full, 1);
    EXPECT_EQ(zortest::ReadPdf(pdf).pages, full);
    frame->Router()->Execute(ID_MP_PRINT_SIZE_SMALL);
    EXPECT_EQ(view->PrintSize(), 50);
    const int half = printThroughMenu(ID_MP_PRINT_PLAN, QStringLiteral("senioren-50.pdf"));
    EXPECT_EQ(zortest::ReadPdf(pdf).pages, half);
    EXPECT_LE(half, (full + 1) / 2) << full << " pages at 100 %";
}

// An empty choice (or a cancelled chooser) prints nothing and opens no print dialog; the
// port fails the test on any question not scripted.
TEST_F(MatchPlanPrinting, AnEmptyChoicePrintsNothingAndAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    const QString file = QDir(zortest::PrintFolder(QStringLiteral("drawsheets"))).filePath(QStringLiteral("leer.pdf"));
    QFile::remove(file);
    printers.emplace([file] { return file; });
    for (const int answer : {IDOK, IDCANCEL}) {
        port.AnswerDialog<CompetitionChoiceRequest>(answer, [](CompetitionChoiceRequest& r) { r.SetChosen({}); });
        for (const unsigned id : {unsigned(ID_MP_PRINT_SEVERAL), unsigned(ID_MP_PREVIEW_SEVERAL)}) {
            if (id == ID_MP_PREVIEW_SEVERAL)
                port.AnswerDialog<CompetitionChoiceRequest>(answer,
                                                            [](CompetitionChoiceRequest& r) { r.SetChosen({}); });
            EXPECT_TRUE(frame->Router()->Execute(id));
        }
    }
    GetZorLibApp()->SetPrinter(nullptr);
    EXPECT_FALSE(port.DialogsAsked().contains(zor::DialogName<zor::printing::PrintSetupRequest>()));
    EXPECT_FALSE(port.DialogsAsked().contains(zor::DialogName<zor::printing::PageSetupRequest>()));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(view->Printing().SheetPrintout(), nullptr);
}

// The game's context menu of an individual tournament has no game-sheet items (nor the separator before
// them); the command itself still prints the game's referee paper.
TEST_F(MatchPlanPrinting, TheGameMenuOfAnIndividualTournamentHasNoGameSheetItems)
{
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    QStringList items;
    ASSERT_NO_FATAL_FAILURE(rightClick(gameAt(1005), [&items](QMenu* menu) {
        for (QAction* a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }));
    EXPECT_EQ(items.join(QLatin1Char('|')),
              QStringLiteral("Spiel aufrufen...|Spiel zurücknehmen|Tischwechsel...|-|Ergebnis-Eingabe...|"
                             "Ergebnis löschen|Ergebnis simulieren"));
    ASSERT_EQ(view->Choice().game, 1005);
    pdf = QDir(zortest::PrintFolder(QStringLiteral("drawsheets"))).filePath(QStringLiteral("spielbogen.pdf"));
    QFile::remove(pdf);
    printers.emplace([this] { return pdf; });
    port.AnswerDialog<zor::printing::PrintSetupRequest>(
        IDOK, [](zor::printing::PrintSetupRequest& r) { EXPECT_EQ(r.key, QStringLiteral("PrintRefereePaper")); });
    action(ID_MP_PRINT_GAME_SHEET)->trigger();
    GetZorLibApp()->SetPrinter(nullptr);
    const QString text = zortest::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Bauer"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Maier"))) << text.toStdString();
}

// "Print directly" holds for the next print of any kind: the round's pairings and a game's
// sheet print without the print dialog too (the port fails the test on a dialog not scripted).
TEST_F(MatchPlanPrinting, PrintDirectlyHoldsForTheRoundAndTheGameSheet)
{
    const struct
    {
        const char* competition;
        int entry;
        unsigned command;
        const char* file;
        const char* name;
    } cases[] = {
        {"Herren Einzel", 1, ID_MP_PRINT_GAME_SHEET, "direkt-spielbogen.pdf", "Maier"},
        {"Jugend Einzel", 3, ID_MP_PRINT_ROUND, "direkt-runde.pdf", "Krüger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_NO_FATAL_FAILURE(choose(c.competition, c.entry));
        if (c.command == ID_MP_PRINT_GAME_SHEET) {
            ASSERT_NO_FATAL_FAILURE(rightClick(gameAt(1005), [](QMenu*) {}));
            ASSERT_EQ(view->Choice().game, 1005);
        } else {
            QComboBox* rounds = view->RoundBox();
            ASSERT_GT(rounds->count(), 1);
            rounds->setFocus();
            QTest::keyClick(rounds, Qt::Key_Down);
            frame->Router()->UpdateAction(action(c.command));
            ASSERT_TRUE(action(c.command)->isEnabled());
        }
        pdf = QDir(zortest::PrintFolder(QStringLiteral("drawsheets"))).filePath(QString::fromUtf8(c.file));
        QFile::remove(pdf);
        printers.emplace([this] { return pdf; });
        EXPECT_TRUE(frame->Router()->Execute(ID_FILE_PRINT_DIRECT));
        action(c.command)->trigger();
        GetZorLibApp()->SetPrinter(nullptr);
        EXPECT_FALSE(port.DialogsAsked().contains(zor::DialogName<zor::printing::PrintSetupRequest>()));
        const QString text = zortest::PdfText(pdf);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.name))) << text.toStdString();
    }
}

// The preview of several sheets shows every page of the job after the page set-up.
TEST_F(MatchPlanPrinting, ThePreviewOfSeveralSheetsShowsEveryPage)
{
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    printers.emplace([] { return QString(); });
    port.AnswerDialog<CompetitionChoiceRequest>(IDOK, [](CompetitionChoiceRequest& r) {
        r.SetChosen({{QStringLiteral("Herren Einzel"), 1}, {QStringLiteral("Damen Einzel"), 2}});
    });
    port.AnswerDialog<zor::printing::PageSetupRequest>(IDOK, [](zor::printing::PageSetupRequest& r) {
        EXPECT_EQ(r.key, QStringLiteral("PrintMatchPlan"));
        r.orientation = 0;
    });
    const zor::printing::ModelessPreviews modeless;
    EXPECT_TRUE(frame->Router()->Execute(ID_MP_PREVIEW_SEVERAL));
    zor::printing::CZorPrintPreview* preview = zor::printing::LastPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Widget()->pageCount(), 2);
    preview->RunCommand(zor::printing::CZorPrintPreview::Close);
}

// A round chosen in the third box: "Selektierte Spielrunde drucken..." prints its pairings.
TEST_F(MatchPlanPrinting, TheChosenRoundPrintsItsPairings)
{
    ASSERT_NO_FATAL_FAILURE(choose("Jugend Einzel", 3));
    QComboBox* rounds = view->RoundBox();
    ASSERT_GT(rounds->count(), 1);
    rounds->setFocus();
    QTest::keyClick(rounds, Qt::Key_Down);
    ASSERT_EQ(rounds->currentIndex(), 1);
    frame->Router()->UpdateAction(action(ID_MP_PRINT_ROUND));
    frame->Router()->UpdateAction(action(ID_MP_PRINT_PLAN));
    EXPECT_TRUE(action(ID_MP_PRINT_ROUND)->isEnabled());
    EXPECT_FALSE(action(ID_MP_PRINT_PLAN)->isEnabled());
    pdf = QDir(zortest::PrintFolder(QStringLiteral("drawsheets"))).filePath(QStringLiteral("runde.pdf"));
    QFile::remove(pdf);
    printers.emplace([this] { return pdf; });
    port.AnswerDialog<zor::printing::PrintSetupRequest>(
        IDOK, [](zor::printing::PrintSetupRequest& r) { EXPECT_EQ(r.key, QStringLiteral("PrintMatchRound")); });
    action(ID_MP_PRINT_ROUND)->trigger();
    GetZorLibApp()->SetPrinter(nullptr);
    const QString text = zortest::PdfText(pdf);
    for (const char* name : {"Krüger", "Lange", "Werner", "Krause"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name << "\n" << text.toStdString();
    zortest::KeepPicture(pdf);
}
