#pragma once
#include "ui/UiOnly.h"
// Every named dialog of the program, registered with its UI port in one place,
// so that the program and the test that opens each of them agree.

namespace zor {
class QtUiPort;
}

void RegisterProgramDialogs(zor::QtUiPort& port);
