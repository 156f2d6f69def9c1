#pragma once
#include "ui/UiOnly.h"
// The assistant's part of the program window: the merge and split dialogs.

class CUiRegistry;

namespace assistant {

void RegisterUi(CUiRegistry& registry);

}  // namespace assistant
