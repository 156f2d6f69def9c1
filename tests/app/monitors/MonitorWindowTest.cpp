// The monitor view and the monitor dialog in the program window. The view
// pages through every sheet and then the pairings of every competition of a
// two-day tournament (groups, brackets of 4 and 16, a competition not drawn
// yet); with ZOR_SCREENSHOT_DIR set each page is kept there as a picture.
// Esc gives the window its bars back. The dialog is driven by clicks and
// typing: "Nur Einzel", the never-neither rule of the show flags, the view
// size completed from two letters, and Start on this instance, which writes
// the own slot and opens the monitor.

#include "ResourceIds.h"
#include "monitors/MonitorInstances.h"
#include "monitors/MonitorMessages.h"
#include "monitors/ui/MatchPlanMonitorView.h"
#include "monitors/ui/MonitorDlg.h"

#include "document/ZorDoc.h"
#include "foundation/util/Registry.h"
#include "lib/foundation/net/NetTestUtil.h"
#include "ole/OleDateTime.h"
#include "shell/ui/MainFrame.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "ui/CommandRouter.h"
#include "ui/ListCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace zor::monitors;

namespace {

QString sqlTime(int day, int hour, int minute)
{
    return QString::number(double(COleDateTime(2025, 5, 9 + day, hour, minute, 0)), 'g', 17);
}

// Day 1: the men's groups (finished) at 09:00-10:00 and their final round,
// drawn and half played, at 11:00 and 12:00. Day 2: the women's bracket of
// 16 at 09:00 and 10:00, the mixed from 13:00. Tables 1 to 16, table 16
// blocked for the time plan.
QString twoDaysSql()
{
    QStringList sql;
    sql << QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, "
                          "TourneyCity, TourneyYear, TourneyStartDate, TourneyEndDate) VALUES ('12.0.0.0', 4, "
                          "'Bezirksmeisterschaften', 'Damen und Herren', 'Neustadt', '2024/25', %1, %2);")
               .arg(sqlTime(1, 0, 0), sqlTime(2, 0, 0));
    for (int t = 1; t <= 16; ++t)
        sql << QStringLiteral("INSERT INTO Tables (TableNum, Disabled) VALUES (%1, %2);").arg(t).arg(t == 16 ? -1 : 0);
    sql << QStringLiteral(
               "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, NextCompID, "
               "StartDate, TourneyStage, TourneyStageText, LooserCompIDList, Abbreviation) VALUES "
               "(100, 'Herren Einzel (Vorrunde)', 'Herren Einzel', 1, 2, 8, 1, 101, %1, 1, 'Vorrunde', NULL, NULL),"
               "(101, 'Herren Einzel (Endrunde)', 'Herren Einzel', 0, 1, 4, 2, NULL, %2, 2, 'Endrunde', NULL, NULL),"
               "(102, 'Damen Einzel', 'Damen Einzel', 0, 1, 16, 2, NULL, %3, 1, NULL, NULL, NULL),"
               "(103, 'Mixed', 'Mixed', 1, 1, 4, 0, NULL, %4, 1, NULL, NULL, 'Mx'),"
               "(104, 'Jugend Einzel', 'Jugend Einzel', 1, 1, 0, 0, NULL, NULL, 1, NULL, '1030;', NULL);")
               .arg(sqlTime(1, 9, 0), sqlTime(1, 14, 0), sqlTime(2, 9, 0), sqlTime(2, 13, 0));
    sql << QStringLiteral(
        "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, WinnerCnt, FirstPlace) VALUES "
        "(200, 100, 'Gruppe 1', 1, 4, 2, 1), (201, 100, 'Gruppe 2', 2, 4, 2, 1), (202, 101, '1', 1, 4, NULL, 1),"
        "(203, 102, '1', 1, 16, NULL, 1), (204, 103, 'Gruppe 1', 1, 4, NULL, 1);");
    const char* men[] = {"Bauer", "Huber", "Wagner", "Maier", "Schmid", "Fischer", "Weber", "Becker"};
    const char* women[] = {"Hofmann", "Koch",  "Richter", "Klein",  "Wolf",  "Neumann", "Schwarz", "Braun",
                           "Krüger",  "Lange", "Werner",  "Krause", "Lehmann", "Köhler", "Frank",   "Berger"};
    for (int i = 0; i < 8; ++i) {
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, '%2', 'Jan');")
                   .arg(i + 1)
                   .arg(QString::fromUtf8(men[i]));
        sql << QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID) VALUES "
                              "(%1, '%2, Jan (TTC %3)', %4, 100, %5);")
                   .arg(301 + i)
                   .arg(QString::fromUtf8(men[i]))
                   .arg(i % 3)
                   .arg(i + 1)
                   .arg(i < 4 ? 200 : 201);
    }
    for (int i = 0; i < 16; ++i) {
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, '%2', 'Eva');")
                   .arg(21 + i)
                   .arg(QString::fromUtf8(women[i]));
        sql << QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID) VALUES "
                              "(%1, '%2, Eva (SV %3)', %4, 102, 203);")
                   .arg(321 + i)
                   .arg(QString::fromUtf8(women[i]))
                   .arg(i % 5)
                   .arg(21 + i);
    }
    sql << QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID) VALUES "
                          "(311, 'Bauer, Jan (TTC 0)', 1, 101, 202), (312, 'Fischer, Jan (TTC 2)', 6, 101, 202),"
                          "(313, 'Schmid, Jan (TTC 1)', 5, 101, 202), (314, 'Huber, Jan (TTC 1)', 2, 101, 202),"
                          "(341, 'Mixed A', 1, 103, 204), (342, 'Mixed B', 2, 103, 204),"
                          "(343, 'Mixed C', 3, 103, 204), (344, 'Mixed D', 4, 103, 204);");
    // Round robin of four: (1-2, 3-4), (1-3, 2-4), (1-4, 2-3).
    const int pairs[3][2][2] = {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}};
    QStringList games;
    int id = 1001;
    for (int group = 0; group < 2; ++group)
        for (int round = 0; round < 3; ++round)
            for (int m = 0; m < 2; ++m, ++id) {
                const bool planned = !(group == 1 && round == 2);
                const QString time = planned ? sqlTime(1, 9 + round / 2, round % 2 ? 30 : 0) : QStringLiteral("NULL");
                const QString table = planned ? QString::number(group * 2 + m + 1) : QStringLiteral("NULL");
                games << QStringLiteral("(%1, %2, %3, %4, %5, %6, 3, 1, %7, %8, NULL)")
                             .arg(id)
                             .arg(200 + group)
                             .arg(round + 1)
                             .arg(m + 1 + 0)
                             .arg(301 + group * 4 + pairs[round][m][0])
                             .arg(301 + group * 4 + pairs[round][m][1])
                             .arg(time, table);
            }
    games << QStringLiteral("(1101, 202, 1, 1, 311, 312, 3, 1, %1, 1, 1103)").arg(sqlTime(1, 11, 0));
    games << QStringLiteral("(1102, 202, 1, 2, 313, 314, NULL, NULL, %1, 2, 1103)").arg(sqlTime(1, 11, 0));
    games << QStringLiteral("(1103, 202, 2, 1, NULL, NULL, NULL, NULL, %1, 1, NULL)").arg(sqlTime(1, 12, 0));
    for (int m = 0; m < 8; ++m)
        games << QStringLiteral("(%1, 203, 1, %2, %3, %4, NULL, NULL, %5, %6, %7)")
                     .arg(1201 + m)
                     .arg(m + 1)
                     .arg(321 + 2 * m)
                     .arg(322 + 2 * m)
                     .arg(sqlTime(2, 9, 0))
                     .arg(m + 1)
                     .arg(1209 + m / 2);
    for (int m = 0; m < 4; ++m)
        games << QStringLiteral("(%1, 203, 2, %2, NULL, NULL, NULL, NULL, %3, %4, %5)")
                     .arg(1209 + m)
                     .arg(m + 1)
                     .arg(sqlTime(2, 10, 0))
                     .arg(m + 1)
                     .arg(1213 + m / 2);
    games << QStringLiteral("(1213, 203, 3, 1, NULL, NULL, NULL, NULL, NULL, NULL, 1215)");
    games << QStringLiteral("(1214, 203, 3, 2, NULL, NULL, NULL, NULL, NULL, NULL, 1215)");
    games << QStringLiteral("(1215, 203, 4, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    games << QStringLiteral("(1301, 204, 1, 1, 341, 342, NULL, NULL, NULL, NULL, NULL)");
    games << QStringLiteral("(1302, 204, 1, 2, 343, 344, NULL, NULL, NULL, NULL, NULL)");
    for (QString& g : games)
        g.insert(g.size() - 1, QStringLiteral(", 0, 0"));
    sql << QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, "
                          "StartTime, PlannedTable1, WinnerMatchID, OnlyForClickTT, ResultTakenOver) VALUES %1;")
               .arg(games.join(QLatin1Char(',')));
    // The mixed is a mixed by its type too.
    sql << QStringLiteral("UPDATE Competitions SET CompType = 0;");
    // The groups' entries at their positions.
    sql << QStringLiteral("UPDATE CompPlayers SET Position = ID - 300 WHERE ID BETWEEN 301 AND 304;");
    sql << QStringLiteral("UPDATE CompPlayers SET Position = ID - 304 WHERE ID BETWEEN 305 AND 308;");
    sql << QStringLiteral("UPDATE CompPlayers SET Position = ID - 340 WHERE ID BETWEEN 341 AND 344;");
    sql << QStringLiteral("UPDATE Competitions SET CompType = 2 WHERE ID = 103;");
    return sql.join(QLatin1Char('\n'));
}

// Pictures are kept only with ZOR_SCREENSHOT_DIR set.
void Keep(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(name));
}

class MonitorWindow : public zortest::ProgramFixture
{
protected:
    MonitorWindow() : ProgramFixture(QSize(1280, 800)) {}

    void SetUp() override
    {
        ProgramFixture::SetUp();
        nettest::UseLoopback();
        CRegistry reg;
        reg.WriteProfileString(QStringLiteral("Communication"), QStringLiteral("Ports"),
                               QString::number(nettest::FreePorts(1).front()) + QLatin1Char(';'));
        doc = openFile(zortest::TournamentBuilder(QStringLiteral("Monitor Cup.zorx")).Sql(twoDaysSql()));
        ASSERT_TRUE(doc);
    }

    // This instance's slot as the dialog leaves it.
    void OwnSlot(int show, int select = 0, const QString& ids = QString())
    {
        MonitorInfo info;
        info.show = show;
        info.interval = 10;
        info.view = 100;
        info.select = select;
        info.idList = ids;
        info.afterEnd = 15;
        ASSERT_TRUE(CMonitorInstances().WriteOwnInstance(info, doc->GetPathName()));
    }

    CMatchPlanMonitorView* OpenMonitor()
    {
        frame->OpenMonitorView();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return doc->GetView<CMatchPlanMonitorView>();
    }

    CZorDoc* doc = nullptr;
};

TEST_F(MonitorWindow, PagesThroughEverySheetAndThenThePairings)
{
    OwnSlot(kShowSheets | kShowPairings);
    ASSERT_TRUE(frame->menuBar()->isVisible());
    CMatchPlanMonitorView* view = OpenMonitor();
    ASSERT_NE(view, nullptr);
    // The monitor has the whole window: no bars.
    EXPECT_FALSE(frame->menuBar()->isVisible());
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
        EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(view->TimerActive());
    EXPECT_EQ(view->IntervalMs(), 10000);
    ASSERT_EQ(view->Lists().Competitions().size(), 5);
    // Groups of 100 are one sheet, the brackets of 101 and 102 one each, groups of 103, 104 without a draw.
    ASSERT_EQ(view->Lists().Sheets().size(), 5);

    QStringList seen;
    for (int step = 0; step < 60; ++step) {
        const CMonitorPager& pager = view->Pager();
        if (step > 0 && pager.CurrentMode() == CMonitorPager::Sheets && pager.Index() == 0 && pager.Page() == 0)
            break;
        const QString where = QStringLiteral("%1%2.%3")
                                  .arg(pager.CurrentMode() == CMonitorPager::Pairings ? QLatin1Char('P')
                                                                                      : QLatin1Char('S'))
                                  .arg(pager.Index() + 1)
                                  .arg(pager.Page() + 1);
        seen << where;
        Keep(view, QStringLiteral("monitor-%1-%2.png").arg(step + 1, 2, 10, QLatin1Char('0')).arg(where));
        // F3 steps one page and leaves the monitor halted.
        QTest::keyClick(view, Qt::Key_F3);
        EXPECT_FALSE(view->TimerActive()) << where.toStdString();
    }
    // Every sheet first, then the pairings of every competition, in list order.
    ASSERT_FALSE(seen.isEmpty());
    const qsizetype firstPairing = seen.indexOf(QRegularExpression(QStringLiteral("P.*")));
    ASSERT_GT(firstPairing, 4);
    for (qsizetype i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].startsWith(QLatin1Char('P')), i >= firstPairing) << seen.join(' ').toStdString();
    for (int s = 1; s <= 5; ++s)
        EXPECT_TRUE(seen.contains(QStringLiteral("S%1.1").arg(s))) << s;
    for (int c = 1; c <= 5; ++c)
        EXPECT_TRUE(seen.contains(QStringLiteral("P%1.1").arg(c))) << c;

    // F6 runs again; Esc ends the monitor and gives the bars back.
    QTest::keyClick(view, Qt::Key_F6);
    EXPECT_TRUE(view->TimerActive());
    QTest::keyClick(view, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_TRUE(frame->menuBar()->isVisible());
    EXPECT_EQ(doc->GetView<CMatchPlanMonitorView>(), nullptr);
}

TEST_F(MonitorWindow, TheDialogWritesThisInstancesSlotAndOpensTheMonitor)
{
    bool driven = false;
    QTimer::singleShot(0, frame, [&] {
        auto* dlg = static_cast<CMonitorDlg*>(CMonitorDlg::Open());
        ASSERT_NE(dlg, nullptr);
        driven = true;
        QTest::qWait(50);
        // Entry 0 is this instance, on the current monitor.
        ASSERT_GE(dlg->OutputList()->GetItemCount(), 1);
        EXPECT_EQ(dlg->OutputList()->GetItemText(0, 1), QStringLiteral("Aktueller Monitor"));

        // "Nur Einzel" selects the competitions whose name says so.
        auto* singles = dlg->GetDlgItem<QRadioButton>(IDC_MON_SINGLES);
        QTest::mouseClick(singles, Qt::LeftButton, {}, QPoint(6, singles->height() / 2));
        QStringList chosen;
        for (QListWidgetItem* item : dlg->CompetitionList()->selectedItems())
            chosen << item->text();
        chosen.sort();
        EXPECT_EQ(chosen, (QStringList{"Damen Einzel", "Herren Einzel (Endrunde)", "Herren Einzel (Vorrunde)",
                                       "Jugend Einzel"}));

        // Clearing "Spielpläne" while "Spielpaarungen" is clear checks "Spielpaarungen".
        auto* sheets = dlg->GetDlgItem<QCheckBox>(IDC_MON_SHEETS);
        auto* pairings = dlg->GetDlgItem<QCheckBox>(IDC_MON_PAIRINGS);
        ASSERT_TRUE(sheets->isChecked());
        ASSERT_FALSE(pairings->isChecked());
        QTest::mouseClick(sheets, Qt::LeftButton, {}, QPoint(6, sheets->height() / 2));
        EXPECT_FALSE(sheets->isChecked());
        EXPECT_TRUE(pairings->isChecked());

        // Typing M and i completes the view size; a size of 20 keeps Start disabled.
        QComboBox* size = dlg->ViewSizeBox();
        auto* start = dlg->GetDlgItem<QPushButton>(IDOK);
        size->lineEdit()->selectAll();
        QTest::keyClicks(size->lineEdit(), QStringLiteral("20"));
        EXPECT_FALSE(start->isEnabled());
        size->lineEdit()->selectAll();
        QTest::keyClick(size->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(size->lineEdit(), QStringLiteral("Mi"));
        EXPECT_EQ(size->currentText(), QStringLiteral("Mittel (75%)"));
        EXPECT_TRUE(start->isEnabled());

        QLineEdit* interval = dlg->GetDlgItem<QLineEdit>(IDC_MON_INTERVAL);
        interval->selectAll();
        QTest::keyClicks(interval, QStringLiteral("7s"));
        EXPECT_EQ(interval->text(), QStringLiteral("7"));
        Keep(dlg, QStringLiteral("monitor-dialog.png"));
        QTest::mouseClick(start, Qt::LeftButton);
    });
    frame->Router()->Execute(ID_VIEW_MONITOR);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(driven);

    MonitorInfo own;
    CMonitorInstances().ReadOwnInstance(own, doc->GetPathName());
    EXPECT_EQ(own.view, 75);
    EXPECT_EQ(own.interval, 7);
    EXPECT_EQ(own.select, 1);
    EXPECT_EQ(own.show & (kShowSheets | kShowPairings), kShowPairings);
    EXPECT_EQ(own.idList.count(QLatin1Char(';')), 4);

    // The monitor opened with those settings: pairings only.
    auto* view = doc->GetView<CMatchPlanMonitorView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->IntervalMs(), 7000);
    EXPECT_EQ(view->ViewSize(), 75);
    EXPECT_EQ(view->Pager().CurrentMode(), CMonitorPager::Pairings);
    EXPECT_EQ(view->Lists().Competitions().size(), 4);
    Keep(view, QStringLiteral("monitor-pairings-75.png"));
    QTest::keyClick(view, Qt::Key_Escape);
    QCoreApplication::processEvents();
}

}  // namespace
