// Groups (their box, turn and record) and the records of every object kind:
// what is written reads back to the same bytes, and a cut record is refused.

#include "graphics/ChordObject.h"
#include "graphics/EllipseObject.h"
#include "graphics/GraGroupObject.h"
#include "graphics/LineObject.h"
#include "graphics/RectangleObject.h"
#include "graphics/RhombusObject.h"
#include "graphics/TrapeziumObject.h"
#include "graphics/TriangleObject.h"

#include "archive/Archive.h"
#include "canvas/RecordingCanvas.h"
#include "graphics/FormDC.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace graphics;
using zor::canvas::CCanvasMapping;
using zor::canvas::CRecordingCanvas;
using zor::canvas::Shape;
using zor::canvas::Unit;

// Groups and shapes are built in memory, then turned, moved, scaled, drawn or stored, and the
// results are checked as form coordinates or as whole byte records. A group owns its members and
// hands them the address of its own transform, so one turn reaches them all, while each member
// keeps its unturned place. Boxes are not refreshed by adding a member or setting an angle field:
// the tests call the calculating or drawing methods before they read a box or a centre. The record
// tests use this helper to compare what an object writes with what was read or expected.
QByteArray Stored(CGraObject& o)
{
    CArchive out(CArchive::store);
    o.Serialize(out);
    return out.Buffer();
}

// Gives a base object with nothing but a rectangle, so that box arithmetic can be tested without
// any shape's own geometry.
std::unique_ptr<CGraObject> Plain(const WinRect& r)
{
    auto o = std::make_unique<CGraObject>();
    o->SetRect(r);
    return o;
}

TEST(GraGroupObject, ItsRectangleIsTheUnionOfItsMembers)
{
    CGraGroupObject group;
    // With no members the result is the zero rectangle.
    group.CalcWholeRect();
    EXPECT_EQ(group.GetRect(), WinRect{});

    group.Add(Plain({0, -100, 200, -300}));
    group.CalcWholeRect();
    // A form rectangle is empty to the platform, so the first one grows by a unit.
    EXPECT_EQ(group.GetRect(), (WinRect{-1, -101, 201, -299}));

    // The box is built again from all members: the top becomes -50, the higher of -101 and -50,
    // and the right edge 600. Only the first member is grown, so the new edges are exact while -1
    // and -299 still carry the extra unit.
    group.Add(Plain({500, -50, 600, -150}));
    group.CalcWholeRect();
    EXPECT_EQ(group.GetRect(), (WinRect{-1, -50, 600, -299}));
    // Members point at the group's own transform object, so a later change to it is seen by them
    // without being handed out again. The group must therefore outlive any use of that pointer.
    EXPECT_EQ(group.GetAt(1)->GetXForm(), &group.GetTransform());
    EXPECT_EQ(group.GetAt(2), nullptr);
}

TEST(GraGroupObject, ItsOutlineSwitchAndANewPlaceReachEveryMember)
{
    CGraGroupObject inner;
    inner.Add(Plain({100, -100, 300, -200}));
    inner.CalcWholeRect();
    CGraGroupObject group;
    group.Add(Plain({0, -100, 200, -300}));
    // Copying a group copies its members too, so the nested group here is separate from the local
    // one and is looked up again through the outer group.
    group.Add(std::make_unique<CGraGroupObject>(inner));
    group.CalcWholeRect();

    group.SetContour(1);
    EXPECT_EQ(group.GetContour(), 1);
    EXPECT_EQ(group.GetAt(0)->GetContour(), 1);
    const auto* nested = dynamic_cast<const CGraGroupObject*>(group.GetAt(1));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetAt(0)->GetContour(), 1);

    // The box placed 1000 to the right and 500 down at double zoom moves
    // every member, nested ones too, by that way in form units.
    group.SetScaleFactor(2.0);
    const WinRect r = group.GetRect();
    // The way moved is the difference between the new box, divided by the zoom, and the old one.
    // Doubling first makes every edge divide evenly, so no rounding blurs the shift of (1000,
    // -500).
    group.SetOriginalRect(WinRect{(r.left + 1000) * 2, (r.top - 500) * 2, (r.right + 1000) * 2, (r.bottom - 500) * 2});
    EXPECT_EQ(group.GetAt(0)->GetRect(), (WinRect{1000, -600, 1200, -800}));
    EXPECT_EQ(nested->GetAt(0)->GetRect(), (WinRect{1100, -600, 1300, -700}));
}

TEST(GraGroupObject, ItsTurnKeepsTheCentreOfItsScaledRectangle)
{
    CGraGroupObject group;
    group.SetRect({0, 0, 200, -200});
    group.SetAngleField(90);
    // Setting the angle field alone leaves the transform as it was; CalcXForm builds it from the
    // angle and the scaled rectangle. For 90 degrees x' = y + 200 and y' = -x, which leaves (100,
    // -100) in place.
    group.CalcXForm();
    const XForm& x = group.GetTransform();
    EXPECT_NEAR(x.eM11, 0, 1e-6);
    EXPECT_FLOAT_EQ(x.eM12, -1);
    EXPECT_FLOAT_EQ(x.eM21, 1);
    EXPECT_FLOAT_EQ(x.eDx, 200);
    EXPECT_EQ(x.Map(QPoint(100, -100)), QPoint(100, -100));

    group.SetScaleFactor(0.5);
    // The centre is taken in view units, so a change of zoom calls for a new transform: at 0.5 the
    // fixed point is (50, -50).
    group.CalcXForm();
    EXPECT_EQ(group.GetTransform().Map(QPoint(50, -50)), QPoint(50, -50));
}

TEST(GraGroupObject, MembersAreDrawnTurnedAboutTheGroupsCentre)
{
    CRecordingCanvas canvas(0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254));
    CFormDC dc(canvas);
    CGraGroupObject group;
    auto rect = std::make_unique<CRectangleObject>();
    rect->InitObject(WinRect{1000, -1000, 3000, -2000}, nullptr);
    group.Add(std::move(rect));
    // The group's rectangle must be worked out before its centre is read, since the expected turn
    // below is built about that centre.
    group.CalcTrackerRect(dc);
    const QPoint centre = group.GetRect().Centre();
    group.SetAngleField(90);
    group.DrawObject(dc, nullptr);
    // An unfilled rectangle is recorded as a polyline. Points 0 and 2 are opposite corners, enough
    // to pin down both the turn and the size.
    ASSERT_EQ(canvas.Of(Shape::Polyline).size(), 1);
    const QList<QPoint> drawn = canvas.Of(Shape::Polyline)[0].points;
    const XForm turn = XForm::Rotation(90, centre);
    EXPECT_EQ(drawn[0], turn.Map(QPoint(1000, -1000)));
    EXPECT_EQ(drawn[2], turn.Map(QPoint(3000, -2000)));
    // The group puts its transform on the context only while its members are drawn. One left
    // behind would also turn whatever is drawn next.
    EXPECT_TRUE(dc.WorldTransform().IsIdentity());
    // The group's box follows its turned member: upright now.
    EXPECT_EQ(group.GetBoundRect().Width(), 1000);
    // Top minus bottom gives the height because y points up on the form. The 2000 by 1000 member
    // is now 1000 wide and 2000 high.
    EXPECT_EQ(group.GetBoundRect().top - group.GetBoundRect().bottom, 2000);
}

TEST(GraFormObject, MovingAndDissolvingKeepPointsWithTheCentre)
{
    CRecordingCanvas canvas(0, 0, CCanvasMapping::Metric(Unit::HundredthMm, 254, 254));
    CFormDC dc(canvas);
    CEllipseObject e;
    e.InitObject(WinRect{1000, -1000, 3000, -2000}, nullptr);
    const QList<QPoint> before = e.GetPoints();
    // Centre and corner points are stored separately, so a move has to shift both by the same
    // amount or the outline would part from its centre.
    e.MoveObject(QPoint(100, -50));
    EXPECT_EQ(e.GetCentre(), QPoint(2100, -1550));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(e.GetPoints()[i], before[i] + QPoint(100, -50));

    XForm turn = XForm::Rotation(90, QPoint(0, 0));
    e.SetXForm(&turn);
    // With a group angle of 0 the transform is dropped without being applied: the centre stays put
    // although the attached transform is a quarter turn.
    e.SetGrpOrientation(dc, 0);
    EXPECT_EQ(e.GetXForm(), nullptr);
    EXPECT_EQ(e.GetCentre(), QPoint(2100, -1550));
    EXPECT_DOUBLE_EQ(e.GetAngle(), 0);

    // The previous call cleared the pointer, so the transform is attached again before the second
    // case.
    e.SetXForm(&turn);
    // Leaving a turned group moves the centre through the transform and adds the group's angle to
    // the shape's own. Here (x, y) goes to (y, -x), so (2100, -1550) becomes (-1550, -2100). The
    // result is only good to one pixel, ten form units.
    e.SetGrpOrientation(dc, 90);
    EXPECT_EQ(e.GetXForm(), nullptr);
    EXPECT_DOUBLE_EQ(e.GetAngle(), 90);
    // (2100, -1550) a quarter turn clockwise about the origin, to a pixel.
    EXPECT_NEAR(e.GetCentre().x(), -1550, 10);
    EXPECT_NEAR(e.GetCentre().y(), -2100, 10);
}

TEST(GraGroupObject, AnOldRecordWithoutAngleIsWrittenBackWithOne)
{
    CArchive old(CArchive::store);
    // Type, version 0, four edges, state and two reserved fields come first, then the member count
    // 1. The member follows as its kind code 99 and its own nine-integer record, which starts with
    // the type 99 again.
    for (std::int32_t v : {6, 0, 0, 0, 10, -10, 0, 1, 1, 1, 99, 99, 0, 1, -1, 2, -2, 0, 1, 1})
        old << v;
    CArchive in(CArchive::load, old.Buffer());
    CGraGroupObject group;
    group.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(group.GetVersion(), 1);
    EXPECT_DOUBLE_EQ(group.GetAngle(), 0);
    ASSERT_EQ(group.GetSize(), 1);
    EXPECT_EQ(group.GetAt(0)->GetType(), 99);  // unknown kinds read as plain objects

    CArchive expected(CArchive::store);
    for (std::int32_t v : {6, 1, 0, 0, 10, -10, 0, 1, 1, 1})
        expected << v;
    // The angle is a double between the member count and the first member. Version 0 lacks it, so
    // a reader must go by the version or it would take member data for the angle.
    expected << 0.0;
    // The member keeps its own version 0; only the group's version is raised.
    for (std::int32_t v : {99, 99, 0, 1, -1, 2, -2, 0, 1, 1})
        expected << v;
    EXPECT_EQ(Stored(group), expected.Buffer());
}

QByteArray Record(std::initializer_list<std::int32_t> ints)
{
    CArchive ar(CArchive::store);
    for (std::int32_t v : ints)
        ar << v;
    return ar.Buffer();
}

TEST(GraphicRecords, OldShapeRecordsWithoutPointsAreRebuiltAndWrittenWithThem)
{
    // An ellipse of version 0: base and filled-shape record only.
    CEllipseObject e;
    // Nine integers of the base record and five of the filled shape. Centre, size, angle and
    // points are missing and have to be derived from the rectangle.
    CArchive in(CArchive::load, Record({4, 0, 1000, -1000, 3000, -2000, 0, 1, 1, 0, 1, 0, 0xFFFFFF, 1}));
    e.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(e.GetVersion(), 1);
    EXPECT_EQ(e.GetCentre(), QPoint(2000, -1500));

    CArchive expected(CArchive::store);
    // The new tail starts with the centre (2000, -1500), the midpoint of the edges, then the width
    // 2000 and the height 1000.
    for (std::int32_t v : {4, 1, 1000, -1000, 3000, -2000, 0, 1, 1, 0, 1, 0, 0xFFFFFF, 1, 2000, -1500, 2000, 1000})
        expected << v;
    expected << 0.0;
    // After the angle come the number of points and the four corners of the box, from the top left
    // clockwise on the page.
    for (std::int32_t v : {4, 1000, -1000, 3000, -1000, 3000, -2000, 1000, -2000})
        expected << v;
    EXPECT_EQ(Stored(e), expected.Buffer());

    // A square of version 0 takes its width as its height.
    CRectangleObject sq;
    CArchive old(CArchive::load, Record({3, 0, 1000, -1000, 3000, -1500, 0, 1, 1, 1, 0, 0, 0xFFFFFF, 1}));
    sq.Serialize(old);
    EXPECT_EQ(sq.GetWidth(), 2000);
    EXPECT_EQ(sq.GetHeight(), 2000);
    // The square grows about its old centre, not from its top edge: the middle of -1000 and -1500
    // is -1250, and 1000 either way gives -250 and -2250.
    EXPECT_EQ(sq.GetRect(), (WinRect{1000, -250, 3000, -2250}));
    // A side handle would stretch one direction alone, so a square does not offer them.
    EXPECT_FALSE(sq.Tracker().m_nStyle & CObjectTracker::kSideHandles);
    EXPECT_EQ(sq.GetVersion(), 1);
}

// Builds one filled-in object of the given kind, with values unlike each other so that swapped or
// skipped fields show up in the record. The casts are tried in turn and the first that fits
// decides what is set. A group calls this again for its two members, which gives it a nested
// record of two different kinds.
std::unique_ptr<CGraObject> Made(int code)
{
    const QList<QPoint> corners{{1000, -1000}, {4000, -1200}, {3500, -3000}, {1200, -2800}};
    auto o = CreateGraObject(code);
    o->SetState(kGraSelected);
    if (auto* p = dynamic_cast<CPolygonObject*>(o.get())) {
        // A triangle takes the first three corners and the other polygon kinds all four. The
        // rectangle passed to InitObject is left empty because the shape is given by its corners.
        const QList<QPoint> c = code == kGraTriangle ? corners.mid(0, 3) : corners;
        p->InitObject(WinRect{}, &c);
        p->SetFilled(1);
        p->SetFrame(20, 0x123456);
        if (auto* t = dynamic_cast<CTriangleObject*>(p)) {
            t->m_nIsosceles = 1;
            t->m_nSpecialCorner = 2;
        }
    } else if (auto* f = dynamic_cast<CFilledFormObject*>(o.get())) {
        f->InitObject(WinRect{1000, -1000, 4000, -2500}, nullptr);
        f->SetFillColour(0xABCDEF);
        f->SetAngleField(12.5);
        // The box is worked out again after the turn, so that the stored rectangle belongs to the
        // stored angle.
        f->CalcBoundingRect();
    } else if (auto* l = dynamic_cast<CLineObject*>(o.get())) {
        l->m_nPenWidth = 7;
        l->m_crColour = 0x00FF00;
        // The line runs from right to left on purpose: its rectangle has left greater than right,
        // and a reader that put the edges in order would lose the direction.
        l->InitObject(WinRect{4000, -1000, 1000, -3000}, nullptr);
    } else if (auto* g = dynamic_cast<CGraGroupObject*>(o.get())) {
        g->Add(Made(kGraEllipse));
        g->Add(Made(kGraTrapezium));
        g->SetAngleField(30);
        g->CalcWholeRect();
    }
    return o;
}

TEST(GraphicRecords, EveryKindReadsBackToTheSameBytesAndACutRecordIsRefused)
{
    for (int code : {kGraLine, kGraRectangle, kGraEllipse, kGraGroup, kGraChord, kGraPolygon, kGraTriangle,
                     kGraTrapezium, kGraRhombus}) {
        SCOPED_TRACE(code);
        auto original = Made(code);
        const QByteArray bytes = Stored(*original);
        auto loaded = CreateGraObject(code);
        CArchive in(CArchive::load, bytes);
        loaded->Serialize(in);
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(loaded->GetType(), code);
        EXPECT_EQ(loaded->GetRect(), original->GetRect());
        EXPECT_EQ(loaded->GetState(), kGraSelected);
        // Storing the loaded object again also covers the fields that have no check of their own
        // here, such as pen, colour and angle.
        EXPECT_EQ(Stored(*loaded), bytes);
        if (auto* f = dynamic_cast<CGraFormObject*>(loaded.get())) {
            EXPECT_EQ(f->GetPoints(), dynamic_cast<CGraFormObject*>(original.get())->GetPoints());
        }

        // Steps of three bytes cut both between fields and inside them: 0 and 12 fall on a
        // four-byte boundary, 3 and 6 do not. The cut is always shorter than the record, so each
        // one must end in an exception.
        for (qsizetype cut = 0; cut < bytes.size(); cut += 3) {
            // Each cut gets a fresh object, so nothing read by an earlier, failed attempt can help
            // the next one.
            auto damaged = CreateGraObject(code);
            CArchive short_(CArchive::load, bytes.left(cut));
            EXPECT_THROW(damaged->Serialize(short_), CArchiveException) << cut;
        }
    }
}

TEST(GraphicRecords, APointCountBeyondTheFileIsRefusedBeforeReadingPoints)
{
    CPolygonObject p;
    const QList<QPoint> corners{{0, 0}, {10, 0}, {10, -10}};
    p.InitObject(WinRect{}, &corners);
    QByteArray bytes = Stored(p);
    // The count sits 24 bytes before the end (three points of eight bytes).
    bytes[bytes.size() - 28] = char(0xFF);
    bytes[bytes.size() - 27] = char(0xFF);
    bytes[bytes.size() - 26] = char(0xFF);
    bytes[bytes.size() - 25] = char(0x7F);
    CPolygonObject loaded;
    CArchive in(CArchive::load, bytes);
    try {
        loaded.Serialize(in);
        ADD_FAILURE() << "huge count accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        // The error names the place where the count begins, not the end of the file, which shows
        // that it was refused before any point was read.
        EXPECT_EQ(e.m_position, bytes.size() - 28);
    }
}

}  // namespace

namespace {

using namespace graphics;

TEST(GraGroupObject, ScalingMovesEveryMemberAboutTheAnchor)
{
    zor::canvas::CRecordingCanvas canvas(0, 0,
                                         zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::HundredthMm, 254, 254));
    CFormDC dc(canvas);
    CGraGroupObject group;
    auto rect = std::make_unique<CRectangleObject>();
    rect->InitObject(WinRect{2000, -2250, 3000, -2750}, nullptr);
    group.Add(std::move(rect));
    auto tri = std::make_unique<CTriangleObject>();
    const QList<QPoint> corners{{2000, -1000}, {3000, -1000}, {2000, -1500}};
    tri->InitObject(WinRect{}, &corners);
    group.Add(std::move(tri));
    auto line = std::make_unique<CLineObject>();
    line->InitObject(WinRect{2100, -2100, 2200, -2300}, nullptr);
    group.Add(std::move(line));

    // The factor 2.0 is a double and selects the scaling call; an integer in its place is taken as
    // a handle number. Each distance from the anchor doubles: the rectangle's centre lies (500,
    // -500) away and ends (1000, -1000) away, at (3000, -3000).
    group.ChangeSize(dc, 2.0, QPoint(2000, -2000));
    auto* r = dynamic_cast<CRectangleObject*>(group.GetAt(0));
    EXPECT_EQ(r->GetCentre(), QPoint(3000, -3000));
    EXPECT_EQ(r->GetWidth(), 2000);
    EXPECT_EQ(r->GetHeight(), 1000);
    EXPECT_EQ(r->GetRect(), (WinRect{2000, -2500, 4000, -3500}));
    // Shapes made of corners are scaled point by point: (2000, -1500) lies 500 above the anchor
    // and ends 1000 above it, at (2000, -1000).
    EXPECT_EQ(dynamic_cast<CTriangleObject*>(group.GetAt(1))->GetPoints(),
              (QList<QPoint>{{2000, 0}, {4000, 0}, {2000, -1000}}));
    EXPECT_EQ(group.GetAt(2)->GetRect(), (WinRect{2200, -2200, 2400, -2600}));
}

TEST(GraGroupObject, DraggingARightHandleScalesAboutTheMiddle)
{
    zor::canvas::CRecordingCanvas canvas(0, 0,
                                         zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::HundredthMm, 254, 254));
    CFormDC dc(canvas);
    CGraGroupObject group;
    auto rect = std::make_unique<CRectangleObject>();
    rect->InitObject(WinRect{1000, -1000, 3000, -2000}, nullptr);
    group.Add(std::move(rect));
    // Drawing brings the group's box up to date, and the box is needed to place the pointer below.
    group.DrawObject(dc, nullptr);
    const WinRect box = group.GetBoundRect();
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    // The pointer is twice as far from the middle as the right edge, so the factor is 2. It
    // applies to both directions: the height doubles too, although only a side was dragged.
    group.ChangeSize(dc, 5, QPoint(cx + 2 * (box.right - cx), cy));
    auto* r = dynamic_cast<CRectangleObject*>(group.GetAt(0));
    EXPECT_EQ(r->GetWidth(), 4000);
    EXPECT_EQ(r->GetHeight(), 2000);
    EXPECT_EQ(r->GetCentre(), QPoint(cx, cy));
    // Handles other than the sides give no factor.
    group.ChangeSize(dc, 2, QPoint(99999, -99999));
    EXPECT_EQ(r->GetWidth(), 4000);
}

TEST(ObjectTrackerGroups, GroupsAreResizedOnlyByTheirSideHandles)
{
    zor::canvas::CRecordingCanvas canvas(0, 0,
                                         zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::HundredthMm, 254, 254));
    CFormDC dc(canvas);
    CObjectTracker t(WinRect{100, 100, 300, 200}, 0x1308010);
    t.m_ptCentre = QPoint(200, 150);
    t.m_dRadius = 120;
    // The tracker is drawn before it is asked for hits or for its points, as both are checked
    // against the handles as laid out on the device.
    t.Draw(dc);
    EXPECT_EQ(t.HitTest(QPoint(199, 98)), 16);                         // top
    EXPECT_EQ(t.HitTest(QPoint(302, 150)), 17);                        // right
    // The corner point lies about 116 from the centre, near the turning circle of radius 120 but
    // not on it, so it counts neither as a handle nor as a turn.
    EXPECT_EQ(t.HitTest(QPoint(97, 97)), CObjectTracker::hitNothing);  // corners show but do not hit
    EXPECT_EQ(t.HitTest(QPoint(150, 150)), CObjectTracker::hitMiddle);
    // The point is exactly 120 to the right of the centre, which is the radius. The right handle
    // at 302 is nearer in, so the two do not overlap.
    EXPECT_EQ(t.HitTest(QPoint(320, 150)), CObjectTracker::hitRotation);
    ASSERT_EQ(t.m_points.size(), 4);
    EXPECT_EQ(t.m_points[0], QPoint(98, 98));  // the middle of the top-left handle
}

}  // namespace

namespace {

using namespace graphics;

TEST(GraGroupObject, ATurnedEllipseInNestedGroupsTakesEveryEnclosingTurn)
{
    zor::canvas::CRecordingCanvas canvas(0, 0,
                                         zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::HundredthMm, 254, 254));
    CFormDC dc(canvas);
    auto ellipse = std::make_unique<CEllipseObject>();
    ellipse->SetFilled(1);
    ellipse->InitObject(WinRect{1000, -1000, 3000, -2000}, nullptr);
    ellipse->SetAngleField(30);
    ellipse->CalcBoundingRect();
    auto inner = std::make_unique<CGraGroupObject>();  // not turned itself
    inner->Add(std::move(ellipse));
    auto extra = std::make_unique<CRectangleObject>();
    // The second member pulls the outer centre away from the ellipse's own. With a shared centre,
    // a turn about the wrong one would go unnoticed.
    extra->InitObject(WinRect{4000, -4000, 5000, -5000}, nullptr);
    CGraGroupObject outer;
    outer.Add(std::move(inner));
    outer.Add(std::move(extra));
    outer.CalcTrackerRect(dc);
    const QPoint outerCentre = outer.GetRect().Centre();
    outer.SetAngleField(90);
    outer.DrawObject(dc, nullptr);

    const auto polygons = canvas.Of(Shape::Polygon);
    ASSERT_EQ(polygons.size(), 1);  // the filled turned ellipse; the rectangle is an outline
    // The order matters because the centres differ: first the ellipse's own 30 degrees about
    // (2000, -1500), then the outer 90 degrees. The inner group has no turn and adds nothing.
    const XForm both = XForm::Combine(XForm::Rotation(30, QPoint(2000, -1500)), XForm::Rotation(90, outerCentre));
    const QPoint expected = both.Map(QPoint(3000, -1500));  // the ellipse's right end
    // The outline starts at the ellipse's right end. One form unit of tolerance is a tenth of a
    // pixel here, so the points must not have been rounded to pixels on the way.
    EXPECT_NEAR(polygons[0].points[0].x(), expected.x(), 1);
    EXPECT_NEAR(polygons[0].points[0].y(), expected.y(), 1);
}

}  // namespace

namespace {

TEST(GraGroupObject, ANewOrderMustHoldEachMemberOnce)
{
    CGraGroupObject group;
    for (int i = 0; i < 3; ++i)
        group.Add(std::make_unique<CLineObject>());
    // These pointers are only borrowed; the group keeps the ownership, and they stay valid while
    // it merely changes the order.
    CGraObject* a = group.GetAt(0);
    CGraObject* b = group.GetAt(1);
    CGraObject* c = group.GetAt(2);
    CLineObject stranger;
    // Refused: a member twice, a stranger, one too few; nothing moves.
    for (const QList<CGraObject*>& bad : {QList<CGraObject*>{a, a, c}, QList<CGraObject*>{a, b, &stranger},
                                          QList<CGraObject*>{c, b}, QList<CGraObject*>{a, nullptr, c}}) {
        EXPECT_FALSE(group.SetOrder(bad));
        // All lists are tried on the same group, so a refusal that had already moved something
        // would also show in the rounds after it.
        EXPECT_EQ(group.GetAt(0), a);
        EXPECT_EQ(group.GetAt(1), b);
        EXPECT_EQ(group.GetAt(2), c);
    }
    // The same three objects are rearranged, not copied: the old pointers are found again at their
    // new places.
    ASSERT_TRUE(group.SetOrder({c, a, b}));
    EXPECT_EQ(group.GetAt(0), c);
    EXPECT_EQ(group.GetAt(1), a);
    EXPECT_EQ(group.GetAt(2), b);
}

}  // namespace
