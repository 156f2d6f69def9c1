/*
 * Centers a window again whenever the frame or its MDI area is resized, by filtering the events of
 * both.
 */
#include "shell/ui/StartupPlacement.h"

#include <QEvent>
#include <QMdiArea>

namespace zor::shell {

CStartupPlacement::CStartupPlacement(QWidget& frame, QMdiArea& area) : QObject(&frame), m_frame(frame), m_area(area)
{
    m_frame.installEventFilter(this);
    m_area.installEventFilter(this);
}

void CStartupPlacement::SetWindow(QWidget* window)
{
    m_window = window;
    Center();
}

void CStartupPlacement::Center()
{
    if (!m_window)
        return;
    const QRect area = m_area.viewport()->rect();
    const QSize size = m_window->size();
    // An area of 800 x 600 has its center at (399, 299), so a 400 x 300 window moves to (199,
    // 149).
    m_window->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

bool CStartupPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == &m_area || watched == &m_frame) && event->type() == QEvent::Resize)
        Center();
    // The resize is only observed and still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

}  // namespace zor::shell
