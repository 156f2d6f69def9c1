#pragma once
#include "ui/UiOnly.h"
// The clubs and teams subsystem hands the shell its views and dialogs.

class CUiRegistry;

namespace clubs {

void RegisterUi(CUiRegistry& registry);

}  // namespace clubs
