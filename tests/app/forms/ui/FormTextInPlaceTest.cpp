// The text typed in place on the designer's page: what goes into the form,
// whether the step can be undone, and what undo leaves; a text typed as a
// variable's name takes its string id; an existing text is edited in its own font.

#include "forms/ui/DocFormView.h"
#include "forms/ui/FormTextInPlace.h"

#include "graphics/TextObject.h"
#include "stringids/placings.h"
#include "support/ScriptedUiPort.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using zor::forms::CDocFormView;

// One way of ending the editor and the state it must leave. Taking an empty text is the odd row:
// it adds no object, yet it is expected to record an undo step and to mark the form as modified.
struct Case
{
    const char* what;
    const char* typed;
    bool taken;         // ended by Return (else closed without taking the text)
    int objects;        // objects of the form afterwards
    bool canUndo;       // an undo step was recorded
    int objectsUndone;  // objects after one undo
};

TEST(FormTextInPlace, ANewTextIsOneUndoableStepOnlyWhenTaken)
{
    const Case cases[] = {
        {"a text taken", "Urkunde", true, 1, true, 0},
        {"an empty text taken", "", true, 0, true, 0},
        {"a text dropped", "Urkunde", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Port and view are built anew for each row, so no object, undo step or modified flag of
        // one row reaches the next.
        zortest::ScriptedUiPort port;
        CDocFormView view{QStringLiteral("ViewFormTest"), QSize(21000, 29700), 200};
        view.resize(600, 700);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.InPlaceText().BeginNew(QPoint(200, 200));
        QLineEdit* editor = view.InPlaceText().Editor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        // Return takes the text over; Close() gives it up. Both ways must leave Editor() null, so
        // the local pointer is not used after this branch.
        if (c.taken)
            QTest::keyClick(editor, Qt::Key_Return);
        else
            view.InPlaceText().Close();
        EXPECT_EQ(view.InPlaceText().Editor(), nullptr);
        // An assertion, because the block below reads object 0 and relies on the count being
        // right.
        ASSERT_EQ(view.Form().GetSize(), c.objects);
        if (c.objects) {
            auto* text = dynamic_cast<graphics::CTextObject*>(view.Form().GetAt(0));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetText(), QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(view.CanUndo(), c.canUndo);
        EXPECT_EQ(view.IsModified(), c.canUndo);
        // Called even for the dropped text, where nothing can be undone; the form must then stay
        // at its 0 objects.
        view.Undo();
        EXPECT_EQ(view.Form().GetSize(), c.objectsUndone);
    }
}

TEST(FormTextInPlace, ATextTypedAsAVariablesNameTakesItsStringId)
{
    // A varId of 0 stands for plain text. The whole text has to be the name: one trailing space or
    // a word in front of it already gives 0.
    const struct
    {
        const char* typed;
        int varId;
    } cases[] = {
        {"$Teilnehmer", IDS_PL_VAR_PARTICIPANT},
        {"$teilnehmer", IDS_PL_VAR_PARTICIPANT},  // letters' case aside
        {"$Teilnehmer ", 0},
        {"Sieger: $Teilnehmer", 0},
        {"$Rang", IDS_PL_VAR_RANK},
    };
    zortest::ScriptedUiPort port;
    CDocFormView view{QStringLiteral("ViewFormTest"), QSize(21000, 29700), 200};
    // The view is told which variables exist before anything is typed; both ids the table expects
    // are among them.
    view.SetVariables({IDS_PL_VAR_RANK, IDS_PL_VAR_PARTICIPANT});
    view.resize(600, 700);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        view.InPlaceText().BeginNew(QPoint(200, 200));
        QLineEdit* editor = view.InPlaceText().Editor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // The rows share one view and their texts pile up, so the one just typed is the last:
        // index 0 after the first row, 4 after the fifth.
        auto* text = dynamic_cast<graphics::CTextObject*>(view.Form().GetAt(view.Form().GetSize() - 1));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetVarId(), c.varId);
    }
}

TEST(FormTextInPlace, AnExistingTextIsEditedInItsOwnFontAtTheZoom)
{
    zortest::ScriptedUiPort port;
    CDocFormView view{QStringLiteral("ViewFormTest"), QSize(21000, 29700), 200};
    view.resize(600, 700);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto object = std::make_unique<graphics::CTextObject>();
    object->SetText(QStringLiteral("Urkunde"));
    graphics::TextFontDesc desc;
    const QByteArray face("Times New Roman");
    // Copies the 15 letters of the name without a terminating zero; what follows them is whatever
    // the descriptor holds from its construction.
    std::copy(face.begin(), face.end(), desc.faceName.begin());
    desc.weight = 700;
    // Flags 0 and 2 are the ones behind the italic and strikeout checks on the editor's font
    // below.
    desc.flags[0] = 1;
    desc.flags[2] = 1;
    desc.height = -1411;  // 40 pt
    object->SetFontDesc(desc);
    object->SetFontHeight(desc.height);
    object->SetRect(graphics::WinRect{10000, -5000, 11000, -6000});
    object->SetState(3);
    view.Form().Add(std::move(object));
    // EditFocusText() works on the focus object, so the text added by hand has to be made that
    // first.
    view.Form().SetFocus(0);
    view.SetScaleMode(50);
    // repaint() draws at once instead of waiting for the event loop, so the text has been drawn at
    // the new zoom before the editor is placed over it.
    view.Canvas()->repaint();
    view.InPlaceText().EditFocusText();
    QLineEdit* editor = view.InPlaceText().Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->font().family(), QStringLiteral("Times New Roman"));
    // The object's 40 pt at a zoom of 50 percent give 40 * 0.5 = 20 pt on the page.
    EXPECT_DOUBLE_EQ(editor->font().pointSizeF(), 20.0);
    EXPECT_EQ(editor->font().weight(), QFont::Bold);
    EXPECT_TRUE(editor->font().italic());
    EXPECT_TRUE(editor->font().strikeOut());
    // Kept by value, since the editor is closed before the turned text is compared with it.
    const QRect upright = editor->geometry();
    view.InPlaceText().Close();

    // Turned, the text is edited over its own box, not over the box of its turned corners.
    auto* text = dynamic_cast<graphics::CTextObject*>(view.Form().GetAt(0));
    ASSERT_NE(text, nullptr);
    text->SetAngleField(30);
    view.Canvas()->repaint();
    view.InPlaceText().EditFocusText();
    ASSERT_NE(view.InPlaceText().Editor(), nullptr);
    EXPECT_EQ(view.InPlaceText().Editor()->geometry(), upright);
    view.InPlaceText().Close();
}

}  // namespace
