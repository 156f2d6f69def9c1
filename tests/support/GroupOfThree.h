#pragma once
// A group of three players of "Herren" for tests that play two computers on
// one file: game 2001 at table 1, games 2002 and 2003 wait, table 2 free.

#include <QFileInfo>
#include <QString>
#include <QThread>

namespace zortest {

inline constexpr const char* kGroupOfThreeSql = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (3, 'Conrad', 'Carl', 7, 1), (4, 'Dahl', 'Dirk', 7, 1),
  (5, 'Engel', 'Emil', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status) VALUES
  (1, 'Herren', 'Herren', 1, 3, 1, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, Status) VALUES
  (12, 'Gruppe 1', 1, 1, 3, 1, 2);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position) VALUES
  (103, 'Conrad, Carl', 1, 12, 3, 1), (104, 'Dahl, Dirk', 1, 12, 4, 2), (105, 'Engel, Emil', 1, 12, 5, 3);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Priority, Printed, Table1) VALUES
  (2001, 12, 1, 1, 103, 104, 0, 0, 1), (2002, 12, 2, 1, 103, 105, 0, 0, NULL), (2003, 12, 3, 1, 104, 105, 0, 0, NULL);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, 2001, 0, 0), (2, NULL, 0, 0);
)";

// Waits up to a minute for another process to make the file (a handshake).
inline bool WaitForFile(const QString& file)
{
    for (int i = 0; i < 12000 && !QFileInfo::exists(file); ++i)
        QThread::msleep(5);
    return QFileInfo::exists(file);
}

}  // namespace zortest
