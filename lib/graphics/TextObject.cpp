/*
 * Measures, draws, resizes and stores one text of a form, with y upwards and the text's own angle
 * clockwise. DrawObject puts the variables in, lets CalcTrackerRect rebuild the box round the
 * measured text, then paints from that box. Measuring derives the box from m_nFontHeight and
 * m_nFontWidth, while UpdateRect goes the other way and derives both from a dragged box.
 * m_strParsed and m_bParsed keep what was last drawn for later measuring. Resizing a text of
 * natural width relies on an earlier measuring, which leaves m_nNaturalWidth behind.
 */
#include "graphics/TextObject.h"

#include "archive/Archive.h"
#include "graphics/FormDC.h"
#include "graphics/Rounding.h"
#include "graphics/TextVarTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace graphics {

namespace {
constexpr double kTextRad = std::numbers::pi / 180.0;
}

CTextObject::CTextObject()
{
    m_nType = kGraText;
    // The newest record layout Serialize knows, the one that ends with the angle.
    m_nVersion = 3;
    m_tracker.m_nStyle = 0x3301010;
    m_tracker.m_nHandleSize = 5;
}

// A source that is not a text leaves this object unchanged.
void CTextObject::CopyObject(const CGraObject& source)
{
    if (auto* s = dynamic_cast<const CTextObject*>(&source))
        *this = *s;
}

void CTextObject::SetScaleFactor(double factor)
{
    m_dScale = factor;
}

// Without a table the text is kept as it is. m_bParsed is not touched here; DrawObject sets it.
QString CTextObject::ParseText(const QString& text, const CTextVarTable* table)
{
    m_strParsed = table ? table->Parse(text) : text;
    return m_strParsed;
}

zor::canvas::Font CTextObject::CanvasFontOf(const TextFontDesc& desc, int height, int width)
{
    // Sizes in 0.01 mm: a point is 2540 / 72 of them.
    zor::canvas::Font f;
    // The name ends at the first NUL, or fills all 32 bytes when there is none. An empty name
    // leaves the canvas font's default face.
    const auto nul = std::find(desc.faceName.begin(), desc.faceName.end(), '\0');
    if (nul != desc.faceName.begin())
        f.face = QString::fromLatin1(desc.faceName.data(), nul - desc.faceName.begin());
    // The sign of the height is dropped: -600 (6 mm) gives 600 * 72 / 254 = 170 tenths, a 17 point
    // font. At least one tenth remains, however small the scale.
    f.tenthsOfPoint = std::max(1, int(std::lround(std::abs(height) * 72.0 / 254.0)));
    f.weight = desc.weight > 0 ? desc.weight : zor::canvas::kNormal;
    f.italic = desc.flags[0] != 0;
    f.underline = desc.flags[1] != 0;
    f.strikeOut = desc.flags[2] != 0;
    // Width 0 leaves the canvas font's own width setting alone, so the face keeps its natural
    // proportions.
    if (width != 0)
        f.width = std::max(1, int(std::lround(std::abs(width) * 72.0 / 254.0)));
    return f;
}

zor::canvas::Font CTextObject::CanvasFont() const
{
    // The sizes as the font is made at this scale.
    const int h = m_dScale == 1.0 ? m_nFontHeight : int(std::trunc(m_dScale * m_nFontHeight - 0.5));
    // Heights are negative and widths positive, so the opposite offsets before truncating both
    // round half away from zero: -353 at scale 0.5 gives -177. A width of 0 stays 0 and so stays
    // natural.
    const int w = m_dScale == 1.0 ? m_nFontWidth : int(std::trunc(m_dScale * m_nFontWidth + 0.5));
    return CanvasFontOf(m_font, h, w);
}

// Measures the words last drawn, with variables replaced if a table was in use. Save and Restore
// keep the canvas's font as the caller had it.
QSize CTextObject::GetTextExtent(zor::canvas::ICanvas& canvas, const TextFontDesc& pixels,
                                 const TextDevice& device) const
{
    const QSize units = FontSizeFromDevice(QSize(pixels.width, pixels.height), device);
    canvas.Save();
    canvas.SetFont(CanvasFontOf(pixels, units.height(), units.width()));
    const QSize extent = canvas.TextExtent(m_bParsed ? m_strParsed : m_strText);
    canvas.Restore();
    return extent;
}

int CTextObject::GetNaturalWidth(zor::canvas::ICanvas& canvas, const TextFontDesc& pixels, const TextDevice& device)
{
    // The width in pixels is left out on purpose, so that the average character width is the
    // face's own.
    const QSize units = FontSizeFromDevice(QSize(0, pixels.height), device);
    canvas.Save();
    canvas.SetFont(CanvasFontOf(pixels, units.height(), 0));
    const int natural = canvas.Metrics().averageWidth;
    canvas.Restore();
    return natural;
}

double CTextObject::CanvasAngle(const CFormDC& dc) const
{
    // The transform of enclosing groups turns the text as well; its x axis
    // shows by how much (counter-clockwise, y up). The text's own angle
    // turns clockwise.
    const XForm& x = dc.WorldTransform();
    const double group = std::atan2(double(x.eM12), double(x.eM11)) / kTextRad;
    return group - m_dAngle;
}

namespace {

// Rounded half away from zero, as the platform's MulDiv; 0 for a zero divisor.
int fontMulDiv(double value, int num, int den)
{
    return den == 0 ? 0 : Round(value * num / den);
}

// A resolution of 0 or less counts as 96, which also keeps the divisors in the conversions below
// above zero.
int fontDpi(int dpi)
{
    return dpi > 0 ? dpi : 96;
}

}  // namespace

QSize CTextObject::FontSizeToDevice(QSize formUnits, const TextDevice& device)
{
    const int dpiX = fontDpi(device.printing ? device.dpiX : device.dpiY);
    const int dpiY = fontDpi(device.dpiY);
    return QSize(fontMulDiv(formUnits.width(), dpiX, 2540), fontMulDiv(formUnits.height(), dpiY, 2540));
}

// Whole pixels are coarse, so going out and back need not return the same size: at 96 dpi a height
// of -353 becomes -13 pixels, and -13 pixels become -344.
QSize CTextObject::FontSizeFromDevice(QSize pixels, const TextDevice& device)
{
    const int dpiX = fontDpi(device.printing ? device.dpiX : device.dpiY);
    const int dpiY = fontDpi(device.dpiY);
    return QSize(fontMulDiv(pixels.width(), 2540, dpiX), fontMulDiv(pixels.height(), 2540, dpiY));
}

int CTextObject::GetFontParam(TextFontDesc& out, bool scaled, const TextDevice& device) const
{
    out = m_font;
    int height = m_nFontHeight;
    int width = m_nFontWidth;
    if (scaled && m_dScale != 1.0) {
        height = int(std::trunc(m_dScale * height - 0.5));
        width = int(std::trunc(width * m_dScale + 0.5));
    }
    // The sign of the height goes with it: negative is the character height
    // the form keeps, as the font dialog reads it too.
    const QSize pixels = FontSizeToDevice(QSize(width, height), device);
    out.width = pixels.width();
    out.height = pixels.height();
    // The negative height gives a positive point size: -13 pixels at 96 dpi are 9.75, returned as
    // 10.
    return -fontMulDiv(out.height, 72, fontDpi(device.dpiY));
}

void CTextObject::SetFontParam(const TextFontDesc& in, bool scaled, const TextDevice& device)
{
    const QSize units = FontSizeFromDevice(QSize(in.width, in.height), device);
    // Undoes the zoom GetFontParam applied; a scale of 0 or less counts as 1, so nothing is
    // divided by it.
    const double factor = scaled && m_dScale > 0 ? m_dScale : 1.0;
    if (factor != 1.0) {
        m_nFontWidth = int(std::trunc(units.width() / factor + 0.5));
        m_nFontHeight = int(std::trunc(units.height() / factor - 0.5));
    } else {
        m_nFontWidth = units.width();
        m_nFontHeight = units.height();
    }
    // The description arrives with pixel sizes, so its height and width are replaced at once by
    // form units. Drawing and storing read m_nFontHeight and m_nFontWidth, not these copies.
    m_font = in;
    m_font.height = m_nFontHeight;
    m_font.width = m_nFontWidth;
}

int CTextObject::GetFontWidth(zor::canvas::ICanvas& canvas) const
{
    if (m_nFontWidth != 0)
        return m_nFontWidth;
    // The canvas font is made at the current scale; its average character
    // width, back in form units, is the width the font has by nature.
    canvas.Save();
    canvas.SetFont(CanvasFont());
    const int natural = canvas.Metrics().averageWidth;
    canvas.Restore();
    const double factor = m_dScale > 0 ? m_dScale : 1.0;
    return int(std::trunc(natural / factor + 0.5));
}

void CTextObject::CalcTrackerRect(CFormDC& dc)
{
    CalcTrackerRect(dc, m_bParsed ? m_strParsed : m_strText);
}

// Returns upper left, upper right, lower right and lower left as seen before turning. The turn is
// clockwise: at 90 degrees the upper left corner of a 200 by 100 box, (-100, 50) from the centre,
// goes to (50, 100).
QList<QPoint> CTextObject::turnedCorners() const
{
    const int w = m_rect.right - m_rect.left;
    const int h = m_rect.top - m_rect.bottom;
    const int cx = (m_rect.left + m_rect.right) / 2;
    const int cy = (m_rect.top + m_rect.bottom) / 2;
    const double c = std::cos(m_dAngle * kTextRad);
    const double s = std::sin(m_dAngle * kTextRad);
    QList<QPoint> corners;
    for (QPoint q : {QPoint(-w / 2, h / 2), QPoint(w / 2, h / 2), QPoint(w / 2, -h / 2), QPoint(-w / 2, -h / 2)})
        corners.push_back(QPoint(cx + Round(q.x() * c) + Round(q.y() * s), cy - Round(q.x() * s) + Round(q.y() * c)));
    return corners;
}

void CTextObject::CalcTrackerRect(CFormDC& dc, const QString& shown)
{
    auto& canvas = dc.Canvas();
    canvas.Save();
    canvas.SetFont(CanvasFont());
    QSize extent = canvas.TextExtent(shown);
    const int natural = canvas.Metrics().averageWidth;
    canvas.Restore();
    // Kept for a resize, which has no canvas to measure on.
    m_nNaturalWidth = int(std::trunc(natural / (m_dScale > 0 ? m_dScale : 1.0) + 0.5));
    // The font was made at the current scale, so the measured size is divided by it to return to
    // form units.
    if (m_dScale != 1.0)
        extent = QSize(Round(extent.width() / m_dScale), Round(extent.height() / m_dScale));
    const int w = extent.width();
    const int h = extent.height();
    const int cx = (m_rect.left + m_rect.right) / 2;
    const int cy = (m_rect.top + m_rect.bottom) / 2;
    // Both sides take the same truncated half, so the centre comes out unchanged and repeated
    // measuring does not shift the text. An odd width loses one unit: 101 gives a box 100 wide.
    m_rect = {cx - w / 2, cy + h / 2, cx + w / 2, cy - h / 2};

    // Needs the new m_rect, from which turnedCorners reads the size and centre.
    const QList<QPoint> corners = turnedCorners();
    m_textBox = FormBox(corners);

    m_tracker.m_rect = DeviceRect(dc, GetScaledRect(m_textBox));
    m_tracker.m_ptCentre = dc.LPtoDP(GetScaledPoint(QPoint(cx, cy)));
    // 0.6 of the width on the device is a fifth more than half the text's length.
    m_tracker.m_dRadius = 0.6 * dc.LPtoDP(GetScaledSize(QSize(w, h))).width();
    m_tracker.m_dAngle = m_dAngle * kTextRad;
    m_tracker.m_points.clear();
    for (QPoint p : corners)
        m_tracker.m_points.push_back(dc.LPtoDP(GetScaledPoint(p)));
}

// variables must point to a CTextVarTable or be null, as the cast checks nothing; null shows the
// text as typed.
void CTextObject::DrawObject(CFormDC& dc, const void* variables)
{
    const auto* table = static_cast<const CTextVarTable*>(variables);
    const QString shown = table ? ParseText(m_strText, table) : m_strText;
    m_bParsed = table != nullptr;
    // Must come before the anchor and the cell are worked out, since both are taken from the box
    // it sets.
    CalcTrackerRect(dc, shown);

    // The baseline sits 30 % of the box height below its middle, turned with the text.
    const int k = ((m_rect.bottom - m_rect.top) * 3) / 10;
    const double c = std::cos(m_dAngle * kTextRad);
    const double s = std::sin(m_dAngle * kTextRad);
    // k is negative because the top lies above the bottom: a box 100 high gives -30, which is
    // downwards at angle 0 and to the left at 90 degrees, where the text reads down the page.
    const QPoint anchor(GetXCoord() + Round(s * k), GetYCoord() + Round(c * k));
    const XForm& world = dc.WorldTransform();
    // The text is drawn on the canvas itself and not through dc, so the group's transform is
    // applied here to the point and in CanvasAngle to the angle.
    const QPoint p = world.Map(GetScaledPoint(anchor));

    auto& canvas = dc.Canvas();
    canvas.Save();
    // Drawn opaque: the text's cell, turned with it, in the background colour first.
    QList<QPoint> cell;
    for (QPoint q : turnedCorners())
        cell.push_back(GetScaledPoint(q));
    dc.SetPen(zor::canvas::Pen{m_crBack, 0, zor::canvas::PenStyle::None});
    dc.SetBrush(zor::canvas::Brush{m_crBack, false});
    dc.Polygon(cell);
    canvas.SetFont(CanvasFont());
    canvas.SetTextColour(m_crText);
    canvas.TurnedText(p, shown, zor::canvas::TextAlign{zor::canvas::HAlign::Centre, zor::canvas::VAlign::Baseline},
                      CanvasAngle(dc));
    canvas.Restore();
}

// The centre goes to the device through the group's transform and comes back without it, which
// gives its place on the page; the unscaled difference moves the text. Measuring runs while the
// transform is reset, and the caller's is put back last. Dropping m_pXForm at the end keeps a
// second call from turning the text again.
void CTextObject::SetGrpOrientation(CFormDC& dc, double angle)
{
    if (angle != 0 && m_pXForm) {
        const XForm kept = dc.WorldTransform();
        const QPoint centre(GetXCoord(), GetYCoord());
        dc.SetWorldTransform(*m_pXForm);
        QPoint p = dc.LPtoDP(GetScaledPoint(centre));
        dc.ResetWorldTransform();
        p = GetOriginalPoint(dc.DPtoLP(p));
        MoveObject(p - centre);
        m_dAngle += angle;
        m_pXForm = nullptr;
        CalcTrackerRect(dc);
        dc.SetWorldTransform(kept);
    }
    m_pXForm = nullptr;
}

unsigned CTextObject::GetTextAlign(int& x, int& y) const
{
    x = (m_rect.left + m_rect.right) / 2;
    y = m_rect.top;
    if (m_dScale != 1.0) {
        // The offsets suit an x of 0 or more and a y of 0 or less: at scale 0.5, x 101 gives 51
        // and y -101 gives -51.
        x = int(std::trunc(x * m_dScale + 0.5));
        y = int(std::trunc(y * m_dScale - 0.5));
    }
    return 6;
}

void CTextObject::UpdateRect(const WinRect& scaled)
{
    // Kept before the new box replaces it, as the font grows by the ratio of new to old size.
    const WinRect old = m_rect;
    SetOriginalRect(scaled);
    m_rect = {std::min(m_rect.left, m_rect.right), std::max(m_rect.top, m_rect.bottom),
              std::max(m_rect.left, m_rect.right), std::min(m_rect.top, m_rect.bottom)};
    // A flat old box gives no ratio and leaves the height alone. From 400 to 600 high the ratio is
    // 1.5 and -353 becomes -530; the limit of -8 keeps the height negative and not zero.
    if (old.bottom != old.top) {
        const double ratio = double(m_rect.bottom - m_rect.top) / (old.bottom - old.top);
        m_nFontHeight = std::min(-8, int(std::trunc(ratio * m_nFontHeight - 0.5)));
    }
    // A natural width (0) becomes a set one: the width as last measured.
    const int width = m_nFontWidth != 0 ? m_nFontWidth : m_nNaturalWidth;
    if (old.right != old.left && width != 0) {
        const double ratio = double(m_rect.right - m_rect.left) / (old.right - old.left);
        m_nFontWidth = std::max(4, int(std::trunc(width * ratio + 0.5)));
    }
}

// Turns the pointer back into the text's unturned axes and takes its distances from the centre as
// the new half width and half height, so the box grows evenly both ways. With the text at 90
// degrees, a pointer 100 below the centre gives b = 0, hence a half width of 100 and a half height
// of 0. Handles 0 to 3 set both sizes, 4 and 6 the height, 5 and 7 the width.
void CTextObject::ChangeSize(int handle, QPoint point)
{
    const int cx = (m_rect.left + m_rect.right) / 2;
    const int cy = (m_rect.top + m_rect.bottom) / 2;
    const double dx = point.x() - cx;
    const double dy = cy - point.y();
    const double d = std::hypot(dx, dy);
    const double b = (std::atan2(dy, dx) / kTextRad - m_dAngle) * kTextRad;
    // Each edge is truncated after the half size is added or taken away.
    const double e = std::abs(std::cos(b) * d);
    const double f = std::abs(std::sin(b) * d);
    const int left = int(cx - e);
    const int right = int(cx + e);
    const int top = int(cy + f);
    const int bottom = int(cy - f);
    WinRect r = m_rect;
    if (handle >= 0 && handle <= 3) {
        r = {left, top, right, bottom};
    } else if (handle == 4 || handle == 6) {
        r.top = top;
        r.bottom = bottom;
    } else if (handle == 5 || handle == 7) {
        r.left = left;
        r.right = right;
    }
    // The box is in form coordinates: no scaling for this call.
    const double kept = m_dScale;
    m_dScale = 1.0;
    UpdateRect(r);
    m_dScale = kept;
}

void CTextObject::Serialize(CArchive& ar)
{
    CGraObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t(m_nVarId);
        ar.WriteString(m_strText);
        // The leading 1 says that a font block follows; the reading side keeps its present font
        // when it finds 0.
        ar << std::int32_t(1) << std::int32_t(m_nFontHeight) << std::int32_t(m_nFontWidth) << m_font.escapement
           << m_font.orientation << m_font.weight;
        for (std::uint8_t b : m_font.flags)
            ar << b;
        ar.Write(m_font.faceName.data(), qsizetype(m_font.faceName.size()));
        ar << std::uint32_t(m_crText) << std::uint32_t(m_crBack) << m_dAngle;
        return;
    }
    std::int32_t varId = 0;
    ar >> varId;
    m_nVarId = varId;
    m_strText = ar.ReadString();
    std::int32_t present = 0;
    ar >> present;
    if (present) {
        TextFontDesc f;
        ar >> f.height >> f.width >> f.escapement >> f.orientation >> f.weight;
        for (std::uint8_t& b : f.flags)
            ar >> b;
        ar.Read(f.faceName.data(), qsizetype(f.faceName.size()));
        m_font = f;
        m_nFontHeight = f.height;
        m_nFontWidth = f.width;
    }
    // Fields a lower version lacks are not read, and their members keep the values they had.
    if (m_nVersion >= 1) {
        std::uint32_t text = 0, back = 0;
        ar >> text >> back;
        m_crText = text;
        m_crBack = back;
    }
    if (m_nVersion >= 3)
        ar >> m_dAngle;
    // Replaces the variable's name wherever it occurs in the text. This has to happen before the
    // version is raised to 3 below.
    if (m_nVersion < 2)
        m_strText.replace(QStringLiteral("$Turniername"), QStringLiteral("$Turniertitel"));
    m_nVersion = 3;
}

}  // namespace graphics
