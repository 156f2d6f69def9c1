#pragma once
#include "ui/UiOnly.h"
// Keeps a report list's closed cell editors alive while something holds them:
// a cell check or a commit the view is deciding on runs a message box's nested
// event loop, and the handlers still on the stack may touch the editors closed
// meanwhile. Those are only hidden; the last release deletes them.

#include <QList>
#include <QPointer>

class CCtrlElem;

class CRepEditorHolds
{
public:
    void Hold() { ++m_holds; }
    void Release();
    // An editor taken off the row: deleted later, or kept until the last release.
    void Close(CCtrlElem* editor);

private:
    int m_holds = 0;
    QList<QPointer<CCtrlElem>> m_closed;
};
