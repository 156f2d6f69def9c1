// The program window as a user meets it: start-up with an empty settings
// root, the menus and tool bar, opening tournaments, view commands, recent
// files, split frames and keys in child frames.

#include "ResourceIds.h"
#include "shell/FrameTimerIds.h"
#include "shell/FrameTimers.h"
#include "kit/OptionsRequest.h"
#include "shell/PaneShares.h"
#include "shell/RestoreRequest.h"
#include "kit/ShellCommandIds.h"
#include "shell/ui/ChildFrame.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/SplitChildFrame.h"
#include "tournament/ui/TourneyView.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "foundation/controls/FixToolBar.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "ui/CommandRouter.h"
#include "ui/DocTemplate.h"
#include "ui/View.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "support/TwoDayTournament.h"
#include "stringids/common.h"
#include "stringids/drawconfig.h"
#include "stringids/shell-frame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace shellcmd;

// One menu entry as the user sees it: the text and the command (0 for a
// separator, -1 for a popup).
struct Entry
{
    // The full action text, mnemonic ampersand and any shortcut text after the tab included, as in
    // "&Neu...\tStrg+N". A separator leaves it empty.
    QString text;
    int id;
    // Member-wise equality lets a test compare a whole menu in one step, so text, command and
    // order must all match.
    bool operator==(const Entry&) const = default;
};

// Lists a menu in display order. Visibility is tested last, for plain commands: a hidden command
// is left out, while a hidden separator or popup would still be listed. An action without data
// yields command 0 but keeps its text, which tells it from a separator.
QList<Entry> entries(QMenu* menu)
{
    QList<Entry> list;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            list << Entry{QString(), 0};
        else if (a->menu())
            list << Entry{a->text(), -1};
        else if (a->isVisible())
            list << Entry{a->text(), int(a->data().toUInt())};
    }
    return list;
}

// Matches the title exactly, ampersand included, and returns null when no title matches. The menu
// bar's content changes with the active window, so look a menu up again after opening or closing a
// tournament instead of keeping the pointer.
QMenu* topMenu(CMainFrame* frame, const QString& text)
{
    for (QAction* a : frame->menuBar()->actions())
        if (a->text() == text)
            return a->menu();
    return nullptr;
}

// The window as the program starts it, at the size the program chose.
class MainFrameTest : public zortest::ProgramFixture
{
protected:
    MainFrameTest() : ProgramFixture(QSize()) {}

    QAction* action(unsigned id) { return frame->Router()->Action(id); }
    // Refreshes all commands through the router before reading the state. Without UpdateAll the
    // answer would be whatever the last update left, for instance from before a document was
    // opened.
    bool enabled(unsigned id)
    {
        QAction* a = action(id);
        frame->Router()->UpdateAll();
        return a->isEnabled();
    }
    QString tournament(const QString& name) { return zortest::NewTournamentFile(name); }
};

TEST_F(MainFrameTest, StartsWithTheMenusToolBarAndStatusBarOfTheEmptyWindow)
{
    QStringList titles;
    for (QAction* a : frame->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&Datei", "&Ansicht", "&Konfiguration", "&Hilfe"}));

    // The commands stand here mostly as plain numbers, so a renumbered constant fails the test
    // instead of changing both sides of the comparison together.
    const QList<Entry> file{{"&Neu...\tStrg+N", 57600},
                            {"&Öffnen...\tStrg+O", 57601},
                            {"&Kopieren...", 32772},
                            {"&Umbenennen...", 32773},
                            {"&Zusammenführen...", 33085},
                            {"", 0},
                            {"Letzte Datei", 57616},
                            {"", 0},
                            {"&Beenden", 57665}};
    EXPECT_EQ(entries(topMenu(frame, "&Datei")), file);
    const QList<Entry> view{{"&Symbolleiste", 59392}, {"S&tatusleiste", 59393}};
    EXPECT_EQ(entries(topMenu(frame, "&Ansicht")), view);
    const QList<Entry> config{{"&Computer-Nummer...", 32903},
                              {"&TTR-Wertebereiche...", 32996},
                              {"&Q-TTR-Liste...", 32997},
                              {"&Eigene Spielsysteme...", 33170},
                              {"", 0},
                              {"&Optionen...", 33260},
                              {"Ko&mmunikation...", ID_COMMUNICATION}};
    EXPECT_EQ(entries(topMenu(frame, "&Konfiguration")), config);
    const QList<Entry> help{{"&Hilfethemen...", 57667}, {"", 0}, {"&Programm-Info...", 57664}};
    EXPECT_EQ(entries(topMenu(frame, "&Hilfe")), help);

    EXPECT_EQ(frame->GetToolBarButtons(), (QList<unsigned>{57600, 57601, ID_FILE_COPY_TOURNEY, ID_FILE_RENAME_TOURNEY,
                                                           ID_FILE_MERGE_TOURNEY, 0, 57667, 57669, 57664}));
    QStringList panes;
    // Empty labels and a label that merely repeats the current message are skipped. What remains
    // is checked with contains, so further panes or another order do not matter.
    for (QLabel* l : frame->statusBar()->findChildren<QLabel*>())
        if (!l->text().isEmpty() && l->text() != frame->statusBar()->currentMessage())
            panes << l->text();
    EXPECT_TRUE(panes.contains("UF") && panes.contains("NUM") && panes.contains("RF")) << panes.join(',').toStdString();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Zor2020"));

    EXPECT_TRUE(enabled(ID_FILE_OPEN));
    EXPECT_FALSE(enabled(ID_FILE_MRU_FIRST)) << "no recent file yet";
    // value(0) gives an empty key sequence when the action has no shortcut, so a missing one fails
    // the comparison instead of indexing past the end of the list.
    EXPECT_EQ(action(ID_FILE_OPEN)->shortcuts().value(0), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(action(57643)->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z")),
                                                               QKeySequence(QStringLiteral("Alt+Backspace"))}));
}

TEST_F(MainFrameTest, OpeningAFileShowsTheTournamentAndASecondOpenActivatesIt)
{
    const QString path = tournament(QStringLiteral("Stadtmeisterschaft.zorx"));
    // The pointer is kept because the later steps compare it: opening the same path again must
    // return this very document, not an equal one.
    CZorDoc* doc = app->OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(frame->GetChildFrames().size(), 1);
    EXPECT_NE(doc->GetView<CTourneyView>(), nullptr);
    EXPECT_EQ(frame->GetActiveChildDocument(), doc);
    EXPECT_EQ(frame->GetMenuId(), IDR_ZORTYPE);
    EXPECT_EQ(frame->GetToolBarId(), IDR_ZORTYPE);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Zor2020 - %1").arg(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(topMenu(frame, "&Turnierleitung"));

    EXPECT_EQ(app->OpenDocumentFile(path), doc) << "the open document is activated";
    EXPECT_EQ(frame->GetChildFrames().size(), 1);

    // The tournament view command activates the open view instead of a second one.
    frame->Router()->Execute(ID_VIEW_TOURNEY);
    // Both counts are needed: a second view could appear in a new child window or inside the
    // existing one, and each case would change a different number.
    EXPECT_EQ(frame->GetChildFrames().size(), 1);
    EXPECT_EQ(doc->GetViewCount(), 1);

    // A second tournament is a document of its own.
    CZorDoc* other = app->OpenDocumentFile(tournament(QStringLiteral("Vereinsturnier.zorx")));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, doc);
    EXPECT_EQ(frame->GetChildFrames().size(), 2);
    EXPECT_EQ(frame->GetActiveChildDocument(), other);
    // Opening the first path again brings its window to the front without adding one. The window
    // list below relies on this: the star must stand at entry 1 although entry 2 was opened later.
    EXPECT_EQ(app->OpenDocumentFile(path), doc);
    EXPECT_EQ(frame->GetActiveChildDocument(), doc);

    // The window menu lists both windows and checks the active one.
    QMenu* windows = topMenu(frame, "&Fenster");
    ASSERT_NE(windows, nullptr);
    // Emitting the signal by hand runs whatever prepares the menu on opening, without putting a
    // popup on the screen.
    emit windows->aboutToShow();
    QStringList listed;
    // The bounds are cast to int because an entry's command can be -1 for a popup. Compared as
    // unsigned, -1 would turn into a huge number. Entries outside the range are ignored, and a
    // checked one gets " *" appended.
    for (const Entry& e : entries(windows))
        if (e.id >= int(ID_WINDOW_LIST_FIRST) && e.id <= int(ID_WINDOW_LIST_LAST))
            listed << e.text + (action(unsigned(e.id))->isChecked() ? QStringLiteral(" *") : QString());
    EXPECT_EQ(listed, (QStringList{"&1 Stadtmeisterschaft.zorx - Turnier *", "&2 Vereinsturnier.zorx - Turnier"}));
}

TEST_F(MainFrameTest, ClosingTheLastWindowClosesTheTournamentAndRestoresTheEmptyWindow)
{
    CZorDoc* doc = app->OpenDocumentFile(tournament(QStringLiteral("Turnier.zorx")));
    ASSERT_NE(doc, nullptr);
    // A QPointer turns null when its object is destroyed, so the test can ask about the document's
    // end without touching the raw pointer, which must not be used after the close.
    QPointer<CZorDoc> watch(doc);
    frame->Router()->Execute(ID_FILE_CLOSE);
    // Objects released with deleteLater live on until their deferred-delete event is delivered. No
    // event loop runs here, so the test delivers these events itself. Without this step the
    // document could still exist at the next check. The other tests that close windows do the
    // same.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull()) << "the document closed with its last window";
    EXPECT_TRUE(frame->GetChildFrames().isEmpty());
    EXPECT_EQ(frame->GetMenuId(), IDR_MAINFRAME);
    EXPECT_EQ(frame->GetToolBarId(), IDR_MAINFRAME);
}

// "Datei/Schließen" closes the tournament, not only the window it was chosen in.
TEST_F(MainFrameTest, CloseTakesEveryWindowOfTheActiveTournamentAndLeavesTheOthers)
{
    // The tournament that must survive is opened first, so that the second one is active when the
    // close command runs.
    CZorDoc* other = app->OpenDocumentFile(tournament(QStringLiteral("Vereinsturnier.zorx")));
    CZorDoc* doc = app->OpenDocumentFile(tournament(QStringLiteral("Turnier.zorx")));
    ASSERT_TRUE(other && doc);
    // A new file's form keeps the overview command locked until it is applied. Lifting the lock
    // directly gives this tournament its second window without filling in the form.
    doc->EnableViewCommands(true);
    frame->Router()->Execute(ID_VIEW_OVERVIEW);
    // Counts the child windows whose active document is the given one. Only addresses are
    // compared, so the document itself is not accessed.
    auto windowsOf = [this](CDocument* d) {
        int n = 0;
        for (CMDIChildWnd* child : frame->GetChildFrames())
            n += child->GetActiveDocument() == d ? 1 : 0;
        return n;
    };
    ASSERT_EQ(windowsOf(doc), 2);
    ASSERT_EQ(frame->GetActiveChildDocument(), doc);
    QPointer<CZorDoc> closed(doc), kept(other);
    frame->Router()->Execute(ID_FILE_CLOSE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull()) << "the tournament closed with its windows";
    ASSERT_FALSE(kept.isNull());
    // The total must equal the survivor's own count, which shows that no window of the closed
    // tournament is left. The next line then fixes that count at one.
    EXPECT_EQ(frame->GetChildFrames().size(), windowsOf(other));
    EXPECT_EQ(windowsOf(other), 1);
}

TEST_F(MainFrameTest, ViewCommandsFollowTheTournamentAndTheFlag)
{
    EXPECT_FALSE(enabled(ID_VIEW_TOURNEY)) << "no tournament";
    CZorDoc* doc = app->OpenDocumentFile(tournament(QStringLiteral("Turnier.zorx")));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(enabled(ID_VIEW_TOURNEY));
    // A tournament without kind: no participants, no teams; the other views wait for the form.
    for (unsigned id :
         {ID_VIEW_DRAW, ID_VIEW_CLASSES, ID_VIEW_COMPETITIONS, ID_VIEW_MONITOR, ID_VIEW_TEAMS, ID_VIEW_PARTICIPANTS})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(ID_VIEW_CERTIFICATE)) << "the forms' commands stay, built or not";

    EXPECT_FALSE(enabled(ID_VIEW_OVERVIEW)) << "a new file's form locks the built views until it is applied";

    // The flag is switched both ways on the same document, so the change in the overview command
    // can come from nothing else. The tournament view's command has to ignore the flag.
    doc->EnableViewCommands(false);
    EXPECT_TRUE(enabled(ID_VIEW_TOURNEY)) << "the tournament view's own command stays";
    doc->EnableViewCommands(true);
    EXPECT_TRUE(frame->AreViewCommandsEnabled());
    EXPECT_TRUE(enabled(ID_VIEW_OVERVIEW));
}

TEST_F(MainFrameTest, RecentFilesKeepFourNewestFirst)
{
    QStringList paths;
    // Five files for a list of four: Turnier1 has to drop out when Turnier5 is opened.
    for (int i = 1; i <= 5; ++i) {
        paths << tournament(QStringLiteral("Turnier%1.zorx").arg(i));
        ASSERT_NE(app->OpenDocumentFile(paths.last()), nullptr);
    }
    ASSERT_EQ(app->RecentFileCount(), 4);
    // Index 0 is the newest, so entry i belongs to paths[4 - i]: i = 0 gives Turnier5 and i = 3
    // gives Turnier2. File names are compared because the stored path may be written differently.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(QFileInfo(app->RecentFile(i)).fileName(), QFileInfo(paths[4 - i]).fileName()) << i;
    // The empty window's file menu lists them, numbered.
    for (CMDIChildWnd* child : frame->GetChildFrames())
        child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Looked up after the windows are gone, since the file menu wanted here is that of the empty
    // window.
    QMenu* file = topMenu(frame, "&Datei");
    ASSERT_NE(file, nullptr);
    emit file->aboutToShow();
    QStringList recent;
    for (const Entry& e : entries(file))
        if (e.id >= int(ID_FILE_MRU_FIRST) && e.id <= int(ID_FILE_MRU_LAST)) {
            recent << e.text;
            EXPECT_TRUE(action(unsigned(e.id))->isEnabled()) << e.text.toStdString();
        }
    ASSERT_EQ(recent.size(), 4);
    // The shown number counts up while the file number counts down: i = 0 expects "&1 " at the
    // start and "Turnier5.zorx" at the end, i = 3 expects "&4 " and "Turnier2.zorx". The path
    // between them is left open because it may be shortened.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(recent[i].startsWith(QStringLiteral("&%1 ").arg(i + 1))) << recent[i].toStdString();
        EXPECT_TRUE(recent[i].endsWith(QStringLiteral("Turnier%1.zorx").arg(5 - i))) << recent[i].toStdString();
    }

    // Stored at shutdown, read at the next start.
    frame->close();
    // The fixture's pointer is cleared along with the window, so nothing that runs later works on
    // a closed frame.
    frame = nullptr;
    // The list reaches the settings during shutdown, so this call has to come before the registry
    // is read.
    app->ExitInstance();
    CRegistry reg;
    EXPECT_EQ(QFileInfo(reg.GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1"))).fileName(),
              QStringLiteral("Turnier5.zorx"));
    // One past the limit: a fifth entry must not be stored. A missing value reads as an empty
    // string here.
    EXPECT_TRUE(reg.GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File5")).isEmpty());
}

TEST_F(MainFrameTest, ARecentFileThatCannotBeOpenedLeavesTheList)
{
    const QString kept = tournament(QStringLiteral("Bleibt.zorx"));
    const QString gone = tournament(QStringLiteral("Weg.zorx"));
    // The order decides the test: the file opened last heads the list, so the first recent-file
    // command will point at the one that gets deleted.
    ASSERT_NE(app->OpenDocumentFile(kept), nullptr);
    ASSERT_NE(app->OpenDocumentFile(gone), nullptr);
    for (CMDIChildWnd* child : frame->GetChildFrames())
        child->close();
    // The documents must be gone before the command runs. A tournament that is still open would
    // just be activated, and the missing file would never be noticed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(QFile::remove(gone));
    ASSERT_EQ(app->RecentFileCount(), 2);

    // The expected message is registered before the command, because the box is asked for while
    // Execute is still running.
    port.ExpectBox(zortest::Expect::Id(IDS_FILE_NOT_FOUND));
    frame->Router()->Execute(ID_FILE_MRU_FIRST);
    EXPECT_EQ(app->RecentFileCount(), 1);
    EXPECT_EQ(QFileInfo(app->RecentFile(0)).fileName(), QStringLiteral("Bleibt.zorx"));
    EXPECT_TRUE(frame->GetChildFrames().isEmpty());
}

TEST_F(MainFrameTest, ToolBarButtonsSwapKeepingTheirPlace)
{
    ASSERT_NE(app->OpenDocumentFile(tournament(QStringLiteral("Turnier.zorx"))), nullptr);
    QList<unsigned> before = frame->GetToolBarButtons();
    ASSERT_TRUE(before.contains(ID_VIEW_CLUBS));
    frame->ReplaceToolBarButton(ID_VIEW_CLUBS, ID_VIEW_TOWNS);
    // The expected bar is the old list with one position overwritten. This catches a swap that
    // moves the button as well as one that disturbs its neighbours.
    QList<unsigned> after = before;
    after[before.indexOf(ID_VIEW_CLUBS)] = ID_VIEW_TOWNS;
    EXPECT_EQ(frame->GetToolBarButtons(), after);
    frame->ReplaceToolBarButton(ID_PRINT_CLUBS, ID_PRINT_TOWNS);
    EXPECT_EQ(frame->GetToolBarButtons(), after) << "a button the bar lacks changes nothing";

    EXPECT_FALSE(frame->LoadViewToolBar(9999)) << "no such tool bar";
    EXPECT_EQ(frame->GetToolBarButtons(), after);
    // The operands run from left to right: the first toggle hides the bar and returns false, the
    // second shows it again and returns true. The bar ends up as it was.
    EXPECT_TRUE(frame->ToggleToolBar() == false && frame->ToggleToolBar() == true);
}

// A split frame of two plain rows, as the teams frame is one.
class CPlainView : public CView
{
    Q_OBJECT
};

// The base class gets the number of panes and the settings section. The test reads the same
// section name back from the registry, so the two strings must stay equal.
class CTwoRowFrame : public CSplitChildFrame
{
public:
    CTwoRowFrame() : CSplitChildFrame(2, QStringLiteral("ViewTwoRows")) {}
    // Pane indexes start at 0 and must cover the two panes announced to the constructor. The size
    // arguments are not needed for plain views.
    void CreatePaneViews(int, int, CCreateContext* context) override
    {
        CreatePaneView(0, context, [] { return new CPlainView; });
        CreatePaneView(1, context, [] { return new CPlainView; });
    }
};

TEST_F(MainFrameTest, SplitFramesKeepTheUsersShares)
{
    CZorDoc* doc = app->OpenDocumentFile(tournament(QStringLiteral("Turnier.zorx")));
    ASSERT_NE(doc, nullptr);
    // The document factory returns null because an existing document is passed to CreateNewFrame.
    // The view factory stays empty because CTwoRowFrame creates its views itself, one for each
    // pane.
    CMultiDocTemplate tmpl(
        290, [] { return nullptr; }, [] { return new CTwoRowFrame; }, {});

    // The cast holds because this template's frame factory creates nothing but CTwoRowFrame.
    auto* first = static_cast<CTwoRowFrame*>(tmpl.CreateNewFrame(doc, nullptr));
    ASSERT_NE(first, nullptr);
    tmpl.InitialUpdateFrame(first, doc);
    EXPECT_EQ(first->GetPaneShares(), (QList<double>{0.5, 0.5})) << "equal rows the first time";
    // Three views: the tournament's own and one for each of the two rows.
    EXPECT_EQ(doc->GetViewCount(), 3);

    // The user drags the bar to one third of the usable height.
    first->showNormal();
    first->resize(600, 500);
    CSplitWindow* splitter = first->GetSplitter();
    // Shares refer to the height without the reserved part, so the third is taken from that. If
    // 450 pixels were usable, the upper row would get 150 and its share would be 150 / 450, one
    // third. The lower row receives the rest of the full height.
    const int usable = splitter->height() - CPaneShares::kReservedHeight;
    splitter->setSizes({usable / 3, splitter->height() - usable / 3});
    // Setting sizes from code is not a drag by the user, so the shares are taken over by an
    // explicit call.
    first->RememberPaneSizes();
    // The tolerance allows for whole pixels: the integer division and the splitter's own layout
    // can shift the row slightly.
    EXPECT_NEAR(first->GetPaneShares()[0], 1.0 / 3, 0.01);
    // Copied now, because the frame is destroyed before the values are compared again.
    const QList<double> shares = first->GetPaneShares();

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CRegistry reg;
    // Closing the frame has written the shares. The expected text comes from the same formatter,
    // so the comparison does not depend on the number of decimals.
    EXPECT_EQ(reg.GetProfileString(QStringLiteral("ViewTwoRows"), QStringLiteral("SplitterRowHeight[0]")),
              CPaneShares::Format(shares[0]));

    auto* second = static_cast<CTwoRowFrame*>(tmpl.CreateNewFrame(doc, nullptr));
    ASSERT_NE(second, nullptr);
    // The shares are there as soon as the frame is created, before any InitialUpdateFrame. The
    // small tolerance covers the way through text and back.
    EXPECT_NEAR(second->GetPaneShares()[0], shares[0], 1e-6) << "the stored shares come back";
    EXPECT_NEAR(second->GetPaneShares()[1], shares[1], 1e-6);

    // A frame too low to share: the shares are kept, not divided by nothing.
    second->GetSplitter()->resize(600, 10);
    second->RememberPaneSizes();
    EXPECT_NEAR(second->GetPaneShares()[0], shares[0], 1e-6);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A view with two edit fields that count the keys they get.
class CKeyView : public CView
{
    Q_OBJECT
public:
    CKeyView()
    {
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        // The view watches both fields, so it sees a key that the frame passes on as well as one
        // that was sent to the field directly.
        first->installEventFilter(this);
        second->installEventFilter(this);
        // A column menu of the view: a window of its own, though a child of the view.
        menu = new QMenu(this);
        toggle = menu->addAction(QStringLiteral("Spalte"));
    }
    // Records key presses by receiving object and returns false, so the event goes on to the field
    // as if nobody were watching.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            received[o].append(static_cast<QKeyEvent*>(e)->key());
        return false;
    }
    QLineEdit* first;
    QLineEdit* second;
    QMenu* menu;
    QAction* toggle;
    // Keys in order of arrival. A field that got none has no entry, and value() then yields an
    // empty list.
    QHash<QObject*, QList<int>> received;
};

TEST_F(MainFrameTest, EnterAndEscapeReachEveryControlOfTheChildFrame)
{
    CZorDoc* doc = app->OpenDocumentFile(tournament(QStringLiteral("Turnier.zorx")));
    ASSERT_NE(doc, nullptr);
    // Filled by the view factory through the captured reference, so it stays null until the
    // template has created the frame.
    CKeyView* view = nullptr;
    CMultiDocTemplate tmpl(
        999, [] { return nullptr; }, [] { return new CChildFrame; }, [&view] { return view = new CKeyView; });
    CMDIChildWnd* child = tmpl.CreateNewFrame(doc, nullptr);
    ASSERT_NE(child, nullptr);
    tmpl.InitialUpdateFrame(child, doc);
    ASSERT_NE(view, nullptr);

    // Return and Escape must reach both fields. The letter A is the counter-check: it may arrive
    // only where it was typed.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape), int(Qt::Key_A)}) {
        view->received.clear();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Sent straight to the first field and handled before the call returns, so neither focus
        // nor an event loop plays a part.
        QApplication::sendEvent(view->first, &press);
        // A list with exactly one key also proves that the field which got the key first does not
        // get it a second time when it is handed round.
        EXPECT_EQ(view->received.value(view->first), QList<int>{key}) << key;
        const bool reachesAll = key != Qt::Key_A;
        EXPECT_EQ(view->received.value(view->second), reachesAll ? QList<int>{key} : QList<int>{}) << key;
    }
    // Enter typed into a field must not pick the item under the mouse of a menu the view keeps.
    view->menu->popup(view->mapToGlobal(QPoint(0, 0)));
    // With the item active, a Return that reached the menu would trigger it. Without this line the
    // count could stay at 0 for the wrong reason.
    view->menu->setActiveAction(view->toggle);
    int triggered = 0;
    QObject::connect(view->menu, &QMenu::triggered, [&triggered] { ++triggered; });
    QTest::keyClick(view->first, Qt::Key_Return);
    EXPECT_EQ(triggered, 0) << "Enter in a field picked the item of an open menu";
    view->menu->hide();
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A main window smaller than a new child window's default size.
class SmallMainFrameTest : public zortest::ProgramFixture
{
protected:
    SmallMainFrameTest() : ProgramFixture(QSize(560, 400)) {}
};

// Every window a view command opens lies wholly inside the MDI area, however small the area is.
TEST_F(SmallMainFrameTest, NewWindowsLieInsideTheMdiArea)
{
    // The tournament comes with data, because in a new file without a kind the participants
    // command is disabled and no window would open.
    CZorDoc* doc = openFile(zortest::TournamentBuilder(QStringLiteral("Klein.zorx")).Sql(zortest::TwoDaysSql()));
    ASSERT_NE(doc, nullptr);
    QMdiArea* area = frame->MdiArea();
    for (unsigned id : {ID_VIEW_PARTICIPANTS, ID_VIEW_CALLGAMES, ID_VIEW_TIMEPLAN}) {
        SCOPED_TRACE(id);
        const int before = int(area->subWindowList().size());
        frame->Router()->Execute(id);
        QCoreApplication::processEvents();
        // Must hold before the newest window is picked: had the command merely activated an
        // existing window, the check below would measure an old one.
        ASSERT_EQ(area->subWindowList().size(), before + 1);
        QMdiSubWindow* sub = area->subWindowList(QMdiArea::CreationOrder).last();
        // Child windows are placed in viewport coordinates, so the two rectangles can be compared
        // directly. Touching the edge still counts as inside: in an area 500 wide, a window at x =
        // 20 may be 480 wide but not 481.
        const QRect room = area->viewport()->rect();
        EXPECT_TRUE(room.contains(sub->geometry()))
            << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->width() << "x" << sub->height()
            << " in " << room.width() << "x" << room.height();
    }
    picture("windows-inside-area.png");
}

// A view that takes Enter itself gets it once, before the frame hands it round: Enter in the title of a
// tournament without a kind applies the form and does not also press the kind's choice button.
TEST_F(MainFrameTest, EnterInAFieldOfTheTournamentViewIsTakenByTheViewOnce)
{
    CZorDoc* doc = app->OpenDocumentFile(tournament(QStringLiteral("Ohne Art.zorx")));
    ASSERT_NE(doc, nullptr);
    auto* view = doc->GetView<CTourneyView>();
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    // Control returns a general widget. The cast gives null if the title is not an edit field, and
    // the next line stops the test there.
    auto* title = qobject_cast<QLineEdit*>(view->Control(IDC_TF_TITLE));
    ASSERT_NE(title, nullptr);
    // Asks whether the button would show within the view, independent of the main window being on
    // screen. Were it hidden, the check that Enter does not press it would prove nothing.
    ASSERT_TRUE(view->Control(IDC_TF_KIND)->isVisibleTo(view));
    const QString before = title->text();
    QTest::keyClicks(title, QStringLiteral(" Nord"));
    // Escape takes back what was typed, so the same text is typed again further down to give Enter
    // something to apply.
    QTest::keyClick(title, Qt::Key_Escape);
    EXPECT_EQ(title->text(), before);
    // Applied once: the one message of the missing kind, and no kind dialog after it.
    port.Answer(IDOK, zortest::Expect::Text(QStringLiteral("Die Turnierart fehlt.")));
    QTest::keyClicks(title, QStringLiteral(" Nord"));
    QTest::keyClick(title, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Fails if the message about the missing kind did not appear, so an Enter that did nothing at
    // all is caught too.
    port.VerifyAllUsed();
    // The form is stored all the same (the views stay locked): closing asks nothing.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(frame->AreViewCommandsEnabled());
}

// A window opened maximised (the last one was) comes back inside the MDI area when it is restored.
TEST_F(SmallMainFrameTest, AWindowOpenedMaximisedIsRestoredInsideTheMdiArea)
{
    CZorDoc* doc = openFile(zortest::TournamentBuilder(QStringLiteral("Klein.zorx")).Sql(zortest::TwoDaysSql()));
    ASSERT_NE(doc, nullptr);
    QMdiArea* area = frame->MdiArea();
    // The tournament's window maximised: the next windows open maximised too.
    area->subWindowList().first()->showMaximized();
    QCoreApplication::processEvents();
    for (unsigned id : {ID_VIEW_PARTICIPANTS, ID_VIEW_CALLGAMES}) {
        SCOPED_TRACE(id);
        frame->Router()->Execute(id);
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = area->subWindowList(QMdiArea::CreationOrder).last();
        // The premise of the test: a window that opened at normal size would make the restore
        // below meaningless.
        ASSERT_TRUE(sub->isMaximized());
        sub->showNormal();
        QCoreApplication::processEvents();
        const QRect room = area->viewport()->rect();
        EXPECT_TRUE(room.contains(sub->geometry()))
            << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->width() << "x" << sub->height()
            << " in " << room.width() << "x" << room.height();
        picture("window-restored-inside-area.png");
        // Maximised again so that the next command in the loop also starts from a maximised
        // window.
        sub->showMaximized();
        QCoreApplication::processEvents();
    }
}

TEST(MainFrameStartup, TheStartUpPictureShowsOnlyWhileNoTournamentIsOpen)
{
    zortest::ResetSettings();
    zortest::MarkUpdateChecked();
    zortest::ScriptedUiPort port;
    // Created outside the two blocks because both program runs open the same file.
    const QString path = zortest::NewTournamentFile(QStringLiteral("Aus der Befehlszeile.zorx"));
    {
        // The block destroys this application object before the second run creates its own.
        CZorApp app;
        ASSERT_TRUE(app.InitInstance({path}));
        ASSERT_NE(app.GetStartupWindow(), nullptr);
        EXPECT_TRUE(app.GetStartupWindow()->isHidden()) << "a file from the command line: hidden from the start";
        CMainFrame* frame = app.GetMainFrame();
        ASSERT_EQ(frame->GetChildFrames().size(), 1);
        frame->Router()->Execute(ID_FILE_CLOSE);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing the last tournament must bring the picture back within the same run, not just at
        // the next start.
        EXPECT_FALSE(app.GetStartupWindow()->isHidden()) << "shown again when the tournament closed";
        frame->close();
        app.ExitInstance();
    }
    {
        CZorApp app;
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_NE(app.GetStartupWindow(), nullptr);
        EXPECT_FALSE(app.GetStartupWindow()->isHidden()) << "no file: the picture shows";
        EXPECT_NE(app.OpenDocumentFile(path), nullptr);
        EXPECT_TRUE(app.GetStartupWindow()->isHidden());
        app.GetMainFrame()->close();
        app.ExitInstance();
    }
}

TEST(MainFrameStartup, AFileThatCannotBeOpenedOnTheCommandLineEndsTheStartUp)
{
    zortest::ResetSettings();
    zortest::MarkUpdateChecked();
    zortest::ScriptedUiPort port;
    port.ExpectBox(zortest::Expect::Id(IDS_FILE_NOT_FOUND));
    CZorApp app;
    EXPECT_FALSE(app.InitInstance({QDir(zortest::TempRoot()).filePath(QStringLiteral("fehlt.zorx"))}));
    // The shutdown is run after a failed start as well.
    app.ExitInstance();
}

TEST_F(MainFrameTest, OptionsAndRestoreAskTheirDialogs)
{
    // The answer is queued before the command because the dialog is asked for inside Execute.
    // Cancel leaves the options as they are.
    port.AnswerDialog<OptionsRequest>(IDCANCEL);
    frame->Router()->Execute(ID_APP_OPTIONS);
    ASSERT_EQ(port.Asked<OptionsRequest>().size(), 1);
    EXPECT_EQ(port.Asked<OptionsRequest>()[0].doc, nullptr);
    EXPECT_EQ(port.Asked<OptionsRequest>()[0].startPage, OptionsRequest::kExtendedPage);

    CZorDoc* doc = app->OpenDocumentFile(tournament(QStringLiteral("Optionen und Sicherung.zorx")));
    ASSERT_NE(doc, nullptr);
    port.AnswerDialog<OptionsRequest>(IDCANCEL);
    frame->Router()->Execute(ID_DOC_OPTIONS);
    // The port keeps earlier requests, so the second dialog is number 2 and is found at index 1.
    ASSERT_EQ(port.Asked<OptionsRequest>().size(), 2);
    EXPECT_EQ(port.Asked<OptionsRequest>()[1].doc, doc);
    EXPECT_EQ(port.Asked<OptionsRequest>()[1].startPage, 0) << "a tournament without kind opens on the first page";

    // Checked before the backup command runs, so the enabled state afterwards can be put down to
    // the new backup.
    EXPECT_FALSE(enabled(ID_DOC_RESTORE)) << "no backup yet";
    port.ExpectBox(zortest::Expect::Id(IDS_BACKUP_CREATED));
    frame->Router()->Execute(ID_DOC_BACKUP);
    ASSERT_TRUE(enabled(ID_DOC_RESTORE));
    port.AnswerDialog<RestoreDbRequest>(IDCANCEL);
    frame->Router()->Execute(ID_DOC_RESTORE);
    ASSERT_EQ(port.Asked<RestoreDbRequest>().size(), 1);
    EXPECT_EQ(port.Asked<RestoreDbRequest>()[0].tourneyPath, doc->GetDatabasePath());
}

// "&Wiederherstellen..." is enabled exactly when a backup of the file exists, also one another
// computer made: the file menu looks as it opens.
TEST_F(MainFrameTest, RestoreFollowsTheBackupsOnDiskWhenTheFileMenuOpens)
{
    CZorDoc* doc = app->OpenDocumentFile(tournament(QStringLiteral("Fremde Sicherung.zorx")));
    ASSERT_NE(doc, nullptr);
    QMenu* file = nullptr;
    // The menu is found by the action it holds, not by its title. Popups are tested for null first
    // because a menu bar action need not have one.
    for (QAction* a : frame->menuBar()->actions())
        if (a->menu() && a->menu()->actions().contains(frame->Router()->Action(ID_DOC_RESTORE)))
            file = a->menu();
    ASSERT_NE(file, nullptr);
    QAction* restore = frame->Router()->Action(ID_DOC_RESTORE);
    const QFileInfo info(doc->GetDatabasePath());
    // completeBaseName drops only the last suffix, so "Fremde Sicherung.zorx" leads to
    // "Backup/Fremde Sicherung.0.backup" next to the tournament.
    const QString backup =
        info.absolutePath() + QStringLiteral("/Backup/") + info.completeBaseName() + QStringLiteral(".0.backup");
    // Both changes are covered: a backup that appears and one that disappears while the tournament
    // stays open.
    for (const bool present : {false, true, false}) {
        SCOPED_TRACE(present ? "a backup made elsewhere" : "no backup");
        if (present) {
            QDir().mkpath(QFileInfo(backup).absolutePath());
            // QFile::copy does not overwrite and returns false if the target exists. The first
            // pass has removed any old backup, so the copy can succeed.
            ASSERT_TRUE(QFile::copy(doc->GetDatabasePath(), backup));
        } else {
            QFile::remove(backup);
        }
        // No update is requested by hand here, unlike in enabled(): opening the menu must itself
        // refresh the command. popup returns at once, so the state can be read while the menu is
        // open.
        file->popup(frame->mapToGlobal(QPoint(10, 10)));
        EXPECT_EQ(restore->isEnabled(), present);
        file->hide();
    }
}

TEST_F(MainFrameTest, ResizingAChildFrameArmsTheDeferredViewUpdates)
{
    ASSERT_NE(frame->Timers(), nullptr);
    EXPECT_TRUE(frame->Timers()->IsBackupTimerActive()) << "the automatic backup is on by default";
    ASSERT_NE(app->OpenDocumentFile(tournament(QStringLiteral("Turnier.zorx"))), nullptr);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    frame->Timers()->OnTimer(TIMER_DEFERRED_HINTS);  // whatever the opening armed has run
    child->showNormal();
    // Both dimensions grow, so the window really gets a new size and a resize event, whatever size
    // it had before.
    child->resize(child->width() + 40, child->height() + 30);
    EXPECT_TRUE(frame->Timers()->IsDeferredViewUpdateArmed());
}

TEST_F(MainFrameTest, MonitorsComeFromTheScreens)
{
    EXPECT_GE(frame->GetMonitorCount(), 1);
    // Monitors count from 1, and 0 is treated as the first.
    EXPECT_EQ(frame->GetMonitorRect(0), frame->GetMonitorRect(1));
    // A number beyond the last screen falls back to the last one, so a caller with an outdated
    // number still gets a valid rectangle.
    EXPECT_EQ(frame->GetMonitorRect(99), frame->GetMonitorRect(frame->GetMonitorCount()));
    EXPECT_EQ(frame->GetCurrentMonitor(), 1);
}

}  // namespace

#include "MainFrameTest.moc"

namespace {

// The simulation mode is the program's switch: on after the question, off without one.
TEST_F(MainFrameTest, TheSimulationModeIsSwitchedOnAfterItsQuestion)
{
    EXPECT_EQ(app->GetSimulationMode(), 0);
    // Answering no comes first and must leave the mode at 0, which shows that the question alone
    // switches nothing.
    port.Answer(IDNO, zortest::Expect::Id(IDS_SIM_MODE_QUESTION));
    frame->Router()->Execute(ID_SIMULATION_MODE);
    EXPECT_EQ(app->GetSimulationMode(), 0);
    port.Answer(IDYES, zortest::Expect::Id(IDS_SIM_MODE_QUESTION));
    frame->Router()->Execute(ID_SIMULATION_MODE);
    EXPECT_EQ(app->GetSimulationMode(), 1);
    QAction* action = frame->Router()->Action(ID_SIMULATION_MODE);
    // The check mark is not read until the action has been refreshed, as it follows the mode
    // through the router's update.
    frame->Router()->UpdateAction(action);
    EXPECT_TRUE(action->isChecked());
    // No answer is queued for this call, since switching off must not ask.
    frame->Router()->Execute(ID_SIMULATION_MODE);
    EXPECT_EQ(app->GetSimulationMode(), 0);
    EXPECT_EQ(CRegistry().GetProfileInt("ViewMatchPlan", "SimulationMode", 0), 0u);  // not written back
}

}  // namespace
