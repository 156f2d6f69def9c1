/*
 * Fills the widget with one stored colour, then draws the frame over its edge with the other.
 */
#include "foundation/controls/ColorStaticRect.h"

#include <QPainter>

void CColorStaticRect::SetFillColor(const QColor& color, bool redraw)
{
    m_fill = color;
    if (redraw)
        update();
}

void CColorStaticRect::SetFrameColor(const QColor& color, bool redraw)
{
    m_frame = color;
    if (redraw)
        update();
}

void CColorStaticRect::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_fill);
    p.setPen(m_frame);
    // drawRect's outline reaches one pixel past the given size, so shrinking keeps the right and
    // bottom lines visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
