#pragma once
// A team tournament for the line-up tests: team 1 (persons 1-4, substitute 9,
// standard line-up 21) and team 2 (persons 5-8, no standard) meet in team
// match 100 (line-ups 21 and 22) and team match 101 (no line-ups yet) of
// competition 1, play system 8 (four singles, two doubles). Tables 1-4, table
// 2 blocked, table 4 held by team match 102.

#include "app/progress/ProgressTestUtil.h"

namespace lineuptest {

using progresstest::ProgressFile;

inline const char* const kTeams = R"(
INSERT INTO Teams (ID, Name, TeamSelectionID, Active) VALUES (1, 'TTC Eins', 21, 0), (2, 'TSV Zwei', NULL, 0),
  (3, 'SV Drei', NULL, 0);
INSERT INTO Persons (ID, Name, PreName, TTRValue, Sex, TeamID, Active) VALUES
  (1, 'Adam', 'A', 1601, 1, 1, 0), (2, 'Bauer', 'B', 1502, 1, 1, 0), (3, 'Clas', 'C', 1403, 1, 1, 0),
  (4, 'Dorn', 'D', 1304, 1, 1, 0), (9, 'Igel', 'I', NULL, 1, 1, 0),
  (5, 'Eber', 'E', 1505, 1, 2, 0), (6, 'Fink', 'F', 1506, 1, 2, 0), (7, 'Graf', 'G', 1507, 1, 2, 0),
  (8, 'Hahn', 'H', 1508, 1, 2, 0);
INSERT INTO Competitions (ID, Name, CommonName, CompType, PlayMode, TeamPlaySystem, WinSets, GroupCnt, Status)
  VALUES (1, 'Herren', 'Herren', 3, 1, 8, 3, 1, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt) VALUES (10, 'Gruppe', 1, 1, 3);
INSERT INTO CompTeams (ID, Name, PartID1, CompID, SubCompID) VALUES (11, 'TTC Eins', 1, 1, 10),
  (12, 'TSV Zwei', 2, 1, 10), (13, 'SV Drei', 3, 1, 10);
INSERT INTO TeamSelections (ID, Single1_ID, Single2_ID, Single3_ID, Single4_ID, Double1_ID1, Double1_ID2,
  Double2_ID1, Double2_ID2, TeamID) VALUES (21, 1, 2, 3, 4, 1, 2, 3, 4, 1), (22, 5, 6, 7, 8, 5, 6, 7, 8, 2);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, TeamSelectionID1, TeamSelectionID2, Table1,
  OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver) VALUES
  (100, 10, 1, 1, 11, 12, 21, 22, NULL, 0, 0, 0, 0),
  (101, 10, 2, 1, 11, 12, NULL, NULL, NULL, 0, 0, 0, 0),
  (102, 10, 3, 1, 12, 13, NULL, NULL, 4, 0, 0, 0, 0);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, NULL, 0, 0), (2, NULL, -1, 0), (3, NULL, 0, 0),
  (4, 102, 0, 0);
)";

// The positions of a line-up record as "1 2 3 4 | 1 2 3 4" (singles | pairs), "" when missing.
inline QString Positions(ProgressFile& file, long id)
{
    return file.Text(
        QStringLiteral("SELECT IfNull(Single1_ID,0)||' '||IfNull(Single2_ID,0)||' '||IfNull(Single3_ID,0)||' '||"
                       "IfNull(Single4_ID,0)||' | '||IfNull(Double1_ID1,0)||' '||IfNull(Double1_ID2,0)||' '||"
                       "IfNull(Double2_ID1,0)||' '||IfNull(Double2_ID2,0) FROM TeamSelections WHERE ID = %1")
            .arg(id));
}

}  // namespace lineuptest
