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
#include "monitors/MonitorLists.h"
#include "monitors/MonitorMessages.h"
#include "monitors/ui/MatchPlanMonitorView.h"
#include "monitors/ui/MonitorDlg.h"
#include "games/print/ui/MatchesPrint.h"

#include "document/ZorDoc.h"
#include "foundation/controls/ComboButton.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/net/CommParam.h"
#include "foundation/util/Registry.h"
#include "lib/foundation/net/NetTestUtil.h"
#include "ole/OleDateTime.h"
#include "shell/ui/MainFrame.h"
#include "support/ProgramFixture.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"
#include "support/TwoDayTournament.h"
#include "ui/CommandRouter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <utility>

#include <optional>

using namespace zor::monitors;
using zor::drawsheets::SheetSlot;

namespace {

// The time plan's tournament of two days, with the monitor's extras.
QString twoDaysSql()
{
    QStringList sql{zortest::TwoDaysSql()};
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
    void OwnSlot(int show, int select = 0, const QString& ids = QString(), int viewSize = 100)
    {
        MonitorInfo info;
        info.show = show;
        info.interval = 10;
        info.view = viewSize;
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
        const QString where =
            QStringLiteral("%1%2.%3")
                .arg(pager.CurrentMode() == CMonitorPager::Pairings ? QLatin1Char('P') : QLatin1Char('S'))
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

// The sheets of the chosen competitions, in the order of the list: one for all
// groups of a competition, one for each field of a bracket (in place and group
// order), one for a competition without any.
TEST_F(MonitorWindow, TheSheetsFollowTheCompetitionsInTheirOrder)
{
    zortest::ExecRaw(doc->GetPathName(),
                     QStringLiteral("INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, WinnerCnt, "
                                    "FirstPlace) VALUES (210, 102, 'Trostrunde', 1, 8, NULL, 17), (211, 102, "
                                    "'Platz 5', 2, 4, NULL, 5), (212, 101, 'Platz 3', 1, 2, NULL, 3), (213, 100, "
                                    "'Gruppe 3', 3, 4, 2, 1);"));
    using Sheet = CMonitorLists::Sheet;
    const auto text = [](const QList<Sheet>& sheets) {
        QStringList out;
        for (const Sheet& s : sheets)
            out << QString::number(s.competition) + QLatin1Char(':') + QString::number(s.compID) + QLatin1Char('/') +
                       QString::number(s.subCompID) + QLatin1Char(' ') + s.subName;
        return out.join(QStringLiteral(", ")).toStdString();
    };
    const struct
    {
        int select;
        const char* ids;
        const char* sheets;
    } cases[] = {
        {0, "",
         "0:102/203 1, 0:102/211 Platz 5, 0:102/210 Trostrunde, 1:100/0 , 2:101/202 1, 2:101/212 Platz 3, "
         "3:104/0 , 4:103/0 "},
        {-1, "104;102;100;102;",
         "0:104/0 , 1:102/203 1, 1:102/211 Platz 5, 1:102/210 Trostrunde, 2:100/0 , "
         "3:102/203 1, 3:102/211 Platz 5, 3:102/210 Trostrunde"},
        {-1, "999;", ""},
    };
    for (const auto& c : cases) {
        CMonitorLists lists(doc);
        lists.Build(c.select, QString::fromLatin1(c.ids), true, kShowSheets, 15, QDateTime::currentDateTime());
        EXPECT_EQ(text(lists.Sheets()), c.sheets) << c.select << " " << c.ids;
    }
}

// Pairings only, at double size: a pager page is a screen of columns, F3
// steps a screen on; the groups' twelve games of two lines take more than
// one column, and a window twice as wide shows two columns side by side.
TEST_F(MonitorWindow, PairingsPagesAreScreensOfColumns)
{
    OwnSlot(kShowPairings, 0, QString(), 200);
    CMatchPlanMonitorView* view = OpenMonitor();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_F4);
    const CMonitorPager& pager = view->Pager();
    ASSERT_EQ(pager.CurrentMode(), CMonitorPager::Pairings);
    QMap<QString, int> screensOf;
    for (int step = 0; step < 40; ++step) {
        if (step > 0 && pager.Index() == 0 && pager.Page() == 0)
            break;
        CMatchesPrint* pairings = view->Pairings();
        ASSERT_NE(pairings, nullptr) << step;
        const QString where = QStringLiteral("P%1.%2").arg(pager.Index() + 1).arg(pager.Page() + 1);
        view->repaint();
        EXPECT_EQ(pager.PageCount(), pairings->Columns().Screens()) << where.toStdString();
        EXPECT_EQ(pairings->m_nFirstColumn, pager.Page() * pairings->Columns().perScreen) << where.toStdString();
        screensOf[view->CurrentTitle()] = pager.PageCount();
        Keep(view, QStringLiteral("monitor-paarungen-%1.png").arg(where));
        QTest::keyClick(view, Qt::Key_F3);
    }
    EXPECT_GE(screensOf.value(QStringLiteral("Herren Einzel (Vorrunde)")), 2) << "the groups take two screens";

    // Wide enough for two lines of 1900: two columns a screen.
    frame->showNormal();
    frame->resize(4100, 800);
    QCoreApplication::processEvents();
    if (view->width() >= 3900 && view->Pairings()) {
        EXPECT_EQ(view->Pairings()->Columns().perScreen, 2);
        view->repaint();
        Keep(view, QStringLiteral("monitor-paarungen-breit.png"));
    }
    QTest::keyClick(view, Qt::Key_Escape);
    QCoreApplication::processEvents();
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

// What another instance answers "GetMonInfo" with, as the main window hands it to the dialog.
void Answer(CMonitorDlg* dlg, const QString& sender, int monitorCount, int active)
{
    MonitorInfo info;
    info.monitorCount = monitorCount;
    info.monitor = 1;
    info.active = active;
    info.interval = 10;
    info.view = 100;
    info.show = kShowSheets;
    CommParam param;
    param.command = QStringLiteral("SetMonInfo");
    param.send = sender;
    param.trust = SenderTrust::Own;
    dlg->OnMonitorMessage(param,
                          SetMonInfoReplyLine(QStringLiteral("HOSTA/1"), info) + QStringLiteral(" -send ") + sender);
}

void ClickRow(CRepListCtrl* list, int row)
{
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // The keys go to the list as to the focused control of the active dialog.
    list->window()->activateWindow();
    list->setFocus();
    QCoreApplication::processEvents();
}

// Opens the row's editors with Enter, as a user does on the selected row.
bool OpenRow(CRepListCtrl* list, int row)
{
    ClickRow(list, row);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    return list->IsEditing() && list->GetEditItem() == row;
}

TEST_F(MonitorWindow, TheDeviceOfAnOutputIsChosenInItsRow)
{
    bool driven = false;
    QTimer::singleShot(0, frame, [&] {
        auto* dlg = static_cast<CMonitorDlg*>(CMonitorDlg::Open());
        ASSERT_NE(dlg, nullptr);
        driven = true;
        // A failed assertion must not leave the modal dialog waiting.
        struct CloseAtEnd
        {
            CMonitorDlg* dlg;
            ~CloseAtEnd()
            {
                if (dlg->isVisible())
                    dlg->EndDialog(IDCANCEL);
            }
        } closeAtEnd{dlg};
        CRepListCtrl* list = dlg->OutputList();
        // A computer with three monitors, and one whose monitor runs.
        Answer(dlg, QStringLiteral("HOSTB/2"), 3, 0);
        Answer(dlg, QStringLiteral("HOSTC/3"), 2, 1);
        const int b = dlg->Outputs()->IndexOf(QStringLiteral("HOSTB/2"));
        const int c = dlg->Outputs()->IndexOf(QStringLiteral("HOSTC/3"));
        ASSERT_GT(b, 0);
        ASSERT_GT(c, 0);
        EXPECT_EQ(list->GetItemText(b, 1), QStringLiteral("Haupt-Monitor"));
        EXPECT_TRUE(list->IsItemChecked(c, 2));

        // The device cell offers that computer's monitors; the choice is the entry's device.
        ASSERT_TRUE(dlg->Outputs()->CanEditDevice(b));
        ASSERT_TRUE(OpenRow(list, b)) << "focus " << list->hasFocus() << ", selected "
                                      << list->GetNextItem(-1, LVNI_SELECTED);
        CCtrlElem* cell = list->GetCtrlElem(1);
        ASSERT_TRUE(cell && cell->GetButtonPtr() && cell->GetListboxPtr());
        QTest::mouseClick(cell->GetButtonPtr(), Qt::LeftButton);
        CComboListbox* box = cell->GetListboxPtr();
        ASSERT_TRUE(box->isVisible());
        QStringList offered;
        for (int i = 0; i < box->count(); ++i)
            offered << box->item(i)->text();
        EXPECT_EQ(offered, (QStringList{"Haupt-Monitor", "2. Monitor", "3. Monitor"}));
        Keep(dlg, QStringLiteral("monitor-dialog-device.png"));
        const QPoint third = box->visualItemRect(box->item(2)).center();
        QTest::mouseMove(box->viewport(), third);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, third);
        QCoreApplication::processEvents();
        EXPECT_EQ(cell->GetText(), QStringLiteral("3. Monitor"));
        QTest::keyClick(cell->GetWndHandle(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->IsEditing());
        EXPECT_EQ(list->GetItemText(b, 1), QStringLiteral("3. Monitor"));
        EXPECT_EQ(dlg->Outputs()->At(b).info.monitor, 3);

        // A name that is not one of its monitors is refused: the row stays open, the device as it was.
        ASSERT_TRUE(OpenRow(list, b));
        QLineEdit* edit = list->GetCtrlElem(1)->GetWndHandle();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("4. Monitor"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(list->IsEditing());
        EXPECT_EQ(dlg->Outputs()->At(b).info.monitor, 3);
        QTest::keyClick(list->GetCtrlElem(1)->GetWndHandle(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->IsEditing());
        EXPECT_EQ(list->GetItemText(b, 1), QStringLiteral("3. Monitor"));

        // A running monitor keeps its device, and this computer has one monitor only.
        EXPECT_FALSE(OpenRow(list, c));
        EXPECT_FALSE(OpenRow(list, 0));
        // The settings go with Start: off for another instance's running monitor, on for a free entry and
        // for this instance.
        for (const auto& [row, on] : {std::pair{c, false}, std::pair{b, true}, std::pair{0, true}}) {
            SCOPED_TRACE(row);
            ClickRow(list, row);
            EXPECT_EQ(dlg->GetDlgItem(IDC_MON_INTERVAL)->isEnabled(), on);
            EXPECT_EQ(dlg->GetDlgItem(IDC_MON_SHEETS)->isEnabled(), on);
            EXPECT_EQ(dlg->CompetitionList()->isEnabled(), on);
            EXPECT_EQ(dlg->ViewSizeBox()->isEnabled(), on);
            EXPECT_EQ(dlg->GetDlgItem(IDC_MON_STOP)->isEnabled(), row == c);
        }
        // Delete removes no output.
        const int rows = list->GetItemCount();
        ClickRow(list, c);
        ASSERT_FALSE(list->IsEditing());
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(list->GetItemCount(), rows);
        EXPECT_EQ(dlg->Outputs()->Count(), rows);
        Keep(dlg, QStringLiteral("monitor-dialog-outputs.png"));

        // The settings go off with Start once "StartMonitor" went out, and on again once "StopMonitor" did.
        QStringList sent;
        dlg->Outputs()->SetSender([&sent](const QString& line) {
            sent << line;
            return true;
        });
        ClickRow(list, b);
        ASSERT_TRUE(dlg->GetDlgItem(IDOK)->isEnabled());
        const struct
        {
            unsigned button;
            const char* command;
            bool on;  // the settings and Start; Stop the other way
        } steps[] = {{unsigned(IDOK), "StartMonitor", false}, {unsigned(IDC_MON_STOP), "StopMonitor", true}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.command);
            QTest::mouseClick(dlg->GetDlgItem<QPushButton>(step.button), Qt::LeftButton);
            QCoreApplication::processEvents();
            ASSERT_FALSE(sent.isEmpty());
            EXPECT_TRUE(sent.last().startsWith(QLatin1String(step.command))) << sent.last().toStdString();
            EXPECT_EQ(dlg->GetDlgItem(IDC_MON_INTERVAL)->isEnabled(), step.on);
            EXPECT_EQ(dlg->GetDlgItem(IDC_MON_SHEETS)->isEnabled(), step.on);
            EXPECT_EQ(dlg->GetDlgItem(IDC_MON_ALL)->isEnabled(), step.on);
            EXPECT_EQ(dlg->CompetitionList()->isEnabled(), step.on);
            EXPECT_EQ(dlg->ViewSizeBox()->isEnabled(), step.on);
            EXPECT_EQ(dlg->GetDlgItem(IDOK)->isEnabled(), step.on);
            EXPECT_EQ(dlg->GetDlgItem(IDC_MON_STOP)->isEnabled(), !step.on);
        }
        QTest::mouseClick(dlg->GetDlgItem<QPushButton>(IDCANCEL), Qt::LeftButton);
    });
    frame->Router()->Execute(ID_VIEW_MONITOR);
    QCoreApplication::processEvents();
    ASSERT_TRUE(driven);
    EXPECT_EQ(doc->GetView<CMatchPlanMonitorView>(), nullptr);
}

}  // namespace

// While a page stands the next sheet is read; turning to it shows what a fresh
// read shows, and a change of the file since the read is read anew, whether the
// file is in the rollback-journal mode the program sets or in WAL mode (another
// program holding it open so, whose commits leave the change counter as it was).
TEST_F(MonitorWindow, TheNextSheetIsReadWhileAPageStandsAndAgainWhenTheFileChanged)
{
    // An own list: the same sheets after the last one.
    OwnSlot(kShowSheets, -1, QStringLiteral("100;101;102;"));
    CMatchPlanMonitorView* view = OpenMonitor();
    ASSERT_NE(view, nullptr);
    const int sheets = int(view->Lists().Sheets().size());
    ASSERT_EQ(sheets, 3);
    std::optional<zortest::WalHolder> holder;
    const struct
    {
        bool wal;
        const char* name;
    } changes[] = {{false, "Bauer-Lindner"}, {true, "Bauer-Walther"}};
    for (const auto& c : changes) {
        const QString name = QString::fromUtf8(c.name);
        if (c.wal) {
            holder.emplace(doc->GetPathName());
            ASSERT_TRUE(holder->InWal());
        }
        // To the last sheet; the first (the groups) is read while it stands.
        for (int step = 0; step < 40 && view->Pager().Index() != sheets - 1; ++step)
            QTest::keyClick(view, Qt::Key_F3);
        ASSERT_EQ(view->Pager().Index(), sheets - 1);
        while (view->Pager().Page() + 1 < view->Pager().PageCount())
            QTest::keyClick(view, Qt::Key_F3);
        QCoreApplication::processEvents();
        EXPECT_TRUE(view->NextSheetReadAhead()) << name.toStdString();
        // Another program renames an entrant of the groups.
        zortest::ExecRaw(doc->GetPathName(),
                         QStringLiteral("UPDATE Persons SET Name = '%1' WHERE ID = 1;"
                                        "UPDATE CompPlayers SET Name = '%1, Jan (TTC 0)' WHERE ID = 301")
                             .arg(name));
        QTest::keyClick(view, Qt::Key_F3);
        ASSERT_EQ(view->Pager().Index(), 0);
        EXPECT_TRUE(
            SheetColumn(view->SheetData().facts.m_Slots, &SheetSlot::Name).join(QLatin1Char('|')).contains(name))
            << view->CurrentTitle().toStdString() << " " << view->SheetData().facts.m_Slots.size() << " "
            << SheetColumn(view->SheetData().facts.m_Slots, &SheetSlot::Name).join(QLatin1Char('|')).toStdString();
        // Unchanged: the sheet read ahead is the one a fresh read gives.
        QCoreApplication::processEvents();
        ASSERT_TRUE(view->NextSheetReadAhead());
        while (view->Pager().Index() == 0)
            QTest::keyClick(view, Qt::Key_F3);
        const QStringList ahead = SheetColumn(view->SheetData().facts.m_Slots, &SheetSlot::Name);
        const QString title = view->CurrentTitle();
        view->Pager().ShowSheet(0, false);
        EXPECT_EQ(SheetColumn(view->SheetData().facts.m_Slots, &SheetSlot::Name), ahead);
        EXPECT_EQ(view->CurrentTitle(), title);
        EXPECT_FALSE(ahead.isEmpty());
    }
}

namespace {

// What a sheet page shows as the monitor cut it for its window.
struct ShownSheet
{
    QString title;
    int pageCount = 0;
    QStringList names;
    QSize page;
    QSize sheet;
    QList<zor::drawsheets::KoPrint> koPages;
    QList<zor::drawsheets::DoubleKoPrint> doubleKoPages;
    bool operator==(const ShownSheet&) const = default;
};

ShownSheet Shown(CMatchPlanMonitorView& view)
{
    const zor::drawsheets::CMatchPlanData& d = view.SheetData();
    return {view.CurrentTitle(),
            view.Pager().PageCount(),
            SheetColumn(d.facts.m_Slots, &SheetSlot::Name),
            QSize(d.device.m_PageWidth, d.device.m_PageHeight),
            QSize(d.device.m_SheetWidth, d.device.m_SheetHeight),
            d.device.m_KoPages,
            d.device.m_DoubleKoPages};
}

}  // namespace

// A resize cuts the sheet shown into pages for the new size from the sheet as
// read: the pages are those of a fresh read at that size, and the file is read
// again only when it changed since (here by another program).
TEST_F(MonitorWindow, AResizeLaysTheSheetOutAnewAndReadsOnlyAChangedFile)
{
    OwnSlot(kShowSheets, -1, QStringLiteral("100;101;102;"));
    CMatchPlanMonitorView* view = OpenMonitor();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_F4);
    ASSERT_EQ(view->Lists().Sheets().size(), 3);
    frame->showNormal();
    const QList<QSize> sizes{QSize(700, 500), QSize(1600, 1000), QSize(500, 400)};
    bool pagesChanged = false;
    for (int sheet = 0; sheet < 3; ++sheet) {
        view->Pager().ShowSheet(0, false);
        while (view->Pager().Index() != sheet)
            QTest::keyClick(view, Qt::Key_F3);
        for (const QSize& size : sizes) {
            const std::string where = std::to_string(sheet) + " " + std::to_string(size.width());
            QCoreApplication::processEvents();
            const int before = view->Pager().PageCount();
            const int reads = view->SheetReads();
            const QSize old = view->size();
            frame->resize(size);
            QCoreApplication::processEvents();
            ASSERT_NE(view->size(), old) << where;
            EXPECT_EQ(view->SheetReads(), reads) << where;
            const ShownSheet resized = Shown(*view);
            pagesChanged = pagesChanged || resized.pageCount != before;
            // A fresh read at this size.
            view->OnUpdate(nullptr, 0, nullptr);
            view->Pager().ShowSheet(view->Pager().Page(), false);
            EXPECT_EQ(view->SheetReads(), reads + 1) << where;
            EXPECT_TRUE(Shown(*view) == resized) << where;
        }
    }
    EXPECT_TRUE(pagesChanged) << "some size cuts a sheet into other pages";

    // Another program renames an entrant of the groups: the resize shows it.
    view->Pager().ShowSheet(0, false);
    while (view->Pager().Index() != 0)
        QTest::keyClick(view, Qt::Key_F3);
    QCoreApplication::processEvents();
    const int reads = view->SheetReads();
    zortest::ExecRaw(doc->GetPathName(), QStringLiteral("UPDATE Persons SET Name = 'Bauer-Lindner' WHERE ID = 1;"
                                                        "UPDATE CompPlayers SET Name = 'Bauer-Lindner, Jan (TTC 0)' "
                                                        "WHERE ID = 301"));
    frame->resize(900, 600);
    QCoreApplication::processEvents();
    EXPECT_GT(view->SheetReads(), reads);
    EXPECT_TRUE(SheetColumn(view->SheetData().facts.m_Slots, &SheetSlot::Name)
                    .join(QLatin1Char('|'))
                    .contains(QStringLiteral("Bauer-Lindner")));
    QTest::keyClick(view, Qt::Key_Escape);
    QCoreApplication::processEvents();
}

// Focus shows nowhere on the monitor: taking it back (as when the monitor
// dialog or another window closes) or losing it repaints nothing of the screen.
TEST_F(MonitorWindow, FocusComingAndGoingRepaintsNothing)
{
    OwnSlot(kShowSheets);
    CMatchPlanMonitorView* view = OpenMonitor();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::qWait(50);
    ASSERT_TRUE(view->hasFocus());
    struct PaintCount : QObject
    {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    view->installEventFilter(&counter);
    // A field of the window outside its screen: its own drawing covers nothing of the monitor.
    QLineEdit elsewhere(frame);
    elsewhere.setGeometry(-100, -100, 50, 20);
    elsewhere.show();
    elsewhere.setFocus();
    QTest::qWait(50);
    ASSERT_FALSE(view->hasFocus());
    view->setFocus();
    QTest::qWait(50);
    ASSERT_TRUE(view->hasFocus());
    view->removeEventFilter(&counter);
    EXPECT_EQ(counter.paints, 0);
    // A real change still repaints.
    view->installEventFilter(&counter);
    view->Redraw();
    QTest::qWait(50);
    view->removeEventFilter(&counter);
    EXPECT_GT(counter.paints, 0);
    QTest::keyClick(view, Qt::Key_Escape);
    QCoreApplication::processEvents();
}
