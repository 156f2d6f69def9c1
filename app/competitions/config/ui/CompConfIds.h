#pragma once
#include "ui/UiOnly.h"
// Template and control ids of res/competitions/compconfig.rc. A row r of the
// assistant's pages uses the row's first id + r.

namespace zor::compconf::idc {

constexpr unsigned kIndivDialog = 265;
constexpr unsigned kTeamDialog = 266;
constexpr unsigned kTeamKindDialog = 351;
constexpr unsigned kPlaySystemDialog = 303;
constexpr unsigned kTeamPlaySystemDialog = 319;
constexpr unsigned kIndivPage = 519;
constexpr unsigned kTeamPage = 525;



// Shown only for mixed teams.
constexpr int kMixedTeamControls[] = {1403, 1531, 1641, 1642, 1643, 1644, 1645, 1646, 1647, 1648};

}  // namespace zor::compconf::idc
