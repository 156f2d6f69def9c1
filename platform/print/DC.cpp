#include "print/DC.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {
constexpr double kTenthMmPerInch = 254.0;
constexpr double kPointsPerInch = 72.0;
}  // namespace

CDC::CDC(QPainter* painter, bool printing) : m_painter(painter), m_printing(printing)
{
    if (m_painter) {
        // A fresh context draws lines one device pixel wide, in black.
        m_painter->setPen(QPen(Qt::black, 0));
        m_font = m_painter->font();
    }
}

QPaintDevice* CDC::GetDevice() const
{
    return m_painter ? m_painter->device() : nullptr;
}

int CDC::GetDeviceCaps(DeviceCap index) const
{
    const QPaintDevice* d = GetDevice();
    if (!d)
        return 0;
    switch (index) {
    case HORZSIZE: return d->widthMM();
    case VERTSIZE: return d->heightMM();
    case HORZRES: return d->width();
    case VERTRES: return d->height();
    case LOGPIXELSX: return d->logicalDpiX();
    case LOGPIXELSY: return d->logicalDpiY();
    }
    return 0;
}

double CDC::ScaleX() const
{
    return m_mapMode == MM_LOMETRIC ? GetDeviceCaps(LOGPIXELSX) / kTenthMmPerInch : 1.0;
}

double CDC::ScaleY() const
{
    return m_mapMode == MM_LOMETRIC ? GetDeviceCaps(LOGPIXELSY) / kTenthMmPerInch : 1.0;
}

QTransform CDC::Mapping() const
{
    if (m_mapMode == MM_LOMETRIC)
        return QTransform::fromScale(ScaleX(), -ScaleY());
    return QTransform();
}

int CDC::SetMapMode(int mode)
{
    const int previous = m_mapMode;
    m_mapMode = mode == MM_LOMETRIC ? MM_LOMETRIC : MM_TEXT;
    if (m_painter)
        m_painter->setWorldTransform(Mapping());
    return previous;
}

QPoint CDC::LPtoDP(QPoint p) const
{
    return Mapping().map(p);
}

QPoint CDC::DPtoLP(QPoint p) const
{
    return Mapping().inverted().map(QPointF(p)).toPoint();
}

QSize CDC::DPtoLP(QSize s) const
{
    return QSize(int(std::lround(s.width() / ScaleX())), int(std::lround(s.height() / ScaleY())));
}

QSize CDC::LPtoDP(QSize s) const
{
    return QSize(int(std::lround(s.width() * ScaleX())), int(std::lround(s.height() * ScaleY())));
}

QFont CDC::CreatePointFont(int tenthsOfPoint, int weight, const QString& face) const
{
    QFont font(face);
    if (m_mapMode == MM_LOMETRIC) {
        // The painter's scale turns logical units into device pixels.
        font.setPixelSize(std::max(1, int(std::lround(tenthsOfPoint / 10.0 * kTenthMmPerInch / kPointsPerInch))));
        font.setHintingPreference(QFont::PreferNoHinting);
    } else {
        font.setPointSizeF(std::max(1, tenthsOfPoint) / 10.0);
    }
    font.setWeight(weight > 0 ? QFont::Weight(std::clamp(weight, 1, 1000)) : QFont::Normal);
    return font;
}

void CDC::SelectFont(const QFont& font)
{
    m_font = font;
    if (m_painter)
        m_painter->setFont(font);
}

void CDC::LineTo(int x, int y)
{
    if (m_painter)
        m_painter->drawLine(m_current, QPoint(x, y));
    m_current = QPoint(x, y);
}

void CDC::TextOut(int x, int y, const QString& text)
{
    if (!m_painter)
        return;
    const QFontMetricsF metrics(m_font, GetDevice());
    m_painter->save();
    // Upright text: y grows downwards from the anchor, at the mapping's scale.
    const QPointF anchor = Mapping().map(QPointF(x, y));
    m_painter->setWorldTransform(QTransform::fromTranslate(anchor.x(), anchor.y()).scale(ScaleX(), ScaleY()));
    m_painter->setFont(m_font);
    m_painter->drawText(QPointF(0, metrics.ascent()), text);
    m_painter->restore();
}

QSize CDC::GetTextExtent(const QString& text) const
{
    const QFontMetricsF metrics(m_font, GetDevice());
    return QSize(int(std::ceil(metrics.horizontalAdvance(text))), int(std::ceil(metrics.height())));
}
