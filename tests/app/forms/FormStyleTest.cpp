// The font and colour commands over the selection: which command a selection
// offers, what each sets on which objects, and that a refused command records
// nothing.

#include "ObjectList.h"

#include "forms/FormStyle.h"

#include "graphics/BitmapObject.h"
#include "graphics/EllipseObject.h"
#include "graphics/LineObject.h"
#include "graphics/RectangleObject.h"
#include "graphics/TextObject.h"
#include "graphics/TriangleObject.h"

#include <gtest/gtest.h>

namespace {

using namespace graphics;
using formtest::ObjectList;
using zor::forms::CFormStyle;
using zor::forms::ColourCommand;
using zor::forms::TextFontChoice;

// The callback counts the undo steps, so each test can tell an applied command from a refused one.
// The form has to be declared before the style object that is constructed with it.
struct StyleFixture : ::testing::Test
{
    ObjectList form;
    int recorded = 0;
    CFormStyle style{form, [this] { ++recorded; }};

    // All objects get the same rectangle, because only their kind and state matter here. The form
    // owns the object, and the typed pointer returned gives access to getters that the base class
    // may not have.
    template <class T> T* Add(unsigned state = kGraSelected)
    {
        auto o = std::make_unique<T>();
        o->SetRect({0, 0, 1000, -1000});
        o->SetState(state);
        T* raw = o.get();
        form.Append(std::move(o));
        return raw;
    }
    // Sets the state bit and the form's index together, since the focus consists of both.
    void Focus(int i)
    {
        form.At(i)->SetState(form.At(i)->GetState() | kGraFocus);
        form.SetFocus(i);
    }
};

// Rectangle, ellipse and triangle count as one kind for these commands, so a mixed selection of
// them is still offered fill and frame.
TEST_F(StyleFixture, ShapeColoursReachEveryClosedShapeButNotOtherKinds)
{
    auto* rect = Add<CRectangleObject>();
    auto* ellipse = Add<CEllipseObject>();
    auto* triangle = Add<CTriangleObject>();
    auto* unselected = Add<CRectangleObject>(0);
    Focus(1);
    EXPECT_TRUE(style.CanColour(ColourCommand::Fill));
    EXPECT_FALSE(style.CanColour(ColourCommand::Text));
    EXPECT_FALSE(style.CanColour(ColourCommand::Line));
    EXPECT_EQ(style.CurrentColour(ColourCommand::Fill), 0xFFFFFFu);

    ASSERT_TRUE(style.ApplyColour(ColourCommand::Fill, 0x00FF00));
    for (const CFilledFormObject* s : {static_cast<CFilledFormObject*>(rect), static_cast<CFilledFormObject*>(ellipse),
                                       static_cast<CFilledFormObject*>(triangle)}) {
        // Applying a fill colour also switches filling on; the colour alone would not show in a
        // shape that is not filled.
        EXPECT_EQ(s->GetFilled(), 1);
        EXPECT_EQ(s->GetFillColour(), 0x00FF00u);
    }
    // The command goes by selection, so an unselected shape of the right kind is left unfilled.
    EXPECT_EQ(unselected->GetFilled(), 0);
    ASSERT_TRUE(style.ApplyColour(ColourCommand::Frame, 0x0000FF));
    EXPECT_EQ(triangle->GetFrameColour(), 0x0000FFu);
    // Frame and fill are separate: the green from the step before must survive the new frame
    // colour.
    EXPECT_EQ(triangle->GetFillColour(), 0x00FF00u);
    // "Ohne Füllfarbe": white and not filled, whatever colour is passed.
    ASSERT_TRUE(style.ApplyColour(ColourCommand::NoFill, 0x123456));
    EXPECT_EQ(rect->GetFilled(), 0);
    EXPECT_EQ(rect->GetFillColour(), 0xFFFFFFu);
    EXPECT_EQ(recorded, 3);

    // A line in the selection takes the shape commands away.
    Add<CLineObject>();
    EXPECT_FALSE(style.CanColour(ColourCommand::Fill));
}

TEST_F(StyleFixture, TextColoursAndLineColourOnlyForTheirKind)
{
    auto* text = Add<CTextObject>();
    auto* other = Add<CTextObject>();
    auto* line = Add<CLineObject>(0);
    Focus(0);
    // Only the focus text gets colours of its own. The other text keeps its text colour of 0,
    // which shows below that the background command does not copy the focus object's text colour
    // along.
    text->SetColours(0x112233, 0x445566);
    EXPECT_EQ(style.CurrentColour(ColourCommand::Text), 0x112233u);
    EXPECT_EQ(style.CurrentColour(ColourCommand::Back), 0x445566u);
    ASSERT_TRUE(style.ApplyColour(ColourCommand::Back, 0x00FFFF));
    EXPECT_EQ(other->GetBackColour(), 0x00FFFFu);
    EXPECT_EQ(other->GetTextColour(), 0u);
    EXPECT_EQ(text->GetTextColour(), 0x112233u);

    // The line command does nothing while a text has the focus.
    EXPECT_FALSE(style.CanColour(ColourCommand::Line));
    // A refused command returns false, records nothing and leaves the line's colour at 0.
    EXPECT_FALSE(style.ApplyColour(ColourCommand::Line, 0x0000FF));
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(line->m_crColour, 0u);
}

// Point sizes are in tenths of a point, while heights are negative and in 0.01 mm. 20 pt is 20 *
// 2540 / 72 = 705.6, stored as -706 and read back as 200; 12 pt is 423.3, stored as -423.
TEST_F(StyleFixture, TheFontGoesToEverySelectedTextWithItsPointSize)
{
    auto* focus = Add<CTextObject>();
    auto* selected = Add<CTextObject>();
    auto* bitmap = Add<CBitmapObject>();
    Focus(0);
    // A bitmap in the selection: the font command is not offered.
    EXPECT_FALSE(style.CanFont());
    bitmap->SetState(0);
    EXPECT_TRUE(style.CanFont());

    TextFontDesc desc;
    const QByteArray arial("Arial");
    std::copy(arial.begin(), arial.end(), desc.faceName.begin());
    desc.weight = 400;
    focus->SetFontDesc(desc);
    focus->SetFontHeight(-706);  // 20 pt
    focus->SetColours(0x0000FF, 0xFFFFFF);
    const TextFontChoice current = style.CurrentFont();
    EXPECT_EQ(current.face, QStringLiteral("Arial"));
    EXPECT_EQ(current.pointSize, 200);
    EXPECT_EQ(current.colour, 0x0000FFu);

    // The choice starts from the current font, so the focus text's colour travels with it and
    // reaches the second text, which had not been given that colour.
    TextFontChoice chosen = current;
    chosen.face = QStringLiteral("Liberation Serif");
    chosen.pointSize = 120;
    chosen.weight = 700;
    chosen.italic = true;
    ASSERT_TRUE(style.ApplyFont(chosen));
    EXPECT_EQ(recorded, 1);
    for (const CTextObject* t : {focus, selected}) {
        EXPECT_EQ(QString::fromLatin1(t->GetFontDesc().faceName.data()), QStringLiteral("Liberation Serif"));
        EXPECT_EQ(t->GetFontHeight(), -423);  // 12 pt in 0.01 mm
        // The height is held both by the object and in its font description, and the two have to
        // agree.
        EXPECT_EQ(t->GetFontDesc().height, -423);
        EXPECT_EQ(t->GetFontDesc().weight, 700);
        EXPECT_EQ(t->GetFontDesc().flags[0], 1);
        EXPECT_EQ(t->GetFontWidthField(), 0);
        EXPECT_EQ(t->GetTextColour(), 0x0000FFu);
    }
}

// A selection is not enough: without a focus object each command is neither offered nor applied,
// and a direct call to apply one must not record a step.
TEST_F(StyleFixture, NothingOffersWithoutAFocusObject)
{
    Add<CRectangleObject>();
    Add<CTextObject>();
    for (ColourCommand c : {ColourCommand::Text, ColourCommand::Back, ColourCommand::Line, ColourCommand::Frame,
                            ColourCommand::Fill, ColourCommand::NoFill}) {
        EXPECT_FALSE(style.CanColour(c));
        EXPECT_FALSE(style.ApplyColour(c, 0));
    }
    EXPECT_FALSE(style.CanFont());
    EXPECT_FALSE(style.ApplyFont(TextFontChoice{}));
    EXPECT_EQ(recorded, 0);
}

}  // namespace
