#pragma once
#include "ui/UiOnly.h"
// The shell's dialogs that core code asks through the UI port.

namespace zor {
class QtUiPort;
}

// Registers the question box, the value dialogs, the options sheet and the
// restore dialog with the program's port, and the shell's own option pages.
void RegisterShellDialogs(zor::QtUiPort& port);

namespace zor::shell {
// The shell's own option pages: tab 7 (backup) and tab 9 (extended).
void RegisterShellOptionsPages();
}  // namespace zor::shell
