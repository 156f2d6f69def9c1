// The window list of the "Fenster" menu: each entry names its tournament,
// the active window is ticked, nine windows are listed by number and the
// rest are reached through "Weitere Fenster...".

#include "ResourceIds.h"
#include "app/games/GameListFixture.h"
#include "app/tournament/TourneyFixture.h"
#include "kit/ShellCommandIds.h"
#include "shell/WindowChoiceRequest.h"
#include "shell/WindowList.h"
#include "shell/ui/MainFrame.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "support/ProgramFixture.h"
#include "support/QtPrinters.h"
#include "support/TextLiteral.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

using zortest::u;

// The index counts from 0 and the number shown from 1, so index 8 gives "&9". The file name is put
// in front only where the title does not already carry it, and an empty one adds nothing. An
// ampersand in the title is doubled, as a single one would mark a shortcut letter.
TEST(WindowListEntry, NamesTheTournamentOnce)
{
    EXPECT_EQ(zor::shell::WindowListEntry(1, u("Teilnehmer"), u("Kreis.zorx")), u("&2 Kreis.zorx - Teilnehmer"));
    EXPECT_EQ(zor::shell::WindowListEntry(0, u("Kreis.zorx - Turnier"), u("Kreis.zorx")), u("&1 Kreis.zorx - Turnier"));
    EXPECT_EQ(zor::shell::WindowListEntry(8, u("A&B"), QString()), u("&9 A&&B"));
}

class WindowList : public zortest::ProgramFixture
{
protected:
    WindowList() : ProgramFixture(QSize(1280, 800)) {}

    // The name is a parameter so that two tournaments can be open side by side, each with its own
    // file.
    CZorDoc* open(const QString& name)
    {
        const QString path = gamelisttest::MakeGamesFile(name, TOURNEY_KIND_INDIVIDUAL);
        return openFile(zortest::TournamentBuilder::FromFile(path).Write(
            [](CZorDoc& prep) { tourneytest::WriteTourney(prep, tourneytest::TourneyData()); }));
    }
    void show(unsigned viewCommand)
    {
        frame->Router()->Execute(viewCommand);
        QCoreApplication::processEvents();
    }
    // Looks the menu up anew on each call, because the bar shows other menus when a window of
    // another kind comes to the front; a kept pointer could belong to a bar no longer shown.
    QMenu* windowMenu() const
    {
        for (QAction* a : frame->menuBar()->actions())
            if (a->menu() && a->text() == u("&Fenster"))
                return a->menu();
        return nullptr;
    }
    // The list's entries as the menu shows them: text, ticked; hidden ones left out.
    QList<std::pair<QString, bool>> entries()
    {
        QMenu* menu = windowMenu();
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return {};
        // Stands in for opening the menu: sends the signal Qt gives before a menu is shown, then
        // updates the commands, and only after that are texts and ticks read.
        emit menu->aboutToShow();
        frame->Router()->UpdateAll();
        QList<std::pair<QString, bool>> out;
        // The range includes its last id, which is the entry for further windows and not a window
        // itself.
        for (unsigned id = shellcmd::ID_WINDOW_LIST_FIRST; id <= shellcmd::ID_WINDOW_LIST_LAST; ++id) {
            QAction* a = frame->Router()->Action(id);
            if (a->isVisible())
                out.append({a->text(), a->isChecked()});
        }
        return out;
    }
};

TEST_F(WindowList, TheEntriesOfTwoTournamentsNameTheirFileAndTheActiveOneIsTicked)
{
    ASSERT_TRUE(open(u("Kreismeisterschaft.zorx")));
    show(ID_VIEW_PARTICIPANTS);
    ASSERT_TRUE(open(u("Bezirksrangliste.zorx")));
    show(ID_VIEW_PARTICIPANTS);
    const auto list = entries();
    // Each tournament brings its own window and the participants opened from it, listed in the
    // order of opening. So the participants are number 2 for the first file and number 4 for the
    // second.
    ASSERT_EQ(list.size(), 4);
    QStringList texts;
    int ticked = 0;
    for (const auto& [text, checked] : list) {
        texts << text;
        ticked += checked ? 1 : 0;
    }
    EXPECT_TRUE(texts.contains(u("&2 Kreismeisterschaft.zorx - Teilnehmer"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u("&4 Bezirksrangliste.zorx - Teilnehmer"))) << texts.join(u'|').toStdString();
    EXPECT_EQ(ticked, 1);
    EXPECT_TRUE(list.last().second) << "the participants of the file opened last are in front";
}

// Windows of two kinds in front by turns: each kind's menus are made once and shown again as they
// were (the bar's menus do not pile up), and the window list of the menus shown again is current.
TEST_F(WindowList, EachKindsMenusAreMadeOnceAndShownAgainCurrent)
{
    ASSERT_TRUE(open(u("Kreismeisterschaft.zorx")));
    show(ID_VIEW_PARTICIPANTS);
    CMDIChildWnd* participants = frame->MDIGetActive();
    show(ID_VIEW_RESULTS);
    CMDIChildWnd* placings = frame->MDIGetActive();
    ASSERT_TRUE(participants && placings && participants != placings);
    // Each menu of the bar with its items.
    auto titles = [&] {
        QStringList out;
        for (QAction* a : frame->menuBar()->actions()) {
            QStringList items;
            if (a->menu())
                for (QAction* item : a->menu()->actions())
                    items << item->text();
            out << a->text() + u(": ") + items.join(u'|');
        }
        return out;
    };
    // Counts direct children of the bar, shown or not, so menus that were made again and left
    // behind would raise the number; submenus are not counted.
    auto menusMade = [&] { return frame->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(); };
    // Taken while the placings are still in front. The participants' titles are taken on their
    // first turn in the loop, so for them the comparison says something only from the second round
    // on.
    const QStringList placingsTitles = titles();
    QStringList participantsTitles;
    qsizetype madeAfterFirstRound = 0;
    for (int round = 0; round < 3; ++round) {
        for (CMDIChildWnd* child : {participants, placings}) {
            frame->MdiArea()->setActiveSubWindow(child);
            QCoreApplication::processEvents();
            ASSERT_EQ(frame->MDIGetActive(), child);
            if (child == participants && participantsTitles.isEmpty())
                participantsTitles = titles();
            EXPECT_EQ(titles(), child == participants ? participantsTitles : placingsTitles) << round;
        }
        // The count is fixed after both kinds have been in front once; rounds 1 and 2 must then
        // make no further menu.
        if (round == 0)
            madeAfterFirstRound = menusMade();
        else
            EXPECT_EQ(menusMade(), madeAfterFirstRound) << "round " << round;
    }
    EXPECT_NE(participantsTitles, placingsTitles);
    // Shown again: the window list names both windows and ticks the one in front.
    const auto list = entries();
    ASSERT_EQ(list.size(), 3) << "the tournament's window, the participants and the placings";
    int ticked = 0;
    for (const auto& entry : list)
        ticked += entry.second ? 1 : 0;
    EXPECT_EQ(ticked, 1);
    EXPECT_TRUE(list.last().second) << "the placings, opened last, are in front";
}

TEST_F(WindowList, MoreThanNineWindowsAreReachedThroughWeitereFenster)
{
    ASSERT_TRUE(open(u("Kreismeisterschaft.zorx")));
    for (unsigned view : {ID_VIEW_OVERVIEW, ID_VIEW_PARTICIPANTS, ID_VIEW_CLASSES, ID_VIEW_COMPETITIONS, ID_VIEW_DRAW,
                          ID_VIEW_TIMEPLAN, ID_VIEW_CALLGAMES, ID_VIEW_RESULTS, ID_VIEW_CLUBS, ID_VIEW_WINNERLISTS})
        show(view);
    const QList<CMDIChildWnd*> frames = frame->GetChildFrames();
    // Ten views and the tournament's own window make at least eleven, more than the nine numbered
    // entries hold.
    ASSERT_GT(frames.size(), 10);
    const auto list = entries();
    // Nine numbered windows and the entry for the rest, however many windows there are.
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.last().first, u("&Weitere Fenster..."));
    EXPECT_FALSE(list.last().second);
    EXPECT_TRUE(frame->Router()->Action(shellcmd::ID_WINDOW_LIST_LAST)->isEnabled());

    // The dialog lists every window; the one chosen comes to the front.
    const int chosen = int(frames.size()) - 2;
    // The answer is laid ready before the command runs. It first checks that the dialog starts on
    // the active window, then chooses the last window but one: index 9 of eleven, which is not the
    // one opened last.
    port.AnswerDialog<WindowChoiceRequest>(IDOK, [&](WindowChoiceRequest& r) {
        EXPECT_EQ(r.titles.size(), frames.size());
        EXPECT_EQ(r.chosen, int(frames.indexOf(frame->MDIGetActive())));
        r.chosen = chosen;
    });
    frame->Router()->Execute(shellcmd::ID_WINDOW_LIST_LAST);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->MDIGetActive(), frames.at(chosen));
}

}  // namespace
