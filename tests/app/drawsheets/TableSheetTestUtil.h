#pragma once
// Looking at what a group or Swiss sheet drew on a recording canvas: the
// texts and fills inside a cell's hit rectangle, and a sheet model with the
// screen layout of a plan type.

#include "canvas/RecordingCanvas.h"
#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetFonts.h"

#include <QRect>
#include <QStringList>

namespace sheettest {

using zor::canvas::CRecordingCanvas;
using zor::canvas::Recorded;
using zor::canvas::Shape;

// Screen units, y down; every letter 8 wide, every line 16 high.
inline CRecordingCanvas TableScreenCanvas()
{
    return CRecordingCanvas(8, 16, zor::canvas::CCanvasMapping::Device());
}

// Texts drawn with their anchor inside the rectangle, in drawing order.
inline QList<Recorded> TextsIn(const CRecordingCanvas& canvas, const QRect& rect)
{
    QList<Recorded> found;
    for (const Recorded& r : canvas.Of(Shape::Text))
        if (rect.contains(r.anchor))
            found << r;
    return found;
}

inline QStringList TextsOf(const QList<Recorded>& texts)
{
    QStringList list;
    for (const Recorded& r : texts)
        list << r.text;
    return list;
}

// Fills of the colour whose upper left corner lies inside the rectangle.
inline int FillsIn(const CRecordingCanvas& canvas, const QRect& rect, zor::canvas::Colour colour)
{
    int n = 0;
    for (const Recorded& r : canvas.Of(Shape::Fill))
        if (r.colour == colour && rect.contains(r.points.value(0)))
            ++n;
    return n;
}

// The default layout of the plan type on the screen, a page of 800 x 600.
inline void ScreenLayout(zor::drawsheets::CMatchPlanData& d, int planType)
{
    d.facts.m_PlayMode = planType;
    d.device.m_Device = zor::drawsheets::kDisplay;
    d.device.m_Param.GetDefParam(planType, 0, 0);
    d.device.m_PageWidth = 800;
    d.device.m_PageHeight = 600;
}

}  // namespace sheettest
