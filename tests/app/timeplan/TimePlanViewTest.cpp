// The time plan in the program window: opened from the menu; its grid
// columns and start rows; games dragged from the list onto the grid with the
// mouse, a refused drop onto a blocked table, a game moved inside the grid, a game
// dropped on another game of the list exchanging the rounds of a fresh group only;
// the two-table placement of a team tournament; F5 leaving a finished stage
// with a played follow-up as it is; the legend and the block-tables dialog
// driven by input events, the column widths, the plan and matrix printouts (from the menu, the tool bar's
// drop-down and printed directly); taken-over Swiss games greyed and
// not selectable, club mates coloured, the strip between list and grid dragged. With ZOR_SCREENSHOT_DIR set, a
// picture of the plan of a two-day tournament with 16 tables is written there.

#include "ResourceIds.h"

#include "timeplan/GameWindow.h"
#include "timeplan/Legend.h"
#include "timeplan/ParticipantTexts.h"
#include "timeplan/StartTimeSeries.h"
#include "games/TableBlocks.h"
#include "timeplan/ui/BlockTablesDlg.h"
#include "timeplan/ui/InsertTimesDlg.h"
#include "timeplan/ui/LegendDlg.h"
#include "timeplan/ui/TimeGridCtrl.h"
#include "timeplan/ui/TimePlanCompFilter.h"
#include "timeplan/ui/TimePlanGridEdits.h"
#include "timeplan/ui/TimePlanSplitter.h"
#include "timeplan/ui/TimePlanView.h"
#include "timeplan/ui/TimePlanViewCommands.h"
#include "timeplan/ui/GameTimePlanDlg.h"
#include "foundation/util/Registry.h"
#include "timeplan/ui/TimePlanPrint.h"
#include "games/CompChoiceRequest.h"
#include "printing/PrintRequests.h"
#include "support/PdfFiles.h"
#include "ui/CommandIds.h"
#include "foundation/appbase/ZorLibApp.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/FixToolBar.h"
#include "foundation/controls/RepListListener.h"
#include "kit/ListViewTypes.h"

#include "dao/DaoConnection.h"
#include "document/ZorDoc.h"
#include "drawfields/NumberRequest.h"
#include "drawfields/RoundExchange.h"
#include "foundation/controls/ColorStaticRect.h"
#include "ole/OleDateTime.h"
#include "shell/ui/MainFrame.h"
#include "support/ProgramFixture.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"
#include "stringids/timeplan.h"
#include "support/TwoDayTournament.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"
#include "ui/MDIChildWnd.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractButton>
#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <tuple>
#include <functional>

#include "support/PopupMenus.h"

#include <gtest/gtest.h>

using zortest::Expect;

namespace {

// A start time as whole minutes, as the plan query below gives it.
QString minutes(int day, int hour, int minute)
{
    return QString::number(qRound64(double(COleDateTime(2025, 5, 9 + day, hour, minute, 0)) * 1440));
}

QString sqlTime(int day, int hour, int minute)
{
    return zortest::TwoDaysSqlTime(day, hour, minute);
}

QString twoDaysSql()
{
    return zortest::TwoDaysSql();
}

// The two days with a competition of 400 games (sorted by its name) that pushes other rows out of sight.
QString twoDaysWithManyGamesSql(const QString& competition)
{
    QStringList sql{twoDaysSql()};
    sql << QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, "
                          "TourneyStage) VALUES (105, '%1', '%1', 1, 1, 0, 0, 1);"
                          "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, FirstPlace) VALUES "
                          "(205, 105, 'Gruppe 1', 1, 0, 1);")
               .arg(competition);
    QStringList games;
    for (int i = 0; i < 400; ++i)
        games << QStringLiteral("(%1, 205, %2, %3, 0)").arg(5001 + i).arg(i / 20 + 1).arg(i % 20 + 1);
    sql << QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, OnlyForClickTT) VALUES %1;")
               .arg(games.join(QLatin1Char(',')));
    return sql.join(QLatin1Char('\n'));
}

// The two days with a second round for the mixed group (not started) and a Swiss stage of two rounds, not
// started either.
QString twoDaysWithFreshStagesSql()
{
    QStringList sql{twoDaysSql()};
    sql << QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, RoundCnt, "
        "TourneyStage) VALUES (106, 'Senioren Schweizer', 'Senioren Schweizer', 3, 1, 4, 2, 2, 1);"
        "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, RoundCnt) VALUES "
        "(206, 106, '1', 1, 4, 2);"
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, OnlyForClickTT, ResultTakenOver) VALUES "
        "(1303, 204, 2, 1, 341, 343, 0, 0), (1304, 204, 2, 2, 342, 344, 0, 0),"
        "(1401, 206, 1, 1, NULL, NULL, 0, 0), (1402, 206, 2, 1, NULL, NULL, 0, 0);");
    return sql.join(QLatin1Char('\n'));
}

class TimePlanView : public zortest::ProgramFixture
{
protected:
    TimePlanView() : ProgramFixture(QSize(1400, 900)) {}

    CTimePlanView* open(const QString& sql, const QString& file = QStringLiteral("Zeitplan.zorx"))
    {
        doc = openFile(zortest::TournamentBuilder(file).Sql(sql));
        if (!doc)
            return nullptr;
        path = doc->GetPathName();
        frame->Router()->Execute(ID_VIEW_TIMEPLAN);
        QCoreApplication::processEvents();
        auto* v = doc->GetView<CTimePlanView>();
        for (QWidget* w = v ? v->parentWidget() : nullptr; w; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                sub->setGeometry(frame->MdiArea()->viewport()->rect());
                if (auto* child = qobject_cast<CMDIChildWnd*>(sub))
                    frame->MDIActivate(child);
                QCoreApplication::processEvents();
                break;
            }
        return v;
    }
    QStringList rowTexts() const
    {
        QStringList texts;
        for (int r = 0; r < view->Grid().Model().RowCount(); ++r)
            texts << view->Grid().Model().Row(r).text;
        return texts;
    }
    int rowOf(const QString& text) const { return int(rowTexts().indexOf(text)); }
    QString timeText(int day, int hour, int minute) const
    {
        return doc->FormatStartTime(COleDateTime(2025, 5, 9 + day, hour, minute, 0));
    }
    void mouse(QWidget* viewport, QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(local), QPointF(viewport->mapToGlobal(local)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &e);
    }
    // Selects the game's row, presses on it, drags and lets go over the grid cell.
    void dragToCell(long game, int row, int column)
    {
        CRepListCtrl* list = view->GetList();
        const int listRow = view->ListRowOf(game);
        ASSERT_GE(listRow, 0);
        list->Geometry().EnsureVisible(listRow, false);
        QRect rect;
        list->Geometry().GetSubItemRect(listRow, view->GetVisibleColumnPos(CTimePlanView::ColSideA), 0, &rect);
        QWidget* from = list->viewport();
        const QPoint start = rect.center();
        mouse(from, QEvent::MouseButtonPress, start, Qt::LeftButton);
        if (list->IsEditing())
            list->DeleteEditCtrls(true);
        for (int r = 0; r < list->GetItemCount(); ++r)
            list->SetItemState(r, r == listRow ? LVIS_SELECTED : 0, LVIS_SELECTED);
        mouse(from, QEvent::MouseMove, start + QPoint(30, 10), Qt::LeftButton);
        CTimeGridCtrl* grid = view->Grid().Ctrl();
        grid->scrollTo(grid->model()->index(row, column));
        const QPoint target = grid->CellRect(row, column).center();
        const QPoint end = from->mapFromGlobal(grid->viewport()->mapToGlobal(target));
        mouse(from, QEvent::MouseMove, end, Qt::LeftButton);
        mouse(from, QEvent::MouseButtonRelease, end, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    // Selects the game's row, presses on it, drags and lets go over the row of the target game in the list.
    void dragToListRow(long game, long target)
    {
        CRepListCtrl* list = view->GetList();
        const int listRow = view->ListRowOf(game);
        const int targetRow = view->ListRowOf(target);
        ASSERT_GE(listRow, 0);
        ASSERT_GE(targetRow, 0);
        list->Geometry().EnsureVisible(listRow, false);
        QRect rect;
        list->Geometry().GetSubItemRect(listRow, view->GetVisibleColumnPos(CTimePlanView::ColSideA), 0, &rect);
        QWidget* from = list->viewport();
        const QPoint start = rect.center();
        mouse(from, QEvent::MouseButtonPress, start, Qt::LeftButton);
        if (list->IsEditing())
            list->DeleteEditCtrls(true);
        for (int r = 0; r < list->GetItemCount(); ++r)
            list->SetItemState(r, r == listRow ? LVIS_SELECTED : 0, LVIS_SELECTED);
        mouse(from, QEvent::MouseMove, start + QPoint(30, 10), Qt::LeftButton);
        list->Geometry().EnsureVisible(targetRow, false);
        list->Geometry().GetSubItemRect(targetRow, view->GetVisibleColumnPos(CTimePlanView::ColSideA), 0, &rect);
        mouse(from, QEvent::MouseMove, rect.center(), Qt::LeftButton);
        mouse(from, QEvent::MouseButtonRelease, rect.center(), Qt::NoButton);
        QCoreApplication::processEvents();
    }
    QString planOf(long game)
    {
        return zortest::QueryRawText(
            path, QStringLiteral("SELECT ifnull(PlannedTable1, '') || '/' || ifnull(PlannedTable2, '') || '@' || "
                                 "ifnull(CAST(round(StartTime * 1440) AS INTEGER), '') FROM Games WHERE ID = %1")
                      .arg(game));
    }

    // Opens the plan's grid context menu over the cell and closes it unchosen.
    void contextMenuAt(CTimePlanView* plan, int row, int column)
    {
        CTimeGridCtrl* grid = plan->Grid().Ctrl();
        grid->scrollTo(grid->model()->index(row, column));
        const QPoint global = grid->viewport()->mapToGlobal(grid->CellRect(row, column).center());
        bool shown = false;
        zortest::AnswerPopupMenu(
            [plan, global] {
                QContextMenuEvent e(QContextMenuEvent::Mouse, plan->mapFromGlobal(global), global);
                QCoreApplication::sendEvent(plan, &e);
            },
            [](const QStringList&) { return -1; }, &shown);
        EXPECT_TRUE(shown) << "no context menu";
    }

    // Clicks the tool button; once its menu is up, pick gets the item texts and
    // returns the one to click. The texts offered.
    QStringList dropDown(QToolButton* tool, const std::function<int(const QStringList&)>& pick)
    {
        bool shown = false;
        const QStringList texts =
            zortest::AnswerPopupMenu([tool] { QTest::mouseClick(tool, Qt::LeftButton); }, pick, &shown);
        EXPECT_TRUE(shown) << "no menu dropped down";
        return texts;
    }

    CZorDoc* doc = nullptr;
    CTimePlanView* view = nullptr;
    QString path;
};

TEST_F(TimePlanView, OpensFromTheMenuWithATableColumnPerTableAndTheStartsOfFirstStages)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Zeitplan"));
    CTimeGridCtrl* grid = view->Grid().Ctrl();
    ASSERT_EQ(grid->columnCount(), 17);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Startzeit"));
    EXPECT_EQ(grid->horizontalHeaderItem(16)->text(), QStringLiteral("16"));
    const QStringList rows = rowTexts();
    // The starts of the first stages have rows; the follow-up's (day 1 14:00) has none, and a
    // competition whose number is only part of another's loser list is no follow-up.
    EXPECT_TRUE(rows.contains(timeText(1, 9, 0)));
    EXPECT_TRUE(rows.contains(timeText(2, 9, 0)));
    EXPECT_TRUE(rows.contains(timeText(2, 13, 0)));
    EXPECT_FALSE(rows.contains(timeText(1, 14, 0)));
    // The planned games in their cells; the blocked table's empty cells carry the block mark.
    const int nine = rowOf(timeText(1, 9, 0));
    EXPECT_EQ(view->Grid().Model().Cell(nine, 1).gameId, 1001);
    EXPECT_EQ(view->Grid().Model().Cell(nine, 1).label, QStringLiteral("H E Vr 1-R1"));
    EXPECT_TRUE(view->Grid().Model().IsBlocked(nine, 16));
    const int final = rowOf(timeText(1, 12, 0));
    // The bracket is named by its first place, 1: its number is put in front of the round.
    EXPECT_EQ(view->Grid().Model().Cell(final, 1).label, QStringLiteral("H E ErP1 F"));
    // The final's sides come from the semi-finals.
    const int finalRow = view->ListRowOf(1103);
    ASSERT_GE(finalRow, 0);
    EXPECT_EQ(view->GetList()->GetItemText(finalRow, view->GetVisibleColumnPos(CTimePlanView::ColSideA)),
              QStringLiteral("< Sieger Halbfinale, Spiel 1 >"));
    // The tool bar's tips: the status text and the short tip of each control.
    const struct
    {
        QWidget* control;
        const char* status;
        const char* tip;
    } tips[] = {
        {view->Filter().CompetitionBox(), "Zeigt den Zeitplan für einen ausgewählten Wettbewerb an.",
         "Selektion eines Wettbewerbs"},
        {view->Filter().AllButton(), "Zeigt den Zeitplan für alle Wettbewerbe an.", "Alle Wettbewerbe"},
        {view->Filter().SubCompetitionBox(), "Zeigt den Zeitplan für einen ausgewählten Teilwettbewerb an.",
         "Selektion eines Teilwettbewerbs"},
    };
    for (const auto& t : tips) {
        EXPECT_EQ(t.control->statusTip(), QString::fromUtf8(t.status));
        EXPECT_EQ(t.control->toolTip(), QString::fromUtf8(t.tip));
    }
    EXPECT_EQ(view->Filter().AllButton()->text(), QStringLiteral("Alle"));
    picture(view, "timeplan-two-days.png");
}

TEST_F(TimePlanView, AGameDraggedFromTheListIsPlannedInTheCell)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    const int ten = rowOf(timeText(1, 10, 0));
    ASSERT_GE(ten, 0);
    dragToCell(1011, ten, 7);
    EXPECT_EQ(planOf(1011), QStringLiteral("7/@") + minutes(1, 10, 0));
    EXPECT_EQ(view->Grid().Model().Cell(ten, 7).gameId, 1011);
    const int listRow = view->ListRowOf(1011);
    EXPECT_EQ(view->GetList()->GetItemText(listRow, view->GetVisibleColumnPos(CTimePlanView::ColTable1)),
              QStringLiteral("7"));
    // The game moved on to another cell of the grid.
    // The list now shows only the women's games; the men's game moved in the grid is stored all the same.
    const int women = view->Filter().CompetitionBox()->findText(QStringLiteral("Damen Einzel"));
    ASSERT_GT(women, 0);
    view->Filter().SelectCompetition(women);
    EXPECT_LT(view->ListRowOf(1011), 0);
    // (Schmid plays the other semi-final at 11:00, so the game goes to 12:00.)
    const int noon = rowOf(timeText(1, 12, 0));
    CTimeGridCtrl* grid = view->Grid().Ctrl();
    QWidget* from = grid->viewport();
    const QPoint start = grid->CellRect(ten, 7).center();
    mouse(from, QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(from, QEvent::MouseMove, start + QPoint(20, 10), Qt::LeftButton);
    const QPoint end = grid->CellRect(noon, 9).center();
    mouse(from, QEvent::MouseMove, end, Qt::LeftButton);
    mouse(from, QEvent::MouseButtonRelease, end, Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(planOf(1011), QStringLiteral("9/@") + minutes(1, 12, 0));
    EXPECT_EQ(view->Grid().Model().Cell(noon, 9).gameId, 1011);
}

TEST_F(TimePlanView, ADropOnABlockedTableIsRefused)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    const int ten = rowOf(timeText(1, 10, 0));
    port.ExpectBox(
        Expect::Text(QStringLiteral("Der Tisch 16 ist zum Zeitpunkt '%1' blockiert.").arg(timeText(1, 10, 0))));
    dragToCell(1011, ten, 16);
    EXPECT_EQ(planOf(1011), QStringLiteral("/@"));
    // A taken cell is refused too.
    port.ExpectBox(Expect::Text(QStringLiteral("Der Tisch 1 ist zum Zeitpunkt")));
    dragToCell(1011, ten, 1);
    EXPECT_EQ(planOf(1011), QStringLiteral("/@"));
}

// A game of the list dropped on another game of its group exchanges their rounds after the dialog confirms
// them, but only in a group stage with no result and no called game; a drop in any other stage does nothing and
// says nothing.
TEST_F(TimePlanView, AGameDroppedOnAnotherGameOfTheListExchangesTheRoundsOfAFreshGroupOnly)
{
    view = open(twoDaysWithFreshStagesSql());
    ASSERT_NE(view, nullptr);
    const auto rounds = [&](long dragged, long target) {
        return zortest::QueryRawText(
            path, QStringLiteral("SELECT group_concat(Round, '/') FROM (SELECT Round FROM Games WHERE ID IN (%1, %2) "
                                 "ORDER BY ID = %2)")
                      .arg(dragged)
                      .arg(target));
    };
    const struct
    {
        const char* what;
        long dragged, target;
        bool asked;          // the exchange dialog with the two rounds, answered "Ja"
        const char* rounds;  // the dragged game's round and the target's afterwards
    } cases[] = {
        {"a group not started", 1303, 1301, true, "1/2"},
        {"a group with results", 1003, 1001, false, "2/1"},
        {"a Swiss stage not started", 1402, 1401, false, "2/1"},
        {"a bracket", 1103, 1101, false, "2/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype asked = port.Asked<ExchangeRoundsRequest>().size();
        if (c.asked)
            port.AnswerDialog<ExchangeRoundsRequest>(IDOK, [](ExchangeRoundsRequest& r) {
                EXPECT_EQ(r.firstRound, 2);
                EXPECT_EQ(r.secondRound, 1);
                EXPECT_TRUE(r.fixed);
            });
        dragToListRow(c.dragged, c.target);
        EXPECT_EQ(port.Asked<ExchangeRoundsRequest>().size(), asked + (c.asked ? 1 : 0));
        EXPECT_EQ(rounds(c.dragged, c.target), QString::fromLatin1(c.rounds));
    }
    EXPECT_TRUE(port.Boxes().isEmpty());
    port.VerifyAllUsed();
}

TEST_F(TimePlanView, RefreshLeavesAFinishedStageWithAPlayedFollowUpAsItIs)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    const QString query = QStringLiteral(
        "SELECT (SELECT group_concat(ID || '|' || Name || '|' || ifnull(ParticipCnt, '') || '|' || ifnull(Status, ''), "
        "';') FROM Competitions) || '#' || (SELECT COUNT(*) FROM Games) || '#' || (SELECT COUNT(*) FROM CompPlayers) "
        "|| '#' || (SELECT group_concat(ID || ':' || ifnull(ResultWon, '') || ':' || ifnull(RefID1, ''), ';') FROM "
        "Games WHERE SubCompID = 202)");
    const QString before = zortest::QueryRawText(path, query);
    EXPECT_TRUE(frame->Router()->Execute(ID_VIEW_REFRESH));
    QCoreApplication::processEvents();
    EXPECT_EQ(zortest::QueryRawText(path, query), before);
}

TEST_F(TimePlanView, InsertedStartTimesNeedAnIntervalOfAtLeastOneMinute)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    using zor::timeplan::InsertTimesRequest;
    const QStringList before = rowTexts();
    view->Grid().Ctrl()->selectRow(rowOf(timeText(1, 9, 0)));
    port.AnswerDialog<InsertTimesRequest>(IDOK, [](InsertTimesRequest& r) { r.interval = 0; });
    port.ExpectBox(Expect::Text(QStringLiteral("mindestens 1 Minute")));
    view->Grid().Ctrl()->setFocus();
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_INSERT_TIMES));
    EXPECT_EQ(rowTexts(), before);
    // From 09:00 to the next row, 09:30, every ten minutes: 09:10 and 09:20 follow 09:00.
    port.AnswerDialog<InsertTimesRequest>(IDOK, [](InsertTimesRequest& r) { r.interval = 10; });
    view->Grid().Ctrl()->setFocus();
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_INSERT_TIMES));
    const QStringList after = rowTexts();
    const int nine = int(after.indexOf(timeText(1, 9, 0)));
    ASSERT_GE(nine, 0);
    EXPECT_EQ(after.mid(nine, 4),
              (QStringList{timeText(1, 9, 0), timeText(1, 9, 10), timeText(1, 9, 20), timeText(1, 9, 30)}));
    EXPECT_EQ(after.size(), before.size() + 2);
}

// OK of "Zeiten in Zeitplan einfügen" is on exactly while both texts read as start times (date parts from the
// start) and the two times differ; the interval is not its business.
TEST_F(TimePlanView, InsertTimesOkNeedsTwoReadableTimesThatDiffer)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    using zor::timeplan::InsertTimesRequest;
    view->Grid().Ctrl()->selectRow(rowOf(timeText(1, 9, 0)));
    const QString nine = timeText(1, 9, 0);
    const QString half = timeText(1, 9, 30);
    const struct
    {
        const char* what;
        QString start, end, interval;
        bool ok;
    } cases[] = {
        {"two times", nine, half, QStringLiteral("30"), true},
        {"equal texts", nine, nine, QStringLiteral("30"), false},
        {"the same time written otherwise", nine, nine + QStringLiteral(":00"), QStringLiteral("30"), false},
        {"an unreadable end", nine, QStringLiteral("Mittag"), QStringLiteral("30"), false},
        {"an unreadable start", QStringLiteral("25:99"), half, QStringLiteral("30"), false},
        {"an empty end", nine, QString(), QStringLiteral("30"), false},
        {"an interval of 0", nine, half, QStringLiteral("0"), true},
        {"no interval", nine, half, QString(), true},
    };
    bool asked = false;
    port.AnswerDialog<InsertTimesRequest>(IDCANCEL, [&](InsertTimesRequest& r) {
        asked = true;
        CInsertTimesDlg dlg(frame);
        dlg.m_strStart = r.start;
        dlg.m_strEnd = r.end;
        dlg.m_nInterval = r.interval;
        // The view's reading, as the command hands it to the dialog (the scripted port passes the wire form).
        dlg.m_readTime = [this](const QString& text) -> std::optional<double> {
            double time = 0;
            const ITimePlanHost* host = view;
            return host->parseTime(text, time) ? std::optional<double>(time) : std::nullopt;
        };
        QTimer::singleShot(0, &dlg, [&] {
            auto* ok = dlg.GetDlgItem<QPushButton>(IDOK);
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(ok->isEnabled()) << "the row's time and the next row's";
            for (const auto& c : cases) {
                SCOPED_TRACE(c.what);
                dlg.GetDlgItem<QLineEdit>(IDC_TP_START)->setText(c.start);
                dlg.GetDlgItem<QLineEdit>(IDC_TP_END)->setText(c.end);
                dlg.GetDlgItem<QLineEdit>(IDC_TP_INTERVAL)->setText(c.interval);
                EXPECT_EQ(ok->isEnabled(), c.ok);
            }
            dlg.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
    });
    view->Grid().Ctrl()->setFocus();
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_INSERT_TIMES));
    EXPECT_TRUE(asked);
    // Without a reader (no document) OK stays off.
    CInsertTimesDlg bare(frame);
    bare.m_strStart = nine;
    bare.m_strEnd = half;
    QTimer::singleShot(0, &bare, [&] {
        EXPECT_FALSE(bare.GetDlgItem<QPushButton>(IDOK)->isEnabled());
        bare.EndDialog(IDCANCEL);
    });
    bare.DoModal();
}

// Start times typed before the selected row go before it, not after it.
TEST_F(TimePlanView, StartTimesInsertedBeforeTheSelectedRowStandBeforeIt)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    using zor::timeplan::InsertTimesRequest;
    const QStringList before = rowTexts();
    view->Grid().Ctrl()->selectRow(rowOf(timeText(1, 9, 0)));
    port.AnswerDialog<InsertTimesRequest>(IDOK, [this](InsertTimesRequest& r) {
        r.start = timeText(1, 8, 0);
        r.end = timeText(1, 8, 40);
        r.interval = 20;
    });
    view->Grid().Ctrl()->setFocus();
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_INSERT_TIMES));
    const QStringList after = rowTexts();
    ASSERT_EQ(after.size(), before.size() + 3);
    const int eight = int(after.indexOf(timeText(1, 8, 0)));
    ASSERT_GE(eight, 0);
    EXPECT_EQ(after.mid(eight, 4),
              (QStringList{timeText(1, 8, 0), timeText(1, 8, 20), timeText(1, 8, 40), timeText(1, 9, 0)}));
    // The grid's own rows show the same order.
    for (int r = 0; r < after.size(); ++r)
        EXPECT_EQ(view->Grid().Ctrl()->item(r, 0) ? view->Grid().Ctrl()->item(r, 0)->text() : QString(), after.at(r))
            << r;
}

// The final of a bracket without a stored first place is its final, in the grid and the list.
TEST_F(TimePlanView, TheFinalOfABracketWithoutAFirstPlaceIsLabelledF)
{
    view = open(twoDaysSql() + QStringLiteral("\nUPDATE SubCompetitions SET FirstPlace = NULL WHERE ID = 202;"));
    ASSERT_NE(view, nullptr);
    const int noon = rowOf(timeText(1, 12, 0));
    ASSERT_GE(noon, 0);
    ASSERT_EQ(view->Grid().Model().Cell(noon, 1).gameId, 1103);
    EXPECT_EQ(view->Grid().Model().Cell(noon, 1).label, QStringLiteral("H E ErP1 F"));
    const int listRow = view->ListRowOf(1103);
    ASSERT_GE(listRow, 0);
    EXPECT_EQ(view->GetList()->GetItemText(listRow, view->GetVisibleColumnPos(CTimePlanView::ColRound)),
              QStringLiteral("F"));
}

// A team tournament with two tables per match on tables 5 to 12.
QString teamSql()
{
    QStringList sql;
    sql << QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, "
                          "TourneyCity, TourneyYear, TourneyStartDate, TablesPerMatch) VALUES ('12.0.0.0', 3, "
                          "'Mannschaftsturnier', 'Herren', 'Neustadt', '2024/25', %1, 2);")
               .arg(sqlTime(1, 0, 0));
    for (int t = 5; t <= 12; ++t)
        sql << QStringLiteral("INSERT INTO Tables (TableNum, Disabled) VALUES (%1, 0);").arg(t);
    sql << QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, "
                          "StartDate) VALUES (700, 'Herren Mannschaft', 'Herren Mannschaft', 1, 1, 4, 2, %1);")
               .arg(sqlTime(1, 10, 0));
    sql << QStringLiteral("INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt) VALUES "
                          "(710, 700, 'Gruppe 1', 1, 4);");
    sql << QStringLiteral("INSERT INTO Teams (ID, Name) VALUES (1, 'TTC Nord'), (2, 'SV Süd'), (3, 'TV Ost'), "
                          "(4, 'DJK West');");
    sql << QStringLiteral("INSERT INTO CompTeams (ID, Name, PartID1, CompID, SubCompID) VALUES "
                          "(801, 'TTC Nord', 1, 700, 710), (802, 'SV Süd', 2, 700, 710), (803, 'TV Ost', 3, 700, 710), "
                          "(804, 'DJK West', 4, 700, 710);");
    sql << QStringLiteral("INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, OnlyForClickTT, "
                          "ResultTakenOver, ExchangeTeamAB) VALUES (7001, 710, 1, 1, 801, 802, 0, 0, 0), "
                          "(7002, 710, 1, 2, 803, 804, 0, 0, 0);");
    return sql.join(QLatin1Char('\n'));
}

TEST_F(TimePlanView, ATeamMatchTakesTwoNeighbouringTables)
{
    view = open(teamSql());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TablesPerMatch(), 2);
    // The sides are the competition's teams.
    const int row = view->ListRowOf(7001);
    ASSERT_GE(row, 0);
    EXPECT_EQ(view->GetList()->GetItemText(row, view->GetVisibleColumnPos(CTimePlanView::ColSideA)), "TTC Nord");
    EXPECT_EQ(view->GetList()->GetItemText(row, view->GetVisibleColumnPos(CTimePlanView::ColSideB)), "SV Süd");
    CTimeGridCtrl* grid = view->Grid().Ctrl();
    ASSERT_EQ(grid->columnCount(), 9);
    QStringList headers;
    for (int c = 1; c < grid->columnCount(); ++c)
        headers << grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, (QStringList{"5", "6", "7", "8", "9", "10", "11", "12"}));
    const int ten = rowOf(timeText(1, 10, 0));
    ASSERT_GE(ten, 0);
    // Dropped on the last table: paired with the one before it.
    dragToCell(7001, ten, 8);
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT PlannedTable1 || '/' || PlannedTable2 FROM "
                                                         "TeamMatches WHERE ID = 7001")),
              QStringLiteral("11/12"));
    EXPECT_EQ(view->Grid().Model().Cell(ten, 7).gameId, 7001);
    EXPECT_EQ(view->Grid().Model().Cell(ten, 8).gameId, 7001);
    // The next match dropped on the time column takes the first free pair.
    dragToCell(7002, ten, 0);
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT PlannedTable1 || '/' || PlannedTable2 FROM "
                                                         "TeamMatches WHERE ID = 7002")),
              QStringLiteral("5/6"));
}

// Leaving a start-time or table cell of the game list checks it at once: a refusal keeps the focus in it (-1),
// an accepted text is written in its form; emptying table 1 of a match on two tables empties table 2 too.
TEST_F(TimePlanView, LeavingAStartTimeOrTableCellChecksIt)
{
    view = open(teamSql());
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    const int row = view->ListRowOf(7001);
    ASSERT_GE(row, 0);
    list->CreateEditCtrls(row);
    ASSERT_TRUE(list->IsEditing());
    const auto editor = [&](int column) { return list->GetCtrlElem(view->GetVisibleColumnPos(column)); };
    ASSERT_NE(editor(CTimePlanView::ColTime), nullptr);
    ASSERT_NE(editor(CTimePlanView::ColTable2), nullptr);
    const QString ten = timeText(1, 10, 0);
    const struct
    {
        const char* what;
        int column;
        QString typed, table1, table2;  // the cell's text; the table editors before
        const char* message;            // the box's text, none when accepted
        int result;
        QString after, table2After;
    } cases[] = {
        {"a start time", CTimePlanView::ColTime, QStringLiteral(" ") + ten, {}, {}, nullptr, 0, ten, {}},
        {"no start time", CTimePlanView::ColTime, {}, {}, {}, nullptr, 0, {}, {}},
        {"an unreadable start time",
         CTimePlanView::ColTime,
         QStringLiteral("Mittag"),
         {},
         {},
         "Ungültige Startzeit 'Mittag'.",
         -1,
         QStringLiteral("Mittag"),
         {}},
        {"a table", CTimePlanView::ColTable1, QStringLiteral(" 07"), {}, {}, nullptr, 0, QStringLiteral("7"), {}},
        {"a table without a record",
         CTimePlanView::ColTable1,
         QStringLiteral("3"),
         {},
         {},
         "Ungültige Tisch-Nummer: '3'",
         -1,
         QStringLiteral("3"),
         {}},
        {"table 2 as table 1",
         CTimePlanView::ColTable2,
         QStringLiteral("7"),
         QStringLiteral("7"),
         {},
         "Identische Tisch-Nummern: '7'",
         -1,
         QStringLiteral("7"),
         QStringLiteral("7")},
        {"table 1 emptied beside table 2", CTimePlanView::ColTable1, {}, {}, QStringLiteral("8"), nullptr, -1, {}, {}},
        {"table 1 empty, table 2 empty", CTimePlanView::ColTable1, {}, {}, {}, nullptr, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor(CTimePlanView::ColTable1)->SetText(c.table1);
        editor(CTimePlanView::ColTable2)->SetText(c.table2);
        editor(c.column)->SetText(c.typed);
        const int boxes = int(port.Texts().size());
        if (c.message)
            port.ExpectBox(Expect::Text(QString::fromUtf8(c.message)));
        const unsigned id = listview::kCellEditorBaseId + unsigned(view->GetVisibleColumnPos(c.column));
        IRepListListener* listener = view;
        EXPECT_EQ(listener->OnCellCheck(list, id, nullptr), c.result);
        EXPECT_EQ(int(port.Texts().size()), boxes + (c.message ? 1 : 0));
        EXPECT_EQ(editor(c.column)->GetText(), c.after);
        if (c.column != CTimePlanView::ColTable2) {
            EXPECT_EQ(editor(CTimePlanView::ColTable2)->GetText(), c.table2After);
        }
    }
    list->DeleteEditCtrls(false);
}

// The legend is one modeless window: "Übernehmen" stores and renames the grid
// labels while it stays open; "Schließen" hides it and discards what was not
// applied; the command shows the same window again, reloaded.
TEST_F(TimePlanView, TheLegendAppliedRenamesTheGridLabels)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    const int nine = rowOf(timeText(1, 9, 0));
    ASSERT_EQ(view->Grid().Model().Cell(nine, 1).label, QStringLiteral("H E Vr 1-R1"));
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_LEGEND));
    CLegendDlg* dlg = view->Commands().LegendWindow();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isModal());
    CRepListCtrl& list = dlg->List();
    const int row = list.FindItemID(100);
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.GetItemText(row, 0), QStringLiteral("H E Vr"));
    // The men's abbreviation typed anew (too long): two clicks, not a double click, open its editor.
    qint64 now = 1000000;
    list.SetClock([&now] { return now; });
    const auto typeAbbreviation = [&](const QString& text) {
        now += 5000;
        QRect cell;
        list.Geometry().GetSubItemRect(row, 0, 0, &cell);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
        now += 5000;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(list.IsEditing());
        QLineEdit* editor = list.GetEditCtrl(0);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
    };
    typeAbbreviation(QStringLiteral("HVorrunde-Lang"));
    picture(dlg, "timeplan-legend.png");
    dlg->GetDlgItem<QRadioButton>(IDC_TP_FONT_NORMAL)->click();
    // "Übernehmen" commits the open editor, stores and rebuilds; the window stays open.
    QTest::mouseClick(dlg->GetDlgItem(IDC_TP_LEGEND_APPLY), Qt::LeftButton);
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Abbreviation FROM Competitions WHERE ID = 100")),
              QStringLiteral("HVorrund"));
    EXPECT_EQ(view->Grid().Model().Cell(rowOf(timeText(1, 9, 0)), 1).label, QStringLiteral("HVorrund 1-R1"));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(list.GetItemText(row, 0), QStringLiteral("HVorrund"));
    EXPECT_EQ(CRegistry().GetProfileInt(QStringLiteral("ViewTimePlan"), QStringLiteral("SmallFont"), 1), 0);

    // Typed, then "Schließen": nothing stored; the command shows the same window with what is stored.
    typeAbbreviation(QStringLiteral("XY"));
    QTest::mouseClick(dlg->GetDlgItem(IDCANCEL), Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_LEGEND));
    EXPECT_EQ(view->Commands().LegendWindow(), dlg) << "made once";
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(list.GetItemText(list.FindItemID(100), 0), QStringLiteral("HVorrund"));
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Abbreviation FROM Competitions WHERE ID = 100")),
              QStringLiteral("HVorrund"));
    QTest::mouseClick(dlg->GetDlgItem(IDCANCEL), Qt::LeftButton);
    list.SetClock([] { return QDateTime::currentMSecsSinceEpoch(); });
}

TEST_F(TimePlanView, InitialiseInTheLegendStoresNothingUntilApplied)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET Abbreviation = 'HEV' WHERE ID = 100"));
    CRegistry().WriteProfileInt(QStringLiteral("ViewTimePlan"), QStringLiteral("SmallFont"), 0);
    CRegistry().WriteProfileInt(QStringLiteral("ViewTimePlan"), QStringLiteral("MarkColor"), 0x123456);
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_LEGEND));
    CLegendDlg* dlg = view->Commands().LegendWindow();
    ASSERT_NE(dlg, nullptr);
    const int row = dlg->List().FindItemID(100);
    ASSERT_GE(row, 0);
    EXPECT_EQ(dlg->List().GetItemText(row, 0), QStringLiteral("HEV"));
    QTest::mouseClick(dlg->GetDlgItem(IDC_TP_LEGEND_RESET), Qt::LeftButton);
    EXPECT_EQ(dlg->List().GetItemText(row, 0), QStringLiteral("H E Vr"));
    EXPECT_EQ(dlg->MarkRect()->GetFillColor(), QColor(0, 255, 0));
    EXPECT_TRUE(dlg->IsDlgButtonChecked(IDC_TP_FONT_NARROW));
    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Abbreviation FROM Competitions WHERE ID = 100")),
              QStringLiteral("HEV"));
    EXPECT_EQ(CRegistry().GetProfileInt(QStringLiteral("ViewTimePlan"), QStringLiteral("SmallFont"), 1), 0);
    EXPECT_EQ(CRegistry().GetProfileInt(QStringLiteral("ViewTimePlan"), QStringLiteral("MarkColor"), 0), 0x123456);
}

TEST_F(TimePlanView, TablesBlockedForThePlanByTheDialog)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    using gamelist::BlockTablesRequest;
    zortest::ExecRaw(path, QStringLiteral("UPDATE Tables SET Blocked = -1 WHERE TableNum = 2"));
    port.AnswerDialogBy(zor::DialogName<BlockTablesRequest>(), [&](QVariantMap& data) {
        const BlockTablesRequest request = zor::RequestFromWire<BlockTablesRequest>(data);
        EXPECT_TRUE(request.timePlan);
        EXPECT_EQ(request.blocked, QList<int>{16});
        CBlockTablesDlg dlg(request, frame);
        QTimer::singleShot(0, &dlg, [&] {
            CRepListCtrl& list = dlg.List();
            ASSERT_EQ(list.GetItemCount(), 16);
            EXPECT_EQ(list.GetItemText(15, 1), QStringLiteral("gesperrt"));
            EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("frei"));
            auto clickCheck = [&](int row) {
                list.Geometry().EnsureVisible(row, false);
                QRect rect;
                list.Geometry().GetItemRect(row, &rect, LVIR_BOUNDS);
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 3, rect.center().y()));
            };
            // "Sperren aufheben", then "Zurücksetzen": the stored state again.
            QTest::mouseClick(dlg.GetDlgItem(IDC_TP_UNBLOCK_ALL), Qt::LeftButton);
            EXPECT_FALSE(list.GetCheck(15));
            EXPECT_EQ(list.GetItemText(15, 1), QStringLiteral("frei"));
            QTest::mouseClick(dlg.GetDlgItem(IDC_TP_BLOCK_RESET), Qt::LeftButton);
            EXPECT_TRUE(list.GetCheck(15));
            // Table 3 ticked, table 16 freed.
            clickCheck(2);
            EXPECT_TRUE(list.GetCheck(2));
            EXPECT_EQ(list.GetItemText(2, 1), QStringLiteral("gesperrt"));
            clickCheck(15);
            // A click on a row's text neither ticks nor selects it: rows are never selected.
            QRect text;
            list.Geometry().GetSubItemRect(5, 1, LVIR_BOUNDS, &text);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, text.center());
            list.SetItemState(6, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            EXPECT_EQ(list.GetSelectedCount(), 0u);
            EXPECT_FALSE(list.GetCheck(5));
            picture(&dlg, "timeplan-block-tables.png");
            QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
        });
        const int result = dlg.DoModal();
        BlockTablesRequest answer = dlg.Result();
        zor::AnswersToWire(answer, data);
        return result;
    });
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_BLOCK_TABLES));
    EXPECT_EQ(
        zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(TableNum || ':' || (Blocked <> 0) || "
                                                   "(Disabled <> 0), ' ') FROM Tables WHERE TableNum IN (2, 3, 16)")),
        QStringLiteral("2:10 3:01 16:00"));
    // The grid shows it at once: table 3's empty cells blocked, table 16's free.
    const int ten = rowOf(timeText(1, 10, 0));
    EXPECT_TRUE(view->Grid().Model().IsBlocked(ten, 3) || !view->Grid().Model().IsFree(ten, 3));
    const int thirteen = rowOf(timeText(2, 13, 0));
    EXPECT_TRUE(view->Grid().Model().IsBlocked(thirteen, 3));
    EXPECT_FALSE(view->Grid().Model().IsBlocked(thirteen, 16));
    picture(view, "timeplan-blocked.png");
}

// Each plan keeps the column its own context menu was opened on: blocking a
// table from one plan's menu blocks that column, whatever column another
// plan's menu was opened on since.
TEST_F(TimePlanView, EachPlanBlocksTheColumnOfItsOwnContextMenu)
{
    CTimePlanView* first = view = open(twoDaysSql());
    ASSERT_NE(first, nullptr);
    const QString firstPath = path;
    CTimePlanView* second = open(twoDaysSql(), QStringLiteral("Zeitplan-2.zorx"));
    ASSERT_NE(second, nullptr);
    const int thirteen = rowOf(timeText(2, 13, 0));
    ASSERT_GE(thirteen, 0);
    first->Grid().Ctrl()->clearSelection();
    contextMenuAt(first, thirteen, 3);
    contextMenuAt(second, thirteen, 5);
    EXPECT_TRUE(first->OnCmdMsg(ID_TP_BLOCK_TABLE, 0, nullptr));
    EXPECT_EQ(zortest::QueryRawText(firstPath, QStringLiteral("SELECT group_concat(TableNum || ':' || (Disabled <> 0), "
                                                              "' ') FROM Tables WHERE TableNum IN (3, 5)")),
              QStringLiteral("3:1 5:0"));
    EXPECT_TRUE(first->Grid().Model().IsBlocked(thirteen, 3));
    EXPECT_FALSE(first->Grid().Model().IsBlocked(thirteen, 5));
}

TEST_F(TimePlanView, ColumnWidthsAreEqualisedByTheResizedColumn)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    CTimeGridCtrl* grid = view->Grid().Ctrl();
    grid->setColumnWidth(5, 97);
    CRepListCtrl* list = view->GetList();
    const int sideA = view->GetVisibleColumnPos(CTimePlanView::ColSideA);
    const int sideB = view->GetVisibleColumnPos(CTimePlanView::ColSideB);
    list->SetColumnWidth(sideA, 120);
    list->SetColumnWidth(sideB, 260);
    list->SetColumnWidth(view->GetVisibleColumnPos(CTimePlanView::ColTime), 133);
    list->setFocus();
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_EQUAL_WIDTHS));
    for (int c = 1; c < grid->columnCount(); ++c)
        EXPECT_EQ(grid->columnWidth(c), 97) << c;
    EXPECT_EQ(list->GetColumnWidth(sideA), 260);
    EXPECT_EQ(list->GetColumnWidth(sideB), 260);
    EXPECT_EQ(grid->columnWidth(0), 133);
}

// A plan without stored widths opens with the built-in ones; the options' "all columns back" word (the whole
// options word) brings the list's and the grid's widths back after they were changed.
TEST_F(TimePlanView, BuiltInWidthsAtTheStartAndAfterTheColumnsReset)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    CTimeGridCtrl* grid = view->Grid().Ctrl();
    CRepListCtrl* list = view->GetList();
    const int listWidths[] = {70, 30, 30, 160, 80, 30, 30, 250, 20, 250};
    const auto expectBuiltIn = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_GT(grid->columnCount(), 2);
        EXPECT_EQ(grid->columnWidth(0), 70);
        for (int c = 1; c < grid->columnCount(); ++c)
            EXPECT_EQ(grid->columnWidth(c), 50) << c;
        for (int c = CTimePlanView::ColTime; c <= CTimePlanView::ColSideB; ++c) {
            if (!view->Columns().IsShown(c))
                continue;
            // The header keeps a least width of its own (the "-" column).
            EXPECT_EQ(list->GetColumnWidth(view->GetVisibleColumnPos(c)),
                      std::max(listWidths[c], list->header()->minimumSectionSize()))
                << c;
        }
    };
    expectBuiltIn("opened");
    grid->setColumnWidth(0, 133);
    grid->setColumnWidth(3, 97);
    list->SetColumnWidth(view->GetVisibleColumnPos(CTimePlanView::ColSideA), 120);
    doc->AnnounceChange(hint::RebuildColumns);
    QCoreApplication::processEvents();
    expectBuiltIn("after the reset");
}

// The selection colours: the grid's from "ViewTimePlan", the game list's mask from "ViewMatches", light grey
// where the profile names none.
TEST_F(TimePlanView, TheSelectionColoursComeFromTheProfile)
{
    const struct
    {
        const char* what;
        int grid, list;  // stored values, -1: none
        QColor gridColour, listMask;
    } cases[] = {
        {"none stored", -1, -1, QColor(192, 192, 192), QColor(192, 192, 192)},
        {"both stored", 0x00FFFF, 0x808080, QColor(255, 255, 0), QColor(128, 128, 128)},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRegistry reg;
        if (c.grid >= 0)
            reg.WriteProfileInt(QStringLiteral("ViewTimePlan"), QStringLiteral("HighLightMask"), c.grid);
        if (c.list >= 0)
            reg.WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("HighLightMask"), c.list);
        view = open(twoDaysSql(), QStringLiteral("Farben%1.zorx").arg(++file));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Grid().Ctrl()->palette().color(QPalette::Active, QPalette::Highlight), c.gridColour);
        EXPECT_EQ(view->GetList()->HighLightMask(), c.listMask);
    }
}

// A team tournament's tables per match changed on the options page while the plan is open: the table
// columns follow at once ("Tisch" alone, or "Tisch 1" and "Tisch 2"); a word without the game lists' bits
// changes nothing.
TEST_F(TimePlanView, TheTableColumnsFollowTheTablesPerMatchWhileOpen)
{
    view = open(teamSql());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->TablesPerMatch(), 2);
    const auto tableHeaders = [this] {
        QStringList headers;
        for (int c : {int(CTimePlanView::ColTable1), int(CTimePlanView::ColTable2)})
            if (view->Columns().IsShown(c))
                headers << view->GetList()->GetColumnHeading(view->GetVisibleColumnPos(c));
        return headers;
    };
    EXPECT_EQ(tableHeaders(), (QStringList{"Tisch 1", "Tisch 2"}));
    const struct
    {
        int tables;
        long word;
        QStringList headers;
    } steps[] = {
        {1, hint::Tables, {"Tisch 1", "Tisch 2"}},
        {1, hint::Tables | hint::CurrentList, {"Tisch"}},
        {2, hint::Tables | hint::CallableList, {"Tisch 1", "Tisch 2"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.word);
        doc->SetTablesPerMatch(step.tables);
        doc->AnnounceChange(step.word);
        QCoreApplication::processEvents();
        EXPECT_EQ(tableHeaders(), step.headers);
    }
    EXPECT_EQ(view->TablesPerMatch(), 2);
}

TEST_F(TimePlanView, ThePlanPrintsTheChosenCompetitionsGames)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    const QString pdf = QDir(zortest::PrintFolder(QStringLiteral("timeplan"))).filePath(QStringLiteral("zeitplan.pdf"));
    QFile::remove(pdf);
    const zortest::PdfPrinters printers([pdf] { return pdf; });
    // Nothing chosen yet: the print command prints nothing and asks nothing.
    EXPECT_TRUE(frame->Router()->Execute(ID_FILE_PRINT));
    port.AnswerDialog<CompetitionChoiceRequest>(IDOK, [](CompetitionChoiceRequest& r) {
        r.SetChosen({{QStringLiteral("Herren Einzel (Vorrunde)"), 100}});
    });
    port.AnswerDialog<zor::printing::PrintSetupRequest>(IDOK, [](zor::printing::PrintSetupRequest& r) {
        EXPECT_EQ(r.key, QStringLiteral("PrintTimePlan"));
        EXPECT_GE(r.pages, 1);
    });
    QAction* item = frame->Router()->Action(ID_TP_PRINT_PLAN);
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_NE(view->Commands().Printout(), nullptr);
    EXPECT_FALSE(view->Commands().Printout()->Games().isEmpty());
    for (const tpprint::ListedGame& g : view->Commands().Printout()->Games())
        EXPECT_EQ(g.compID, 100);
    GetZorLibApp()->SetPrinter(nullptr);  // finishes the file
    const QString text = zortest::PdfText(pdf, 0, true);
    for (const char* expected : {"Zeitplan", "Herren Einzel (Vorrunde)", "Gruppe 1:", "Runde 1:", "Seite 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(zortest::ReadPdf(pdf).landscape);
    zortest::KeepPicture(pdf);
}

TEST_F(TimePlanView, TheMatrixPrintsTheGridWithItsLegend)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    const QString pdf =
        QDir(zortest::PrintFolder(QStringLiteral("timeplan"))).filePath(QStringLiteral("zeitplan-matrix.pdf"));
    QFile::remove(pdf);
    const zortest::PdfPrinters printers([pdf] { return pdf; });
    port.AnswerDialog<zor::printing::PrintSetupRequest>(
        IDOK, [](zor::printing::PrintSetupRequest& r) { EXPECT_EQ(r.key, QStringLiteral("PrintTimeMatrix")); });
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_PRINT_MATRIX));
    GetZorLibApp()->SetPrinter(nullptr);
    ASSERT_NE(view->Commands().Printout(), nullptr);
    const QString text = zortest::PdfText(pdf, 0, true);
    for (const char* expected : {"Zeitplan", "Startzeit", "Legende", "Achtelfinale", "Hauptrunde", "16"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(zortest::ReadPdf(pdf).pages, view->Commands().Printout()->MatrixLayout().count);
    zortest::KeepPicture(pdf);
}

// "Drucker einrichten..." of the File menu offers the plan and the matrix; the
// matrix then prints with the orientation set up for it.
TEST_F(TimePlanView, TheFileMenuSetsUpTheMatrixsPrinterAndTheMatrixPrintsWithIt)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    const QString pdf = QDir(zortest::PrintFolder(QStringLiteral("timeplan"))).filePath(QStringLiteral("set-up.pdf"));
    QFile::remove(pdf);
    const zortest::PdfPrinters printers([pdf] { return pdf; });
    QAction* setUp = zortest::MenuBarItem(frame->menuBar(), QStringLiteral("&Datei"), ID_FILE_PRINT_SETUP);
    ASSERT_NE(setUp, nullptr);
    frame->Router()->UpdateAll();
    ASSERT_TRUE(setUp->isEnabled());
    port.AnswerDialog<zor::printing::PrintFuncSelectRequest>(IDOK, [](zor::printing::PrintFuncSelectRequest& r) {
        EXPECT_EQ(r.functions,
                  QStringList({QStringLiteral("Zeitplan drucken"), QStringLiteral("Zeitplan-Matrix drucken")}));
        r.selected = 1;
    });
    port.AnswerDialog<zor::printing::PageSetupRequest>(IDOK, [](zor::printing::PageSetupRequest& r) {
        EXPECT_EQ(r.key, QStringLiteral("PrintTimeMatrix"));
        r.orientation = 2;
    });
    setUp->trigger();

    port.AnswerDialog<zor::printing::PrintSetupRequest>(IDOK, [](zor::printing::PrintSetupRequest& r) {
        EXPECT_EQ(r.key, QStringLiteral("PrintTimeMatrix"));
        EXPECT_EQ(r.orientation, 2) << "the print dialog opens on the set-up";
    });
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_PRINT_MATRIX));
    GetZorLibApp()->SetPrinter(nullptr);  // finishes the file
    EXPECT_TRUE(zortest::ReadPdf(pdf).landscape);
}

// The tool bar's print button drops down the plan and the matrix. Start times every ten
// minutes from 09:00 to 19:00 make two bands of rows; printed in portrait the 16 tables split
// into 1-8 and 9-16: four pages, the legend below the last band. (Left to choose, the matrix
// takes landscape here: all tables on one page width, three pages.)
TEST_F(TimePlanView, ThePrintButtonDropsDownThePlanAndTheMatrixOfSixteenTablesOnFourPages)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->GetToolBarId(), unsigned(IDR_TIMEPLAN));
    view->Grid().Ctrl()->selectRow(rowOf(timeText(1, 9, 0)));
    port.AnswerDialog<zor::timeplan::InsertTimesRequest>(IDOK, [this](zor::timeplan::InsertTimesRequest& r) {
        r.end = timeText(1, 19, 0);
        r.interval = 10;
    });
    view->Grid().Ctrl()->setFocus();
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_INSERT_TIMES));
    ASSERT_GT(view->Grid().Model().RowCount(), 60);

    const QString pdf =
        QDir(zortest::PrintFolder(QStringLiteral("timeplan"))).filePath(QStringLiteral("matrix-16.pdf"));
    QFile::remove(pdf);
    const zortest::PdfPrinters printers([pdf] { return pdf; });
    port.AnswerDialog<zor::printing::PrintSetupRequest>(IDOK, [](zor::printing::PrintSetupRequest& r) {
        EXPECT_EQ(r.key, QStringLiteral("PrintTimeMatrix"));
        r.orientation = 1;
        // Every page of the count for portrait (the offered count was made for automatic).
        r.fromPage = 1;
        r.toPage = 9999;
    });
    auto* print =
        qobject_cast<QToolButton*>(frame->GetToolBar()->widgetForAction(frame->Router()->Action(ID_TP_PRINT_CHOICE)));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->toolTip(), QStringLiteral("Zeitplan oder Zeitplan-Matrix drucken"));
    picture("zeitplan-werkzeugleiste.png");
    const QStringList texts = dropDown(print, [](const QStringList& items) {
        return int(items.indexOf(QStringLiteral("Zeitplan-&Matrix drucken...")));
    });
    EXPECT_EQ(texts,
              QStringList({QStringLiteral("&Zeitplan drucken..."), QStringLiteral("Zeitplan-&Matrix drucken...")}));
    GetZorLibApp()->SetPrinter(nullptr);
    zortest::KeepPicture(pdf);
    const zortest::PdfFacts facts = zortest::ReadPdf(pdf);
    ASSERT_EQ(facts.pages, 4);
    EXPECT_FALSE(facts.landscape);
    // The header row of each page: the start-time column and its eight tables.
    static const QRegularExpression left(QStringLiteral("Startzeit\\s+1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8\\s*\\n"));
    static const QRegularExpression right(
        QStringLiteral("Startzeit\\s+9\\s+10\\s+11\\s+12\\s+13\\s+14\\s+15\\s+16\\s*\\n"));
    for (int page = 1; page <= 4; ++page) {
        const QString text = zortest::PdfText(pdf, page, true);
        EXPECT_TRUE(text.contains(page % 2 == 1 ? left : right)) << page << "\n" << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Legende")), page > 2) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1").arg(page))) << page;
    }
}

// "Print directly" prints the next printout without the print dialog, once.
TEST_F(TimePlanView, PrintDirectlySkipsThePrintDialogOfTheNextPrintOnly)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    const QString pdf = QDir(zortest::PrintFolder(QStringLiteral("timeplan"))).filePath(QStringLiteral("direkt.pdf"));
    QFile::remove(pdf);
    const zortest::PdfPrinters printers([pdf] { return pdf; });
    EXPECT_TRUE(frame->Router()->Execute(ID_FILE_PRINT_DIRECT));
    // No print dialog is scripted: the port fails the test if one is asked.
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_PRINT_MATRIX));
    GetZorLibApp()->SetPrinter(nullptr);
    EXPECT_FALSE(port.DialogsAsked().contains(zor::DialogName<zor::printing::PrintSetupRequest>()));
    EXPECT_GE(zortest::ReadPdf(pdf).pages, 1);
    port.AnswerDialog<zor::printing::PrintSetupRequest>(
        IDOK, [](zor::printing::PrintSetupRequest& r) { EXPECT_EQ(r.key, QStringLiteral("PrintTimeMatrix")); });
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_PRINT_MATRIX));
    GetZorLibApp()->SetPrinter(nullptr);
    EXPECT_TRUE(port.DialogsAsked().contains(zor::DialogName<zor::printing::PrintSetupRequest>()));
}

// No command of the time plan's menus is left without a handler (the router would grey it silently).
TEST_F(TimePlanView, EveryCommandOfItsMenusHasAHandler)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    QList<unsigned> ids;
    std::function<void(const QList<zor::MenuItemTemplate>&)> collect = [&](const QList<zor::MenuItemTemplate>& items) {
        for (const zor::MenuItemTemplate& item : items) {
            if (item.popup)
                collect(item.items);
            else if (!item.separator && item.id)
                ids << item.id;
        }
    };
    for (unsigned menu : {unsigned(IDR_TIMEPLAN), unsigned(IDR_TIMEPLAN_CONTEXT)}) {
        const zor::MenuTemplate* t = zor::Resources().FindMenu(menu);
        ASSERT_NE(t, nullptr);
        collect(t->items);
    }
    EXPECT_TRUE(ids.contains(ID_TP_LEGEND));
    const QList<CCmdTarget*> route = frame->Router()->CurrentRoute();
    ASSERT_FALSE(route.isEmpty());
    for (unsigned id : ids) {
        const bool handled =
            std::any_of(route.begin(), route.end(), [id](const CCmdTarget* t) { return t && t->HandlesCommand(id); });
        EXPECT_TRUE(handled) << "command " << id << " has no handler";
    }
}

// A left click on a game's cell shows the one modeless game window with the
// focus back in the grid; Cancel hides it; OK with "Aus Zeitplan entfernen"
// ticked takes the game out of the plan.
TEST_F(TimePlanView, TheGameWindowOfACellTakesTheGameOutOfThePlan)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    const int noon = rowOf(timeText(1, 12, 0));
    ASSERT_EQ(view->Grid().Model().Cell(noon, 1).gameId, 1103);
    CTimeGridCtrl* grid = view->Grid().Ctrl();
    EXPECT_EQ(view->Edits().GameWindow(), nullptr) << "made at the first click";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(noon, 1).center());
    QCoreApplication::processEvents();
    CGameTimePlanDlg* window = view->Edits().GameWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(QApplication::focusWidget(), grid) << "the keys stay with the grid";
    // Only looked at: the final, its sides from the semi-finals.
    EXPECT_EQ(window->GetDlgItemText(IDC_TP_COMPETITION), QStringLiteral("Herren Einzel (Endrunde)   1   Finale"));
    EXPECT_EQ(window->GetDlgItemText(IDC_TP_TABLE), QStringLiteral("1"));
    EXPECT_EQ(window->GetDlgItemText(IDC_TP_SIDE_A), QStringLiteral("< Sieger Halbfinale, Spiel 1 >"));
    picture(window, "timeplan-game-window.png");
    QTest::mouseClick(window->GetDlgItem(IDCANCEL), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(planOf(1103), QStringLiteral("1/@") + minutes(1, 12, 0));
    // A right click shows nothing; a click on the time column neither.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->CellRect(noon, 1).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(noon, 0).center());
    QCoreApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    if (popup)
        popup->close();
    EXPECT_FALSE(window->isVisible());

    // Then taken out: the same window, its box cleared at each showing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(noon, 1).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(view->Edits().GameWindow(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->IsDlgButtonChecked(IDC_TP_REMOVE));
    window->GetDlgItem<QAbstractButton>(IDC_TP_REMOVE)->click();
    QTest::mouseClick(window->GetDlgItem(IDOK), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(planOf(1103), QStringLiteral("/@"));
    EXPECT_TRUE(view->Grid().Model().CellsOf(1103).isEmpty());

    // Two tables a match: the window shows the first planned table alone.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET PlannedTable1 = 3, PlannedTable2 = 4 WHERE ID = 1103"));
    doc->SetTablesPerMatch(2);
    zor::timeplan::CParticipantTexts texts(doc);
    zor::timeplan::GameWindowRequest request;
    ASSERT_TRUE(zor::timeplan::GameWindowRequest::Make(doc, 1103, texts, request));
    EXPECT_EQ(request.table, QStringLiteral("3"));
}

// Deleting start-time rows or only their tables asks once, in the singular
// with the row's time for one row and in the plural for several; "Nein" keeps
// everything, releasing keeps the row, deleting removes it.
TEST_F(TimePlanView, DeletingOrReleasingStartTimeRowsAsksOnceByTheirNumber)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    CTimeGridCtrl* grid = view->Grid().Ctrl();
    const QString noon = timeText(1, 12, 0);
    const QString nine = timeText(1, 9, 0);
    ASSERT_GE(rowOf(nine), 0);
    ASSERT_EQ(view->Grid().Model().Cell(rowOf(noon), 1).gameId, 1103);
    const auto select = [&](const QStringList& times) {
        grid->clearSelection();
        for (const QString& t : times)
            grid->selectionModel()->select(grid->model()->index(rowOf(t), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(grid->SelectedRows().size(), times.size());
    };
    const QString planned = QStringLiteral("1/@") + minutes(1, 12, 0);

    ASSERT_NO_FATAL_FAILURE(select({noon}));
    port.Answer(IDNO, Expect::Text(QStringLiteral("Wollen Sie alle Tischnummern der Startzeit '") + noon +
                                   QStringLiteral("' aus der unteren Tabelle entfernen?")));
    view->Edits().DeleteTimeRows(true);
    EXPECT_EQ(planOf(1103), planned);
    port.Answer(IDYES, Expect::Id(IDS_TP_RELEASE_TIME_ROW));
    view->Edits().DeleteTimeRows(true);
    EXPECT_EQ(planOf(1103), QStringLiteral("/@"));
    EXPECT_GE(rowOf(noon), 0) << "released, the row stays";

    const int rows = view->Grid().Model().RowCount();
    ASSERT_NO_FATAL_FAILURE(select({nine, noon}));
    port.Answer(IDNO, Expect::Id(IDS_TP_DELETE_TIME_ROWS));
    view->Edits().DeleteTimeRows(false);
    EXPECT_EQ(view->Grid().Model().RowCount(), rows);
    port.Answer(IDYES, Expect::Id(IDS_TP_DELETE_TIME_ROWS));
    view->Edits().DeleteTimeRows(false);
    // The first stages' start (9:00) keeps a row of its own, empty now; noon's row is gone.
    EXPECT_EQ(view->Grid().Model().RowCount(), rows - 1);
    EXPECT_EQ(rowOf(noon), -1);
    EXPECT_EQ(view->Grid().Model().Cell(rowOf(nine), 1).gameId, 0);
    EXPECT_EQ(planOf(1001), QStringLiteral("/@")) << "the games of a deleted row leave the plan";
    port.VerifyAllUsed();
}

// A row's time typed anew: a time another row shows already is asked about
// ("Nein" keeps the row as it was); the row's own time is no change at all.
TEST_F(TimePlanView, ARowTimeThatAnotherRowShowsIsAskedAbout)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    const QString noon = timeText(1, 12, 0);
    const QString nine = timeText(1, 9, 0);
    const int row = rowOf(noon);
    ASSERT_GE(row, 0);
    const QString planned = planOf(1103);
    EXPECT_FALSE(view->Edits().EditRowTime(row, noon));
    port.Answer(IDNO, Expect::Text(QStringLiteral("Die Startzeit '") + nine +
                                   QStringLiteral("' existiert bereits.\nWollen Sie eine weitere Zeile anlegen?")));
    EXPECT_FALSE(view->Edits().EditRowTime(row, nine));
    EXPECT_EQ(rowOf(noon), row);
    EXPECT_EQ(planOf(1103), planned);
    port.VerifyAllUsed();
}

// The commands of each list need its focus: the grid's rows and times with the grid focused, the list's times
// and the round exchange (a group stage not yet started only) with the list focused. Without a chosen grid row
// the block commands follow the table's record; "Rundenanzahl..." needs a Swiss game or Swiss competition.
TEST_F(TimePlanView, EachListsCommandsNeedItsFocusAndTheirOwnConditions)
{
    view = open(twoDaysWithFreshStagesSql());
    ASSERT_NE(view, nullptr);
    CTimeGridCtrl* grid = view->Grid().Ctrl();
    CRepListCtrl* list = view->GetList();
    const auto enabled = [&](unsigned id) {
        frame->Router()->UpdateAll();
        QAction* action = frame->Router()->Action(id);
        return action && action->isEnabled();
    };
    const struct
    {
        const char* what;
        bool gridFocused;
        long game;     // the list's chosen game
        QString bits;  // 33086 33087 33088 33102 33117 33323 33352
    } cases[] = {
        {"the grid", true, 1301, QStringLiteral("1111000")},
        {"the list, a group not started", false, 1301, QStringLiteral("0000110")},
        {"the list, a group with results", false, 1001, QStringLiteral("0000100")},
        {"the list, a bracket", false, 1103, QStringLiteral("0000100")},
        {"the list, a Swiss stage not started", false, 1401, QStringLiteral("0000101")},
    };
    const unsigned ids[] = {ID_TP_DELETE_TIMES,      ID_TP_RELEASE_TABLES,  ID_TP_INSERT_TIMES, ID_TP_DUPLICATE_TIME,
                            ID_TP_REMOVE_LIST_TIMES, ID_TP_EXCHANGE_ROUNDS, ID_TP_ROUND_COUNT};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        grid->clearSelection();
        grid->selectRow(rowOf(timeText(1, 9, 0)));
        const int row = view->ListRowOf(c.game);
        ASSERT_GE(row, 0);
        for (int r = 0; r < list->GetItemCount(); ++r)
            list->SetItemState(r, r == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
        if (c.gridFocused)
            grid->setFocus();
        else
            list->setFocus();
        QCoreApplication::processEvents();
        QString bits;
        for (unsigned id : ids)
            bits += enabled(id) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(bits, c.bits);
    }
    // Two grid rows: no insertion or duplicate.
    grid->setFocus();
    grid->selectionModel()->select(grid->model()->index(rowOf(timeText(1, 9, 30)), 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(enabled(ID_TP_DELETE_TIMES));
    EXPECT_FALSE(enabled(ID_TP_INSERT_TIMES));
    EXPECT_FALSE(enabled(ID_TP_DUPLICATE_TIME));

    // No grid row: the table's record. Table 16 is blocked, table 3 free, table 5 has no record (deleted elsewhere).
    zortest::ExecRaw(path, QStringLiteral("DELETE FROM Tables WHERE TableNum = 5"));
    view->Grid().RecolourBlocked();
    const int thirteen = rowOf(timeText(2, 13, 0));
    for (const auto& [column, block, release] :
         {std::tuple{16, false, true}, std::tuple{3, true, false}, std::tuple{5, false, false}}) {
        SCOPED_TRACE(column);
        grid->clearSelection();
        contextMenuAt(view, thirteen, column);
        grid->clearSelection();
        EXPECT_EQ(enabled(ID_TP_BLOCK_TABLE), block);
        EXPECT_EQ(enabled(ID_TP_UNBLOCK_TABLE), release);
    }
}

// Start times and tables of games chosen in the list are taken out after one
// question; "Nein" keeps them, and the list keeps its rows either way.
TEST_F(TimePlanView, TakingGamesOfTheListOutOfThePlanAsksFirst)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    const int listRow = view->ListRowOf(1103);
    ASSERT_GE(listRow, 0);
    CRepListCtrl* list = view->GetList();
    for (int r = 0; r < list->GetItemCount(); ++r)
        list->SetItemState(r, r == listRow ? LVIS_SELECTED : 0, LVIS_SELECTED);
    const QString planned = planOf(1103);
    ASSERT_NE(planned, QStringLiteral("/@"));
    port.Answer(IDNO, Expect::Id(IDS_TP_REMOVE_LIST_TIMES));
    view->Edits().RemoveListTimes();
    EXPECT_EQ(planOf(1103), planned);
    port.Answer(IDYES, Expect::Id(IDS_TP_REMOVE_LIST_TIMES));
    view->Edits().RemoveListTimes();
    EXPECT_EQ(planOf(1103), QStringLiteral("/@"));
    EXPECT_TRUE(view->Grid().Model().CellsOf(1103).isEmpty());
    EXPECT_GE(view->ListRowOf(1103), 0);
    port.VerifyAllUsed();
}

// A Swiss competition played in two parts of eight, four rounds each.
QString swissPartsSql()
{
    QStringList sql;
    sql << QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, "
                          "TourneyCity, TourneyYear, TourneyStartDate) VALUES ('12.0.0.0', 4, 'Schweizer', 'Herren', "
                          "'Neustadt', '2024/25', %1);")
               .arg(sqlTime(1, 0, 0));
    sql << QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, RoundCnt, "
        "TourneyStage, PartCompetition) VALUES "
        "(900, 'Herren Schweizer (Teil A)', 'Herren Schweizer', 3, NULL, 8, 2, 4, 1, 'Teil A'),"
        "(901, 'Herren Schweizer (Teil B)', 'Herren Schweizer', 3, NULL, 8, 2, 4, 1, 'Teil B');"
        "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, RoundCnt) VALUES "
        "(910, 900, '1', 1, 8, 4), (911, 901, '1', 1, 8, 4);");
    QStringList games;
    for (int part = 0; part < 2; ++part)
        for (int round = 1; round <= 4; ++round)
            for (int m = 1; m <= 4; ++m)
                games << QStringLiteral("(%1, %2, %3, %4, 0, 0)")
                             .arg(QString::number(9000 + part * 100 + round * 10 + m), QString::number(910 + part),
                                  QString::number(round), QString::number(m));
    sql << QStringLiteral(
               "INSERT INTO Games (ID, SubCompID, Round, MatchNum, OnlyForClickTT, ResultTakenOver) VALUES %1;")
               .arg(games.join(QLatin1Char(',')));
    return sql.join(QLatin1Char('\n'));
}

TEST_F(TimePlanView, TheSwissRoundCountOfAllPartsOfTheChosenCompetition)
{
    view = open(swissPartsSql());
    ASSERT_NE(view, nullptr);
    const int swiss = view->Filter().CompetitionBox()->findText(QStringLiteral("Herren Schweizer"));
    ASSERT_GT(swiss, 0);
    frame->Router()->UpdateAll();
    EXPECT_FALSE(frame->Router()->Action(ID_TP_ROUND_COUNT)->isEnabled()) << "all competitions, no game chosen";
    view->Filter().SelectCompetition(swiss);
    frame->Router()->UpdateAll();
    EXPECT_TRUE(frame->Router()->Action(ID_TP_ROUND_COUNT)->isEnabled()) << "a Swiss competition chosen";
    QComboBox* parts = view->Filter().SubCompetitionBox();
    ASSERT_EQ(parts->count(), 3);
    EXPECT_TRUE(parts->isEnabled());
    EXPECT_EQ(parts->itemText(2), QStringLiteral("Teil B"));
    port.AnswerDialog<NumberRequest>(IDOK, [](NumberRequest& r) {
        EXPECT_EQ(r.kind, int(NumberRequest::SwissRounds));
        EXPECT_EQ(r.value, 4);
        r.value = 5;
    });
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_ROUND_COUNT));
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(ID || ':' || RoundCnt, ' ') FROM "
                                                         "Competitions WHERE ID IN (900, 901)")),
              QStringLiteral("900:5 901:5"));
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE Round = 5")),
              QStringLiteral("8"));
    // Back to 4 while another computer types a result of round 5: nothing is dropped.
    port.AnswerDialog<NumberRequest>(IDOK, [this](NumberRequest& r) {
        r.value = 4;
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1 "
                                              "WHERE SubCompID = 910 And Round = 5 And MatchNum = 1"));
    });
    port.Answer(IDOK, Expect::Text(QStringLiteral("können nicht entfernt werden")));
    EXPECT_TRUE(frame->Router()->Execute(ID_TP_ROUND_COUNT));
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE Round = 5")),
              QStringLiteral("8"));
    port.VerifyAllUsed();
    // One part chosen: only its games are listed.
    view->Filter().SelectSubCompetition(2);
    EXPECT_LT(view->ListRowOf(9011), 0);
    EXPECT_GE(view->ListRowOf(9111), 0);
}

// A running stage of two groups of two (both go on) whose Swiss follow-up
// takes the group games over: round 1 of the follow-up is the groups' own
// game of each group, not played again.
QString swissTakeOverSql()
{
    QStringList sql;
    sql << QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, "
                          "TourneyCity, TourneyYear, TourneyStartDate) VALUES ('12.0.0.0', 4, 'Jugend', 'Jungen', "
                          "'Neustadt', '2024/25', %1);")
               .arg(sqlTime(1, 0, 0));
    sql << QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, NextCompID, "
        "LooserRounds, NextPlayMode, TakeOverResults, CreatedByTimeplan) VALUES "
        "(700, 'Jungen Einzel (Vorrunde)', 'Jungen Einzel', 1, 2, 4, 2, NULL, 0, 3, -1, 0);"
        "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, WinnerCnt, FirstPlace) VALUES "
        "(710, 700, 'Gruppe 1', 1, 2, 2, 1), (711, 700, 'Gruppe 2', 2, 2, 2, 1);");
    for (int i = 0; i < 4; ++i)
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, 'Spieler%2', 'Tim');"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES "
                              "(%3, 'Spieler%2, Tim', %1, 700, %4, %5);")
                   .arg(QString::number(70 + i), QString::number(i), QString::number(7001 + i),
                        QString::number(i < 2 ? 710 : 711), QString::number(i % 2 + 1));
    sql << QStringLiteral(
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, OnlyForClickTT, "
        "ResultTakenOver) VALUES (7101, 710, 1, 1, 7001, 7002, 0, 0), (7102, 711, 1, 1, 7003, 7004, 0, 0);");
    return sql.join(QLatin1Char('\n'));
}

TEST_F(TimePlanView, TakenOverSwissGamesAreGreyAndCannotBeSelected)
{
    view = open(swissTakeOverSql());
    ASSERT_NE(view, nullptr);
    // The follow-up was prepared on the first show; its games are listed.
    const QString next =
        zortest::QueryRawText(path, QStringLiteral("SELECT NextCompID FROM Competitions WHERE ID = 700"));
    ASSERT_FALSE(next.isEmpty());
    const QString ofRound = QStringLiteral("SELECT group_concat(ID, ' ') FROM Games WHERE SubCompID IN (SELECT ID FROM "
                                           "SubCompetitions WHERE CompID = %1) AND Round = %2 ORDER BY MatchNum");
    const QStringList first =
        zortest::QueryRawText(path, ofRound.arg(next, QStringLiteral("1"))).split(QLatin1Char(' '));
    const QStringList second =
        zortest::QueryRawText(path, ofRound.arg(next, QStringLiteral("2"))).split(QLatin1Char(' '));
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 2);
    for (const QString& id : first) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_GE(view->ListRowOf(id.toLong()), 0);
        EXPECT_TRUE(view->RowTexts().IsTakenOver(id.toLong()));
    }
    EXPECT_FALSE(view->RowTexts().IsTakenOver(second.first().toLong()));
    // Grey from the second column on.
    CRepListCtrl* list = view->GetList();
    const int grey = view->ListRowOf(first.first().toLong());
    const int played = view->ListRowOf(second.first().toLong());
    EXPECT_EQ(list->CellTextColour(grey, view->GetVisibleColumnPos(CTimePlanView::ColSideA)), QColor(0x80, 0x80, 0x80));
    EXPECT_FALSE(list->CellTextColour(grey, 0).isValid());
    EXPECT_FALSE(list->CellTextColour(played, view->GetVisibleColumnPos(CTimePlanView::ColSideA)).isValid());
    // What the list found out is stored with the games.
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(ResultTakenOver <> 0, '') FROM (SELECT "
                                                         "ResultTakenOver FROM Games WHERE ID IN (%1, %2) ORDER BY ID)")
                                              .arg(first.first(), second.first())),
              QStringLiteral("10"));

    // A click selects a game that is played, not a taken-over one.
    auto click = [&](long game) {
        const int row = view->ListRowOf(game);
        QRect rect;
        list->Geometry().GetSubItemRect(row, view->GetVisibleColumnPos(CTimePlanView::ColComp), 0, &rect);
        mouse(list->viewport(), QEvent::MouseButtonPress, rect.center(), Qt::LeftButton);
        mouse(list->viewport(), QEvent::MouseButtonRelease, rect.center(), Qt::NoButton);
        QCoreApplication::processEvents();
        if (list->IsEditing())
            list->DeleteEditCtrls(false);
        return list->GetItemState(row, LVIS_SELECTED) != 0;
    };
    EXPECT_TRUE(click(second.first().toLong()));
    EXPECT_FALSE(click(first.first().toLong()));
    picture(view, "timeplan-swiss-taken-over.png");
}

TEST_F(TimePlanView, GamesOfClubMatesAreColouredBehindTheirSides)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    // Schmid and Huber both play for TTC 1; Bauer (TTC 0) and Fischer (TTC 2) do not.
    const int mates = view->ListRowOf(1102);
    const int others = view->ListRowOf(1101);
    ASSERT_GE(mates, 0);
    ASSERT_GE(others, 0);
    const QColor yellow(255, 255, 0);
    for (int column : {int(CTimePlanView::ColSideA), int(CTimePlanView::ColDash), int(CTimePlanView::ColSideB)}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(list->CellBackground(mates, view->GetVisibleColumnPos(column)), yellow);
        EXPECT_FALSE(list->CellBackground(others, view->GetVisibleColumnPos(column)).isValid());
    }
    EXPECT_FALSE(list->CellBackground(mates, view->GetVisibleColumnPos(CTimePlanView::ColComp)).isValid());
    // A placeholder is nobody's club.
    EXPECT_FALSE(view->RowTexts().SameClub().Marked(1103));
}

// A team of one club is that club whether its second club is empty or the first again.
TEST_F(TimePlanView, TeamsOfOneClubAreClubMatesWhateverTheirSecondClubHolds)
{
    view = open(teamSql() + QStringLiteral("\nINSERT INTO Clubs (ID, Name) VALUES (5, 'TTC'), (6, 'SV'), (7, 'TV');"
                                           "\nUPDATE Teams SET ClubID = 5, ClubID2 = NULL WHERE ID = 1;"
                                           "\nUPDATE Teams SET ClubID = 5, ClubID2 = 5 WHERE ID = 2;"
                                           "\nUPDATE Teams SET ClubID = 6, ClubID2 = 7 WHERE ID = 3;"
                                           "\nUPDATE Teams SET ClubID = 6, ClubID2 = NULL WHERE ID = 4;"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->RowTexts().SameClub().Marked(7001));
    EXPECT_FALSE(view->RowTexts().SameClub().Marked(7002));
    CRepListCtrl* list = view->GetList();
    const int mates = view->ListRowOf(7001);
    ASSERT_GE(mates, 0);
    EXPECT_EQ(list->CellBackground(mates, view->GetVisibleColumnPos(CTimePlanView::ColSideA)), QColor(255, 255, 0));
}

TEST_F(TimePlanView, TheStripBetweenListAndGridIsDraggedWithTheMouse)
{
    view = open(twoDaysSql());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Splitter().Percent(), 50);
    const QRect strip = view->Splitter().Strip();
    ASSERT_GT(strip.height(), 0);
    const int listHeight = view->GetList()->height();
    const int gridTop = view->Grid().Ctrl()->geometry().top();
    const QPoint start = strip.center();
    mouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, start + QPoint(0, 60), Qt::LeftButton);
    mouse(view, QEvent::MouseMove, start + QPoint(0, 120), Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, start + QPoint(0, 120), Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_NEAR(view->GetList()->height(), listHeight + 120, 10);
    EXPECT_NEAR(view->Grid().Ctrl()->geometry().top(), gridTop + 120, 10);
    EXPECT_GT(view->Splitter().Percent(), 50);
    // The share stays when the view is laid out again.
    const int percent = view->Splitter().Percent();
    view->resize(view->size() + QSize(0, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->Splitter().Percent(), percent);
    EXPECT_NEAR(view->GetList()->height(), listHeight + 120, 10);
    // A press elsewhere moves nothing.
    const int now = view->GetList()->height();
    mouse(view, QEvent::MouseButtonPress, QPoint(strip.center().x(), 2), Qt::LeftButton);
    mouse(view, QEvent::MouseMove, QPoint(strip.center().x(), 80), Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, QPoint(strip.center().x(), 80), Qt::NoButton);
    EXPECT_EQ(view->GetList()->height(), now);
}

}  // namespace

// A long list: the rows in sight are there when the view opens, the rest follows
// from the event loop, and the whole list is the one a refill makes.
TEST_F(TimePlanView, TheRowsInSightComeFirstAndTheRestFollows)
{
    const QString sql = twoDaysWithManyGamesSql(QStringLiteral("Senioren Einzel"));
    doc = openFile(zortest::TournamentBuilder(QStringLiteral("Zeitplan.zorx")).Sql(sql));
    ASSERT_NE(doc, nullptr);
    frame->Router()->Execute(ID_VIEW_TIMEPLAN);
    view = doc->GetView<CTimePlanView>();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    const auto rows = [&] {
        QStringList texts;
        for (int r = 0; r < list->GetItemCount(); ++r) {
            QStringList cells{QString::number(list->GetItemData(r))};
            for (int c = 0; c < list->GetColumnCount(); ++c)
                cells << list->GetItemText(r, c);
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    };
    // Opened: the first rows and the append row; the rest still to come.
    ASSERT_TRUE(view->FillPending());
    const QStringList first = rows();
    EXPECT_GE(first.size(), 41);
    EXPECT_LT(first.size(), 400);
    EXPECT_EQ(list->GetItemData(list->GetItemCount() - 1), 0u);
    for (int i = 0; i < 100 && view->FillPending(); ++i)
        QTest::qWait(10);
    ASSERT_FALSE(view->FillPending());
    const QStringList whole = rows();
    EXPECT_GT(whole.size(), 400);
    // The first rows stay where they were; the whole list is what a refill of every row gives.
    EXPECT_EQ(whole.mid(0, first.size() - 1), first.mid(0, first.size() - 1));
    view->Rebuild();
    EXPECT_EQ(rows(), whole);
    EXPECT_EQ(whole.filter(QStringLiteral("|Senioren Einzel|")).size(), 400);
}

// F5 rewrites the rows where they stand: on an unchanged file no row is taken out (the append row taken out
// and put back laid the whole list out and repainted its header and scroll bars on every F5); another
// computer's new game comes in before the append row, which stays last.
TEST_F(TimePlanView, F5KeepsTheRowsAndTheAppendRowLast)
{
    view = open(twoDaysWithManyGamesSql(QStringLiteral("Senioren Einzel")));
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 100 && view->FillPending(); ++i)
        QTest::qWait(10);
    ASSERT_FALSE(view->FillPending());
    CRepListCtrl* list = view->GetList();
    const int count = list->GetItemCount();
    ASSERT_EQ(list->GetItemData(count - 1), 0u);
    int removed = 0;
    QObject::connect(list->model(), &QAbstractItemModel::rowsRemoved, list, [&removed] { ++removed; });
    // What a new row given up left typed in the append row.
    list->SetItemText(count - 1, 0, QStringLiteral("3"));

    EXPECT_TRUE(frame->Router()->Execute(ID_VIEW_REFRESH));
    QCoreApplication::processEvents();
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(list->GetItemCount(), count);
    for (int column = 0; column < list->GetColumnCount(); ++column)
        EXPECT_EQ(list->GetItemText(count - 1, column), QString()) << "the append row shows nothing, column " << column;

    zortest::ExecRaw(path, QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, OnlyForClickTT) "
                                          "VALUES (5401, 205, 21, 1, 0)"));
    EXPECT_TRUE(frame->Router()->Execute(ID_VIEW_REFRESH));
    QCoreApplication::processEvents();
    EXPECT_EQ(list->GetItemCount(), count + 1);
    EXPECT_GE(view->ListRowOf(5401), 0);
    EXPECT_EQ(list->GetItemData(list->GetItemCount() - 1), 0u) << "the append row stays last";
    EXPECT_EQ(list->FindItemData(0), list->GetItemCount() - 1) << "one append row";
    list->scrollToBottom();
    picture("time_plan_after_f5_with_a_new_game.png");
}

// Rows out of sight get their texts when they come into sight: a row scrolled to shows its game as a
// fresh read does (the final's placeholders), and after another computer's change and F5 the
// changed start time.
TEST_F(TimePlanView, RowsScrolledIntoSightShowTheirGamesAndF5ShowsAnotherComputersChange)
{
    const QString sql = twoDaysWithManyGamesSql(QStringLiteral("Anfänger Einzel"));
    view = open(sql);
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 100 && view->FillPending(); ++i)
        QTest::qWait(10);
    ASSERT_FALSE(view->FillPending());
    CRepListCtrl* list = view->GetList();
    const auto shown = [&](int row, int column) {
        return list->model()->index(row, view->GetVisibleColumnPos(column)).data().toString();
    };
    const auto scrollTo = [&](int row) {
        list->Geometry().EnsureVisible(row, false);
        list->viewport()->grab();
    };
    list->scrollToTop();
    list->viewport()->grab();
    const int finalRow = view->ListRowOf(1103);
    ASSERT_GT(finalRow, 400);
    scrollTo(finalRow);
    // Painted with the texts a read of every row gives.
    EXPECT_EQ(shown(finalRow, CTimePlanView::ColSideA), QStringLiteral("< Sieger Halbfinale, Spiel 1 >"));
    EXPECT_EQ(shown(finalRow, CTimePlanView::ColSideB), QStringLiteral("< Sieger Halbfinale, Spiel 2 >"));
    EXPECT_EQ(shown(finalRow, CTimePlanView::ColTime), timeText(1, 12, 0));
    const int lastRow = view->ListRowOf(5400);
    ASSERT_GE(lastRow, 0);
    scrollTo(lastRow);
    EXPECT_EQ(shown(lastRow, CTimePlanView::ColComp), QStringLiteral("Anfänger Einzel"));
    EXPECT_EQ(shown(lastRow, CTimePlanView::ColRound), QStringLiteral("20"));
    EXPECT_EQ(shown(lastRow, CTimePlanView::ColGame), QStringLiteral("20"));

    // Another computer moves the final; F5 shows it once the row is in sight again.
    list->scrollToTop();
    list->viewport()->grab();
    zortest::ExecRaw(
        path,
        QStringLiteral("UPDATE Games SET StartTime = %1 WHERE ID = 1103").arg(zortest::TwoDaysSqlTime(1, 12, 30)));
    EXPECT_TRUE(frame->Router()->Execute(ID_VIEW_REFRESH));
    QCoreApplication::processEvents();
    const int movedRow = view->ListRowOf(1103);
    ASSERT_GE(movedRow, 0);
    scrollTo(movedRow);
    EXPECT_EQ(shown(movedRow, CTimePlanView::ColTime), timeText(1, 12, 30));
    EXPECT_EQ(shown(movedRow, CTimePlanView::ColSideA), QStringLiteral("< Sieger Halbfinale, Spiel 1 >"));
    // Read through the list as a printout or a sort reads it: the same texts.
    EXPECT_EQ(list->GetItemText(movedRow, view->GetVisibleColumnPos(CTimePlanView::ColTime)), timeText(1, 12, 30));
}

// The grid places the games the list read over every game of an unchanged file, not read a second time; after
// another computer's change it reads them itself and shows the change, as a rebuild that reads the list again.
TEST_F(TimePlanView, TheGridTakesItsGamesFromTheListsReadWhileTheFileIsUnchanged)
{
    QStringList sql{twoDaysWithManyGamesSql(QStringLiteral("Senioren Einzel"))};
    // The 400 games planned, fifteen a start time, one a table.
    sql << QStringLiteral("UPDATE Games SET StartTime = %1 + ((ID - 5001) / 15) / 96.0, PlannedTable1 = (ID - 5001) "
                          "% 15 + 1 WHERE ID > 5000;")
               .arg(sqlTime(0, 9, 0));
    view = open(sql.join(QLatin1Char('\n')));
    ASSERT_NE(view, nullptr);
    view->CompleteFill();
    const auto cells = [&] {
        QStringList texts;
        const zor::timeplan::CTimeGrid& grid = view->Grid().Model();
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 1; c <= grid.ColumnCount(); ++c)
                if (grid.Cell(r, c).gameId)
                    texts << QStringLiteral("%1|%2|%3|%4")
                                 .arg(grid.Row(r).text)
                                 .arg(grid.TableOfColumn(c))
                                 .arg(grid.Cell(r, c).gameId)
                                 .arg(grid.Cell(r, c).label);
        return texts;
    };
    const QStringList opened = cells();
    ASSERT_GE(opened.size(), 400);
    const auto steps = [] { return zor::dao::EngineWorkDone().steps; };
    quint64 before = steps();
    view->Grid().Refill();
    EXPECT_LT(steps() - before, 100u) << "the planned games read again";
    EXPECT_EQ(cells(), opened);

    // Another computer moves a game to a later time: the grid reads and shows it.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET StartTime = %1 WHERE ID = 5001").arg(sqlTime(1, 18, 0)));
    before = steps();
    view->Grid().Refill();
    EXPECT_GE(steps() - before, 400u);
    const QStringList moved = cells();
    EXPECT_TRUE(moved != opened) << "the move not shown";
    EXPECT_EQ(moved.filter(timeText(1, 18, 0) + QStringLiteral("|1|5001|")).size(), 1)
        << moved.join(u'\n').toStdString();
    view->Rebuild();
    EXPECT_EQ(cells(), moved);
}
