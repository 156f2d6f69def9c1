#pragma once
#include "ui/UiOnly.h"
// The printing part of the program window: the print dialogs.

class CUiRegistry;

namespace printing {

void RegisterUi(CUiRegistry& registry);

}  // namespace printing
