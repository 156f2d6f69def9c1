#pragma once
// A Swiss stage of four with round 1 played (301 and 303 won); rounds 2 and 3
// are empty rows. Raw SQL for a file made from the template.

namespace zortest {

inline constexpr const char* kSwissRoundOnePlayed = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, RoundCnt, CompType, Status) VALUES (3, 'Swiss', 'Swiss', 3, 3, 1, 3, 0, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, RoundCnt, Status) VALUES (31, 'Gruppe 1', 3, 1, 4, 3, 2);
INSERT INTO Clubs (ID, Name) VALUES (1, 'TTC Au'), (2, 'TTC Berg'), (3, 'TTC Dorf'), (4, 'TTC Eck');
INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES (1, 'A', 'a', 1), (2, 'B', 'b', 2), (3, 'C', 'c', 3), (4, 'D', 'd', 4);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position, Present, OnWaitingList) VALUES
  (301, 'A', 3, 31, 1, 1, -1, 0), (302, 'B', 3, 31, 2, 2, -1, 0), (303, 'C', 3, 31, 3, 3, -1, 0), (304, 'D', 3, 31, 4, 4, -1, 0);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, Set1Lost, Priority) VALUES
  (3001, 31, 1, 1, 301, 302, 3, 1, 11, 5, 1), (3002, 31, 1, 2, 303, 304, 3, 0, 11, 7, 2),
  (3003, 31, 2, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL), (3004, 31, 2, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (3005, 31, 3, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL), (3006, 31, 3, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
)";

}  // namespace zortest
