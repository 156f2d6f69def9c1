/*
 * Watches key presses in the whole application and opens the matching menu of the frame's menu
 * bar. A key is swallowed only when a menu was opened; otherwise it goes on as usual.
 */
#include "shell/ui/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace zor::shell {

CMenuKeys::CMenuKeys(QMainWindow& frame) : QObject(&frame), m_frame(frame)
{
    qApp->installEventFilter(this);
}

CMenuKeys::~CMenuKeys()
{
    // The application object may already be gone when the frame is destroyed late.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool CMenuKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Alt must be the only modifier, and an open popup or modal dialog keeps its keys.
    if (key->modifiers() != Qt::AltModifier || !widget || widget->window() != &m_frame ||
        QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    QMenuBar* bar = m_frame.menuBar();
    if (!bar || !bar->isVisible() || !bar->isEnabled())
        return false;
    const QKeySequence pressed(key->keyCombination());
    // The text "&Tools" has the mnemonic Alt+T, which is compared with the pressed combination.
    for (QAction* a : bar->actions())
        if (a->menu() && a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == pressed) {
            m_frame.activateWindow();
            bar->setActiveAction(a);
            return true;
        }
    return false;
}

}  // namespace zor::shell
