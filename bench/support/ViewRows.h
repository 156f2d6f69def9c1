#pragma once
// The window benchmark's plain side: the rows each view shows, read through the SQLite C API on a
// connection in the state the program's is in (cold: just opened, the schema parsed in the first
// read; warm: kept open and read before), and the commits of another connection, as a second
// program instance on the same file makes them: a result, a call of a game to a table, a rename.

#include "support/PlainSql.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>

namespace zorbench {

inline volatile long long g_viewRowsSink = 0;

// Steps a statement to its end, touching every column of every row; the rows read.
inline long WalkRows(sqlite3* db, const QString& text)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, text.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 0;
    }
    long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                g_viewRowsSink = g_viewRowsSink + sqlite3_column_bytes16(st, c);
            else
                g_viewRowsSink = g_viewRowsSink + sqlite3_column_int64(st, c);
    }
    sqlite3_finalize(st);
    return rows;
}

// The draw sheet's F5 recomputes the standings of each group it shows and tells every view with the results word:
// in the whole window it is judged against the rows of the views that word refreshes (the sheet, the placings, the
// three game lists and the time plan), read together.
inline const char* const kSheetWordRows = "the draw sheet and the views its word refreshes";

// The monitor opened on every competition lists the pages it shows in turn (each competition's groups or
// rounds) before it shows the first: its open is weighed against that list and the first page's sheet.
inline const char* const kMonitorPagesRows = "the monitor's pages and its first sheet";

inline const char* const kGameJoin =
    "SELECT G.*, C.Name, S.Name, S.CompID, S.GroupNum, C.PlayMode, S.ParticipCnt, S.Status, S.FirstPlace, "
    "C.PrevOffset, C.WinSets, C.CommonName, C.TourneyStage, C.RankOffset, C.TourneyStageText, C.PartCompetition, "
    "C.GroupCnt, P1.Name, P1.PreName, P2.Name, P2.PreName FROM Games G LEFT JOIN SubCompetitions S ON G.SubCompID = "
    "S.ID LEFT JOIN Competitions C ON S.CompID = C.ID LEFT JOIN CompPlayers E1 ON G.RefID1 = E1.ID LEFT JOIN Persons "
    "P1 ON P1.ID = E1.PartID1 LEFT JOIN CompPlayers E2 ON G.RefID2 = E2.ID LEFT JOIN Persons P2 ON P2.ID = "
    "E2.PartID1 WHERE ";

// The rows each view shows (the draw sheet's are the monitor's too; the first competition's), by
// the name of the view; "the three game lists" reads the three panes' rows together, kSheetWordRows
// the rows of the sheet and of every view its results word refreshes.
inline QStringList ViewRowsSql(const QString& view, long comp)
{
    const QString c = QString::number(comp);
    const QString games = QString::fromLatin1(kGameJoin);
    if (view == QLatin1String("callable games"))
        return {games + "G.Table1 IS NULL AND G.ResultWon IS NULL AND G.ResultLost IS NULL AND G.RefID1 IS NOT NULL "
                        "AND G.RefID2 IS NOT NULL ORDER BY C.CommonName, C.TourneyStage, C.RankOffset, S.FirstPlace, "
                        "G.Round > 0 DESC, abs(G.Round), S.GroupNum, G.MatchNum"};
    if (view == QLatin1String("current games"))
        return {games + "G.Table1 IS NOT NULL ORDER BY G.Table1"};
    if (view == QLatin1String("finished games"))
        return {games + "G.Table1 IS NULL AND G.ResultWon IS NOT NULL AND G.ResultLost IS NOT NULL AND G.RefID1 IS "
                        "NOT NULL AND G.RefID2 IS NOT NULL AND G.Round <> 0 AND G.OnlyForClickTT = 0 ORDER BY "
                        "G.Priority DESC"};
    if (view == QLatin1String("the three game lists"))
        return ViewRowsSql(QStringLiteral("callable games"), comp) +
               ViewRowsSql(QStringLiteral("current games"), comp) + ViewRowsSql(QStringLiteral("finished games"), comp);
    if (view == QLatin1String(kSheetWordRows))
        return ViewRowsSql(QStringLiteral("draw sheet"), comp) + ViewRowsSql(QStringLiteral("placings"), comp) +
               ViewRowsSql(QStringLiteral("the three game lists"), comp) +
               ViewRowsSql(QStringLiteral("time plan"), comp);
    if (view == QLatin1String(kMonitorPagesRows))
        return ViewRowsSql(QStringLiteral("monitor"), comp) +
               QStringList{QStringLiteral("SELECT * FROM Competitions"),
                           QStringLiteral("SELECT * FROM SubCompetitions")};
    if (view == QLatin1String("time plan"))
        return {QStringLiteral(
                    "SELECT ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID, ResultWon, "
                    "ResultLost, StartTime, PlannedTable1, PlannedTable2, ExchangeTeamAB, ResultTakenOver, CompName, "
                    "SubName, CompID, GroupNum, PlayMode, ParticipCnt, Abbreviation, FirstPlace, FieldSize, "
                    "PrevOffset, CommonName, TourneyStage, RankOffset, TourneyStageText, PartCompetition, GroupCnt "
                    "FROM Games2 WHERE OnlyForClickTT = 0 AND Round <> 0 ORDER BY CommonName, TourneyStage, "
                    "RankOffset, FirstPlace, (Round > 0) - (Round < 0) DESC, abs(Round), GroupNum, MatchNum"),
                QStringLiteral("SELECT ID, Name FROM CompPlayers"),
                QStringLiteral("SELECT ID, StartTime, PlannedTable1, PlannedTable2, CompID, Abbreviation, CompName, "
                               "Round, GroupNum, PlayMode, GroupCnt FROM Games2 WHERE StartTime IS NOT NULL AND "
                               "OnlyForClickTT = 0 AND Round <> 0 ORDER BY StartTime, ID"),
                QStringLiteral("SELECT TableNum, Disabled FROM Tables"),
                QStringLiteral("SELECT ID, StartDate, NextCompID, LooserCompIDList FROM Competitions ORDER BY "
                               "StartDate")};
    if (view == QLatin1String("draw sheet") || view == QLatin1String("monitor"))
        return {QStringLiteral("SELECT * FROM Competitions WHERE ID = %1").arg(c),
                QStringLiteral("SELECT * FROM SubCompetitions WHERE CompID = %1 ORDER BY GroupNum").arg(c),
                QStringLiteral("SELECT e.*, p.Name, p.PreName, k.Name FROM CompPlayers e JOIN Persons p ON p.ID = "
                               "e.PartID1 LEFT JOIN Clubs k ON k.ID = p.ClubID WHERE e.CompID = %1 ORDER BY "
                               "e.SubCompID, e.Position")
                    .arg(c),
                QStringLiteral("SELECT g.* FROM GamesEx g JOIN SubCompetitions s ON s.ID = g.SubCompID WHERE s.CompID "
                               "= %1 ORDER BY g.SubCompID, g.Round, g.MatchNum")
                    .arg(c)};
    // The placings show their chooser too: every competition, by event (it grows with the tournament, while
    // the stage shown may not).
    if (view == QLatin1String("placings"))
        return {QStringLiteral("SELECT ID, Name, CommonName, TourneyStage, TourneyStageText, PartCompetition FROM "
                               "Competitions ORDER BY CommonName, TourneyStage, RankOffset"),
                QStringLiteral("SELECT e.*, p.Name, p.PreName FROM CompPlayers e JOIN Persons p ON p.ID = e.PartID1 "
                               "WHERE e.CompID = %1 ORDER BY e.SubCompID, e.Rank")
                    .arg(c),
                QStringLiteral("SELECT g.* FROM Games g JOIN SubCompetitions s ON s.ID = g.SubCompID WHERE s.CompID "
                               "= %1")
                    .arg(c)};
    if (view == QLatin1String("participants"))
        return {QStringLiteral(
            "SELECT p.*, k.Name FROM Persons p LEFT JOIN Clubs k ON k.ID = p.ClubID ORDER BY p.Name, p.PreName")};
    return {};
}

// The names ViewRowsSql knows, the plain side of every view.
inline const QStringList& ViewRowNames()
{
    static const QStringList names{QStringLiteral("participants"),     QStringLiteral("time plan"),
                                   QStringLiteral("draw sheet"),       QStringLiteral("placings"),
                                   QStringLiteral("callable games"),   QStringLiteral("current games"),
                                   QStringLiteral("finished games"),   QStringLiteral("the three game lists"),
                                   QString::fromLatin1(kSheetWordRows)};
    return names;
}

inline long ReadViewRows(sqlite3* db, const QStringList& statements)
{
    long rows = 0;
    for (const QString& sql : statements)
        rows += WalkRows(db, sql);
    return rows;
}

// What another program instance commits between two F5s.
enum class OtherCommit { Result, Call, Rename };

inline const char* OtherCommitName(OtherCommit kind)
{
    switch (kind) {
    case OtherCommit::Result: return "result";
    case OtherCommit::Call: return "call";
    case OtherCommit::Rename: return "rename";
    }
    return "?";
}

// A second connection to the file, writing as another computer does: each commit one IMMEDIATE
// transaction. A result ends the game at the lowest table (its players free again, the game last
// in the finished list); a call puts the first callable game whose players are free on the lowest
// free table; a rename changes the name of the first competition's first player (even rounds) or
// of that player's club (odd rounds). Results and calls taking turns keep the tables as full.
class OtherConnection
{
public:
    OtherConnection(const QString& path, long comp)
        : m_db(OpenPlain(path, SQLITE_OPEN_READWRITE, &PlainCollateNoCase)), m_comp(comp)
    {
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~OtherConnection() { sqlite3_close(m_db); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    // Commits one change of the kind; what it changed, or "" when it found nothing to change.
    QString Commit(OtherCommit kind, int round)
    {
        if (!exec("BEGIN IMMEDIATE"))
            return {};
        QString what;
        switch (kind) {
        case OtherCommit::Result: what = result(); break;
        case OtherCommit::Call: what = call(); break;
        case OtherCommit::Rename: what = rename(round); break;
        }
        if (what.isEmpty() || !exec("COMMIT")) {
            exec("ROLLBACK");
            return {};
        }
        return what;
    }

private:
    QString result()
    {
        const long long table = value("SELECT ifnull(min(TableNum), 0) FROM Tables WHERE MatchID IS NOT NULL");
        long long game = value(QStringLiteral("SELECT MatchID FROM Tables WHERE TableNum = %1").arg(table));
        if (table <= 0 || game <= 0) {
            // No game at a table (the typed results took them): the first callable game's result, as
            // typed into the callable games.
            game = firstCallable();
            if (game <= 0)
                return {};
        }
        const QString g = QString::number(game);
        const bool ok =
            exec(QStringLiteral("UPDATE Persons SET Active = 0 WHERE ID IN (SELECT E.PartID1 FROM CompPlayers E JOIN "
                                "Games G ON E.ID IN (G.RefID1, G.RefID2) WHERE G.ID = %1)")
                     .arg(g)) &&
            exec(QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1, Set1Won = 11, Set1Lost = 8, Set2Won = "
                                "9, Set2Lost = 11, Set3Won = 11, Set3Lost = 6, Set4Won = 11, Set4Lost = 4, Priority = "
                                "(SELECT ifnull(max(Priority), 0) + 1 FROM Games), Table1 = NULL WHERE ID = %1")
                     .arg(g)) &&
            exec(QStringLiteral("UPDATE Tables SET MatchID = NULL WHERE TableNum = %1").arg(table));
        return !ok         ? QString()
               : table > 0 ? QStringLiteral("game %1 at table %2 finished").arg(g).arg(table)
                           : QStringLiteral("game %1 finished").arg(g);
    }

    QString call()
    {
        const long long table =
            value("SELECT ifnull(min(TableNum), 0) FROM Tables WHERE MatchID IS NULL AND ifnull(Disabled, 0) = 0");
        const long long game = firstCallable();
        if (table <= 0 || game <= 0)
            return {};
        const QString g = QString::number(game);
        const bool ok =
            exec(QStringLiteral("UPDATE Games SET Table1 = %1, Printed = -1 WHERE ID = %2").arg(table).arg(g)) &&
            exec(QStringLiteral("UPDATE Tables SET MatchID = %1 WHERE TableNum = %2").arg(g).arg(table)) &&
            exec(QStringLiteral("UPDATE Persons SET Active = 1 WHERE ID IN (SELECT E.PartID1 FROM CompPlayers E JOIN "
                                "Games G ON E.ID IN (G.RefID1, G.RefID2) WHERE G.ID = %1)")
                     .arg(g));
        return ok ? QStringLiteral("game %1 called to table %2").arg(g).arg(table) : QString();
    }

    QString rename(int round)
    {
        const long long person =
            value(QStringLiteral("SELECT PartID1 FROM CompPlayers WHERE CompID = %1 ORDER BY ID LIMIT 1").arg(m_comp));
        if (person <= 0)
            return {};
        if (round % 2 == 0)
            return exec(QStringLiteral("UPDATE Persons SET Name = Name || 'e' WHERE ID = %1").arg(person))
                       ? QStringLiteral("player %1 renamed").arg(person)
                       : QString();
        const long long club = value(QStringLiteral("SELECT ClubID FROM Persons WHERE ID = %1").arg(person));
        if (club <= 0)
            return {};
        return exec(QStringLiteral("UPDATE Clubs SET Name = Name || 'e' WHERE ID = %1").arg(club))
                   ? QStringLiteral("club %1 renamed").arg(club)
                   : QString();
    }

    // The first planned game whose players are free.
    long long firstCallable()
    {
        return value("SELECT G.ID FROM Games G WHERE G.Table1 IS NULL AND G.ResultWon IS NULL AND G.RefID1 IS NOT "
                     "NULL AND G.RefID2 IS NOT NULL AND G.StartTime IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                     "CompPlayers E JOIN Persons P ON P.ID = E.PartID1 WHERE E.ID IN (G.RefID1, G.RefID2) AND "
                     "P.Active = 1) ORDER BY G.StartTime, G.ID LIMIT 1");
    }

    bool exec(const QString& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK)
            return true;
        std::fprintf(stderr, "another connection: %s\n", error ? error : "?");
        sqlite3_free(error);
        return false;
    }

    long long value(const QString& sql)
    {
        sqlite3_stmt* st = nullptr;
        long long v = 0;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return v;
    }

    sqlite3* m_db = nullptr;
    long m_comp = 0;
};

}  // namespace zorbench
