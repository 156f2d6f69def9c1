// The designer's editing commands on a plain list of objects: undo depth,
// the private clipboard, alignment, centring, same size, equal spacing,
// drawing order, grouping and ungrouping a turned group.

#include "ObjectList.h"

#include "forms/FormEditor.h"
#include "forms/UndoHistory.h"

#include "canvas/RecordingCanvas.h"
#include "graphics/BitmapObject.h"
#include "graphics/EllipseObject.h"
#include "graphics/FormDC.h"
#include "graphics/GraGroupObject.h"
#include "graphics/LineObject.h"
#include "graphics/RectangleObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace graphics;
using formtest::ObjectList;
using zor::forms::Align;
using zor::forms::CFormEditor;
using zor::forms::CUndoHistory;
using zor::forms::SizeOf;

// The form takes ownership; the returned pointer is for looking at the object while the form still
// holds it. Objects are selected unless a state is passed, and a state of 0 makes a bystander that
// a command must leave alone.
CRectangleObject* AddRect(ObjectList& form, const WinRect& r, unsigned state = kGraSelected)
{
    auto o = std::make_unique<CRectangleObject>();
    o->InitObject(r, nullptr);
    o->SetState(state);
    auto* raw = o.get();
    form.Append(std::move(o));
    return raw;
}

// A rectangle of the given size whose centre is at x (mm from the left).
WinRect AtCentreX(int mm, int width = 400)
{
    // Coordinates are in 0.01 mm with y negative downwards. AtCentreX(25, 600) gives 2500 - 300 =
    // 2200 on the left and 2800 on the right.
    return {mm * 100 - width / 2, -1000, mm * 100 + width / 2, -1600};
}

// The editor calls the lambda once for each undo step, so the counter tells whether a command
// recorded anything. The form is declared before the editor because the editor is constructed with
// it.
struct Fixture : ::testing::Test
{
    ObjectList form;
    int recorded = 0;
    CFormEditor editor{form, [this] { ++recorded; }};

    // The focus is kept in two places, as a state bit on the object and as an index in the form,
    // and both have to agree. The selection bit is kept, but the bit of an object focused earlier
    // is not cleared, so call this once per set-up.
    void Focus(int i)
    {
        form.At(i)->SetState(form.At(i)->GetState() | kGraFocus);
        form.SetFocus(i);
    }
};

TEST(UndoHistory, KeepsTwentyStepsAndANewStepEmptiesRedo)
{
    CUndoHistory<ObjectList> history;
    ObjectList form;
    for (int step = 0; step < 25; ++step) {
        // The state is recorded before the change, so that undoing brings back the form as it was
        // without the new rectangle.
        history.Record(form);
        AddRect(form, {step * 10, 0, step * 10 + 5, -5});
    }
    int undone = 0;
    while (history.Undo(form))
        ++undone;
    // 25 steps were recorded and 20 can be undone, which leaves 25 - 20 = 5 rectangles.
    EXPECT_EQ(undone, 20);
    EXPECT_EQ(form.Count(), 5);  // the five oldest steps are gone for good

    ASSERT_TRUE(history.Redo(form));
    EXPECT_EQ(form.Count(), 6);
    EXPECT_TRUE(history.CanRedo());
    // One redo has been used and more are waiting; recording a new step discards them.
    history.Record(form);
    EXPECT_FALSE(history.CanRedo());
    ObjectList unchanged = form;
    EXPECT_FALSE(history.Redo(form));
    EXPECT_EQ(form.Count(), unchanged.Count());
}

// The clipboard remembers how often it was pasted: the second paste lies at twice the shift,
// (1000, -1000). After a cut the count starts again without a shift, so the objects return to
// where they were.
TEST_F(Fixture, PastingTwiceShiftsTwiceAndAfterDeleteLandsInPlace)
{
    const WinRect r{1000, -1000, 2000, -2000};
    AddRect(form, r);
    Focus(0);
    editor.Copy();
    // Copying does not alter the form and therefore records no step.
    EXPECT_EQ(recorded, 0);

    const QPoint shift(500, -500);  // "PasteShift" 50: 5 mm right and down
    editor.Paste(shift);
    editor.Paste(shift);
    ASSERT_EQ(form.Count(), 3);
    EXPECT_EQ(form.At(1)->GetRect(), r.Offset(shift));
    EXPECT_EQ(form.At(2)->GetRect(), r.Offset(shift * 2));
    // The newest paste is the selection, with the focus it was copied with.
    EXPECT_FALSE(form.At(0)->IsSelected());
    EXPECT_FALSE(form.At(1)->IsSelected());
    EXPECT_TRUE(form.At(2)->IsSelected());
    EXPECT_EQ(form.Focus(), 2);

    editor.SelectAll();
    editor.Cut();
    EXPECT_EQ(form.Count(), 0);
    editor.Paste(shift);
    ASSERT_EQ(form.Count(), 3);
    EXPECT_EQ(form.At(0)->GetRect(), r);
    EXPECT_EQ(form.At(2)->GetRect(), r.Offset(shift * 2));
    EXPECT_EQ(recorded, 4);  // two pastes, the cut, the paste

    editor.Copy();
    // The three objects pasted before are still selected and were copied, so index 3 is the copy
    // of the first one.
    editor.Paste(QPoint());  // no shift: right on top of the originals
    EXPECT_EQ(form.At(3)->GetRect(), r);
}

// The outermost centres, 0 and 50 mm, stay and the middle one goes to 25 mm. The widths differ on
// purpose: equal gaps between the edges would put it at 24.5 mm, so the test pins down that
// centres are spaced.
TEST_F(Fixture, EqualSpacingMovesOnlyTheMiddleObjects)
{
    // Selected in an order other than their places.
    AddRect(form, AtCentreX(50));
    AddRect(form, AtCentreX(0, 200));
    AddRect(form, AtCentreX(10, 600));
    editor.EqualSpacing(false);
    EXPECT_EQ(form.At(0)->GetRect(), AtCentreX(50));
    EXPECT_EQ(form.At(1)->GetRect(), AtCentreX(0, 200));
    EXPECT_EQ(form.At(2)->GetRect(), AtCentreX(25, 600));
    EXPECT_EQ(recorded, 1);

    // Vertically: centres 10, 20 and 90 mm below the top edge.
    ObjectList column;
    // An editor without a recording callback must work too.
    CFormEditor vertical(column, nullptr);
    for (int mm : {90, 10, 20})
        AddRect(column, {0, -mm * 100 + 100, 300, -mm * 100 - 100});
    vertical.EqualSpacing(true);
    // The centres run from -1000 to -9000, so the middle object, added last, is centred on -5000
    // and its edges are 100 to either side.
    EXPECT_EQ(column.At(2)->GetRect(), (WinRect{0, -4900, 300, -5100}));
    EXPECT_EQ(column.At(0)->GetRect(), (WinRect{0, -8900, 300, -9100}));

    // Two objects: nothing to space.
    form.At(0)->SetState(0);
    // With two objects left in the selection there is no middle one, and no step may be recorded.
    editor.EqualSpacing(false);
    EXPECT_EQ(recorded, 1);
}

struct AlignCase
{
    Align how;
    QPoint movedBy;  // of the rectangle (2000, -2000, 2400, -2600)
};

class AlignTest : public ::testing::TestWithParam<AlignCase>
{};

// The second rectangle has the focus and serves as the reference, so it must not move itself; the
// third is not selected and must stay as well.
TEST_P(AlignTest, OthersMoveToTheFocusObject)
{
    ObjectList form;
    CFormEditor editor(form, nullptr);
    AddRect(form, {2000, -2000, 2400, -2600});
    AddRect(form, {1000, -1000, 1800, -1400}, kGraSelected | kGraFocus);
    AddRect(form, {3000, -3000, 3100, -3100}, 0);
    form.SetFocus(1);
    editor.AlignTo(GetParam().how);
    EXPECT_EQ(form.At(0)->GetRect(), (WinRect{2000, -2000, 2400, -2600}).Offset(GetParam().movedBy));
    EXPECT_EQ(form.At(1)->GetRect(), (WinRect{1000, -1000, 1800, -1400}));
    EXPECT_EQ(form.At(2)->GetRect(), (WinRect{3000, -3000, 3100, -3100}));
}

// Each offset is the focus object's edge or centre minus that of the moved one. For the right
// edges that is 1800 - 2400 = -600, for the vertical centres -1200 - (-2300) = 1100, where a
// positive y means upwards.
INSTANTIATE_TEST_SUITE_P(Commands, AlignTest,
                         ::testing::Values(AlignCase{Align::Left, {-1000, 0}}, AlignCase{Align::HorzCentre, {-800, 0}},
                                           AlignCase{Align::Right, {-600, 0}}, AlignCase{Align::Top, {0, 1000}},
                                           AlignCase{Align::VertCentre, {0, 1100}},
                                           AlignCase{Align::Bottom, {0, 1200}}));

// The selection moves as one box, so the distances between its objects are kept.
TEST_F(Fixture, CentringPutsTheSelectionsBoxInTheMiddleOfThePage)
{
    AddRect(form, {1000, -1000, 3000, -2000});
    AddRect(form, {5000, -500, 6000, -1500});
    AddRect(form, {0, 0, 100, -100}, 0);
    Focus(1);
    EXPECT_TRUE(editor.CentreOnPage(true, false));
    // The box (1000..6000, -500..-2000) moves by 10500 - 3500 across only.
    EXPECT_EQ(form.At(0)->GetRect(), (WinRect{8000, -1000, 10000, -2000}));
    EXPECT_EQ(form.At(2)->GetRect(), (WinRect{0, 0, 100, -100}));
    EXPECT_TRUE(editor.CentreOnPage(false, true));
    // Down the page the box's centre goes from -1250 to -14850, a move of -13600, which takes the
    // top edge from -500 to -14100. The x values still show the earlier move across.
    EXPECT_EQ(form.At(1)->GetRect(), (WinRect{12000, -14100, 13000, -15100}));
    EXPECT_EQ(recorded, 2);
    EXPECT_FALSE(editor.CentreOnPage(true, true));  // already there: no step recorded
    EXPECT_EQ(recorded, 2);
}

// A selected group neither blocks the command nor is resized by it. The group's own rectangle and
// that of its member are both compared, as either could be scaled without the other.
TEST_F(Fixture, SameSizeLeavesGroupsAsTheyAre)
{
    AddRect(form, {0, 0, 2000, -1000});
    auto group = std::make_unique<CGraGroupObject>();
    auto member = std::make_unique<CRectangleObject>();
    member->InitObject(WinRect{5000, -5000, 5500, -5300}, nullptr);
    group->Add(std::move(member));
    // The group's rectangle is worked out from its members, so this comes after Add and before the
    // rectangle is remembered for the comparison.
    group->CalcWholeRect();
    group->SetState(kGraSelected);
    const WinRect groupRect = group->GetRect();
    form.Append(std::move(group));
    auto* ellipse = new CEllipseObject;
    ellipse->InitObject(WinRect{8000, -8000, 8300, -8500}, nullptr);
    ellipse->SetState(kGraSelected);
    form.Append(std::unique_ptr<CGraObject>(ellipse));
    Focus(0);
    ASSERT_TRUE(editor.CanSameSize());

    // The focus rectangle measures 2000 by 1000. Taking over the width alone leaves the ellipse's
    // height at 500 until the second command asks for both.
    editor.SameSize(SizeOf::Width);
    EXPECT_EQ(ellipse->GetWidth(), 2000);
    EXPECT_EQ(ellipse->GetHeight(), 500);
    EXPECT_EQ(ellipse->GetEqualSize(), 0);
    editor.SameSize(SizeOf::Both);
    EXPECT_EQ(ellipse->GetHeight(), 1000);
    EXPECT_EQ(form.At(1)->GetRect(), groupRect);
    EXPECT_EQ(static_cast<CGraGroupObject*>(form.At(1))->GetAt(0)->GetRect(), (WinRect{5000, -5000, 5500, -5300}));

    // A line in the selection takes the command away.
    auto line = std::make_unique<CLineObject>();
    line->SetState(kGraSelected);
    form.Append(std::move(line));
    EXPECT_FALSE(editor.CanSameSize());
}

TEST_F(Fixture, SameLengthKeepsEachLinesCentreAndDirection)
{
    auto addLine = [this](const WinRect& r, unsigned state) {
        auto o = std::make_unique<CLineObject>();
        // A line's rectangle holds its start and end points, so left may be greater than right;
        // the direction would be lost if it were normalised.
        o->SetRect(r);
        o->SetState(state);
        form.Append(std::move(o));
    };
    addLine({5000, 0, 0, 0}, kGraSelected);  // the focus line: 50 mm, drawn right to left
    Focus(0);
    EXPECT_FALSE(editor.CanSameLength());  // one line alone

    // The focus line is 5000 long, so each line ends up reaching 2500 to either side of its
    // centre. For the sloped one, with centre (300, -400) and direction (0.6, -0.8), the half is
    // (1500, -2000), giving (-1200, 1600) to (1800, -2400).
    struct Case
    {
        WinRect before, after;
    };
    const Case cases[] = {
        {{1000, -2000, 3000, -2000}, {-500, -2000, 4500, -2000}},  // horizontal, centre (20, -20) mm
        {{0, -1000, 0, -4000}, {0, 0, 0, -5000}},                  // straight down
        {{0, 0, 600, -800}, {-1200, 1600, 1800, -2400}},           // sloped 3:4
    };
    for (const Case& c : cases)
        addLine(c.before, kGraSelected);
    addLine({0, 0, 100, 0}, 0);  // not selected: left as it is
    ASSERT_TRUE(editor.CanSameLength());

    editor.SameLength();
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(form.At(0)->GetRect(), (WinRect{5000, 0, 0, 0}));
    // Index 0 is the focus line, so the cases start at 1 and the unselected line follows at 4.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(form.At(int(i) + 1)->GetRect(), cases[i].after) << i;
    EXPECT_EQ(form.At(4)->GetRect(), (WinRect{0, 0, 100, 0}));

    // Anything but a line in the selection takes the command away.
    AddRect(form, {0, 0, 100, -100});
    EXPECT_FALSE(editor.CanSameLength());
}

TEST_F(Fixture, SelectAllOnAnEmptyFormChangesNothing)
{
    editor.SelectAll();
    // An index of -1 means that no object has the focus.
    EXPECT_EQ(form.Focus(), -1);
    AddRect(form, {0, 0, 100, -100}, 0);
    AddRect(form, {200, 0, 300, -100}, 0);
    editor.SelectAll();
    EXPECT_EQ(editor.SelectedCount(), 2);
    EXPECT_EQ(form.Focus(), 1);  // the topmost takes the focus
    EXPECT_TRUE(form.At(1)->GetState() & kGraFocus);
    // Selecting is no change to the form's content, so it is not an undo step.
    EXPECT_EQ(recorded, 0);
}

// Index 0 is the bottom of the drawing order. Objects 1 and 3 are selected and keep their order
// among themselves when sent to the front or the back, while the focus index follows object 1.
TEST_F(Fixture, DrawingOrderMovesTheSelectionAndTheFocusFollows)
{
    for (int i = 0; i < 5; ++i)
        AddRect(form, {i * 100, 0, i * 100 + 50, -50}, (i == 1 || i == 3) ? kGraSelected : 0u);
    Focus(1);
    // The left edge divided by 100 gives the number an object was created with, which makes the
    // order readable.
    auto lefts = [this] {
        std::vector<int> v;
        for (int i = 0; i < form.Count(); ++i)
            v.push_back(form.At(i)->GetRect().left / 100);
        return v;
    };
    editor.ToFront();
    EXPECT_EQ(lefts(), (std::vector<int>{0, 2, 4, 1, 3}));
    EXPECT_EQ(form.Focus(), 3);
    editor.ToBack();
    EXPECT_EQ(lefts(), (std::vector<int>{1, 3, 0, 2, 4}));
    EXPECT_EQ(form.Focus(), 0);
    editor.Backward();  // already at the bottom
    editor.Forward();
    // Forward has moved the focus object one place up, past the other selected object, and not the
    // two together.
    EXPECT_EQ(lefts(), (std::vector<int>{3, 1, 0, 2, 4}));
    EXPECT_EQ(form.Focus(), 1);
    // Three steps and not four: Backward at the bottom changed nothing and recorded nothing.
    EXPECT_EQ(recorded, 3);
}

TEST_F(Fixture, TheSequenceDialogsOrderAndSelectionAreTakenOver)
{
    for (int i = 0; i < 3; ++i)
        AddRect(form, {i * 100, 0, i * 100 + 50, -50}, i == 0 ? 0u : kGraSelected);
    Focus(2);
    CGraObject* bottom = form.At(0);
    CGraObject* middle = form.At(1);
    CGraObject* top = form.At(2);
    // The bottom row dragged to the top; the focus object's row deselected.
    EXPECT_TRUE(editor.ApplySequence({{bottom, false}, {top, false}, {middle, true}}));
    EXPECT_EQ(form.At(0), middle);
    EXPECT_EQ(form.At(1), top);
    EXPECT_EQ(form.At(2), bottom);
    EXPECT_FALSE(top->IsSelected());
    EXPECT_EQ(top->GetState() & kGraFocus, 0u);
    // The newest selected object takes the focus.
    EXPECT_EQ(form.Focus(), 0);
    EXPECT_TRUE(middle->GetState() & kGraFocus);
    EXPECT_EQ(recorded, 1);

    // Rows that are not the form's objects change nothing.
    EXPECT_FALSE(editor.ApplySequence({{bottom, true}, {bottom, true}, {middle, true}}));
    EXPECT_FALSE(editor.ApplySequence({{bottom, true}}));
    EXPECT_EQ(form.At(2), bottom);
    EXPECT_EQ(recorded, 1);

    // Every row deselected: no object keeps the selection or the focus.
    EXPECT_TRUE(editor.ApplySequence({{bottom, false}, {top, false}, {middle, false}}));
    EXPECT_EQ(form.At(0), middle);
    EXPECT_EQ(form.Focus(), -1);
    EXPECT_FALSE(middle->IsSelected());
    EXPECT_EQ(middle->GetState() & kGraFocus, 0u);
}

TEST_F(Fixture, UngroupingATurnedGroupKeepsItsMembersWhereTheyWereDrawn)
{
    zor::canvas::CRecordingCanvas canvas(0, 0,
                                         zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::HundredthMm, 254, 254));
    CFormDC dc(canvas);
    AddRect(form, {0, 0, 2000, -1000});
    AddRect(form, {4000, 0, 6000, -1000});
    AddRect(form, {9000, -9000, 9100, -9100}, 0);
    Focus(1);
    editor.Group();
    // The two members leave the list and the group is added above the unselected rectangle, at
    // index 1.
    ASSERT_EQ(form.Count(), 2);
    ASSERT_EQ(form.At(1)->GetType(), kGraGroup);
    EXPECT_EQ(form.Focus(), 1);
    auto* group = static_cast<CGraGroupObject*>(form.At(1));
    EXPECT_EQ(group->GetSize(), 2);
    // A member must not keep the focus bit, since the focus now belongs to the group.
    EXPECT_EQ(group->GetAt(1)->GetState() & kGraFocus, 0u);

    // A quarter turn about the group's centre (3000, -500).
    group->SetAngleField(90);
    // The transform is calculated from the angle field, so it has to be brought up to date before
    // it is read below.
    group->CalcXForm();
    // The first member's centre is mapped while the group still exists, as ungrouping takes the
    // group out of the form.
    const QPoint drawnAt = group->GetTransform().Map(QPoint(1000, -500));
    editor.Ungroup(dc);
    ASSERT_EQ(form.Count(), 3);
    auto* first = dynamic_cast<CRectangleObject*>(form.At(1));
    ASSERT_NE(first, nullptr);
    // One unit, 0.01 mm, is allowed for rounding the turned position.
    EXPECT_NEAR(first->GetCentre().x(), drawnAt.x(), 1);
    EXPECT_NEAR(first->GetCentre().y(), drawnAt.y(), 1);
    // The member carries the group's turn in its own angle, and the group's transform is not left
    // attached to it.
    EXPECT_DOUBLE_EQ(first->GetAngle(), 90);
    EXPECT_EQ(first->GetXForm(), nullptr);
    // Both members come out on top, selected; the topmost keeps the focus.
    EXPECT_TRUE(form.At(1)->IsSelected() && form.At(2)->IsSelected());
    EXPECT_EQ(form.Focus(), 2);
    EXPECT_EQ(form.At(1)->GetState() & kGraFocus, 0u);
    EXPECT_EQ(recorded, 2);
}

}  // namespace
