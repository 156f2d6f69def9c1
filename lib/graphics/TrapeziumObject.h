#pragma once
// A trapezium of a form (type code 10): four corners with sides 0 (P0 -> P1)
// and 2 (P2 -> P3) parallel. It scales whole when a corner is dragged. Its
// record ends with the trapezium angle (one double), the inner angle at
// corner 1 when it was made, which the property dialog edits.

#include "graphics/PolygonObject.h"

namespace graphics {

class CTrapeziumObject : public CPolygonObject
{
public:
    CTrapeziumObject();

    std::unique_ptr<CGraObject> CreateCopy() const override { return std::make_unique<CTrapeziumObject>(*this); }
    void CopyObject(const CGraObject& source) override;
    void Serialize(CArchive& ar) override;
    void InitObject(const WinRect& rect, const QList<QPoint>* points) override;
    void ChangeSize(int index, QPoint point) override;
    void SetPositionAndSize() override;
    // A parallel side (0 or 2: both change by the same amount) or the legs
    // (1 or 3: both get the length). False, and nothing changed, when a
    // parallel side would become negative or there are not four corners.
    bool ChangeSize(int side, double length);

    double m_dTrapAngle = 0.0;
};

}  // namespace graphics
