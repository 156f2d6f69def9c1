#pragma once
#include "ui/UiOnly.h"
// The dialogs the classes list asks through the UI port.

namespace zor {
class QtUiPort;
}

void RegisterClassDialogs(zor::QtUiPort& port);
