#pragma once
#include "ui/UiOnly.h"
// The state of a command set on its menu or tool-bar action, or on the
// control with the command's identifier (the controls of dialog bars).

#include "docview/CmdUI.h"

class QAction;
class QWidget;

class CWidgetCmdUI : public CCmdUI
{
public:
    explicit CWidgetCmdUI(unsigned id, QAction* action = nullptr, QWidget* control = nullptr)
        : CCmdUI(id), m_pAction(action), m_pOther(control)
    {}

    void Enable(bool on = true) override;
    void SetCheck(int check = 1) override;
    void SetText(const QString& text) override;

    QAction* m_pAction;
    QWidget* m_pOther;
};
