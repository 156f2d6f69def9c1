#pragma once
#include "ui/UiOnly.h"
// A view's own tool bar in the main window: docked right of the program's
// tool bar while its view is active, hidden while another view is, and shown
// and hidden together with the program's tool bar ("Symbolleiste"). The
// view's controls sit in Controls(); the bar lives as long as the object.

#include <QPointer>
#include <QString>

class QToolBar;
class QWidget;

namespace zor::kit {

// A control of a view's bar gets a tip of the string table: the text before the line break is its
// status-bar text, the text after it its tool tip.
void SetBarTips(QWidget* control, unsigned tip);

class CViewToolBar
{
public:
    CViewToolBar(const QString& objectName, const QString& title);
    ~CViewToolBar();
    CViewToolBar(const CViewToolBar&) = delete;
    CViewToolBar& operator=(const CViewToolBar&) = delete;

    // The widget the view's controls are children of (laid out from left to right).
    QWidget* Controls() const { return m_controls; }
    QToolBar* Bar() const;
    // The view became active (true) or inactive (false).
    void Show(bool active);
    bool IsActive() const { return m_active; }

private:
    void dock();

    QPointer<QToolBar> m_bar;
    QWidget* m_controls = nullptr;
    bool m_active = false;
    bool m_docked = false;
};

}  // namespace zor::kit
