// The designer's modeless property dialog: opened by a double click on an
// object and by the properties command, following the focus, and never left
// holding an object that undo, redo, delete, cut, ungroup, a new form or an
// opened form has destroyed: it is re-targeted to the new focus object or
// closed, and an apply afterwards writes into a live object.

#include "forms/ui/DocFormView.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormFiles.h"
#include "forms/ui/FormProperties.h"

#include "ResourceIds.h"
#include "forms/props/ui/GraGroupProperDlg.h"
#include "forms/props/ui/LineProperDlg.h"
#include "forms/props/ui/RectangleProperDlg.h"
#include "graphics/LineObject.h"
#include "graphics/ObjectTracker.h"
#include "graphics/RectangleObject.h"
#include "stringids/assistant.h"
#include "stringids/forms.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "ui/CommandIds.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using namespace graphics;
using zor::forms::CDocFormView;

class PropsFixture
{
public:
    void open()
    {
        view.resize(900, 800);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.SetScaleMode(50);
    }
    QWidget* page() { return view.Canvas(); }
    void command(unsigned id) { ASSERT_TRUE(view.OnCmdMsg(id, 0, nullptr)) << id; }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(page(), Qt::LeftButton, {}, from);
        QTest::mouseMove(page(), (from + to) / 2);
        QTest::mouseMove(page(), to);
        QTest::mouseRelease(page(), Qt::LeftButton, {}, to);
    }
    void click(QPoint at, Qt::KeyboardModifiers mods = {}) { QTest::mouseClick(page(), Qt::LeftButton, mods, at); }
    // Through the window, as the system delivers it: press, release, press
    // (reported as a double click), release.
    void doubleClick(QPoint at)
    {
        QWindow* w = view.window()->windowHandle();
        ASSERT_NE(w, nullptr);
        QTest::mouseDClick(w, Qt::LeftButton, {}, w->mapFromGlobal(page()->mapToGlobal(at)));
    }
    CGraObject* draw(unsigned insert, QPoint a, QPoint b)
    {
        view.OnCmdMsg(insert, 0, nullptr);
        drag(a, b);
        return view.Form().GetAt(view.Form().GetSize() - 1);
    }
    // Two rectangles and a line; the first rectangle is selected.
    void drawThree()
    {
        draw(ID_FORM_INSERT_RECT, QPoint(40, 40), QPoint(120, 100));
        draw(ID_FORM_INSERT_RECT, QPoint(200, 40), QPoint(280, 100));
        draw(ID_FORM_INSERT_LINE, QPoint(40, 200), QPoint(280, 200));
        ASSERT_EQ(view.Form().GetSize(), 3);
        click(kFirst);
    }
    CGraProperDlg* dialog() { return view.Properties().Dialog(); }
    // Shown dialogs edit a live object, the focus object; anything else is gone.
    void expectLiveOrClosed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CGraProperDlg* dlg = dialog();
        if (!dlg)
            return;
        ASSERT_TRUE(dlg->isVisible()) << "a hidden dialog kept after its objects were replaced";
        ASSERT_GE(view.Form().IndexOf(dlg->GetObject()), 0) << "the dialog holds an object the form no longer has";
        EXPECT_EQ(dlg->GetObject(), view.Editor().FocusObject());
        // An apply writes into that object.
        auto* apply = dlg->GetDlgItem<QPushButton>(IDC_GP_APPLY);
        ASSERT_NE(apply, nullptr);
        QTest::mouseClick(apply, Qt::LeftButton);
    }

    static constexpr QPoint kFirst{80, 70};
    static constexpr QPoint kSecond{240, 70};
    zortest::ScriptedUiPort port;
    CDocFormView view{QStringLiteral("ViewFormTest"), QSize(21000, 29700), 200};
};

class FormPropertiesTest : public PropsFixture, public ::testing::Test
{
protected:
    void SetUp() override { open(); }
};

TEST_F(FormPropertiesTest, ADoubleClickOpensTheDialogWhichFollowsTheFocus)
{
    drawThree();
    EXPECT_EQ(dialog(), nullptr);
    doubleClick(kSecond);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(view.Properties().IsVisible());
    EXPECT_NE(dynamic_cast<CRectangleProperDlg*>(dialog()), nullptr);
    EXPECT_EQ(dialog()->GetObject(), view.Form().GetAt(1));
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("Rechteckeigenschaften"));

    // A click on the other rectangle re-targets the same dialog.
    CGraProperDlg* first = dialog();
    click(kFirst);
    EXPECT_EQ(dialog(), first);
    EXPECT_EQ(dialog()->GetObject(), view.Form().GetAt(0));
    // The line needs the line dialog; it opens where the other one was.
    const QPoint where = first->pos();
    click(QPoint(160, 200));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(dynamic_cast<CLineProperDlg*>(dialog()), nullptr);
    EXPECT_EQ(dialog()->GetObject(), view.Form().GetAt(2));
    EXPECT_EQ(dialog()->pos(), where);
    // A mixed selection hides it; a click beside every object too.
    click(kFirst, Qt::ShiftModifier);
    EXPECT_FALSE(view.Properties().IsVisible());
    click(QPoint(300, 500));
    EXPECT_FALSE(view.Properties().IsVisible());

    // Typed values go into the object with "Übernehmen", as an undoable step.
    click(kFirst);
    command(ID_FORM_PROPERTIES);
    ASSERT_TRUE(view.Properties().IsVisible());
    auto* x = dialog()->GetDlgItem<QLineEdit>(IDC_GP_XPOS);
    ASSERT_NE(x, nullptr);
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("50"));
    QTest::mouseClick(dialog()->GetDlgItem<QPushButton>(IDC_GP_APPLY), Qt::LeftButton);
    EXPECT_EQ(view.Form().GetAt(0)->GetXCoord(), 5000);
    EXPECT_TRUE(view.CanUndo());
}

TEST_F(FormPropertiesTest, TheCommandNeedsAFocusObjectAndOneKindSelected)
{
    drawThree();
    click(QPoint(300, 500));
    EXPECT_FALSE(view.Properties().CanShow());
    command(ID_FORM_PROPERTIES);
    EXPECT_EQ(dialog(), nullptr);
    click(kFirst);
    click(kSecond, Qt::ShiftModifier);
    EXPECT_TRUE(view.Properties().CanShow());  // two rectangles: one dialog edits both
    command(ID_FORM_PROPERTIES);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(dialog()->IsSingle());
}

// A triangle's dialog numbers its corners; when another kind's dialog takes
// its place, the triangle's numbers go with it.
TEST_F(FormPropertiesTest, AnotherKindsDialogTakesTheCornerNumbersAway)
{
    drawThree();
    command(ID_FORM_INSERT_TRIANGLE);
    drag(QPoint(100, 300), QPoint(300, 300));
    drag(QPoint(300, 300), QPoint(250, 150));
    view.Mouse().LeaveInsertMode();
    ASSERT_EQ(view.Form().GetSize(), 4);
    CGraObject* triangle = view.Form().GetAt(3);
    ASSERT_EQ(triangle->GetType(), kGraTriangle);
    click(QPoint(216, 260));
    command(ID_FORM_PROPERTIES);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_EQ(dialog()->GetObject(), triangle);
    EXPECT_TRUE(triangle->Tracker().m_nStyle & CObjectTracker::kNumbered);
    click(kFirst);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(dynamic_cast<CRectangleProperDlg*>(dialog()), nullptr);
    EXPECT_FALSE(triangle->Tracker().m_nStyle & CObjectTracker::kNumbered);
}

// What replaces or deletes objects while the dialog shows.
struct Replacing
{
    const char* name;
    std::function<void(PropsFixture&)> prepare;  // selects and opens the dialog
    std::function<void(PropsFixture&)> step;
};

void PrintTo(const Replacing& r, std::ostream* os)
{
    *os << r.name;
}

class ReplacingStepTest : public PropsFixture, public ::testing::TestWithParam<Replacing>
{
protected:
    void SetUp() override { open(); }
};

void OpenOnFirst(PropsFixture& f)
{
    f.click(PropsFixture::kFirst);
    f.command(ID_FORM_PROPERTIES);
}

TEST_P(ReplacingStepTest, TheDialogIsRetargetedOrClosed)
{
    drawThree();
    GetParam().prepare(*this);
    ASSERT_TRUE(view.Properties().IsVisible());
    ASSERT_GE(view.Form().IndexOf(dialog()->GetObject()), 0);
    GetParam().step(*this);
    expectLiveOrClosed();
    // Again with the dialog hidden by its Cancel button before the step.
    GetParam().prepare(*this);
    if (view.Properties().IsVisible()) {
        QTest::mouseClick(dialog()->GetDlgItem<QPushButton>(IDCANCEL), Qt::LeftButton);
        ASSERT_FALSE(view.Properties().IsVisible());
        GetParam().step(*this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialog(), nullptr);
    }
}

void WriteOtherForm(const QString& path)
{
    CDocFormDef other;
    auto rect = std::make_unique<CRectangleObject>();
    rect->InitObject(WinRect{1000, -1000, 3000, -3000}, nullptr);
    rect->SetState(kGraSelected | kGraFocus);
    other.Add(std::move(rect));
    other.SetFocus(0);
    ASSERT_EQ(other.SaveAs(path), 0u);
}

const Replacing kReplacing[] = {
    {"Undo", OpenOnFirst, [](PropsFixture& f) { f.command(ID_EDIT_UNDO); }},
    {"Redo",
     [](PropsFixture& f) {
         f.command(ID_EDIT_UNDO);
         f.command(ID_EDIT_UNDO);
         f.command(ID_EDIT_REDO);
         OpenOnFirst(f);
     },
     [](PropsFixture& f) { f.command(ID_EDIT_REDO); }},
    {"Delete", OpenOnFirst, [](PropsFixture& f) { f.command(ID_FORM_DELETE); }},
    {"DeleteKey", OpenOnFirst, [](PropsFixture& f) { QTest::keyClick(f.page(), Qt::Key_Delete); }},
    {"Cut", OpenOnFirst, [](PropsFixture& f) { f.command(ID_EDIT_CUT); }},
    {"Ungroup",
     [](PropsFixture& f) {
         f.click(QPoint(300, 500));
         f.click(PropsFixture::kFirst);
         f.click(PropsFixture::kSecond, Qt::ShiftModifier);
         f.command(ID_FORM_GROUP);
         f.click(PropsFixture::kFirst);
         f.command(ID_FORM_PROPERTIES);
         EXPECT_NE(dynamic_cast<CGraGroupProperDlg*>(f.dialog()), nullptr);
     },
     [](PropsFixture& f) { f.command(ID_FORM_UNGROUP); }},
    {"NewForm", OpenOnFirst, [](PropsFixture& f) { f.view.NewForm(); }},
    {"OpenForm", OpenOnFirst,
     [](PropsFixture& f) {
         const QString path = QDir(zortest::TempRoot()).filePath(QStringLiteral("ersatz.urk"));
         WriteOtherForm(path);
         f.view.Files().SetRegister([](QString&, unsigned) { return true; });
         if (f.view.IsModified())
             f.port.Answer(IDNO, zortest::Expect::Id(IDS_FORM_CERT_MODIFIED));
         f.port.AnswerFile(path);
         QString name;
         EXPECT_TRUE(f.view.Files().OpenForm(name, IDS_AS_FORM_FILTER, IDS_AS_OPEN_FORM));
     }},
};

INSTANTIATE_TEST_SUITE_P(Steps, ReplacingStepTest, ::testing::ValuesIn(kReplacing),
                         [](const ::testing::TestParamInfo<Replacing>& info) { return std::string(info.param.name); });

}  // namespace
