// The half-circle and trapezium dialogs, the group dialog's member list with
// the members' own dialogs and the drawing order by dragging, the corner
// numbers of a polygon while its dialog shows, and a text's box measured
// again after an apply. Driven by clicks and typed keys; ZOR_SCREENSHOT_DIR
// keeps form-chord-properties.png, form-trapezium-properties.png and
// form-group-properties.png.

#include "ResourceIds.h"

#include "forms/props/ui/ChordProperDlg.h"
#include "forms/props/ui/GraGroupProperDlg.h"
#include "forms/props/ui/PolygonProperDlg.h"
#include "forms/props/ui/TextProperDlg.h"
#include "forms/props/ui/TrapeziumProperDlg.h"

#include "canvas/RecordingCanvas.h"
#include "graphics/ChordObject.h"
#include "graphics/FormDC.h"
#include "graphics/GraGroupObject.h"
#include "graphics/ObjectTracker.h"
#include "graphics/PolygonObject.h"
#include "graphics/RectangleObject.h"
#include "graphics/Rounding.h"
#include "graphics/TextObject.h"
#include "graphics/TrapeziumObject.h"
#include "port/UiPort.h"
#include "app/forms/props/DialogDriving.h"
#include "support/ScriptedUiPort.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using namespace zor::forms;

namespace {

// Does nothing unless the variable names a directory, so a normal run writes no pictures.
void MorePicture(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

// Waits until the window is exposed, because the clicks and keys that follow need a dialog that is
// on the screen and laid out. A failing ASSERT leaves just this helper, not the calling test.
template <class Dlg> void MoreOpen(Dlg& dlg)
{
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
}

// Types into a list cell and commits it with Enter.
void TypeCell(CRepListCtrl& list, int row, int column, const char* text)
{
    // OpenCell returns null if the cell has no rectangle or does not go into editing. Selecting
    // all makes the typed text replace the old one. Commit also runs deferred deletions, so the
    // editor pointer must not be used after it.
    QLineEdit* cell = propstest::OpenCell(list, row, column);
    ASSERT_NE(cell, nullptr) << row << "/" << column;
    cell->selectAll();
    QTest::keyClicks(cell, text);
    propstest::Commit(cell);
}

// A half circle is stored with its chord as both width and height. The bounding rectangle is
// calculated last, when centre, size and angle are set.
std::unique_ptr<graphics::CChordObject> MakeChord(QPoint centre, int chord, double angle)
{
    auto c = std::make_unique<graphics::CChordObject>();
    c->SetCentre(centre);
    c->SetSize(chord, chord);
    c->SetAngleField(angle);
    c->SetFrame(1, 0x000000);
    c->SetFilled(1);
    c->SetFillColour(0xC0E0FF);
    c->CalcBoundingRect();
    return c;
}

// The dialog shows millimetres while the object holds hundredths, so 4000 reads as 40. One dialog
// is used twice: first cancelled, then given its object again and confirmed.
TEST(ChordProperDlg, ChordLengthAndOrientation)
{
    auto chord = MakeChord({5000, -5000}, 4000, 0);
    int applied = 0;
    PropTarget target;
    target.object = chord.get();
    // The callback refers to the local counter, which is declared before the dialog and so
    // outlives it.
    target.applied = [&applied] { ++applied; };
    CChordProperDlg dlg(target);
    MoreOpen(dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Halbkreiseigenschaften"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_WIDTH), "40");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_XPOS), "50");
    // The box that chooses what to write belongs to a multiple selection; for one object it stays
    // hidden.
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_APPLY_EDGES)->isVisible());
    MorePicture(dlg, "form-chord-properties");

    // Cancel writes nothing.
    propstest::TypeInto(dlg, IDC_GP_WIDTH, "80");
    propstest::Click(dlg, IDCANCEL);
    EXPECT_EQ(chord->GetWidth(), 4000);
    // The callback counts applies, so a cancelled dialog must leave it at 0.
    EXPECT_EQ(applied, 0);

    dlg.SetObject(chord.get(), {});
    dlg.show();
    propstest::TypeInto(dlg, IDC_GP_WIDTH, "60");
    propstest::TypeInto(dlg, IDC_GP_ANGLE, "30");
    propstest::Click(dlg, IDOK);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(dlg.isVisible());
    // The chord is the diameter: width and height both take it; the corners follow.
    EXPECT_EQ(chord->GetWidth(), 6000);
    EXPECT_EQ(chord->GetHeight(), 6000);
    EXPECT_DOUBLE_EQ(chord->GetAngle(), 30);
    EXPECT_EQ(chord->GetCentre(), QPoint(5000, -5000));
    const auto ends = chord->GetPoints();
    ASSERT_GE(ends.size(), 2);
    // At 30 degrees the chord runs about 5196 across and 3000 down or up, so its length has to be
    // taken from both differences. Each end is rounded to whole units, hence the tolerance of 2.
    EXPECT_NEAR(std::hypot(double(ends[1].x() - ends[0].x()), double(ends[1].y() - ends[0].y())), 6000, 2);
}

// With several objects selected a field is disabled until its box is ticked, and what is not
// ticked stays as each object had it. Here both chords become 25 mm but keep their own angles, 10
// and 20.
TEST(ChordProperDlg, MultipleSelectionWritesOnlyTheTickedChord)
{
    auto a = MakeChord({5000, -5000}, 4000, 10);
    auto b = MakeChord({9000, -5000}, 2000, 20);
    PropTarget target;
    target.object = a.get();
    // The selection lists the dialog's main object as well as the others.
    target.selection = {a.get(), b.get()};
    CChordProperDlg dlg(target);
    MoreOpen(dlg);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_GP_APPLY_EDGES)->isVisible());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_WIDTH)->isEnabled());
    propstest::Click(dlg, IDC_GP_APPLY_EDGES);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_GP_WIDTH)->isEnabled());
    propstest::TypeInto(dlg, IDC_GP_WIDTH, "25");
    propstest::Click(dlg, IDOK);
    for (auto* c : {a.get(), b.get()}) {
        EXPECT_EQ(c->GetWidth(), 2500);
        EXPECT_EQ(c->GetHeight(), 2500);
    }
    EXPECT_DOUBLE_EQ(a->GetAngle(), 10);
    EXPECT_DOUBLE_EQ(b->GetAngle(), 20);
    EXPECT_EQ(b->GetCentre(), QPoint(9000, -5000));
}

// Side 1->2 60 mm, side 3->4 20 mm, legs 36.06 mm, angles 56.31 at corners 1 and 2.
const QList<QPoint> kTrap{{1000, -1000}, {7000, -1000}, {5000, -4000}, {3000, -4000}};

// The corners are set again after InitObject, because the rectangle given to it is the one of
// kTrap even when the corners lie elsewhere. Bounding rectangle, then position and size, follow
// from the final corners.
std::unique_ptr<graphics::CTrapeziumObject> MakeTrapezium(const QList<QPoint>& corners)
{
    auto t = std::make_unique<graphics::CTrapeziumObject>();
    t->InitObject(graphics::WinRect{1000, -1000, 7000, -4000}, &corners);
    t->SetFrame(1, 0x000000);
    t->SetPoints(corners);
    t->CalcBoundingRect();
    t->SetPositionAndSize();
    return t;
}

// The dialog edits a working copy of the corners. Each list entry is checked against the trapezium
// rules there, and the object is not written until OK.
TEST(TrapeziumProperDlg, SidesAndAnglesKeepATrapezium)
{
    auto trap = MakeTrapezium(kTrap);
    // Kept for the end: typing corner angles into the list changes the corners, while this
    // separate value is expected to stay at its old 56.31.
    const double trapAngle = trap->m_dTrapAngle;
    PropTarget target;
    target.object = trap.get();
    CTrapeziumProperDlg dlg(target);
    MoreOpen(dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Trapezeigenschaften"));
    // Each leg spans 2000 across and 3000 down, and atan(3000 / 2000) is 56.31 degrees.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_TRAP_ANGLE), "56.31");
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_APPLY_TRAP)->isVisible());
    ASSERT_EQ(dlg.SideList().GetItemCount(), 4);
    MorePicture(dlg, "form-trapezium-properties");

    // Side 1->2 10 mm longer: side 3->4 too.
    TypeCell(dlg.SideList(), 0, 1, "70");
    // Both parallel sides take the same change of +10, 60 to 70 and 20 to 30, so the legs keep
    // their length and slope.
    EXPECT_EQ(dlg.SideList().GetItemText(0, 1), "70");
    EXPECT_EQ(dlg.SideList().GetItemText(2, 1), "30");
    // 5 mm would leave side 3->4 at -35 mm: refused, the old length shows again.
    TypeCell(dlg.SideList(), 0, 1, "5");
    EXPECT_EQ(dlg.SideList().GetItemText(0, 1), "70");
    EXPECT_EQ(dlg.SideList().GetItemText(2, 1), "30");
    EXPECT_DOUBLE_EQ(dlg.WorkingCorners().SideLength(0), 70);

    // 70 degrees at corner 1: corners 1 and 2 both, the legs as long as side 2->3.
    TypeCell(dlg.CornerList(), 0, 3, "70");
    EXPECT_EQ(dlg.CornerList().GetItemText(0, 3), "70");
    EXPECT_EQ(dlg.CornerList().GetItemText(1, 3), "70");
    // A leg joins two parallel sides, so the angles at its ends add up to 180: 70 at corner 2
    // leaves 110 at corner 3.
    EXPECT_EQ(dlg.CornerList().GetItemText(2, 3), "110");
    // An angle whose legs would cross is refused and the old one shows.
    const QList<QPoint> before = dlg.WorkingCorners().Points();
    // At 5 degrees each leg of 36.06 mm would reach about 35.9 mm inwards. Two of them make 71.8,
    // more than the 70 mm of side 1->2.
    TypeCell(dlg.CornerList(), 0, 3, "5");
    EXPECT_EQ(dlg.CornerList().GetItemText(0, 3), "70");
    EXPECT_EQ(dlg.WorkingCorners().Points(), before);
    // Nothing reaches the object before OK.
    EXPECT_EQ(trap->GetPoints(), kTrap);

    propstest::Click(dlg, IDOK);
    EXPECT_EQ(trap->GetPoints(), before);
    EXPECT_NEAR(trap->m_dTrapAngle, trapAngle, 0.01);
}

// Three trapeziums get one angle and one side length, each worked out from its own corners. For
// the first two, side 1->2 goes from 60 to 50, so side 3->4 goes from 20 to 10.
TEST(TrapeziumProperDlg, MultipleSelectionTrapeziumAngleAndSide)
{
    auto a = MakeTrapezium(kTrap);
    QList<QPoint> moved;
    // The second trapezium is the first one moved 60 mm down the page.
    for (QPoint p : kTrap)
        moved << p + QPoint(0, -6000);
    auto b = MakeTrapezium(moved);
    // Sides 70 and 20 mm: 50 mm for side 1->2 would leave side 3->4 at nothing.
    const QList<QPoint> wide{{1000, -8000}, {8000, -8000}, {5500, -11000}, {3500, -11000}};
    auto c = MakeTrapezium(wide);
    PropTarget target;
    target.object = a.get();
    target.selection = {a.get(), b.get(), c.get()};
    CTrapeziumProperDlg dlg(target);
    MoreOpen(dlg);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_GP_APPLY_TRAP)->isVisible());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_TRAP_ANGLE)->isEnabled());
    propstest::Click(dlg, IDC_GP_APPLY_TRAP);
    propstest::TypeInto(dlg, IDC_GP_TRAP_ANGLE, "45");
    // The trapezium angle and the corners have separate boxes, so both must be ticked for both to
    // be written.
    propstest::Click(dlg, IDC_GP_APPLY_EDGES);
    TypeCell(dlg.SideList(), 0, 1, "50");
    propstest::Click(dlg, IDOK);
    for (auto* t : {a.get(), b.get()}) {
        EXPECT_DOUBLE_EQ(t->m_dTrapAngle, 45);
        EXPECT_NEAR(t->GetSideLength(0), 5000, 2);
        EXPECT_NEAR(t->GetSideLength(2), 1000, 2);
    }
    // For the third one the side of 50 is refused, 20 - 20 = 0, and its corners stay exactly as
    // they were. The angle is a separate value and is still written.
    EXPECT_EQ(c->GetPoints(), wide);
    EXPECT_DOUBLE_EQ(c->m_dTrapAngle, 45);
}

// The bounding rectangle comes first, and position and size are set after it, so that the dialogs
// find numbers that match the corners.
std::unique_ptr<graphics::CPolygonObject> MorePolygon(const QList<QPoint>& corners)
{
    auto p = std::make_unique<graphics::CPolygonObject>();
    p->SetPoints(corners);
    p->SetFrame(1, 0x000000);
    p->CalcBoundingRect();
    p->SetPositionAndSize();
    return p;
}

const QList<QPoint> kSquareCorners{{1000, -1000}, {3000, -1000}, {3000, -3000}, {1000, -3000}};

// Whether corner numbers are drawn depends on the kNumbered bit in the polygon's tracker style.
// The dialog sets it when it is shown and clears it when it closes or moves on to another polygon.
TEST(PolygonProperDlg, CornerNumbersWhileTheDialogShows)
{
    auto poly = MorePolygon(kSquareCorners);
    int redraws = 0;
    PropTarget target;
    target.object = poly.get();
    target.redraw = [&redraws] { ++redraws; };
    CPolygonProperDlg dlg(target);
    // Create alone must not turn the numbers on. The test therefore shows the dialog itself
    // through ShowDialog and does not use MoreOpen.
    ASSERT_TRUE(dlg.Create());
    const auto numbered = [&poly] { return (poly->Tracker().m_nStyle & graphics::CObjectTracker::kNumbered) != 0; };
    EXPECT_FALSE(numbered());
    dlg.ShowDialog(true);
    EXPECT_TRUE(numbered());
    // One redraw is asked for, since the view has to paint again before the numbers can appear.
    EXPECT_EQ(redraws, 1);

    // The view's selection pass draws the numbers through the canvas.
    zor::canvas::CRecordingCanvas canvas(7, 12,
                                         zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::HundredthMm, 96, 96));
    graphics::CFormDC dc(canvas);
    // Brings the tracker's rectangle up to date for this canvas before it is drawn.
    poly->CalcTrackerRect(dc);
    poly->Tracker().Draw(dc);
    for (int i = 1; i <= 4; ++i)
        EXPECT_NE(canvas.FindText(QString::number(i)), nullptr) << i;

    // "Übernehmen" keeps them, Cancel takes them away.
    propstest::Click(dlg, IDC_GP_APPLY);
    EXPECT_TRUE(numbered());
    propstest::Click(dlg, IDCANCEL);
    EXPECT_FALSE(numbered());
    // Without clearing, the search below would find the "1" recorded by the earlier drawing.
    canvas.Clear();
    poly->Tracker().Draw(dc);
    EXPECT_EQ(canvas.FindText(QStringLiteral("1")), nullptr);

    // Re-targeted: the numbers go with the dialog to the other polygon; OK ends them.
    auto other = MorePolygon(kSquareCorners);
    dlg.ShowDialog(true);
    dlg.SetObject(other.get(), {});
    EXPECT_FALSE(numbered());
    EXPECT_TRUE(other->Tracker().m_nStyle & graphics::CObjectTracker::kNumbered);
    propstest::Click(dlg, IDOK);
    EXPECT_FALSE(other->Tracker().m_nStyle & graphics::CObjectTracker::kNumbered);
}

// The equal flag makes the group list call this rectangle "Quadrat".
std::unique_ptr<graphics::CRectangleObject> MoreSquare(QPoint centre, int side)
{
    auto r = std::make_unique<graphics::CRectangleObject>();
    r->SetCentre(centre);
    r->SetSize(side, side);
    r->SetEqualSize(1);
    r->CalcBoundingRect();
    return r;
}

// Follows one group dialog through its life: listing the members, opening a member's own dialog,
// applying from it, switching to another member, closing in each way and reordering by dragging.
// The steps build on each other, so later expectations rely on the polygon having been widened
// earlier.
TEST(GraGroupProperDlg, MemberListMemberDialogsAndOrder)
{
    auto group = std::make_unique<graphics::CGraGroupObject>();
    auto poly = MorePolygon(kSquareCorners);
    // The group owns its members once they are added. The plain pointers stay usable while it
    // lives and serve to recognise each member after the order has changed.
    graphics::CPolygonObject* polygon = poly.get();
    group->Add(std::move(poly));
    auto sq = MoreSquare({6000, -2000}, 2000);
    graphics::CRectangleObject* square = sq.get();
    group->Add(std::move(sq));
    // 2540 dots per inch is one dot per hundredth of a millimetre, so device and object
    // coordinates have the same scale.
    zor::canvas::CRecordingCanvas canvas(
        0, 0, zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::HundredthMm, 2540, 2540));
    graphics::CFormDC dc(canvas);
    // The members' tracker rectangles are calculated first, then the group's own.
    for (int i = 0; i < group->GetSize(); ++i)
        group->GetAt(i)->CalcTrackerRect(dc);
    group->CalcTrackerRect(dc);

    int applied = 0;
    int undo = 0;
    PropTarget target;
    target.object = group.get();
    target.applied = [&applied] { ++applied; };
    target.saveUndo = [&undo] { ++undo; };
    CGraGroupProperDlg dlg(target);
    MoreOpen(dlg);
    CRepDragColorListCtrl& list = dlg.MemberList();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetColumnHeading(4), QStringLiteral("Eigenschaften"));
    // The top row is the member drawn last.
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("Quadrat"));
    EXPECT_EQ(list.GetItemText(0, 4), QStringLiteral("Seitenlänge: 20 mm, Winkel: 0 Grad"));
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("Polygon"));
    // The corners form a square, but the equal flag is not set, so the side length is given as
    // variable.
    EXPECT_EQ(list.GetItemText(1, 4), QStringLiteral("4 Ecken, Seitenlänge: variabel, Winkel: 0 Grad"));
    MorePicture(dlg, "form-group-properties");

    // A double click opens the polygon's own dialog beside the group dialog, without corner numbers.
    QRect cell;
    ASSERT_TRUE(list.Geometry().GetSubItemRect(1, 1, LVIR_BOUNDS, &cell));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    auto* member = dynamic_cast<CPolygonProperDlg*>(dlg.MemberDialog());
    ASSERT_NE(member, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(member));
    EXPECT_EQ(member->GetObject(), polygon);
    EXPECT_FALSE(polygon->Tracker().m_nStyle & graphics::CObjectTracker::kNumbered);
    // While a member's dialog is open the rows cannot be dragged.
    EXPECT_FALSE(list.GetDragStyle());

    // Its apply reaches the polygon and refreshes the group's row, then the view.
    TypeCell(member->SideList(), 0, 1, "80");
    propstest::Click(*member, IDC_GP_APPLY);
    // Side 1->2 grows from 20 to 80 mm with corner 1 fixed, so corner 2 moves to 1000 + 8000 =
    // 9000.
    EXPECT_EQ(polygon->GetPoints()[1], QPoint(9000, -1000));
    // The member dialog's apply reaches the callbacks of the group's target, once each.
    EXPECT_EQ(undo, 1);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(list.GetItemText(1, 2), graphics::CvtDoubleToText(polygon->GetXCoord() * 0.01));
    // The group now reaches from 1000 to 9000, 80 mm. The square, from 5000 to 7000, lies within
    // that and does not add to the width.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_WIDTH), "80");

    // Selecting the square's row re-targets the member dialog to a rectangle's.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_NE(dlg.MemberDialog(), nullptr);
    // Selecting a row is enough while a member dialog is open. Another kind of member needs
    // another dialog class, so pointers to the earlier dialog must not be used from here on.
    EXPECT_EQ(dlg.MemberDialog()->GetObject(), square);
    EXPECT_STREQ(dlg.MemberDialog()->metaObject()->className(), "CRectangleProperDlg");

    // The member dialog's OK leaves the rows fixed; only its Cancel lets them be dragged again.
    const auto openSquare = [&list] {
        QRect row;
        ASSERT_TRUE(list.Geometry().GetSubItemRect(0, 1, LVIR_BOUNDS, &row));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    };
    propstest::Click(*dlg.MemberDialog(), IDOK);
    EXPECT_FALSE(dlg.MemberDialog()->isVisible());
    EXPECT_FALSE(list.GetDragStyle());
    openSquare();
    ASSERT_TRUE(dlg.MemberDialog()->isVisible());
    propstest::Click(*dlg.MemberDialog(), IDCANCEL);
    EXPECT_FALSE(dlg.MemberDialog()->isVisible());
    EXPECT_TRUE(list.GetDragStyle());

    // Cancel of the group dialog hides the member dialog.
    openSquare();
    ASSERT_TRUE(dlg.MemberDialog()->isVisible());
    propstest::Click(dlg, IDCANCEL);
    EXPECT_FALSE(dlg.MemberDialog()->isVisible());

    // Delete removes no member (the dialog shown again on its group).
    dlg.SetObject(group.get(), {});
    dlg.show();
    EXPECT_TRUE(list.GetDragStyle());
    list.setFocus();
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(list.GetItemCount(), 2);

    // The polygon's row dragged to the top: on OK the square is drawn first, behind it.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    QRect top, last;
    ASSERT_TRUE(list.Geometry().GetItemRect(0, &top, LVIR_BOUNDS));
    ASSERT_TRUE(list.Geometry().GetItemRect(1, &last, LVIR_BOUNDS));
    const QPoint from(20, last.center().y());
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, from);
    // The drag takes two moves: a short one of 20 pixels to get it going with the button held,
    // then one onto the top row.
    QTest::mouseMove(list.viewport(), from - QPoint(0, 20));
    QTest::mouseMove(list.viewport(), QPoint(20, top.center().y()));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, QPoint(20, top.center().y()));
    ASSERT_EQ(list.GetItemText(0, 1), QStringLiteral("Polygon"));
    ASSERT_EQ(list.GetItemText(1, 1), QStringLiteral("Quadrat"));
    // Dragging changes the rows and not yet the group, so a cancel could still drop the new order.
    EXPECT_EQ(group->GetAt(1), square) << "nothing before OK";
    propstest::Click(dlg, IDOK);
    // The order is read back from the bottom row upwards: the polygon in the top row gets the last
    // index and is drawn over the square.
    EXPECT_EQ(group->GetAt(0), square);
    EXPECT_EQ(group->GetAt(1), polygon);
    // The first column holds the row number and not a mark of the member, so it still reads 1, 2
    // from the top.
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("1"));
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("2"));
}

// The member dialog opens directly below the group dialog, or above it if there is no room. The
// two turns of the loop put the group dialog near the top and near the bottom of the screen.
TEST(GraGroupProperDlg, AMemberDialogNearTheScreensBottomGoesAboveTheGroupDialog)
{
    auto group = std::make_unique<graphics::CGraGroupObject>();
    group->Add(MoreSquare({3000, -3000}, 2000));
    group->Add(MoreSquare({6000, -3000}, 2000));
    zor::canvas::CRecordingCanvas canvas(
        0, 0, zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::HundredthMm, 2540, 2540));
    graphics::CFormDC dc(canvas);
    for (int i = 0; i < group->GetSize(); ++i)
        group->GetAt(i)->CalcTrackerRect(dc);
    group->CalcTrackerRect(dc);
    PropTarget target;
    target.object = group.get();
    CGraGroupProperDlg dlg(target);
    MoreOpen(dlg);
    const QRect screen = dlg.screen()->geometry();  // the monitor, task bar or not
    for (bool nearBottom : {false, true}) {
        dlg.move(screen.left() + 10,
                 nearBottom ? screen.bottom() - dlg.frameGeometry().height() - 5 : screen.top() + 10);
        QRect cell;
        ASSERT_TRUE(dlg.MemberList().Geometry().GetSubItemRect(0, 1, LVIR_BOUNDS, &cell));
        QTest::mouseDClick(dlg.MemberList().viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        ASSERT_NE(dlg.MemberDialog(), nullptr);
        // The frame geometry includes title bar and borders, which is what the position of the
        // other window is measured against.
        const QRect g = dlg.frameGeometry();
        EXPECT_EQ(dlg.MemberDialog()->pos().x(), g.left()) << nearBottom;
        // Above means one height of the group dialog higher than its top: with top 700 and bottom
        // 1000 the member dialog goes to 2 x 700 - 1000 = 400.
        EXPECT_EQ(dlg.MemberDialog()->pos().y(), nearBottom ? 2 * g.top() - g.bottom() : g.bottom()) << nearBottom;
        // Hidden before the next turn, so that the second double click has to place it anew.
        dlg.MemberDialog()->hide();
    }

    // "Übernehmen" reloads the group: the rows show the members where the resize put them.
    ASSERT_EQ(dlg.MemberList().GetItemText(0, 2), "60");
    propstest::TypeInto(dlg, IDC_GP_WIDTH, "100");
    propstest::Click(dlg, IDC_GP_APPLY);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_WIDTH), "100");
    // The squares at 30 and 60 mm span 20 to 70 mm, width 50, centre 45. Doubling the width to 100
    // doubles the distances from that centre: 45 + 2 x 15 = 75 and 45 - 2 x 15 = 15.
    EXPECT_EQ(dlg.MemberList().GetItemText(0, 2), "75");
    EXPECT_EQ(dlg.MemberList().GetItemText(1, 2), "15");

    // A width past the paper is refused: the typing stays for mending, nothing is reloaded.
    {
        // Answers the message box that the refused width brings up; VerifyAllUsed fails the test
        // if no message came. The block ends the scripted port's life before the final checks.
        zortest::ScriptedUiPort port;
        port.Answer(IDOK);
        propstest::TypeInto(dlg, IDC_GP_WIDTH, "500");
        propstest::Click(dlg, IDC_GP_APPLY);
        port.VerifyAllUsed();
    }
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_WIDTH), "500");
    EXPECT_EQ(dlg.MemberList().GetItemText(0, 2), "75");
}

// Gives the text a box 40 mm wide, far more than a short word needs, so that a box measured anew
// can be told from the old one. The font height is set both on the object and in the font
// description, with the same value.
std::unique_ptr<graphics::CTextObject> MoreText(const QString& text)
{
    auto t = std::make_unique<graphics::CTextObject>();
    t->SetRect(graphics::WinRect{1000, -1000, 5000, -1500});
    t->SetText(text);
    t->SetFontHeight(-423);
    graphics::TextFontDesc font;
    std::strcpy(font.faceName.data(), "Liberation Sans");
    font.height = -423;
    t->SetFontDesc(font);
    t->SetColours(0x000000, 0xFFFFFF);
    return t;
}

// Applies twice: once without any change to get the fitted width of a short text, then with a
// longer text and a new position. The widths are compared as ranges, because exact values depend
// on the font's metrics.
TEST(TextProperDlg, TheBoxFitsTheTextAfterAnApply)
{
    auto text = MoreText(QStringLiteral("Kurz"));
    PropTarget target;
    target.object = text.get();
    CTextProperDlg dlg(target, {}, nullptr);
    MoreOpen(dlg);
    propstest::Click(dlg, IDC_GP_APPLY);
    const int shortWidth = text->GetRect().right - text->GetRect().left;
    EXPECT_GT(shortWidth, 300);
    EXPECT_LT(shortWidth, 2000) << "the box of four letters, not the 40 mm it had";

    auto* box = dlg.GetDlgItem<QComboBox>(IDC_GP_TEXT);
    // A combo box has a line edit only if it is editable, so this also checks that free text can
    // be typed.
    ASSERT_TRUE(box && box->lineEdit());
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "Kurz und doch viel laenger");
    propstest::TypeInto(dlg, IDC_GP_XPOS, "100");
    propstest::Click(dlg, IDOK);
    const graphics::WinRect r = text->GetRect();
    // The new text has 26 characters against 4, about six times as many, so more than four times
    // the width is a cautious limit.
    EXPECT_GT(r.right - r.left, 4 * shortWidth);
    // The typed position is the box's centre.
    EXPECT_NEAR((r.left + r.right) / 2, 10000, 1);
    // Only x was typed, so the vertical centre stays midway between -1000 and -1500, at -1250.
    EXPECT_NEAR((r.top + r.bottom) / 2, -1250, 1);
    // With y pointing up, the top edge has the greater value.
    EXPECT_GT(r.top, r.bottom);
}

}  // namespace
