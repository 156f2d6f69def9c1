#pragma once
#include "ui/UiOnly.h"
// What a part of the form designer asks of the window that shows the page:
// where the page lies on screen, the text typed in place, and that the form
// changed. The part is handed the form, its editor and the settings it works
// on directly; the designer view answers through its page host (DocFormView.cpp).

#include "forms/FormZoom.h"

#include <QPoint>
#include <QSize>

class QLineEdit;
class QMenu;

namespace zor::canvas {
class CCanvasMapping;
}

namespace zor::forms {

class CFormCanvas;

class IFormPageHost
{
public:
    // The page's widget (drawn again, cursor, menus); null before it is made.
    virtual CFormCanvas* Canvas() const = 0;
    virtual ZoomState Zoom() const = 0;
    // The page at the zoom (0.01 mm, scaled).
    virtual QSize DrawSize() const = 0;
    // The mapping of the page on screen, and client pixels to form units.
    virtual zor::canvas::CCanvasMapping ScreenMapping() const = 0;
    virtual QPoint ClientToScaled(QPoint client) const = 0;
    virtual QPoint ClientToForm(QPoint client) const = 0;
    virtual QPoint OffsetToForm(QPoint offset) const = 0;

    // The text typed in place: its editor while open, a new text at a point,
    // taking the typed text, closing without it.
    virtual QLineEdit* TextEditor() const = 0;
    virtual void BeginNewText(QPoint point) = 0;
    virtual void EndTextEdit() = 0;
    virtual void DestroyTextEditor() = 0;

    // Before a change: a copy for undo. After one: the objects may have been
    // replaced, or the form changed without an undo step of its own.
    virtual void SaveUndoState() = 0;
    virtual void ObjectsChanged() = 0;
    virtual void MarkModified() = 0;
    // The selection or the focus object changed (a property dialog follows it).
    virtual void FocusChanged() = 0;
    // A context menu over the page, on the view's command route.
    virtual void ExecPopup(QMenu& menu, QPoint global) = 0;

protected:
    IFormPageHost() = default;
    ~IFormPageHost() = default;
    IFormPageHost(const IFormPageHost&) = delete;
    IFormPageHost& operator=(const IFormPageHost&) = delete;
};

}  // namespace zor::forms
