// Lines: the order of their ends, their direction bits and handles, pinned
// lines, resizing, and their record.

#include "graphics/LineObject.h"

#include "archive/Archive.h"
#include "canvas/RecordingCanvas.h"
#include "graphics/FormDC.h"

#include <gtest/gtest.h>

namespace {

using namespace graphics;
using zor::canvas::CCanvasMapping;
using zor::canvas::CRecordingCanvas;
using zor::canvas::Shape;
using zor::canvas::Unit;
using T = CObjectTracker;

// Builds lines from a drag and checks what InitObject, drawing, resizing, turning and Serialize
// make of them. The helper sets both flags before InitObject, which has to see them when it orders
// the ends and picks direction bits. The WinRect carries two line ends, start in left/top and end
// in right/bottom, so it may arrive unsorted. Logical y grows upwards, which is why -1000 lies
// above -3000.
CLineObject Dragged(QPoint from, QPoint to, int horz = 0, int vert = 0)
{
    CLineObject line;
    line.m_nHorz = horz;
    line.m_nVert = vert;
    line.InitObject(WinRect{from.x(), from.y(), to.x(), to.y()}, nullptr);
    return line;
}

TEST(LineObject, EndsAreOrderedAndDirectionBitsChooseTheHandles)
{
    const struct
    {
        const char* name;
        QPoint from, to;
        int horz, vert;
        // Unflagged and horizontal lines are stored with the smaller x first, whichever way they
        // were drawn. With the vertical flag the upper end comes first instead, so {1200, -1000,
        // 1000, -3000} keeps a left greater than its right.
        WinRect stored;
        unsigned bits;
        // Bit n stands for handle n: 10 is 2 + 8, handles 1 and 3; 5 is handles 0 and 2; 160 is 32
        // + 128, the right and left sides; 80 is 16 + 64, top and bottom.
        unsigned mask;
    } cases[] = {
        {"rising, drawn right to left",
         {3000, -1000},
         {1000, -3000},
         0,
         0,
         {1000, -3000, 3000, -1000},
         T::kLineRising,
         10},
        {"falling", {1000, -1000}, {3000, -3000}, 0, 0, {1000, -1000, 3000, -3000}, T::kLineFalling, 5},
        {"falling, drawn right to left",
         {3000, -3000},
         {1000, -1000},
         0,
         0,
         {1000, -1000, 3000, -3000},
         T::kLineFalling,
         5},
        {"horizontal flag", {3000, -1000}, {1000, -3000}, 1, 0, {1000, -3000, 3000, -1000}, T::kLineHorizontal, 160},
        {"vertical flag, start below",
         {1000, -3000},
         {1200, -1000},
         0,
         1,
         {1200, -1000, 1000, -3000},
         T::kLineVertical,
         80},
        {"upright without flag", {1000, -1000}, {1000, -3000}, 0, 0, {1000, -1000, 1000, -3000}, 0, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CLineObject line = Dragged(c.from, c.to, c.horz, c.vert);
        EXPECT_EQ(line.GetRect(), c.stored);
        EXPECT_EQ(line.Tracker().m_nStyle & T::kLineDirections, c.bits);
        EXPECT_EQ(line.Tracker().GetHandleMask(), c.mask);
        // Either flag takes the rotation handle away, since a pinned line has a fixed direction.
        EXPECT_EQ(bool(line.Tracker().m_nStyle & T::kRotation), !c.horz && !c.vert);
    }
}

TEST(LineObject, PinnedLinesDrawAtTheMiddleOfTheirEnds)
{
    CRecordingCanvas canvas(0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254));
    CFormDC dc(canvas);
    // The ends differ in y, so the line is drawn at (-1000 + -3000) / 2 = -2000, across the full
    // width from 1000 to 3000.
    CLineObject horizontal = Dragged({3000, -1000}, {1000, -3000}, 1);
    horizontal.DrawObject(dc, nullptr);
    CLineObject vertical = Dragged({1100, -3000}, {1100, -1000}, 0, 1);
    vertical.m_crColour = 0x0000FF;
    vertical.m_nPenStyle = 1;
    vertical.DrawObject(dc, nullptr);
    const auto lines = canvas.Of(Shape::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].points, (QList<QPoint>{{1000, -2000}, {3000, -2000}}));
    EXPECT_EQ(lines[1].points, (QList<QPoint>{{1100, -1000}, {1100, -3000}}));
    EXPECT_EQ(lines[1].pen.colour, 0x0000FFu);
    EXPECT_EQ(lines[1].pen.style, zor::canvas::PenStyle::Dash);
    // A pinned line keeps a tracker two pixels across.
    EXPECT_EQ(vertical.Tracker().m_rect.Width(), 2);
}

TEST(LineObject, HandlesMoveTheirEndOrSideAndTheAngleFollows)
{
    // Handles 0 and 3 both move the first end, 1 and 2 the second. Handles 4 to 7 move one side
    // and ignore the other coordinate, which the 9999 values prove; handle 8 moves nothing.
    const struct
    {
        int handle;
        QPoint to;
        WinRect expected;
    } cases[] = {
        {0, {500, -500}, {500, -500, 3000, -3000}},     {3, {500, -500}, {500, -500, 3000, -3000}},
        {2, {4000, -4000}, {1000, -1000, 4000, -4000}}, {6, {9999, -3500}, {1000, -1000, 3000, -3500}},
        {7, {800, -9999}, {800, -1000, 3000, -3000}},   {8, {0, 0}, {1000, -1000, 3000, -3000}},
        {1, {3500, -200}, {1000, -1000, 3500, -200}},   {4, {9999, -700}, {1000, -700, 3000, -3000}},
        {5, {3600, -9999}, {1000, -1000, 3600, -3000}},
    };
    for (const auto& c : cases) {
        CLineObject line = Dragged({1000, -1000}, {3000, -3000});
        line.ChangeSize(c.handle, c.to);
        EXPECT_EQ(line.GetRect(), c.expected) << c.handle;
    }
    CLineObject line = Dragged({1000, -1000}, {3000, -3000});
    // One line takes both drags, so the angle has to be worked out anew after each: level with the
    // first end, then straight below it.
    line.ChangeSize(2, QPoint(3000, -1000));
    EXPECT_DOUBLE_EQ(line.GetAngle(), 0);
    line.ChangeSize(2, QPoint(1000, -3000));
    EXPECT_DOUBLE_EQ(line.GetAngle(), 90);  // straight down: a quarter turn clockwise
}

TEST(LineObject, TurningKeepsTheMiddleAndTheLength)
{
    CLineObject line = Dragged({1000, -2000}, {3000, -2000});
    line.SetAngleField(90);
    // The rectangle is read only after this call. The middle is (2000, -2000) and the half length
    // 1000, so a clockwise quarter turn takes the left end to the top at -1000 and the right end
    // to -3000.
    line.CalcBoundingRect();
    EXPECT_EQ(line.GetRect(), (WinRect{2000, -1000, 2000, -3000}));
}

TEST(LineObject, AnOldRecordIsAHorizontalLineWrittenBackWithAllFields)
{
    CArchive old(CArchive::store);
    // Eleven values, without the three that a new record adds at its end. Reading must stop after
    // them, or AtEnd fails.
    for (std::int32_t v : {2, 0, 1000, -1000, 3000, -3000, 0, 1, 1, 25, 2})
        old << v;
    CArchive in(CArchive::load, old.Buffer());
    CLineObject line;
    line.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(line.m_nHorz, 1);
    EXPECT_EQ(line.m_nPenWidth, 25);
    EXPECT_EQ(line.m_nPenStyle, 2);
    EXPECT_EQ(line.m_crColour, 0u);
    EXPECT_EQ(line.GetVersion(), 1);

    CArchive out(CArchive::store);
    line.Serialize(out);
    CArchive expected(CArchive::store);
    // The second value is now 1, matching GetVersion, and the record ends with three more values,
    // the first being the horizontal flag that the old record implied.
    for (std::int32_t v : {2, 1, 1000, -1000, 3000, -3000, 0, 1, 1, 25, 2, 1, 0, 0})
        expected << v;
    EXPECT_EQ(out.Buffer(), expected.Buffer());
}

}  // namespace
