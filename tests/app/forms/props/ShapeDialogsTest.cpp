// The property dialogs of ellipses, pictures, groups, rhombi and triangles,
// driven by clicks and typed keys: the circle tick, the fixed picture ratio,
// a group resized with its members, a rhombus angle, an isosceles triangle
// that keeps its centroid and one whose sides make no triangle.

#include "ResourceIds.h"

#include "forms/props/ui/BitmapProperDlg.h"
#include "forms/props/ui/EllipseProperDlg.h"
#include "forms/props/ui/GraGroupProperDlg.h"
#include "forms/props/ui/RectangleProperDlg.h"
#include "forms/props/ui/RhombusProperDlg.h"
#include "forms/props/ui/TriangleProperDlg.h"

#include "canvas/RecordingCanvas.h"
#include "graphics/BitmapObject.h"
#include "graphics/EllipseObject.h"
#include "graphics/FormDC.h"
#include "graphics/GraGroupObject.h"
#include "graphics/RectangleObject.h"
#include "graphics/RhombusObject.h"
#include "graphics/TriangleObject.h"
#include "app/forms/props/DialogDriving.h"
#include "support/ScriptedUiPort.h"

#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <cmath>

using namespace zor::forms;
using zortest::Expect;

namespace {

// Drives the property dialogs as a user would and checks both sides: the text the controls show
// and the values that reach the graphic objects. A test builds objects in hundredths of a
// millimetre, with y negative down the paper, and hands them to a dialog as raw pointers in a
// PropTarget, so the objects must outlive the dialog. ShapeOpen creates and shows the dialog
// before a control is read; clicks and typed keys then change fields in millimetres, and OK or
// "Übernehmen" writes them back. Where a message box is expected, its answer is queued before the
// click that raises it, because the box opens inside that click.
template <class Dlg> void ShapeOpen(Dlg& dlg)
{
    ASSERT_TRUE(dlg.Create());
    dlg.show();
}

// The tick takes the width as the common size, so 40 x 20 becomes 40 x 40 and not 20 x 20, and it
// turns the shown angle to 0.
TEST(EllipseProperDlg, CircleTickMakesBothAxesTheWidth)
{
    graphics::CEllipseObject ellipse;
    ellipse.SetCentre(QPoint(5000, -5000));
    ellipse.SetSize(4000, 2000);
    // A starting angle other than 0 gives the later check for "0" its meaning: the tick must have
    // changed it.
    ellipse.SetAngleField(30);
    ellipse.CalcBoundingRect();
    PropTarget target;
    target.object = &ellipse;
    CEllipseProperDlg dlg(target);
    ShapeOpen(dlg);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_WIDTH), "40");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_HEIGHT), "20");
    propstest::Click(dlg, IDC_GP_EQUAL);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_WIDTH), "40");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_HEIGHT), "40");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_ANGLE), "0");
    // While a circle, one axis typed is the other too.
    propstest::TypeInto(dlg, IDC_GP_WIDTH, "35");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_HEIGHT), "35");
    propstest::Click(dlg, IDOK);
    // 35 mm typed is 35 * 100 = 3500 units. The height was never typed, so its 3500 proves that
    // the coupled field is written as well; the centre stays because the size changes about it.
    EXPECT_EQ(ellipse.GetWidth(), 3500);
    EXPECT_EQ(ellipse.GetHeight(), 3500);
    EXPECT_EQ(ellipse.GetEqualSize(), 1);
    EXPECT_EQ(ellipse.GetCentre(), QPoint(5000, -5000));
}

// Three selected rectangles, the focus a square: only the width is ticked.
// The square stays a square; the others keep their own heights, also a
// rectangle that is square in shape but not flagged as one.
TEST(RectangleProperDlg, TickedWidthKeepsSquaresSquareAndOthersTheirHeight)
{
    struct Box
    {
        QPoint centre;
        int width, height, equal;
        int wantWidth, wantHeight, wantEqual;
    };
    // 30 mm typed is 3000 units. The last row has equal sides but equal = 0, so it ends as 3000 x
    // 1000: the flag decides whether the height follows, not the measured shape.
    const Box boxes[] = {
        {{5000, -5000}, 2000, 2000, 1, 3000, 3000, 1},
        {{10000, -10000}, 4000, 1000, 0, 3000, 1000, 0},
        {{15000, -15000}, 1000, 1000, 0, 3000, 1000, 0},
    };
    // Owns the rectangles while the target holds plain pointers. Growing the vector moves the
    // unique_ptrs but not the rectangles, so those pointers stay valid.
    std::vector<std::unique_ptr<graphics::CRectangleObject>> rects;
    PropTarget target;
    for (const Box& b : boxes) {
        auto r = std::make_unique<graphics::CRectangleObject>();
        r->SetCentre(b.centre);
        r->SetSize(b.width, b.height);
        r->SetEqualSize(b.equal);
        r->CalcBoundingRect();
        // Must come before the move below, after which r is empty and get() would return null.
        target.selection.push_back(r.get());
        rects.push_back(std::move(r));
    }
    target.object = rects.front().get();
    CRectangleProperDlg dlg(target);
    ShapeOpen(dlg);
    ASSERT_FALSE(dlg.IsSingle());
    // This is the apply box of the width. The height's own box stays unticked, which is why the
    // unflagged rectangles keep their heights.
    propstest::Click(dlg, IDC_GP_APPLY_EDGES);
    propstest::TypeInto(dlg, IDC_GP_WIDTH, "30");
    propstest::Click(dlg, IDOK);
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i]->GetWidth(), boxes[i].wantWidth) << i;
        EXPECT_EQ(rects[i]->GetHeight(), boxes[i].wantHeight) << i;
        EXPECT_EQ(rects[i]->GetEqualSize(), boxes[i].wantEqual) << i;
        EXPECT_EQ(rects[i]->GetCentre(), boxes[i].centre) << i;
    }
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_GP_EQUAL));

    // The dialog's own rectangle made square by "Übernehmen": its box follows.
    rects[1]->SetSize(4000, 1000);
    // The first dialog left this rectangle at 3000 x 1000 with its flag still 0, so the second
    // dialog opens with the square box unticked.
    rects[1]->CalcBoundingRect();
    // The copy keeps all three rectangles selected; just the focus changes.
    PropTarget second = target;
    second.object = rects[1].get();
    CRectangleProperDlg other(second);
    ShapeOpen(other);
    ASSERT_FALSE(other.IsDlgButtonChecked(IDC_GP_EQUAL));
    propstest::Click(other, IDC_GP_APPLY_EDGES);
    // 10 mm is 1000 units, exactly the height this rectangle already has. Width and height meet,
    // so the object gets the square flag although the box was never clicked.
    propstest::TypeInto(other, IDC_GP_WIDTH, "10");
    propstest::Click(other, IDC_GP_APPLY);
    EXPECT_EQ(rects[1]->GetEqualSize(), 1);
    EXPECT_TRUE(other.IsDlgButtonChecked(IDC_GP_EQUAL));
}

// A 24-bit BMP of w x h white pixels.
QByteArray Bmp(int w, int h)
{
    // BMP rows are padded to a multiple of 4 bytes: 2 pixels take 6 bytes and give (6 + 3) / 4 * 4
    // = 8, 3 pixels take 9 and give 12.
    const int row = (w * 3 + 3) / 4 * 4;
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, while BMP fields are little-endian.
    s.setByteOrder(QDataStream::LittleEndian);
    // writeRawData puts down the two bytes alone; streaming a char pointer with << would put a
    // length in front of them.
    s.writeRawData("BM", 2);
    // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
    // pixels. A 2 x 1 image makes 54 + 8 = 62 bytes in all.
    s << quint32(54 + row * h) << quint32(0) << quint32(54);
    s << quint32(40) << qint32(w) << qint32(h) << quint16(1) << quint16(24) << quint32(0) << quint32(row * h)
      << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    // The stream writes straight into out and is not used again, so the pixels can be appended to
    // the array directly. Padding bytes become 0xFF too, which readers ignore.
    out.append(QByteArray(row * h, char(0xFF)));
    return out;
}

// With the ratio fixed, whichever of the two sizes is typed sets the other. The full page is an
// exception to that coupling, and a second click on it takes it back.
TEST(BitmapProperDlg, FixedRatioCouplesTheTypedSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bild.bmp"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bmp(2, 1));
    // Closing flushes the bytes to disk; LoadBitmap opens the same path next and needs the whole
    // file.
    f.close();
    graphics::CBitmapObject picture;
    ASSERT_TRUE(picture.LoadBitmap(path));
    ASSERT_DOUBLE_EQ(picture.GetImageSizeRatio(), 2.0);
    // 40 x 20 mm, matching the image ratio of 2. Its centre lies at (1000 + 5000) / 2 = 3000, the
    // X of 30 that has to come back after the full page is switched off.
    picture.SetRect(graphics::WinRect{1000, -1000, 5000, -3000});
    picture.SetPositionAndSize();
    picture.SetFixRatio(1);
    int toBack = 0;
    PropTarget target;
    target.object = &picture;
    // Counts the calls, so the test can tell one call on OK from a second one on a refused
    // "Übernehmen".
    target.sendToBack = [&toBack] { ++toBack; };
    CBitmapProperDlg dlg(target);
    ShapeOpen(dlg);
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_GP_EQUAL));
    // Image ratio 2: width 100 gives height 100 / 2 = 50, and below, height 30 gives width 30 * 2
    // = 60.
    propstest::TypeInto(dlg, IDC_GP_WIDTH, "100");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_HEIGHT), "50");
    propstest::TypeInto(dlg, IDC_GP_HEIGHT, "30");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_WIDTH), "60");
    // "Vollbild auf Papiergröße": the paper's own centre and size.
    propstest::Click(dlg, IDC_GP_FULL_PAGE);
    // X is the centre, half of the 210 mm paper width. The height of 297 shows that the page size
    // wins over the fixed ratio, which would have made 210 / 2 = 105.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_XPOS), "105");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_HEIGHT), "297");
    propstest::Click(dlg, IDC_GP_FULL_PAGE);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_XPOS), "30");
    propstest::Click(dlg, IDC_GP_NO_PRINT);
    propstest::Click(dlg, IDOK);
    EXPECT_EQ(picture.GetNoPrint(), 1);
    EXPECT_EQ(toBack, 1);

    // A refused position writes nothing and sends nothing behind again.
    dlg.SetObject(&picture, {});
    dlg.show();
    {
        // The scripted port takes the place of the message box for this block. 999 mm lies far off
        // the paper, so the dialog must complain; VerifyAllUsed fails if no box asked for the
        // queued answer.
        zortest::ScriptedUiPort port;
        port.Answer(IDOK);
        propstest::TypeInto(dlg, IDC_GP_XPOS, "999");
        propstest::Click(dlg, IDC_GP_APPLY);
        port.VerifyAllUsed();
    }
    EXPECT_EQ(toBack, 1);
}

// Two pictures, the focus one of fixed ratio 3: a width and height given to
// both that miss the ratio by a rounding (10 and 3.3) take the fixed ratio away, and the
// dialog's box shows that after "Übernehmen".
TEST(BitmapProperDlg, ALostRatioUnticksTheBoxOfTheFocusPicture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("streifen.bmp"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bmp(3, 1));
    f.close();
    graphics::CBitmapObject first;
    graphics::CBitmapObject second;
    for (graphics::CBitmapObject* p : {&first, &second}) {
        ASSERT_TRUE(p->LoadBitmap(path));
        // 3000 x 1000 units, so both pictures start exactly at the ratio 3 of the 3 x 1 image.
        p->SetRect(graphics::WinRect{1000, -1000, 4000, -2000});
        p->SetPositionAndSize();
    }
    first.SetFixRatio(1);
    PropTarget target;
    target.object = &first;
    target.selection = {&first, &second};
    CBitmapProperDlg dlg(target);
    ShapeOpen(dlg);
    ASSERT_TRUE(dlg.IsDlgButtonChecked(IDC_GP_EQUAL));
    propstest::Click(dlg, IDC_GP_APPLY_EDGES);
    propstest::Click(dlg, IDC_GP_APPLY_HEIGHT);
    // 10 / 3 = 3.333 is shown as 3.3. With both apply boxes ticked these are 1000 and 330 units,
    // and 1000 / 330 is about 3.03 instead of 3.
    propstest::TypeInto(dlg, IDC_GP_WIDTH, "10");
    ASSERT_EQ(dlg.GetDlgItemText(IDC_GP_HEIGHT), "3.3");
    propstest::Click(dlg, IDC_GP_APPLY);
    EXPECT_EQ(first.GetFixRatio(), 0);
    EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_GP_EQUAL));
}

// Position and size of a group exclude each other while editing: typing one makes the other
// read-only. The resize scales the members' sizes and also their distances from the group's
// centre.
TEST(GraGroupProperDlg, ResizingScalesTheMembers)
{
    auto group = std::make_unique<graphics::CGraGroupObject>();
    // Two squares side by side, covering x from 0 to 2000 and from 2000 to 4000. Together they
    // make the group 40 x 20 mm with its centre at (2000, -1000).
    for (int x : {1000, 3000}) {
        auto r = std::make_unique<graphics::CRectangleObject>();
        r->SetCentre(QPoint(x, -1000));
        r->SetSize(2000, 2000);
        r->SetEqualSize(1);
        r->CalcBoundingRect();
        // The group owns the square from here on, so the results are read back through GetAt.
        group->Add(std::move(r));
    }
    zor::canvas::CRecordingCanvas canvas(
        0, 0, zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::HundredthMm, 2540, 2540));
    graphics::CFormDC dc(canvas);
    for (int i = 0; i < group->GetSize(); ++i)
        group->GetAt(i)->CalcTrackerRect(dc);
    group->CalcTrackerRect(dc);
    PropTarget target;
    target.object = group.get();
    CGraGroupProperDlg dlg(target);
    ShapeOpen(dlg);
    ASSERT_EQ(dlg.GetDlgItemText(IDC_GP_WIDTH), "40");
    ASSERT_EQ(dlg.GetDlgItemText(IDC_GP_HEIGHT), "20");
    EXPECT_EQ(dlg.MemberList().GetItemCount(), 2);
    EXPECT_EQ(dlg.MemberList().GetItemText(0, 1), "Quadrat");

    // A typed X locks the size until the box beside the width takes it back.
    propstest::TypeInto(dlg, IDC_GP_XPOS, "30");
    EXPECT_TRUE(dlg.GetDlgItem<QLineEdit>(IDC_GP_WIDTH)->isReadOnly());
    propstest::Click(dlg, IDC_GP_APPLY_EDGES);
    EXPECT_FALSE(dlg.GetDlgItem<QLineEdit>(IDC_GP_WIDTH)->isReadOnly());
    // The typed 30 is dropped, and the field shows the group's own centre, 2000 units, again.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_XPOS), "20");

    propstest::TypeInto(dlg, IDC_GP_WIDTH, "60");
    // The group keeps its ratio of 40 / 20 = 2, so width 60 gives height 30.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GP_HEIGHT), "30");
    EXPECT_TRUE(dlg.GetDlgItem<QLineEdit>(IDC_GP_XPOS)->isReadOnly());
    propstest::Click(dlg, IDOK);
    // Both squares 1.5 times as big, about the group's centre (2000, -1000).
    auto* left = dynamic_cast<graphics::CRectangleObject*>(group->GetAt(0));
    auto* right = dynamic_cast<graphics::CRectangleObject*>(group->GetAt(1));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->GetWidth(), 3000);
    EXPECT_EQ(right->GetHeight(), 3000);
    // The centre lay 1000 units left of the group's centre and now lies 1.5 times as far: 2000 -
    // 1500 = 500. The right square mirrors this at 2000 + 1500 = 3500.
    EXPECT_EQ(left->GetCentre(), QPoint(500, -1000));
    EXPECT_EQ(right->GetCentre(), QPoint(3500, -1000));
}

// Right angles to start with, sides of 40 and 20 mm, so angles of 60 and 120 can come from the
// edit alone.
const QList<QPoint> kParallelogram{{1000, -1000}, {5000, -1000}, {5000, -3000}, {1000, -3000}};

// One typed angle sets all four: the opposite corner gets the same and the neighbours the rest to
// 180. The side lengths stay, so the shape leans over without being stretched.
TEST(RhombusProperDlg, AngleOfCornerOne)
{
    graphics::CRhombusObject rhombus;
    rhombus.SetPoints(kParallelogram);
    rhombus.CalcBoundingRect();
    rhombus.SetPositionAndSize();
    PropTarget target;
    target.object = &rhombus;
    CRhombusProperDlg dlg(target);
    ShapeOpen(dlg);
    QLineEdit* angle = propstest::OpenCell(dlg.CornerList(), 0, 3);
    ASSERT_NE(angle, nullptr);
    // Without the selection the keys would be added to the old angle's text instead of replacing
    // it.
    angle->selectAll();
    QTest::keyClicks(angle, "60");
    propstest::Commit(angle);
    const char* expected[] = {"60", "120", "60", "120"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dlg.CornerList().GetItemText(i, 3), expected[i]) << i;
    EXPECT_EQ(dlg.SideList().GetItemText(0, 1), "40");
    EXPECT_EQ(dlg.SideList().GetItemText(1, 1), "20");
    propstest::Click(dlg, IDOK);
    // OK must hand over the working corners unchanged, with no second rounding on the way to the
    // object.
    EXPECT_EQ(rhombus.GetPoints(), dlg.WorkingCorners().Points());
}

TEST(TriangleProperDlg, IsoscelesKeepsTheCentroidAndImpossibleSidesAreRefused)
{
    // Sides 1->2 30 mm, 2->3 50 mm, 3->1 40 mm.
    const QList<QPoint> corners{{1000, -1000}, {4000, -1000}, {1000, -5000}};
    graphics::CTriangleObject triangle;
    triangle.SetPoints(corners);
    triangle.CalcBoundingRect();
    triangle.SetPositionAndSize();
    PropTarget target;
    target.object = &triangle;
    CTriangleProperDlg dlg(target);
    ShapeOpen(dlg);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_CORNER)->isVisible());
    const QPoint c0 = CEdgePoints(corners).Centroid();
    propstest::Click(dlg, IDC_GP_ISOSCELES);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_GP_CORNER)->isVisible());
    // The equal sides are the two that meet at corner 1: side 1->2 keeps its 30 and side 3->1
    // drops from 40 to 30. The opposite side keeps 50, which is possible since 30 + 30 > 50.
    EXPECT_EQ(dlg.SideList().GetItemText(0, 1), "30");
    EXPECT_EQ(dlg.SideList().GetItemText(2, 1), "30");
    EXPECT_EQ(dlg.SideList().GetItemText(1, 1), "50");
    const QPoint c1 = dlg.WorkingCorners().Centroid();
    // Corners are whole units, so the centroid may shift by one through rounding; the side length
    // below gets a tolerance of 2 for the same reason.
    EXPECT_LE(std::abs(c1.x() - c0.x()), 1);
    EXPECT_LE(std::abs(c1.y() - c0.y()), 1);
    propstest::Click(dlg, IDOK);
    EXPECT_EQ(triangle.m_nIsosceles, 1);
    EXPECT_NEAR(triangle.GetSideLength(2), 3000, 2);

    // Sides 12, 41.8 and 40: isosceles at corner 2 makes 12, 12 and 40, which no triangle has.
    const QList<QPoint> thin{{0, 0}, {1200, 0}, {0, -4000}};
    graphics::CTriangleObject other;
    other.SetPoints(thin);
    other.CalcBoundingRect();
    other.SetPositionAndSize();
    PropTarget second;
    second.object = &other;
    CTriangleProperDlg refused(second);
    ShapeOpen(refused);
    auto* corner = refused.GetDlgItem<QComboBox>(IDC_GP_CORNER);
    ASSERT_NE(corner, nullptr);
    // Index 1 is corner 2. Setting the index from code does not emit activated, which Qt keeps for
    // the user's choice, so the signal is sent by hand.
    corner->setCurrentIndex(1);
    emit corner->activated(1);
    // Taken before the tick, so the comparison below shows that a refused rule leaves the corners
    // untouched.
    const QList<QPoint> before = refused.WorkingCorners().Points();
    zortest::ScriptedUiPort port;
    // 12 + 12 = 24 is shorter than 40, so the box must appear, and its text is checked as well.
    port.Answer(IDOK, Expect::Text(QStringLiteral("kein Dreieck")));
    propstest::Click(refused, IDC_GP_ISOSCELES);
    port.VerifyAllUsed();
    EXPECT_FALSE(refused.IsDlgButtonChecked(IDC_GP_ISOSCELES));
    EXPECT_EQ(refused.WorkingCorners().Points(), before);
    for (const QPoint& p : refused.WorkingCorners().Points()) {
        EXPECT_LT(std::abs(p.x()), 100000);
        EXPECT_LT(std::abs(p.y()), 100000);
    }
}

// Two selected triangles: the shape's apply box opens "Gleichschenklig" and
// "Rechtwinklig" for both, such a rule shows the side list's apply box, and
// unticking the apply box brings back the focus triangle's own rules.
TEST(TriangleProperDlg, SeveralTrianglesTakeTheShapeRulesThroughTheApplyBox)
{
    // Sides of 3000, 5000 and 4000 units already make a right angle at corner 1. The right-angle
    // box still goes back to unticked further down: it shows the stored rule, not the measured
    // shape.
    const QList<QPoint> corners{{1000, -1000}, {4000, -1000}, {1000, -5000}};
    graphics::CTriangleObject first;
    graphics::CTriangleObject second;
    for (graphics::CTriangleObject* t : {&first, &second}) {
        t->SetPoints(corners);
        t->CalcBoundingRect();
        t->SetPositionAndSize();
    }
    PropTarget target;
    target.object = &first;
    target.selection = {&first, &second};
    CTriangleProperDlg dlg(target);
    ShapeOpen(dlg);
    for (int id : {IDC_GP_EQUAL, IDC_GP_ISOSCELES, IDC_GP_RIGHT_ANGLE})
        EXPECT_FALSE(dlg.GetDlgItem(id)->isEnabled()) << id;
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_APPLY_EDGES)->isVisible());

    // Opens the rules for the whole selection; until then they are disabled, so the clicks on them
    // have to follow this one.
    propstest::Click(dlg, IDC_GP_APPLY_EQUAL);
    for (int id : {IDC_GP_EQUAL, IDC_GP_ISOSCELES, IDC_GP_RIGHT_ANGLE, IDC_GP_CORNER})
        EXPECT_TRUE(dlg.GetDlgItem(id)->isEnabled()) << id;
    propstest::Click(dlg, IDC_GP_ISOSCELES);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_GP_CORNER)->isVisible());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_GP_APPLY_EDGES)->isVisible()) << "the common sides can be given";
    propstest::Click(dlg, IDC_GP_ISOSCELES);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_APPLY_EDGES)->isVisible());

    // Unticked, the focus triangle's own (none) come back and the rules close again.
    propstest::Click(dlg, IDC_GP_RIGHT_ANGLE);
    ASSERT_TRUE(dlg.IsDlgButtonChecked(IDC_GP_RIGHT_ANGLE));
    propstest::Click(dlg, IDC_GP_APPLY_EQUAL);
    EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_GP_RIGHT_ANGLE));
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_RIGHT_ANGLE)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GP_CORNER)->isVisible());
    // The isosceles and right-angle ticks in between must leave no trace in the working corners.
    EXPECT_EQ(dlg.WorkingCorners().Points(), corners);

    // The apply box was closed just above, so it has to be ticked again before the rule can be
    // clicked.
    propstest::Click(dlg, IDC_GP_APPLY_EQUAL);
    propstest::Click(dlg, IDC_GP_RIGHT_ANGLE);
    propstest::Click(dlg, IDOK);
    for (graphics::CTriangleObject* t : {&first, &second}) {
        // The second triangle was never the focus, so its flag shows that OK carries the rule to
        // the whole selection.
        EXPECT_EQ(t->m_nRightAngle, 1);
        EXPECT_EQ(t->m_nIsosceles, 0);
    }
}

}  // namespace
