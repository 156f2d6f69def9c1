#pragma once
// A straight line of a form (type code 2): start (left, top) and end (right,
// bottom) in the rectangle, a pen (width, style, colour) and two switches
// that pin it to the horizontal or the vertical. Its direction bits in the
// tracker style choose the two handles at its ends. Record after the base
// record: pen width, pen style, horizontal flag, vertical flag, colour
// (int32 each; a version-0 record ends after the pen style and is a
// horizontal line).

#include "graphics/GraObject.h"

namespace graphics {

class CLineObject : public CGraObject
{
public:
    CLineObject();

    std::unique_ptr<CGraObject> CreateCopy() const override { return std::make_unique<CLineObject>(*this); }
    void CopyObject(const CGraObject& source) override;
    void Serialize(CArchive& ar) override;
    void InitObject(const WinRect& rect, const QList<QPoint>* points) override;
    void ChangeSize(int handle, QPoint point) override;
    void CalcBoundingRect() override;
    void CalcTrackerRect(CFormDC& dc) override;
    void DrawObject(CFormDC& dc, const void* variables) override;

    // Puts a sloped line's start at its left end (a vertical line's at its
    // top, a horizontal line's at its left) and sets the direction bits.
    void SetModifiers();

    int m_nPenWidth = 1;
    int m_nPenStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    int m_nHorz = 0;
    int m_nVert = 0;
    unsigned m_crColour = 0x000000;
};

}  // namespace graphics
