#pragma once
#include "ui/UiOnly.h"
// The form designer's windows and dialogs for the shell.

class CUiRegistry;

namespace forms {

void RegisterUi(CUiRegistry& registry);

}  // namespace forms
