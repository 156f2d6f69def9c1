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

constexpr int TeamKind = 1399;
constexpr int TeamSystem = 1400;
constexpr int RowLabel = 1401;
constexpr int System = 1404;
constexpr int WinSets = 1407;
constexpr int AnswerLabel = 1410;
constexpr int TakeOverYes = 1413;
constexpr int TakeOverNo = 1416;
constexpr int LooserYes = 1419;
constexpr int LooserNo = 1422;
constexpr int Placement = 1425;
constexpr int DevMode = 1732;
constexpr int DevNumber = 1735;
constexpr int QuestionSystem = 1385;
constexpr int QuestionTakeOver = 1387;
constexpr int QuestionLooser = 1388;
constexpr int QuestionPlacement = 1389;
constexpr int Name = 1108;
constexpr int ApplyFurther = 1118;

constexpr int Tables = 1485;
constexpr int NoDoubles = 1664;
constexpr int EndAtPoint = 1196;
constexpr int EndAfterAll = 1197;

constexpr int Games = 1013;
constexpr int TeamSize = 1068;
constexpr int Delete = 1320;
constexpr int SystemName = 1529;
constexpr int Doubles = 1530;
constexpr int Mixed = 1531;
constexpr int MixedTeams = 1640;
constexpr int Men = 1643;
constexpr int Women = 1644;
constexpr int MenDoubles = 1647;
constexpr int WomensDoubles = 1648;
// Shown only for mixed teams.
constexpr int kMixedTeamControls[] = {1403, 1531, 1641, 1642, 1643, 1644, 1645, 1646, 1647, 1648};

}  // namespace zor::compconf::idc
