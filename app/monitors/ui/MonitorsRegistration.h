#pragma once
#include "ui/UiOnly.h"
// The monitors' part of the program: the monitor view.

class CUiRegistry;

namespace monitors {

void RegisterUi(CUiRegistry& registry);

}  // namespace monitors
