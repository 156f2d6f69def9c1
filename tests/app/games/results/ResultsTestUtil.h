#pragma once
// Tournament files for the result entry tests: a single-elimination field
// of four with its tables, and a group of three, filled with plain inserts.

#include "app/progress/ProgressTestUtil.h"

namespace resultstest {

using progresstest::ProgressFile;

// 1001 (Anna Alt - Berta Bach, table 3) and 1002 (Clara Conrad - Dora Dahl)
// feed the final 1003 and the game for third place 1004. Tables 1 to 4;
// table 2 is blocked.
inline const char* const kKo4 = R"(
INSERT OR IGNORE INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (1, 'Alt', 'Anna', 7, 1), (2, 'Bach', 'Berta', 7, 1),
  (3, 'Conrad', 'Clara', 7, 0), (4, 'Dahl', 'Dora', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status) VALUES (1, 'Damen A', 'Damen A', 0, 3, 1, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 4, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'Alt, Anna', 1, 11, 1), (102, 'Bach, Berta', 1, 11, 2),
  (103, 'Conrad, Clara', 1, 11, 3), (104, 'Dahl, Dora', 1, 11, 4);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID, Table1, Printed) VALUES
  (1001, 11, 1, 1, 101, 102, 1003, 1004, 3, -1),
  (1002, 11, 1, 2, 103, 104, 1003, 1004, NULL, -1),
  (1003, 11, 2, 1, NULL, NULL, NULL, NULL, NULL, -1),
  (1004, 11, -1, 1, NULL, NULL, NULL, NULL, NULL, -1);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, NULL, 0, 0), (2, NULL, -1, 0), (3, 1001, 0, 0), (4, NULL, 0, 0);
)";

// A group of three (every game open); group games have no following games.
inline const char* const kGroup3 = R"(
INSERT OR IGNORE INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (5, 'Engel', 'Emil', 7, 0), (6, 'Fuchs', 'Fritz', 7, 0),
  (7, 'Gross', 'Gustav', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status) VALUES (2, 'Herren B', 'Herren B', 1, 2, 1, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (21, 'Gruppe 1', 2, 1, 3, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position) VALUES (201, 'Engel, Emil', 2, 21, 5, 1),
  (202, 'Fuchs, Fritz', 2, 21, 6, 2), (203, 'Gross, Gustav', 2, 21, 7, 3);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Printed) VALUES
  (2001, 21, 1, 1, 201, 202, -1), (2002, 21, 2, 1, 201, 203, -1), (2003, 21, 3, 1, 202, 203, -1);
)";

// Result and sets of a game as stored: "3:1 11:5,11:7,5:11,11:9" (sets left out when none).
inline QString Stored(ProgressFile& file, long game)
{
    return file.Game(
        game, QStringLiteral(
                  "IfNull(ResultWon, '') || ':' || IfNull(ResultLost, '') || rtrim(' ' || "
                  "IfNull(Set1Won || ':' || Set1Lost, '') || IfNull(',' || Set2Won || ':' || Set2Lost, '') || "
                  "IfNull(',' || Set3Won || ':' || Set3Lost, '') || IfNull(',' || Set4Won || ':' || Set4Lost, '') || "
                  "IfNull(',' || Set5Won || ':' || Set5Lost, '') || IfNull(',' || Set6Won || ':' || Set6Lost, '') || "
                  "IfNull(',' || Set7Won || ':' || Set7Lost, ''))"));
}

}  // namespace resultstest
