// Views that keep what they read and read again only when the file changed
// (the draw sheet, the placings, the game lists with their table-occupation
// check, the list views' first fill, the time plan's rows and its participant
// texts, the monitor) show, after F5 (the monitor: after a resize), what a
// fresh reading shows, however the file changed: another computer's commit in
// the rollback-journal mode the program sets or in WAL mode (another program
// holds the file open so, and its commits leave the file's change counter as
// it was), a commit of this window's connection nobody announced, a write of
// this window rolled back, a result another computer stored (the placings'
// standings, the game lists' table check); and however what the read depends
// on changed: the competition chosen, a setting the loaders consult that no
// view names (a setting changed by another program instance); the time plan's
// placeholders name the stage before them, renamed with the rest. Each input
// a kept read declares (the time plan's competitions, the placings' columns,
// the monitor's size), changed on an unchanged file, reads again; the same
// input again reads nothing; a list sorted by a column (no input of a read)
// reads nothing, before and after F5, and shows its rows so sorted. A file another program
// replaced by a copy says so once on F5, and the view shows what it showed; a
// store typed into a list then is refused with the same words, not as a
// read-only file.

#include "TournamentMaker.h"
#include "../tournament/TourneyFixture.h"

#include "clubs/ClubsColumns.h"
#include "clubs/ui/ClubsView.h"
#include "competitions/CompEntries.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "kit/ui/ZorView.h"
#include "monitors/MonitorInstances.h"
#include "monitors/MonitorMessages.h"
#include "monitors/ui/MatchPlanMonitorView.h"
#include "placings/ui/ResultsView.h"
#include "port/StringTable.h"
#include "progress/MatchesAdminEx.h"
#include "progress/Results.h"
#include "shell/ViewCommands.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"
#include "stringids/file-safety.h"
#include "timeplan/NextStagePreparation.h"
#include "timeplan/ui/TimePlanCompFilter.h"
#include "timeplan/ui/TimePlanView.h"

#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/document/ViewKinds.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/DocTemplate.h"
#include "ui/ListCtrl.h"
#include "ui/MDIChildWnd.h"
#include "port/UiPort.h"
#include "ui/View.h"
#include "support/ProgramFixture.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

using tourney::StageSetup;
using tourney::TournamentMaker;

// Groups with their first round played and an elimination half played, two open games at tables; the groups'
// elimination after them prepared as the time plan prepares it (its games' sides name the groups' places).
QString KeptReadsTournament()
{
    static QString made;
    if (!made.isEmpty())
        return made;
    TournamentMaker t(QStringLiteral("Gelesen.zorx"), TOURNEY_KIND_INDIVIDUAL, 20261216);
    if (!t.IsOpen())
        return QString();
    t.Clubs(6, 3, 2);
    CIndividualResults sim(&t.Doc(), nullptr);
    const struct
    {
        const char* name;
        int playMode, groups, entrants, next;
    } comps[] = {{"Herren", PLAY_MODE_GROUPS, 2, 8, PLAY_MODE_KO}, {"Damen", PLAY_MODE_KO, 0, 8, -1}};
    for (const auto& c : comps) {
        const QString name = QString::fromUtf8(c.name);
        const long cls = t.Class(name);
        StageSetup stage;
        stage.playMode = c.playMode;
        stage.groupCnt = c.groups;
        stage.nextPlayMode = c.next;
        const long comp = t.Competition(name + QStringLiteral(" Einzel"), cls, stage);
        t.Entrants(comp, c.entrants);
        zortest::ExecRaw(t.Path(), QStringLiteral("UPDATE Persons SET PlaysSingle = -1"));
        if (!CCompEntries(&t.Doc()).EnterParticipants(comp, COMP_TYPE_SINGLES, cls, 0, false) ||
            !t.Draw(comp).isEmpty() || !sim.SimulateRound(comp, 0, c.playMode, 1))
            return QString();
    }
    for (int table = 1; table <= 4; ++table)
        zortest::ExecRaw(t.Path(), QStringLiteral("INSERT INTO Tables (TableNum, Blocked) VALUES (%1, 0)").arg(table));
    const QString open = QStringLiteral("FROM Games WHERE ResultWon Is Null And RefID1 > 0 And RefID2 > 0");
    const long long first = t.Int(QStringLiteral("SELECT Min(ID) ") + open);
    const long long second = t.Int(QStringLiteral("SELECT Max(ID) ") + open);
    CMatchesAdminEx admin(&t.Doc());
    if (first <= 0 || first == second || !admin.AllocateTables(1, 0, long(first)) ||
        !admin.AllocateTables(2, 0, long(second)))
        return QString();
    if (zor::timeplan::CNextStagePreparation(&t.Doc()).PrepareNextStages(false) != 1)
        return QString();
    tourneytest::TourneyData data;
    data.kind = TOURNEY_KIND_INDIVIDUAL;
    tourneytest::WriteTourney(t.Doc(), data);
    made = t.Path();
    return made;
}

// Every name the views show changes (the players', their entries' and their clubs', the stages' that the
// placeholders of later games name, in their texts and in their competitions' names), and the open games get a start
// time: rows the views keep change, not only the names they look up.
const QString kChange = QStringLiteral("UPDATE Persons SET Name = 'Umbenannt' || Name;"
                                       "UPDATE Competitions SET Name = replace(Name, '(', '(Umbenannt ') "
                                       "WHERE TourneyStageText Is Not Null;"
                                       "UPDATE CompPlayers SET Name = 'Umbenannt' || Name;"
                                       "UPDATE Clubs SET Name = 'Umbenannt' || Name;"
                                       "UPDATE Competitions SET TourneyStageText = 'Umbenannt' || TourneyStageText "
                                       "WHERE TourneyStageText Is Not Null;"
                                       "UPDATE Games SET StartTime = 46153.75 WHERE ResultWon Is Null;");

enum class Way {
    OtherComputer,
    OtherComputerInWal,
    OwnCommit,
    OwnRollback,
    Replaced,
    // The competition chosen (the views that show one), after another computer's change.
    Choice,
    // How first names are written, a setting no key names: changed by another program instance.
    Setting,
    // Another computer stores the result of the first open game (of the groups, at table 1): the placings
    // compute their standings from the rows they keep, the game lists check the tables' occupation.
    Result,
};

struct KeptCase
{
    ViewKind kind;
    Way way;
};

const char* WayName(Way way)
{
    switch (way) {
    case Way::OtherComputer: return "OtherComputer";
    case Way::OtherComputerInWal: return "OtherComputerInWal";
    case Way::OwnCommit: return "OwnCommit";
    case Way::OwnRollback: return "OwnRollback";
    case Way::Replaced: return "Replaced";
    case Way::Choice: return "Choice";
    case Way::Setting: return "Setting";
    case Way::Result: return "Result";
    }
    return "";
}

class KeptReads : public zortest::ProgramFixture, public ::testing::WithParamInterface<KeptCase>
{
protected:
    KeptReads() : ProgramFixture(QSize(1280, 800)) {}

    void StartSettings() override
    {
        CRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 0);
    }

    // The view of the kind opened as its menu command opens it, its rows all made; the views that show one
    // competition show the one whose name begins with choice.
    void openView(CZorDoc* doc, ViewKind kind, const QString& choice = QStringLiteral("Herren"))
    {
        if (kind == ViewKind::MatchPlanMonitor) {
            // This instance's monitor shows the sheets of every competition, the groups of "Herren Einzel" first.
            MonitorInfo info;
            info.show = zor::monitors::kShowSheets;
            info.interval = 10;
            info.view = monitorSize;
            info.afterEnd = 15;
            ASSERT_TRUE(CMonitorInstances().WriteOwnInstance(info, doc->GetPathName()));
            frame->showNormal();
            frame->resize(kMonitorSizes[0]);
            ASSERT_TRUE(frame->OpenMonitorView());
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            auto* monitor = doc->GetView<CMatchPlanMonitorView>();
            ASSERT_NE(monitor, nullptr);
            monitor->Pager().ShowSheet(0, false);
            return;
        }
        unsigned command = 0;
        for (const CViewCommands::Command& c : CViewCommands::All())
            if (CViewCommands::KindFor(c.id, TOURNEY_KIND_INDIVIDUAL) == kind)
                command = c.id;
        ASSERT_NE(command, 0u);
        ASSERT_TRUE(run(command));
        ASSERT_NE(viewOf(doc, kind), nullptr);
        // The views that show one competition show the first of their box, chosen as the user chooses it.
        QComboBox* box = nullptr;
        if (auto* sheet = doc->GetView<CMatchPlanDisplayView>(); sheet && kind == ViewKind::MatchPlanDisplay)
            box = sheet->CompetitionBox();
        if (auto* placings = doc->GetView<CResultsView>(); placings && kind == ViewKind::Results)
            box = placings->Chooser();
        if (box) {
            // The groups of "Herren Einzel" (or the bracket of "Damen Einzel"), with the keyboard.
            const int target = box->findText(choice, Qt::MatchStartsWith);
            ASSERT_GE(target, 0);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Home);
            for (int i = 0; i < target; ++i)
                QTest::keyClick(box, Qt::Key_Down);
            emit box->activated(target);
            QCoreApplication::processEvents();
            ASSERT_EQ(box->currentIndex(), target);
        }
        if (auto* plan = doc->GetView<CTimePlanView>())
            for (int i = 0; i < 200 && plan->FillPending(); ++i)
                QTest::qWait(10);
    }

    // F5; the monitor, which has none, is resized (a resize lays out what it kept, read again only when stale).
    bool refresh(ViewKind kind)
    {
        if (kind != ViewKind::MatchPlanMonitor)
            return run(ID_VIEW_REFRESH);
        frame->resize(frame->size() == kMonitorSizes[0] ? kMonitorSizes[1] : kMonitorSizes[0]);
        QCoreApplication::processEvents();
        return true;
    }
    static constexpr QSize kMonitorSizes[] = {QSize(1280, 800), QSize(1100, 700)};
    // The size (percent) the monitor opened by openView shows its sheets in.
    int monitorSize = 100;

    bool run(unsigned id)
    {
        frame->Router()->UpdateAll();
        QAction* action = frame->Router()->Action(id);
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    static CView* viewOf(CZorDoc* doc, ViewKind kind)
    {
        for (CViewBase* v : doc->GetViews())
            if (v->GetViewKind() == kind)
                return dynamic_cast<CView*>(v);
        return nullptr;
    }

    static QStringList sheetTexts(const zor::drawsheets::CMatchPlanData& d)
    {
        using zor::drawsheets::SheetCell;
        using zor::drawsheets::SheetSlot;
        const auto& rows = d.facts.m_Slots;
        const auto& cells = d.facts.m_Cells;
        QStringList texts;
        for (const QStringList& list :
             {SheetColumn(rows, &SheetSlot::Name), SheetColumn(rows, &SheetSlot::PosText),
              SheetColumn(cells, &SheetCell::CellText), SheetColumn(rows, &SheetSlot::SetsText),
              SheetColumn(rows, &SheetSlot::PointsText), SheetColumn(rows, &SheetSlot::RankText),
              SheetColumn(cells, &SheetCell::Table), SheetColumn(cells, &SheetCell::StartTime)})
            texts << list.join(QLatin1Char('|'));
        return texts;
    }

    // What the view shows: the sheet's texts, or every cell of its lists.
    static QStringList shown(CZorDoc* doc, ViewKind kind)
    {
        QStringList texts;
        CView* view = viewOf(doc, kind);
        if (!view)
            return {QStringLiteral("no view")};
        if (auto* monitor = dynamic_cast<CMatchPlanMonitorView*>(view)) {
            texts << monitor->CurrentTitle();
            return texts << sheetTexts(monitor->SheetData());
        }
        if (auto* sheet = dynamic_cast<CMatchPlanDisplayView*>(view))
            return texts << sheetTexts(sheet->Data());
        for (CListCtrl* list : view->findChildren<CListCtrl*>())
            for (int row = 0; row < list->GetItemCount(); ++row) {
                QStringList cells;
                for (int col = 0; col < list->GetColumnCount(); ++col)
                    cells << list->GetItemText(row, col);
                texts << cells.join(QLatin1Char('|'));
            }
        return texts;
    }

    // What the view shows on the file as it is now, opened afresh: the tournament closed and opened again.
    QStringList freshReading(CZorDoc*& doc, ViewKind kind, const QString& path,
                             const QString& choice = QStringLiteral("Herren"))
    {
        frame->CloseDocumentWindows(doc);
        QCoreApplication::processEvents();
        doc = openFile(zortest::TournamentBuilder::FromFile(path));
        if (!doc)
            return {QStringLiteral("not opened")};
        openView(doc, kind, choice);
        return shown(doc, kind);
    }

    // What the view shows when it is opened afresh on the open file (the file's options stay as the settings
    // have them, which opening the file would set again): its window closed and opened again, a list of the
    // clubs (or players) keeping the file open meanwhile.
    QStringList freshView(CZorDoc* doc, ViewKind kind)
    {
        const ViewKind keeper = kind == ViewKind::Clubs ? ViewKind::IndivPlayers : ViewKind::Clubs;
        if (!viewOf(doc, keeper))
            openView(doc, keeper);
        CView* view = viewOf(doc, kind);
        if (!view)
            return {QStringLiteral("no view")};
        if (auto* monitor = dynamic_cast<CMatchPlanMonitorView*>(view)) {
            monitor->OnEnd();
        } else {
            for (QWidget* w = view; w; w = w->parentWidget())
                if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                    sub->close();
                    break;
                }
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (viewOf(doc, kind))
            return {QStringLiteral("not closed")};
        openView(doc, kind);
        return shown(doc, kind);
    }

    // How first names are written in entries' names (0 short, 1 short in pairs, 2 in full).
    static void nameForm(int form)
    {
        CRegistry().WriteProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("WithPreName"), form);
    }

    static bool changed(const QStringList& texts)
    {
        return texts.join(QLatin1Char('#')).contains(QLatin1String("Umbenannt"));
    }
};

class KeptReadsStore : public KeptReads
{};

TEST_P(KeptReads, F5ShowsWhatAFreshReadingShows)
{
    const KeptCase c = GetParam();
    const QString made = KeptReadsTournament();
    ASSERT_FALSE(made.isEmpty());
    const QString path =
        zortest::TempRoot() + QStringLiteral("/Gelesen_%1_%2.zorx").arg(int(c.kind)).arg(WayName(c.way));
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(made, path));
    CZorDoc* doc = openFile(zortest::TournamentBuilder::FromFile(path));
    ASSERT_NE(doc, nullptr);
    std::optional<zortest::WalHolder> holder;
    if (c.way == Way::OtherComputerInWal) {
        holder.emplace(path);
        ASSERT_TRUE(holder->InWal());
    }
    ASSERT_NO_FATAL_FAILURE(openView(doc, c.kind));
    const QStringList before = shown(doc, c.kind);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_FALSE(changed(before)) << before.join(QLatin1Char('\n')).toStdString();

    switch (c.way) {
    case Way::OtherComputer:
    case Way::OtherComputerInWal: {
        // Straight into the file: this window hears nothing of it.
        zortest::ExecRaw(path, kChange);
        ASSERT_TRUE(refresh(c.kind));
        const QStringList after = shown(doc, c.kind);
        EXPECT_TRUE(changed(after)) << after.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(after, freshReading(doc, c.kind, path));
        break;
    }
    case Way::OwnCommit: {
        // Written on this window's connection and committed, with no word to the views.
        {
            CDaoTransaction trans(doc->GetDatabase());
            doc->GetDatabase()->GetConnection().Exec(kChange);
            trans.Commit();
        }
        ASSERT_TRUE(refresh(c.kind));
        const QStringList after = shown(doc, c.kind);
        EXPECT_TRUE(changed(after)) << after.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(after, freshReading(doc, c.kind, path));
        break;
    }
    case Way::Choice: {
        // The bracket of "Damen Einzel" chosen, another computer's change, the groups chosen again.
        ASSERT_NO_FATAL_FAILURE(openView(doc, c.kind, QStringLiteral("Damen")));
        ASSERT_NE(shown(doc, c.kind), before);
        zortest::ExecRaw(path, kChange);
        ASSERT_NO_FATAL_FAILURE(openView(doc, c.kind, QStringLiteral("Herren")));
        ASSERT_TRUE(refresh(c.kind));
        const QStringList after = shown(doc, c.kind);
        EXPECT_TRUE(changed(after)) << after.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(after, freshReading(doc, c.kind, path));
        break;
    }
    case Way::Setting: {
        // Another program instance writes the setting: no word reaches this one.
        nameForm(0);
        const auto reset = qScopeGuard([] { nameForm(1); });
        ASSERT_TRUE(refresh(c.kind));
        const QStringList after = shown(doc, c.kind);
        if (c.kind == ViewKind::MatchPlanDisplay || c.kind == ViewKind::MatchPlanMonitor) {
            EXPECT_NE(after, before) << "the sheets shorten the first names";
        }
        EXPECT_EQ(after, freshView(doc, c.kind));
        break;
    }
    case Way::Result: {
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0, Set1Won = 11, "
                                              "Set1Lost = 3, Set2Won = 11, Set2Lost = 4, Set3Won = 11, Set3Lost = 5, "
                                              "SetsWon = 3, SetsLost = 0, SetPtsWon = 33, SetPtsLost = 12 "
                                              "WHERE ID = (SELECT Min(ID) FROM Games WHERE ResultWon Is Null "
                                              "And RefID1 > 0 And RefID2 > 0)"));
        ASSERT_TRUE(refresh(c.kind));
        const QStringList after = shown(doc, c.kind);
        if (c.kind == ViewKind::Results) {
            EXPECT_NE(after, before) << "the standings of the group";
        }
        EXPECT_EQ(after, freshReading(doc, c.kind, path));
        break;
    }
    case Way::OwnRollback: {
        {
            CDaoTransaction trans(doc->GetDatabase());
            doc->GetDatabase()->GetConnection().Exec(kChange);
            ASSERT_TRUE(refresh(c.kind));
            EXPECT_TRUE(changed(shown(doc, c.kind))) << "this window reads what it wrote";
            trans.Rollback();
        }
        ASSERT_TRUE(refresh(c.kind));
        EXPECT_EQ(shown(doc, c.kind), before);
        EXPECT_EQ(freshReading(doc, c.kind, path), before);
        break;
    }
    case Way::Replaced: {
        const QString copy = path + QStringLiteral(".kopie");
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path, copy));
        zortest::ExecRaw(copy, kChange);
        ASSERT_EQ(std::rename(copy.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
        const qsizetype boxes = port.Boxes().size();
        const QString said = zor::FormatString(IDS_DAO_FILE_REPLACED, path);
        port.ExpectBox(zortest::Expect::Text(said));
        ASSERT_TRUE(refresh(c.kind));
        ASSERT_EQ(port.Boxes().size(), boxes + 1) << port.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(port.Boxes().last().text, said);
        // Not the old file shown as if it were the current one: what was shown, with the word said.
        EXPECT_EQ(shown(doc, c.kind), before);
        // Opened again, the file that replaced it shows.
        EXPECT_TRUE(changed(freshReading(doc, c.kind, path)));
        break;
    }
    }
}

// After F5 said the file was replaced, a name typed into the clubs list and stored is refused with the same words,
// once, not as a file only to be read; the file that replaced it stays as it is.
TEST_F(KeptReadsStore, AStoreInAFileReplacedByACopyIsRefusedSayingSo)
{
    const QString made = KeptReadsTournament();
    ASSERT_FALSE(made.isEmpty());
    const QString path = zortest::TempRoot() + QStringLiteral("/Gelesen_Speichern.zorx");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(made, path));
    CZorDoc* doc = openFile(zortest::TournamentBuilder::FromFile(path));
    ASSERT_NE(doc, nullptr);
    ASSERT_NO_FATAL_FAILURE(openView(doc, ViewKind::Clubs));
    auto* clubs = doc->GetView<CClubsView>();
    ASSERT_NE(clubs, nullptr);

    const QString copy = path + QStringLiteral(".kopie");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(path, copy));
    zortest::ExecRaw(copy, kChange);
    ASSERT_EQ(std::rename(copy.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
    const QString replacing = zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(Name) FROM Clubs"));
    const QString said = zor::FormatString(IDS_DAO_FILE_REPLACED, path);
    port.ExpectBox(zortest::Expect::Text(said));
    ASSERT_TRUE(run(ID_VIEW_REFRESH));
    const qsizetype boxes = port.Boxes().size();

    CRepListCtrl* list = clubs->GetList();
    ASSERT_GT(list->GetItemCount(), 0);
    list->CreateEditCtrls(0);
    QLineEdit* name = list->GetEditCtrl(clubs->Columns().VisiblePos(zor::clubs::ClubColName));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Getippt"));
    port.ExpectBox(zortest::Expect::Text(said));
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(port.Boxes().size(), boxes + 1) << port.Texts().join(QLatin1Char('\n')).toStdString();
    const QString refused = port.Boxes().last().text;
    EXPECT_TRUE(refused.contains(said)) << refused.toStdString();
    EXPECT_FALSE(refused.contains(QStringLiteral("schreibgeschützt")) || refused.contains(QStringLiteral("3027")))
        << refused.toStdString();
    if (list->IsEditing())
        list->DeleteEditCtrls(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(Name) FROM Clubs")), replacing);
}

class KeptReadInputs : public KeptReads
{
public:
    using KeptReads::refresh;
    using KeptReads::run;

    // What the view shows; the monitor: with what its size lays out (the sheet's extent, its pages).
    static QStringList seen(CZorDoc* doc, ViewKind kind)
    {
        QStringList texts = shown(doc, kind);
        if (auto* monitor = doc->GetView<CMatchPlanMonitorView>(); monitor && kind == ViewKind::MatchPlanMonitor) {
            const auto& device = monitor->SheetData().device;
            texts << QStringLiteral("%1% %2x%3, %4 pages")
                         .arg(monitor->ViewSize())
                         .arg(device.m_SheetWidth)
                         .arg(device.m_SheetHeight)
                         .arg(monitor->Pager().PageCount());
        }
        return texts;
    }

    // What the view read: the monitor's sheets, the placings' rebuilds, the time plan's rows.
    static int reads(CZorDoc* doc, ViewKind kind)
    {
        if (kind == ViewKind::MatchPlanMonitor)
            return doc->GetView<CMatchPlanMonitorView>()->SheetReads();
        if (kind == ViewKind::Results)
            return doc->GetView<CResultsView>()->Rebuilds();
        return doc->GetView<CTimePlanView>()->RowReads();
    }

    // The list sorted by one of its columns as a click on the column's header sorts it: the time plan by its
    // games' first sides, the placings by their second column (the names).
    static constexpr int kPlanSideColumn = 6;
    static constexpr int kPlacingsNameColumn = 1;
    static void sortBy(CZorDoc* doc, ViewKind kind, int column)
    {
        auto* list = dynamic_cast<CZorView*>(viewOf(doc, kind));
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->GetList()->GetColumnCount(), column);
        list->OnColumnClick(column);
        QCoreApplication::processEvents();
    }

    // The time plan's bar: the competition whose name begins with name.
    static void planChoice(CZorDoc* doc, const QString& name)
    {
        auto* plan = doc->GetView<CTimePlanView>();
        ASSERT_NE(plan, nullptr);
        const int index = plan->Filter().CompetitionBox()->findText(name, Qt::MatchStartsWith);
        ASSERT_GT(index, 0);
        plan->Filter().SelectCompetition(index);
        QCoreApplication::processEvents();
    }

    // The monitor's size as its dialog stores it, taken on its last sheet: the first, shown next, was read ahead
    // meanwhile in the size before.
    void sizeMonitor(CZorDoc* doc, int size)
    {
        auto* monitor = doc->GetView<CMatchPlanMonitorView>();
        ASSERT_NE(monitor, nullptr);
        for (int i = 0; i < 100 && monitor->Pager().Index() < monitor->SheetCount() - 1; ++i) {
            monitor->Pager().Next(false);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(monitor->Pager().Index(), monitor->SheetCount() - 1);
        QCoreApplication::processEvents();
        MonitorInfo info;
        CMonitorInstances().ReadOwnInstance(info, doc->GetPathName());
        info.view = size;
        ASSERT_TRUE(CMonitorInstances().WriteOwnInstance(info, doc->GetPathName()));
        monitorSize = size;
        monitor->runParameters = [](CMatchPlanMonitorView&) { return int(IDOK); };
        monitor->OnParameters();
        QCoreApplication::processEvents();
    }
};

// Besides the file, a kept read declares the inputs the view holds: the competitions chosen in the time plan's
// bar (its list's filter), the placings' columns, the monitor's size. Changed on an unchanged file, the input
// makes the view read again and show what the view opened afresh with it shows; the input as it was reads
// nothing again. The sort the user gives a list by its columns is no input of a read (the rows are sorted as
// shown, the sets read in their own order): sorted, and after F5, the list reads nothing and shows its rows in
// the order the view opened afresh and sorted so shows.
TEST_F(KeptReadInputs, AChangedInputReadsAgainTheSameReadsNothing)
{
    const QString made = KeptReadsTournament();
    ASSERT_FALSE(made.isEmpty());
    using Input = std::function<void(KeptReadInputs&, CZorDoc*)>;
    // What the input makes the view do: nothing, read again, or show its rows in another order, reading nothing.
    enum class After { Same, ReadsAgain, Reorders };
    const auto sorted = [](ViewKind kind, int column, bool thenF5) {
        return [kind, column, thenF5](KeptReadInputs& t, CZorDoc* doc) {
            sortBy(doc, kind, column);
            if (thenF5) {
                ASSERT_TRUE(t.run(ID_VIEW_REFRESH));
            }
        };
    };
    const struct
    {
        const char* name;
        ViewKind kind;
        Input input;
        After after;
    } cases[] = {
        {"the time plan: every competition again", ViewKind::TimePlan,
         [](KeptReadInputs&, CZorDoc* doc) { doc->GetView<CTimePlanView>()->Filter().SelectAll(); }, After::Same},
        {"the time plan: one competition", ViewKind::TimePlan,
         [](KeptReadInputs&, CZorDoc* doc) { planChoice(doc, QStringLiteral("Damen")); }, After::ReadsAgain},
        {"the time plan: sorted by a column", ViewKind::TimePlan, sorted(ViewKind::TimePlan, kPlanSideColumn, false),
         After::Reorders},
        {"the time plan: sorted, then F5", ViewKind::TimePlan, sorted(ViewKind::TimePlan, kPlanSideColumn, true),
         After::Reorders},
        {"the placings: F5 in the columns shown", ViewKind::Results,
         [](KeptReadInputs& t, CZorDoc*) { ASSERT_TRUE(t.run(ID_VIEW_REFRESH)); }, After::Same},
        {"the placings: F5 in every column", ViewKind::Results,
         [](KeptReadInputs& t, CZorDoc* doc) {
             doc->GetView<CResultsView>()->SetColumnMode(zor::placings::ColumnMode::All);
             ASSERT_TRUE(t.run(ID_VIEW_REFRESH));
         },
         After::ReadsAgain},
        {"the placings: sorted by a column", ViewKind::Results, sorted(ViewKind::Results, kPlacingsNameColumn, false),
         After::Reorders},
        {"the placings: sorted, then F5", ViewKind::Results, sorted(ViewKind::Results, kPlacingsNameColumn, true),
         After::Reorders},
        {"the monitor: resized in its size", ViewKind::MatchPlanMonitor,
         [](KeptReadInputs& t, CZorDoc*) { ASSERT_TRUE(t.refresh(ViewKind::MatchPlanMonitor)); }, After::Same},
        {"the monitor: another size", ViewKind::MatchPlanMonitor,
         [](KeptReadInputs& t, CZorDoc* doc) { t.sizeMonitor(doc, 60); }, After::ReadsAgain},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        monitorSize = 100;
        const QString path = zortest::TempRoot() + QStringLiteral("/Eingaben_%1.zorx").arg(++n);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(made, path));
        CZorDoc* doc = openFile(zortest::TournamentBuilder::FromFile(path));
        ASSERT_NE(doc, nullptr);
        ASSERT_NO_FATAL_FAILURE(openView(doc, c.kind));
        // F5 once: what the view checks on F5 (the placings' standings, the time plan's follow-ups) is done.
        ASSERT_TRUE(refresh(c.kind));
        const QStringList before = c.after == After::ReadsAgain ? seen(doc, c.kind) : shown(doc, c.kind);
        const int readBefore = reads(doc, c.kind);
        ASSERT_NO_FATAL_FAILURE(c.input(*this, doc));
        const int read = reads(doc, c.kind) - readBefore;
        if (c.after == After::Same) {
            EXPECT_EQ(read, 0) << "read again";
            EXPECT_EQ(shown(doc, c.kind), before);
        } else if (c.after == After::Reorders) {
            EXPECT_EQ(read, 0) << "read again";
            const QStringList after = shown(doc, c.kind);
            EXPECT_NE(after, before) << "not sorted";
            QStringList sortedBefore = before;
            QStringList sortedAfter = after;
            std::sort(sortedBefore.begin(), sortedBefore.end());
            std::sort(sortedAfter.begin(), sortedAfter.end());
            EXPECT_EQ(sortedAfter, sortedBefore) << "other rows";
            // The view opened afresh and sorted as this one was.
            ASSERT_NE(freshView(doc, c.kind).size(), 0);
            ASSERT_NO_FATAL_FAILURE(c.input(*this, doc));
            EXPECT_EQ(after, shown(doc, c.kind));
        } else {
            EXPECT_GT(read, 0) << "nothing read again";
            const QStringList after = seen(doc, c.kind);
            EXPECT_NE(after, before);
            QStringList fresh = freshView(doc, c.kind);
            if (c.kind == ViewKind::TimePlan) {
                planChoice(doc, QStringLiteral("Damen"));
                fresh = shown(doc, c.kind);
            } else {
                fresh = seen(doc, c.kind);
            }
            EXPECT_EQ(after, fresh);
        }
        frame->CloseDocumentWindows(doc);
        QCoreApplication::processEvents();
    }
}

class FirstOpenAfterReplace : public KeptReads
{};

// A view opened for the first time after another program replaced the file by a copy would show the old file's
// rows as if they were the file's: it says so, as F5 does, and no window opens on the old file; the tournament
// opened again opens it. Every kind of view the menu opens.
TEST_P(FirstOpenAfterReplace, SaysSoAndOpensNothing)
{
    const ViewKind kind = GetParam().kind;
    CMultiDocTemplate* tmpl = app->GetTemplate(kind);
    if (!tmpl || !tmpl->IsBuilt())
        GTEST_SKIP() << "not built";
    const QString made = KeptReadsTournament();
    ASSERT_FALSE(made.isEmpty());
    const QString path = zortest::TempRoot() + QStringLiteral("/Ersetzt_%1.zorx").arg(int(kind));
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(made, path));
    CZorDoc* doc = openFile(zortest::TournamentBuilder::FromFile(path));
    ASSERT_NE(doc, nullptr);
    if (viewOf(doc, kind))
        GTEST_SKIP() << "open with the file";
    const QString copy = path + QStringLiteral(".kopie");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(path, copy));
    zortest::ExecRaw(copy, kChange);
    ASSERT_EQ(std::rename(copy.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);

    const qsizetype boxes = port.Boxes().size();
    const QString said = zor::FormatString(IDS_DAO_FILE_REPLACED, path);
    port.ExpectBox(zortest::Expect::Text(said));
    if (kind == ViewKind::MatchPlanMonitor) {
        MonitorInfo info;
        info.show = zor::monitors::kShowSheets;
        info.interval = 10;
        info.view = 100;
        info.afterEnd = 15;
        ASSERT_TRUE(CMonitorInstances().WriteOwnInstance(info, doc->GetPathName()));
        EXPECT_FALSE(frame->OpenMonitorView());
    } else {
        unsigned command = 0;
        for (const CViewCommands::Command& c : CViewCommands::All())
            if (CViewCommands::KindFor(c.id, TOURNEY_KIND_INDIVIDUAL) == kind)
                command = c.id;
        ASSERT_TRUE(run(command));
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(port.Boxes().size(), boxes + 1) << port.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(port.Boxes().last().text, said);
    EXPECT_EQ(viewOf(doc, kind), nullptr);
    // Closed and opened again, the tournament opens the view on the file that replaced the old one.
    ASSERT_NO_FATAL_FAILURE(freshReading(doc, kind, path));
    EXPECT_NE(viewOf(doc, kind), nullptr);
}

std::vector<KeptCase> EveryViewTheMenuOpens()
{
    std::vector<KeptCase> cases;
    for (const CViewCommands::Command& c : CViewCommands::All()) {
        const ViewKind kind = CViewCommands::KindFor(c.id, TOURNEY_KIND_INDIVIDUAL);
        if (kind != ViewKind::None &&
            std::none_of(cases.begin(), cases.end(), [kind](const KeptCase& k) { return k.kind == kind; }))
            cases.push_back({kind, Way::Replaced});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryView, FirstOpenAfterReplace, ::testing::ValuesIn(EveryViewTheMenuOpens()),
                         [](const testing::TestParamInfo<KeptCase>& info) {
                             return std::string("Kind") + std::to_string(int(info.param.kind));
                         });

std::vector<KeptCase> EveryKeptReadAndEveryWay()
{
    std::vector<KeptCase> cases;
    for (ViewKind kind : {ViewKind::MatchPlanDisplay, ViewKind::Results, ViewKind::CallGames, ViewKind::IndivPlayers,
                          ViewKind::Clubs, ViewKind::TimePlan, ViewKind::MatchPlanMonitor})
        for (Way way : {Way::OtherComputer, Way::OtherComputerInWal, Way::OwnCommit, Way::OwnRollback, Way::Replaced,
                        Way::Choice, Way::Setting, Way::Result})
            if ((way != Way::Choice || kind == ViewKind::MatchPlanDisplay || kind == ViewKind::Results) &&
                (way != Way::Replaced || kind != ViewKind::MatchPlanMonitor))
                cases.push_back({kind, way});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryView, KeptReads, ::testing::ValuesIn(EveryKeptReadAndEveryWay()),
                         [](const testing::TestParamInfo<KeptCase>& info) {
                             return std::string("Kind") + std::to_string(int(info.param.kind)) +
                                    WayName(info.param.way);
                         });

}  // namespace
