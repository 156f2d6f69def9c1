/*
 * Keeps a picture in a form object, sizes and turns its box, draws it and stores it in the
 * archive. The pixels lie in a CDib that copies of the object share: copying goes through share
 * and letting go through TryToDelete, which deletes the CDib only when CanBeDestroyed allows it.
 * SetPositionAndSize and ChangeSize work on width and height, and DrawObject fits the picture into
 * the resulting box. The ratio is not archived but worked out again from the picture.
 */
#include "graphics/BitmapObject.h"

#include "archive/Archive.h"
#include "graphics/Dib.h"
#include "graphics/FormDC.h"
#include "graphics/Rounding.h"

#include <QBuffer>
#include <QFile>

#include <cmath>
#include <memory>
#include <numbers>

namespace graphics {

namespace {
constexpr double kBmpRad = std::numbers::pi / 180.0;
}

CBitmapObject::CBitmapObject()
{
    m_nType = kGraBitmap;
    m_nVersion = 4;
    m_tracker.m_nStyle = 0x3304010;
    m_tracker.m_nHandleSize = 5;
}

CBitmapObject::CBitmapObject(const CBitmapObject& other) : CGraFormObject(other)
{
    *this = other;
}

CBitmapObject::~CBitmapObject()
{
    TryToDelete();
}

CBitmapObject& CBitmapObject::operator=(const CBitmapObject& other)
{
    if (this == &other)
        return *this;
    CGraFormObject::operator=(other);
    m_strBaseName = other.m_strBaseName;
    share(other.m_pDib);
    m_nFixRatio = other.m_nFixRatio;
    m_nNoPrint = other.m_nNoPrint;
    return *this;
}

void CBitmapObject::CopyObject(const CGraObject& source)
{
    if (auto* s = dynamic_cast<const CBitmapObject*>(&source))
        *this = *s;
}

void CBitmapObject::share(CDib* dib)
{
    // Without this return, TryToDelete could delete the very picture that is to be kept, as
    // CanBeDestroyed says yes when there is no other sharer.
    if (dib == m_pDib)
        return;
    TryToDelete();
    m_pDib = dib;
    if (m_pDib)
        m_pDib->HasBeenCopied();
}

void CBitmapObject::TryToDelete()
{
    // CanBeDestroyed also counts one sharer down, so it must be asked just once for each reference
    // given up. The pointer is cleared in either case.
    if (m_pDib && m_pDib->CanBeDestroyed())
        delete m_pDib;
    m_pDib = nullptr;
}

QString CBitmapObject::BaseNameOf(const QString& path)
{
    // Either separator counts, and without one the -1 makes mid start at 0. The last dot ends the
    // name, so logo.v2.bmp gives logo.v2.
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const QString file = path.mid(slash + 1);
    const qsizetype dot = file.lastIndexOf(u'.');
    return dot < 0 ? file : file.left(dot);
}

bool CBitmapObject::LoadBitmap(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    auto dib = std::make_unique<CDib>();
    if (!dib->Read(&file))
        return false;  // CDib has said why; the old picture stays
    TryToDelete();
    m_pDib = dib.release();
    if (m_nFixRatio)
        m_dRatio = GetImageSizeRatio();
    m_strBaseName = BaseNameOf(path);
    return true;
}

QSize CBitmapObject::GetImageSize() const
{
    return m_pDib ? m_pDib->GetDimensions() : QSize(0, 0);
}

double CBitmapObject::GetImageSizeRatio() const
{
    const QSize s = GetImageSize();
    if (s.width() <= 0 || s.height() <= 0)
        return 1.0;
    return double(s.width()) / s.height();
}

void CBitmapObject::SetFixRatio(int fix)
{
    if (fix)
        m_dRatio = GetImageSizeRatio();
    m_nFixRatio = fix;
}

void CBitmapObject::SetPositionAndSize()
{
    CGraFormObject::SetPositionAndSize();
    if (!m_nFixRatio)
        return;
    m_dRatio = GetImageSizeRatio();
    // The shorter side of the picture leads and the longer one follows: 300 x 200 pixels give 1.5,
    // so a height of 400 makes the width 600.
    if (m_dRatio > 1)
        m_nWidth = Round(m_dRatio * m_nHeight);
    else if (m_dRatio < 1)
        m_nHeight = Round(m_nWidth / m_dRatio);
}

void CBitmapObject::CalcBoundingRect()
{
    CalcTurnedBox();
}

void CBitmapObject::CalcTrackerRect(CFormDC& dc)
{
    m_rotBound = FormBox(m_points);
    m_tracker.m_rect = DeviceRect(dc, GetScaledRect(m_rotBound));
    FillTrackerTurn(dc);
}

void CBitmapObject::ChangeSize(int handle, QPoint point)
{
    // The point is taken relative to the centre and turned back by the object's angle, so that e
    // and f lie along its own width and height. They are doubled because the centre stays put: at
    // angle 0 a point 60 across and 30 up or down gives 120 x 60, and at angle 90 it gives 60 x
    // 120.
    const double dx = point.x() - m_nCx;
    const double dy = m_nCy - point.y();
    const double d = std::hypot(dx, dy);
    const double b = (std::atan2(dy, dx) / kBmpRad - m_dAngle) * kBmpRad;
    const double e = 2 * std::cos(b) * d;
    const double f = 2 * std::sin(b) * d;
    if (m_nFixRatio)
        m_dRatio = GetImageSizeRatio();
    // Handles 4 and 6 set the height, 5 and 7 the width and 0 to 3 both; abs lets the point cross
    // the centre without a negative side.
    if (handle == 4 || handle == 6) {
        m_nHeight = std::abs(Round(f));
        if (m_nFixRatio)
            m_nWidth = Round(m_nHeight * m_dRatio);
    } else if (handle == 5 || handle == 7) {
        m_nWidth = std::abs(Round(e));
        if (m_nFixRatio)
            m_nHeight = Round(m_nWidth / m_dRatio);
    } else if (handle >= 0 && handle < 4) {
        m_nWidth = std::abs(Round(e));
        m_nHeight = std::abs(Round(f));
        if (m_nFixRatio && m_dRatio > 1)
            m_nWidth = Round(m_dRatio * m_nHeight);
        else if (m_nFixRatio && m_dRatio < 1)
            m_nHeight = Round(m_nWidth / m_dRatio);
    }
    CalcBoundingRect();
}

void CBitmapObject::DrawContour(CFormDC& dc)
{
    dc.Save();
    dc.SetPen(zor::canvas::Pen{zor::canvas::Rgb(192, 192, 192), 10, zor::canvas::PenStyle::Solid});
    QList<QPoint> outline;
    for (QPoint p : m_points)
        outline.push_back(GetScaledPoint(p));
    if (!outline.isEmpty())
        outline.push_back(outline.front());
    dc.Polyline(outline);
    dc.Restore();
}

void CBitmapObject::DrawObject(CFormDC& dc, const void*)
{
    // A background picture stays off the paper; screen and preview show it.
    if (m_nNoPrint && dc.OnPaper())
        return;
    CalcTrackerRect(dc);
    const WinRect r = GetScaledRect();
    if (m_nContour) {
        DrawContour(dc);
        return;
    }
    // A CDib may exist without pixels, as its Read accepts a file that holds only a file header;
    // the box is then drawn in place of the picture.
    if (!m_pDib || m_pDib->Bits().isEmpty()) {
        dc.Polygon({r.TopLeft(), QPoint(r.right, r.top), r.BottomRight(), QPoint(r.left, r.bottom)});
        return;
    }
    // Centred where the world transform takes the centre of its box, turned
    // by its own (clockwise) angle and its groups' turns.
    const XForm& x = dc.WorldTransform();
    // The first row of the world transform gives the groups' turn: eM11 = 0 and eM12 = 1 make 90
    // degrees, and an own angle of 30 leaves 60.
    const double turn = std::atan2(double(x.eM12), double(x.eM11)) / kBmpRad - m_dAngle;
    m_pDib->DrawTurned(dc.Canvas(), x.Map(r.Centre()), QSize(std::abs(r.right - r.left), std::abs(r.bottom - r.top)),
                       turn);
}

void CBitmapObject::Serialize(CArchive& ar)
{
    CGraObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t(m_nFixRatio);
        ar.WriteString(m_strBaseName);
        ar << std::int32_t(m_nNoPrint);
        ar << std::int32_t(m_pDib ? 1 : 0);
        if (m_pDib) {
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            m_pDib->Write(&out);
            ar.Write(out.data().constData(), out.data().size());
        }
        AddSerialize(ar);
        m_nVersion = 4;
        return;
    }
    std::int32_t fix = 0;
    ar >> fix;
    m_nFixRatio = fix;
    // Released before reading, so a record without a picture leaves the object without one.
    TryToDelete();
    m_strBaseName.clear();
    if (m_nVersion >= 2)
        m_strBaseName = ar.ReadString();
    std::int32_t noPrint = 0;
    if (m_nVersion >= 3)
        ar >> noPrint;
    m_nNoPrint = noPrint;
    std::int32_t hasImage = 0;
    ar >> hasImage;
    if (hasImage) {
        // The BMP is read from the bytes that are left; CDib checks every
        // header field against them and the archive moves on by what it took.
        const qint64 at = ar.Position();
        QByteArray rest = ar.Buffer().mid(at);
        QBuffer in(&rest);
        in.open(QIODevice::ReadOnly);
        auto dib = std::make_unique<CDib>();
        if (!dib->Read(&in))
            throw CArchiveException(CArchiveException::badSchema, at);
        QByteArray skip(in.pos(), '\0');
        ar.Read(skip.data(), skip.size());
        m_pDib = dib.release();
    }
    if (m_nFixRatio)
        m_dRatio = GetImageSizeRatio();
    if (m_nVersion >= 4) {
        AddSerialize(ar);
    } else {
        // Records before version 4 carry no point list, so the box and its corners are worked out
        // here instead.
        SetPositionAndSize();
        CalcBoundingRect();
    }
    // From here on the object counts as the current layout, whatever version it was read from.
    m_nVersion = 4;
}

}  // namespace graphics
