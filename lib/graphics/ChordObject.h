#pragma once
// A half circle (type code 7). The user drags its diameter; the centre is the
// diameter's middle, width and height both hold its length and the angle its
// direction. Points: the diameter's start and end, then the two extreme
// points of the arc, which lies on the counter-clockwise side of the
// direction start -> end as seen on the form.

#include "graphics/FilledFormObject.h"

namespace graphics {

class CChordObject : public CFilledFormObject
{
public:
    CChordObject();

    std::unique_ptr<CGraObject> CreateCopy() const override { return std::make_unique<CChordObject>(*this); }
    void CopyObject(const CGraObject& source) override;
    void Serialize(CArchive& ar) override;
    void SetPositionAndSize() override;
    void CalcBoundingRect() override;
    void CalcTrackerRect(CFormDC& dc) override;
    void ChangeSize(int handle, QPoint point) override;
    void DrawObject(CFormDC& dc, const void* variables) override;
    void MoveObject(QPoint offset) override;
    // Inside the half disc, a quarter diameter from the centre towards the arc.
    virtual QPoint GetCenterPosition() const;
};

}  // namespace graphics
