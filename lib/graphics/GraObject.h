#pragma once
// The base of every object a form is made of (texts, lines, rectangles,
// ellipses, bitmaps, groups, half circles, polygons): its kind and record
// version, its rectangle in form coordinates (0.01 mm, y up), its selection
// state and tracker, the view's scale factor, a rotation angle, the contour
// switch and the world transform of an enclosing group. It reads and writes
// the base record that begins every object's record in a form file:
// nine int32 (type code, record version, left, top, right, bottom, state
// flags, 1, 1).
//
// A view draws a form object by object: SetScaleFactor, DrawObject(dc,
// variables), then in a second pass DrawFrame (and DrawSequence when the
// drawing order is shown).

#include "graphics/ObjectTracker.h"
#include "graphics/WinRect.h"
#include "graphics/XForm.h"

#include <QList>
#include <QPoint>
#include <QSize>

#include <memory>

class CArchive;

namespace graphics {

class CFormDC;

// Type codes, as the form files name the objects.
enum GraType {
    kGraPlain = 0,
    kGraText = 1,
    kGraLine = 2,
    kGraRectangle = 3,
    kGraEllipse = 4,
    kGraBitmap = 5,
    kGraGroup = 6,
    kGraChord = 7,
    kGraPolygon = 8,
    kGraTriangle = 9,
    kGraTrapezium = 10,
    kGraRhombus = 11,
};

// State flag bits.
constexpr unsigned kGraSelected = 1;
constexpr unsigned kGraFocus = 2;

class CGraObject
{
public:
    CGraObject() = default;
    CGraObject(const CGraObject& other) { *this = other; }
    virtual ~CGraObject() = default;
    CGraObject& operator=(const CGraObject& other);

    virtual void Serialize(CArchive& ar);

    virtual std::unique_ptr<CGraObject> CreateCopy() const;
    virtual void CopyObject(const CGraObject& source) { *this = source; }
    // variables: the view's text-variable table, or null to show texts as typed.
    virtual void DrawObject(CFormDC& dc, const void* variables);
    virtual void DrawFrame(CFormDC& dc);
    virtual void DrawSequence(CFormDC& dc, int number);
    virtual int GetXCoord() const { return (m_rect.left + m_rect.right) / 2; }
    virtual int GetYCoord() const { return (m_rect.top + m_rect.bottom) / 2; }
    virtual void SetCoord(int x, int y);
    // rect: what the user dragged, in scaled coordinates; points: the clicked
    // corners of point-list shapes.
    virtual void InitObject(const WinRect& rect, const QList<QPoint>* points);
    virtual void SetScaleFactor(double factor) { m_dScale = factor; }
    virtual void SetOriginalRect(const WinRect& scaled);
    virtual void SetContour(int contour) { m_nContour = contour; }
    virtual void MoveObject(QPoint offset) { m_rect = m_rect.Offset(offset); }
    virtual void CalcBoundingRect() {}
    virtual void CalcTrackerRect(CFormDC& dc);
    virtual void ChangeSize(int /*handle*/, QPoint /*point*/) {}
    virtual void SetXForm(const XForm* transform) { m_pXForm = transform; }
    virtual void SetGrpOrientation(CFormDC& dc, double angle);
    virtual WinRect GetBoundRect() const { return m_rect; }

    bool IsXFormIdentity() const { return IsIdentity(m_pXForm); }
    int GetType() const { return m_nType; }
    int GetVersion() const { return m_nVersion; }
    const WinRect& GetRect() const { return m_rect; }
    void SetRect(const WinRect& r) { m_rect = r; }
    unsigned GetState() const { return m_nState; }
    void SetState(unsigned state) { m_nState = state; }
    bool IsSelected() const { return m_nState & kGraSelected; }
    double GetScaleFactor() const { return m_dScale; }
    double GetAngle() const { return m_dAngle; }
    void SetAngleField(double degrees) { m_dAngle = degrees; }
    int GetContour() const { return m_nContour; }
    const XForm* GetXForm() const { return m_pXForm; }
    CObjectTracker& Tracker() { return m_tracker; }
    const CObjectTracker& Tracker() const { return m_tracker; }
    int Reserved1() const { return m_nReserved1; }
    int Reserved2() const { return m_nReserved2; }

    // Form coordinates times the scale factor, rounded half away from zero;
    // a factor of exactly 1 copies.
    WinRect GetScaledRect() const { return GetScaledRect(m_rect); }
    WinRect GetScaledRect(const WinRect& r) const;
    QPoint GetScaledPoint(QPoint p) const;
    QSize GetScaledSize(QSize s) const;
    int GetScaledValue(int v) const;
    // Scaled values back to form coordinates.
    WinRect GetOriginalRect(const WinRect& r) const;
    QPoint GetOriginalPoint(QPoint p) const { return GetOriginalPoint(p, m_dScale); }
    QSize GetOriginalSize(QSize s) const;
    static QPoint GetOriginalPoint(QPoint p, double factor);

protected:
    // The bounding box (left = smallest x, top = largest y) of points, with
    // the running values starting where the shapes of a form start them.
    static WinRect FormBox(const QList<QPoint>& points);
    // The tracker rectangle of a scaled rectangle: through the mapping, past
    // the group's transform, normalised.
    WinRect DeviceRect(CFormDC& dc, const WinRect& scaled) const;

    int m_nType = kGraPlain;
    int m_nVersion = 0;
    WinRect m_rect;
    unsigned m_nState = 0;
    int m_nReserved1 = 1;
    int m_nReserved2 = 1;
    CObjectTracker m_tracker;
    double m_dScale = 1.0;
    double m_dAngle = 0.0;
    int m_nContour = 0;
    const XForm* m_pXForm = nullptr;
};

}  // namespace graphics
