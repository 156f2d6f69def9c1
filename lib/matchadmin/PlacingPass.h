#pragma once
// What one placing pass of an elimination stage reads once and uses for every
// entrant it places: the standings of each bracket (entries and games), whether
// the competition plays matches for ranks, and the games of its later brackets.
// Only entry rows are written during a pass, so the games stay as read; an
// entrant's own row is read again before its sums are computed.

#include "matchadmin/Standings.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace zor::matchadmin {

struct PlacingPass
{
    // by sub-competition and play mode
    std::map<std::pair<long, int>, std::unique_ptr<zor::standings::CStandings>> standings;
    std::map<long, bool> forRanks;                                                 // by sub-competition
    std::map<long, std::vector<std::vector<zor::standings::Game>>> laterBrackets;  // by sub-competition
};

}  // namespace zor::matchadmin
