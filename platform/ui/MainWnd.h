#pragma once
#include "ui/UiOnly.h"
// The application's main window, as code below the shell sees it (documents
// set its title). The window hands itself to the program while it lives
// (a `CMainWindowPart` member); without one there is none.

#include "runtime/Program.h"

#include <QPointer>
#include <QWidget>

// Makes `window` the program's main window while it lives.
class CMainWindowPart
{
public:
    explicit CMainWindowPart(QWidget* window) : m_window(window) {}
    QWidget* Window() const { return m_window.data(); }

private:
    QPointer<QWidget> m_window;
    zor::ProgramPart<CMainWindowPart> m_inFront{this};
};

// The main window, or null when none is registered (or it was destroyed).
QWidget* AfxGetMainWnd();
