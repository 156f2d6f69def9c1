// The tournament form and the overview in the program window: the first view
// of a file, the mini-championship swap of the clubs command in menu and tool
// bar, the year field's filter, and the overview's rows, columns and menus.
// With ZOR_SCREENSHOT_DIR set, pictures of both views are written there.

#include "exchange/CheckCompRequest.h"
#include "exchange/ImportCompConfRequest.h"
#include "exchange/ImportTablesRequest.h"
#include "exchange/ImportTourneyRequest.h"
#include "ResourceIds.h"
#include "../TourneyFixture.h"

#include "tournament/ui/TourneyOverview.h"
#include "tournament/ui/TourneyView.h"

#include "kit/ShellCommandIds.h"
#include "kit/ui/ViewActivation.h"
#include "shell/ui/MainFrame.h"
#include "ui/MDIChildWnd.h"
#include "shell/ui/ZorApp.h"

#include "dao/DaoRecordset.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/UpdateHints.h"
#include "ui/CommandRouter.h"
#include "ui/DocTemplate.h"
#include "ui/ListCtrl.h"
#include "ui/ListRowGeometry.h"
#include "support/RawSql.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "stringids/exchange-import.h"
#include "stringids/shell-frame.h"
#include "stringids/tournament.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace shellcmd;

// The command and text of the first menu item with one of the ids.
QPair<unsigned, QString> findItem(QMenuBar* bar, std::initializer_list<unsigned> ids)
{
    // The search is held in a std::function so that the lambda can call itself for submenus. It
    // goes depth first in menu order, and a first value of 0 means nothing was found, so 0 cannot
    // serve as a command id here.
    std::function<QPair<unsigned, QString>(QMenu*)> search = [&](QMenu* menu) -> QPair<unsigned, QString> {
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                if (auto found = search(a->menu()); found.first)
                    return found;
                continue;
            }
            // An action without data gives 0 from toUInt(), which matches none of the command ids,
            // so separators fall through.
            for (unsigned id : ids)
                if (a->data().toUInt() == id)
                    return {id, a->text()};
        }
        return {0, QString()};
    };
    // Entries placed directly on the bar without a menu are passed over; the first menu with a hit
    // ends the search.
    for (QAction* a : bar->actions())
        if (QMenu* m = a->menu())
            if (auto found = search(m); found.first)
                return found;
    return {0, QString()};
}

// Opens tournaments whose data is already in the file, so the views meet it on their first
// reading. The program, its frame and the scripted dialog port are taken from the base fixture.
class TourneyViewsTest : public zortest::ProgramFixture
{
protected:
    TourneyViewsTest() : ProgramFixture(QSize(1100, 760)) {}
    // A file with its tournament data (and the competitions) written before it is opened.
    CZorDoc* openTournament(const tourneytest::TourneyData& data, bool competitions)
    {
        // The callback writes into a preparatory document before the file is opened in the
        // program. It also fills the member expected, but only when competitions are asked for, so
        // that list is to be read after this call.
        return openFile(
            zortest::TournamentBuilder(QStringLiteral("Vereinsmeisterschaften.zorx")).Write([&](CZorDoc& prep) {
                tourneytest::WriteTourney(prep, data);
                if (competitions)
                    expected = tourneytest::BuildCompetitions(prep);
            }));
    }
    void openOverview()
    {
        // Goes through the router, as the menu command does, and then lets the new window's
        // pending events run.
        frame->Router()->Execute(ID_VIEW_OVERVIEW);
        QCoreApplication::processEvents();
    }
    // The overview of the individual tournament with its entrants column shown; null when it did not open.
    CTourneyOverview* overviewWithEntrants()
    {
        // ASSERT macros need a function returning void, so failures come back as null and the
        // callers have to check for it.
        CZorDoc* doc = openTournament({}, true);
        if (!doc)
            return nullptr;
        openOverview();
        auto* view = doc->GetView<CTourneyOverview>();
        // The command is a toggle. Run on a column that is already shown it would hide it, so the
        // state is asked first.
        if (view && !view->Columns().IsShown(CTourneyOverview::Entrants))
            frame->Router()->Execute(ID_OV_PARTICIPANTS);
        return view;
    }

    // Competition ids with the status text the overview should show for them. It stays empty when
    // the tournament was opened without competitions.
    QList<tourneytest::Expected> expected;
};

// Without a kind the program cannot tell which views apply, so the view commands stay locked and
// the form offers the kind button, the import and the assistant.
TEST_F(TourneyViewsTest, ANewFileShowsTheKindChoiceAndLocksTheViews)
{
    CZorDoc* doc = app->OpenDocumentFile(zortest::NewTournamentFile());
    ASSERT_NE(doc, nullptr);
    auto* view = doc->GetView<CTourneyView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(frame->AreViewCommandsEnabled());
    // isVisibleTo() asks whether the control would show if the view did, so the check does not
    // depend on the window really being on screen.
    EXPECT_TRUE(view->Control(1005)->isVisibleTo(view)) << "the kind button";
    EXPECT_EQ(qobject_cast<QLabel*>(view->Control(1077))->text(), QStringLiteral("<Turnierart>"));
    EXPECT_TRUE(view->Control(1384)->isVisibleTo(view)) << "import while there are no classes";
    EXPECT_TRUE(view->Control(1322)->isVisibleTo(view) && view->Control(1322)->isEnabled())
        << "the configuration assistant while there are no classes";
    picture(frame, "tourney-view-new.png");
}

// "Daten aus click-TT..." on a new file: the file dialog, then the federation
// file fills the tournament (its kind from the file) and the form shows it.
TEST_F(TourneyViewsTest, TheImportButtonReadsAFederationFileIntoANewTournament)
{
    const QString xml = QDir(zortest::TempRoot()).filePath(QStringLiteral("meldungen.xml"));
    {
        // The inner block ends the life of the QFile, which closes it and writes out its buffer
        // before the import opens the same path.
        QFile f(xml);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A single competition with a single player is enough: the id P1 and the city Bonn are
        // looked for again after the import.
        f.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n"
                "<tournament name=\"Stadtmeisterschaften Herren A\" start-date=\"2026-05-01\" end-date=\"2026-05-02\" "
                "tournament-id=\"T-7\">\r\n"
                "  <tournament-location city=\"Bonn\" name=\"Sporthalle Nord\"/>\r\n"
                "  <competition age-group=\"Herren\" type=\"Einzel\" start-date=\"2026-05-01 10:00\">\r\n"
                "    <players>\r\n      <player type=\"single\" id=\"P1\">\r\n"
                "        <person lastname=\"Neu\" firstname=\"Nils\" club-name=\"TTC Nord\" sex=\"1\"/>\r\n"
                "      </player>\r\n    </players>\r\n  </competition>\r\n</tournament>\r\n");
    }
    CZorDoc* doc = app->OpenDocumentFile(zortest::NewTournamentFile());
    ASSERT_NE(doc, nullptr);
    auto* view = doc->GetView<CTourneyView>();
    ASSERT_NE(view, nullptr);
    auto* button = view->Control(1384);
    ASSERT_TRUE(button->isVisibleTo(view));
    // The answers are queued before the click because the import asks its questions while the
    // click is being handled. Queued afterwards, they would come too late.
    port.AnswerFile(xml, zortest::Expect::Text(QStringLiteral("Turnierdaten aus click-TT importieren")));
    port.AnswerDialog<ImportTourneyRequest>(IDOK);
    port.AnswerDialog<CheckCompRequest>(IDNO);
    // The file names no play mode and no table count: both are asked after the import.
    port.Answer(IDOK, zortest::Expect::Id(IDS_XML_PARAMS_NOT_IDENTIFIED));
    port.AnswerDialog<ImportCompConfRequest>(IDOK);
    port.AnswerDialog<ImportTablesRequest>(IDOK);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    // An answer left over would mean that an expected dialog never came up, which the checks on
    // the data might not reveal.
    port.VerifyAllUsed();
    ASSERT_EQ(port.FileRequests().size(), 1);
    // The filter has the Windows form: a label and its pattern separated by a bar, with a double
    // bar at the end.
    EXPECT_EQ(port.FileRequests()[0].filter, QStringLiteral("click-TT-Schnittstellendatei (*.xml)|*.xml||"));
    EXPECT_EQ(doc->GetTourneyKind(), 4) << "an individual tournament, as the file says";
    CDaoRecordset entries(doc->GetDatabase());
    // Looks in the stored entries rather than in a view. Not being at the end right after opening
    // means that at least one row matched.
    entries.Open(dbOpenDynaset,
                 QStringLiteral("SELECT * FROM [CompPlayers] WHERE PlayerID = 'P1' And Registered = Yes"));
    EXPECT_FALSE(entries.IsEOF()) << "the player's entry";
    EXPECT_EQ(qobject_cast<QLineEdit*>(view->Control(1001))->text(), QStringLiteral("Bonn"));
    picture(frame, "tourney-view-imported.png");
}

// The document kind follows from title and subtitle together. The test goes into the
// mini-championship and back out again, so that both directions of the swap are covered.
TEST_F(TourneyViewsTest, MiniChampionshipSwapsTheClubsCommandInMenuAndToolBar)
{
    CZorDoc* doc = openTournament({}, false);
    ASSERT_NE(doc, nullptr);
    auto* view = doc->GetView<CTourneyView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(frame->AreViewCommandsEnabled());
    // Both ids are searched for, so the result tells which of the two commands the menu holds
    // first.
    EXPECT_EQ(findItem(frame->menuBar(), {ID_VIEW_CLUBS, ID_VIEW_TOWNS}).first, ID_VIEW_CLUBS);

    view->Form()->Texts().title = QStringLiteral("Mini-Meisterschaften");
    view->Form()->Texts().subtitle = QStringLiteral("Ortsentscheid");
    // The texts take effect on the document only through Apply(); the menu and the tool bar are
    // looked at after it.
    ASSERT_TRUE(view->Form()->Apply());
    EXPECT_EQ(doc->GetDocKind(), DOC_KIND_MINI_CHAMPIONSHIP);
    auto towns = findItem(frame->menuBar(), {ID_VIEW_CLUBS, ID_VIEW_TOWNS});
    EXPECT_EQ(towns.first, ID_VIEW_TOWNS);
    // The ampersand marks the access key in the menu text. It is removed so that the comparison
    // does not depend on which letter carries it.
    EXPECT_EQ(towns.second.remove(QLatin1Char('&')), QStringLiteral("Ortsnamen..."));
    EXPECT_TRUE(frame->GetToolBarButtons().contains(ID_VIEW_TOWNS));
    EXPECT_FALSE(frame->GetToolBarButtons().contains(ID_VIEW_CLUBS));
    picture(frame, "tourney-view-mini.png");

    // Only the subtitle changes. The title alone therefore must not keep the document a
    // mini-championship.
    view->Form()->Texts().subtitle = QStringLiteral("Ortsrunde");
    ASSERT_TRUE(view->Form()->Apply());
    auto clubs = findItem(frame->menuBar(), {ID_VIEW_CLUBS, ID_VIEW_TOWNS});
    EXPECT_EQ(clubs.first, ID_VIEW_CLUBS);
    EXPECT_EQ(clubs.second.remove(QLatin1Char('&')), QStringLiteral("Vereine..."));
    EXPECT_TRUE(frame->GetToolBarButtons().contains(ID_VIEW_CLUBS));
    EXPECT_FALSE(frame->GetToolBarButtons().contains(ID_VIEW_TOWNS));
}

TEST_F(TourneyViewsTest, TheYearFieldTakesOnlyDigitsAndSlash)
{
    CZorDoc* doc = openTournament({}, false);
    ASSERT_NE(doc, nullptr);
    auto* view = doc->GetView<CTourneyView>();
    auto* year = qobject_cast<QLineEdit*>(view->Control(1002));
    ASSERT_NE(year, nullptr);
    year->setFocus();
    // setText() puts in six digits without typing. With the cursor after the fourth, the typed x
    // is refused and the slash goes in between, so 202425 becomes 2024/25 and the cursor moves
    // from 4 to 5.
    year->setText(QStringLiteral("202425"));
    year->setCursorPosition(4);
    QTest::keyClicks(year, QStringLiteral("x/"));
    EXPECT_EQ(year->text(), QStringLiteral("2024/25"));
    EXPECT_EQ(year->cursorPosition(), 5);
    EXPECT_TRUE(view->Form()->IsModified());
    EXPECT_FALSE(frame->AreViewCommandsEnabled()) << "an unapplied edit locks the views";
    port.Answer(IDNO, zortest::Expect::Id(IDS_SAVE_CHANGES));  // closing the unapplied edit
}

TEST_F(TourneyViewsTest, ClosingWithUnappliedEditsSavesTheFormOnYes)
{
    CZorDoc* doc = openTournament({}, false);
    ASSERT_NE(doc, nullptr);
    // The path is fetched now because the document no longer exists when the stored value is read
    // after closing.
    const QString path = doc->GetDatabasePath();
    auto* view = doc->GetView<CTourneyView>();
    auto* city = qobject_cast<QLineEdit*>(view->Control(1001));
    city->setFocus();
    city->selectAll();
    QTest::keyClicks(city, QStringLiteral("Altstadt"));
    // An edit in the form marks the document as modified before anything is applied, and this is
    // what makes closing ask.
    EXPECT_TRUE(doc->IsModified());
    port.Answer(IDYES, zortest::Expect::Id(IDS_SAVE_CHANGES));
    frame->Router()->Execute(ID_FILE_CLOSE);
    // Objects given to deleteLater() go away only when their deferred events are delivered. Doing
    // so here completes the closing before the windows are counted and the file is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame->GetChildFrames().isEmpty());
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT TourneyCity FROM Configuration")),
              QStringLiteral("Altstadt"));
}

// What was typed counts when OK is clicked, without Enter or leaving the field first.
TEST_F(TourneyViewsTest, AClickOnOkStoresTheFieldBeingTypedIn)
{
    CZorDoc* doc = openTournament({}, false);
    ASSERT_NE(doc, nullptr);
    const QString path = doc->GetDatabasePath();
    auto* view = doc->GetView<CTourneyView>();
    auto* year = qobject_cast<QLineEdit*>(view->Control(1002));
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("2025"));
    // OK has to be enabled by the typing alone, since nothing has left the field yet.
    QWidget* ok = view->Control(1006);
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    // Reads the file directly, so a value merely held in the form would not pass.
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT TourneyYear FROM Configuration")),
              QStringLiteral("2025"));
    // Storing ends the edit, and with it the lock that an unapplied change puts on the view
    // commands.
    EXPECT_FALSE(view->Form()->IsModified());
    EXPECT_TRUE(frame->AreViewCommandsEnabled());
}

// The checks do not compare the two dates: an end date before the start is stored like any other and
// the views open.
TEST_F(TourneyViewsTest, AnEndDateBeforeTheStartIsStoredAndTheViewsOpen)
{
    CZorDoc* doc = openTournament({}, false);
    ASSERT_NE(doc, nullptr);
    const QString path = doc->GetDatabasePath();
    const QString endSql = QStringLiteral("SELECT TourneyEndDate FROM Configuration");
    // The old value is remembered so that a difference is enough later on, and the test need not
    // know how dates are written in the file.
    const QString storedEnd = zortest::QueryRawText(path, endSql);
    auto* view = doc->GetView<CTourneyView>();
    frame->activateWindow();
    // The end date field appears when the start date receives the focus, and widgets receive it
    // only in an active window. Without this wait the steps below could find the field hidden.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    auto* city = qobject_cast<QLineEdit*>(view->Control(1001));
    city->setFocus();
    city->selectAll();
    QTest::keyClicks(city, QStringLiteral("Altstadt"));
    view->Control(1007)->setFocus();  // shows the end date
    auto* end = qobject_cast<QLineEdit*>(view->Control(1008));
    ASSERT_TRUE(end->isVisible());
    end->setFocus();
    end->selectAll();
    // This date must lie before the start date that WriteTourney stores, or the test no longer
    // covers the reversed order.
    QTest::keyClicks(end, QStringLiteral("15.11.2024"));
    QWidget* ok = view->Control(1006);
    QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    // No message box of any sort may have come up, neither a refusal nor a question.
    EXPECT_TRUE(port.Boxes().isEmpty());
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT TourneyCity FROM Configuration")),
              QStringLiteral("Altstadt"));
    EXPECT_NE(zortest::QueryRawText(path, endSql), storedEnd);
    EXPECT_TRUE(frame->AreViewCommandsEnabled());
}

// A start-up picture larger than the form's picture by more than a pixel both ways: the form's picture
// takes its size, lies centred in the view, and the fields keep their places on it.
TEST_F(TourneyViewsTest, TheFormsPictureGrowsToTheStartUpPicture)
{
    QWidget* startup = app->GetStartupWindow();
    ASSERT_NE(startup, nullptr);
    QRect template101;
    QPoint titleOnPicture;
    {
        // A throwaway view supplies the form's own picture size and the title's offset on it. It
        // must be measured before the start-up window is resized below, as later views may take
        // over that size.
        CTourneyView plain;
        template101 = plain.Control(IDC_TF_PICTURE)->geometry();
        titleOnPicture = plain.Control(IDC_TF_TITLE)->pos() - template101.topLeft();
    }
    ASSERT_FALSE(template101.isEmpty());
    // One pixel is still within the tolerance and 60 is beyond it. So the first pass expects the
    // form's own size, and the second that size with 60 more in width and height.
    for (const int more : {1, 60}) {
        SCOPED_TRACE(more);
        startup->setFixedSize(template101.size() + QSize(more, more));
        CTourneyView view;
        QWidget* picture = view.Control(IDC_TF_PICTURE);
        QWidget* title = view.Control(IDC_TF_TITLE);
        ASSERT_NE(picture, nullptr);
        // Checked before show(), so the size has to be settled by the time the view is built. A
        // new view is made in each pass for the same reason.
        EXPECT_EQ(picture->size(), more > 1 ? startup->size() : template101.size());
        EXPECT_EQ(title->pos() - picture->pos(), titleOnPicture);
        view.show();
        // The view is made 100 wider and 80 higher than the picture, which leaves 50 on the left
        // and 40 on top when it is centred.
        view.resize(picture->size() + QSize(100, 80));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(picture->mapTo(&view, QPoint(0, 0)), QPoint(50, 40)) << "centred in the view";
    }
}

// Tab walks the fields; the drop-down buttons open dialogs and are no tab stops.
TEST_F(TourneyViewsTest, TabSkipsTheDropDownButtons)
{
    CZorDoc* doc = app->OpenDocumentFile(zortest::NewTournamentFile());
    ASSERT_NE(doc, nullptr);
    auto* view = doc->GetView<CTourneyView>();
    frame->activateWindow();
    // The application reports no focus widget while its window is inactive, so the walk has to
    // wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QWidget* title = view->Control(1000);
    title->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), title);
    QTest::keyClick(title, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view->Control(1003)) << "from the title to the subtitle";
    // The key is sent to whichever widget has the focus at that moment, so the loop follows the
    // real tab order and would meet the buttons if they were part of it.
    for (int i = 0; i < 12; ++i) {
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, view->Control(1004));
        EXPECT_NE(now, view->Control(1005));
        QTest::keyClick(now, Qt::Key_Tab);
    }
}

TEST_F(TourneyViewsTest, AFederationTournamentKeepsItsNameAndDates)
{
    tourneytest::TourneyData data;
    // The federation id and the flag for the place are both set, so this test does not tell which
    // of them locks which field.
    data.tourneyID = QStringLiteral("BY-2024-17");
    data.flags2 = tourney::kFlags2PlaceFromFederation;
    CZorDoc* doc = openTournament(data, false);
    ASSERT_NE(doc, nullptr);
    auto* view = doc->GetView<CTourneyView>();
    // The cast is not checked, so an id passed here must belong to a line edit.
    auto ro = [&](int id) { return qobject_cast<QLineEdit*>(view->Control(id))->isReadOnly(); };
    EXPECT_TRUE(ro(1000));
    EXPECT_TRUE(ro(1003));
    EXPECT_TRUE(ro(1007));
    EXPECT_TRUE(ro(1001));
    // The year is the one field among those checked that stays open for typing.
    EXPECT_FALSE(ro(1002));
    EXPECT_FALSE(view->Control(1004)->isVisibleTo(view));
    EXPECT_TRUE(view->Control(1011)->isVisibleTo(view));
}

TEST_F(TourneyViewsTest, OverviewRowsTellHowFarEachCompetitionGot)
{
    CZorDoc* doc = openTournament({}, true);
    ASSERT_NE(doc, nullptr);
    openOverview();
    auto* view = doc->GetView<CTourneyOverview>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->GetMenuId(), 287u);
    CRepListCtrl* list = view->GetList();
    // Hidden columns take no place in the list, so a column's constant has to be translated to its
    // present position. A negative result means it is not shown.
    const int statusPos = view->Columns().VisiblePos(CTourneyOverview::Status);
    ASSERT_GE(statusPos, 0);
    int checked = 0;
    // Rows are matched by the competition id in their item data and not by position, so the sort
    // order of the overview does not matter.
    for (int row = 0; row < list->GetItemCount(); ++row)
        for (const auto& e : expected)
            if (long(list->GetItemData(row)) == e.id) {
                EXPECT_EQ(list->GetItemText(row, statusPos), QString::fromUtf8(e.status)) << e.id;
                ++checked;
            }
    // Without this count the loops would also pass on an empty list, or when a competition is
    // missing from it.
    EXPECT_EQ(checked, expected.size());
    EXPECT_TRUE(view->HasPartColumn());
    EXPECT_TRUE(view->Columns().IsShown(CTourneyOverview::Part)) << "a part name is shown";
    EXPECT_FALSE(list->IsEditStyle()) << "the overview writes nothing";
    for (int c = 0; c < list->GetColumnCount(); ++c)
        EXPECT_EQ(list->GetEditType(c), 0u) << "no editor in list column " << c;
    // Serves the picture only, and therefore comes after the checks.
    if (QMdiSubWindow* child = frame->MdiArea()->activeSubWindow())
        child->showMaximized();
    picture(frame, "tourney-overview.png");
}

TEST_F(TourneyViewsTest, OverviewColumnsToggleAndKeepTheirWidth)
{
    CTourneyOverview* view = overviewWithEntrants();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    const int entrants = CTourneyOverview::Entrants;
    ASSERT_TRUE(view->Columns().IsShown(entrants));
    // The width has to survive one hiding and one showing. The position is asked again afterwards,
    // because it is worked out from the columns visible at that time.
    list->SetColumnWidth(view->Columns().VisiblePos(entrants), 123);
    frame->Router()->Execute(ID_OV_PARTICIPANTS);
    EXPECT_FALSE(view->Columns().IsShown(entrants));
    frame->Router()->Execute(ID_OV_PARTICIPANTS);
    ASSERT_TRUE(view->Columns().IsShown(entrants));
    EXPECT_EQ(list->GetColumnWidth(view->Columns().VisiblePos(entrants)), 123);

    // Name and status cannot be hidden; the part column stays while a competition has a part name.
    view->ChangeHiddenColumns(0xFF);
    EXPECT_TRUE(view->Columns().IsShown(CTourneyOverview::Name));
    EXPECT_TRUE(view->Columns().IsShown(CTourneyOverview::Status));
    EXPECT_TRUE(view->Columns().IsShown(CTourneyOverview::Part));
}

// Closing the program and starting it again keeps the window's size and place and the columns chosen.
TEST_F(TourneyViewsTest, WindowSizeAndColumnChoicesAreKeptAcrossARestart)
{
    CZorDoc* doc = openTournament({}, true);
    ASSERT_NE(doc, nullptr);
    const QString path = doc->GetDatabasePath();
    openOverview();
    auto* view = doc->GetView<CTourneyOverview>();
    ASSERT_NE(view, nullptr);
    const int entrants = CTourneyOverview::Entrants;
    // Toggles once from whatever the state was and notes the outcome, so the test does not depend
    // on the column being shown or hidden by default.
    frame->Router()->Execute(ID_OV_PARTICIPANTS);
    const bool shown = view->Columns().IsShown(entrants);
    frame->setGeometry(QRect(70, 60, 980, 700));
    QCoreApplication::processEvents();

    frame->Router()->Execute(ID_APP_EXIT);
    // The windows posted for deletion must be gone before the instance ends and the program object
    // is destroyed, since they still belong to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app->ExitInstance();
    app.reset();
    // The frame went with the old program object. The pointer is cleared so that nothing uses it
    // before the new program supplies its own.
    frame = nullptr;

    // Replaces the fixture's own program object, so whatever the fixture does at the end applies
    // to the restarted one.
    app = std::make_unique<CZorApp>();
    ASSERT_TRUE(app->InitInstance(QStringList()));
    frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    // The window's place is back before a file is opened, so it comes from the program's settings
    // and not from the tournament.
    EXPECT_EQ(frame->geometry(), QRect(70, 60, 980, 700));
    doc = app->OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    openOverview();
    // The document and view pointers from before the restart are dead and have to be fetched anew.
    view = doc->GetView<CTourneyOverview>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Columns().IsShown(entrants), shown);
}

// A new window lies inside the MDI area, smaller when the area is smaller than the window.
TEST_F(TourneyViewsTest, NewWindowsLieInsideTheWindowArea)
{
    // Makes the frame small so that new windows have to be fitted into the area.
    frame->resize(720, 480);
    QCoreApplication::processEvents();
    CZorDoc* doc = openTournament({}, true);
    ASSERT_NE(doc, nullptr);
    openOverview();
    frame->Router()->Execute(ID_VIEW_CLASSES);
    QCoreApplication::processEvents();
    // Child windows are placed in the coordinates of the viewport, so its rectangle can be
    // compared with their geometry without mapping.
    const QRect room = frame->MdiArea()->viewport()->rect();
    // The tournament form, the overview and the classes must all be open, or the loop would check
    // too little.
    ASSERT_GE(frame->GetChildFrames().size(), 3);
    for (CMDIChildWnd* child : frame->GetChildFrames())
        EXPECT_TRUE(room.contains(child->geometry())) << child->windowTitle().toStdString() << ": " << child->x() << ","
                                                      << child->y() << " " << child->width() << "x" << child->height();
}

TEST_F(TourneyViewsTest, OverviewMenuShowsTheItemsOfTheTournamentsKind)
{
    CZorDoc* doc = openTournament({}, true);
    ASSERT_NE(doc, nullptr);
    openOverview();
    zor::CommandRouter* router = frame->Router();
    EXPECT_TRUE(router->Action(ID_OV_TYPE)->isVisible()) << "Wettbewerbstyp";
    EXPECT_TRUE(router->Action(ID_OV_PARTICIPANTS)->isVisible()) << "Teilnehmerzahl";
    EXPECT_FALSE(router->Action(ID_OV_PLAYSYSTEM)->isVisible()) << "Spielsystem";
    EXPECT_FALSE(router->Action(ID_OV_TEAMS)->isVisible()) << "Teamanzahl";
    // Works on the same router actions without a team tournament being opened, so the four
    // expectations below turn around on the spot.
    CTourneyOverview::AdaptMenuToKind(TOURNEY_KIND_TEAM);
    EXPECT_FALSE(router->Action(ID_OV_TYPE)->isVisible());
    EXPECT_FALSE(router->Action(ID_OV_PARTICIPANTS)->isVisible());
    EXPECT_TRUE(router->Action(ID_OV_PLAYSYSTEM)->isVisible());
    EXPECT_TRUE(router->Action(ID_OV_TEAMS)->isVisible());
}

// Behind maximised windows the inactive tournament view keeps its hints, ORed, and applies them once when it is
// activated (with "OptimizeWindowUpdates" on); without maximised windows it applies each at once.
TEST_F(TourneyViewsTest, AnInactiveTourneyViewKeepsItsHintsBehindMaximisedWindows)
{
    CZorDoc* doc = openTournament({}, true);
    ASSERT_NE(doc, nullptr);
    auto* view = doc->GetView<CTourneyView>();
    ASSERT_NE(view, nullptr);
    openOverview();
    const struct
    {
        // With both hints kept the pending value has both bits set, as they are ORed; applied at
        // once, it stays 0.
        const char* what;
        int maximised;
        long pending;  // after the two hints
    } cases[] = {
        {"maximised: kept", 1, hint::Classes | hint::Tourney},
        {"side by side: applied", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app->SetChildFramesMaximized(c.maximised);
        // Hints are held back only while the view is inactive, so it is deactivated before the two
        // updates arrive.
        view->OnActivateView(false);
        view->OnUpdate(nullptr, hint::Classes, nullptr);
        view->OnUpdate(nullptr, hint::Tourney, nullptr);
        EXPECT_EQ(view->PendingHint(), c.pending);
        view->OnActivateView(true);
        EXPECT_EQ(view->PendingHint(), 0) << "applied on activation";
    }
    // Puts the window state back so that the closing of the fixture does not run with maximised
    // windows.
    app->SetChildFramesMaximized(0);
}

// "Spielplan..." is enabled while a row is selected; it and a double click on a row open the draw sheets.
TEST_F(TourneyViewsTest, OverviewShowsTheDrawSheetOfTheSelectedRow)
{
    CTourneyOverview* view = overviewWithEntrants();
    ASSERT_NE(view, nullptr);
    // The helper returns only the view, so the document is reached through it.
    CZorDoc* doc = qobject_cast<CZorDoc*>(static_cast<QObject*>(view->GetDocument()));
    zor::CommandRouter* router = frame->Router();
    CRepListCtrl* list = view->GetList();
    ASSERT_GT(list->GetItemCount(), 0);
    // Counts the draw-sheet views instead of looking for one, since a second opening must not add
    // another window.
    const auto sheets = [doc] {
        int n = 0;
        for (CViewBase* v : doc->GetViews())
            n += v->GetViewKind() == ViewKind::MatchPlanDisplay;
        return n;
    };
    const struct
    {
        const char* what;
        bool selected;
        bool doubleClick;
        bool enabled;
    } cases[] = {
        {"nothing selected", false, false, false},
        {"the command on a selected row", true, false, true},
        {"a double click on a row", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The selection of the previous case would otherwise still be there and enable the
        // command.
        list->SetItemState(-1, 0, LVIS_SELECTED);
        if (c.selected)
            list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The draw sheet opened by the previous case lies in front. The overview has to be the
        // active view again before its command is judged.
        zor::kit::BringToFront(view);
        QCoreApplication::processEvents();
        // The enabled state is worked out on update, so it is refreshed after the selection has
        // changed.
        router->UpdateAll();
        EXPECT_EQ(router->Action(ID_OV_DRAWSHEET)->isEnabled(), c.enabled);
        if (!c.enabled)
            continue;
        const int before = sheets();
        // The signal is emitted directly, which tests the list's reaction without depending on
        // where the row lies on screen.
        if (c.doubleClick)
            emit list->doubleClicked(list->model()->index(0, 0));
        else
            view->ShowDrawSheet();
        QCoreApplication::processEvents();
        EXPECT_GE(sheets(), 1) << "the draw sheets are shown";
        // With no sheet open before, the limit is 1. With one open it is still 1, so the double
        // click has to reuse the window the command opened.
        EXPECT_LE(sheets(), qMax(before, 1)) << "one draw-sheet window";
    }
}

// A right click on a row's cell opens its column's popup of the kind's column menu; its first item hides
// the column, its last shows the draw sheet.
TEST_F(TourneyViewsTest, OverviewColumnMenuOfTheKindHidesItsColumn)
{
    CTourneyOverview* view = overviewWithEntrants();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    const int entrants = CTourneyOverview::Entrants;
    ASSERT_GT(list->GetItemCount(), 0);
    QRect cell;
    // The cell is located through the column's visible position, which is why the entrants column
    // has to be shown from the start.
    ASSERT_TRUE(list->Geometry().GetSubItemRect(0, view->Columns().VisiblePos(entrants), LVIR_BOUNDS, &cell));
    QMenu* popup = view->ColumnPopupAt(cell.center());
    ASSERT_NE(popup, nullptr);
    const QList<QAction*> items = popup->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.first()->text(), QStringLiteral("Teilnehmeranzahl ausblenden"));
    EXPECT_TRUE(items.at(1)->isSeparator());
    EXPECT_EQ(items.last()->data().toUInt(), unsigned(ID_OV_DRAWSHEET));
    // popup() returns at once, unlike exec(), so the test can go on. The cell's point is in
    // viewport coordinates and must be mapped to the screen.
    popup->popup(list->viewport()->mapToGlobal(cell.center()));
    picture(popup, "tourney-overview-column-menu.png");
    popup->hide();
    // Triggering the action does not need the menu to be open, so it works after the hiding.
    items.first()->trigger();
    EXPECT_FALSE(view->Columns().IsShown(entrants));
}

TEST_F(TourneyViewsTest, AHiddenPartColumnComesBackWhenAPartNameExists)
{
    CRegistry reg;
    // Both values are stored before the file is opened, so the overview meets them when it is
    // built. Written later, they would not test what a stored choice does at the start.
    reg.WriteProfileInt(QStringLiteral("ViewOverview"), QStringLiteral("SpecColumnsCode"), 0);
    reg.WriteProfileInt(QStringLiteral("ViewOverview"), QStringLiteral("HiddenColumns"), 0xDE);
    CZorDoc* doc = openTournament({}, true);
    ASSERT_NE(doc, nullptr);
    openOverview();
    auto* view = doc->GetView<CTourneyOverview>();
    ASSERT_NE(view, nullptr);
    // The competitions built for the test include one with a part name, and that outweighs the
    // stored choice to hide the column.
    EXPECT_TRUE(view->Columns().IsShown(CTourneyOverview::Part));
}

}  // namespace
