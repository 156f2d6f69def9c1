/*
 * Looks up the registered main window part and returns its window.
 */
#include "ui/MainWnd.h"

QWidget* AfxGetMainWnd()
{
    const CMainWindowPart* part = zor::CProgram::Current().Find<CMainWindowPart>();
    return part ? part->Window() : nullptr;
}
