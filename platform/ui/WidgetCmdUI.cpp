/*
 * Passes a command's state to its action and its control, either of which may be null, and then to
 * the base class.
 */
#include "ui/WidgetCmdUI.h"

#include "ui/WindowUtil.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

void CWidgetCmdUI::Enable(bool on)
{
    if (m_pAction)
        m_pAction->setEnabled(on);
    if (m_pOther && m_pOther->isEnabled() != on) {
        // Qt moves the focus on when a focused widget is disabled; clearing it first prevents
        // that.
        if (!on && m_pOther->hasFocus())
            m_pOther->clearFocus();
        m_pOther->setEnabled(on);
    }
    CCmdUI::Enable(on);
}

void CWidgetCmdUI::SetCheck(int check)
{
    if (m_pAction) {
        m_pAction->setCheckable(true);
        m_pAction->setChecked(check != 0);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(m_pOther)) {
        // A button that cannot be checked, such as a plain push button, is left alone.
        if (b->isCheckable())
            b->setChecked(check != 0);
    }
    CCmdUI::SetCheck(check);
}

void CWidgetCmdUI::SetText(const QString& text)
{
    if (m_pAction)
        m_pAction->setText(text);
    if (m_pOther)
        zor::SetWindowText(m_pOther, text);
    CCmdUI::SetText(text);
}
