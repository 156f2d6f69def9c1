#pragma once
#include "ui/UiOnly.h"
// A drawing context on the screen's mapping without a window: the trackers
// and the working copy are measured with it between two paints.

#include "graphics/FormDC.h"
#include "graphics/WinRect.h"
#include "print/PainterCanvas.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <cmath>
#include <memory>

namespace zor::forms {

class ScreenDC
{
public:
    explicit ScreenDC(const QWidget& widget) : m_image(1, 1, QImage::Format_ARGB32)
    {
        m_image.setDotsPerMeterX(int(std::lround(widget.logicalDpiX() / 0.0254)));
        m_image.setDotsPerMeterY(int(std::lround(widget.logicalDpiY() / 0.0254)));
        m_painter.begin(&m_image);
        m_canvas =
            std::make_unique<zor::canvas::CPainterCanvas>(m_painter, zor::canvas::Unit::HundredthMm, QPoint(), false);
        m_dc = std::make_unique<graphics::CFormDC>(*m_canvas);
    }
    ~ScreenDC()
    {
        m_dc.reset();
        m_canvas.reset();
        m_painter.end();
    }
    graphics::CFormDC& dc() { return *m_dc; }

private:
    QImage m_image;
    QPainter m_painter;
    std::unique_ptr<zor::canvas::CPainterCanvas> m_canvas;
    std::unique_ptr<graphics::CFormDC> m_dc;
};

// A tracker's rectangle (device pixels) as a normalised QRect.
inline QRect ToQRect(const graphics::WinRect& r)
{
    const graphics::WinRect n = r.Normalized();
    return QRect(QPoint(n.left, n.top), QPoint(n.right, n.bottom));
}

}  // namespace zor::forms
