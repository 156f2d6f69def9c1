#pragma once
#include "ui/UiOnly.h"
// The participants' part of the program window: their dialogs and option pages, the players views and the team players
// row of the teams frame.

class CUiRegistry;

namespace players {

void RegisterUi(CUiRegistry& registry);

}  // namespace players
