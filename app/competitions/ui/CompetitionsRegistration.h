#pragma once
#include "ui/UiOnly.h"
// The competitions' part of the program window: their dialogs, the Swiss option pages, the classes and competitions
// views.

class CUiRegistry;

namespace competitions {

void RegisterUi(CUiRegistry& registry);

}  // namespace competitions
