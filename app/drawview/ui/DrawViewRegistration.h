#pragma once
#include "ui/UiOnly.h"
// The draw view's part of the program window: its dialogs and option page, the draw view.

class CUiRegistry;

namespace drawview {

void RegisterUi(CUiRegistry& registry);

}  // namespace drawview
