#pragma once
#include "ui/UiOnly.h"
// The time plan's part of the program: its view and its dialogs.

class CUiRegistry;

namespace timeplan {

void RegisterUi(CUiRegistry& registry);

}  // namespace timeplan
