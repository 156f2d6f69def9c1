#include "ui/MainWnd.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget>& mainWindow()
{
    static QPointer<QWidget> window;
    return window;
}
}  // namespace

QWidget* AfxGetMainWnd()
{
    return mainWindow().data();
}

void AfxSetMainWnd(QWidget* window)
{
    mainWindow() = window;
}
