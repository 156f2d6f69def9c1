#pragma once
// The state of one command as its handlers set it: enabled, checked, text.
// This base only records the state; the UI library's CWidgetCmdUI also sets
// it on the menu or tool-bar action of the command, or on a control with the
// command's identifier (the controls of dialog bars).

#include <QList>
#include <QString>

class CCmdTarget;

class CCmdUI
{
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true);
    // 0 unchecked, 1 checked, 2 indeterminate (shown as checked on actions).
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(bool on = true);
    virtual void SetText(const QString& text);
    // Lets the next target of the route decide as well.
    void ContinueRouting() { m_bContinueRouting = true; }

    // Asks the targets in order. When none of them has a state handler and
    // disableIfNoHandler is set, the command is enabled exactly when one of
    // them handles it. Returns true when a state handler answered.
    bool DoUpdate(const QList<CCmdTarget*>& route, bool disableIfNoHandler);

    unsigned m_nID;
    bool m_bEnableChanged = false;
    bool m_bEnabled = true;  // the last state given to Enable
    int m_nCheck = 0;        // the last state given to SetCheck
    QString m_strText;       // the last text given to SetText
    bool m_bContinueRouting = false;
};
