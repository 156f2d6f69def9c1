#pragma once
// A rhombus (or parallelogram) of a form (type code 11): four corners, sides
// 0 and 2 of one length, 1 and 3 of another; it scales whole when a corner is
// dragged.

#include "graphics/PolygonObject.h"

namespace graphics {

class CRhombusObject : public CPolygonObject
{
public:
    CRhombusObject();

    std::unique_ptr<CGraObject> CreateCopy() const override { return std::make_unique<CRhombusObject>(*this); }
    void Serialize(CArchive& ar) override;
    void ChangeSize(int index, QPoint point) override;
    void SetPositionAndSize() override;
    void MakeEqualSize(double side) override;
    // Sides 0 and 2 get lengths[0], 1 and 3 lengths[1]; the inner angles and
    // the centre stay.
    void ChangeSize(const double lengths[2]);
};

}  // namespace graphics
