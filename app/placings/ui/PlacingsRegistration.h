#pragma once
#include "ui/UiOnly.h"
// The placings' part of the program window: the results view and the winner list.

class CUiRegistry;

namespace placings {

void RegisterUi(CUiRegistry& registry);

}  // namespace placings
