#include "docview/CmdUI.h"

#include "docview/CmdTarget.h"
#include "ui/WindowUtil.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

CCmdUI::CCmdUI(unsigned id, QAction* action, QWidget* control) : m_nID(id), m_pAction(action), m_pOther(control)
{
}

void CCmdUI::Enable(bool on)
{
    if (m_pAction)
        m_pAction->setEnabled(on);
    if (m_pOther && m_pOther->isEnabled() != on) {
        if (!on && m_pOther->hasFocus())
            m_pOther->clearFocus();
        m_pOther->setEnabled(on);
    }
    m_bEnableChanged = true;
    m_bEnabled = on;
}

void CCmdUI::SetCheck(int check)
{
    if (m_pAction) {
        m_pAction->setCheckable(true);
        m_pAction->setChecked(check != 0);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(m_pOther)) {
        if (b->isCheckable())
            b->setChecked(check != 0);
    }
}

void CCmdUI::SetRadio(bool on)
{
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const QString& text)
{
    if (m_pAction)
        m_pAction->setText(text);
    if (m_pOther)
        zor::SetWindowText(m_pOther, text);
}

bool CCmdUI::DoUpdate(const QList<CCmdTarget*>& route, bool disableIfNoHandler)
{
    m_bEnableChanged = false;
    if (RouteCmdMsg(route, m_nID, 0, this))
        return true;
    if (disableIfNoHandler && !m_bEnableChanged) {
        bool handled = false;
        for (CCmdTarget* t : route)
            if (t && t->HandlesCommand(m_nID)) {
                handled = true;
                break;
            }
        Enable(handled);
    }
    return false;
}
