#pragma once
#include "ui/UiOnly.h"
// The program window's parts in one place: every part registers its dialogs
// and views with one call (its RegisterUi), and the shell adds its own.

class CUiRegistry;

namespace zor::shell {

// Calls each part's RegisterUi, then the shell's own (whose teams frame takes
// the views the others registered).
void RegisterProgramUi(CUiRegistry& registry);

// The shell's dialogs and option pages, and the teams frame once its two views exist.
void RegisterUi(CUiRegistry& registry);

}  // namespace zor::shell
