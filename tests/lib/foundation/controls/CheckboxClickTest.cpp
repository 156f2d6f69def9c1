// A click on the check box of a row being edited toggles the box and leaves
// the row open, so the user can go on with the other cells.

#include "RepListTestSupport.h"

#include "foundation/controls/Checkbox.h"

#include <QLineEdit>

namespace {

class CheckboxClick : public ListFixture<CRepListCtrl>
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        list->SetEditStyle(true);
        list->SetEditType(0, EDIT_TEXT);
        list->SetEditType(1, EDIT_TEXT);
        list->SetEditType(2, EDIT_CHECKBOX);
        list->SetEditType(3, EDIT_TEXT);
    }
};

TEST_F(CheckboxClick, AClickOnTheBoxOfAnOpenRowKeepsTheRowOpen)
{
    list->SetItemChecked(2, 2, false);
    open(2, 0);
    ASSERT_TRUE(list->IsEditing());
    type(QStringLiteral("Neu"));
    const QString name = list->GetEditCtrl(0)->text();
    CCheckbox* box = list->GetCtrlElem(2)->GetCheckboxPtr();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->BoxRect().center());
    settle();
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(list->IsEditing()) << "the click's release does not reach the list as a click that commits";
    EXPECT_TRUE(view.Of(QStringLiteral("end")).isEmpty());
    // The row goes on: the last cell typed, then Enter commits all of it.
    QLineEdit* last = list->GetEditCtrl(3);
    ASSERT_NE(last, nullptr);
    last->setFocus();
    type(QStringLiteral("7"));
    const QString points = last->text();
    key(Qt::Key_Return);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(list->GetItemText(2, 0), name);
    EXPECT_EQ(list->GetItemText(2, 3), points);
    EXPECT_TRUE(list->IsItemChecked(2, 2));
    EXPECT_EQ(view.Of(QStringLiteral("end")), QStringList{"end 2"});
}

}  // namespace
