#pragma once
#include "ui/UiOnly.h"
// The game lists' part of the program window: their dialogs and option pages, the split frame of the three lists.

class CUiRegistry;

namespace games {

void RegisterUi(CUiRegistry& registry);

}  // namespace games
