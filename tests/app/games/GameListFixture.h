/*
 * Builds a tournament file whose game rows cover the states a game list has to tell apart, and
 * names the games expected in three of those lists. MakeGamesFile creates the file, adds the
 * Configuration row and then runs the script from GamesSql, so a test gets a path it can open as a
 * document. The ID constants and the rows are tied by equal numbers alone: the SQL spells the IDs
 * out, so a change on one side must be repeated on the other.
 */
#pragma once
// A tournament with games in every state for the game-list tests: callable
// games (one with a planned table), games at a table (one already with a
// result), finished games (one of them a walk-over), and games that no list
// shows (a side missing, round 0, a copy kept for the federation export).

#include "support/RawSql.h"
#include "support/TournamentFile.h"

#include <QList>
#include <QString>

namespace gamelisttest {

namespace ids {
constexpr long CallGroup1 = 1001, CallGroup2 = 1002, CallKo = 1003;
constexpr long AtTable = 1004, AtTableFinal = 1005, AtTableWithResult = 1006;
constexpr long DoneGroup = 1007, DoneLoserRound = 1008, DoneKo = 1009;
// Each is kept out by a different column: 1010 has no RefID2, 1011 has Round 0, 1012 has
// OnlyForClickTT -1. Since 1011 and 1012 carry a result and no table, they would otherwise look
// finished.
constexpr long OneSide = 1010, RoundZero = 1011, FederationCopy = 1012;
}  // namespace ids

// These rows have neither Table1 nor a result. 1002 has just PlannedTable1 = 7, which reserves a
// table without occupying it.
inline QList<long> Callable()
{
    return {ids::CallGroup1, ids::CallGroup2, ids::CallKo};
}
// Table1 decides here: 1005 stands at 1, 1004 at 3, 1006 at 5. 1006 belongs here although its
// result is already 3:1.
inline QList<long> Current()
{
    return {ids::AtTable, ids::AtTableFinal, ids::AtTableWithResult};
}
// A result without a table. The order is by ID, while Priority runs 2, 3, 1, so a list sorted
// otherwise can't be compared with this one directly.
inline QList<long> Finished()
{
    return {ids::DoneGroup, ids::DoneLoserRound, ids::DoneKo};
}

// Rows are inserted from competition to group to player to game, so an ID is there before a row
// refers to it. The doubled quote in 'Kids'' Cup' is SQL escaping for one apostrophe.
inline QString GamesSql()
{
    return QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, TourneyStage, TourneyStageText, "
        "PartCompetition, GroupCnt, CompType, NextCompID, RankOffset) VALUES "
        "(100, 'Herren Einzel', 'Herren Einzel', 1, 3, 1, NULL, 'Platz 1-8', 2, 0, NULL, 0),"
        "(101, 'Damen Einzel', 'Damen Einzel', 0, 3, 1, NULL, NULL, 1, 0, NULL, 0),"
        "(102, 'Kids'' Cup (Endrunde)', 'Kids'' Cup', 2, 3, 2, 'Endrunde', NULL, 1, 0, NULL, 0),"
        "(103, 'Kids'' Cup (Vorrunde)', 'Kids'' Cup', 1, 3, 1, 'Vorrunde', NULL, 1, 0, 102, 0);"
        "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, Status, FirstPlace) VALUES "
        "(200, 100, 'Gruppe 1', 1, 4, 2, 1), (201, 100, 'Gruppe 2', 2, 4, 2, 1),"
        "(202, 101, '1', 1, 8, 2, 1), (203, 102, '1', 1, 4, 2, 1), (204, 103, 'Gruppe 1', 1, 4, 1, 1);"
        "INSERT INTO CompPlayers (ID, Name) VALUES "
        "(301, 'Meier, Jan (TTC Grün)'), (302, 'Schulz, Tom (TTC Grün)'), (303, 'Wolf, Ben (SV Blau)'),"
        "(304, 'Koch, Max (TSV Rot)'), (305, 'Lang, Eva (TTC Grün)'), (306, 'Berg, Ida (SV Blau)'),"
        "(307, 'Kurz, Ole (TTC Grün)'), (308, 'Hahn, Lea (SV Blau)');"
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1, PlannedTable1, ResultWon, "
        "ResultLost, Set1Won, Set1Lost, Set2Won, Set2Lost, Set3Won, Set3Lost, Priority, StartTime, "
        "OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver, Printed) VALUES "
        "(1001, 200, 1, 1, 301, 302, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 45612.5, 0, 0, 0, "
        "0, 0),"
        "(1002, 201, 1, 2, 303, 304, NULL, 7, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, 0, 0, 0, 0, -1),"
        "(1003, 202, 1, 1, 305, 306, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, 0, 0, 0, 0, "
        "0),"
        "(1004, 200, 2, 1, 301, 303, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, 0, 0, 0, 0, 0),"
        "(1005, 203, 101, 1, 307, 308, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, 0, 0, 0, 0, "
        "0),"
        "(1006, 202, 2, 1, 305, 306, 5, NULL, 3, 1, 11, 5, 9, 11, 11, 7, 0, NULL, 0, 0, 0, 0, 0),"
        "(1007, 200, 1, 3, 302, 304, NULL, NULL, 3, 1, 11, 9, 11, 13, 11, 4, 2, NULL, 0, 0, 0, 0, 0),"
        "(1008, 203, -1, 1, 308, 307, NULL, NULL, 3, 0, NULL, NULL, NULL, NULL, NULL, NULL, 3, NULL, -1, 0, 0, 0, 0),"
        "(1009, 202, 1, 2, 305, 304, NULL, NULL, 3, 2, 11, 2, 5, 11, 11, 9, 1, NULL, 0, 0, 0, 0, 0),"
        "(1010, 202, 2, 2, 305, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, 0, 0, 0, 0, "
        "0),"
        "(1011, 200, 0, 1, 301, 304, NULL, NULL, 3, 0, NULL, NULL, NULL, NULL, NULL, NULL, 4, NULL, 0, 0, 0, -1, 0),"
        "(1012, 202, 1, 2, 305, 304, NULL, NULL, 3, 2, NULL, NULL, NULL, NULL, NULL, NULL, 5, NULL, 0, -1, 0, 0, 0);");
}

// A tournament file of the kind with the games above; returns its path.
inline QString MakeGamesFile(const QString& fileName, int tourneyKind)
{
    const QString path = zortest::NewTournamentFile(fileName);
    // The call to arg binds tighter than the plus, so %1 is replaced in the Configuration
    // statement alone and the text of GamesSql is appended untouched.
    zortest::ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle) "
                                          "VALUES ('12.0.0.0', %1, 'Vereinsmeisterschaften');")
                                   .arg(tourneyKind) +
                               GamesSql());
    return path;
}

}  // namespace gamelisttest
