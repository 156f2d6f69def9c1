// The form designer driven offscreen by mouse and key events on its page:
// the insert commands, drawing new objects, polygon corners, selecting and
// moving, the arrow keys, the commands over the selection and undo, the
// cursor over the trackers, and the form hints an inactive view collects.

#include "forms/ui/DocFormView.h"
#include "forms/ui/FormMouseTool.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormFiles.h"

#include "ResourceIds.h"
#include "document/DocServices.h"
#include "foundation/appbase/ZorLibApp.h"
#include "runtime/Program.h"
#include "canvas/RecordingCanvas.h"
#include "graphics/BitmapObject.h"
#include "graphics/FormDC.h"
#include "graphics/LineObject.h"
#include "graphics/PolygonObject.h"
#include "graphics/RectangleObject.h"
#include "stringids/assistant.h"
#include "stringids/forms.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "ui/CommandIds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <QBitmap>
#include <QCursor>
#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace graphics;
using zor::forms::CDocFormView;

constexpr long kFormHint = 0x2000000;

class TestFormView : public CDocFormView
{
public:
    TestFormView() : CDocFormView(QStringLiteral("ViewFormTest"), QSize(21000, 29700), 200) {}
    bool LoadFormFile() override
    {
        ++loads;
        return true;
    }
    long FormHint() const override { return kFormHint; }
    int loads = 0;
};

class FormViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(900, 800);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.SetScaleMode(50);
    }
    QWidget* page() { return view.Canvas(); }
    void command(unsigned id) { ASSERT_TRUE(view.OnCmdMsg(id, 0, nullptr)) << id; }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(page(), Qt::LeftButton, mods, from);
        QTest::mouseMove(page(), (from + to) / 2);
        QTest::mouseMove(page(), to);
        QTest::mouseRelease(page(), Qt::LeftButton, mods, to);
    }
    void click(QPoint at, Qt::KeyboardModifiers mods = {}) { QTest::mouseClick(page(), Qt::LeftButton, mods, at); }
    // A rectangle placed through the view's own conversion of two page points.
    CGraObject* addRect(QPoint a, QPoint b)
    {
        command(ID_FORM_INSERT_RECT);
        const int before = view.Form().GetSize();
        drag(a, b);
        EXPECT_EQ(view.Form().GetSize(), before + 1);
        return view.Form().GetAt(view.Form().GetSize() - 1);
    }
    WinRect formRect(QPoint a, QPoint b)
    {
        const QPoint fa = view.ClientToForm(a), fb = view.ClientToForm(b);
        return {fa.x(), fa.y(), fb.x(), fb.y()};
    }

    zor::CProgram program;
    CZorLibApp app;  // its flag of maximised child windows
    zortest::ScriptedUiPort port;
    TestFormView view;
};

TEST_F(FormViewTest, AnInsertCommandGivenTwiceLeavesInsertMode)
{
    command(ID_FORM_INSERT_RECT);
    EXPECT_EQ(view.Mouse().InsertMode(), kGraRectangle);
    command(ID_FORM_INSERT_ELLIPSE);
    EXPECT_EQ(view.Mouse().InsertMode(), kGraEllipse);
    command(ID_FORM_INSERT_ELLIPSE);
    EXPECT_EQ(view.Mouse().InsertMode(), 0);
}

struct Kind
{
    unsigned command;
    int type;
};

class DrawingTest : public FormViewTest, public ::testing::WithParamInterface<Kind>
{
protected:
    void TearDown() override
    {
        if (savedFolder)
            CDocServices().SetDefaultFolder(*savedFolder);
    }
    // The kind's insert command. A bitmap's file dialog starts in the default
    // folder, and the folder of the file chosen there becomes the default.
    void startInsert()
    {
        if (GetParam().type != kGraBitmap) {
            command(GetParam().command);
            return;
        }
        if (!savedFolder) {
            savedFolder = CDocServices().GetDefaultFolder();
            CDocServices().SetDefaultFolder(pictureFolder(0));
        }
        const QString start = CDocServices().GetDefaultFolder();
        const QString folder = pictureFolder(++chosen);
        QImage image(40 + 20 * chosen, 40, QImage::Format_RGB32);  // each file of its own size
        image.fill(Qt::darkBlue);
        const QString file = QDir(folder).filePath(QStringLiteral("wappen.bmp"));
        ASSERT_TRUE(image.save(file, "BMP"));
        port.AnswerFile(file, zortest::Expect::Id(IDS_FORM_BITMAP_TITLE));
        command(GetParam().command);
        port.VerifyAllUsed();
        ASSERT_FALSE(port.FileRequests().isEmpty());
        const zor::FileDialogRequest& asked = port.FileRequests().last();
        EXPECT_EQ(asked.initialDir.toStdString(), start.toStdString()) << "the dialog starts in the default folder";
        EXPECT_TRUE(asked.open);
        EXPECT_TRUE(asked.mustExist);
        EXPECT_EQ(asked.defaultExt, QStringLiteral("bmp"));
        EXPECT_EQ(asked.filter, QStringLiteral("Bitmap (*.bmp)|*.bmp||"));
        EXPECT_EQ(CDocServices().GetDefaultFolder().toStdString(), folder.toStdString())
            << "the chosen file's folder is the default now";
        EXPECT_EQ(view.Mouse().InsertMode(), kGraBitmap);
    }
    static QString pictureFolder(int n)
    {
        const QString folder = QDir(zortest::TempRoot()).filePath(QStringLiteral("bilder-%1").arg(n));
        QDir().mkpath(folder);
        return folder;
    }

    std::optional<QString> savedFolder;
    int chosen = 0;
};

TEST_P(DrawingTest, ADragInsertsOneObjectAndAClickNothing)
{
    startInsert();
    click(QPoint(150, 150));
    EXPECT_EQ(view.Form().GetSize(), 0);
    EXPECT_EQ(view.Mouse().InsertMode(), 0);
    EXPECT_FALSE(view.CanUndo());

    startInsert();
    drag(QPoint(100, 120), QPoint(260, 200));
    ASSERT_EQ(view.Form().GetSize(), 1);
    const CGraObject* o = view.Form().GetAt(0);
    EXPECT_EQ(o->GetType(), GetParam().type);
    EXPECT_EQ(view.Mouse().InsertMode(), 0);
    EXPECT_FALSE(o->IsSelected());
    EXPECT_TRUE(view.CanUndo());
    EXPECT_TRUE(view.IsModified());
    if (GetParam().type == kGraLine || GetParam().type == kGraRectangle) {
        EXPECT_EQ(o->GetRect(), formRect(QPoint(100, 120), QPoint(260, 200)));
    }
    if (const auto* bitmap = dynamic_cast<const CBitmapObject*>(o)) {
        EXPECT_EQ(bitmap->GetImageSize(), QSize(80, 40)) << "the file of the second dialog";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawingTest,
                         ::testing::Values(Kind{ID_FORM_INSERT_LINE, kGraLine},
                                           Kind{ID_FORM_INSERT_RECT, kGraRectangle},
                                           Kind{ID_FORM_INSERT_ELLIPSE, kGraEllipse},
                                           Kind{ID_FORM_INSERT_CHORD, kGraChord},
                                           Kind{ID_FORM_INSERT_BITMAP, kGraBitmap}));

TEST_F(FormViewTest, TheCursorFollowsTheTrackerUnderTheMouse)
{
    CGraObject* rect = addRect(QPoint(100, 120), QPoint(260, 200));
    auto cursorAt = [this](QPoint p) {
        QTest::mouseMove(page(), p);
        return page()->cursor().shape();
    };
    // Not selected: the plain arrow over it and beside it.
    EXPECT_EQ(cursorAt(QPoint(180, 160)), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(QPoint(60, 400)), Qt::ArrowCursor);
    click(QPoint(180, 160));
    ASSERT_TRUE(rect->IsSelected());
    const WinRect r = rect->Tracker().m_rect.Normalized();
    const QPoint middle((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(cursorAt(middle), Qt::SizeAllCursor);
    EXPECT_EQ(cursorAt(QPoint(r.left, r.top)), Qt::SizeFDiagCursor);
    EXPECT_EQ(cursorAt(QPoint(r.right, r.top)), Qt::SizeBDiagCursor);
    EXPECT_EQ(cursorAt(QPoint(middle.x(), r.bottom)), Qt::SizeVerCursor);
    EXPECT_EQ(cursorAt(QPoint(r.right, middle.y())), Qt::SizeHorCursor);
    EXPECT_EQ(cursorAt(QPoint(60, 400)), Qt::ArrowCursor);
    // The rotation handle of a turnable shape shows a cursor of its own.
    command(ID_FORM_INSERT_ELLIPSE);
    drag(QPoint(150, 300), QPoint(310, 380));
    CGraObject* ellipse = view.Form().GetAt(view.Form().GetSize() - 1);
    click(QPoint(230, 340));
    ASSERT_TRUE(ellipse->IsSelected());
    page()->repaint();
    const WinRect turn = ellipse->Tracker().m_rotRect.Normalized();
    ASSERT_FALSE(turn.IsRectEmpty());
    EXPECT_EQ(cursorAt(turn.Centre()), Qt::BitmapCursor);
    // Monochrome, 32 x 32, its hot spot in the middle.
    const QCursor turning = page()->cursor();
    EXPECT_EQ(turning.hotSpot(), QPoint(16, 16));
    EXPECT_EQ(turning.bitmap().size(), QSize(32, 32));
    EXPECT_EQ(turning.mask().size(), QSize(32, 32));
    command(ID_FORM_INSERT_LINE);
    EXPECT_EQ(cursorAt(middle), Qt::CrossCursor);
}

// While a half circle is drawn the band shows the half over the two points,
// from the second counter-clockwise to the first, and its chord; no whole circle.
TEST_F(FormViewTest, TheHalfCircleBandIsItsArcAndChord)
{
    command(ID_FORM_INSERT_CHORD);
    QTest::mousePress(page(), Qt::LeftButton, {}, QPoint(100, 200));
    QTest::mouseMove(page(), QPoint(180, 200));
    QTest::mouseMove(page(), QPoint(260, 200));
    zor::canvas::CRecordingCanvas canvas(0, 0, zor::canvas::CCanvasMapping::Device());
    graphics::CFormDC dc(canvas);
    view.Mouse().DrawOverlay(dc, nullptr);
    QTest::mouseRelease(page(), Qt::LeftButton, {}, QPoint(260, 200));
    int arcs = 0, lines = 0;
    for (const zor::canvas::Recorded& r : canvas.All()) {
        EXPECT_NE(r.shape, zor::canvas::Shape::Ellipse);
        if (r.shape == zor::canvas::Shape::Arc) {
            ++arcs;
            EXPECT_EQ(r.points, (QList<QPoint>{QPoint(100, 120), QPoint(260, 280)}));
            EXPECT_EQ(r.startAngle, 0);
            EXPECT_EQ(r.spanAngle, 1800);  // the upper half
        } else if (r.shape == zor::canvas::Shape::Line) {
            ++lines;
        }
    }
    EXPECT_EQ(arcs, 1);
    EXPECT_EQ(lines, 1);
}

TEST_F(FormViewTest, APolygonClosesNearItsFirstCorner)
{
    command(ID_FORM_INSERT_POLYGON);
    drag(QPoint(100, 100), QPoint(300, 100));
    drag(QPoint(300, 100), QPoint(300, 300));
    EXPECT_EQ(view.Form().GetSize(), 0);
    EXPECT_EQ(view.Mouse().InsertPoints().size(), 3);
    // Ending 8 pixels from the first corner closes it without a fourth corner.
    drag(QPoint(300, 300), QPoint(106, 105));
    ASSERT_EQ(view.Form().GetSize(), 1);
    auto* polygon = dynamic_cast<CPolygonObject*>(view.Form().GetAt(0));
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->GetType(), kGraPolygon);
    EXPECT_EQ(polygon->GetPoints().size(), 3);
    EXPECT_EQ(view.Mouse().InsertMode(), 0);
    EXPECT_TRUE(view.Mouse().InsertPoints().isEmpty());
}

TEST_F(FormViewTest, ATriangleReleasedTooSoonWaitsForItsThirdCorner)
{
    command(ID_FORM_INSERT_TRIANGLE);
    drag(QPoint(100, 300), QPoint(300, 300));
    ASSERT_EQ(view.Mouse().InsertPoints().size(), 2);
    // Pressed again and let go a pixel away: there is no third corner yet.
    QTest::mousePress(page(), Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(page(), QPoint(301, 301));
    QTest::mouseRelease(page(), Qt::LeftButton, {}, QPoint(301, 301));
    EXPECT_EQ(view.Form().GetSize(), 0);
    EXPECT_EQ(view.Mouse().InsertPoints().size(), 2);
    EXPECT_EQ(view.Mouse().InsertMode(), kGraTriangle);

    drag(QPoint(301, 301), QPoint(200, 150));
    ASSERT_EQ(view.Form().GetSize(), 1);
    EXPECT_EQ(view.Form().GetAt(0)->GetType(), kGraTriangle);
}

// A finished triangle, trapezium or rhombus leaves its command on: the next
// drag draws another of the kind. Only the closed polygon ends its command.
TEST_F(FormViewTest, ThreeAndFourCornerShapesKeepTheirInsertMode)
{
    struct Case
    {
        unsigned command;
        int kind;
    };
    const Case cases[] = {
        {ID_FORM_INSERT_TRIANGLE, kGraTriangle},
        {ID_FORM_INSERT_TRAPEZIUM, kGraTrapezium},
        {ID_FORM_INSERT_RHOMBUS, kGraRhombus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const int before = view.Form().GetSize();
        command(c.command);
        for (int n = 1; n <= 2; ++n) {
            drag(QPoint(100, 300), QPoint(300, 300));
            drag(QPoint(300, 300), QPoint(250, 150));
            ASSERT_EQ(view.Form().GetSize(), before + n);
            EXPECT_EQ(view.Form().GetAt(before + n - 1)->GetType(), c.kind);
            EXPECT_EQ(view.Mouse().InsertMode(), c.kind);
        }
    }
}

TEST_F(FormViewTest, ArrowKeysMoveTheSelectionAMillimetreAtAnyZoom)
{
    CGraObject* rect = addRect(QPoint(100, 100), QPoint(200, 160));
    const WinRect start = rect->GetRect();
    click(QPoint(150, 130));
    ASSERT_TRUE(rect->IsSelected());
    QTest::keyClick(page(), Qt::Key_Right);
    EXPECT_EQ(rect->GetRect(), start.Offset(QPoint(100, 0)));
    view.SetScaleMode(200);
    QTest::keyClick(page(), Qt::Key_Up);
    EXPECT_EQ(rect->GetRect(), start.Offset(QPoint(100, 100)));
    QTest::keyClick(page(), Qt::Key_Left);
    QTest::keyClick(page(), Qt::Key_Down);
    EXPECT_EQ(rect->GetRect(), start);

    // Nothing selected: the keys move nothing and record nothing.
    click(QPoint(600, 700));
    EXPECT_FALSE(rect->IsSelected());
    QTest::keyClick(page(), Qt::Key_Right);
    EXPECT_EQ(rect->GetRect(), start);
}

TEST_F(FormViewTest, DraggingAnObjectMovesItAndUndoPutsItBack)
{
    addRect(QPoint(100, 100), QPoint(200, 160));
    const WinRect start = view.Form().GetAt(0)->GetRect();
    QSignalSpy replaced(&view, &CDocFormView::objectsReplaced);
    QTest::mousePress(page(), Qt::LeftButton, {}, QPoint(150, 130));
    QTest::mouseMove(page(), QPoint(250, 180));
    QTest::mouseRelease(page(), Qt::LeftButton, {}, QPoint(250, 180));
    const CGraObject* moved = view.Form().GetAt(0);
    EXPECT_EQ(moved->GetRect(), start.Offset(view.OffsetToForm(QPoint(100, 50))));
    EXPECT_TRUE(moved->IsSelected());
    EXPECT_EQ(view.Form().GetFocus(), 0);

    command(ID_EDIT_UNDO);
    // The form is a copy now: the old object pointer is gone, and the view says so.
    EXPECT_EQ(view.Form().GetAt(0)->GetRect(), start);
    EXPECT_EQ(replaced.count(), 1);
    command(ID_EDIT_REDO);
    EXPECT_EQ(view.Form().GetAt(0)->GetRect(), start.Offset(view.OffsetToForm(QPoint(100, 50))));
}

TEST_F(FormViewTest, RubberBandSelectsAndShiftTogglesThenCommandsWorkOnTheSelection)
{
    addRect(QPoint(100, 100), QPoint(160, 140));
    addRect(QPoint(300, 100), QPoint(360, 140));
    addRect(QPoint(300, 400), QPoint(360, 440));
    drag(QPoint(80, 80), QPoint(400, 200));
    EXPECT_TRUE(view.Form().GetAt(0)->IsSelected());
    EXPECT_TRUE(view.Form().GetAt(1)->IsSelected());
    EXPECT_FALSE(view.Form().GetAt(2)->IsSelected());
    EXPECT_EQ(view.Form().GetFocus(), 1);
    // Shift with a band over one selected and one unselected object swaps them.
    drag(QPoint(380, 90), QPoint(280, 460), Qt::ShiftModifier);
    EXPECT_TRUE(view.Form().GetAt(0)->IsSelected());
    EXPECT_FALSE(view.Form().GetAt(1)->IsSelected());
    EXPECT_TRUE(view.Form().GetAt(2)->IsSelected());

    command(ID_EDIT_COPY);
    command(ID_EDIT_PASTE);
    command(ID_EDIT_PASTE);
    ASSERT_EQ(view.Form().GetSize(), 7);
    const WinRect first = view.Form().GetAt(0)->GetRect();
    EXPECT_EQ(view.Form().GetAt(3)->GetRect(), first.Offset(QPoint(500, -500)));
    EXPECT_EQ(view.Form().GetAt(5)->GetRect(), first.Offset(QPoint(1000, -1000)));

    QSignalSpy replaced(&view, &CDocFormView::objectsReplaced);
    QTest::keyClick(page(), Qt::Key_Delete);
    EXPECT_EQ(view.Form().GetSize(), 5);
    EXPECT_EQ(view.Form().GetFocus(), -1);
    EXPECT_EQ(replaced.count(), 1);
}

TEST_F(FormViewTest, OpeningAFormFileCanBeUndoneAndANewFormToo)
{
    const QString path = QDir(zortest::TempRoot()).filePath(QStringLiteral("zwei.urk"));
    {
        CDocFormDef saved;
        for (int i = 0; i < 2; ++i) {
            auto line = std::make_unique<CLineObject>();
            line->InitObject(WinRect{i * 1000, -1000, i * 1000 + 500, -1000}, nullptr);
            saved.Add(std::move(line));
        }
        ASSERT_EQ(saved.SaveAs(path), 0u);
    }
    addRect(QPoint(100, 100), QPoint(160, 140));
    QSignalSpy replaced(&view, &CDocFormView::objectsReplaced);
    // The open command's road: the save question, the file, the load.
    port.Answer(IDNO, zortest::Expect::Id(IDS_FORM_CERT_MODIFIED));
    port.AnswerFile(path);
    QString opened;
    ASSERT_TRUE(view.Files().OpenForm(opened, IDS_AS_FORM_FILTER, IDS_AS_OPEN_FORM));
    EXPECT_EQ(view.Form().GetSize(), 2);
    EXPECT_FALSE(view.IsModified());
    EXPECT_EQ(view.windowTitle(), QStringLiteral(" - zwei.urk"));
    command(ID_EDIT_UNDO);
    ASSERT_EQ(view.Form().GetSize(), 1);
    EXPECT_EQ(view.Form().GetAt(0)->GetType(), kGraRectangle);
    EXPECT_EQ(replaced.count(), 2);

    view.NewForm();
    EXPECT_EQ(view.Form().GetSize(), 0);
    EXPECT_EQ(replaced.count(), 3);
    command(ID_EDIT_UNDO);
    EXPECT_EQ(view.Form().GetSize(), 1);

    // A file that cannot be read is told and leaves the objects; the snapshot
    // taken before the load marks the form modified and can be undone.
    const QString broken = QDir(zortest::TempRoot()).filePath(QStringLiteral("kaputt.urk"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kein Formular");
    }
    view.MarkSaved();
    port.AnswerFile(broken);
    port.ExpectBox(zortest::Expect());
    opened.clear();
    EXPECT_FALSE(view.Files().OpenForm(opened, IDS_AS_FORM_FILTER, IDS_AS_OPEN_FORM));
    EXPECT_EQ(view.Form().GetSize(), 1);
    EXPECT_TRUE(view.IsModified());
    EXPECT_TRUE(view.CanUndo());
}

// The title names the form's file after " - ": a new file replaces the old name, none drops it.
TEST_F(FormViewTest, TheTitleNamesOnlyTheCurrentFormFile)
{
    const struct
    {
        const char* before;
        const char* path;
        const char* after;
    } cases[] = {
        {"Urkunde", "/tmp/a/eins.urk", "Urkunde - eins.urk"},
        {"Urkunde - eins.urk", "/tmp/b/zwei.urk", "Urkunde - zwei.urk"},
        {"Urkunde - eins.urk", "", "Urkunde"},
        {"", "/tmp/a/eins.urk", " - eins.urk"},
        {" - eins.urk", "/tmp/b/zwei.urk", " - zwei.urk"},
        {" - eins.urk", "", ""},
    };
    for (const auto& c : cases) {
        view.setWindowTitle(QString::fromUtf8(c.before));
        view.SetTitleFileName(QString::fromUtf8(c.path));
        EXPECT_EQ(view.windowTitle().toStdString(), c.after) << c.before << " + " << c.path;
    }
}

TEST_F(FormViewTest, AFormHintLoadsTheNamedFormWithoutAQuestionOfItsOwn)
{
    view.OnActivateView(true);
    view.OnUpdate(nullptr, kFormHint, nullptr);
    EXPECT_EQ(view.loads, 1);
    // Unsaved changes: loading is the form file's own business (a question of the view's kind).
    addRect(QPoint(100, 100), QPoint(160, 140));
    ASSERT_TRUE(view.IsModified());
    view.OnUpdate(nullptr, kFormHint, nullptr);
    EXPECT_EQ(view.loads, 2);
    EXPECT_TRUE(view.IsModified());
    view.OnUpdate(nullptr, 0x1, nullptr);  // not a hint of its forms
    EXPECT_EQ(view.loads, 2);
}

TEST_F(FormViewTest, AnInactiveViewCollectsHintsOnlyBehindMaximisedWindows)
{
    const struct
    {
        bool maximised;
        bool optimize;
        int loadsWhileInactive;
        int loadsOnActivation;
    } cases[] = {
        {true, true, 0, 1},   // collected, applied once, OR'ed, on activation
        {true, false, 2, 2},  // applied at once as well
        {false, true, 2, 2},  // applied at once
        {false, false, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maximised << c.optimize);
        app.SetChildFramesMaximized(c.maximised);
        view.Settings().optimizeUpdates = c.optimize;
        view.loads = 0;
        view.OnActivateView(false);
        view.OnUpdate(nullptr, kFormHint, nullptr);
        view.OnUpdate(nullptr, kFormHint | 0x1, nullptr);
        EXPECT_EQ(view.loads, c.loadsWhileInactive);
        view.OnActivateView(true);
        EXPECT_EQ(view.loads, c.loadsOnActivation);
    }
}

// The main frame's word after its windows were resized applies the held-back
// hints of an inactive view at once, OR'ed together; behind windows still
// maximised they stay held for the activation.
TEST_F(FormViewTest, TheFramesWordAfterAResizeAppliesTheHeldHints)
{
    const struct
    {
        bool maximisedAfterResize;
        int loadsAfterResize;
        int loadsOnActivation;
    } cases[] = {
        {false, 1, 1},
        {true, 0, 1},
    };
    view.Settings().optimizeUpdates = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximisedAfterResize);
        app.SetChildFramesMaximized(true);
        view.loads = 0;
        view.OnActivateView(false);
        view.OnUpdate(nullptr, kFormHint, nullptr);
        view.OnUpdate(nullptr, kFormHint | 0x1, nullptr);
        ASSERT_EQ(view.loads, 0);
        app.SetChildFramesMaximized(c.maximisedAfterResize);
        view.ApplyPendingUpdate();
        EXPECT_EQ(view.loads, c.loadsAfterResize);
        view.OnActivateView(true);
        EXPECT_EQ(view.loads, c.loadsOnActivation);
    }
}

// Several objects moved past the visible part of the page: the view scrolls
// by as much as the moved box passed it; a move within sight scrolls nothing.
TEST_F(FormViewTest, MovingSeveralObjectsPastTheVisiblePartScrollsTheView)
{
    view.SetScaleMode(200);
    QCoreApplication::processEvents();
    addRect(QPoint(100, 100), QPoint(160, 140));
    addRect(QPoint(200, 100), QPoint(260, 140));
    drag(QPoint(80, 80), QPoint(300, 200));
    ASSERT_TRUE(view.Form().GetAt(0)->IsSelected());
    ASSERT_TRUE(view.Form().GetAt(1)->IsSelected());
    auto* area = view.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QScrollBar* down = area->verticalScrollBar();
    ASSERT_EQ(down->value(), 0);
    const int visible = page()->visibleRegion().boundingRect().height();
    ASSERT_GT(visible, 200);

    // Within sight: no scrolling.
    drag(QPoint(130, 120), QPoint(130, 170));
    EXPECT_EQ(down->value(), 0);
    QCoreApplication::processEvents();
    const int bottom = view.Form().GetAt(0)->Tracker().m_rect.Normalized().bottom;
    // Past the bottom of the visible part by the box's own bottom: scrolled by as much.
    drag(QPoint(130, 170), QPoint(130, 170 + visible));
    EXPECT_NEAR(down->value(), bottom, 2);
}

}  // namespace
