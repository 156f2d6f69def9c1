// Views that only show write nothing: every kind of view the shell opens, on
// a file with drawn stages, results, groups and Swiss rounds, is opened, has
// every choice of its combo boxes made, is refreshed (F5), hears what another
// computer announces, is scrolled and previewed, and the file sees no commit:
// SQLite's commit hook counts none, and the file's change counter stays.
//
// The same on a file the program keeps unchanged (a newer program's): it
// opens after one notice, nothing writes on opening (not even what a first opening stores),
// no engine error shows, the bytes stay. Started with such a file on its
// command line, the program comes up on it, and a store typed into a list is
// refused with one German message.

#include "TournamentMaker.h"
#include "clubs/ClubsColumns.h"
#include "clubs/ui/ClubsView.h"
#include "foundation/controls/RepListCtrl.h"
#include "port/StringTable.h"
#include "stringids/file-safety.h"
#include "lib/foundation/net/NetTestUtil.h"
#include "../tournament/TourneyFixture.h"

#include "ResourceIds.h"
#include "kit/ShellCommandIds.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"
#include "competitions/CompEntries.h"
#include "games/CompChoiceRequest.h"
#include "monitors/MonitorInstances.h"
#include "monitors/MonitorMessages.h"
#include "monitors/ui/MatchPlanMonitorView.h"
#include "progress/MatchesAdminEx.h"
#include "progress/Results.h"
#include "shell/ViewCommands.h"
#include "timeplan/NextStagePreparation.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "foundation/document/ViewKinds.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"
#include "ui/View.h"
#include "support/CommitCounter.h"
#include "support/ProgramFixture.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using tourney::StageSetup;
using tourney::TournamentMaker;

StageSetup Stage(int playMode, int groups = 0, int rounds = 0, int next = -1)
{
    StageSetup s;
    s.playMode = playMode;
    s.groupCnt = groups;
    s.roundCnt = rounds;
    s.nextPlayMode = next;
    s.third = playMode == PLAY_MODE_KO;
    return s;
}

// One file per tournament kind, copied for each case: groups, an elimination
// and a plain Swiss stage with their first round played, a Swiss stage in two
// groups of different sizes, a double elimination and groups with their
// follow-up played to the end, and games standing at tables. A team
// tournament holds fewer and smaller stages of teams of three.
QString TournamentWithData(int tourneyKind)
{
    static QHash<int, QString> made;
    if (made.contains(tourneyKind))
        return made.value(tourneyKind);
    const bool team = tourneyKind == TOURNEY_KIND_TEAM;
    QString path;
    {
        TournamentMaker t(QStringLiteral("NurLesen_%1.zorx").arg(tourneyKind), tourneyKind, 20261215);
        if (!t.IsOpen())
            return QString();
        t.Clubs(8, 4, 2);
        struct Comp
        {
            const char* name;
            StageSetup stage;
            int entrants;
            bool playRound;
        };
        const QList<Comp> comps = team ? QList<Comp>{{"Herren", Stage(PLAY_MODE_GROUPS, 2, 0, PLAY_MODE_KO), 6, true},
                                                     {"Damen", Stage(PLAY_MODE_KO), 4, true},
                                                     {"Jungen", Stage(PLAY_MODE_SWISS, 0, 3), 6, true},
                                                     {"Jugend", Stage(PLAY_MODE_GROUPS, 2, 0, PLAY_MODE_KO), 6, false}}
                                       : QList<Comp>{{"Herren", Stage(PLAY_MODE_GROUPS, 3, 0, PLAY_MODE_KO), 12, true},
                                                     {"Damen", Stage(PLAY_MODE_KO), 8, true},
                                                     {"Jungen", Stage(PLAY_MODE_SWISS, 0, 4), 10, true},
                                                     {"Senioren", Stage(PLAY_MODE_SWISS, 2, 3, PLAY_MODE_KO), 13, true},
                                                     {"Mädchen", Stage(PLAY_MODE_DOUBLE_KO), 8, false},
                                                     {"Jugend", Stage(PLAY_MODE_GROUPS, 2, 0, PLAY_MODE_KO), 8, false}};
        std::unique_ptr<CResults> sim;
        if (team)
            sim = std::make_unique<CTeamResults>(&t.Doc(), nullptr);
        else
            sim = std::make_unique<CIndividualResults>(&t.Doc(), nullptr);
        for (Comp c : comps) {
            const QString name = QString::fromUtf8(c.name);
            const long cls = t.Class(name);
            if (team)
                c.stage.teamPlaySystem = 2;  // three players, one double
            const long comp =
                t.Competition(name + (team ? QStringLiteral(" Mannschaft") : QStringLiteral(" Einzel")), cls, c.stage);
            t.Entrants(comp, c.entrants);
            // The entrants are the class's registered players, as the draw view counts them.
            if (!team)
                zortest::ExecRaw(t.Path(), QStringLiteral("UPDATE Persons SET PlaysSingle = -1"));
            // Entered as the program enters them.
            if (!CCompEntries(&t.Doc()).EnterParticipants(comp, team ? COMP_TYPE_TEAM : COMP_TYPE_SINGLES, cls, 0,
                                                          false))
                return QString();
            if (!c.playRound) {
                if (!t.PlayThrough(comp).isEmpty())
                    return QString();
                continue;
            }
            if (!t.Draw(comp).isEmpty())
                return QString();
            if (!sim->SimulateRound(comp, 0, c.stage.playMode, 1))
                return QString();
        }
        // Two open games at tables 1 and 2.
        for (int table = 1; table <= 4; ++table)
            zortest::ExecRaw(t.Path(),
                             QStringLiteral("INSERT INTO Tables (TableNum, Blocked) VALUES (%1, 0)").arg(table));
        const QString games = team ? QStringLiteral("TeamMatches") : QStringLiteral("Games");
        const QString open =
            QStringLiteral("FROM %1 WHERE ResultWon Is Null And RefID1 > 0 And RefID2 > 0 And Round = 2").arg(games);
        const long long first = t.Int(QStringLiteral("SELECT Min(ID) ") + open);
        const long long second = t.Int(QStringLiteral("SELECT Max(ID) ") + open);
        CMatchesAdminEx admin(&t.Doc());
        if (first <= 0 || first == second || !admin.AllocateTables(1, 0, long(first)) ||
            !admin.AllocateTables(2, 0, long(second)))
            return QString();
        tourneytest::TourneyData data;
        data.kind = tourneyKind;
        tourneytest::WriteTourney(t.Doc(), data);
        // The follow-up stages prepared, as the time plan left them.
        zor::timeplan::CNextStagePreparation(&t.Doc()).PrepareNextStages(false);
        path = t.Path();
    }
    made.insert(tourneyKind, path);
    return path;
}

struct ViewCase
{
    int tourneyKind;
    ViewKind kind;
};

unsigned CommandOf(const ViewCase& c)
{
    for (const CViewCommands::Command& command : CViewCommands::All())
        if (CViewCommands::KindFor(command.id, c.tourneyKind) == c.kind)
            return command.id;
    return 0;
}

class ReadOnlyViews : public zortest::ProgramFixture, public ::testing::WithParamInterface<ViewCase>
{
protected:
    ReadOnlyViews() : ProgramFixture(QSize(1280, 800)) {}

    // Every view updates at once, active or not.
    void StartSettings() override
    {
        CRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 0);
        // Previews open without the printer set-up.
        CRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("PreviewSkipPrintDialog"), 1);
    }

    void choose(unsigned id)
    {
        frame->Router()->UpdateAll();
        QAction* action = frame->Router()->Action(id);
        if (action && action->isEnabled()) {
            action->trigger();
            QCoreApplication::processEvents();
        }
    }

    QWidget* frameOf(CZorDoc* doc, ViewKind kind)
    {
        for (CViewBase* v : doc->GetViews())
            if (v->GetViewKind() == kind)
                for (QWidget* w = dynamic_cast<CView*>(v); w; w = w->parentWidget())
                    if (auto* child = qobject_cast<CMDIChildWnd*>(w))
                        return child;
        return nullptr;
    }

    // Every entry of every combo box of the window and of the tool bars shown
    // with it (where a view puts its choices) chosen as the user would. A list
    // with a tool bar of its own shows it while it is the active list: each
    // list of the window is clicked into, and the boxes of its bar are chosen
    // too.
    void chooseEverything(QWidget* window)
    {
        QSet<QComboBox*> chosen;
        chooseAll(window->findChildren<QComboBox*>(), chosen);
        chooseAll(barBoxes(), chosen);
        for (CRepListCtrl* list : window->findChildren<CRepListCtrl*>()) {
            if (!list->isVisible())
                continue;
            QWidget* area = list->viewport();
            QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(4, area->height() - 4));
            QCoreApplication::processEvents();
            chooseAll(barBoxes(), chosen);
        }
    }

    QList<QComboBox*> barBoxes() const
    {
        QList<QComboBox*> boxes;
        for (QToolBar* bar : frame->findChildren<QToolBar*>())
            if (bar->isVisible())
                boxes << bar->findChildren<QComboBox*>();
        return boxes;
    }

    void chooseAll(const QList<QComboBox*>& boxes, QSet<QComboBox*>& chosen)
    {
        for (QComboBox* box : boxes) {
            if (chosen.contains(box) || !box->isEnabled() || !box->isVisible())
                continue;
            chosen.insert(box);
            for (int i = 0; i < box->count(); ++i) {
                box->setCurrentIndex(i);
                emit box->activated(i);
                QCoreApplication::processEvents();
                // Each choice refreshed as well.
                choose(ID_VIEW_REFRESH);
            }
        }
    }

    static void scrollEverything(QWidget* window)
    {
        for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>())
            for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
                bar->setValue(bar->maximum());
                QCoreApplication::processEvents();
                bar->setValue(bar->minimum());
                QCoreApplication::processEvents();
            }
    }

    // What the case does with the view once the file is open; the file sees no commit.
    void exercise(CZorDoc* doc, const ViewCase& c)
    {
        const unsigned command = CommandOf(c);
        ASSERT_NE(command, 0u);
        zortest::CommitCounter commits(doc->GetDatabase());
        choose(command);
        QWidget* window = frameOf(doc, c.kind);
        ASSERT_NE(window, nullptr);
        // Each game list's competition box opens the chooser twice ("Mehrere
        // Wettbewerbe"); cancelled, the list shows what it showed.
        if (c.kind == ViewKind::CallGames || c.kind == ViewKind::CallTeamMatches)
            for (int asked = 0; asked < 6; ++asked)
                port.AnswerDialog<CompetitionChoiceRequest>(IDCANCEL);
        // The form designers' boxes choose what a form is for: an edit, not a view.
        if (c.kind != ViewKind::DocumentForm && c.kind != ViewKind::EntryFeeForm)
            chooseEverything(window);
        choose(ID_VIEW_REFRESH);
        // What another computer announces after a result, a call, a table or a competition.
        for (long word :
             {hint::Games | hint::Results, hint::Tables, hint::Competitions | hint::CompParticipants, hint::Options}) {
            doc->AnnounceChange(word);
            QCoreApplication::processEvents();
        }
        scrollEverything(window);
        preview();
        EXPECT_EQ(commits.Commits(), 0);
    }

    void preview()
    {
        namespace zp = zor::printing;
        frame->Router()->UpdateAll();
        QAction* action = frame->Router()->Action(ID_FILE_PRINT_PREVIEW);
        if (!action || !action->isEnabled())
            return;
        const zp::ModelessPreviews modeless;
        action->trigger();
        QCoreApplication::processEvents();
        if (zp::CZorPrintPreview* p = zp::LastPreview())
            p->RunCommand(zp::CZorPrintPreview::Close);
        QCoreApplication::processEvents();
    }
};

class ReadOnlyViewsMonitor : public ReadOnlyViews
{};

// A copy of the file for one case; empty when it could not be made.
QString CopyOfTournament(const ViewCase& c)
{
    const QString made = TournamentWithData(c.tourneyKind);
    if (made.isEmpty())
        return QString();
    const QString path =
        zortest::TempRoot() + QStringLiteral("/NurLesen_%1_%2.zorx").arg(c.tourneyKind).arg(int(c.kind));
    QFile::remove(path);
    return QFile::copy(made, path) ? path : QString();
}

// A copy the program keeps unchanged, holding what a first opening would
// store (no options, no tables): stamped by a newer program.
QString ReadOnlyCopy(const ViewCase& c)
{
    const QString path = CopyOfTournament(c);
    if (path.isEmpty())
        return QString();
    zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET Flags1 = NULL"));
    zortest::ExecRaw(path, QStringLiteral("DELETE FROM Tables"));
    zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET Version = '99.0.0.0'"));
    return path;
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_P(ReadOnlyViews, OpenedChosenRefreshedScrolledAndPreviewedTheyCommitNothing)
{
    const ViewKind kind = GetParam().kind;
    const QString path = CopyOfTournament(GetParam());
    ASSERT_FALSE(path.isEmpty());
    CZorDoc* doc = openFile(zortest::TournamentBuilder::FromFile(path));
    ASSERT_NE(doc, nullptr);
    QCoreApplication::processEvents();
    ASSERT_NE(frameOf(doc, ViewKind::Tourney), nullptr);
    (void)kind;

    const quint32 counterBefore = zortest::FileChangeCounter(path);
    exercise(doc, GetParam());
    EXPECT_EQ(zortest::FileChangeCounter(path), counterBefore);
}

TEST_P(ReadOnlyViews, OnAFileThatMayNotBeChangedTheyOpenWithoutAWriteOrAnError)
{
    const QString path = ReadOnlyCopy(GetParam());
    ASSERT_FALSE(path.isEmpty());
    const QByteArray before = FileBytes(path);
    port.ExpectBox(zortest::Expect::Id(IDS_FILE_NEWER_VERSION));
    CZorDoc* doc = app->OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsReadOnly());
    QCoreApplication::processEvents();
    ASSERT_NE(frameOf(doc, ViewKind::Tourney), nullptr);
    exercise(doc, GetParam());
    // Any other box (an engine error, a refused write) failed the test where it showed.
    EXPECT_EQ(port.Boxes().size(), 1);
    EXPECT_EQ(FileBytes(path), before);
}

std::vector<ViewCase> EveryViewOfBothKinds()
{
    std::vector<ViewCase> cases;
    for (ViewKind kind : {ViewKind::Tourney, ViewKind::TourneyOverview, ViewKind::IndivPlayers, ViewKind::Evaluation,
                          ViewKind::TimePlan, ViewKind::CallGames, ViewKind::MatchPlanDisplay, ViewKind::Results,
                          ViewKind::Clubs, ViewKind::WinnerList, ViewKind::Classes, ViewKind::Competitions,
                          ViewKind::DocumentForm, ViewKind::EntryFeeForm})
        cases.push_back({TOURNEY_KIND_INDIVIDUAL, kind});
    for (ViewKind kind : {ViewKind::Tourney, ViewKind::TourneyOverview, ViewKind::TeamPlayers, ViewKind::Teams,
                          ViewKind::Evaluation, ViewKind::TimePlan, ViewKind::CallTeamMatches,
                          ViewKind::MatchPlanDisplay, ViewKind::Results, ViewKind::Clubs, ViewKind::WinnerList,
                          ViewKind::Classes, ViewKind::Competitions, ViewKind::DocumentForm, ViewKind::EntryFeeForm})
        cases.push_back({TOURNEY_KIND_TEAM, kind});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ReadOnlyViews, ::testing::ValuesIn(EveryViewOfBothKinds()),
                         [](const testing::TestParamInfo<ViewCase>& info) {
                             return std::string(info.param.tourneyKind == TOURNEY_KIND_TEAM ? "Team" : "Individual") +
                                    std::to_string(int(info.param.kind));
                         });

// The monitor pages through every sheet and the pairings of every
// competition (each page laid out and drawn) and commits nothing.
TEST_F(ReadOnlyViewsMonitor, PagingThroughSheetsAndPairingsCommitsNothing)
{
    const QString path = CopyOfTournament({TOURNEY_KIND_INDIVIDUAL, ViewKind::MatchPlanMonitor});
    ASSERT_FALSE(path.isEmpty());
    nettest::UseLoopback();
    CRegistry().WriteProfileString(QStringLiteral("Communication"), QStringLiteral("Ports"),
                                   QString::number(nettest::FreePorts(1).front()) + QLatin1Char(';'));
    CZorDoc* doc = openFile(zortest::TournamentBuilder::FromFile(path));
    ASSERT_NE(doc, nullptr);
    MonitorInfo info;
    info.show = zor::monitors::kShowSheets | zor::monitors::kShowPairings;
    info.interval = 10;
    info.view = 100;
    info.afterEnd = 15;
    ASSERT_TRUE(CMonitorInstances().WriteOwnInstance(info, doc->GetPathName()));
    QCoreApplication::processEvents();

    const quint32 counterBefore = zortest::FileChangeCounter(path);
    {
        zortest::CommitCounter commits(doc->GetDatabase());
        frame->OpenMonitorView();
        QCoreApplication::processEvents();
        auto* view = doc->GetView<CMatchPlanMonitorView>();
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(view->Lists().Sheets().isEmpty());
        // F3 steps a page on: enough steps for every sheet and pairing page.
        for (int step = 0; step < 40; ++step)
            QTest::keyClick(view, Qt::Key_F3);
        for (long word : {hint::Games | hint::Results, hint::Competitions | hint::CompParticipants}) {
            doc->AnnounceChange(word);
            QCoreApplication::processEvents();
        }
        QTest::keyClick(view, Qt::Key_Escape);
        QTest::qWait(50);
        EXPECT_EQ(commits.Commits(), 0);
    }
    EXPECT_EQ(zortest::FileChangeCounter(path), counterBefore);
}

}  // namespace

// The program started with a newer program's file on its command line (a
// double-click): the notice, then the tournament's window; a name typed into
// the clubs list and stored is refused once, in German, without the engine's
// number; the program goes on and the file stays as it was.
class ReadOnlyStart : public ReadOnlyViews
{
protected:
    void SetUp() override
    {
        path = ReadOnlyCopy(GetParam());
        ASSERT_FALSE(path.isEmpty());
        before = FileBytes(path);
        // As ProgramFixture starts the program, with the file on the command line.
        zortest::ResetSettings();
        zortest::MarkUpdateChecked();
        StartSettings();
        port.ExpectBox(zortest::Expect::Id(IDS_FILE_NEWER_VERSION));
        app = std::make_unique<CZorApp>();
        ASSERT_TRUE(app->InitInstance(QStringList{path}));
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        frame->resize(1280, 800);
        frame->show();
    }

    QString path;
    QByteArray before;
};

TEST_P(ReadOnlyStart, TheProgramComesUpOnTheFileAndAStoreIsRefusedOnce)
{
    ASSERT_EQ(port.Boxes().size(), 1);
    CMDIChildWnd* active = frame->MDIGetActive();
    ASSERT_NE(active, nullptr);
    auto* doc = qobject_cast<CZorDoc*>(active->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsReadOnly());

    choose(ID_VIEW_CLUBS);
    auto* clubs = doc->GetView<CClubsView>();
    ASSERT_NE(clubs, nullptr);
    CRepListCtrl* list = clubs->GetList();
    ASSERT_GT(list->GetItemCount(), 1);
    list->CreateEditCtrls(0);
    QLineEdit* name = list->GetEditCtrl(clubs->Columns().VisiblePos(zor::clubs::ClubColName));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Umbenannt"));
    port.ExpectBox(zortest::Expect::Text(zor::LoadString(IDS_DAO_FILE_NEWER_READ_ONLY)));
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(port.Boxes().size(), 2) << port.Texts().join('\n').toStdString();
    EXPECT_FALSE(port.Boxes()[1].text.contains(QStringLiteral("3027"))) << port.Boxes()[1].text.toStdString();
    if (list->IsEditing())
        list->DeleteEditCtrls(false);
    QCoreApplication::processEvents();

    // The program goes on: another view opens.
    choose(ID_VIEW_CLASSES);
    EXPECT_NE(frameOf(doc, ViewKind::Classes), nullptr);
    EXPECT_EQ(port.Boxes().size(), 2);
    EXPECT_EQ(FileBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ReadOnlyStart,
                         ::testing::Values(ViewCase{TOURNEY_KIND_INDIVIDUAL, ViewKind::Tourney},
                                           ViewCase{TOURNEY_KIND_TEAM, ViewKind::Tourney}),
                         [](const testing::TestParamInfo<ViewCase>& info) {
                             return std::string(info.param.tourneyKind == TOURNEY_KIND_TEAM ? "Team" : "Individual");
                         });
