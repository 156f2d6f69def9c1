/*
 * Writes a fixed tournament as one SQL script, whose rows refer to each other by ids counted out
 * here rather than looked up. Competitions are 100 to 104, their groups or brackets 200 to 204,
 * men 1 to 8 and women 21 to 36. Entries start at 301 and games at 1001. An id changed in one
 * statement must be changed wherever a later one or a loop's arithmetic refers to it.
 */
#include "support/TwoDayTournament.h"

#include "ole/OleDateTime.h"

#include <QStringList>

namespace zortest {

QString TwoDaysSqlTime(int day, int hour, int minute)
{
    // The time goes in as a day number with the time of day as its fraction, and 17 digits keep
    // the double exact. The day is added to 9, so day 1 at 09:00 is 10 May 2025, written
    // 45787.375.
    return QString::number(double(COleDateTime(2025, 5, 9 + day, hour, minute, 0)), 'g', 17);
}

QString TwoDaysSql()
{
    QStringList sql;
    sql << QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, "
                          "TourneyCity, TourneyYear, TourneyStartDate, TourneyEndDate) VALUES ('12.0.0.0', 4, "
                          "'Bezirksmeisterschaften', 'Damen und Herren', 'Neustadt', '2024/25', %1, %2);")
               .arg(TwoDaysSqlTime(1, 0, 0), TwoDaysSqlTime(2, 0, 0));
    // Tables 1 to 15 get Disabled 0; table 16 gets -1.
    for (int t = 1; t <= 16; ++t)
        sql << QStringLiteral("INSERT INTO Tables (TableNum, Disabled) VALUES (%1, %2);").arg(t).arg(t == 16 ? -1 : 0);
    // The preliminary round 100 leads to the final round 101 through NextCompID. The time
    // placeholders do not follow row order: 101 comes first but takes %2. Competition 104 stays
    // empty, with no start, group, entry or game.
    sql << QStringLiteral(
               "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, GroupCnt, ParticipCnt, Status, NextCompID, "
               "StartDate, TourneyStage, TourneyStageText, LooserCompIDList, Abbreviation) VALUES "
               "(101, 'Herren Einzel (Endrunde)', 'Herren Einzel', 0, 1, 4, 2, NULL, %2, 2, 'Endrunde', NULL, NULL),"
               "(100, 'Herren Einzel (Vorrunde)', 'Herren Einzel', 1, 2, 8, 1, 101, %1, 1, 'Vorrunde', NULL, NULL),"
               "(102, 'Damen Einzel', 'Damen Einzel', 0, 1, 16, 2, NULL, %3, 1, NULL, NULL, NULL),"
               "(103, 'Mixed', 'Mixed', 1, 1, 4, 0, NULL, %4, 1, NULL, NULL, 'Mx'),"
               "(104, 'Jugend Einzel', 'Jugend Einzel', 1, 1, 0, 0, NULL, NULL, 1, NULL, '1030;', NULL);")
               .arg(TwoDaysSqlTime(1, 9, 0), TwoDaysSqlTime(1, 14, 0), TwoDaysSqlTime(2, 9, 0),
                    TwoDaysSqlTime(2, 13, 0));
    // Two winners from each of the two groups make up the four entries of 202.
    sql << QStringLiteral(
        "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, WinnerCnt, FirstPlace) VALUES "
        "(200, 100, 'Gruppe 1', 1, 4, 2, 1), (201, 100, 'Gruppe 2', 2, 4, 2, 1), (202, 101, '1', 1, 4, NULL, 1),"
        "(203, 102, '1', 1, 16, NULL, 1), (204, 103, 'Gruppe 1', 1, 4, NULL, 1);");
    const char* men[] = {"Bauer", "Huber", "Wagner", "Maier", "Schmid", "Fischer", "Weber", "Becker"};
    const char* women[] = {"Hofmann", "Koch",  "Richter", "Klein",  "Wolf",    "Neumann", "Schwarz", "Braun",
                           "Krüger",  "Lange", "Werner",  "Krause", "Lehmann", "Köhler",  "Frank",   "Berger"};
    for (int i = 0; i < 8; ++i) {
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, '%2', 'Jan');")
                   .arg(i + 1)
                   .arg(QString::fromUtf8(men[i]));
        // Entry and person ids run in step with i, and the first four men go to group 200. For i =
        // 5, Fischer is person 6 and entry 306, with TTC 2, in group 201.
        sql << QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID) VALUES "
                              "(%1, '%2, Jan (TTC %3)', %4, 100, %5);")
                   .arg(301 + i)
                   .arg(QString::fromUtf8(men[i]))
                   .arg(i % 3)
                   .arg(i + 1)
                   .arg(i < 4 ? 200 : 201);
    }
    for (int i = 0; i < 16; ++i) {
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, '%2', 'Eva');")
                   .arg(21 + i)
                   .arg(QString::fromUtf8(women[i]));
        // All 16 women share bracket 203. For i = 8, Krüger is person 29 and entry 329, with SV 3.
        sql << QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID) VALUES "
                              "(%1, '%2, Eva (SV %3)', %4, 102, 203);")
                   .arg(321 + i)
                   .arg(QString::fromUtf8(women[i]))
                   .arg(i % 5)
                   .arg(21 + i);
    }
    // The finalists are persons already entered in the groups, under new entry ids. Their names
    // and clubs repeat what the loop above made, so a change to the men or to i % 3 must be made
    // here too.
    sql << QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID) VALUES "
                          "(311, 'Bauer, Jan (TTC 0)', 1, 101, 202), (312, 'Fischer, Jan (TTC 2)', 6, 101, 202),"
                          "(313, 'Schmid, Jan (TTC 1)', 5, 101, 202), (314, 'Huber, Jan (TTC 1)', 2, 101, 202),"
                          "(341, 'Mixed A', 1, 103, 204), (342, 'Mixed B', 2, 103, 204),"
                          "(343, 'Mixed C', 3, 103, 204), (344, 'Mixed D', 4, 103, 204);");
    // Round robin of four: (1-2, 3-4), (1-3, 2-4), (1-4, 2-3).
    const int pairs[3][2][2] = {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}};
    QStringList games;
    int id = 1001;
    for (int group = 0; group < 2; ++group)
        for (int round = 0; round < 3; ++round)
            for (int m = 0; m < 2; ++m, ++id) {
                // Only the last round of the second group, games 1011 and 1012, has no time and no
                // table, though it has results.
                const bool planned = !(group == 1 && round == 2);
                const QString time =
                    planned ? TwoDaysSqlTime(1, 9 + round / 2, round % 2 ? 30 : 0) : QStringLiteral("NULL");
                // Each group keeps its own pair of tables: 1 and 2 for the first, 3 and 4 for the
                // second.
                const QString table = planned ? QString::number(group * 2 + m + 1) : QStringLiteral("NULL");
                // For group 1, round 1, m 0 this gives game 1009 in 201, round 2, entries 305 and
                // 307, at 09:30 on table 3. Each game is 3:1; counted for RefID1, the first two of
                // each group come out ahead, and they are the four entered in the final round.
                games << QStringLiteral("(%1, %2, %3, %4, %5, %6, 3, 1, %7, %8, NULL)")
                             .arg(id)
                             .arg(200 + group)
                             .arg(round + 1)
                             .arg(m + 1 + 0)
                             .arg(301 + group * 4 + pairs[round][m][0])
                             .arg(301 + group * 4 + pairs[round][m][1])
                             .arg(time, table);
            }
    // Both semifinals name 1103 as the winner's next game. Only this one has a result, and 1103
    // still has no entries.
    games << QStringLiteral("(1101, 202, 1, 1, 311, 312, 3, 1, %1, 1, 1103)").arg(TwoDaysSqlTime(1, 11, 0));
    games << QStringLiteral("(1102, 202, 1, 2, 313, 314, NULL, NULL, %1, 2, 1103)").arg(TwoDaysSqlTime(1, 11, 0));
    games << QStringLiteral("(1103, 202, 2, 1, NULL, NULL, NULL, NULL, %1, 1, NULL)").arg(TwoDaysSqlTime(1, 12, 0));
    // Neighbours in entry order meet, and two games in a row feed one of the next round: m = 3 is
    // game 1204, entries 327 and 328, on table 4, its winner going to 1210.
    for (int m = 0; m < 8; ++m)
        games << QStringLiteral("(%1, 203, 1, %2, %3, %4, NULL, NULL, %5, %6, %7)")
                     .arg(1201 + m)
                     .arg(m + 1)
                     .arg(321 + 2 * m)
                     .arg(322 + 2 * m)
                     .arg(TwoDaysSqlTime(2, 9, 0))
                     .arg(m + 1)
                     .arg(1209 + m / 2);
    // The same halving leads games 1209 and 1210 to 1213, and 1211 and 1212 to 1214.
    for (int m = 0; m < 4; ++m)
        games << QStringLiteral("(%1, 203, 2, %2, NULL, NULL, NULL, NULL, %3, %4, %5)")
                     .arg(1209 + m)
                     .arg(m + 1)
                     .arg(TwoDaysSqlTime(2, 10, 0))
                     .arg(m + 1)
                     .arg(1213 + m / 2);
    // From here on the games have neither time nor table.
    games << QStringLiteral("(1213, 203, 3, 1, NULL, NULL, NULL, NULL, NULL, NULL, 1215)");
    games << QStringLiteral("(1214, 203, 3, 2, NULL, NULL, NULL, NULL, NULL, NULL, 1215)");
    games << QStringLiteral("(1215, 203, 4, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    games << QStringLiteral("(1301, 204, 1, 1, 341, 342, NULL, NULL, NULL, NULL, NULL)");
    games << QStringLiteral("(1302, 204, 1, 2, 343, 344, NULL, NULL, NULL, NULL, NULL)");
    // The rows above hold 11 values for 13 columns. The last two, both 0, go in before the closing
    // bracket, so each row must end with it.
    for (QString& g : games)
        g.insert(g.size() - 1, QStringLiteral(", 0, 0"));
    sql << QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, "
                          "StartTime, PlannedTable1, WinnerMatchID, OnlyForClickTT, ResultTakenOver) VALUES %1;")
               .arg(games.join(QLatin1Char(',')));
    return sql.join(QLatin1Char('\n'));
}

}  // namespace zortest
