#pragma once
// The base of the shapes described by a centre, an unturned size, a rotation
// angle and a list of outline points (bitmaps, rectangles, ellipses, half
// circles, the polygon family). It moves them with the object, takes over a
// dissolved group's rotation, and reads and writes the point-list record:
// centre x, y, width, height (int32), the angle (double), a point count and
// the points (int32 x, y each).

#include "graphics/GraObject.h"

namespace graphics {

class CGraFormObject : public CGraObject
{
public:
    CGraFormObject();
    CGraFormObject& operator=(const CGraFormObject& other);
    CGraFormObject(const CGraFormObject& other) : CGraObject(other) { *this = other; }

    int GetXCoord() const override { return m_nCx; }
    int GetYCoord() const override { return m_nCy; }
    void SetCoord(int x, int y) override;
    void InitObject(const WinRect& rect, const QList<QPoint>* points) override;
    void MoveObject(QPoint offset) override;
    void SetGrpOrientation(CFormDC& dc, double angle) override;
    // Centre and size from the rectangle.
    virtual void SetPositionAndSize();

    // The point-list record, in the archive's direction.
    void AddSerialize(CArchive& ar);

    QPoint GetCentre() const { return QPoint(m_nCx, m_nCy); }
    void SetCentre(QPoint c)
    {
        m_nCx = c.x();
        m_nCy = c.y();
    }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    void SetSize(int width, int height)
    {
        m_nWidth = width;
        m_nHeight = height;
    }
    const QList<QPoint>& GetPoints() const { return m_points; }
    void SetPoints(const QList<QPoint>& points) { m_points = points; }

protected:
    // Tracker centre, radius, angle and points from the object's values.
    void FillTrackerTurn(CFormDC& dc);
    // The unturned rectangle about the centre, and its four corners turned by
    // the angle as the outline (bitmaps and ellipses).
    void CalcTurnedBox();
    // The pen of the outline: black and thin while only the contour is shown.
    void SelectFramePen(CFormDC& dc, int frameWidth, unsigned frameColour) const;

    int m_nCx = 0;
    int m_nCy = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    QList<QPoint> m_points;
};

}  // namespace graphics
