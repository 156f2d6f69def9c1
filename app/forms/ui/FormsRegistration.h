#pragma once
#include "ui/UiOnly.h"
// The form designer's part of the program window: the receipt form view.

class CUiRegistry;

namespace forms {

void RegisterUi(CUiRegistry& registry);

}  // namespace forms
