#pragma once
// What a form object draws on: the canvas of the foundation with the units of
// a form (0.01 mm, y up: a canvas mapped with Unit::HundredthMm) and a world
// transform, with which groups and shapes turn their drawing about a centre.
// The designer, the preview, printouts and test pictures all draw forms
// through this one class, whatever canvas lies below.
//
// Logical drawing goes through the world transform; a turned ellipse, arc or
// chord is drawn as a polygon of its outline, since the canvas turns nothing.
// The Device* calls draw in device pixels (y down) past the transform, as the
// selection trackers do.
//
//   zor::canvas::CRecordingCanvas canvas(0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254));
//   graphics::CFormDC dc(canvas);
//   object.DrawObject(dc, nullptr);

#include "canvas/Canvas.h"
#include "graphics/WinRect.h"
#include "graphics/XForm.h"

#include <QList>
#include <QPoint>
#include <QString>

namespace graphics {

class CFormDC
{
public:
    explicit CFormDC(zor::canvas::ICanvas& canvas) : m_canvas(canvas) {}

    zor::canvas::ICanvas& Canvas() { return m_canvas; }
    const zor::canvas::CCanvasMapping& Mapping() const { return m_canvas.Mapping(); }
    // A print preview draws on a printing canvas too, but shows what stays off the paper.
    void SetPreview(bool preview) { m_bPreview = preview; }
    bool OnPaper() const { return m_canvas.IsPrinting() && !m_bPreview; }

    const XForm& WorldTransform() const { return m_xform; }
    void SetWorldTransform(const XForm& x) { m_xform = x; }
    void ResetWorldTransform() { m_xform = XForm{}; }
    // The current transform first, then x.
    void RightMultiply(const XForm& x) { m_xform = XForm::Combine(m_xform, x); }

    // Logical to device through the world transform and the mapping, and back.
    QPoint LPtoDP(QPoint p) const;
    QPoint DPtoLP(QPoint p) const;
    // Extents through the mapping only, always positive.
    QSize LPtoDP(QSize s) const { return Mapping().ToDevice(s); }
    QSize DPtoLP(QSize s) const { return Mapping().ToLogical(s); }

    // A pen thinner than a device pixel draws one pixel wide, as the
    // platform's pens did, instead of fading away.
    void SetPen(zor::canvas::Pen pen);
    void SetBrush(const zor::canvas::Brush& brush) { m_canvas.SetBrush(brush); }
    void Save() { m_canvas.Save(); }
    void Restore() { m_canvas.Restore(); }

    void Line(QPoint from, QPoint to);
    void Polyline(const QList<QPoint>& points);
    void Polygon(const QList<QPoint>& points);
    // The ellipse inside box (edges as given, any order).
    void Ellipse(const WinRect& box);
    // Counter-clockwise on the page over box from the ray through start to
    // the ray through end; a chord closes the arc with a straight line.
    void Arc(const WinRect& box, QPoint start, QPoint end);
    void Chord(const WinRect& box, QPoint start, QPoint end);
    // Text at a transformed anchor, on a background colour.
    void TextOnColour(QPoint at, const QString& text, zor::canvas::TextAlign align, zor::canvas::Colour background);

    // Device pixels, past the world transform.
    void DeviceRectangle(const WinRect& r);
    void DeviceEllipse(const WinRect& r);
    // Counter-clockwise on the screen over r from the ray through start to the ray through end.
    void DeviceArc(const WinRect& r, QPoint start, QPoint end);
    void DeviceFill(const WinRect& r, zor::canvas::Colour colour);
    void DeviceText(QPoint at, const QString& text, zor::canvas::TextAlign align, zor::canvas::Colour background);

private:
    QPoint toLogical(QPoint device) const { return Mapping().ToLogical(device); }
    QList<QPoint> outline(const WinRect& box, double fromDeg, double spanDeg) const;
    void arcOrChord(const WinRect& box, QPoint start, QPoint end, bool chord);

    zor::canvas::ICanvas& m_canvas;
    XForm m_xform;
    bool m_bPreview = false;
};

}  // namespace graphics
