// The game lists' tool bar: its print and preview buttons drop down the
// printouts of the tournament kind, and an item chosen there prints or
// previews through the game lists as the frame menu's item does.

#include "ResourceIds.h"
#include "app/games/GameListFixture.h"
#include "app/tournament/TourneyFixture.h"
#include "shell/ToolBarChoices.h"
#include "shell/ui/MainFrame.h"

#include "games/CompChoiceRequest.h"
#include "games/ui/MatchesView.h"
#include "printing/PrintRequests.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"

#include "document/ZorDoc.h"
#include "foundation/controls/FixToolBar.h"
#include "foundation/vocab/Kinds.h"
#include "support/PdfFiles.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "ui/CommandRouter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "support/PopupMenus.h"
#include "support/TextLiteral.h"

#include <gtest/gtest.h>

namespace {

using zortest::u;

// Checks the drop-down buttons at two levels. The table test asks CToolBarChoices directly which
// menu a button has and which popup in it fits a tournament kind. The fixture tests go through the
// window: openLists() brings a tournament of the wanted kind to its game lists, button() finds the
// button on the bar, and dropDown() answers the menu that opens. Dialog answers have to be
// scripted before the menu is opened, because the chosen command runs on from there.
TEST(ToolBarChoiceTable, ButtonsNameTheirMenuAndThePopupOfTheKind)
{
    EXPECT_EQ(CToolBarChoices::MenuOf(ID_GAMES_PRINT_CHOICE), unsigned(IDR_GAMES_PRINT_CHOICE));
    EXPECT_EQ(CToolBarChoices::MenuOf(ID_GAMES_PREVIEW_CHOICE), unsigned(IDR_GAMES_PREVIEW_CHOICE));
    EXPECT_EQ(CToolBarChoices::MenuOf(ID_VIEW_RESULTS), 0u);
    EXPECT_EQ(CToolBarChoices::PopupOf(ID_GAMES_PREVIEW_CHOICE, TOURNEY_KIND_INDIVIDUAL), 0);
    EXPECT_EQ(CToolBarChoices::PopupOf(ID_GAMES_PREVIEW_CHOICE, TOURNEY_KIND_TEAM), 1);
    // Popup 0 is a real answer, the individual one, so "no popup" has to be -1. It comes back for
    // a kind that is neither individual nor team, here 0, and for a button without a drop-down.
    EXPECT_EQ(CToolBarChoices::PopupOf(ID_GAMES_PREVIEW_CHOICE, 0), -1);
    EXPECT_EQ(CToolBarChoices::PopupOf(ID_VIEW_RESULTS, TOURNEY_KIND_TEAM), -1);
}

class GameListToolBar : public zortest::ProgramFixture
{
protected:
    GameListToolBar() : ProgramFixture(QSize(1280, 800)) {}

    // Opens a tournament of this kind with its game lists in front. Returns null when the file
    // cannot be opened, so callers assert on the result before they go on.
    CZorDoc* openLists(int kind)
    {
        const QString path = gamelisttest::MakeGamesFile(
            kind == TOURNEY_KIND_TEAM ? u("Mannschaftsturnier.zorx") : u("Vereinsmeisterschaften.zorx"), kind);
        // The file with the games is made first, then tournament data of the same kind is written
        // into it; both steps must get the same kind, as it decides which popup the buttons show.
        CZorDoc* doc = openFile(zortest::TournamentBuilder::FromFile(path).Write([&](CZorDoc& prep) {
            tourneytest::TourneyData data;
            data.kind = kind;
            tourneytest::WriteTourney(prep, data);
        }));
        if (!doc)
            return nullptr;
        frame->Router()->Execute(ID_VIEW_CALLGAMES);
        QCoreApplication::processEvents();
        // The commands' states are refreshed after the view has opened, so that the enabled checks
        // in the tests see the state that belongs to the game lists.
        frame->Router()->UpdateAll();
        return doc;
    }
    // Null when the command has no widget on the current bar or the widget is no QToolButton, so
    // the game lists must be showing first.
    QToolButton* button(unsigned id) const
    {
        return qobject_cast<QToolButton*>(frame->GetToolBar()->widgetForAction(frame->Router()->Action(id)));
    }
    // Runs open (which shows a menu and waits in it); once the menu is up,
    // pick gets its item texts and returns the item to click (-1: Escape).
    QStringList dropDown(const std::function<void()>& open, const std::function<int(const QStringList&)>& pick)
    {
        // Stays false if no menu comes up; the check below then fails, but the texts are still
        // returned and the calling test goes on.
        bool shown = false;
        const QStringList texts = zortest::AnswerPopupMenu(open, pick, &shown);
        EXPECT_TRUE(shown) << "no menu dropped down";
        return texts;
    }

    zortest::ScriptedUiPort& ui = port;
};

TEST_F(GameListToolBar, ThePreviewButtonDropsDownThePreviewsAndShowsTheChosenOne)
{
    CZorDoc* doc = openLists(TOURNEY_KIND_INDIVIDUAL);
    ASSERT_TRUE(doc);
    EXPECT_EQ(frame->GetToolBarId(), unsigned(IDR_GAMELISTS));
    const QList<unsigned> buttons = frame->GetToolBarButtons();
    EXPECT_TRUE(buttons.contains(ID_GAMES_PRINT_CHOICE));
    EXPECT_TRUE(buttons.contains(ID_GAMES_PREVIEW_CHOICE));
    QToolButton* preview = button(ID_GAMES_PREVIEW_CHOICE);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isEnabled());
    EXPECT_EQ(preview->toolTip(), u("Druckvorschau für Schiedsrichterzettel, Spielliste oder Ergebnisliste"));

    // Both dialog answers and the printer are set up before the click, since the click does not
    // return until the menu is answered and the command has run.
    const zortest::PdfPrinters printers([] { return QDir(zortest::TempRoot()).filePath(u("werkzeug.pdf")); });
    ui.AnswerDialog<CompetitionChoiceRequest>(IDOK, [](CompetitionChoiceRequest& r) {
        r.SetChosen({{u("Damen Einzel"), 101}});
    });
    // The key shows that the chosen item led to the match list and not to one of the two
    // neighbouring printouts.
    ui.AnswerDialog<zor::printing::PageSetupRequest>(IDOK, [](zor::printing::PageSetupRequest& r) {
        EXPECT_EQ(r.key, u("PrintMatchLists"));
        r.skipDialog = 1;
    });
    // Has to live across the click: the preview is still open when dropDown() returns, and the
    // test looks into it afterwards.
    const zor::printing::ModelessPreviews modeless;
    // The item is found by its text, here index 1 of 0 to 2. If the text were missing, indexOf
    // would give -1, which dropDown() takes as Escape, and no preview would be chosen.
    const QStringList texts =
        dropDown([&] { QTest::mouseClick(preview, Qt::LeftButton); },
                 [](const QStringList& items) { return int(items.indexOf(u("Druckvorschau der S&pielliste..."))); });
    EXPECT_EQ(texts, QStringList({u("Druckvorschau der &Schiedsrichterzettel..."),
                                  u("Druckvorschau der S&pielliste..."), u("Druckvorschau der &Ergebnisliste...")}));
    zor::printing::CZorPrintPreview* shown = zor::printing::LastPreview();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Widget()->pageCount(), 1);
    // The preview does not end with the click, so the test closes it itself.
    shown->RunCommand(zor::printing::CZorPrintPreview::Close);
}

TEST_F(GameListToolBar, TeamTournamentsOfferMatchSheets)
{
    CZorDoc* doc = openLists(TOURNEY_KIND_TEAM);
    ASSERT_TRUE(doc);
    // Reads the menu without opening it. A button without a menu gives an empty list, so the
    // comparison fails with readable output instead of reaching through a null pointer.
    const auto texts = [this](unsigned button) {
        QStringList out;
        if (QMenu* menu = frame->ChoiceMenu(button))
            for (QAction* a : menu->actions())
                out << a->text();
        return out;
    };
    EXPECT_EQ(texts(ID_GAMES_PRINT_CHOICE),
              QStringList({u("&Spielbögen drucken..."), u("Spiel&liste drucken..."), u("&Ergebnisliste drucken...")}));
    // value(0) gives an empty string for an empty list, where at(0) would be out of range.
    EXPECT_EQ(texts(ID_GAMES_PREVIEW_CHOICE).value(0), u("Druckvorschau der &Spielbögen..."));
}

// Triggers the command itself instead of clicking the button. The menu is left with Escape, so
// nothing is printed and no dialog answer has to be scripted.
TEST_F(GameListToolBar, TheButtonsCommandShowsTheMenuAtTheMouse)
{
    CZorDoc* doc = openLists(TOURNEY_KIND_INDIVIDUAL);
    ASSERT_TRUE(doc);
    QAction* command = frame->Router()->Action(ID_GAMES_PRINT_CHOICE);
    ASSERT_TRUE(command->isEnabled());
    const QStringList items = dropDown([&] { command->trigger(); }, [](const QStringList&) { return -1; });
    // The drop-down names the item with its own words, not the game lists' menu's "Spiel&liste drucken...".
    EXPECT_EQ(items.value(1), u("S&pielliste drucken..."));
}

// Starts from the game lists on purpose: the bar has to change back when another view of the same
// document becomes active.
TEST_F(GameListToolBar, OtherViewsKeepTheDocumentToolBar)
{
    CZorDoc* doc = openLists(TOURNEY_KIND_INDIVIDUAL);
    ASSERT_TRUE(doc);
    frame->Router()->Execute(ID_VIEW_TOURNEY);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->GetToolBarId(), unsigned(IDR_ZORTYPE));
    EXPECT_FALSE(frame->GetToolBarButtons().contains(ID_GAMES_PREVIEW_CHOICE));
}

}  // namespace
