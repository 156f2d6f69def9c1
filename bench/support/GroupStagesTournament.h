#pragma once
// The running tournament of the time plan and monitor benchmarks: 12 group
// stages of 125 x size entrants in 31 x size groups (two qualifiers a group,
// an elimination stage after each when followUps), started, with 32 x size
// tables, every group game planned table after table, a new time every 25
// minutes. Made with the tests' tournament maker.

#include "TournamentMaker.h"

#include <memory>

namespace zorbench {

constexpr int kGroupStages = 12;

std::unique_ptr<tourney::TournamentMaker> MakeGroupStagesTournament(int size, bool followUps);

}  // namespace zorbench
