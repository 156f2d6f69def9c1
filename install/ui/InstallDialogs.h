#pragma once
#include "ui/UiOnly.h"
// The dialogs of the installation tools on the Qt port.

namespace zor {
class QtUiPort;
}

void RegisterInstallDialogs(zor::QtUiPort& port);
