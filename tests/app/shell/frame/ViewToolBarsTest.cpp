// Every view brings its own tool bar into the main window when it is
// activated: the participants, placings and clubs views with their print and
// preview buttons, swapped in team tournaments and mini championships; the
// buttons run what they offer.

#include "ResourceIds.h"
#include "app/games/GameListFixture.h"
#include "app/tournament/TourneyFixture.h"
#include "shell/ViewTable.h"
#include "shell/ui/MainFrame.h"

#include "document/ZorDoc.h"
#include "foundation/controls/FixToolBar.h"
#include "foundation/vocab/Kinds.h"
#include "kit/ShellCommandIds.h"
#include "printing/PrintRequests.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"
#include "support/PdfFiles.h"
#include "support/PopupMenus.h"
#include "support/ProgramFixture.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using zortest::u;

// Mini is no tournament kind of its own in the file: open() writes it as an individual tournament
// without classes and with the title of a mini championship, and the program has to recognise it
// from that.
enum class Kind { Individual, Team, Mini };

class ViewToolBars : public zortest::ProgramFixture
{
protected:
    ViewToolBars() : ProgramFixture(QSize(1280, 800)) {}

    // Builds the file in three steps: the games file, raw SQL on it, then the tournament record
    // through the builder, whose result is opened in the main window. Every kind uses the same
    // file name, so a test that opens several closes the one before first.
    CZorDoc* open(Kind kind)
    {
        // Only Team changes the stored kind; Mini falls to the individual value here and is set
        // apart further down.
        const int tourneyKind = kind == Kind::Team ? TOURNEY_KIND_TEAM : TOURNEY_KIND_INDIVIDUAL;
        const QString path = gamelisttest::MakeGamesFile(u("Werkzeugleisten.zorx"), tourneyKind);
        // Two participants of a club, so that the lists have rows to print.
        zortest::ExecRaw(path, u("INSERT INTO Clubs (ID, Name) VALUES (90, 'TTC Neustadt');"
                                 "INSERT INTO Persons (ID, Name, PreName, ClubID, TTRValue) VALUES "
                                 "(9001, 'Adler', 'Anna', 90, 1500), (9002, 'Becker', 'Ben', 90, 1480);"));
        // Only the classes are removed; the club and the two persons inserted above stay.
        if (kind == Kind::Mini)
            zortest::ExecRaw(path, QStringLiteral("DELETE FROM Classes;"));
        CZorDoc* doc = openFile(zortest::TournamentBuilder::FromFile(path).Write([&](CZorDoc& prep) {
            tourneytest::TourneyData data;
            data.kind = tourneyKind;
            if (kind == Kind::Mini) {
                data.title = u("Mini-Meisterschaften");
                data.subtitle = u("Ortsentscheid");
            }
            tourneytest::WriteTourney(prep, data);
        }));
        return doc;
    }
    // The order counts: the command runs, the events it left are delivered, and only then are the
    // commands updated, so that a test which asks a button whether it is enabled sees the state of
    // the new view.
    void show(unsigned viewCommand)
    {
        frame->Router()->Execute(viewCommand);
        QCoreApplication::processEvents();
        frame->Router()->UpdateAll();
    }
    // Null when the command has no button on the current bar, or when its widget is no
    // QToolButton, so callers check the result. Fetch it after show(), since activating a view
    // exchanges the bar.
    QToolButton* button(unsigned id) const
    {
        return qobject_cast<QToolButton*>(frame->GetToolBar()->widgetForAction(frame->Router()->Action(id)));
    }
    // The texts a button's menu offered; pick chooses the item to run (-1: none).
    QStringList choose(unsigned id, const std::function<int(const QStringList&)>& pick)
    {
        QToolButton* b = button(id);
        // A check that goes on, because gtest's ASSERT macros cannot be used in a function that
        // returns a value; the return below then keeps a null button from being clicked.
        EXPECT_TRUE(b && b->isEnabled()) << id;
        if (!b)
            return {};
        bool shown = false;
        // The click is passed as a callback so that the helper is already waiting when the menu
        // opens; an open menu can hold up the click until it is answered.
        const QStringList texts = zortest::AnswerPopupMenu([&] { QTest::mouseClick(b, Qt::LeftButton); }, pick, &shown);
        EXPECT_TRUE(shown) << "no menu for " << id;
        return texts;
    }
    // Previews through the PDF printer, skipping the page set-up; the pages of the preview shown.
    int previewPages(const std::function<void()>& run)
    {
        const zortest::PdfPrinters printers([] { return QDir(zortest::TempRoot()).filePath(u("leiste.pdf")); });
        port.AnswerDialog<zor::printing::PageSetupRequest>(
            IDOK, [](zor::printing::PageSetupRequest& r) { r.skipDialog = 1; });
        // A named object, so that it lives until the end of the function: the preview has to be
        // still open after run() returns for its pages to be counted.
        const zor::printing::ModelessPreviews modeless;
        run();
        int pages = 0;
        // With no preview opened the count stays 0, which fails the callers' check for at least
        // one page. The pages are read before the preview is closed.
        if (zor::printing::CZorPrintPreview* shown = zor::printing::LastPreview()) {
            pages = shown->Widget()->pageCount();
            shown->RunCommand(zor::printing::CZorPrintPreview::Close);
        }
        return pages;
    }
};

// The configuration commands of the tournament's window are in the "Konfiguration" menu of every view.
TEST(ViewMenus, EveryViewsConfigurationMenuOffersTheFormsTheListAndTheCommunication)
{
    const unsigned wanted[] = {ID_VIEW_TOURNEY,     ID_VIEW_CLASSES, ID_VIEW_COMPETITIONS, ID_DOC_OPTIONS,
                               ID_VIEW_CERTIFICATE, ID_VIEW_RECEIPT, ID_DOC_QTTR_LIST,     ID_COMMUNICATION};
    for (const CViewTable::Row& row : CViewTable::Rows()) {
        if (row.kind == ViewKind::MatchPlanMonitor)
            continue;  // full screen, without a menu bar of its own
        const zor::MenuTemplate* menu = zor::Resources().FindMenu(row.resourceId);
        ASSERT_NE(menu, nullptr) << row.resourceId;
        const zor::MenuItemTemplate* config = nullptr;
        // Compares the text with its ampersand and looks at the top level of the menu bar only;
        // were there two such menus, the last would count.
        for (const zor::MenuItemTemplate& popup : menu->items)
            if (popup.popup && popup.text == u("&Konfiguration"))
                config = &popup;
        ASSERT_NE(config, nullptr) << "menu " << row.resourceId;
        QList<unsigned> ids;
        // Takes the direct items only, so a command moved into a submenu would be reported as
        // lacking.
        for (const zor::MenuItemTemplate& item : config->items)
            ids << item.id;
        for (unsigned id : wanted)
            EXPECT_TRUE(ids.contains(id)) << "menu " << row.resourceId << " lacks command " << id;
    }
}

// Runs 13 rows, sorted by kind so that a tournament is opened just three times. A row that fails
// its button checks does not stop the others; a file that cannot be opened ends the test.
TEST_F(ViewToolBars, EveryViewShowsItsOwnToolBarWithTheButtonsOfItsTournament)
{
    const struct
    {
        Kind kind;
        unsigned view;
        unsigned toolBar;
        QList<unsigned> buttons;
        // Buttons that must be missing, mostly those the same view shows for another kind; an
        // empty list checks nothing. Buttons named in neither list are not reported.
        QList<unsigned> absent;
    } cases[] = {
        {Kind::Individual, ID_VIEW_OVERVIEW, IDR_OVERVIEW, {ID_VIEW_TOURNEY}, {}},
        {Kind::Individual,
         ID_VIEW_PARTICIPANTS,
         IDR_PLAYERS,
         {ID_PRINT_PARTICIPANTS_RECEIPTS, ID_PREVIEW_PARTICIPANTS_RECEIPTS},
         {ID_PRINT_PARTICIPANTS, ID_PREVIEW_PARTICIPANTS}},
        {Kind::Individual, ID_VIEW_CLASSES, IDR_CLASSES, {ID_VIEW_COMPETITIONS}, {}},
        {Kind::Individual, ID_VIEW_COMPETITIONS, IDR_COMPETITIONS, {ID_VIEW_CLASSES}, {}},
        {Kind::Individual, ID_VIEW_DRAW, IDR_DRAWVIEW, {ID_VIEW_CALLGAMES}, {}},
        {Kind::Individual, ID_VIEW_RESULTS, IDR_RESULTS, {ID_PL_PRINT_CHOICE, ID_PL_PREVIEW_CHOICE}, {}},
        {Kind::Individual,
         ID_VIEW_CLUBS,
         IDR_CLUBS,
         {ID_PRINT_CLUBS, ID_PREVIEW_CLUBS},
         {ID_PRINT_TOWNS, ID_PREVIEW_TOWNS}},
        {Kind::Individual, ID_VIEW_WINNERLISTS, IDR_WINNERLIST, {ID_VIEW_RESULTS}, {}},
        {Kind::Team,
         ID_VIEW_PARTICIPANTS,
         IDR_PLAYERS,
         {ID_PRINT_PARTICIPANTS, ID_PREVIEW_PARTICIPANTS},
         {ID_PRINT_PARTICIPANTS_RECEIPTS, ID_PREVIEW_PARTICIPANTS_RECEIPTS}},
        {Kind::Team, ID_VIEW_RESULTS, IDR_RESULTS, {ID_PL_PRINT_CHOICE, ID_PL_PREVIEW_CHOICE}, {}},
        {Kind::Team, ID_VIEW_CLUBS, IDR_CLUBS, {ID_PRINT_CLUBS, ID_PREVIEW_CLUBS}, {}},
        {Kind::Mini,
         ID_VIEW_TOWNS,
         IDR_CLUBS,
         {ID_PRINT_TOWNS, ID_PREVIEW_TOWNS, ID_VIEW_TOWNS},
         {ID_PRINT_CLUBS, ID_PREVIEW_CLUBS, ID_VIEW_CLUBS}},
        {Kind::Mini, ID_VIEW_PARTICIPANTS, IDR_PLAYERS, {ID_VIEW_TOWNS}, {ID_VIEW_CLUBS}},
    };
    Kind opened = Kind::Individual;
    CZorDoc* doc = nullptr;
    for (const auto& c : cases) {
        // Reopens only when the kind changes: the ninth row, the first for a team, closes the
        // individual tournament and opens another. The start value of opened does not matter, as a
        // null doc already leads in here.
        if (!doc || opened != c.kind) {
            if (doc)
                frame->Router()->Execute(shellcmd::ID_FILE_CLOSE);
            // Lets the events of the closing run before open() writes the same file name again.
            QCoreApplication::processEvents();
            doc = open(c.kind);
            opened = c.kind;
            ASSERT_TRUE(doc);
            if (c.kind == Kind::Mini) {
                // Stops here if the program took the file for a plain individual tournament, as
                // the rows for the towns would then fail for a reason hard to see.
                ASSERT_EQ(doc->GetDocKind(), DOC_KIND_MINI_CHAMPIONSHIP);
            }
        }
        show(c.view);
        EXPECT_EQ(frame->GetToolBarId(), c.toolBar) << "view command " << c.view;
        // The clubs and the towns share IDR_CLUBS, so the bar's id alone cannot tell them apart;
        // the buttons do.
        const QList<unsigned> buttons = frame->GetToolBarButtons();
        for (unsigned id : c.buttons)
            EXPECT_TRUE(buttons.contains(id)) << "view command " << c.view << " lacks button " << id;
        for (unsigned id : c.absent)
            EXPECT_FALSE(buttons.contains(id)) << "view command " << c.view << " shows button " << id;
    }
}

TEST_F(ViewToolBars, TheParticipantsPrintButtonsOfferTheirPrintoutsAndPreviewTheChosenOne)
{
    const struct
    {
        Kind kind;
        unsigned print;
        unsigned preview;
        // The print menu must match these texts in this order. Of the preview menu only the number
        // of entries is compared: five for an individual tournament, three for a team one, which
        // lacks receipts and addresses.
        QStringList printouts;
    } cases[] = {
        {Kind::Individual,
         ID_PRINT_PARTICIPANTS_RECEIPTS,
         ID_PREVIEW_PARTICIPANTS_RECEIPTS,
         {u("&Teilnehmerliste drucken..."), u("&Nachmeldungen drucken..."), u("&Spielerliste drucken..."),
          u("&Quittungen drucken..."), u("&Adressliste drucken...")}},
        {Kind::Team,
         ID_PRINT_PARTICIPANTS,
         ID_PREVIEW_PARTICIPANTS,
         {u("&Teilnehmerliste drucken..."), u("&Nachmeldungen drucken..."), u("&Spielerliste drucken...")}},
    };
    for (const auto& c : cases) {
        CZorDoc* doc = open(c.kind);
        ASSERT_TRUE(doc);
        show(ID_VIEW_PARTICIPANTS);
        picture(frame, c.kind == Kind::Team ? "participants-toolbar-team.png" : "participants-toolbar.png");
        // Answering -1 closes the menu without running an item, so this step reads the texts and
        // prints nothing.
        EXPECT_EQ(choose(c.print, [](const QStringList&) { return -1; }), c.printouts);
        // The menu is answered inside previewPages(), while its PDF printer and the prepared page
        // set-up answer are in force. If the text is not found, indexOf gives -1, nothing is
        // chosen and the page count stays 0.
        const int pages = previewPages([&] {
            const QStringList offered = choose(c.preview, [](const QStringList& items) {
                return int(items.indexOf(u("Druckvorschau der &Teilnehmerliste...")));
            });
            EXPECT_EQ(offered.size(), c.printouts.size());
        });
        EXPECT_GE(pages, 1) << "the participant list previewed";
        // Closes the file so that the next kind can be written under the same name.
        frame->Router()->Execute(shellcmd::ID_FILE_CLOSE);
        QCoreApplication::processEvents();
    }
}

TEST_F(ViewToolBars, ThePlacingsButtonsDropDownCertificatesAndPlacings)
{
    ASSERT_TRUE(open(Kind::Individual));
    show(ID_VIEW_RESULTS);
    // Reads the attached menu without popping it up. A button without a menu gives an empty list,
    // which fails the comparison below.
    const auto texts = [this](unsigned id) {
        QStringList out;
        if (QMenu* menu = frame->ChoiceMenu(id))
            for (QAction* a : menu->actions())
                out << a->text();
        return out;
    };
    EXPECT_EQ(texts(ID_PL_PRINT_CHOICE), QStringList({u("&Urkunden drucken..."), u("&Platzierungen drucken...")}));
    EXPECT_EQ(texts(ID_PL_PREVIEW_CHOICE),
              QStringList({u("Druckvorschau der &Urkunden..."), u("Druckvorschau der &Platzierungen...")}));
}

TEST_F(ViewToolBars, TheClubsPreviewButtonPreviewsTheClubList)
{
    ASSERT_TRUE(open(Kind::Individual));
    show(ID_VIEW_CLUBS);
    QToolButton* preview = button(ID_PREVIEW_CLUBS);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(preview->isEnabled());
    EXPECT_EQ(preview->toolTip(), u("Druckvorschau der Vereinsliste"));
    // Clicks directly instead of going through choose(), since this button opens no menu but
    // starts the preview at once.
    EXPECT_GE(previewPages([&] { QTest::mouseClick(preview, Qt::LeftButton); }), 1);
}

}  // namespace
