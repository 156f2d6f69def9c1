#pragma once
// The base of closed shapes with a frame that may be filled (rectangles,
// ellipses, half circles, the polygon family). Its record after the base
// record: equal-size flag, filled flag, frame colour, fill colour, frame
// width (five int32).

#include "graphics/GraFormObject.h"

namespace graphics {

class CFilledFormObject : public CGraFormObject
{
public:
    CFilledFormObject() = default;
    CFilledFormObject(const CFilledFormObject& other) : CGraFormObject(other) { *this = other; }
    CFilledFormObject& operator=(const CFilledFormObject& other);

    void Serialize(CArchive& ar) override;
    void CalcTrackerRect(CFormDC& dc) override;
    void SetPositionAndSize() override;
    virtual void SetEqualSize(int flag) { m_nEqualSize = flag; }

    int GetEqualSize() const { return m_nEqualSize; }
    int GetFilled() const { return m_nFilled; }
    void SetFilled(int filled) { m_nFilled = filled; }
    unsigned GetFrameColour() const { return m_crFrame; }
    unsigned GetFillColour() const { return m_crFill; }
    int GetFrameWidth() const { return m_nFrameWidth; }
    void SetFrame(int width, unsigned colour)
    {
        m_nFrameWidth = width;
        m_crFrame = colour;
    }
    void SetFillColour(unsigned colour) { m_crFill = colour; }

protected:
    // Pen of the frame; brush of the fill when the inside is painted.
    // Returns whether it is.
    bool SelectPenAndBrush(CFormDC& dc) const;
    int m_nEqualSize = 0;
    int m_nFilled = 0;
    unsigned m_crFrame = 0x000000;
    unsigned m_crFill = 0xFFFFFF;
    int m_nFrameWidth = 1;
};

}  // namespace graphics
