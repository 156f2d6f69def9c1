#pragma once
// The running tournament of the time plan and monitor benchmarks: 12 group
// stages of 125 x size entrants in 31 x size groups (two qualifiers a group,
// an elimination stage after each when followUps), started, with 32 x size
// tables, every group game planned table after table, a new time every 25
// minutes. Made with the tests' tournament maker. The same by players: a
// twelfth of them in each stage, 31 groups and 32 tables per 1,500 players.

#include "TournamentMaker.h"

#include <QList>

#include <memory>

namespace zorbench {

constexpr int kGroupStages = 12;

std::unique_ptr<tourney::TournamentMaker> MakeGroupStagesTournament(int size, bool followUps);

struct GroupStagesShape
{
    int entrants = 0;  // per stage
    int groups = 0;    // per stage
    int tables = 0;
};
GroupStagesShape GroupStagesOf(int players);
std::unique_ptr<tourney::TournamentMaker> MakeGroupStagesTournamentOf(int players, bool followUps);

// A tournament as the program makes it for a district: the assistant's classes, each with a singles
// ("Senioren 40 Einzel", "(Vorrunde)") of 20 to 40 groups of four and an elimination stage after it,
// as many as the players fill (classes again as draws A, B, ... beyond the fifteen), started and
// planned as above. The groups of each singles, in order:
QList<int> ClassStageGroups(int players);
std::unique_ptr<tourney::TournamentMaker> MakeClassesTournamentOf(int players);

}  // namespace zorbench
