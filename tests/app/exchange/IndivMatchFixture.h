/*
 * Builds a complete little tournament as one string of SQL statements and runs it in a single call
 * at the end. Date and Game only return text: a numeric literal and a finished INSERT. Write
 * strings these together with fixed rows, parents before the rows that refer to them. The IDs are
 * literals that link the tables, so changing one means changing its references further down.
 */
#pragma once
// A small individual tournament with played games, for the export and the
// import of matches: "Herren Einzel" in two groups of two, then an
// elimination of four with a third-place game; "Damen Einzel" an
// elimination of three (one bye). One game was played only for the
// tournament; one entry is not registered; one has no player identifier.

#include "support/RawSql.h"

#include "ole/OleDateTime.h"

#include <QString>
#include <QStringList>

namespace xmlfixture {

// Gives the day count with the time as its fraction, so 1 May 2026 10:00 becomes 46143.4166666667.
// QString::number ignores the locale and writes a decimal point; a decimal comma would split the
// number in two inside a VALUES list.
inline QString Date(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QString::number(double(COleDateTime(y, mo, d, h, mi, 0)), 'f', 10);
}

// One game: id, sub-competition, round, number, entries (0: none), result and sets ("11-5 9-11 ...").
inline QString Game(int id, int sub, int round, int nr, int a, int b, int won, int lost, const QString& sets,
                    const QString& more = QString(), const QString& moreValues = QString())
{
    // The two lists run in parallel: whatever is appended to one needs its partner in the other,
    // or columns and values shift. Values go in unquoted, so only numbers and NULL fit.
    QStringList names = {"ID", "SubCompID", "Round", "MatchNum", "RefID1", "RefID2", "ResultWon", "ResultLost"};
    QStringList values = {QString::number(id),
                          QString::number(sub),
                          QString::number(round),
                          QString::number(nr),
                          a ? QString::number(a) : QStringLiteral("NULL"),
                          b ? QString::number(b) : QStringLiteral("NULL"),
                          QString::number(won),
                          QString::number(lost)};
    // An empty text yields no pairs, so the INSERT leaves the set columns out. The result is not
    // derived from the sets; the caller has to keep both in agreement.
    const QStringList pairs = sets.split(u' ', Qt::SkipEmptyParts);
    for (int i = 0; i < pairs.size(); ++i) {
        // "11-5 9-11" gives Set1Won 11, Set1Lost 5, Set2Won 9, Set2Lost 11.
        names << QStringLiteral("Set%1Won").arg(i + 1) << QStringLiteral("Set%1Lost").arg(i + 1);
        values << pairs[i].section(u'-', 0, 0) << pairs[i].section(u'-', 1, 1);
    }
    // Splitting an empty string would still give one empty item and leave a stray comma in the
    // statement. Both extra lists need the same number of items in the same order.
    if (!more.isEmpty()) {
        names << more.split(u',');
        values << moreValues.split(u',');
    }
    return QStringLiteral("INSERT INTO Games (%1) VALUES (%2);").arg(names.join(u','), values.join(u','));
}

// Fills the tournament file at path (its configuration record exists).
inline void Write(const QString& path)
{
    QString sql =
        QStringLiteral("UPDATE Configuration SET TourneyName = 'Kreismeisterschaften 2026', TourneyStartDate = %1, "
                       "TourneyEndDate = %2, TourneyID = 'T-4711', TableCount = 4, WinSets = 3, TourneyCity = 'Bonn', "
                       "TourneyLocationName = 'Sporthalle Nord', "
                       "XmlDocType = 'https://example.org/dtd/TournamentPortal.dtd';")
            .arg(Date(2026, 5, 1), Date(2026, 5, 2));
    // The ampersand in a club name has to be escaped in XML, and the umlauts depend on the right
    // encoding.
    sql +=
        "INSERT INTO Classes (ID, Name, GroupCode, SingleCompetition) VALUES (1, 'Herren', 0, -1), (2, 'Damen', 1, -1);"
        "INSERT INTO Clubs (ID, Name, ClubNum, Federation, Region, District) VALUES "
        "(1, 'TTC Grün-Weiß Bonn', '101', 'WTTV', 'Köln', 'Bonn'), (2, 'SV Beuel & Co', '102', 'WTTV', 'Köln', "
        "'Bonn');";
    // The one date replaces every %1, so all eight persons share a birth date.
    sql += QStringLiteral(
               "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, Sex, TTRValue, LicenseNum, InternalNum, "
               "BirthDate, Announced) VALUES "
               "(1, 'Muster', 'Max', 1, 1, 1, 1400, 'L1', 'NU1', %1, -1),"
               "(2, 'Beispiel', 'Bernd', 2, 1, 1, 1300, 'L2', 'NU2', %1, -1),"
               "(3, 'Mann', 'Otto', 1, 1, 1, 1200, 'L3', 'NU3', %1, -1),"
               "(4, 'Klein', 'Karl', 2, 1, 1, 1100, 'L4', 'NU4', %1, -1),"
               "(5, 'Muster', 'Erika', 1, 2, 0, 1350, 'L5', 'NU5', %1, -1),"
               "(6, 'Groß', 'Gabi', 2, 2, 0, 1250, 'L6', 'NU6', %1, -1),"
               "(7, 'Lang', 'Lea', 1, 2, 0, 1150, 'L7', 'NU7', %1, -1),"
               "(8, 'Spät', 'Sina', 2, 2, 0, 1050, 'L8', 'NU8', %1, -1);")
               .arg(Date(1990, 1, 1));
    sql +=
        QStringLiteral(
            "INSERT INTO Competitions (ID, Name, ClassID, CompType, PlayMode, WinSets, NextCompID, Status, GroupCnt, "
            "ParticipCnt, NextPlayMode, NextMatch3rdRank, NextWinSets, TourneyStage, TourneyStageText, AgeGroup, "
            "CommonName, StartDate, Match3rdRank, MatchesForRanks) VALUES "
            "(1, 'Herren Einzel (Vorrunde)', 1, 0, 1, 3, NULL, 1, 2, 4, 0, -1, 3, 1, 'Vorrunde', 'Herren', "
            "'Herren Einzel', %1, 0, NULL),"
            "(2, 'Herren Einzel (Endrunde)', 1, 0, 0, 3, NULL, 1, NULL, 4, NULL, 0, NULL, 2, 'Endrunde', 'Herren', "
            "'Herren Einzel', %1, -1, 0),"
            "(3, 'Damen Einzel', 2, 0, 0, 3, NULL, 1, NULL, 3, NULL, 0, NULL, NULL, NULL, 'Damen', "
            "'Damen Einzel', %2, 0, NULL);")
            .arg(Date(2026, 5, 1, 10, 0), Date(2026, 5, 2, 9, 0));
    // The first stage names its follow-up once that is there.
    sql += "UPDATE Competitions SET NextCompID = 2 WHERE ID = 1;";
    // The last row has three participants in a field of four, which leaves room for the bye.
    sql +=
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status, FieldSize, FirstPlace) VALUES "
        "(1, 'Gruppe 1', 1, 1, 2, 1, NULL, NULL), (2, 'Gruppe 2', 1, 2, 2, 1, NULL, NULL),"
        "(3, 'KO', 2, NULL, 4, 1, 4, NULL), (4, 'KO', 3, NULL, 3, 1, 4, NULL);";
    // Games refer to these entry IDs, not to persons: Max is entry 1 in the group and entry 5 in
    // the final stage. The women's positions are 1, 3 and 4, so entry 9 has no opponent at
    // position 2. Entry 12 has no position and is not among the three participants counted above.
    sql +=
        "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position, Rank, TTRValue, Present, PlayerID, "
        "Registered) VALUES "
        "(1, 'Muster, Max', 1, 1, 1, 1, 1, 1400, -1, 'PLAYER1', -1),"
        "(2, 'Beispiel, Bernd', 2, 1, 1, 2, 2, 1300, -1, 'PLAYER2', -1),"
        "(3, 'Mann, Otto', 3, 1, 2, 1, 1, 1200, -1, 'PLAYER3', -1),"
        "(4, 'Klein, Karl', 4, 1, 2, 2, 2, 1100, -1, 'PLAYER4', -1),"
        "(5, 'Muster, Max', 1, 2, 3, 1, 1, 1400, -1, 'PLAYER1', -1),"
        "(6, 'Klein, Karl', 4, 2, 3, 2, 3, 1100, -1, 'PLAYER4', -1),"
        "(7, 'Mann, Otto', 3, 2, 3, 3, 2, 1200, -1, 'PLAYER3', -1),"
        "(8, 'Beispiel, Bernd', 2, 2, 3, 4, 4, 1300, -1, 'PLAYER2', -1),"
        "(9, 'Muster, Erika', 5, 3, 4, 1, 1, 1350, -1, 'PLAYER5', -1),"
        "(10, 'Groß, Gabi', 6, 3, 4, 3, 2, 1250, -1, 'PLAYER6', -1),"
        "(11, 'Lang, Lea', 7, 3, 4, 4, 3, 1150, -1, NULL, -1),"
        "(12, 'Spät, Sina', 8, 3, NULL, NULL, NULL, 1050, 0, 'PLAYER8', 0);";
    sql += Game(1, 1, 1, 1, 1, 2, 3, 1, "11-5 9-11 11-7 11-8", "StartTime", Date(2026, 5, 1, 10, 0));
    sql += Game(2, 2, 1, 1, 3, 4, 3, 0, "11-3 11-4 11-5");
    // Same pairing as the game before with the sides swapped, so 0:3 is again a win for entry 3.
    // It has no set scores.
    sql += Game(3, 2, 1, 2, 4, 3, 0, 3, "", "OnlyForTourney", "-1");
    // The extra values are IDs of games added below: the winner goes to game 6, the loser to game
    // 7.
    sql += Game(4, 3, 1, 1, 5, 6, 3, 2, "11-9 5-11 11-8 8-11 11-9", "WinnerMatchID,LooserMatchID", "6,7");
    sql += Game(5, 3, 1, 2, 7, 8, 3, 1, "12-10 11-13 11-6 11-4", "WinnerMatchID,LooserMatchID", "6,7");
    sql += Game(6, 3, 2, 1, 5, 7, 3, 0, "11-1 11-2 11-3");
    // Round -1 holds the two semifinal losers, entries 6 and 8; the outcome matches their ranks 3
    // and 4.
    sql += Game(7, 3, -1, 1, 6, 8, 3, 1, "11-7 11-7 7-11 11-7");
    // The bye: no second entry and no sets, yet a 3:0 result that takes entry 9 on to game 10.
    sql += Game(8, 4, 1, 1, 9, 0, 3, 0, "", "WinnerMatchID", "10");
    sql += Game(9, 4, 1, 2, 10, 11, 3, 2, "11-6 6-11 11-6 6-11 11-6", "WinnerMatchID", "10");
    sql += Game(10, 4, 2, 1, 9, 10, 3, 0, "11-9 11-9 11-9");
    zortest::ExecRaw(path, sql);
}

}  // namespace xmlfixture
