/*
 * Holds what closed shapes share: the frame and fill settings, their record in the file, and the
 * choice of pen and brush before drawing. Derived shapes call Serialize first and add their own
 * part after it, and use the result of SelectPenAndBrush to decide how to draw.
 */
#include "graphics/FilledFormObject.h"

#include "archive/Archive.h"
#include "canvas/Canvas.h"
#include "graphics/FormDC.h"

#include <cstdlib>

namespace graphics {

// The copy constructor also ends here, so a new field must be added to this list or copies lose
// it.
CFilledFormObject& CFilledFormObject::operator=(const CFilledFormObject& o)
{
    if (this == &o)
        return *this;
    CGraFormObject::operator=(o);
    m_nEqualSize = o.m_nEqualSize;
    m_nFilled = o.m_nFilled;
    m_crFrame = o.m_crFrame;
    m_crFill = o.m_crFill;
    m_nFrameWidth = o.m_nFrameWidth;
    return *this;
}

void CFilledFormObject::Serialize(CArchive& ar)
{
    CGraObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t(m_nEqualSize) << std::int32_t(m_nFilled) << std::uint32_t(m_crFrame)
           << std::uint32_t(m_crFill) << std::int32_t(m_nFrameWidth);
        return;
    }
    std::int32_t equal = 0, filled = 0, width = 0;
    std::uint32_t frame = 0, fill = 0;
    // All five are read into locals before any member changes, so an exception here leaves the
    // settings as they were.
    ar >> equal >> filled >> frame >> fill >> width;
    m_nEqualSize = equal;
    m_nFilled = filled;
    m_crFrame = frame;
    m_crFill = fill;
    m_nFrameWidth = width;
}

void CFilledFormObject::SetPositionAndSize()
{
    // Integer halves drop the remainder: edges 100 and 301 give centre 200 and width 201. With
    // equal size the width decides and the rectangle's height is ignored.
    m_nCx = (m_rect.left + m_rect.right) / 2;
    m_nCy = (m_rect.top + m_rect.bottom) / 2;
    m_nWidth = std::abs(m_rect.right - m_rect.left);
    m_nHeight = m_nEqualSize ? m_nWidth : std::abs(m_rect.bottom - m_rect.top);
}

void CFilledFormObject::CalcTrackerRect(CFormDC& dc)
{
    const WinRect box = GetScaledRect(FormBox(m_points));
    const QPoint a = dc.LPtoDP(box.TopLeft());
    const QPoint b = dc.LPtoDP(box.BottomRight());
    // With y running up the mapped corners come out with top and bottom exchanged, hence the
    // normalising.
    m_tracker.m_rect = WinRect{a.x(), a.y(), b.x(), b.y()}.Normalized();
    FillTrackerTurn(dc);
}

bool CFilledFormObject::SelectPenAndBrush(CFormDC& dc) const
{
    SelectFramePen(dc, m_nFrameWidth, m_crFrame);
    // A contour setting overrides the filled flag without changing it.
    const bool fill = m_nFilled && !m_nContour;
    dc.SetBrush(zor::canvas::Brush{m_crFill, !fill});
    return fill;
}

}  // namespace graphics
