#pragma once
// A known layout for drawing sheets on a recording canvas: letters 10 units
// wide, lines 20 high, so that every position and rectangle can be worked out.

#include "canvas/RecordingCanvas.h"
#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetPainter.h"

#include <QString>

#include <cmath>

namespace sheetdraw {

inline void KnownLayout(CMatchplanParam& p, int planKind)
{
    p.GetDefParam(planKind, 0, CMatchplanParam::kDisplay);
    p.m_xLeftOfs = 10;
    p.m_xRightOfs = 10;
    p.m_yTopOfs = 20;
    p.m_yBottomOfs = 20;
    p.m_yTitleHeight = 40;
    p.m_yFootHeight = 40;
    p.m_yHeight = 40;
    p.m_xNameWidth = 200;
    p.m_xWidth = 150;
    p.m_xNameOfs = 4;
    p.m_xPosOfs = 2;
    p.m_yNameOfs = 2;
    p.m_yClubOfs = 2;
    p.m_yResultOfs = 2;
    p.m_yAddOfs = 2;
    p.m_xGameOfs = 4;
    p.m_xTableOfs = 4;
    p.m_ShowSets = 0;
    p.m_Truncate = 0;
    p.m_PageFit = 0;
}

// The screen canvas (y down, pixels) or a printing one (0.1 mm, y up).
inline zor::canvas::CRecordingCanvas ScreenCanvas()
{
    return zor::canvas::CRecordingCanvas(10, 20, zor::canvas::CCanvasMapping::Device());
}
inline zor::canvas::CRecordingCanvas PrintCanvas()
{
    return zor::canvas::CRecordingCanvas(10, 20);
}

// The sheet laid out and painted on the canvas; the layout with its hit areas.
inline zor::drawsheets::CSheetLayout Draw(zor::canvas::ICanvas& canvas, const zor::drawsheets::CMatchPlanData& data,
                                          const QString& title, QPoint printOrigin = QPoint(),
                                          const zor::drawsheets::CSheetPage& page = zor::drawsheets::CSheetPage())
{
    zor::drawsheets::CSheetFonts fonts;
    return zor::drawsheets::DrawSheet(canvas, data, fonts, title, printOrigin, page);
}

inline int CountText(const zor::canvas::CRecordingCanvas& canvas, const QString& text)
{
    int n = 0;
    for (const auto& r : canvas.Of(zor::canvas::Shape::Text))
        if (r.text == text)
            ++n;
    return n;
}

// A screen canvas that sets a letter tenthsOfPoint / 10 units wide, so that
// a cut follows the font's size as well as the room.
class SizedLetterCanvas : public zor::canvas::CRecordingCanvas
{
public:
    SizedLetterCanvas() : CRecordingCanvas(10, 20, zor::canvas::CCanvasMapping::Device()) {}
    static int WidthOf(int tenths, const QString& text) { return int(std::ceil(text.size() * tenths / 10.0)); }
    QSize TextExtent(const QString& text) override { return QSize(WidthOf(CurrentFont().tenthsOfPoint, text), 20); }
};

// What a room shows of text at the font's size on that canvas: whole when it
// fits, else its longest start with "..." that does.
inline QString CutToRoom(const QString& text, int tenths, int width)
{
    if (SizedLetterCanvas::WidthOf(tenths, text) <= width)
        return text;
    int keep = int(text.size());
    while (keep > 0 && SizedLetterCanvas::WidthOf(tenths, text.left(keep) + QStringLiteral("...")) > width)
        --keep;
    return text.left(keep) + QStringLiteral("...");
}

}  // namespace sheetdraw
