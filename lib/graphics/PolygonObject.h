#pragma once
// The free polygon of a form (type code 8) and the base of the triangle,
// trapezium and rhombus: closed shapes described only by their corners.
// Centre: the mean of the corners; angle: the direction of side 0; width:
// the largest corner distance (each kind has its own). Unlike the other
// shapes its rectangle has top <= bottom (top = smallest y). Record: base,
// filled shape, point list.

#include "graphics/FilledFormObject.h"

namespace graphics {

class CPolygonObject : public CFilledFormObject
{
public:
    CPolygonObject();

    std::unique_ptr<CGraObject> CreateCopy() const override { return std::make_unique<CPolygonObject>(*this); }
    void CopyObject(const CGraObject& source) override;
    void Serialize(CArchive& ar) override;
    // The corners (scaled coordinates) become the shape; rect is unused.
    void InitObject(const WinRect& rect, const QList<QPoint>* points) override;
    void MoveObject(QPoint offset) override;
    void CalcBoundingRect() override;
    void ChangeSize(int index, QPoint point) override;
    void SetPositionAndSize() override;
    void DrawObject(CFormDC& dc, const void* variables) override;
    void SetGrpOrientation(CFormDC& dc, double angle) override;
    // Turns every corner about the centre to the new angle.
    virtual void SetAngle(double angle);
    // A regular polygon of that side, corner 0 and its direction kept, centred
    // where the shape was.
    virtual void MakeEqualSize(double side);

    QPoint GetCenterPoint() const;
    double GetSideLength(int i) const;
    // Inner angle at corner i in degrees (0 to 180).
    double GetEdgeAngle(int i) const;

protected:
    // Direction of side i in degrees, clockwise on the form.
    double SideDirection(int i) const;
    // +1 when the corners run clockwise on the form, -1 otherwise.
    int TurnSense() const;
    // Centre and angle from the corners, with the given width.
    void SetPositionAndWidth(int width);
    // Corner drag with the equal-size flag held at flag for the call.
    void ChangeSizeWithFlag(int index, QPoint point, int flag, int after);
};

}  // namespace graphics
