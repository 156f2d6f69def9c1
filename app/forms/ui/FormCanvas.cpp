/*
 * Turns Qt's paint, mouse and key events on the page into calls to the view's host and the mouse
 * tool. Positions are passed on in the widget's own pixels, and only a right press adds the global
 * position. A double click merely sets a flag, which the following left release uses to open the
 * properties.
 */
#include "forms/ui/FormCanvas.h"

#include "forms/ui/FormMouseTool.h"
#include "forms/ui/FormProperties.h"
#include "forms/ui/FormViewHost.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace zor::forms {

CFormCanvas::CFormCanvas(IFormViewHost& host, CFormMouseTool& mouse, CFormProperties& properties)
    : m_host(host), m_mouse(mouse), m_properties(properties)
{
    // Polygon corners follow the mouse between presses.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so PaintPage has to cover the whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CFormCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_host.PaintPage(painter);
}

void CFormCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_mouse.LButtonDown(event->modifiers(), p);
    else if (event->button() == Qt::RightButton)
        m_mouse.RButtonDown(event->modifiers(), p, event->globalPosition().toPoint());
}

void CFormCanvas::mouseMoveEvent(QMouseEvent* event)
{
    m_mouse.MouseMove(event->position().toPoint());
}

void CFormCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_mouse.LButtonUp(event->position().toPoint());
    // The tool has finished its release first. The exchange clears the flag even when an open text
    // editor suppresses the properties, so a later single click cannot open them.
    if (std::exchange(m_bOpenProperties, false) && !m_host.TextEditor())
        m_properties.ShowFocus();
}

void CFormCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt has delivered the second press already; not while drawing (the
    // polygon family collects its corners click by click).
    m_bOpenProperties = event->button() == Qt::LeftButton && m_mouse.InsertMode() == 0;
}

void CFormCanvas::keyPressEvent(QKeyEvent* event)
{
    m_mouse.KeyDown(event->key());
}

}  // namespace zor::forms
