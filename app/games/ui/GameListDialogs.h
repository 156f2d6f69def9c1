#pragma once
#include "ui/UiOnly.h"
// The dialogs the game lists ask through the UI port: the competition
// chooser, the print options, the play system of blank match sheets; and the
// "Spiele" option pages.

namespace zor {
class QtUiPort;
}

void RegisterGameListDialogs(zor::QtUiPort& port);
