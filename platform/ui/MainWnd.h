#pragma once
#include "ui/UiOnly.h"
// The application's main window, as code below the shell sees it (documents
// set its title). The shell registers its window; without one there is none.

class QWidget;

// The main window, or null when none is registered (or it was destroyed).
QWidget* AfxGetMainWnd();
// Registers the main window (not owned); null removes it.
void AfxSetMainWnd(QWidget* window);
