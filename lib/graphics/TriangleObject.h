#pragma once
// A triangle of a form (type code 9): a polygon of three corners that may be
// held right-angled or isosceles at its special corner. Its record ends with
// three int32: right-angle flag, isosceles flag, special corner.

#include "graphics/PolygonObject.h"

namespace graphics {

class CTriangleObject : public CPolygonObject
{
public:
    CTriangleObject();

    std::unique_ptr<CGraObject> CreateCopy() const override { return std::make_unique<CTriangleObject>(*this); }
    void CopyObject(const CGraObject& source) override;
    void Serialize(CArchive& ar) override;
    void ChangeSize(int index, QPoint point) override;
    void SetPositionAndSize() override;

    void GetSideLengths(double lengths[3]) const;
    // Rebuilds the corners from the side lengths (side 0: P0 -> P1, side 1:
    // P1 -> P2, side 2: P2 -> P0), keeping P0's direction and the centre.
    // Lengths that make no triangle (one longer than the other two together,
    // or not positive) are refused: false, nothing changed.
    bool SetEdgePoints(const double lengths[3]);

    int m_nRightAngle = 0;
    int m_nIsosceles = 0;
    int m_nSpecialCorner = 0;
};

}  // namespace graphics
