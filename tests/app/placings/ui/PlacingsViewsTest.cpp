// The placings view and the winner list in the program window: opened from
// the menu, an event chosen with the keyboard, the columns of a group event,
// the refresh that ranks again, hints of other events left alone, the
// placing list of two groups printed to PDF, and the winner list saved as a
// text file. ZOR_KEEP_PRINTS=<folder> keeps the PDF and a PNG of its page.

#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"

#include "assistant/CompSplitRequest.h"
#include "competitions/choosers/ui/CompetitionsDlg.h"
#include "games/CompChoiceRequest.h"
#include "games/ui/GameListDialogs.h"
#include "kit/ShellCommandIds.h"

#include "document/DocServices.h"
#include "document/Services.h"
#include "forms/certs/GraphicCertificateForm.h"
#include "placings/ui/PlacingsPrint.h"
#include "placings/ui/ResultsView.h"
#include "placings/ui/WinnerListView.h"
#include "printing/PrintRequests.h"
#include "stringids/split.h"
#include "stringids/assistant.h"
#include "stringids/placings.h"
#include "port/StringTable.h"
#include "printing/ui/ViewPrinting.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "foundation/appbase/ZorLibApp.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "ole/OleDateTime.h"
#include "graphics/DocFormDef.h"
#include "graphics/TextObject.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"
#include "ui/QtUiPort.h"
#include "support/PdfFiles.h"
#include "support/ProgramFixture.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "support/TournamentFile.h"
#include "support/ViewWindows.h"
#include "support/PaintedRegion.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPaintEvent>
#include <QRegion>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace zor::placings;
namespace zp = zor::printing;

using zortest::u;

// Two groups of three in one competition (ranks stored wrongly in group 1),
// a knock-out competition of another event, and a finished final with a tie.
const char* const kEvents = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Nord'), (8, 'TV Süd');
INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES
  (1, 'Adler', 'Anna', 7), (2, 'Bauer', 'Berta', 7), (3, 'Conrad', 'Clara', 8),
  (4, 'Dorn', 'Dora', 8), (5, 'Engel', 'Eva', 7), (6, 'Fuchs', 'Frida', 8);
INSERT INTO Classes (ID, Name, GroupCode, Stage) VALUES (1, 'Damen', 1, 1), (2, 'Herren', 0, 1);
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, WinSets, GroupCnt, Status, TourneyStage, TourneyStageText, ParticipCnt)
  VALUES (1, 'Damen Einzel', 'Damen Einzel', 1, 0, 1, 3, 2, 2, 1, 'Vorrunde', 6),
         (2, 'Herren Einzel', 'Herren Einzel', 2, 0, 0, 3, 1, 1, 1, NULL, 4);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status, FirstPlace) VALUES
  (11, 'Gruppe 1', 1, 1, 3, 1, NULL), (12, 'Gruppe 2', 1, 2, 3, 1, NULL), (21, 'Hauptfeld', 2, 1, 4, 1, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Rank) VALUES
  (101, 'Adler, Anna', 1, 11, 1, 3), (102, 'Bauer, Berta', 1, 11, 2, 1), (103, 'Conrad, Clara', 1, 11, 3, 2),
  (104, 'Dorn, Dora', 1, 12, 4, 1), (105, 'Engel, Eva', 1, 12, 5, 2), (106, 'Fuchs, Frida', 1, 12, 6, 3),
  (201, 'Adler, Anna', 2, 21, 1, 1), (202, 'Bauer, Berta', 2, 21, 2, 2), (203, 'Conrad, Clara', 2, 21, 3, 3),
  (204, 'Dorn, Dora', 2, 21, 4, 3);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES
  (1001, 11, 1, 1, 101, 102, 3, 0), (1002, 11, 2, 1, 101, 103, 3, 1), (1003, 11, 3, 1, 102, 103, 3, 2),
  (1004, 12, 1, 1, 104, 105, 3, 0), (1005, 12, 2, 1, 104, 106, 3, 1), (1006, 12, 3, 1, 105, 106, 3, 2);
)";

// A finished single group of four men, played as one competition.
const char* const kOneGroup = R"(
INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, TTRValue, Present, PlaysSingle) VALUES
  (7, 'Gross', 'Gerd', 7, 2, 1700, 1, 1), (8, 'Huber', 'Hans', 8, 2, 1600, 1, 1),
  (9, 'Iske', 'Ingo', 7, 2, 1300, 1, 1), (10, 'Jahn', 'Jens', 8, 2, 1200, 1, 1);
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, WinSets, GroupCnt, Status, TourneyStage, ParticipCnt)
  VALUES (3, 'Herren Gruppe', 'Herren Gruppe', 2, 0, 1, 3, 1, 1, 1, 4);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status, FirstPlace) VALUES (31, 'Gruppe', 3, 1, 4, 1, NULL);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Rank, Position, Present) VALUES
  (301, 'Gross, Gerd', 3, 31, 7, 1, 1, 1), (302, 'Huber, Hans', 3, 31, 8, 2, 2, 1),
  (303, 'Iske, Ingo', 3, 31, 9, 3, 3, 1), (304, 'Jahn, Jens', 3, 31, 10, 4, 4, 1);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES
  (3001, 31, 1, 1, 301, 302, 3, 0), (3002, 31, 1, 2, 303, 304, 3, 1), (3003, 31, 2, 1, 301, 303, 3, 0);
)";

class PlacingsViews : public zortest::ProgramFixture
{
protected:
    PlacingsViews() : ProgramFixture(QSize(1280, 760)) {}
    void SetUp() override
    {
        ProgramFixture::SetUp();
        printers.emplace([this] { return pdfFile; });
    }
    CZorDoc* openTournament(const char* moreSql = nullptr)
    {
        zortest::TournamentBuilder file(QStringLiteral("Stadtmeisterschaften.zorx"));
        file.Write([](CZorDoc& prep) {
                tourneytest::TourneyData data;
                data.title = u("Offene Stadtmeisterschaften der Damen und Herren im Tischtennis");
                data.subtitle = u("Jugend, Erwachsene und Senioren aller Leistungsklassen");
                tourneytest::WriteTourney(prep, data);
            })
            .Sql(QString::fromUtf8(kEvents));
        if (moreSql)
            file.Sql(QString::fromUtf8(moreSql));
        return openFile(file);
    }
    void trigger(unsigned id)
    {
        frame->Router()->UpdateAll();
        QAction* action = frame->Router()->Action(id);
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        QCoreApplication::processEvents();
    }
    CResultsView* openResults(CZorDoc* doc)
    {
        trigger(ID_VIEW_RESULTS);
        return doc->GetView<CResultsView>();
    }
    // Chooses the chooser's entry of that name with the keyboard.
    void choose(CResultsView* view, const QString& name)
    {
        QComboBox* box = view->Chooser();
        const int target = box->findText(name);
        ASSERT_GE(target, 0) << name.toStdString();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < target; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        QCoreApplication::processEvents();
        ASSERT_EQ(box->currentText(), name);
    }
    QStringList column(CResultsView* view, int slot)
    {
        QStringList cells;
        for (int row = 0; row < view->GetList()->GetItemCount(); ++row)
            cells << view->CellText(row, slot);
        return cells;
    }

    // A certificate form with one text, saved beside the tournament file.
    static QString saveForm(CZorDoc* doc, const QString& name, const QString& text)
    {
        zor::forms::RegisterCertificateForms(doc->Services());  // as the program does
        graphics::CDocFormDef form;
        auto object = std::make_unique<graphics::CTextObject>();
        object->SetText(text);
        object->SetFontHeight(-400);
        object->SetRect(graphics::WinRect{2000, -5000, 19000, -6000});
        form.Add(std::move(object));
        const QString path = QFileInfo(doc->GetDatabasePath()).absolutePath() + QLatin1Char('/') + name;
        EXPECT_EQ(form.SaveAs(path), graphics::CDocFormDef::kOk);
        return path;
    }
    // Selects the rows by clicking them (the further ones with Ctrl).
    static void selectRows(CResultsView* view, const QList<int>& rows)
    {
        CRepListCtrl* list = view->GetList();
        for (int row : rows) {
            QRect cell;
            ASSERT_TRUE(list->Geometry().GetSubItemRect(row, 1, LVIR_BOUNDS, &cell));
            QTest::mouseClick(list->viewport(), Qt::LeftButton,
                              row == rows.first() ? Qt::NoModifier : Qt::ControlModifier, cell.center());
        }
    }

    zortest::ScriptedUiPort& ui = port;
    QString pdfFile;
    std::optional<zortest::PdfPrinters> printers;
};

TEST_F(PlacingsViews, GroupEventShowsItsColumnsAndRefreshRanksAgain)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    EXPECT_EQ(frame->GetMenuId(), unsigned(IDR_RESULTS));
    EXPECT_EQ(view->windowTitle(), u("Ergebnisse und Urkunden"));
    EXPECT_TRUE(view->GetList()->isHidden()) << "nothing chosen yet";
    frame->Router()->UpdateAll();
    EXPECT_FALSE(frame->Router()->Action(ID_VIEW_REFRESH)->isEnabled());
    EXPECT_FALSE(frame->Router()->Action(ID_PL_PRINT_PLACINGS)->isEnabled());

    choose(view, u("Damen Einzel (Vorrunde)"));
    EXPECT_FALSE(view->GetList()->isHidden());
    // Two groups, ranks decided by games only: the necessary columns.
    EXPECT_EQ(view->Headers(), QStringList({u("Gruppe"), u("Platz"), u("Teilnehmer"), u("Spiele"), u("Sätze")}));
    EXPECT_EQ(column(view, SlotGroup), QStringList({u("1"), u(""), u(""), u("2"), u(""), u("")}));
    EXPECT_EQ(column(view, SlotName).first(), u("Bauer, Berta")) << "the stored ranks";
    EXPECT_FALSE(view->PlacingsFinal()) << "a competition of two groups that is not finished";

    trigger(ID_PL_ALL_COLUMNS);
    EXPECT_EQ(view->Headers().size(), 11);
    trigger(ID_PL_NECESSARY_COLUMNS);
    EXPECT_EQ(view->Headers().size(), 5);

    // F5: the standings are computed again from the games.
    trigger(ID_VIEW_REFRESH);
    EXPECT_EQ(column(view, SlotName), QStringList({u("Adler, Anna"), u("Bauer, Berta"), u("Conrad, Clara"),
                                                   u("Dorn, Dora"), u("Engel, Eva"), u("Fuchs, Frida")}));
    EXPECT_EQ(column(view, SlotGames).first(), u("2 : 0"));
    picture(frame, "placings-view.png");
}

// The words the other views of the window receive.
struct UpdateSpy : CViewBase
{
    void OnUpdate(CViewBase*, long hint, CObject*) override
    {
        if (hint)
            ++updates;
    }
    int updates = 0;
};

TEST_F(PlacingsViews, F5TellsTheOtherViewsOnlyOfRanksThatChanged)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Damen Einzel (Vorrunde)"));
    UpdateSpy other;
    doc->AddView(&other);
    // The stored ranks are not those of the games: the first F5 stores new ones.
    trigger(ID_VIEW_REFRESH);
    EXPECT_GE(other.updates, 1);
    other.updates = 0;
    trigger(ID_VIEW_REFRESH);
    EXPECT_EQ(other.updates, 0) << "the ranks stayed as they were";
    EXPECT_EQ(column(view, SlotName).first(), u("Adler, Anna"));
    doc->RemoveView(&other);
}

// What the other views of the window hear: the words and the competitions and games they name.
struct WordSpy : CViewBase
{
    void OnUpdate(CViewBase*, long hint, CObject* hintObject) override
    {
        if (!hint)
            return;
        words << hint;
        const auto* object = dynamic_cast<CHintObject*>(hintObject);
        objects << (object ? std::optional<CHintObject>(*object) : std::nullopt);
    }
    QList<long> words;
    QList<std::optional<CHintObject>> objects;
};

// Standings are sums of results: the views of the competition's standings read again, while the game
// lists and the time plan learn that no game row changed (they read every row again on a word without games).
TEST_F(PlacingsViews, F5TellsTheOtherViewsThatStandingsChangedAndNoGame)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Damen Einzel (Vorrunde)"));
    WordSpy other;
    doc->AddView(&other);
    trigger(ID_VIEW_REFRESH);
    doc->RemoveView(&other);
    ASSERT_EQ(other.words.size(), 1);
    const long word = other.words.first();
    EXPECT_TRUE(word & hint::Results) << word;
    EXPECT_TRUE(word & hint::Placings) << word;
    ASSERT_TRUE(other.objects.first().has_value());
    const CHintObject& object = *other.objects.first();
    EXPECT_EQ(object.name, 1) << "the competition of the standings";
    EXPECT_TRUE(object.NamesRowsOnly(word)) << word;
    EXPECT_TRUE(object.games.isEmpty());
}

// The rows are read once for their texts and the list: a result another computer stored shows with the next F5.
TEST_F(PlacingsViews, F5ShowsTheStandingsOfResultsStoredOnAnotherComputer)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Damen Einzel (Vorrunde)"));
    trigger(ID_VIEW_REFRESH);
    ASSERT_EQ(column(view, SlotName).mid(0, 3), QStringList({u("Adler, Anna"), u("Bauer, Berta"), u("Conrad, Clara")}));
    // Anna loses both of her games.
    zortest::ExecRaw(doc->GetDatabasePath(),
                     QStringLiteral("UPDATE Games SET ResultWon = 1, ResultLost = 3 WHERE ID IN (1001, 1002)"));
    trigger(ID_VIEW_REFRESH);
    EXPECT_EQ(column(view, SlotName).mid(0, 3), QStringList({u("Bauer, Berta"), u("Conrad, Clara"), u("Adler, Anna")}));
    EXPECT_EQ(column(view, SlotGames).mid(0, 3), QStringList({u("2 : 0"), u("1 : 1"), u("0 : 2")}));
    trigger(ID_VIEW_REFRESH);
    EXPECT_EQ(column(view, SlotName).first(), u("Bauer, Berta")) << "an F5 that changes nothing shows the same";
}

// An F5 on the file as the last F5 left it has nothing new to show; any change of the file since, a name or a
// stale rank written by another computer, or a word heard by the view, shows with the next F5; so with the file in
// WAL mode too, kept so by another program holding it open (whose commits leave the change counter as it was).
TEST_F(PlacingsViews, F5AfterAnUnchangedFileShowsTheSameAndAnyChangeAfterIt)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Damen Einzel (Vorrunde)"));
    trigger(ID_VIEW_REFRESH);
    const QStringList names = {u("Adler, Anna"), u("Bauer, Berta"), u("Conrad, Clara"),
                               u("Dorn, Dora"),  u("Engel, Eva"),   u("Fuchs, Frida")};
    ASSERT_EQ(column(view, SlotName), names);
    const QStringList games = column(view, SlotGames);
    const int rebuilds = view->Rebuilds();
    trigger(ID_VIEW_REFRESH);
    EXPECT_EQ(column(view, SlotName), names);
    EXPECT_EQ(column(view, SlotGames), games);
    EXPECT_EQ(view->Rebuilds(), rebuilds) << "the file is as the last F5 left it";

    // Another computer renames an entry: nothing of the standings changes, the name shows.
    zortest::ExecRaw(doc->GetDatabasePath(), QStringLiteral("UPDATE CompPlayers SET Name = 'Adler-Berg, Anna' "
                                                            "WHERE ID = 101"));
    trigger(ID_VIEW_REFRESH);
    EXPECT_EQ(column(view, SlotName).first(), u("Adler-Berg, Anna"));

    // Another computer's program stores a stale rank: the F5 after it ranks again from the games.
    zortest::ExecRaw(doc->GetDatabasePath(), QStringLiteral("UPDATE CompPlayers SET Rank = 3 WHERE ID = 101; "
                                                            "UPDATE CompPlayers SET Rank = 1 WHERE ID = 103"));
    trigger(ID_VIEW_REFRESH);
    EXPECT_EQ(column(view, SlotName).mid(0, 3),
              QStringList({u("Adler-Berg, Anna"), u("Bauer, Berta"), u("Conrad, Clara")}));
    EXPECT_EQ(
        zortest::QueryRawInt(doc->GetDatabasePath(), QStringLiteral("SELECT Rank FROM CompPlayers WHERE ID = 101")), 1);

    // A word to the view, with the file as it was: the next F5 reads again.
    const int before = view->Rebuilds();
    CHintObject other(2, 0);
    doc->AnnounceChange(hint::Results, &other);
    QCoreApplication::processEvents();
    ASSERT_EQ(view->Rebuilds(), before) << "a word for another event";
    trigger(ID_VIEW_REFRESH);
    EXPECT_EQ(view->Rebuilds(), before + 1);
    EXPECT_EQ(column(view, SlotName), QStringList({u("Adler-Berg, Anna"), u("Bauer, Berta"), u("Conrad, Clara"),
                                                   u("Dorn, Dora"), u("Engel, Eva"), u("Fuchs, Frida")}));

    // In WAL mode: the unchanged file reads nothing again, a name another computer changed since shows.
    zortest::WalHolder holder(doc->GetDatabasePath());
    ASSERT_TRUE(holder.InWal());
    trigger(ID_VIEW_REFRESH);
    const int inWal = view->Rebuilds();
    trigger(ID_VIEW_REFRESH);
    EXPECT_EQ(view->Rebuilds(), inWal) << "the file in WAL mode is as the last F5 left it";
    zortest::ExecRaw(doc->GetDatabasePath(), QStringLiteral("UPDATE CompPlayers SET Name = 'Adler-Wahl, Anna' "
                                                            "WHERE ID = 101"));
    trigger(ID_VIEW_REFRESH);
    EXPECT_EQ(column(view, SlotName).first(), u("Adler-Wahl, Anna"));
}

// After its standings check, an F5 reads the rows again only when the file changed since they were read: a check
// that stores nothing on the file the rows came from leaves them, which are what a fresh view shows; a commit of
// another computer since, or the F5's own standings, reads them again.
TEST_F(PlacingsViews, F5ReadsTheRowsAgainOnlyWhenTheFileChangedSinceTheyWereRead)
{
    const QString event = u("Damen Einzel (Vorrunde)");
    // Every cell of every row, headers first.
    const auto shown = [this](CResultsView* view) {
        QStringList cells = view->Headers();
        for (int row = 0; row < view->GetList()->GetItemCount(); ++row)
            for (int column = 0; column < view->GetList()->GetColumnCount(); ++column)
                cells << view->GetList()->GetItemText(row, column);
        return cells;
    };
    struct Case
    {
        const char* what;
        bool standingsStored;  // by an F5 of an earlier view: the check finds them up to date
        const char* otherComputer;
        bool reads;
    } cases[] = {
        {"nothing changed", true, nullptr, false},
        {"another computer's result", true, "UPDATE Games SET ResultWon = 1, ResultLost = 3 WHERE ID IN (1001, 1002)",
         true},
        {"another computer's rename", true, "UPDATE CompPlayers SET Name = 'Adler-Berg, Anna' WHERE ID = 101", true},
        {"the F5's own standings", false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZorDoc* doc = openTournament();
        ASSERT_TRUE(doc);
        CResultsView* view = openResults(doc);
        ASSERT_TRUE(view);
        if (c.standingsStored) {
            choose(view, event);
            trigger(ID_VIEW_REFRESH);
            zortest::CloseViewWindow(view);
            view = openResults(doc);
            ASSERT_TRUE(view);
        }
        choose(view, event);
        const QStringList before = shown(view);
        if (c.otherComputer)
            zortest::ExecRaw(doc->GetDatabasePath(), QString::fromUtf8(c.otherComputer));
        const int rebuilds = view->Rebuilds();
        trigger(ID_VIEW_REFRESH);
        EXPECT_EQ(view->Rebuilds(), rebuilds + (c.reads ? 1 : 0));
        const QStringList afterF5 = shown(view);
        EXPECT_EQ(afterF5 != before, c.reads) << "what the F5 shows changed";
        zortest::CloseViewWindow(view);
        view = openResults(doc);
        ASSERT_TRUE(view);
        choose(view, event);
        EXPECT_EQ(afterF5, shown(view)) << "a fresh view";
        frame->Router()->Execute(shellcmd::ID_FILE_CLOSE);
        QCoreApplication::processEvents();
    }
}

// The rows of the event shown follow what it holds now in place, as in the other lists: after another computer's
// commit or a word for the event the selected rows stay selected; other columns make the rows anew.
TEST_F(PlacingsViews, RowsOfTheEventShownAreUpdatedInPlace)
{
    const struct
    {
        const char* what;
        const char* otherComputer;  // committed before an F5
        bool heard;                 // a word for the event, no F5
        bool allColumns;            // the columns chosen anew
        bool kept;
        QStringList names;
    } cases[] = {
        {"another computer's result",
         "UPDATE Games SET ResultWon = 1, ResultLost = 3 WHERE ID IN (1001, 1002)",
         false,
         false,
         true,
         {u("Bauer, Berta"), u("Conrad, Clara"), u("Adler, Anna"), u("Dorn, Dora"), u("Engel, Eva"),
          u("Fuchs, Frida")}},
        {"another computer's rename",
         "UPDATE CompPlayers SET Name = 'Conrad-Ost, Clara' WHERE ID = 103",
         false,
         false,
         true,
         {u("Adler, Anna"), u("Bauer, Berta"), u("Conrad-Ost, Clara"), u("Dorn, Dora"), u("Engel, Eva"),
          u("Fuchs, Frida")}},
        {"a word for the event",
         nullptr,
         true,
         false,
         true,
         {u("Adler, Anna"), u("Bauer, Berta"), u("Conrad, Clara"), u("Dorn, Dora"), u("Engel, Eva"),
          u("Fuchs, Frida")}},
        {"all columns",
         nullptr,
         false,
         true,
         false,
         {u("Adler, Anna"), u("Bauer, Berta"), u("Conrad, Clara"), u("Dorn, Dora"), u("Engel, Eva"),
          u("Fuchs, Frida")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CZorDoc* doc = openTournament();
        ASSERT_TRUE(doc);
        CResultsView* view = openResults(doc);
        ASSERT_TRUE(view);
        choose(view, u("Damen Einzel (Vorrunde)"));
        trigger(ID_VIEW_REFRESH);
        CRepListCtrl* list = view->GetList();
        ASSERT_EQ(list->GetItemCount(), 6);
        // Conrad's and Fuchs's rows selected.
        for (int row : {2, 5})
            list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        ASSERT_EQ(view->SelectedRecordIDs(), QList<long>({103, 106}));
        const int rebuilds = view->Rebuilds();
        if (c.otherComputer)
            zortest::ExecRaw(doc->GetDatabasePath(), QString::fromUtf8(c.otherComputer));
        if (c.heard) {
            CHintObject word(1, 0);
            doc->AnnounceChange(hint::Results, &word);
            QCoreApplication::processEvents();
        } else if (c.allColumns) {
            trigger(ID_PL_ALL_COLUMNS);
        } else {
            trigger(ID_VIEW_REFRESH);
        }
        EXPECT_EQ(view->Rebuilds(), rebuilds + 1);
        EXPECT_EQ(column(view, SlotName), c.names);
        EXPECT_EQ(view->SelectedRecordIDs(), c.kept ? QList<long>({103, 106}) : QList<long>());
        if (c.allColumns)
            trigger(ID_PL_NECESSARY_COLUMNS);
        frame->Router()->Execute(shellcmd::ID_FILE_CLOSE);
        QCoreApplication::processEvents();
    }
}

// An F5 after another computer's commit repaints what it changed on the screen: the cells of a row whose texts
// changed, nothing for a commit that changed no row shown, the whole list for rows that moved.
TEST_F(PlacingsViews, F5RepaintsOnlyTheRowsItChanged)
{
    using zortest::PaintedRegion;
    const struct
    {
        const char* what;
        const char* otherComputer;
        QList<int> changedRows;  // in the list after the F5; empty: none
        bool whole;
    } cases[] = {
        {"a rename in another event", "UPDATE CompPlayers SET Name = 'Adler-Berg, Anna' WHERE ID = 201", {}, false},
        {"a rename of a row shown", "UPDATE CompPlayers SET Name = 'Conrad-Ost, Clara' WHERE ID = 103", {2}, false},
        {"a result that reorders a group",
         "UPDATE Games SET ResultWon = 1, ResultLost = 3 WHERE ID IN (1001, 1002)",
         {0, 1, 2},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CZorDoc* doc = openTournament();
        ASSERT_TRUE(doc);
        CResultsView* view = openResults(doc);
        ASSERT_TRUE(view);
        choose(view, u("Damen Einzel (Vorrunde)"));
        trigger(ID_VIEW_REFRESH);
        CRepListCtrl* list = view->GetList();
        ASSERT_EQ(list->GetItemCount(), 6);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        PaintedRegion spy;
        list->viewport()->installEventFilter(&spy);
        zortest::ExecRaw(doc->GetDatabasePath(), QString::fromUtf8(c.otherComputer));
        trigger(ID_VIEW_REFRESH);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        list->viewport()->removeEventFilter(&spy);
        QRegion rows;
        for (int row : c.changedRows) {
            QRect rect;
            ASSERT_TRUE(list->Geometry().GetItemRect(row, &rect, LVIR_BOUNDS));
            rows += rect;
            EXPECT_FALSE((spy.painted & rect).isEmpty()) << "row " << row << " shows its new texts";
        }
        if (c.whole)
            EXPECT_EQ(spy.painted, QRegion(list->viewport()->rect()));
        else
            EXPECT_TRUE((spy.painted - rows).isEmpty()) << "nothing but the changed rows";
        frame->Router()->Execute(shellcmd::ID_FILE_CLOSE);
        QCoreApplication::processEvents();
    }
}

// Choosing an event only reads: a tournament that stores no Swiss rules has them taken as their default, not
// stored by the choice.
TEST_F(PlacingsViews, ChoosingAnEventStoresNothing)
{
    CZorDoc* doc = openTournament("UPDATE Configuration SET SwitzerRules = NULL;");
    ASSERT_TRUE(doc);
    const QString unset = QStringLiteral("SELECT count(*) FROM Configuration WHERE SwitzerRules IS NULL");
    ASSERT_EQ(zortest::QueryRawInt(doc->GetDatabasePath(), unset), 1);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Damen Einzel (Vorrunde)"));
    EXPECT_EQ(view->Headers(), QStringList({u("Gruppe"), u("Platz"), u("Teilnehmer"), u("Spiele"), u("Sätze")}));
    EXPECT_EQ(zortest::QueryRawInt(doc->GetDatabasePath(), unset), 1);
}

// A column's width stays with its slot while the view rebuilds and refreshes, and the next view opens with it.
TEST_F(PlacingsViews, AColumnWidthIsKeptThroughRebuildsAndForTheNextView)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Damen Einzel (Vorrunde)"));
    const int nameColumn = int(view->Headers().indexOf(u("Teilnehmer")));
    ASSERT_GE(nameColumn, 0);
    view->GetList()->GetHeaderCtrl()->resizeSection(nameColumn, 263);
    trigger(ID_PL_ALL_COLUMNS);
    trigger(ID_PL_NECESSARY_COLUMNS);
    trigger(ID_VIEW_REFRESH);
    EXPECT_EQ(view->GetList()->GetColumnWidth(int(view->Headers().indexOf(u("Teilnehmer")))), 263);

    zortest::CloseViewWindow(view);
    ASSERT_EQ(doc->GetView<CResultsView>(), nullptr);
    view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Damen Einzel (Vorrunde)"));
    EXPECT_EQ(view->GetList()->GetColumnWidth(int(view->Headers().indexOf(u("Teilnehmer")))), 263);
}

TEST_F(PlacingsViews, TheChooserIsABarBesideTheToolBarOfTheActiveView)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    QToolBar* bar = view->ChooserBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parentWidget(), frame) << "docked in the program window";
    EXPECT_EQ(frame->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(view->isAncestorOf(view->Chooser()));
    EXPECT_TRUE(bar->isAncestorOf(view->Chooser()));

    // An event chosen with the mouse from the bar's drop-down list.
    QComboBox* box = view->Chooser();
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* popup = box->view();
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }));
    const QModelIndex herren = box->model()->index(box->findText(u("Herren Einzel")), 0);
    ASSERT_TRUE(herren.isValid());
    // The drop-down ignores a release that comes as fast as a double click after opening.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint at = popup->visualRect(herren).center();
    QTest::mouseMove(popup->viewport(), at);
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(view->Headers(), QStringList({u("Platz"), u("Teilnehmer"), u("Hauptrunde")}));
    picture(frame, "placings-chooser-bar.png");

    // "Symbolleiste" hides and shows the bar with the tool bar.
    trigger(shellcmd::ID_VIEW_TOOLBAR);
    EXPECT_FALSE(bar->isVisible());
    trigger(shellcmd::ID_VIEW_TOOLBAR);
    EXPECT_TRUE(bar->isVisible());

    // Another window active: the bar goes; back in the placings it returns.
    trigger(ID_VIEW_WINNERLISTS);
    EXPECT_FALSE(bar->isVisible());
    trigger(ID_VIEW_RESULTS);
    EXPECT_EQ(doc->GetView<CResultsView>(), view);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(box->currentText(), u("Herren Einzel"));
}

TEST_F(PlacingsViews, EveryHeaderFitsItsColumn)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Damen Einzel (Vorrunde)"));
    trigger(ID_PL_ALL_COLUMNS);
    QHeaderView* header = view->GetList()->GetHeaderCtrl();
    ASSERT_EQ(header->count(), view->Headers().size());
    for (int c = 0; c < header->count(); ++c)
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << view->Headers().at(c).toStdString();
    picture(frame, "placings-all-columns.png");
}

TEST_F(PlacingsViews, AHintForAnotherEventLeavesTheListAlone)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Damen Einzel (Vorrunde)"));
    const int rebuilds = view->Rebuilds();
    CHintObject other(2, 0);
    doc->AnnounceChange(hint::Results, &other);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->Rebuilds(), rebuilds);
    CHintObject own(1, 0);
    doc->AnnounceChange(hint::Results, &own);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->Rebuilds(), rebuilds + 1);

    // A knock-out event: its own columns, and certificates for all are offered.
    choose(view, u("Herren Einzel"));
    EXPECT_EQ(view->Headers(), QStringList({u("Platz"), u("Teilnehmer"), u("Hauptrunde")}));
    EXPECT_TRUE(view->PlacingsFinal());
    frame->Router()->UpdateAll();
    EXPECT_TRUE(frame->Router()->Action(ID_PL_CERTIFICATES_FOR_ALL)->isEnabled());
    EXPECT_FALSE(frame->Router()->Action(ID_PL_SPLIT)->isEnabled());
}

// A draw sheet tells its recomputed standings group by group with the results word alone, most of them as stored:
// the event shown reads its rows again only when the file changed since they were read, and an F5 after such a word
// on an unchanged file has nothing to compute; any other word reads again as before.
TEST_F(PlacingsViews, AGroupsStandingsWordReadsTheRowsOnlyWhenTheFileChanged)
{
    struct Case
    {
        const char* what;
        long hint;
        long comp, group;
        const char* otherComputer;
        bool reads;    // on the word
        bool f5Reads;  // on an F5 right after it
    } cases[] = {
        {"a group's standings as stored", hint::Results, 1, 11, nullptr, false, false},
        {"the other group's standings as stored", hint::Results, 1, 12, nullptr, false, false},
        {"a group's standings after another computer's rename", hint::Results, 1, 11,
         "UPDATE CompPlayers SET Name = 'Adler-Berg, Anna' WHERE ID = 101", true, false},
        {"the event's results", hint::Results, 1, 0, nullptr, true, false},
        {"a group's results and games", hint::Results | hint::Games, 1, 11, nullptr, true, false},
        {"another event's group's standings", hint::Results, 2, 21, nullptr, false, false},
        // A word that may name what the file does not hold: the F5 reads again.
        {"another event's results", hint::Results, 2, 0, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZorDoc* doc = openTournament();
        ASSERT_TRUE(doc);
        CResultsView* view = openResults(doc);
        ASSERT_TRUE(view);
        choose(view, u("Damen Einzel (Vorrunde)"));
        trigger(ID_VIEW_REFRESH);
        if (c.otherComputer)
            zortest::ExecRaw(doc->GetDatabasePath(), QString::fromUtf8(c.otherComputer));
        const int rebuilds = view->Rebuilds();
        CHintObject object(c.comp, c.group);
        doc->AnnounceChange(c.hint, &object);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->Rebuilds(), rebuilds + (c.reads ? 1 : 0));
        if (c.otherComputer) {
            EXPECT_EQ(column(view, SlotName).first(), u("Adler-Berg, Anna"));
        }
        const int afterWord = view->Rebuilds();
        trigger(ID_VIEW_REFRESH);
        EXPECT_EQ(view->Rebuilds(), afterWord + (c.f5Reads ? 1 : 0));
        frame->Router()->Execute(shellcmd::ID_FILE_CLOSE);
        QCoreApplication::processEvents();
    }
}

// "Urkunden für alle" is offered for knock-out events whose places are not
// all played out anyway, and asks 17187 before it computes the places.
TEST_F(PlacingsViews, CertificatesForAllAreOfferedWithoutAllPlacesAndAskFirst)
{
    CZorDoc* doc = openTournament(R"(
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, WinSets, MatchesForRanks, Status, TourneyStage, ParticipCnt)
  VALUES (4, 'Senioren Einzel', 'Senioren Einzel', 2, 0, 0, 3, 2, 1, 1, 2),
         (5, 'Jugend Einzel', 'Jugend Einzel', 2, 0, 0, 3, 0, 1, 1, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status) VALUES
  (41, 'Hauptfeld', 4, 1, 2, 1), (51, 'Hauptfeld', 5, 1, 2, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Rank) VALUES
  (401, 'Adler, Anna', 4, 41, 1, 1), (402, 'Bauer, Berta', 4, 41, 2, 2),
  (501, 'Adler, Anna', 5, 51, 1, 1), (502, 'Bauer, Berta', 5, 51, 2, 2);
)");
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    const struct
    {
        const char* event;
        bool offered;
    } cases[] = {
        {"Herren Einzel", true},
        {"Jugend Einzel", true},  // the game for third place only
        {"Senioren Einzel", false},
        {"Damen Einzel (Vorrunde)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        choose(view, u(c.event));
        frame->Router()->UpdateAll();
        EXPECT_EQ(frame->Router()->Action(ID_PL_CERTIFICATES_FOR_ALL)->isEnabled(), c.offered);
        if (!c.offered)
            continue;
        ui.Answer(IDNO, zortest::Expect::Id(IDS_PL_CERTIFICATES_FOR_ALL));
        trigger(ID_PL_CERTIFICATES_FOR_ALL);
        ui.VerifyAllUsed();
    }
}

TEST_F(PlacingsViews, AFinishedSingleGroupIsSplitIntoOneCompetitionPerClass)
{
    CZorDoc* doc = openTournament(kOneGroup);
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Herren Gruppe"));
    ui.AnswerDialog<CompSplitRequest>(IDOK, [](CompSplitRequest& r) {
        EXPECT_EQ(r.compID, 3);
        r.byTTR = true;
        r.oldName = u("Herren Gruppe");
        r.oldClass = u("Herren");
        r.classes = {u("Herren A"), u("Herren B")};
        r.names = {u("Herren A Einzel"), u("Herren B Einzel")};
        r.lows = {u("1500"), QString()};
        r.highs = {QString(), u("1499")};
    });
    ui.ExpectBox(zortest::Expect::Id(IDS_SPLIT_COMP_DONE));
    trigger(ID_PL_SPLIT);
    ui.VerifyAllUsed();

    // The new competitions are offered; the split one stays shown.
    QComboBox* box = view->Chooser();
    EXPECT_GE(box->findText(u("Herren A Einzel")), 0);
    EXPECT_GE(box->findText(u("Herren B Einzel")), 0);
    EXPECT_EQ(box->currentText(), u("Herren Gruppe"));
    choose(view, u("Herren A Einzel"));
    EXPECT_EQ(column(view, SlotName), QStringList({u("Gross, Gerd"), u("Huber, Hans")}));
}

TEST_F(PlacingsViews, PlacingListOfTwoGroupsPrintsTheirBlocksUnderATwoLineName)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Damen Einzel (Vorrunde)"));
    trigger(ID_PL_ALL_COLUMNS);
    trigger(ID_VIEW_REFRESH);

    pdfFile = QDir(zortest::PrintFolder(QStringLiteral("placings"))).filePath(QStringLiteral("placing-list.pdf"));
    GetZorLibApp()->SetPrinter(nullptr);
    ui.AnswerDialog<zp::PrintSetupRequest>(IDOK);
    trigger(ID_PL_PRINT_PLACINGS);
    GetZorLibApp()->SetPrinter(nullptr);
    ASSERT_TRUE(view->PlacingPrintout());
    EXPECT_GT(view->PlacingPrintout()->ExtraHeaderHeight(), 0) << "the name needs two lines";
    const zortest::PdfFacts facts = zortest::ReadPdf(pdfFile);
    EXPECT_EQ(facts.pages, 1);
    zortest::KeepPicture(pdfFile, 100);
    const QString text = zortest::PdfText(pdfFile);
    for (const char* expected :
         {"Damen Einzel", "Gruppe 1", "Gruppe 2", "Adler, Anna", "Fuchs, Frida", "Offene Stadtmeisterschaften"})
        EXPECT_TRUE(text.contains(u(expected))) << expected;
    // The values after the refresh (the text extraction drops the blanks around the colon).
    const QString packed = QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(packed.contains(u("2:0")));
    EXPECT_TRUE(packed.contains(u("6:1")));
    EXPECT_LT(text.indexOf(u("Gruppe 1")), text.indexOf(u("Gruppe 2")));
}

TEST_F(PlacingsViews, CertificatesOfTheSelectedRowsPrintTheirVariables)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Herren Einzel"));
    CRepListCtrl* list = view->GetList();
    ASSERT_EQ(list->GetItemCount(), 4);
    // Select the two third places by clicking their rows (the second with Ctrl).
    for (int row : {2, 3}) {
        QRect cell;
        ASSERT_TRUE(list->Geometry().GetSubItemRect(row, 1, LVIR_BOUNDS, &cell));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, row == 3 ? Qt::ControlModifier : Qt::NoModifier,
                          cell.center());
    }
    ASSERT_EQ(view->SelectedRecordIDs().size(), 2);
    // The name column's popup offers the certificates; the round columns offer nothing.
    QRect nameCell;
    ASSERT_TRUE(list->Geometry().GetSubItemRect(2, view->ResultColumns().VisiblePos(SlotName), LVIR_BOUNDS, &nameCell));
    QMenu* popup = view->ColumnPopupAt(nameCell.center());
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->actions().size(), 2);
    EXPECT_TRUE(popup->actions().first()->isEnabled());
    QRect roundCell;
    ASSERT_TRUE(
        list->Geometry().GetSubItemRect(2, view->ResultColumns().VisiblePos(SlotMainRound), LVIR_BOUNDS, &roundCell));
    EXPECT_FALSE(view->ColumnPopupAt(roundCell.center()));
    pdfFile = QDir(zortest::PrintFolder(QStringLiteral("placings"))).filePath(QStringLiteral("certificates.pdf"));
    GetZorLibApp()->SetPrinter(nullptr);
    // No form is named yet: the one opened now draws them.
    const QString form = saveForm(doc, QStringLiteral("Urkunde.urk"), QStringLiteral("$Rang: $Teilnehmer"));
    ui.Answer(IDYES, zortest::Expect::Id(IDS_PL_NO_FORM));
    ui.AnswerFile(form);
    ui.AnswerDialog<zp::PrintSetupRequest>(IDOK);
    trigger(ID_PL_PRINT_CERTIFICATES);
    GetZorLibApp()->SetPrinter(nullptr);
    EXPECT_EQ(zortest::ReadPdf(pdfFile).pages, 2);
    const QString text = zortest::PdfText(pdfFile);
    EXPECT_TRUE(text.contains(u("3. Platz: Clara Conrad"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("3. Platz: Dora Dorn")));
    EXPECT_FALSE(text.contains(u("Anna Adler")));
    EXPECT_FALSE(text.contains(u("$Turniertitel"))) << "no list of variables";
}

// Without a certificate form the program asks to open one before anything is
// printed: "Nein" or a cancelled file dialog print nothing; a chosen form is
// named in the tournament and draws the certificates.
TEST_F(PlacingsViews, CertificatesWithoutAFormAskForOneFirst)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Herren Einzel"));
    ASSERT_NO_FATAL_FAILURE(selectRows(view, {0}));
    const QString form = saveForm(doc, QStringLiteral("Sieger.urk"), QStringLiteral("Urkunde $Rang $Teilnehmer"));
    const struct
    {
        const char* file;
        int answer;
        bool chooseForm;
        bool printed;
    } cases[] = {
        {"nein.pdf", IDNO, false, false},
        {"abgebrochen.pdf", IDYES, false, false},
        {"gewaehlt.pdf", IDYES, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        pdfFile = QDir(zortest::PrintFolder(QStringLiteral("placings"))).filePath(QString::fromUtf8(c.file));
        QFile::remove(pdfFile);
        GetZorLibApp()->SetPrinter(nullptr);
        ui.Answer(c.answer, zortest::Expect::Id(IDS_PL_NO_FORM));
        if (c.answer == IDYES)
            ui.AnswerFile(c.chooseForm ? form : QString(), zortest::Expect::Text(zor::LoadString(IDS_AS_OPEN_FORM)));
        if (c.printed)
            ui.AnswerDialog<zp::PrintSetupRequest>(IDOK);
        trigger(ID_PL_PRINT_CERTIFICATES);
        GetZorLibApp()->SetPrinter(nullptr);
        EXPECT_EQ(QFile::exists(pdfFile), c.printed);
        EXPECT_EQ(port.Asked<zp::PrintSetupRequest>().size(), c.printed ? 1 : 0);
        EXPECT_EQ(doc->Files().GetDocFormName(1).isEmpty(), !c.printed);
    }
    EXPECT_TRUE(zortest::PdfText(pdfFile).contains(u("Urkunde 1. Platz Anna Adler")))
        << zortest::PdfText(pdfFile).toStdString();
    // Named now, the form is taken without a question.
    pdfFile = QDir(zortest::PrintFolder(QStringLiteral("placings"))).filePath(QStringLiteral("benannt.pdf"));
    ui.AnswerDialog<zp::PrintSetupRequest>(IDOK);
    trigger(ID_PL_PRINT_CERTIFICATES);
    GetZorLibApp()->SetPrinter(nullptr);
    EXPECT_TRUE(zortest::PdfText(pdfFile).contains(u("Urkunde 1. Platz Anna Adler")));
}

// Two part competitions of one event, only the first finished: certificates
// wait for the second; "Ja" marks the rows whose certificates can be printed,
// "Nein" leaves the selection alone, and the marked rows then go on.
TEST_F(PlacingsViews, CertificatesWaitForUnfinishedPartsAndMarkTheReadyRows)
{
    CZorDoc* doc = openTournament(R"(
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, WinSets, GroupCnt, Status, TourneyStage, PartCompetition, ParticipCnt)
  VALUES (4, 'Jugend (A)', 'Jugend', 2, 0, 1, 3, 1, 1, 1, 'A', 2), (5, 'Jugend (B)', 'Jugend', 2, 0, 1, 3, 1, 2, 1, 'B', 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status) VALUES (41, 'Gruppe', 4, 1, 2, 1), (51, 'Gruppe', 5, 1, 2, 2);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Rank, Position) VALUES
  (401, 'Adler, Anna', 4, 41, 1, 1, 1), (402, 'Bauer, Berta', 4, 41, 2, 2, 2),
  (501, 'Conrad, Clara', 5, 51, 3, 1, 1), (502, 'Dorn, Dora', 5, 51, 4, 2, 2);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES
  (4001, 41, 1, 1, 401, 402, 3, 0), (5001, 51, 1, 1, 501, 502, 3, 1);
)");
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Jugend"));
    ASSERT_EQ(view->GetList()->GetItemCount(), 4);
    const auto selected = [&] {
        QList<long> ids = view->SelectedRecordIDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    ui.Answer(IDNO, zortest::Expect::Id(IDS_PL_NOT_ALL_FINISHED));
    trigger(ID_PL_PRINT_CERTIFICATES);
    EXPECT_TRUE(selected().isEmpty());
    ui.Answer(IDYES, zortest::Expect::Id(IDS_PL_NOT_ALL_FINISHED));
    trigger(ID_PL_PRINT_CERTIFICATES);
    EXPECT_EQ(selected(), (QList<long>{401, 402}));
    // Only finished rows are chosen now: the certificates go on to their form.
    ui.Answer(IDNO, zortest::Expect::Id(IDS_PL_NO_FORM));
    trigger(ID_PL_PRINT_CERTIFICATES);
    ui.VerifyAllUsed();
}

// A new user: a data folder that does not exist yet when the program starts.
class NewUserPlacingsViews : public PlacingsViews
{
protected:
    void StartSettings() override
    {
        QDir(zortest::TempRoot() + u("/neu")).removeRecursively();
        CRegistry().WriteProfileString(u("Settings"), u("ZorLocalPath"), zortest::TempRoot() + u("/neu/Zor2020"));
    }
};

// A new user's data folder holds the shipped forms: the dialog of "Urkunden drucken..." starts there,
// and the certificate printed on the form chosen shows place, name, club, competition, place and date.
TEST_F(NewUserPlacingsViews, CertificatesOnAShippedFormOfTheUsersDataFolder)
{
    const QString local = CRegistry().GetProfileString(u("Settings"), u("ZorLocalPath"));
    ASSERT_FALSE(local.isEmpty());
    const QString form = QDir(local).filePath(u("TemplateUrkundeEinzel.urk"));
    ASSERT_TRUE(QFile::exists(form)) << "the start-up gives a new user the shipped forms";
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    choose(view, u("Herren Einzel"));
    ASSERT_NO_FATAL_FAILURE(selectRows(view, {0}));
    pdfFile = QDir(zortest::PrintFolder(QStringLiteral("placings"))).filePath(QStringLiteral("stock-form.pdf"));
    GetZorLibApp()->SetPrinter(nullptr);
    ui.Answer(IDYES, zortest::Expect::Id(IDS_PL_NO_FORM));
    ui.AnswerFile(form, zortest::Expect::Text(zor::LoadString(IDS_AS_OPEN_FORM)));
    ui.AnswerDialog<zp::PrintSetupRequest>(IDOK);
    trigger(ID_PL_PRINT_CERTIFICATES);
    GetZorLibApp()->SetPrinter(nullptr);
    ASSERT_FALSE(port.FileRequests().isEmpty());
    EXPECT_EQ(QDir(port.FileRequests().last().initialDir).entryList({u("Template*.urk")}),
              (QStringList{u("TemplateUrkundeDoppel.urk"), u("TemplateUrkundeEinzel.urk")}));
    zortest::KeepPicture(pdfFile);
    const QString text = zortest::PdfText(pdfFile).simplified();
    const QString today = COleDateTime::GetCurrentTime().Format(u("%d.%m.%Y"));
    for (const QString& shown :
         {u("1. Platz"), u("Anna Adler"), u("TTC Nord"), u("Herren Einzel"),
          u("Offene Stadtmeisterschaften der Damen und Herren im Tischtennis"), u("Neustadt, den ") + today})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u("$"))) << "every variable filled";
}

TEST_F(PlacingsViews, TheWinnerListOffersOnlyFinishedFinalStagesToChoose)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    trigger(ID_VIEW_WINNERLISTS);
    auto* view = doc->GetView<CWinnerListView>();
    ASSERT_TRUE(view);
    // The program's own chooser, as the game lists register it.
    zor::QtUiPort programDialogs;
    RegisterGameListDialogs(programDialogs);
    const QString name = zor::DialogName<CompetitionChoiceRequest>();
    QStringList offered;
    QTimer poll;
    poll.setInterval(10);
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<CCompetitionsDlg*>(QApplication::activeModalWidget());
        if (!dlg) {
            if (++tries > 300)
                poll.stop();
            return;
        }
        poll.stop();
        auto* list = dlg->GetDlgItem<QListWidget>(IDC_CHOOSER_COMPS);
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text().trimmed();
        dlg->SetSelection(QList<bool>(dlg->Selection().size(), true));
        QTest::mouseClick(dlg->GetDlgItem(IDOK), Qt::LeftButton);
    });
    ui.AnswerDialogBy(name, [&](QVariantMap& data) {
        poll.start();
        return programDialogs.DoModal(name, data);
    });
    trigger(ID_WL_CHOOSE);
    // "Damen Einzel" is still being played: not offered.
    EXPECT_EQ(offered, QStringList({u("Herren Einzel")}));
    EXPECT_EQ(view->List().EventNames(), QStringList({u("Herren Einzel")}));
    EXPECT_EQ(view->List().Shown(), QList<int>({0}));
}

// Nothing chosen: the blue hint. In a maximised child frame an arrow points up at the chooser and the text
// stands below it; otherwise the text alone, centred.
TEST_F(PlacingsViews, TheEmptyViewPointsAtTheChooserWhenMaximised)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    CResultsView* view = openResults(doc);
    ASSERT_TRUE(view);
    ASSERT_LT(view->Chooser()->currentIndex(), 0);
    const auto blueAt = [](const QImage& image, int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.blue() > 200 && c.red() < 80 && c.green() < 80;
    };
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        if (maximised)
            frame->MDIGetActive()->showMaximized();
        else
            frame->MDIGetActive()->showNormal();
        QCoreApplication::processEvents();
        const QImage image = view->grab().toImage();
        const int x = view->mapFromGlobal(view->Chooser()->mapToGlobal(QPoint(view->Chooser()->width() / 2, 0))).x();
        // The arrow starts below the chooser's bar while the view holds it (24 + 8), at the top once docked.
        const bool docked = view->Chooser()->parentWidget()->parentWidget() != view;
        const int top = docked ? 0 : 32;
        int shaft = 0;
        for (int y = top + 20; y <= top + 45; ++y)
            shaft += blueAt(image, x, y) || blueAt(image, x - 1, y) || blueAt(image, x + 1, y) ? 1 : 0;
        if (maximised) {
            EXPECT_GE(shaft, 20) << "the arrow's shaft below the chooser";
        } else {
            EXPECT_EQ(shaft, 0) << "no arrow";
        }
        int text = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int px = 0; px < image.width(); ++px)
                text += blueAt(image, px, y) ? 1 : 0;
        EXPECT_GT(text, 100) << "the hint text";
        if (maximised)
            picture(frame, "placings-empty-maximised.png");
    }
}

TEST_F(PlacingsViews, WinnerListSavesItsTextFileWithTies)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    trigger(ID_VIEW_WINNERLISTS);
    auto* view = doc->GetView<CWinnerListView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(frame->GetMenuId(), unsigned(IDR_WINNERLIST));
    EXPECT_EQ(view->List().EventNames(), QStringList({u("Herren Einzel")})) << "only finished final stages";
    const QString path = QDir(zortest::PrintFolder(QStringLiteral("placings"))).filePath(QStringLiteral("sieger.txt"));
    QFile::remove(path);
    ui.AnswerFile(path);
    trigger(ID_WL_SAVE);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected =
        doc->ConstructTourneyName().toUtf8() + QByteArray("\n\nHerren Einzel\n 1. Adler, Anna\n 2. Bauer, Berta\n"
                                                          " 3. Conrad, Clara\n 3. Dorn, Dora\n\n");
    EXPECT_EQ(file.readAll(), expected);
    picture(frame, "winner-list.png");
}

// Printed, every place is one line; a name wider than the paper is shortened with "...".
TEST_F(PlacingsViews, WinnerListPrintsEachPlaceOnOneLineAndShortensALongName)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    zortest::ExecRaw(doc->GetDatabasePath(),
                     QStringLiteral("UPDATE CompPlayers SET Name = 'Adler-Bergenstein-Hohenzollern-Sigmaringen, "
                                    "Anna-Katharina Friederike Wilhelmine (TTC Blau-Weiss Oberhausen-Rheinhausen "
                                    "von 1921)' WHERE ID = 201"));
    trigger(ID_VIEW_WINNERLISTS);
    auto* view = doc->GetView<CWinnerListView>();
    ASSERT_TRUE(view);
    pdfFile = QDir(zortest::PrintFolder(QStringLiteral("placings"))).filePath(QStringLiteral("winner-list.pdf"));
    GetZorLibApp()->SetPrinter(nullptr);
    ui.AnswerDialog<zp::PrintSetupRequest>(IDOK);
    trigger(ID_WL_PRINT);
    GetZorLibApp()->SetPrinter(nullptr);
    const zortest::PdfFacts facts = zortest::ReadPdf(pdfFile);
    EXPECT_EQ(facts.pages, 1);
    zortest::KeepPicture(pdfFile, 100);
    const QString text = zortest::PdfText(pdfFile);
    EXPECT_TRUE(text.contains(u("Adler-Bergenstein"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("..."))) << text.toStdString();
    EXPECT_FALSE(text.contains(u("1921"))) << "the end of the name is cut, not carried to a second line";
    for (const char* name : {"Bauer, Berta", "Conrad, Clara", "Dorn, Dora"})
        EXPECT_TRUE(text.contains(u(name))) << name;
}

// The save dialog starts in the program's default folder, then in the last file's folder; the chosen folder
// becomes the default folder. A file that cannot be written shows the file system's error.
TEST_F(PlacingsViews, WinnerListSaveDialogFollowsTheDefaultFolderAndShowsFileErrors)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    trigger(ID_VIEW_WINNERLISTS);
    ASSERT_TRUE(doc->GetView<CWinnerListView>());
    IShellServices& shell = doc->Services().Shell();
    const QString start = zortest::TempRoot() + QStringLiteral("/winner-start");
    const QString other = zortest::TempRoot() + QStringLiteral("/winner-other");
    ASSERT_TRUE(QDir().mkpath(start));
    ASSERT_TRUE(QDir().mkpath(other));
    shell.SetDefaultFolder(start);
    const struct
    {
        const char* name;
        QString chosen;
        QString initialDir;
        const char* error;  // the system's text shown, or null
        QString defaultAfter;
    } cases[] = {
        {"first save: the default folder", other + QStringLiteral("/a.txt"), start, nullptr, other},
        {"then the last file's folder", start + QStringLiteral("/b.txt"), other, nullptr, start},
        {"a missing folder", other + QStringLiteral("/fehlt/c.txt"), start, "Das System kann den angegebenen Pfad",
         other + QStringLiteral("/fehlt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.AnswerFile(c.chosen);
        if (c.error)
            ui.Answer(IDOK, zortest::Expect::Text(QString::fromUtf8(c.error)));
        trigger(ID_WL_SAVE);
        ui.VerifyAllUsed();
        ASSERT_FALSE(ui.FileRequests().isEmpty());
        EXPECT_EQ(ui.FileRequests().last().initialDir, c.initialDir);
        EXPECT_EQ(QFileInfo::exists(c.chosen), c.error == nullptr);
        EXPECT_EQ(shell.GetDefaultFolder(), c.defaultAfter);
    }
}

}  // namespace
