/*
 * Records a command's state and asks a route of targets for it, falling back on whether any target
 * can carry out the command.
 */
#include "docview/CmdUI.h"

#include "docview/CmdTarget.h"

void CCmdUI::Enable(bool on)
{
    m_bEnableChanged = true;
    m_bEnabled = on;
}

void CCmdUI::SetCheck(int check)
{
    m_nCheck = check;
}

void CCmdUI::SetRadio(bool on)
{
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const QString& text)
{
    m_strText = text;
}

bool CCmdUI::DoUpdate(const QList<CCmdTarget*>& route, bool disableIfNoHandler)
{
    m_bEnableChanged = false;
    if (RouteCmdMsg(route, m_nID, 0, this))
        return true;
    // A handler may call Enable and still continue routing; its choice then stands, although the
    // result is false.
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
