#pragma once
#include "ui/UiOnly.h"
// The dialogs of the players views that core code asks through the UI port.

namespace zor {
class QtUiPort;
}

void RegisterPlayersDialogs(zor::QtUiPort& port);
