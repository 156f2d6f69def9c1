#include "forms/ui/FormCanvas.h"

#include "forms/ui/DocFormView.h"
#include "forms/ui/FormMouseTool.h"
#include "forms/ui/FormProperties.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace zor::forms {

CFormCanvas::CFormCanvas(CDocFormView& view) : m_view(view)
{
    // Polygon corners follow the mouse between presses.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CFormCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_view.PaintCanvas(painter);
}

void CFormCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_view.Mouse().LButtonDown(event->modifiers(), p);
    else if (event->button() == Qt::RightButton)
        m_view.Mouse().RButtonDown(event->modifiers(), p, event->globalPosition().toPoint());
}

void CFormCanvas::mouseMoveEvent(QMouseEvent* event)
{
    m_view.Mouse().MouseMove(event->position().toPoint());
}

void CFormCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_view.Mouse().LButtonUp(event->position().toPoint());
    if (std::exchange(m_bOpenProperties, false) && !m_view.TextEditor())
        m_view.Properties().ShowFocus();
}

void CFormCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt has delivered the second press already; not while drawing (the
    // polygon family collects its corners click by click).
    m_bOpenProperties = event->button() == Qt::LeftButton && m_view.Mouse().InsertMode() == 0;
}

void CFormCanvas::keyPressEvent(QKeyEvent* event)
{
    m_view.Mouse().KeyDown(event->key());
}

}  // namespace zor::forms
