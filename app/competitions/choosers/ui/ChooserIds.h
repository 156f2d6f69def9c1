#pragma once
#include "ui/UiOnly.h"
// Templates and control ids of the choosers (res/competitions/choosers.rc).

namespace zor::choosers::idc {

constexpr unsigned kClassesDialog = 392;
constexpr unsigned kCompetitionsDialog = 190;

}  // namespace zor::choosers::idc
