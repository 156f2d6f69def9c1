// Form coordinates of graphic objects at a view's zoom and back: values
// round half away from zero, a factor of 1 copies, and a rectangle drawn at
// a zoom is stored rounded towards the form's inside edges.

#include "graphics/FormScale.h"

#include <gtest/gtest.h>

namespace {

using graphics::CFormScale;

QRect Edges(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST(FormScale, ScaledAndOriginalValuesRoundHalfAwayFromZero)
{
    const CFormScale half(0.5);
    const QRect scaled = half.Scaled(Edges(1, -1, 3, -3));
    EXPECT_EQ(scaled.left(), 1);
    EXPECT_EQ(scaled.top(), -1);
    EXPECT_EQ(scaled.right(), 2);
    EXPECT_EQ(scaled.bottom(), -2);
    EXPECT_EQ(half.Original(QPoint(3, -3)), QPoint(6, -6));
    EXPECT_EQ(CFormScale(3.0).Original(QSize(5, 4)), QSize(2, 1));

    const CFormScale one;
    EXPECT_EQ(one.Scaled(Edges(7, -9, 11, -13)), Edges(7, -9, 11, -13));
    EXPECT_EQ(one.Original(12345), 12345);
}

TEST(FormScale, StoredRectanglesRoundEachEdgeByItsAxis)
{
    const QRect stored = CFormScale(2.0).StoredRect(Edges(3, -3, 5, -5));
    EXPECT_EQ(stored.left(), 2);
    EXPECT_EQ(stored.top(), -2);
    EXPECT_EQ(stored.right(), 3);
    EXPECT_EQ(stored.bottom(), -3);
    EXPECT_EQ(CFormScale(1.0).StoredRect(Edges(3, -3, 5, -5)), Edges(3, -3, 5, -5));
}

}  // namespace
