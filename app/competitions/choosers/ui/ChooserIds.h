#pragma once
#include "ui/UiOnly.h"
// Templates and control ids of the choosers (res/competitions/choosers.rc).

namespace zor::choosers::idc {

constexpr unsigned kClassesDialog = 392;
constexpr unsigned kCompetitionsDialog = 190;
constexpr int Classes = 1730;
constexpr int SelectAll = 1113;
constexpr int Columns = 1331;
constexpr int Competitions = 1112;
constexpr int OnlySingles = 1114;
constexpr int OnlyDoubles = 1115;
constexpr int OnlyMixed = 1116;

}  // namespace zor::choosers::idc
