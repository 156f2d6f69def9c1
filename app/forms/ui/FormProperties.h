#pragma once
#include "ui/UiOnly.h"
// The designer's one modeless property dialog: opened for the focus object
// (command 32888, a double click on an object, the context menus), it
// follows the focus while it shows. Whenever the view's objects may have
// been replaced (undo, redo, delete, cut, ungroup, new, open ...) it is
// re-targeted to the new focus object or closed, so it never keeps a pointer
// to an object that is gone. OK and Cancel only hide it; its screen position
// is kept for the next dialog, also of another kind.

#include "forms/props/ui/TextVarChoice.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <optional>

class CGraProperDlg;

namespace graphics {
class CDocFormDef;
class CGraObject;
}  // namespace graphics

namespace zor::forms {

class CFormEditor;
class IFormViewHost;

class CFormProperties : public QObject
{
    Q_OBJECT
public:
    // The form whose objects it shows, their editor, and the host whose window
    // parents it (as its QObject child) and whose page it redraws.
    CFormProperties(IFormViewHost& host, graphics::CDocFormDef& form, CFormEditor& editor);
    ~CFormProperties() override;

    // The text variables the text dialog offers (the certificate and receipt views').
    void SetVariables(const QList<TextVarChoice>& variables) { m_variables = variables; }
    const QList<TextVarChoice>& Variables() const { return m_variables; }

    // A focus object, and every selected object of its kind.
    bool CanShow() const;
    // The focus object's dialog, when CanShow.
    void ShowFocus();
    // Shows the dialog of object's kind for it and the selection; hides a
    // shown dialog when the selection mixes kinds.
    void Show(graphics::CGraObject* object);
    bool IsVisible() const;
    void Hide();
    // The dialog, shown or hidden; null when there is none.
    CGraProperDlg* Dialog() const;

    // The owner's signals: the objects may have been replaced; the selection
    // or the focus object changed.
    void OnObjectsReplaced();
    void OnFocusChanged();

private:
    void destroy();
    CGraProperDlg* make(int type, graphics::CGraObject* object);

    IFormViewHost& m_host;
    graphics::CDocFormDef& m_form;
    CFormEditor& m_editor;
    QList<TextVarChoice> m_variables;
    QPointer<CGraProperDlg> m_dlg;
    int m_type = 0;
    std::optional<QPoint> m_pos;
};

}  // namespace zor::forms
