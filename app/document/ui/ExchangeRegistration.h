#pragma once
#include "ui/UiOnly.h"
// The exchange subsystem's part of the program's user interface.

class CUiRegistry;

namespace exchange {

void RegisterUi(CUiRegistry& registry);

}  // namespace exchange
