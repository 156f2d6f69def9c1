#pragma once
#include "ui/UiOnly.h"
// While a modal box or dialog is open it has the keyboard; when it closes,
// Qt gives the focus back to what the main window remembers, and where that
// widget went meanwhile (a list's cell editor ended by the box) to the first
// widget of the window's focus chain: the first MDI child's first field. The
// keys typed next would land there. A CFocusReturn around the modal run puts
// the focus back on the widget that had it, or on its nearest ancestor that
// still takes it, with that widget's MDI child in front.

#include <QList>
#include <QPointer>
#include <QWidget>

namespace zor {

class CFocusReturn
{
public:
    CFocusReturn();
    ~CFocusReturn();
    CFocusReturn(const CFocusReturn&) = delete;
    CFocusReturn& operator=(const CFocusReturn&) = delete;

private:
    QList<QPointer<QWidget>> m_chain;  // the focus widget, then its ancestors up to its window
};

}  // namespace zor
