#pragma once
// An ellipse, or with the equal-size flag a circle (type code 4): centre,
// unturned width and height and a rotation angle. Its rectangle is the
// unturned box; its points are that box's corners turned about the centre.
// A circle shows only its side handles and no rotation handle.

#include "graphics/FilledFormObject.h"

namespace graphics {

class CEllipseObject : public CFilledFormObject
{
public:
    CEllipseObject();

    std::unique_ptr<CGraObject> CreateCopy() const override { return std::make_unique<CEllipseObject>(*this); }
    void CopyObject(const CGraObject& source) override;
    void Serialize(CArchive& ar) override;
    void SetEqualSize(int flag) override;
    void CalcBoundingRect() override;
    void CalcTrackerRect(CFormDC& dc) override;
    void ChangeSize(int handle, QPoint point) override;
    void DrawObject(CFormDC& dc, const void* variables) override;
    // The box of the turned corners (after the last tracker calculation).
    WinRect GetBoundRect() const override { return m_rotBound; }

private:
    WinRect m_rotBound;
};

}  // namespace graphics
