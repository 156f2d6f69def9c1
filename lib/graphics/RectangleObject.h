#pragma once
// A rectangle or square of a form (type code 3): drawn as the polygon of its
// four corners (top-left, top-right, bottom-right, bottom-left of the unturned
// shape) turned by its angle, resized by its handles with squares kept
// square. Its record: base, filled shape, then the point list (version 1;
// a version-0 record has none and is rebuilt from the rectangle).

#include "graphics/FilledFormObject.h"

namespace graphics {

class CRectangleObject : public CFilledFormObject
{
public:
    CRectangleObject();

    std::unique_ptr<CGraObject> CreateCopy() const override { return std::make_unique<CRectangleObject>(*this); }
    void CopyObject(const CGraObject& source) override;
    void Serialize(CArchive& ar) override;
    void SetEqualSize(int flag) override;
    void CalcBoundingRect() override;
    void CalcTrackerRect(CFormDC& dc) override;
    void ChangeSize(int handle, QPoint point) override;
    void DrawObject(CFormDC& dc, const void* variables) override;

    // The turned corners from centre, size and angle.
    QList<QPoint> Corners() const;
};

}  // namespace graphics
