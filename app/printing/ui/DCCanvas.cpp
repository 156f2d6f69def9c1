/*
 * Draws the canvas calls of a page layout on a device context, shifting each position by the
 * origin. Text and lines go through the context in logical units, while filled areas are converted
 * to device pixels and painted with its QPainter. Text sizes depend on the font selected last, so
 * SetFont comes before measuring.
 */
#include "printing/ui/DCCanvas.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace players::print {

namespace {

QRect ppDeviceRect(CDC& dc, QPoint origin, int left, int top, int right, int bottom)
{
    const QPoint a = dc.LPtoDP(QPoint(origin.x() + left, origin.y() + top));
    const QPoint b = dc.LPtoDP(QPoint(origin.x() + right, origin.y() + bottom));
    // Logical y may run upwards while device y runs down, so the corners can arrive swapped;
    // normalized() puts them in order.
    return QRect(a, b).normalized();
}

}  // namespace

CDCCanvas::CDCCanvas(CDC& dc, QPoint origin, FontSource fonts) : m_dc(dc), m_origin(origin), m_fonts(std::move(fonts))
{
}

void CDCCanvas::SetFont(int tenths, bool bold, const QString& face)
{
    const QString f = face.isEmpty() ? QStringLiteral("Arial") : face;
    // Without a font from the source the one selected before stays in use.
    if (const QFont* font = m_fonts(tenths, bold ? QFont::Bold : QFont::Normal, f))
        m_dc.SelectFont(*font);
}

int CDCCanvas::TextWidth(const QString& text)
{
    return m_dc.GetTextExtent(text).width();
}

int CDCCanvas::TextHeight()
{
    return m_dc.GetTextExtent(QStringLiteral("Ág")).height();
}

void CDCCanvas::Text(int x, int y, const QString& text)
{
    m_dc.TextOut(m_origin.x() + x, m_origin.y() + y, text);
}

void CDCCanvas::Fill(int left, int top, int right, int bottom, Colour fill)
{
    QPainter* painter = m_dc.GetPainter();
    if (!painter)
        return;
    const QRect r = ppDeviceRect(m_dc, m_origin, left, top, right, bottom);
    painter->save();
    // The rectangle is already in device pixels, so the painter's transform must not be applied
    // again.
    painter->resetTransform();
    // Red sits in the lowest byte: 0x00C0FF gives red 255, green 192, blue 0.
    painter->fillRect(r, QColor(int(fill & 0xFF), int((fill >> 8) & 0xFF), int((fill >> 16) & 0xFF)));
    painter->restore();
}

void CDCCanvas::TextOnColour(int x, int y, const QString& text, Colour background)
{
    // The bottom is y minus the height because y counts upwards here.
    Fill(x, y, x + TextWidth(text), y - TextHeight(), background);
    Text(x, y, text);
}

void CDCCanvas::Line(int x1, int y1, int x2, int y2)
{
    m_dc.MoveTo(m_origin.x() + x1, m_origin.y() + y1);
    m_dc.LineTo(m_origin.x() + x2, m_origin.y() + y2);
}

void CDCCanvas::Rectangle(int left, int top, int right, int bottom, Colour fill)
{
    // White paints nothing, so what lies beneath stays; other fills come before the outline, which
    // would otherwise be covered.
    if (fill != kWhite)
        Fill(left, top, right, bottom, fill);
    Line(left, top, right, top);
    Line(right, top, right, bottom);
    Line(right, bottom, left, bottom);
    Line(left, bottom, left, top);
}

}  // namespace players::print
