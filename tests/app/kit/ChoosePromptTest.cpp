// The views' choose prompt on a recording canvas: the arrow points up to the
// competition box, the text is centred below it but keeps 10 pixels from
// the left edge.

#include "kit/ChoosePrompt.h"

#include "canvas/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using namespace zor::canvas;
using zor::kit::DrawChoosePrompt;
using zor::kit::PromptPlace;

TEST(ChoosePrompt, ArrowUpToTheBoxAndTextBelowIt)
{
    struct Case
    {
        int arrowX;
        int textX;
    };
    const Case cases[] = {
        {400, 400 - 10 * 8 / 2},  // centred on the arrow
        {30, 10},                 // never closer than 10 to the edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrowX);
        CRecordingCanvas canvas(8, 20, CCanvasMapping::Device());
        DrawChoosePrompt(canvas, PromptPlace{c.arrowX, 34}, QStringLiteral("Bitte wähl"));
        const QList<Recorded> lines = canvas.Of(Shape::Line);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0].points, QList<QPoint>({QPoint(c.arrowX, 84), QPoint(c.arrowX, 44)}));
        for (const Recorded& l : lines) {
            EXPECT_EQ(l.points[1], QPoint(c.arrowX, 44)) << "every stroke ends at the tip";
            EXPECT_EQ(l.pen.width, 2);
            EXPECT_EQ(l.pen.colour, zor::kit::kPromptColour);
        }
        EXPECT_EQ(lines[1].points[0], QPoint(c.arrowX - 8, 54));
        EXPECT_EQ(lines[2].points[0], QPoint(c.arrowX + 8, 54));
        const Recorded* text = canvas.FindText(QStringLiteral("Bitte wähl"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->points[0], QPoint(c.textX, 94));
        EXPECT_EQ(text->colour, zor::kit::kPromptColour);
        EXPECT_EQ(text->font.face, QStringLiteral("Arial"));
        EXPECT_EQ(text->font.tenthsOfPoint, 140);
    }
}

// The text in the font its view gives (a sheet's title font), centred without an arrow.
TEST(ChoosePrompt, TheViewsFontAndTheCentredText)
{
    Font title;
    title.tenthsOfPoint = 160;
    CRecordingCanvas arrow(8, 20, CCanvasMapping::Device());
    DrawChoosePrompt(arrow, PromptPlace{400, 34}, zor::kit::ChoosePromptText(), title);
    const Recorded* shown = arrow.FindText(QStringLiteral("Bitte selektieren Sie einen Wettbewerb!"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->font, title);

    CRecordingCanvas centred(8, 20, CCanvasMapping::Device());
    zor::kit::DrawCentredPrompt(centred, QRect(0, 0, 800, 600), zor::kit::ChoosePromptText(), title);
    EXPECT_TRUE(centred.Of(Shape::Line).isEmpty());
    const Recorded* text = centred.FindText(zor::kit::ChoosePromptText());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font, title);
    EXPECT_EQ(text->colour, zor::kit::kPromptColour);
    EXPECT_EQ(text->anchor, QRect(0, 0, 800, 600).center());
    EXPECT_EQ(text->align.h, HAlign::Centre);
}

}  // namespace
