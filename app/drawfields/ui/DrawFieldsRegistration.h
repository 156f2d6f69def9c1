#pragma once
#include "ui/UiOnly.h"
// The draw fields' part of the program window: their dialogs.

class CUiRegistry;

namespace drawfields {

void RegisterUi(CUiRegistry& registry);

}  // namespace drawfields
