// The time plan after a stored result: the result's announcement names the
// games it wrote, and the open view reads only those rows again. After each
// result of a group stage (one ending a group, the last one ending the stage
// and filling the follow-up the time plan prepared, one stored by another
// computer, one of the follow-up) the view shows exactly what a freshly opened
// view shows: every list row with its cells and marks, every grid cell; so do
// named moves in the plan and a list sorted by a side. A row the announcement
// does not name is not read again, and the refresh writes nothing.

#include "ResourceIds.h"
#include "stringids/listcalls.h"
#include "stringids/timeplan.h"

#include "timeplan/NextStagePreparation.h"
#include "timeplan/ui/TimePlanView.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"
#include "foundation/document/TouchedGames.h"
#include "foundation/net/UpdateCommand.h"
#include "foundation/vocab/UpdateHints.h"
#include "games/CurrentListEdits.h"
#include "games/ShownGame.h"
#include "foundation/controls/RepListCtrl.h"
#include "ole/OleDateTime.h"
#include "progress/MatchesAdminEx.h"
#include "shell/ui/MainFrame.h"
#include "support/CommitCounter.h"
#include "support/ProgramFixture.h"
#include "support/RawSql.h"
#include "support/ViewWindows.h"
#include "ui/CommandRouter.h"
#include "ui/MDIChildWnd.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include <memory>

using zortest::Expect;

namespace {

QString stageTime(int hour, int minute)
{
    return QString::number(double(COleDateTime(2025, 5, 10, hour, minute, 0)), 'g', 17);
}

// Jungen Einzel: two groups of four (games 7101-7106 and 7111-7116, all planned), two qualifiers each, running;
// its follow-up is prepared by the time plan when it opens. Spieler0 and Spieler1 are of one club.
QString resultStageSql()
{
    QStringList sql;
    sql << QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, "
                          "TourneyCity, TourneyYear, TourneyStartDate, TourneyEndDate) VALUES ('12.0.0.0', 4, "
                          "'Jugendmeisterschaften', 'Jungen', 'Neustadt', '2024/25', %1, %1);")
               .arg(stageTime(0, 0));
    for (int t = 1; t <= 8; ++t)
        sql << QStringLiteral("INSERT INTO Tables (TableNum, Disabled) VALUES (%1, 0);").arg(t);
    sql << QStringLiteral(
               "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, NextCompID, "
               "LooserRounds, LooserCompIDList, NextPlayMode, CreatedByTimeplan, StartDate, TourneyStage, "
               "TourneyStageText, WinSets) VALUES (700, 'Jungen Einzel (Vorrunde)', 'Jungen Einzel', 1, 2, 8, 2, NULL, "
               "0, "
               "NULL, 0, 0, %1, 1, 'Vorrunde', 3);"
               "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, WinnerCnt, FirstPlace) VALUES "
               "(710, 700, 'Gruppe 1', 1, 4, 2, 1), (711, 700, 'Gruppe 2', 2, 4, 2, 1);")
               .arg(stageTime(9, 0));
    for (int i = 0; i < 8; ++i)
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, 'Spieler%2', 'Tim');"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES "
                              "(%3, 'Spieler%2, Tim (%6)', %1, 700, %4, %5);")
                   .arg(QString::number(70 + i), QString::number(i), QString::number(7001 + i),
                        QString::number(i < 4 ? 710 : 711), QString::number(i % 4 + 1),
                        i < 2 ? QStringLiteral("TTC Nord") : QStringLiteral("Club %1").arg(i));
    // Round robin of four: (1-2, 3-4), (1-3, 2-4), (1-4, 2-3).
    const int pairs[3][2][2] = {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}};
    QStringList games;
    for (int group = 0; group < 2; ++group)
        for (int round = 0; round < 3; ++round)
            for (int m = 0; m < 2; ++m)
                games << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8, 0, 0, NULL)")
                             .arg(7101 + group * 10 + round * 2 + m)
                             .arg(710 + group)
                             .arg(round + 1)
                             .arg(m + 1)
                             .arg(7001 + group * 4 + pairs[round][m][0])
                             .arg(7001 + group * 4 + pairs[round][m][1])
                             .arg(stageTime(9 + round, 0))
                             .arg(group * 2 + m + 1);
    // Damen Einzel: a bracket of four, its semi-finals planned at 12:00, the final at 13:00.
    sql << QStringLiteral(
               "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, StartDate, "
               "TourneyStage, WinSets) VALUES (800, 'Damen Einzel', 'Damen Einzel', 0, 1, 4, 2, %1, 1, 3);"
               "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, FirstPlace) VALUES "
               "(810, 800, '1', 1, 4, 1);")
               .arg(stageTime(12, 0));
    for (int i = 0; i < 4; ++i)
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, 'Spielerin%2', 'Eva');"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) VALUES "
                              "(%3, 'Spielerin%2, Eva (SV %2)', %1, 800, 810, %4);")
                   .arg(QString::number(80 + i), QString::number(i), QString::number(8101 + i), QString::number(i + 1));
    games << QStringLiteral("(8001, 810, 1, 1, 8101, 8102, %1, 5, 0, 0, 8003)").arg(stageTime(12, 0))
          << QStringLiteral("(8002, 810, 1, 2, 8103, 8104, %1, 6, 0, 0, 8003)").arg(stageTime(12, 0))
          << QStringLiteral("(8003, 810, 2, 1, NULL, NULL, %1, 5, 0, 0, NULL)").arg(stageTime(13, 0));
    sql << QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, StartTime, "
                          "PlannedTable1, OnlyForClickTT, ResultTakenOver, WinnerMatchID) VALUES %1;")
               .arg(games.join(QLatin1Char(',')));
    return sql.join(QLatin1Char('\n'));
}

const QStringList kResultSets = {QStringLiteral("11:5"), QStringLiteral("11:7"), QStringLiteral("11:9")};

class TimePlanResults : public zortest::ProgramFixture
{
protected:
    TimePlanResults() : ProgramFixture(QSize(1400, 900)) {}

    void SetUp() override
    {
        ProgramFixture::SetUp();
        doc = openFile(zortest::TournamentBuilder(QStringLiteral("Ergebnisse.zorx")).Sql(resultStageSql()));
        ASSERT_NE(doc, nullptr);
        path = doc->GetPathName();
        view = openView();
        ASSERT_NE(view, nullptr);
        followUp = zortest::QueryRawInt(path, QStringLiteral("SELECT NextCompID FROM Competitions WHERE ID = 700"));
        ASSERT_GT(followUp, 0) << "the time plan prepares the follow-up";
    }

    CTimePlanView* openView()
    {
        EXPECT_TRUE(frame->Router()->Execute(ID_VIEW_TIMEPLAN));
        QCoreApplication::processEvents();
        auto* v = doc->GetView<CTimePlanView>();
        if (v)
            v->CompleteFill();
        return v;
    }

    // The view closed and opened again: what a fresh view shows.
    void reopen()
    {
        zortest::CloseViewWindow(view);
        ASSERT_EQ(doc->GetView<CTimePlanView>(), nullptr);
        view = openView();
        ASSERT_NE(view, nullptr);
    }

    // What the view shows: each list row (game, cells, grey, club mates), then each grid row with its cells.
    QStringList shown() const
    {
        QStringList lines;
        CRepListCtrl* list = view->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const long game = long(list->GetItemData(row));
            QStringList cells{QString::number(game)};
            for (int c = 0; c < list->GetColumnCount(); ++c)
                cells << list->GetItemText(row, c);
            cells << (view->RowTexts().IsTakenOver(game) ? QStringLiteral("grey") : QString())
                  << (view->RowTexts().SameClub().Marked(game) ? QStringLiteral("club") : QString());
            lines << cells.join(QLatin1Char('|'));
        }
        const zor::timeplan::CTimeGrid& grid = view->Grid().Model();
        for (int r = 0; r < grid.RowCount(); ++r) {
            QStringList cells{grid.Row(r).text};
            for (int c = 1; c <= grid.ColumnCount(); ++c) {
                const zor::timeplan::GridCell& cell = grid.Cell(r, c);
                cells << QStringLiteral("%1:%2:%3").arg(cell.label).arg(cell.gameId).arg(int(cell.mark));
            }
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }

    QString rowOf(long game) const
    {
        const QString key = QString::number(game) + QLatin1Char('|');
        for (const QString& line : shown())
            if (line.startsWith(key))
                return line;
        return QString();
    }

    // Called to a table, then "3:1" stored as the current list stores a typed result.
    static void store(CZorDoc& on, long game)
    {
        ASSERT_TRUE(CMatchesAdminEx(&on).AllocateTables(8, 0, game));
        ShownGame seen;
        seen.id = game;
        seen.table1 = 8;
        EXPECT_EQ(CCurrentListEdits(&on).EnterResult(game, QStringLiteral("3:0"), kResultSets, &seen),
                  CCurrentListEdits::Edit::Stored);
    }

    long gameOfFollowUp(int round, int match) const
    {
        return long(zortest::QueryRawInt(
            path, QStringLiteral("SELECT g.ID FROM Games g JOIN SubCompetitions s ON s.ID = g.SubCompID WHERE "
                                 "s.CompID = %1 AND g.Round = %2 AND g.MatchNum = %3")
                      .arg(followUp)
                      .arg(round)
                      .arg(match)));
    }

    // The follow-up of the stage in file: the competition, its entries (person, rank in the group, position)
    // and its games with the persons of their sides, all without record numbers.
    static QString followUpIn(const QString& file)
    {
        return zortest::QueryRawText(
            file,
            QStringLiteral(
                "SELECT c.Name || '|' || ifnull(c.ParticipCnt, '') || '|' || c.PlayMode || '|' || ifnull(c.Status, '') "
                "|| '#' || ifnull((SELECT group_concat(x, ' ') FROM (SELECT ifnull(p.PartID1, '-') || '/' || "
                "ifnull(p.PrevGroupRank, '') || '/' || ifnull(p.Position, '') AS x FROM CompPlayers p WHERE "
                "p.CompID = c.ID ORDER BY p.Position, p.PartID1)), '') || '#' || ifnull((SELECT group_concat(y, ' ') "
                "FROM (SELECT g.Round || '.' || g.MatchNum || ':' || ifnull((SELECT PartID1 FROM CompPlayers WHERE "
                "ID = g.RefID1), '-') || '-' || ifnull((SELECT PartID1 FROM CompPlayers WHERE ID = g.RefID2), '-') "
                "AS y FROM Games g JOIN SubCompetitions s ON s.ID = g.SubCompID WHERE s.CompID = c.ID ORDER BY "
                "g.Round, g.MatchNum)), '') FROM Competitions c WHERE c.ID = (SELECT NextCompID FROM Competitions "
                "WHERE ID = 700)"));
    }

    // Brings the window in front as a click on it does.
    void activate(QMdiSubWindow* window)
    {
        auto* child = qobject_cast<CMDIChildWnd*>(window);
        ASSERT_NE(child, nullptr);
        frame->MDIActivate(child);
        QCoreApplication::processEvents();
        ASSERT_EQ(frame->MdiArea()->activeSubWindow(), window);
    }

    CZorDoc* doc = nullptr;
    CTimePlanView* view = nullptr;
    QString path;
    long followUp = 0;
};

TEST_F(TimePlanResults, AfterEachResultTheViewShowsWhatAFreshViewShows)
{
    struct Step
    {
        const char* name;
        long game;
        bool otherComputer;
        QList<unsigned> told;  // the messages the store shows
    };
    const Step steps[] = {
        {"first result of group 1", 7101, false, {}},
        {"group 1 played on", 7102, false, {}},
        {"stored by another computer", 7103, true, {}},
        {"group 1 nearly done", 7104, false, {}},
        {"group 1 nearly done", 7105, false, {}},
        {"group 1 finished", 7106, false, {IDS_LC_GROUP_FINISHED}},
        {"group 2", 7111, false, {}},
        {"group 2", 7112, false, {}},
        {"group 2", 7113, false, {}},
        {"group 2", 7114, false, {}},
        {"group 2", 7115, false, {}},
        {"stage finished", 7116, false, {IDS_LC_GROUP_FINISHED, IDS_LC_ALL_GROUPS_FINISHED}},
        {"first semi-final: its winner in the final", 8001, false, {}},
        {"second semi-final: the final callable", 8002, false, {}},
    };
    ASSERT_TRUE(rowOf(gameOfFollowUp(1, 1)).contains(QStringLiteral("< "))) << "the follow-up's placeholders";
    ASSERT_TRUE(rowOf(8003).contains(QStringLiteral("< Sieger Halbfinale, Spiel 1 >"))) << rowOf(8003).toStdString();
    for (const Step& step : steps) {
        const long game = step.game;
        for (unsigned text : step.told)
            port.ExpectBox(Expect::Id(text));
        if (step.otherComputer) {
            // Its announcement comes over the network: it names the group, no games.
            auto other = std::make_unique<CZorDoc>();
            other->m_bAutoDelete = false;
            ASSERT_TRUE(other->OnOpenDocument(path));
            store(*other, game);
            other->CloseDatabase();
            doc->ReplayUpdate(
                CUpdateCommand::Construct(path, hint::Games | hint::Results, true, 700, game < 7111 ? 710 : 711));
        } else {
            store(*doc, game);
        }
        QCoreApplication::processEvents();
        port.VerifyAllUsed();
        const QStringList refreshed = shown();
        reopen();
        EXPECT_EQ(refreshed, shown()) << step.name << " (game " << game << ")";
    }
    // Both winners stand in the final.
    EXPECT_EQ(rowOf(8003).count(QStringLiteral("Spielerin")), 2) << rowOf(8003).toStdString();
}

// Named changes of a game's plan (the grid's cells are kept only while the named games stay where they are).
TEST_F(TimePlanResults, ANamedGameMovedInThePlanMovesInTheGrid)
{
    struct Step
    {
        const char* name;
        QString sql;
    };
    const Step steps[] = {
        {"result only", QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE ID = 7101")},
        {"taken out of the plan", QStringLiteral("UPDATE Games SET StartTime = NULL WHERE ID = 7104")},
        {"another table", QStringLiteral("UPDATE Games SET PlannedTable1 = 7 WHERE ID = 7105")},
        {"planned at a new time",
         QStringLiteral("UPDATE Games SET StartTime = %1, PlannedTable1 = 8 WHERE ID = 7104").arg(stageTime(14, 30))},
    };
    for (const Step& step : steps) {
        CHintObject object(700, 710);
        {
            CTouchedGames touched(doc->GetDatabase());
            doc->GetDatabase()->GetConnection().Exec(step.sql);
            touched.NameIn(object);
        }
        ASSERT_TRUE(object.gamesNamed) << step.name;
        doc->AnnounceChange(hint::Games | hint::Results, &object);
        const QStringList refreshed = shown();
        reopen();
        EXPECT_EQ(refreshed, shown()) << step.name;
    }
}

// Sorted by the first side (a click on its header): the final moves once its first side is known.
TEST_F(TimePlanResults, ARowSortedByItsSidesMovesWhenASideBecomesKnown)
{
    view->OnColumnClick(view->GetVisibleColumnPos(CTimePlanView::ColSideA));
    const int before = view->GetList()->FindItemData(quintptr(8003));
    CHintObject object(800, 810);
    {
        CTouchedGames touched(doc->GetDatabase());
        doc->GetDatabase()->GetConnection().Exec(QStringLiteral("UPDATE Games SET RefID1 = 8101 WHERE ID = 8003"));
        touched.NameIn(object);
    }
    ASSERT_TRUE(object.gamesNamed);
    doc->AnnounceChange(hint::Games | hint::Results, &object);
    const QStringList refreshed = shown();
    EXPECT_NE(view->GetList()->FindItemData(quintptr(8003)), before);
    doc->AnnounceChange(hint::Games | hint::Results);
    EXPECT_EQ(refreshed, shown());
}

// Another connection changes a game's time and table, a side's name and the stage's text without a word:
// F5 shows each as a freshly opened view does, every cell and mark; F5 again, nothing changed, shows the same.
TEST_F(TimePlanResults, AfterF5AGameChangedElsewhereShowsAsAFreshViewShowsIt)
{
    ASSERT_TRUE(frame->Router()->Execute(ID_VIEW_REFRESH));
    QCoreApplication::processEvents();
    const QString before = rowOf(7102);
    ASSERT_FALSE(before.isEmpty());
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET StartTime = %1, PlannedTable1 = 5 WHERE ID = 7102;"
                                          "UPDATE CompPlayers SET Name = 'Neumann, Tim (Club 9)' WHERE ID = 7003;"
                                          "UPDATE Competitions SET TourneyStageText = 'Gruppen' WHERE ID = 700;")
                               .arg(stageTime(14, 0)));
    ASSERT_TRUE(frame->Router()->Execute(ID_VIEW_REFRESH));
    QCoreApplication::processEvents();
    view->CompleteFill();
    const QString changed = rowOf(7102);
    EXPECT_NE(changed, before);
    for (const QString& part : {doc->FormatStartTime(COleDateTime(2025, 5, 10, 14, 0, 0)), QStringLiteral("|5|"),
                                QStringLiteral("Neumann"), QStringLiteral("(Gruppen)")})
        EXPECT_TRUE(changed.contains(part)) << part.toStdString() << " in " << changed.toStdString();
    const QStringList refreshed = shown();
    ASSERT_TRUE(frame->Router()->Execute(ID_VIEW_REFRESH));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), refreshed) << "F5 again";
    reopen();
    EXPECT_EQ(shown(), refreshed) << "a fresh view";
}

// Another computer deletes a game or moves it out of the list's filter and names it in its word: the row goes, and
// F5 after it does not bring it back from the rows the view kept, whether the file is in the rollback-journal mode
// or in WAL mode (another program holding it open so); the view shows what a fresh view shows.
TEST_F(TimePlanResults, ANamedGameDeletedOrMovedOutOfTheFilterElsewhereStaysGoneAfterF5)
{
    const struct
    {
        const char* what;
        bool wal;  // from this row on another program holds the file open in WAL mode
        long game;
        const char* sql;
    } cases[] = {
        {"deleted", false, 7105, "DELETE FROM Games WHERE ID = 7105"},
        {"out of the filter", false, 7106, "UPDATE Games SET OnlyForClickTT = -1 WHERE ID = 7106"},
        {"deleted, WAL", true, 7115, "DELETE FROM Games WHERE ID = 7115"},
        {"out of the filter, WAL", true, 7114, "UPDATE Games SET Round = 0 WHERE ID = 7114"},
    };
    std::optional<zortest::WalHolder> holder;
    for (const auto& c : cases) {
        if (c.wal && !holder) {
            holder.emplace(path);
            ASSERT_TRUE(holder->InWal());
        }
        // The rows as F5 keeps them.
        ASSERT_TRUE(frame->Router()->Execute(ID_VIEW_REFRESH));
        QCoreApplication::processEvents();
        view->CompleteFill();
        ASSERT_GE(view->ListRowOf(c.game), 0) << c.what;
        zortest::ExecRaw(path, QString::fromUtf8(c.sql));
        CHintObject object(700, 710);
        object.games = {c.game};
        object.gamesNamed = true;
        doc->AnnounceChange(hint::Games | hint::Results, &object);
        QCoreApplication::processEvents();
        EXPECT_LT(view->ListRowOf(c.game), 0) << c.what << ": the word";
        ASSERT_TRUE(frame->Router()->Execute(ID_VIEW_REFRESH));
        QCoreApplication::processEvents();
        view->CompleteFill();
        EXPECT_LT(view->ListRowOf(c.game), 0) << c.what << ": F5";
        const QString refreshed = shown().join(QLatin1Char('\n'));
        reopen();
        EXPECT_EQ(refreshed.toStdString(), shown().join(QLatin1Char('\n')).toStdString()) << c.what << ": a fresh view";
    }
}

TEST_F(TimePlanResults, OnlyTheNamedRowsAreReadAgainAndNothingIsWritten)
{
    const QString before = rowOf(7103);
    ASSERT_FALSE(before.isEmpty());
    // Another computer changes a game without a word; this one names another.
    zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET Name = 'Umbenannt, Tim' WHERE ID = 7001"));
    CHintObject object(700, 710);
    {
        CTouchedGames touched(doc->GetDatabase());
        doc->GetDatabase()->GetConnection().Exec(
            QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1 WHERE ID = 7104"));
        touched.NameIn(object);
    }
    ASSERT_TRUE(object.gamesNamed);
    zortest::CommitCounter commits(doc->GetDatabase());
    doc->AnnounceChange(hint::Games | hint::Results, &object);
    EXPECT_EQ(commits.Commits(), 0) << "the refresh only reads";
    EXPECT_EQ(rowOf(7103), before) << "not named, not read";
    // A rebuild reads it.
    doc->AnnounceChange(hint::Games | hint::Results);
    EXPECT_NE(rowOf(7103), before);
    EXPECT_TRUE(rowOf(7103).contains(QStringLiteral("Umbenannt"))) << rowOf(7103).toStdString();
}

// A draw sheet's recomputed standings name their group with the results word alone: the plan reads that group's
// games again and no other row, and writes nothing; a word with any other bit, or naming no group, rebuilds.
TEST_F(TimePlanResults, AGroupsStandingsWordReadsThatGroupsGamesOnly)
{
    struct Case
    {
        const char* what;
        long hint;
        long group;
        bool firstGroupRead;   // 7103, of group 710
        bool secondGroupRead;  // 7113, of group 711
    } cases[] = {
        {"group 710's standings", hint::Results, 710, true, false},
        {"group 711's standings", hint::Results, 711, false, true},
        {"results and games", hint::Results | hint::Games, 710, true, true},
        {"results and entries", hint::Results | hint::CompParticipants, 710, true, true},
        {"results of the competition", hint::Results, 0, true, true},
    };
    // A table each case, none shown before.
    int table = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString first = rowOf(7103), second = rowOf(7113);
        ASSERT_FALSE(first.isEmpty());
        ASSERT_FALSE(second.isEmpty());
        // Another computer plans both games at another table without a word.
        zortest::ExecRaw(path,
                         QStringLiteral("UPDATE Games SET PlannedTable1 = %1 WHERE ID IN (7103, 7113)").arg(++table));
        zortest::CommitCounter commits(doc->GetDatabase());
        CHintObject object(700, c.group);
        doc->AnnounceChange(c.hint, &object);
        EXPECT_EQ(commits.Commits(), 0) << "the refresh only reads";
        EXPECT_EQ(rowOf(7103) != first, c.firstGroupRead) << rowOf(7103).toStdString();
        EXPECT_EQ(rowOf(7113) != second, c.secondGroupRead) << rowOf(7113).toStdString();
    }
}

}  // namespace

namespace {

// Group 1 played to its end in the game lists while the plan waits behind them: results ask nothing when the
// plan comes to the front; a change of competition entries made elsewhere asks once for F5 (in front once more,
// nothing); F5 in the plan makes the follow-up what a preparation from scratch makes of the same results.
TEST_F(TimePlanResults, ChangesMadeElsewhereAskForF5OnceAndF5RemakesTheFollowUp)
{
    QMdiSubWindow* plan = zortest::SubWindowOf(view);
    ASSERT_NE(plan, nullptr);
    ASSERT_TRUE(frame->Router()->Execute(ID_VIEW_CALLGAMES));
    QCoreApplication::processEvents();
    QMdiSubWindow* lists = frame->MdiArea()->activeSubWindow();
    ASSERT_NE(lists, nullptr);
    ASSERT_NE(lists, plan);
    // A result that finishes no group changes no follow-up's entrants: the plan asks nothing (an unscripted box
    // fails the test).
    store(*doc, 7101);
    QCoreApplication::processEvents();
    activate(plan);
    activate(lists);
    port.ExpectBox(Expect::Id(IDS_LC_GROUP_FINISHED));
    for (long game = 7102; game <= 7106; ++game)
        store(*doc, game);
    QCoreApplication::processEvents();
    port.VerifyAllUsed();
    // Results alone ask nothing (an unscripted box fails the test).
    activate(plan);
    QCoreApplication::processEvents();
    activate(lists);

    doc->AnnounceChange(hint::CompParticipants, nullptr);
    port.ExpectBox(Expect::Id(IDS_TP_PRESS_F5));
    activate(plan);
    QCoreApplication::processEvents();
    port.VerifyAllUsed();
    // Told once: the lists in front and the plan again ask nothing (an unscripted box fails the test).
    activate(lists);
    activate(plan);
    QCoreApplication::processEvents();

    // The same results stored in a file whose follow-up nobody prepared yet, then prepared.
    port.ExpectBox(Expect::Id(IDS_LC_GROUP_FINISHED));
    const QString fresh = zortest::TournamentBuilder(QStringLiteral("Frisch.zorx"))
                              .Sql(resultStageSql())
                              .Write([](CZorDoc& other) {
                                  for (long game = 7101; game <= 7106; ++game)
                                      store(other, game);
                                  EXPECT_EQ(zor::timeplan::CNextStagePreparation(&other).PrepareNextStages(false), 1);
                              })
                              .Build();
    port.VerifyAllUsed();
    ASSERT_FALSE(fresh.isEmpty());
    const QString prepared = followUpIn(fresh);
    ASSERT_TRUE(prepared.contains(QStringLiteral("70/1/"))) << prepared.toStdString();

    EXPECT_NE(followUpIn(path), prepared) << "the follow-up waits for F5";
    view->GetList()->setFocus();
    QTest::keyClick(view->GetList(), Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(followUpIn(path), prepared);
    // The plan shows what a plan opened now shows.
    const QStringList refreshed = shown();
    reopen();
    EXPECT_EQ(refreshed, shown());
}

}  // namespace
