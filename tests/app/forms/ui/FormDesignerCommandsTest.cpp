// The designer's dialog commands driven through the real windows: the object
// sequence dialog (rows dragged and selected with the mouse, the Delete key,
// OK as one undo step, "Übernehmen" then Cancel), the zoom dialog, and the
// colour, "Ohne Füllfarbe" and font commands on a selection with undo. With
// ZOR_SCREENSHOT_DIR set the sequence dialog over its form is saved there as
// form-sequence.png.

#include "forms/ui/DocFormView.h"
#include "forms/ui/FormTextInPlace.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/ObjectSequenceDlg.h"

#include "ResourceIds.h"
#include "graphics/EllipseObject.h"
#include "graphics/RectangleObject.h"
#include "graphics/TextObject.h"
#include "kit/ChooserRequests.h"
#include "kit/ValueRequests.h"
#include "kit/ui/Choosers.h"
#include "docview/CmdUI.h"
#include "support/ScriptedUiPort.h"
#include "ui/ListCtrl.h"
#include "ui/QtTranslations.h"
#include "ui/QtUiPort.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace graphics;
using zor::forms::CDocFormView;
using zor::forms::CObjectSequenceDlg;

// Fixture holding a shown designer view with a six-object form. Objects are stored from the bottom
// up, so index 0 is the frame, 1 to 3 the texts "Urkunde", "$Turniertitel" and "Platz $Platz", 4
// the line and 5 the ellipse. The sequence dialog lists them the other way round, so a list row is
// 5 minus the form index. The tests use these indices and rows as plain numbers, so a changed
// insertion order in SetUp breaks them.
class DesignerCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(760, 900);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // Every pixel position in these tests is a canvas position at 40 percent, so the scale has
        // to be set before the first drag. The zoom test also expects this 40 as the dialog's
        // starting value.
        view.SetScaleMode(40);
        // A certificate: a frame, three texts, a line under the title, a seal.
        command(ID_FORM_INSERT_RECT);
        drag(QPoint(20, 20), QPoint(316, 450));
        type(QPoint(168, 110), QStringLiteral("Urkunde"));
        type(QPoint(168, 200), QStringLiteral("$Turniertitel"));
        type(QPoint(168, 260), QStringLiteral("Platz $Platz"));
        command(ID_FORM_INSERT_LINE);
        drag(QPoint(60, 150), QPoint(276, 150));
        command(ID_FORM_INSERT_ELLIPSE);
        drag(QPoint(140, 320), QPoint(196, 376));
        // A failed ASSERT inside command, drag or type leaves only that helper and SetUp carries
        // on. This count stops the test if one of the inserts produced nothing.
        ASSERT_EQ(view.Form().GetSize(), 6);
    }
    QWidget* page() { return view.Canvas(); }
    // A null third argument executes the command; the tests that want a command's state pass a
    // CCmdUI instead. The id is printed on failure because all callers share this line.
    void command(unsigned id) { ASSERT_TRUE(view.OnCmdMsg(id, 0, nullptr)) << id; }
    void drag(QPoint from, QPoint to, QWidget* on = nullptr)
    {
        on = on ? on : page();
        QTest::mousePress(on, Qt::LeftButton, {}, from);
        // A short first move of 12 pixels towards the target comes before the jump to the end
        // point. A level drag counts as upward: the line at y 150 goes to 138 first and then back
        // to 150, so it ends level.
        QTest::mouseMove(on, from + QPoint(0, from.y() < to.y() ? 12 : -12));
        QTest::mouseMove(on, to);
        QTest::mouseRelease(on, Qt::LeftButton, {}, to);
    }
    void type(QPoint at, const QString& text)
    {
        // Insert mode is chosen anew for each text. The click opens the in-place editor, which
        // must exist before keys can be sent to it, and Return finishes the entry.
        command(ID_FORM_INSERT_TEXT);
        QTest::mouseClick(page(), Qt::LeftButton, {}, at);
        ASSERT_NE(view.InPlaceText().Editor(), nullptr);
        QTest::keyClicks(view.InPlaceText().Editor(), text);
        QTest::keyClick(view.InPlaceText().Editor(), Qt::Key_Return);
    }
    // The kinds (and texts) of the form from the bottom up.
    QStringList order()
    {
        QStringList kinds;
        for (int i = 0; i < view.Form().GetSize(); ++i) {
            const CGraObject* o = view.Form().GetAt(i);
            const auto* t = dynamic_cast<const CTextObject*>(o);
            // Texts appear as their content and other objects as their type number. In the SetUp
            // form all six entries differ, so comparing two of these lists shows any change of
            // order.
            kinds << (t ? t->GetText() : QString::number(o->GetType()));
        }
        return kinds;
    }
    // Runs the sequence command; drive gets the dialog once it shows.
    void sequenceDialog(const std::function<void(CObjectSequenceDlg&)>& drive)
    {
        bool driven = false;
        // The command blocks in the dialog's own event loop, so the timer has to be set up
        // beforehand; it fires inside that loop. drive must close the dialog itself, with OK or
        // Cancel, or the command never returns.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CObjectSequenceDlg*>(QApplication::activeModalWidget());
            if (!dlg) {
                ADD_FAILURE() << "the sequence dialog did not show";
                // Some other modal window may have opened instead. Closing it lets the blocked
                // command return, so the test fails rather than hangs.
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
                return;
            }
            driven = true;
            drive(*dlg);
        });
        command(ID_FORM_SEQUENCE);
        // Catches the case where the command returned without the dialog ever having been driven,
        // in which none of the checks inside drive would have run.
        EXPECT_TRUE(driven);
    }
    static QPoint cell(CRepDragListCtrl& list, int row)
    {
        QRect r;
        // The rectangle of column 1 is used as a viewport position, which is why dragRow sends its
        // mouse events to the viewport and not to the list itself.
        list.Geometry().GetSubItemRect(row, 1, LVIR_BOUNDS, &r);
        return r.center();
    }
    static void dragRow(CRepDragListCtrl& list, int from, QPoint to)
    {
        QWidget* vp = list.viewport();
        const QPoint start = cell(list, from);
        QTest::mousePress(vp, Qt::LeftButton, {}, start);
        // The first move goes 20 pixels in the direction of the target, beyond Qt's usual drag
        // distance of 10, so that the press turns into a drag before the pointer reaches the drop
        // point.
        QTest::mouseMove(vp, start + QPoint(0, start.y() > to.y() ? -20 : 20));
        QTest::mouseMove(vp, to);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    }
    static QPoint topOf(CRepDragListCtrl& list, int row)
    {
        QRect r;
        list.Geometry().GetSubItemRect(row, 1, LVIR_BOUNDS, &r);
        // Two pixels below the row's upper edge, so a drop there inserts ahead of that row. Both
        // sequence tests rely on this: a drop on row 0 becomes the new first row.
        return QPoint(r.center().x(), r.top() + 2);
    }
    void saveOverView(CObjectSequenceDlg& dlg)
    {
        const QString shots = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (shots.isEmpty())
            return;
        QDir().mkpath(shots);
        // The dialog where it stands on screen, over the designer (offscreen has no desktop to grab).
        const QPoint viewAt = view.mapToGlobal(QPoint());
        const QRect dlgAt(dlg.mapToGlobal(QPoint()), dlg.size());
        // Global rectangles are united first and everything is then drawn relative to the common
        // corner. With the view at (100, 50) and the dialog at (500, 80), the corner is (100, 50)
        // and the dialog lands at (400, 30) in the picture.
        const QRect all = QRect(viewAt, view.size()).united(dlgAt);
        QImage shot(all.size(), QImage::Format_RGB32);
        shot.fill(QColor(80, 80, 80));
        QPainter p(&shot);
        p.drawPixmap(viewAt - all.topLeft(), view.grab());
        p.drawPixmap(dlgAt.topLeft() - all.topLeft(), dlg.grab());
        // Painting has to be finished before the image is written out.
        p.end();
        shot.save(QDir(shots).filePath(QStringLiteral("form-sequence.png")));
    }

    // Declared before the view, so it is constructed first and destroyed last; the port is there
    // for the view's whole lifetime. Tests only queue answers on it and never hand it to the view.
    zortest::ScriptedUiPort port;
    // The page is A4 in hundredths of a millimetre, the unit in which the font heights further
    // down are expected too.
    CDocFormView view{QStringLiteral("ViewFormTest"), QSize(21000, 29700), 200};
};

TEST_F(DesignerCommands, DraggingTheBottomObjectToTheTopAndOkIsOneUndoStep)
{
    // Selects "$Turniertitel", form index 2, so the dialog has a selection to take over: row 5 - 2
    // = 3 must come up selected.
    QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(168, 200));
    ASSERT_EQ(view.Form().GetFocus(), 2);
    const QStringList before = order();
    // The expected result: the frame leaves index 0 for the end of the list, and the other five
    // each move down by one.
    const QStringList frameOnTop = QStringList(before.mid(1)) << before.first();

    sequenceDialog([&](CObjectSequenceDlg& dlg) {
        CRepDragListCtrl& list = dlg.List();
        EXPECT_TRUE(view.ShowsSequence());
        ASSERT_EQ(list.GetItemCount(), 6);
        // The topmost object first, numbered 1.
        EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("1"));
        EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("Ellipse"));
        EXPECT_EQ(list.GetItemText(5, 0), QStringLiteral("6"));
        EXPECT_EQ(list.GetItemText(5, 1), QStringLiteral("Rechteck"));
        EXPECT_EQ(list.GetItemText(3, 4), QStringLiteral("'$Turniertitel', Winkel: 0 Grad"));
        EXPECT_EQ(list.GetSelectedCount(), 1u);
        EXPECT_TRUE(list.GetItemState(3, LVIS_SELECTED));
        // Just right of the page, unless that would pass the screen's right edge.
        const int pageRight = view.Canvas()->mapToGlobal(QPoint(view.Canvas()->width(), 0)).x();
        // QRect::right() is left + width - 1, so the exclusive right edge is worked out from left
        // and width when the dialog's position is checked.
        const QRect screen = dlg.screen()->geometry();
        const int left = dlg.frameGeometry().left();
        // The dialog starts at the page's right edge or is pushed left until it fits. With the
        // page ending at 1700, a screen 1920 wide and a dialog 500 wide, min(1700, 1420) gives
        // 1420. Two pixels of tolerance are allowed.
        EXPECT_NEAR(left, std::min(pageRight, screen.left() + screen.width() - dlg.frameGeometry().width()), 2);
        EXPECT_LE(dlg.frameGeometry().right(), screen.right());
        saveOverView(dlg);

        // The Delete key removes no row.
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Delete);
        EXPECT_EQ(list.GetItemCount(), 6);

        // The bottom row goes ahead of row 0, so the former first row, the ellipse, moves to row
        // 1.
        dragRow(list, 5, topOf(list, 0));
        EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("Rechteck"));
        EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("Ellipse"));
        // Clicking OK ends the modal loop; only then does the sequence command return and the
        // checks on the form below can run.
        QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
    });

    EXPECT_EQ(order(), frameOnTop);
    EXPECT_FALSE(view.ShowsSequence());
    // The dragged row was the selection: the frame is selected and has the focus now.
    EXPECT_EQ(view.Form().GetFocus(), 5);
    EXPECT_TRUE(view.Form().GetAt(5)->IsSelected());
    // Index 1 now holds "$Turniertitel", which moved down from 2 when the frame left the bottom.
    // It was selected before the dialog and must not have stayed so.
    EXPECT_FALSE(view.Form().GetAt(1)->IsSelected());
    view.Undo();
    EXPECT_EQ(order(), before);
    // A single Undo brings back the focus as well as the order.
    EXPECT_EQ(view.Form().GetFocus(), 2);
}

TEST_F(DesignerCommands, ApplyKeepsItsOrderAndCancelDropsWhatCameAfter)
{
    const QStringList before = order();
    QStringList applied;
    sequenceDialog([&](CObjectSequenceDlg& dlg) {
        CRepDragListCtrl& list = dlg.List();
        dragRow(list, 0, topOf(list, 3));  // the seal below the title
        QTest::mouseClick(dlg.GetDlgItem(IDC_OS_APPLY), Qt::LeftButton);
        // Read while the dialog is still open, which shows that applying writes the order to the
        // form at once.
        applied = order();
        // The numbers belong to the positions, not to the objects: after a drag the rows still
        // read 1 to 6 from the top.
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(list.GetItemText(r, 0), QString::number(r + 1));
        // A second change that is never applied. Cancel has to discard it without touching the
        // order applied before.
        dragRow(list, 5, topOf(list, 0));
        QTest::mouseClick(dlg.GetDlgItem(IDCANCEL), Qt::LeftButton);
    });
    EXPECT_NE(applied, before);
    EXPECT_EQ(order(), applied);
    // The ellipse was dropped ahead of old row 3, and its own removal from row 0 shifts the target
    // up by one, so it ends in row 2. Row 2 is form index 5 - 2 = 3.
    EXPECT_EQ(applied.indexOf(QString::number(kGraEllipse)), 3);  // the ellipse under the line and "Platz $Platz"
    // One Undo reaches the starting order, so applying recorded one step and the later Cancel
    // none.
    view.Undo();
    EXPECT_EQ(order(), before);
}

TEST_F(DesignerCommands, AnEmptyFormOpensNoSequenceDialog)
{
    view.NewForm();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            shown = true;
            w->close();
        }
    });
    command(ID_FORM_SEQUENCE);
    // With no dialog there is no nested event loop, so the timer has not fired yet when the
    // command returns. Waiting here runs it while shown still exists.
    QTest::qWait(20);
    EXPECT_FALSE(shown);
}

TEST_F(DesignerCommands, TheZoomDialogTakesAPercentageAndOneHundredIsActualSize)
{
    // The answer is queued before the command runs. The function sees the request as the view
    // filled it in, may change it, and IDOK is then the dialog's result.
    port.AnswerDialog<EnterIntegerRequest>(IDOK, [](EnterIntegerRequest& r) {
        EXPECT_EQ(r.templateId, unsigned(IDD_ENTER_ZOOM));
        EXPECT_EQ(r.value, 40);
        EXPECT_EQ(r.min, 10);
        EXPECT_EQ(r.max, 1000);
        r.value = 150;
    });
    command(ID_FORM_ZOOM);
    EXPECT_EQ(view.Zoom().mode, 150);
    EXPECT_DOUBLE_EQ(view.Zoom().factor, 1.5);
    EXPECT_EQ(view.ZoomCombo()->currentText(), QStringLiteral("150%"));

    // The 75 is entered but cancelled, so the zoom must remain at 150.
    port.AnswerDialog<EnterIntegerRequest>(IDCANCEL, [](EnterIntegerRequest& r) { r.value = 75; });
    command(ID_FORM_ZOOM);
    EXPECT_EQ(view.Zoom().mode, 150);

    port.AnswerDialog<EnterIntegerRequest>(IDOK, [](EnterIntegerRequest& r) {
        EXPECT_EQ(r.value, 150);
        r.value = 100;
    });
    command(ID_FORM_ZOOM);
    // 100 percent is not kept as mode 100 but as mode 0, with a factor of 1.0.
    EXPECT_EQ(view.Zoom().mode, 0);
    EXPECT_DOUBLE_EQ(view.Zoom().factor, 1.0);
}

TEST_F(DesignerCommands, FillColourOnTheSelectedShapesIsUndoneInOneStep)
{
    // Shift-click the seal after the frame (clicked on its border: a shape is hit inside).
    QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(168, 348));
    // The point lies two pixels inside the frame's left edge at x 20, far from the seal. Shift
    // adds the frame to the selection instead of replacing the seal.
    QTest::mouseClick(page(), Qt::LeftButton, Qt::ShiftModifier, QPoint(22, 300));
    auto* frame = dynamic_cast<CRectangleObject*>(view.Form().GetAt(0));
    auto* seal = dynamic_cast<CEllipseObject*>(view.Form().GetAt(5));
    ASSERT_TRUE(frame && seal);
    ASSERT_TRUE(frame->IsSelected() && seal->IsSelected());

    port.AnswerDialog<ColourChoiceRequest>(IDOK, [](ColourChoiceRequest& r) {
        EXPECT_EQ(r.colour, 0xFFFFFFu);
        // Colours are 0x00BBGGRR: red FF, green D7 and blue 00 make RGB (255, 215, 0).
        r.colour = 0x00D7FF;  // gold
    });
    command(ID_FORM_FILL_COLOUR);
    // The seal was not filled before, so choosing a fill colour also switches its filling on.
    EXPECT_EQ(seal->GetFilled(), 1);
    EXPECT_EQ(frame->GetFillColour(), 0x00D7FFu);
    view.Undo();
    // Both objects are fetched again, so the checks do not depend on the old pointers surviving
    // the Undo.
    seal = dynamic_cast<CEllipseObject*>(view.Form().GetAt(5));
    frame = dynamic_cast<CRectangleObject*>(view.Form().GetAt(0));
    EXPECT_EQ(seal->GetFilled(), 0);
    EXPECT_EQ(frame->GetFillColour(), 0xFFFFFFu);

    // A cancelled chooser changes nothing and records nothing.
    view.Redo();
    ASSERT_FALSE(view.CanRedo());
    port.AnswerDialog<ColourChoiceRequest>(IDCANCEL);
    command(ID_FORM_FRAME_COLOUR);
    EXPECT_FALSE(view.CanRedo());
    // This Undo must take back the gold fill. Had the cancelled chooser recorded a step, that step
    // would be undone instead and the seal would still be filled.
    view.Undo();
    EXPECT_EQ(dynamic_cast<CEllipseObject*>(view.Form().GetAt(5))->GetFilled(), 0);

    view.Redo();
    command(ID_FORM_NO_FILL);
    EXPECT_EQ(dynamic_cast<CEllipseObject*>(view.Form().GetAt(5))->GetFilled(), 0);
    // Removing the fill also resets the colour to white; the gold is not kept for later.
    EXPECT_EQ(dynamic_cast<CEllipseObject*>(view.Form().GetAt(5))->GetFillColour(), 0xFFFFFFu);
}

TEST_F(DesignerCommands, TheFontCommandSetsTheChosenFontOnTheTexts)
{
    QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(168, 110));
    ASSERT_EQ(view.Form().GetFocus(), 1);
    // The text colour command is offered for a text, the line colour not.
    CCmdUI state(ID_FORM_LINE_COLOUR);
    EXPECT_TRUE(view.OnCmdMsg(ID_FORM_LINE_COLOUR, 0, &state));
    EXPECT_FALSE(state.m_bEnabled);
    const unsigned before = dynamic_cast<CTextObject*>(view.Form().GetAt(1))->GetTextColour();
    port.AnswerDialog<FontChoiceRequest>(IDOK, [before](FontChoiceRequest& r) {
        EXPECT_EQ(r.face, QStringLiteral("Arial"));
        // Sizes travel in tenths of a point, so 200 is 20 pt and the 360 set below is 36 pt.
        EXPECT_EQ(r.pointSize, 200);
        EXPECT_EQ(r.colour, before) << "the chooser carries the text colour";
        r.face = QStringLiteral("Liberation Serif");
        r.pointSize = 360;
        r.weight = 700;
        r.colour = 0x0000FF;
    });
    command(ID_FORM_FONT);
    auto* title = dynamic_cast<CTextObject*>(view.Form().GetAt(1));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(QString::fromLatin1(title->GetFontDesc().faceName.data()), QStringLiteral("Liberation Serif"));
    // Heights are negative and in hundredths of a millimetre: 36 pt * 2540 / 72 = 1270. The 20 pt
    // expected after the Undo gives 705.6, rounded to 706.
    EXPECT_EQ(title->GetFontHeight(), -1270);  // 36 pt
    EXPECT_EQ(title->GetFontDesc().weight, 700);
    EXPECT_EQ(title->GetTextColour(), 0x0000FFu);
    view.Undo();
    EXPECT_EQ(dynamic_cast<CTextObject*>(view.Form().GetAt(1))->GetFontHeight(), -706);
}

}  // namespace

namespace {

// Replaces the two example hooks with a log, so a test can check which of them ran and in what
// order.
class ExampleView : public zor::forms::CDocFormView
{
public:
    ExampleView() : CDocFormView(QStringLiteral("ViewFormTest"), QSize(21000, 29700), 200) {}
    void UpdateExampleValues() override { calls << QStringLiteral("update"); }
    void SetExampleValues() override { calls << QStringLiteral("set"); }
    QStringList calls;
};

TEST(DesignerExample, TheExampleCommandFillsTheSampleValuesAndSwitchesBack)
{
    zortest::ScriptedUiPort port;
    ExampleView view;
    // Set explicitly so that the first command is sure to switch the example on.
    view.Settings().translateParameters = false;
    ASSERT_TRUE(view.OnCmdMsg(ID_FORM_EXAMPLE, 0, nullptr));
    EXPECT_TRUE(view.Settings().translateParameters);
    // The values must be updated before they are set, and each of the two runs once.
    EXPECT_EQ(view.calls, (QStringList{QStringLiteral("update"), QStringLiteral("set")}));
    CCmdUI state(ID_FORM_EXAMPLE);
    view.OnCmdMsg(ID_FORM_EXAMPLE, 0, &state);
    EXPECT_EQ(state.m_nCheck, 1);
    ASSERT_TRUE(view.OnCmdMsg(ID_FORM_EXAMPLE, 0, nullptr));
    EXPECT_FALSE(view.Settings().translateParameters);
    // Still two entries: neither the state query nor switching back called a hook.
    EXPECT_EQ(view.calls.size(), 2);
}

}  // namespace

namespace {

// The program's choosers: what is picked in Qt's dialog comes back as the
// forms keep it (colour as 0x00BBGGRR, size in tenths of a point). With
// ZOR_SCREENSHOT_DIR set they are saved as chooser-colour.png and chooser-font.png.
template <class R> int RunChooser(R& request, const char* picture, const std::function<void(QWidget*)>& pick)
{
    zor::InstallQtTranslations();
    // A real Qt port instead of the scripted one, so that DoModal opens the program's own dialogs.
    zor::QtUiPort program;
    zor::shell::RegisterChooserDialogs(program);
    // Queued before DoModal blocks, so it runs inside the chooser's event loop. pick must leave
    // the chooser open and ready to accept, because the picture and the confirming Return come
    // after it.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            ADD_FAILURE() << "no chooser showed";
            return;
        }
        pick(w);
        const QString shots = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            w->grab().save(QDir(shots).filePath(QLatin1String(picture)));
        }
        QTest::keyClick(w, Qt::Key_Return);
    });
    // The request makes the full round trip: its inputs are packed into a map, the dialog works on
    // that map, and the answers are read back into the same request.
    QVariantMap data = zor::InputsToWire(request);
    const int result = program.DoModal(zor::DialogName<R>(), data);
    zor::AnswersFromWire(request, data);
    return result;
}

TEST(DesignerChoosers, TheColourComesBackBlueGreenRed)
{
    ColourChoiceRequest request;
    request.colour = 0x0000FF;  // red
    const int result = RunChooser(request, "chooser-colour.png", [](QWidget* w) {
        auto* dlg = qobject_cast<QColorDialog*>(w);
        // A failed ASSERT leaves only this function; RunChooser still presses Return afterwards,
        // so the dialog does not stay open.
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->currentColor(), QColor(255, 0, 0));
        dlg->setCurrentColor(QColor(255, 215, 0));  // gold
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(request.colour, 0x00D7FFu);
}

TEST(DesignerChoosers, TheFontComesBackInTenthsOfAPoint)
{
    FontChoiceRequest request;
    request.face = QStringLiteral("Liberation Sans");
    request.pointSize = 200;
    request.strikeOut = true;
    request.colour = 0x800000;  // navy
    const int result = RunChooser(request, "chooser-font.png", [](QWidget* w) {
        auto* dlg = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->currentFont().pointSize(), 20);
        EXPECT_TRUE(dlg->currentFont().strikeOut());
        // The text colour among the effects, preset with the text's; red chosen by the keys.
        auto* colour = dlg->findChild<QComboBox*>(QStringLiteral("FontColour"));
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->currentData().toUInt(), 0x800000u);
        colour->setFocus();
        // Steps down until red is current. The index check ends the loop at the last entry if red
        // is not found below the preset, and the colour check at the end of the test then fails.
        while (colour->currentData().toUInt() != 0x0000FFu && colour->currentIndex() < colour->count() - 1)
            QTest::keyClick(colour, Qt::Key_Down);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSize(36);
        // This font has normal weight, so the 700 expected at the end can only come from the click
        // on "Bold".
        dlg->setCurrentFont(font);
        // The style as a user picks it: a click on "Bold" in the style list.
        bool clicked = false;
        // The dialog's lists are told apart by content: the one with an entry reading exactly
        // "Bold" is taken, and "Bold Italic" does not count.
        for (QListView* list : dlg->findChildren<QListView*>()) {
            const QModelIndexList bold = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                              QStringLiteral("Bold"), 1, Qt::MatchExactly);
            if (bold.isEmpty())
                continue;
            // An entry outside the visible part has its rectangle outside the viewport, and the
            // click would miss it.
            list->scrollTo(bold.first());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(bold.first()).center());
            clicked = true;
        }
        EXPECT_TRUE(clicked);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(request.face, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(request.pointSize, 360);
    EXPECT_EQ(request.weight, 700);
    EXPECT_FALSE(request.italic);
    EXPECT_EQ(request.colour, 0x0000FFu);
}

// A font handed to the chooser and confirmed unchanged comes back unchanged:
// each style with each effect, also under a face the machine only substitutes.
TEST(DesignerChoosers, AFontConfirmedUnchangedComesBackUnchanged)
{
    struct Case
    {
        const char* face;
        int weight;
        bool italic;
        bool underline;
        bool strikeOut;
    };
    // Liberation Sans and Arial go through all four pairs of weight and slant. DejaVu Sans calls
    // its slanted styles Oblique, yet italic must still come back true.
    const Case cases[] = {
        {"Liberation Sans", 400, false, false, false},
        {"Liberation Sans", 700, false, true, false},
        {"Liberation Sans", 400, true, false, true},
        {"Liberation Sans", 700, true, true, false},
        {"DejaVu Sans", 400, true, false, false},
        {"DejaVu Sans", 700, true, false, true},
        {"Arial", 400, false, false, true},
        {"Arial", 700, false, false, false},
        {"Arial", 400, true, true, false},
        {"Arial", 700, true, false, false},
    };
    for (const Case& c : cases) {
        // All cases share the same checks, so the trace names the font that failed.
        SCOPED_TRACE(testing::Message() << c.face << " " << c.weight << (c.italic ? " italic" : "")
                                        << (c.underline ? " underline" : "") << (c.strikeOut ? " strike-out" : ""));
        FontChoiceRequest request;
        request.face = QLatin1String(c.face);
        request.pointSize = 120;
        request.weight = c.weight;
        request.italic = c.italic;
        request.underline = c.underline;
        request.strikeOut = c.strikeOut;
        // Only looks at the dialog and changes nothing. All cases save under one picture name, so
        // the last one remains.
        const int result = RunChooser(request, "chooser-font-kept.png", [&c](QWidget* w) {
            auto* dlg = qobject_cast<QFontDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            // Qt's bold() is a yes or no; 600 splits the table's weights, 400 and 700, the same
            // way.
            EXPECT_EQ(dlg->currentFont().bold(), c.weight >= 600);
            EXPECT_EQ(dlg->currentFont().italic(), c.italic);
        });
        EXPECT_EQ(result, IDOK);
        // The face must return under the name that was asked for, not that of a substitute.
        EXPECT_EQ(request.face, QLatin1String(c.face));
        EXPECT_EQ(request.pointSize, 120);
        EXPECT_EQ(request.weight, c.weight);
        EXPECT_EQ(request.italic, c.italic);
        EXPECT_EQ(request.underline, c.underline);
        EXPECT_EQ(request.strikeOut, c.strikeOut);
    }
}

}  // namespace
