#pragma once
#include "ui/UiOnly.h"
// Services that a lower folder asks through a hook and a higher one carries
// out: the list views' printer set-up (printing) and the classes and
// competitions views' merge and split commands (assistant). The application
// installs them when it starts.

void InstallSubsystemHooks();
