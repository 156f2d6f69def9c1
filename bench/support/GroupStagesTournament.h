#pragma once
// The running tournament of the time plan and monitor benchmarks: 12 group
// stages of 125 x size entrants in 31 x size groups (two qualifiers a group,
// an elimination stage after each when followUps), started, with 32 x size
// tables, every group game planned table after table, a new time every 25
// minutes. Made with the tests' tournament maker. The same by players: a
// twelfth of them in each stage, 31 groups and 32 tables per 1,500 players.

#include "TournamentMaker.h"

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

}  // namespace zorbench
