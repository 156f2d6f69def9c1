#include "forms/ui/FormProperties.h"

#include "forms/FormEditor.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormViewHost.h"

#include "forms/props/ui/GraGroupProperDlg.h"
#include "forms/props/ui/PropertyDialogs.h"
#include "forms/props/ui/TextProperDlg.h"
#include "graphics/DocFormDef.h"
#include "graphics/GraObject.h"
#include "graphics/ObjectTracker.h"

namespace zor::forms {

using graphics::CGraObject;

CFormProperties::CFormProperties(IFormViewHost& host, graphics::CDocFormDef& form, CFormEditor& editor)
    : QObject(host.Window()), m_host(host), m_form(form), m_editor(editor)
{}

CFormProperties::~CFormProperties()
{
    delete m_dlg.data();
}

bool CFormProperties::CanShow() const
{
    const CGraObject* focus = m_editor.FocusObject();
    return focus && m_form.IsOneTypeSelection(focus->GetType());
}

void CFormProperties::ShowFocus()
{
    if (CanShow())
        Show(m_editor.FocusObject());
}

void CFormProperties::Hide()
{
    if (m_dlg)
        m_dlg->ShowDialog(false);
}

CGraProperDlg* CFormProperties::Dialog() const
{
    return m_dlg;
}

bool CFormProperties::IsVisible() const
{
    return m_dlg && m_dlg->isVisible();
}

void CFormProperties::Show(CGraObject* object)
{
    if (!object || !m_form.IsOneTypeSelection(object->GetType())) {
        if (m_dlg)
            m_dlg->ShowDialog(false);
        return;
    }
    const int type = object->GetType();
    if (m_dlg && m_type != type) {
        // Its object stays in the form: the corner numbers go with the dialog.
        if (CGraObject* former = m_dlg->GetObject(); former && m_form.IndexOf(former) >= 0)
            former->Tracker().m_nStyle &= ~graphics::CObjectTracker::kNumbered;
        destroy();
    }
    QList<CGraObject*> selection;
    for (int i = 0; i < m_form.GetSize(); ++i) {
        if (m_form.GetAt(i)->IsSelected())
            selection << m_form.GetAt(i);
    }
    if (m_dlg) {
        m_dlg->SetObject(object, selection);
    } else {
        CGraProperDlg* dlg = make(type, object);
        if (!dlg)
            return;
        m_dlg = dlg;
        m_type = type;
        // A dialog of the view, but a window of its own (Qt::Dialog).
        if (!dlg->Create()) {
            destroy();
            return;
        }
        if (m_pos)
            dlg->move(*m_pos);
    }
    m_dlg->ShowDialog(true);
}

CGraProperDlg* CFormProperties::make(int type, CGraObject* object)
{
    PropTarget target;
    target.object = object;
    for (int i = 0; i < m_form.GetSize(); ++i) {
        if (m_form.GetAt(i)->IsSelected())
            target.selection << m_form.GetAt(i);
    }
    const QSize page = m_form.GetFormSize();
    target.paperWidth = page.width() / 100.0;
    target.paperHeight = page.height() / 100.0;
    target.saveUndo = [this] { m_host.SaveUndoState(); };
    target.applied = [this] { m_host.Canvas()->update(); };
    target.sendToBack = [this] {
        m_editor.ToBack();
        m_host.Canvas()->update();
    };
    target.redraw = [this] { m_host.Canvas()->update(); };
    Q_UNUSED(type);
    return CreatePropertyDialog(target, m_host.Window(), m_variables, m_host.VariableTable()).release();
}

void CFormProperties::destroy()
{
    if (!m_dlg)
        return;
    CGraProperDlg* dlg = m_dlg.data();
    m_dlg.clear();
    m_pos = dlg->pos();
    dlg->hide();
    // Its object may be gone already: nothing of it is touched any more.
    dlg->deleteLater();
}

void CFormProperties::OnObjectsReplaced()
{
    if (!m_dlg)
        return;
    // The dialog's objects (and a group dialog's member) may have been deleted:
    // the dialog goes without touching them, and a shown one comes back on the
    // new focus object at its place.
    const bool shown = m_dlg->isVisible();
    destroy();
    if (shown && CanShow())
        Show(m_editor.FocusObject());
}

void CFormProperties::OnFocusChanged()
{
    if (!IsVisible())
        return;
    if (CanShow())
        Show(m_editor.FocusObject());
    else
        m_dlg->ShowDialog(false);
}

}  // namespace zor::forms
