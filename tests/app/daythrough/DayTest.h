/*
 * A Google Test fixture whose step methods a test calls in the order of a tournament day: create
 * the file and a class, enter players, draw groups, call and finish games, print, reopen. The
 * steps share one scripted port, one driver and the path of the tournament file. A step that
 * expects questions first queues their answers, then sends the input that raises them, and then
 * has the port verify that they were used. Later steps count on what earlier ones stored, such as
 * the class "Herren" or the twelve group games. A failed ASSERT leaves just the step it stands in,
 * not the calling test.
 */
#pragma once
// The steps of a tournament day as a user takes them in the program window,
// shared by the day's tests; each step drives the window with DayDriver and
// checks what the user would see (and the file where the window cannot tell).

#include "DayDriver.h"

#include "competitions/classes/ui/ClassesView.h"
#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "drawview/ui/EvaluationView.h"
#include "games/CompChoiceRequest.h"
#include "games/GameColumns.h"
#include "games/GamePrinting.h"
#include "games/results/GameDialogRequests.h"
#include "games/ui/MatchesView.h"
#include "players/ui/PlayersView.h"
#include "stringids/drawview.h"
#include "document/ExcelTabConfigRequest.h"
#include "printing/PrintRequests.h"
#include "support/PdfFiles.h"
#include "support/ScriptedFileTypes.h"
#include "tournament/ui/TourneyView.h"

#include "foundation/controls/Checkbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/vocab/Kinds.h"
#include "tournament/TourneyRequests.h"
#include "competitions/classes/ClassCompConfRequest.h"
#include "kit/MsgBoxRequest.h"
#include "kit/OptionsRequest.h"
#include "ResourceIds.h"
#include "players/PlayerDataRequests.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"
#include "support/TournamentBuilder.h"
#include "app/tournament/TourneyFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace daythrough {

// Failure text for steps that look columns up by title: it shows which columns the list had when
// one was not found.
inline QString headers(QTreeView* list)
{
    QStringList h;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        h << list->model()->headerData(c, Qt::Horizontal).toString();
    return h.join(QStringLiteral(" | "));
}

// Google Test builds a new DayTest for each test, so driver, port and paths start afresh. The
// steps are protected, which is enough for TEST_F bodies because they are classes derived from
// this one.
class DayTest : public ::testing::Test
{
protected:
    // Leaves the program running without a document. The path is just a name at this point:
    // newTournament has the program create the file there, while openBuilt puts another path in
    // its place.
    void SetUp() override
    {
        day.Start();
        folder = zortest::TempRoot() + QStringLiteral("/tag");
        // mkpath also succeeds when the folder is already there. The steps write their import and
        // PDF files into it, and opening a file for writing does not create its folder.
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/Stadtmeisterschaft 2026.zorx");
    }
    // Quits before verifying, so that a question asked while the program closes can still take its
    // scripted answer, and an answer nobody asked for is reported at the end.
    void TearDown() override
    {
        day.Quit();
        port.VerifyAllUsed();
    }
    // Reads the file at path directly instead of asking the window, so it shows what was really
    // stored. The path is taken at the time of the call and thus follows openBuilt to its file.
    QString raw(const QString& sql) { return zortest::QueryRawText(path, sql); }

    // Types text over a line of the tournament form, as a click into it and keys.
    void formField(CTourneyView* view, int id, const QString& text)
    {
        // The cast gives null for a missing control and also for one that is not a line edit; both
        // end up in the ASSERT, which prints the id.
        auto* line = qobject_cast<QLineEdit*>(view->Control(id));
        ASSERT_NE(line, nullptr) << id;
        day.Click(line);
        // Selecting everything lets the first typed key replace the old text. With an empty text
        // no key would follow, so the Delete below has to clear the selection instead.
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
        else
            DayDriver::TypeInto(line, text);
    }

    // Step: "Datei/Neu" and the tournament form typed and confirmed.
    void newTournament(int kind)
    {
        // The file name is queued ahead of the menu command because the question comes up while
        // the command is still running. The other steps keep the same order.
        port.AnswerFile(path, zortest::Expect::Text(QStringLiteral("Neu")));
        ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Neu")));
        ASSERT_TRUE(QFile::exists(path));
        auto* view = day.ActiveView<CTourneyView>();
        ASSERT_NE(view, nullptr) << "the new file opens on the tournament form";
        day.Maximize();  // the program keeps its windows maximised from now on
        day.Shot(QStringLiteral("neue-datei"));

        // The handler fills in the request as the user's choice would, and IDOK confirms it. It
        // has to be in the port before the click on 1005 that opens the question.
        port.AnswerDialog<TourneyKindRequest>(IDOK, [kind](TourneyKindRequest& r) { r.kind = kind; });
        day.Click(view->Control(1005));
        formField(view, 1000, QStringLiteral("Stadtmeisterschaft"));
        formField(view, 1003, QStringLiteral("Damen und Herren"));
        formField(view, 1001, QStringLiteral("Neustadt"));
        formField(view, 1002, QStringLiteral("2026"));
        formField(view, 1007, QStringLiteral("19.09.2026"));
        // An empty place is refused and the views stay locked.
        formField(view, 1001, QString());
        // The place was typed once and then emptied again, so the form is refused after an edit
        // and not just in its first state. Verifying straight after the click ties the box to this
        // refusal and not to a later input.
        port.ExpectBox({});
        day.Click(view->Control(1006));
        port.VerifyAllUsed();
        EXPECT_FALSE(day.Frame()->AreViewCommandsEnabled()) << "the form took a tournament without a place";
        day.Shot(QStringLiteral("turnierdaten-ohne-ort"));

        formField(view, 1001, QStringLiteral("Neustadt"));
        formField(view, 1008, QStringLiteral("19.09.2026"));
        day.Click(view->Control(1006));
        EXPECT_TRUE(day.Frame()->AreViewCommandsEnabled()) << "OK on the form unlocks the views";
        EXPECT_EQ(raw(QStringLiteral("SELECT TourneyTitle FROM Configuration")), QStringLiteral("Stadtmeisterschaft"));
        EXPECT_EQ(raw(QStringLiteral("SELECT TourneyCity FROM Configuration")), QStringLiteral("Neustadt"));
        day.Shot(QStringLiteral("turnierdaten"));
    }

    // Step: a class with its singles competition typed into the classes list;
    // the competition's configuration dialog asks for groups with a KO stage.
    void newClass(bool team = false)
    {
        // Works on an empty classes list: the checks at the end expect exactly one competition in
        // the file. With team set, the stage and singles columns are neither needed nor touched.
        ASSERT_TRUE(day.Menu(QStringLiteral("Konfiguration"), QStringLiteral("Klassen")));
        auto* classes = day.ActiveView<CClassesView>();
        ASSERT_NE(classes, nullptr);
        day.Shot(QStringLiteral("klassen-leer"));
        ASSERT_TRUE(day.Menu(QStringLiteral("Ansicht"), QStringLiteral("Spalten/Alle Spalten")));
        CRepListCtrl* list = classes->GetList();
        // Columns are looked up after the menu command has shown them all, because the numbers
        // found here are used for the whole row.
        const int name = DayDriver::ColumnOf(list, QStringLiteral("Klasse"));
        const int group = DayDriver::ColumnOf(list, QStringLiteral("Klassengruppe"));
        const int stage = DayDriver::ColumnOf(list, QStringLiteral("Hierarchiestufe"));
        const int single = DayDriver::ColumnOf(list, QStringLiteral("Einzel"));
        ASSERT_TRUE(name >= 0 && group >= 0 && (team || (stage >= 0 && single >= 0))) << headers(list).toStdString();
        // The append row is the last one, so in a list without classes the count is 1 and the row
        // is 0.
        const int row = list->GetItemCount() - 1;  // the append row
        day.EditCell(list, row, name);
        ASSERT_TRUE(list->IsEditing()) << "a second click on the append row opens its editors";
        day.TypeInCell(list, row, name, QStringLiteral("Herren"));
        day.PickInCell(list, row, group, QStringLiteral("Herren"));
        if (!team)
            day.TypeInCell(list, row, stage, QStringLiteral("1"));
        day.Shot(QStringLiteral("klasse-getippt"));
        // The box and the configuration dialog are both scripted before the tick and the Enter
        // below, since they come up while those inputs are being handled. Queued later, they would
        // not be there when asked for.
        port.AnswerDialog<MsgBoxRequest>(IDYES);
        day.ShowDialog<ClassCompConfRequest>([this, team](QWidget* dlg) {
            day.Shot(QStringLiteral("wettbewerb-einstellen"));
            day.Pick(DayDriver::Control<QComboBox>(dlg, 1404), QStringLiteral("Gruppensystem + Einfaches KO-System"));
            day.Shot(QStringLiteral("wettbewerb-gruppen-ko"));
            day.Click(DayDriver::Control(dlg, IDOK));
        });
        // The click toggles the box, so this relies on the singles of a new class starting
        // unticked. A team class skips it.
        if (!team)
            tick(list, row, single);
        day.Key(Qt::Key_Return);
        EXPECT_FALSE(list->IsEditing());
        port.VerifyAllUsed();
        EXPECT_EQ(raw(QStringLiteral("SELECT Name FROM Classes")), QStringLiteral("Herren"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Competitions")), 1);
        day.Shot(QStringLiteral("klassen"));
    }

    // A check box editor over a cell: a click toggles it.
    void tick(QTreeView* list, int row, int column)
    {
        // The row must be in edit mode, since the box is found as the viewport's child widget at
        // the centre of the cell. Scrolling comes first because a cell outside the viewport would
        // give a point where no child lies. The click inverts the state, so a caller who wants the
        // box ticked must know or check how it stands.
        const QModelIndex cell = list->model()->index(row, column);
        list->scrollTo(cell);
        QWidget* box = list->viewport()->childAt(list->visualRect(cell).center());
        ASSERT_NE(box, nullptr) << "no check box over cell " << row << "/" << column;
        day.Click(box);
    }

    // The texts are UTF-8 literals, hence the QString::fromUtf8 wherever they are used. The
    // pointers refer to literals, so copies of a Player remain valid after the list is gone.
    struct Player
    {
        const char* name;
        const char* first;
        const char* club;
    };
    static QList<Player> players()
    {
        // The order matters: the first kTyped entries are typed and the rest imported. The three
        // clubs all occur among the typed six, so the import brings no new club. Eight players
        // make the two groups of four that drawGroups expects; changing the number changes the
        // game counts in the later steps too.
        return {{"Albers", "Arne", "TTC Neustadt"}, {"Brandt", "Ben", "SV Altdorf"},
                {"Conrad", "Carl", "TTC Neustadt"}, {"Dietrich", "Dirk", "TSV Bergheim"},
                {"Ebert", "Emil", "SV Altdorf"},    {"Fischer", "Finn", "TSV Bergheim"},
                {"Ilić", "Ivan", "TTC Neustadt"},   {"Jäger", "Jonas", "SV Altdorf"}};
    }

    // The players typed in; the others come from the late entries' file.
    static constexpr int kTyped = 6;

    // Step: players typed into the players list, present and entered in the singles.
    void typePlayers()
    {
        ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
        auto* view = day.ActiveView<CPlayersView>();
        ASSERT_NE(view, nullptr);
        CRepListCtrl* list = view->GetList();
        day.Shot(QStringLiteral("teilnehmer-leer"));
        // Searches the header again on each call instead of keeping numbers, so a column that
        // moves between two players is still found.
        auto col = [list](const char* title) { return DayDriver::ColumnOf(list, QString::fromUtf8(title)); };
        QStringList clubs;
        for (const Player& p : players().mid(0, kTyped)) {
            SCOPED_TRACE(p.name);
            if (kKnownFaultWorkarounds && col("Anwesend") < 0)
                day.Menu(QStringLiteral("Ansicht"),
                         QStringLiteral("Spalten/Standard-Spalten"));  // the list lost its columns
            // The columns as the header shows them now.
            const int name = col("Nachname"), first = col("Vorname"), club = col("Verein"), cls = col("Klasse"),
                      present = col("Anwesend"), singles = col("Einzel");
            ASSERT_TRUE(name >= 0 && first >= 0 && club >= 0 && cls >= 0 && present >= 0 && singles >= 0)
                << headers(list).toStdString();
            // Taken anew for each player, because storing one changes the number of rows and with
            // it the place of the append row.
            const int row = list->GetItemCount() - 1;
            day.EditCell(list, row, name);
            ASSERT_TRUE(list->IsEditing()) << "the append row opens its editors";
            day.TypeInCell(list, row, name, QString::fromUtf8(p.name));
            if (CCtrlElem* e = list->GetCtrlElem(name)) {
                EXPECT_EQ(e->GetText(), QString::fromUtf8(p.name)) << "the name cell holds what was typed";
            }
            day.TypeInCell(list, row, first, QString::fromUtf8(p.first));
            const QString clubName = QString::fromUtf8(p.club);
            // Only the first player of a club triggers the question: Albers, Brandt and Dietrich
            // bring a new one, while Conrad, Ebert and Fischer name a club added before. An answer
            // queued for those three would stay unused and fail the VerifyAllUsed at the end of
            // the pass.
            if (!clubs.contains(clubName)) {
                // A club the file does not know yet: the program offers to add it with its data.
                port.Answer(IDYES, zortest::Expect::Text(clubName));
                day.ShowDialog<ClubParamRequest>([this](QWidget* dlg) {
                    day.Shot(QStringLiteral("neuer-verein"));
                    day.Click(DayDriver::Control(dlg, IDOK));
                });
                clubs << clubName;
            }
            day.TypeInCell(list, row, club, clubName);
            day.PickInCell(list, row, cls, QStringLiteral("Herren"));
            tick(list, row, present);
            // A new player starts in the singles.
            CCtrlElem* single = list->GetCtrlElem(singles);
            // The singles box is read and not clicked, since a click would take the new player out
            // of the singles again. The "Anwesend" box above does need its click.
            ASSERT_TRUE(single && single->GetCheckboxPtr());
            EXPECT_TRUE(single->GetCheckboxPtr()->IsChecked()) << "a new player is ticked for the singles";
            if (p.name == players().first().name)
                day.Shot(QStringLiteral("teilnehmer-getippt"));
            day.Key(Qt::Key_Return);
            // The column is looked up again because the list has changed since the Enter; FindRow
            // gives -1 when the player was not stored.
            EXPECT_GE(DayDriver::FindRow(list, col("Nachname"), QString::fromUtf8(p.name)), 0)
                << "Enter stores the player";
            EXPECT_EQ(day.ActiveView<CPlayersView>(), view) << "the players list stays the active window";
            port.VerifyAllUsed();
        }
        day.Shot(QStringLiteral("teilnehmer"));
        if (list->IsEditing())
            day.Key(Qt::Key_Escape);  // the append row the last Enter opened is left empty
        expectPlayers(kTyped);
    }

    // Persons stored, all present and entered in the singles.
    void expectPlayers(int n)
    {
        // The three counts are compared with the same n. The second and third count parts of the
        // first, so when all are equal no person lacks either mark.
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons")), n);
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons WHERE Present <> 0")), n);
        // The entries live in the person's record; the competition's entry rows follow when it is drawn.
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons WHERE PlaysSingle <> 0")), n)
            << "every player entered in the singles";
    }

    // Serves for each query that yields a single integer, so also for MAX(TableNum), the smallest
    // game id or the packed result in semiFinalFromSheet.
    long long count(const QString& sql) { return zortest::QueryRawInt(path, sql); }

    // Step: the groups drawn in the draw view and taken over.
    void drawGroups()
    {
        // Needs all eight players present and entered in the singles, so both typePlayers and
        // importPlayers come first.
        ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Auslosung")));
        auto* view = day.ActiveView<CEvaluationView>();
        // Fetched only for the failure text, which then names the window that lies in front
        // instead of the draw view.
        QMdiSubWindow* active = day.Frame()->MdiArea()->activeSubWindow();
        ASSERT_NE(view, nullptr) << "the draw view is the active window; active: "
                                 << (active ? active->windowTitle().toStdString() : std::string("none"));
        day.Shot(QStringLiteral("auslosung-leer"));
        // Pick takes the first entry starting with the text, and "Herren Einzel (Endrunde)" starts
        // the same way, so the entry of the group stage has to stand first in the box.
        day.Pick(view->CompetitionBox(), QStringLiteral("Herren Einzel"));
        EXPECT_EQ(view->EntrantList()->GetItemCount(), 8) << "the eight present players wait for the draw";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CompPlayers")), 8)
            << "loading a first stage enters its present players";
        day.Shot(QStringLiteral("auslosung-gewaehlt"));
        // Starting the draw asks about the missing seeding list. The No lets the draw go on, as
        // the empty entrant list below shows.
        port.Answer(IDNO, zortest::Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Starten")));
        EXPECT_EQ(view->EntrantList()->GetItemCount(), 0) << "everyone placed";
        day.Shot(QStringLiteral("auslosung-gruppen"));
        ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Übernehmen")));
        port.VerifyAllUsed();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CompPlayers")), 8) << "entered with the draw";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubCompetitions")) >= 2, true);
        // In a group of four everyone meets everyone once, which makes 4 * 3 / 2 = 6 games, and 12
        // for both groups. The total of 15 in drawKoStage builds on this number.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Games")), 12) << "two groups of four: six games each";
        day.Shot(QStringLiteral("auslosung-uebernommen"));
    }

    // Step: the options sheet's "Spiele" page, opened from the game lists: a
    // file without tables gets 1 to 12 when the page opens, and the user
    // narrows them to the hall's tables.
    void setUpTables(int last)
    {
        // The game lists must be the active window before "Optionen" is chosen, because the
        // handler expects the sheet to open on its games page.
        ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Spiele verwalten")));
        ASSERT_NE(gameList(gamelist::Callable), nullptr);
        day.ShowDialog<OptionsRequest>([this, last](QWidget* dlg) {
            auto* first = DayDriver::Control<QLineEdit>(dlg, IDC_GO_FIRST_TABLE);
            auto* lastTable = DayDriver::Control<QLineEdit>(dlg, IDC_GO_LAST_TABLE);
            ASSERT_TRUE(first && lastTable) << "the sheet opens on its games page";
            EXPECT_EQ(first->text(), QStringLiteral("1"));
            EXPECT_EQ(lastTable->text(), QStringLiteral("12"));
            // The click gives the field the focus, which day.Type needs because it types into the
            // focused widget. Ctrl+A then makes the number replace the 12 instead of being added
            // to it.
            day.Click(lastTable);
            QTest::keyClick(lastTable, Qt::Key_A, Qt::ControlModifier);
            day.Type(QString::number(last));
            day.Shot(QStringLiteral("optionen-tische"));
            day.Click(DayDriver::Control(dlg, IDOK));
        });
        ASSERT_TRUE(day.Menu(QStringLiteral("Konfiguration"), QStringLiteral("Optionen")));
        port.VerifyAllUsed();
        // Count and highest number are checked together: with last = 4, four rows whose highest
        // number is 4 show that the upper tables went and not some of the lower ones.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tables")), last);
        EXPECT_EQ(count(QStringLiteral("SELECT MAX(TableNum) FROM Tables")), last);
    }

    // Whichever game list is active leads to its sister lists through ListOf. The result is null
    // when another kind of window is in front, and several steps use it unchecked, so "Spiele
    // verwalten" must be the active window when they run.
    CMatchesView* gameList(gamelist::ListKind kind)
    {
        auto* any = day.ActiveView<CMatchesView>();
        return any ? any->ListOf(kind) : nullptr;
    }

    // Calls the first game of the callable list by typing a table number into its table cell.
    void callFirstGame(int table)
    {
        CMatchesView* callable = gameList(gamelist::Callable);
        ASSERT_NE(callable, nullptr);
        CRepListCtrl* list = callable->GetList();
        const int column = DayDriver::ColumnOf(list, QStringLiteral("Tisch"));
        ASSERT_GE(column, 0) << headers(list).toStdString();
        ASSERT_GT(list->GetItemCount(), 0) << "a game to call";
        // The count is taken before the call, so the check below works however many games are
        // already running. Which game is called depends on the list's order, as row 0 is used.
        const int before = gameList(gamelist::Current)->GetList()->GetItemCount();
        day.EditCell(list, 0, column);
        ASSERT_TRUE(list->IsEditing()) << "the table cell opens";
        day.TypeInCell(list, 0, column, QString::number(table));
        day.Key(Qt::Key_Return);
        EXPECT_FALSE(list->IsEditing());
        EXPECT_EQ(gameList(gamelist::Current)->GetList()->GetItemCount(), before + 1)
            << "the game runs on table " << table;
    }

    // The row of the current list that runs on the table; -1 when none.
    int currentRowOf(int table)
    {
        // Compares the text of the table cell with the number, so the game must have been called
        // and the game lists be active. The row holds only until the list changes; callers that go
        // on after a result keep the item id instead.
        CRepListCtrl* list = gameList(gamelist::Current)->GetList();
        const int column = DayDriver::ColumnOf(list, QStringLiteral("Tisch"));
        return DayDriver::FindRow(list, column, QString::number(table));
    }

    // Set scores as a quick typist gives them: "7" for 11:7, "-7" for 7:11;
    // the winner takes the last set.
    static QStringList quickSets(int won, int lost)
    {
        // The loser's sets come first so that the match ends with a set for the winner. For 3:1
        // this gives "-8", "6", "6", "6", that is 8:11 and three times 11:6; for 1:3 it gives "8",
        // "-6", "-6", "-6". The two numbers should differ, since equal ones count as a win for the
        // second player.
        QStringList sets;
        const bool firstWins = won > lost;
        for (int i = 0; i < qMin(won, lost); ++i)
            sets << (firstWins ? QStringLiteral("-8") : QStringLiteral("8"));
        for (int i = 0; i < qMax(won, lost); ++i)
            sets << (firstWins ? QStringLiteral("6") : QStringLiteral("-6"));
        return sets;
    }

    // The result typed into the "Ergebnis" cell of the game on the table and
    // its sets into the set cells after it, Tab between them; the finished
    // list shows what was stored.
    void resultInCells(int table, const QString& result, const QStringList& sets, const QString& shownResult,
                       const QString& shownFirstSet)
    {
        CRepListCtrl* list = gameList(gamelist::Current)->GetList();
        const int row = currentRowOf(table);
        ASSERT_GE(row, 0) << "a game on table " << table;
        const int column = DayDriver::ColumnOf(list, QStringLiteral("Ergebnis"));
        ASSERT_GE(column, 0) << headers(list).toStdString();
        // The game leaves the running list once its result is stored, and its row may then belong
        // to another game. The id is kept to find it again in the finished list.
        const long id = list->GetItemID(row);
        day.EditCell(list, row, column);
        ASSERT_TRUE(list->IsEditing()) << "the result cell opens";
        EXPECT_EQ(list->GetEditItem(), row) << "the editors open on the clicked game";
        day.TypeInCell(list, row, column, result);
        // Tab comes before each set because the focus is still in the result cell. In
        // resultInDialog the set is typed first and Tab follows, as the dialog opens with the
        // focus in the first field.
        for (const QString& set : sets) {
            day.Key(Qt::Key_Tab);
            day.Type(set);
        }
        day.Key(Qt::Key_Return);
        EXPECT_FALSE(list->IsEditing());
        CRepListCtrl* done = gameList(gamelist::Finished)->GetList();
        const int at = done->FindItemID(id);
        ASSERT_GE(at, 0) << "the game on table " << table << " is finished";
        EXPECT_EQ(DayDriver::CellText(done, at, DayDriver::ColumnOf(done, QStringLiteral("Ergebnis"))), shownResult);
        EXPECT_EQ(DayDriver::CellText(done, at, DayDriver::ColumnOf(done, QStringLiteral("1.Satz"))), shownFirstSet);
    }
    void resultInCells(int table, int won, int lost)
    {
        // Derives what the finished list should show. For 3:1 the typed text is "3:1" and the
        // shown one "3 : 1"; the first set "-8" loses its minus and reads "8 : 11". For 3:0 the
        // first set "6" reads "11 : 6". At least one set is needed, because first() must not be
        // called on an empty list.
        const QStringList sets = quickSets(won, lost);
        resultInCells(table, QStringLiteral("%1:%2").arg(won).arg(lost), sets,
                      QStringLiteral("%1 : %2").arg(won).arg(lost),
                      sets.first().startsWith(u'-') ? QStringLiteral("%1 : 11").arg(sets.first().mid(1))
                                                    : QStringLiteral("11 : %1").arg(sets.first()));
    }

    // The result dialog of the game on the table, opened by a double click on its row and typed.
    void resultInDialog(int table, const QStringList& sets)
    {
        CRepListCtrl* list = gameList(gamelist::Current)->GetList();
        const int row = currentRowOf(table);
        ASSERT_GE(row, 0) << "a game on table " << table;
        const int column = DayDriver::ColumnOf(list, QStringLiteral("Spieler 1"));
        const long id = list->GetItemID(row);
        // The handler runs during the double click below. It types blindly from field to field, so
        // sets must hold one text per field in the dialog's tab order.
        day.ShowDialog<ResultDialogRequest>([this, sets](QWidget* dlg) {
            day.Shot(QStringLiteral("ergebnisdialog"));
            for (const QString& set : sets) {
                day.Type(set);
                day.Key(Qt::Key_Tab);
            }
            day.Shot(QStringLiteral("ergebnisdialog-getippt"));
            day.Click(DayDriver::Control(dlg, IDOK));
        });
        day.DoubleClickCell(list, row, column);
        port.VerifyAllUsed();
        EXPECT_GE(gameList(gamelist::Finished)->GetList()->FindItemID(id), 0) << "the dialog's result is stored";
    }

    // A null box gives an empty list, because the loop tests the pointer before it asks for the
    // count.
    static QStringList items(QComboBox* box)
    {
        QStringList t;
        for (int i = 0; box && i < box->count(); ++i)
            t << box->itemText(i);
        return t;
    }

    // Step: the KO stage drawn from the finished groups in the draw view.
    void drawKoStage()
    {
        // Needs every group game finished, because the entrants come from the final standings. The
        // first two of both groups make the four expected below.
        ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Auslosung")));
        auto* view = day.ActiveView<CEvaluationView>();
        ASSERT_NE(view, nullptr);
        if (kKnownFaultWorkarounds)
            day.Key(Qt::Key_F5);  // the draw view misses changes made while it was open
        // The KO stage is a competition of its own in the draw's list.
        day.Pick(view->CompetitionBox(), QStringLiteral("Herren Einzel (Endrunde)"));
        EXPECT_EQ(view->EntrantList()->GetItemCount(), 4) << "the first two of each group go on";
        day.Shot(QStringLiteral("ko-leer"));
        ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Starten")));
        day.Shot(QStringLiteral("ko-gesetzt"));
        ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Übernehmen")));
        port.VerifyAllUsed();
        // The 12 group games stay in the table, and four players add 2 + 1 games, which makes 15.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Games")), 15) << "two semi-finals and the final";
        day.Shot(QStringLiteral("ko-uebernommen"));
    }

    // Step: the first semi-final from the draw sheet: opened by the menu, the
    // KO stage chosen, a click on the game calls it to the table, a second
    // click opens its result dialog.
    void semiFinalFromSheet(int table)
    {
        ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Spielpläne")));
        auto* sheet = day.ActiveView<CMatchPlanDisplayView>();
        ASSERT_NE(sheet, nullptr);
        day.Pick(sheet->CompetitionBox(), QStringLiteral("Herren Einzel (Endrunde)"));
        // repaint() draws at once instead of waiting for the event loop, so the picture and the
        // layout read below come after the chosen stage has been drawn.
        sheet->Sheet()->repaint();
        day.Shot(QStringLiteral("spielplan-ko"));
        // The smaller id settles which of the two semi-finals is used. With four players in the KO
        // stage, round 1 is the semi-finals.
        const long game =
            count(QStringLiteral("SELECT Min(g.ID) FROM Games g JOIN SubCompetitions s ON s.ID = g.SubCompID "
                                 "JOIN Competitions c ON c.ID = s.CompID "
                                 "WHERE c.Name = 'Herren Einzel (Endrunde)' AND g.Round = 1"));
        // Ids and rectangles are parallel lists, so the index of the game gives its box;
        // normalized() puts the corners in order should width or height be negative. It is
        // evaluated anew on each use because a repaint may change the layout. A game that is not
        // on the sheet gives (-1, -1), which the ASSERT below catches.
        const auto at = [sheet, game] {
            const int i = sheet->Layout().m_GameIDs.indexOf(game);
            return i >= 0 ? sheet->Layout().m_GameRects.value(i).normalized().center() : QPoint(-1, -1);
        };
        ASSERT_GE(at().x(), 0) << "the semi-final has its box on the sheet";
        day.ShowDialog<CallingDialogRequest>([this, table](QWidget* dlg) {
            DayDriver::TypeInto(DayDriver::Control(dlg, IDC_GAME_TABLE), QString::number(table));
            day.Click(DayDriver::Control(dlg, IDOK));
        });
        // Scrolls the box into view first, as a user could only click what is visible. The point
        // is in the sheet's own coordinates and so serves for both the scrolling and the click.
        sheet->ScrollArea()->ensureVisible(at().x(), at().y());
        QTest::mouseClick(sheet->Sheet(), Qt::LeftButton, Qt::NoModifier, at());
        port.VerifyAllUsed();
        EXPECT_EQ(count(QStringLiteral("SELECT Table1 FROM Games WHERE ID = %1").arg(game)), table);
        sheet->Sheet()->repaint();
        day.Shot(QStringLiteral("spielplan-aufgerufen"));
        // This dialog is queued only after the call has been verified, because the same click
        // means something else now that the game has a table. Typed are "3:1", "-8", "6", "6",
        // "6".
        day.ShowDialog<ResultDialogRequest>([this](QWidget* dlg) {
            // The game field first, then the sets.
            for (const QString& set : QStringList{QStringLiteral("3:1")} + quickSets(3, 1)) {
                day.Type(set);
                day.Key(Qt::Key_Tab);
            }
            day.Click(DayDriver::Control(dlg, IDOK));
        });
        QTest::mouseClick(sheet->Sheet(), Qt::LeftButton, Qt::NoModifier, at());
        port.VerifyAllUsed();
        // Packs both numbers into one so that a single query checks them: 3 * 10 + 1 = 31.
        EXPECT_EQ(count(QStringLiteral("SELECT ResultWon * 10 + ResultLost FROM Games WHERE ID = %1").arg(game)), 31);
        sheet->Sheet()->repaint();
        day.Shot(QStringLiteral("spielplan-ergebnis"));
    }

    // Step: with no printer set up, the referee paper of the game running on
    // the table previewed and printed into a PDF file.
    void printRefereePaper(int table)
    {
        CRepListCtrl* list = gameList(gamelist::Current)->GetList();
        const int row = currentRowOf(table);
        ASSERT_GE(row, 0) << "a game on table " << table;
        // The click marks the row, and the print options further down choose the games marked in
        // the running list. Without it there would be no marked game to print.
        day.ClickCell(list, row, DayDriver::ColumnOf(list, QStringLiteral("Spieler 1")));

        // Which games: the one marked in the running games.
        auto chooseMarkedRunningGames = [this](const QString& shot) {
            // Each of the two print commands asks for its options again, so the handler is queued
            // once per command, with its own name for the picture.
            day.ShowDialog<gameprint::PrintOptionsRequest>([this, shot](QWidget* dlg) {
                day.Click(DayDriver::Control(dlg, IDC_GP_SEL_CURRENT));
                day.Shot(shot);
                day.Click(DayDriver::Control(dlg, IDOK));
            });
        };
        // The preview comes up with its pages; the user looks and closes it.
        chooseMarkedRunningGames(QStringLiteral("druckoptionen"));
        day.ShowDialog<zor::printing::PageSetupRequest>([this](QWidget* dlg) {
            day.Shot(QStringLiteral("druck-seite-einrichten"));
            // Queued from inside the page setup's handler, before its OK, because the preview
            // follows on that click. The windows thus come in the order options, page setup,
            // preview, all within the one menu command below.
            day.WhenModal(QStringLiteral("the print preview"), [this](QWidget* preview) {
                day.Shot(QStringLiteral("druckvorschau"));
                QAbstractButton* close = nullptr;
                for (auto* b : preview->findChildren<QAbstractButton*>())
                    if (b->text() == QStringLiteral("Schließen"))
                        close = b;
                ASSERT_NE(close, nullptr) << "the preview's close button";
                day.Click(close);
            });
            day.Click(DayDriver::Control(dlg, IDOK));
        });
        ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Druckvorschau der Schiedsrichterzettel")));
        port.VerifyAllUsed();

        const QString paperPdf = folder + QStringLiteral("/Schiedsrichterzettel.pdf");
        chooseMarkedRunningGames(QStringLiteral("druckoptionen-2"));
        day.ShowDialog<zor::printing::PrintSetupRequest>([this](QWidget* dlg) {
            day.Shot(QStringLiteral("druckdialog"));
            day.Click(DayDriver::Control(dlg, IDOK));
        });
        // Without a printer the output goes to a PDF file, and its name is asked for after the
        // print dialog.
        port.AnswerFile(paperPdf);
        ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Schiedsrichterzettel drucken")));
        port.VerifyAllUsed();
        EXPECT_TRUE(QFile::exists(paperPdf)) << "the referee paper printed into a PDF file";
        // The text is read only if the file exists, so a missing file is reported once by the line
        // above. The name is cut at the first comma, turning "Albers, Arne" into "Albers"; a text
        // without a comma is used whole.
        if (QFile::exists(paperPdf)) {
            const QString a = DayDriver::CellText(list, row, DayDriver::ColumnOf(list, QStringLiteral("Spieler 1")));
            EXPECT_TRUE(zortest::PdfText(paperPdf).contains(a.section(u',', 0, 0)))
                << "the paper names " << a.toStdString();
        }
    }

    // Step: the game list of the competition printed into a PDF file.
    void printGameList()
    {
        ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Spiele verwalten")));
        const QString listPdf = folder + QStringLiteral("/Spielliste.pdf");
        // The choice of competitions, the print dialog and the file name are all queued before the
        // one menu command that asks for them.
        day.ShowDialog<CompetitionChoiceRequest>([this](QWidget* dlg) {
            day.Shot(QStringLiteral("druck-wettbewerbe"));
            day.Click(DayDriver::Control(dlg, IDOK));
        });
        day.ShowDialog<zor::printing::PrintSetupRequest>(
            [this](QWidget* dlg) { day.Click(DayDriver::Control(dlg, IDOK)); });
        port.AnswerFile(listPdf);
        ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Spielliste drucken")));
        port.VerifyAllUsed();
        EXPECT_TRUE(QFile::exists(listPdf)) << "the game list printed into a PDF file";
        if (QFile::exists(listPdf)) {
            EXPECT_TRUE(zortest::PdfText(listPdf).contains(QStringLiteral("Albers"))) << "the list names the players";
        }
        day.Shot(QStringLiteral("gedruckt"));
    }

    // Step: "Datei/Öffnen" of a built tournament file, the window maximized.
    void openMaximized(const QString& file)
    {
        ASSERT_FALSE(file.isEmpty());
        port.AnswerFile(file, zortest::Expect::Text(QStringLiteral("Datei öffnen")));
        ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
        ASSERT_NE(day.Document(), nullptr);
        day.Maximize();
    }

    // Step: a tournament file made of sql over the template, with the
    // tournament's data (title and subtitle as given), opened by "Datei/Öffnen".
    void openBuilt(const QString& sql, const QString& title = QStringLiteral("Stadtmeisterschaft"),
                   const QString& subtitle = QStringLiteral("Damen und Herren"))
    {
        tourneytest::TourneyData data;
        data.title = title;
        data.subtitle = subtitle;
        // From here on raw() and count() read the built file instead of the one named in SetUp.
        // The arg() applies only to the first literal, before sql is appended, so a percent sign
        // in the caller's sql is left alone.
        path = zortest::TournamentBuilder(QStringLiteral("Tag.zorx"))
                   .Sql(QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle) "
                                       "VALUES ('12.0.0.0', %1, 'x');")
                            .arg(TOURNEY_KIND_INDIVIDUAL) +
                        sql)
                   .Write([data](CZorDoc& prep) { tourneytest::WriteTourney(prep, data); })
                   .Build();
        // An ASSERT that fails inside openMaximized would only end that method; the wrapper makes
        // this step stop as well.
        ASSERT_NO_FATAL_FAILURE(openMaximized(path));
    }

    // A file of the day's folder with the bytes; its path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString file = folder + QLatin1Char('/') + name;
        QFile f(file);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // method that gives one back. The QFile is closed by its destructor on return, so the
        // caller finds the bytes written out.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }

    // The last names the players list shows, sorted by their letters' codes (opens the list).
    QStringList listedNames()
    {
        EXPECT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
        auto* view = day.ActiveView<CPlayersView>();
        if (!view)
            return {};
        CRepListCtrl* list = view->GetList();
        const int column = DayDriver::ColumnOf(list, QStringLiteral("Nachname"));
        QStringList names;
        // Rows without a last name, such as the append row, are left out so that the result can be
        // compared with a plain list of names.
        for (int r = 0; r < list->GetItemCount(); ++r)
            if (!DayDriver::CellText(list, r, column).isEmpty())
                names << DayDriver::CellText(list, r, column);
        // Sorting makes the result independent of the order in the list. It goes by character
        // codes, so a name that begins with "Ä" comes after one that begins with "Z".
        names.sort();
        return names;
    }

    // Step: "Datei/Schließen", then "Datei/Öffnen" of the same file: players,
    // draw and results are all there.
    void closeAndReopen()
    {
        ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Schließen")));
        // Gives events posted by the closing windows a chance to run before the child frames are
        // counted.
        DayDriver::Settle();
        EXPECT_TRUE(day.Frame()->GetChildFrames().isEmpty()) << "the tournament closed";
        day.Shot(QStringLiteral("geschlossen"));
        port.AnswerFile(path, zortest::Expect::Text(QStringLiteral("Datei öffnen")));
        ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
        ASSERT_NE(day.Document(), nullptr);
        day.Shot(QStringLiteral("wieder-geoeffnet"));

        ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
        auto* players = day.ActiveView<CPlayersView>();
        ASSERT_NE(players, nullptr);
        CRepListCtrl* list = players->GetList();
        const int name = DayDriver::ColumnOf(list, QStringLiteral("Nachname"));
        for (const Player& p : DayTest::players())
            EXPECT_GE(DayDriver::FindRow(list, name, QString::fromUtf8(p.name)), 0) << p.name;
        day.Shot(QStringLiteral("wieder-teilnehmer"));

        ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Auslosung")));
        auto* draw = day.ActiveView<CEvaluationView>();
        ASSERT_NE(draw, nullptr);
        day.Pick(draw->CompetitionBox(), QStringLiteral("Herren Einzel"));
        // Counts only the rows with a positive id as players, so that other rows of the position
        // list do not add to the eight.
        int placed = 0;
        for (int r = 0; r < draw->PositionList()->GetItemCount(); ++r)
            placed += draw->PositionList()->GetItemID(r) > 0 ? 1 : 0;
        EXPECT_EQ(placed, 8) << "the drawn groups are there";
        day.Shot(QStringLiteral("wieder-auslosung"));

        ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Spiele verwalten")));
        // Twelve group games, two semi-finals and the final: this step expects all 15 to have been
        // finished before, which is also why no game may be left to call.
        EXPECT_EQ(gameList(gamelist::Finished)->GetList()->GetItemCount(), 15) << "every result is there";
        EXPECT_EQ(gameList(gamelist::Callable)->GetList()->GetItemCount(), 0);
        day.Shot(QStringLiteral("wieder-ergebnisse"));
    }

    // Step: the late entries imported from a delimited file ("Datei/Importieren"),
    // then marked present and in the singles in the list.
    void importPlayers()
    {
        const QString csv = folder + QStringLiteral("/Nachmeldungen.csv");
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The three leading bytes are the UTF-8 byte order mark, which tells a reader how to
        // decode "Ilić" and "Jäger". A hex escape runs on as long as hex digits follow: the N ends
        // it here, whereas a first title beginning with A to F would be swallowed.
        QByteArray rows = "\xEF\xBB\xBFNachname;Vorname;Verein;Klasse\r\n";
        // Takes the players after the typed ones and writes lines such as "Ilić;Ivan;TTC
        // Neustadt;Herren". Starting with a QByteArray makes the plus signs join texts, since two
        // char pointers cannot be added.
        for (const Player& p : players().mid(kTyped))
            rows += QByteArray(p.name) + ';' + p.first + ';' + p.club + ";Herren\r\n";
        file.write(rows);
        // Closing writes out what is still buffered, so that the import reads the whole file.
        file.close();
        ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
        fileTypes.Choose(2);  // the table's file type
        port.AnswerFile(csv);
        port.AnswerDialog<ExcelTabConfigRequest>(IDOK, [](ExcelTabConfigRequest& r) { r.table = 0; });
        ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Importieren")));
        port.VerifyAllUsed();
        auto* view = day.ActiveView<CPlayersView>();
        ASSERT_NE(view, nullptr);
        CRepListCtrl* list = view->GetList();
        auto col = [list](const char* title) { return DayDriver::ColumnOf(list, QString::fromUtf8(title)); };
        day.Shot(QStringLiteral("importiert"));
        for (const Player& p : players().mid(kTyped)) {
            SCOPED_TRACE(p.name);
            const int row = DayDriver::FindRow(list, col("Nachname"), QString::fromUtf8(p.name));
            ASSERT_GE(row, 0) << "the imported player is listed";
            EXPECT_EQ(DayDriver::CellText(list, row, col("Verein")), QString::fromUtf8(p.club));
            day.EditCell(list, row, col("Vorname"));
            ASSERT_TRUE(list->IsEditing());
            // A click toggles, so each box is looked at first and clicked only when it is not
            // ticked yet. Both boxes belong to the row opened by the click on the first name.
            for (const char* box : {"Anwesend", "Einzel"}) {
                CCtrlElem* e = list->GetCtrlElem(col(box));
                ASSERT_TRUE(e && e->GetCheckboxPtr()) << box;
                if (!e->GetCheckboxPtr()->IsChecked())
                    tick(list, row, col(box));
            }
            day.Key(Qt::Key_Return);
            // Enter may leave another row open for editing; Escape drops it so that the next
            // player's row can be found and opened from a list at rest.
            if (list->IsEditing())
                day.Key(Qt::Key_Escape);
            port.VerifyAllUsed();
        }
        expectPlayers(int(players().size()));
        day.Shot(QStringLiteral("nachmeldungen"));
    }

    zortest::ScriptedUiPort port;
    zortest::ScriptedFileTypes fileTypes;  // the file types chosen in the file dialogs
    // Must stay below port: members are built in the order they are declared and destroyed in
    // reverse, and the driver holds a reference to the port for its whole life.
    DayDriver day{port};
    QString folder;
    QString path;
};

}  // namespace daythrough
