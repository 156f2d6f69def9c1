#pragma once
#include "ui/UiOnly.h"
// The tournament's part of the program window: its dialogs, the tournament view and the overview.

class CUiRegistry;

namespace tournament {

void RegisterUi(CUiRegistry& registry);

}  // namespace tournament
