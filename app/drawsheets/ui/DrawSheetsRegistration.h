#pragma once
#include "ui/UiOnly.h"
// The draw sheets' windows in the program: the interactive draw-sheet view.

class CUiRegistry;

namespace drawsheets {

void RegisterUi(CUiRegistry& registry);

}  // namespace drawsheets
