// The text typed in place on the designer's page: what goes into the form,
// whether the step can be undone, and what undo leaves.

#include "forms/ui/DocFormView.h"
#include "forms/ui/FormTextInPlace.h"

#include "graphics/TextObject.h"
#include "support/ScriptedUiPort.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using zor::forms::CDocFormView;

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
        zortest::ScriptedUiPort port;
        CDocFormView view{QStringLiteral("ViewFormTest"), QSize(21000, 29700), 200};
        view.resize(600, 700);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.InPlaceText().BeginNew(QPoint(200, 200));
        QLineEdit* editor = view.InPlaceText().Editor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        if (c.taken)
            QTest::keyClick(editor, Qt::Key_Return);
        else
            view.InPlaceText().Close();
        EXPECT_EQ(view.InPlaceText().Editor(), nullptr);
        ASSERT_EQ(view.Form().GetSize(), c.objects);
        if (c.objects) {
            auto* text = dynamic_cast<graphics::CTextObject*>(view.Form().GetAt(0));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetText(), QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(view.CanUndo(), c.canUndo);
        EXPECT_EQ(view.IsModified(), c.canUndo);
        view.Undo();
        EXPECT_EQ(view.Form().GetSize(), c.objectsUndone);
    }
}

}  // namespace
