#pragma once
#include "ui/UiOnly.h"
// The draw sheets' part of the program: the interactive draw-sheet view and the
// "Spielplan" options page.

class CUiRegistry;

namespace drawsheets {

void RegisterUi(CUiRegistry& registry);

}  // namespace drawsheets
