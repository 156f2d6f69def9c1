#include "RepListTestSupport.h"

#include "foundation/controls/Checkbox.h"
#include "foundation/controls/EditEx.h"
#include "foundation/controls/RepRowPainter.h"
#include "dao/DaoDefs.h"
#include "dao/DaoException.h"
#include "support/ScriptedUiPort.h"
#include "support/TextLiteral.h"
#include "ui/SysColors.h"
#include "ui/WindowStyles.h"

#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QLineEdit>
#include <QScrollBar>

namespace {

void showModalBox(QWidget* parent, std::function<void()> whileOpen = {});

class RepList : public ListFixture<CRepListCtrl>
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        list->SetEditStyle(true);
        list->SetEditType(0, EDIT_TEXT);
        list->SetEditType(1, EDIT_TEXT);
        list->SetEditType(2, EDIT_READONLY_TEXT);
        list->SetEditType(3, EDIT_TEXT);
    }
};

}  // namespace

TEST_F(RepList, EditCycleCommitsTheRowIntoItsCells)
{
    open(2, 1);
    ASSERT_TRUE(list->IsEditing());
    EXPECT_EQ(list->GetEditItem(), 2);
    EXPECT_EQ(view.Of(QStringLiteral("begin")), QStringList{"begin 2"});
    // The clicked column has the focus, its text selected.
    auto* edit = qobject_cast<QLineEdit*>(focus());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit, list->GetEditCtrl(1));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("V2"));
    type(QStringLiteral("Anna"));
    EXPECT_EQ(view.Of(QStringLiteral("changed")), QStringList{"changed 2001"});
    key(Qt::Key_Return);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(view.lastCommit, QStringLiteral("N2\tAnna\tC2\tD2"));
    EXPECT_EQ(rowTexts(2), (QStringList{"N2", "Anna", "C2", "D2"}));
    EXPECT_EQ(view.Of(QStringLiteral("stored")), QStringList{"stored 2"});
    EXPECT_EQ(focus(), list);
}

TEST_F(RepList, SecondClickOpensOnlyAfterTheDoubleClickTime)
{
    click(4);
    click(4);  // at once: a double click's second half
    EXPECT_FALSE(list->IsEditing());
    later();
    click(4);
    EXPECT_TRUE(list->IsEditing());
}

// A click opens the row that was current at the previous click, after the double-click time, on any cell
// (read-only ones too); each case starts on a row of its own, chosen by a click.
TEST_F(RepList, WhichSecondClickOpensTheRow)
{
    list->SetEditType(1, EDIT_CHECKBOX | EDIT_READONLY);
    int row = 0;
    struct Case
    {
        const char* what;
        std::function<void()> act;
        bool opens;
    };
    const Case cases[] = {
        {"later, on the same cell",
         [&] {
             later();
             click(row, 0);
         },
         true},
        {"at once, on another cell", [&] { click(row, 3); }, false},
        {"later, on a read-only text cell",
         [&] {
             later();
             click(row, 2);
         },
         true},
        {"later, on a read-only check box",
         [&] {
             later();
             click(row, 1);
         },
         true},
        {"later, with Ctrl",
         [&] {
             later();
             click(row, 0, Qt::ControlModifier);
         },
         false},
        {"the next row chosen by the keys, then clicked",
         [&] {
             key(Qt::Key_Down);
             later();
             click(row + 1, 0);
         },
         false},
        {"pressed on the next row, released on this one",
         [&] {
             later();
             QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cell(row + 1, 0));
             QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell(row, 0));
             settle();
         },
         false},
    };
    for (const Case& c : cases) {
        if (list->IsEditing())
            key(Qt::Key_Escape);
        row += 2;
        list->Geometry().EnsureVisible(row + 1, false);
        settle();
        later();
        click(row, 0);
        ASSERT_FALSE(list->IsEditing()) << c.what;
        c.act();
        EXPECT_EQ(list->IsEditing(), c.opens) << c.what;
        if (c.opens) {
            EXPECT_EQ(list->GetEditItem(), row) << c.what;
        }
    }
}

TEST_F(RepList, FirstClickAfterTheListRegainedTheFocusOpensNothing)
{
    click(4);
    QLineEdit other(&view);
    other.setGeometry(0, 245, 100, 14);
    other.show();
    other.setFocus();
    settle();
    later();
    click(4);
    EXPECT_FALSE(list->IsEditing());
    later();
    click(4);
    EXPECT_TRUE(list->IsEditing());
}

// A refused commit keeps the row open with what was typed and pulls the focus
// back into the row, however the row was left: keys, clicks, the focus going
// to another control or another window. Asked again at every leaving.
TEST_F(RepList, ARefusedCommitKeepsTheRowOpen)
{
    open(3, 0);
    type(QStringLiteral("X"));
    view.endAnswer = 1;
    QLineEdit other(&view);
    other.setGeometry(0, 245, 100, 14);
    other.show();
    struct Step
    {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"Enter", [&] { key(Qt::Key_Return); }},
        {"Up", [&] { key(Qt::Key_Up); }},
        {"Down", [&] { key(Qt::Key_Down); }},
        {"click on the row's other cell", [&] { click(3, 1); }},
        {"click on another row", [&] { click(6, 0); }},
        {"click on another row again", [&] { click(6, 0); }},
        {"the focus to another control",
         [&] {
             QTest::mouseClick(&other, Qt::LeftButton);
             settle();
         }},
        {"the focus to another control again",
         [&] {
             other.setFocus(Qt::TabFocusReason);
             settle();
         }},
        {"another window",
         [&] {
             showModalBox(&view);
             settle();
         }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        later();
        view.events.clear();
        s.act();
        EXPECT_TRUE(list->IsEditing());
        EXPECT_EQ(view.Of(QStringLiteral("end")).size(), 1);
        EXPECT_EQ(list->GetEditItem(), 3);
        EXPECT_TRUE(list->GetCtrlElem(0)->IsMeOrChild(focus()));
        EXPECT_EQ(list->GetCtrlElem(0)->GetText(), QStringLiteral("X"));
        EXPECT_TRUE(list->GetItemState(3, LVIS_SELECTED));
    }
    EXPECT_EQ(list->GetItemText(3, 0), QStringLiteral("N3"));
    view.endAnswer = 0;
    key(Qt::Key_Return);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(list->GetItemText(3, 0), QStringLiteral("X"));
}

// The focus leaving the row commits it: to another control of the window, or
// to another window.
TEST_F(RepList, TheFocusLeavingTheRowCommitsIt)
{
    QLineEdit other(&view);
    other.setGeometry(0, 245, 100, 14);
    other.show();
    struct Step
    {
        const char* what;
        std::function<void()> leave;
    };
    const Step steps[] = {
        {"a click into another control", [&] { QTest::mouseClick(&other, Qt::LeftButton); }},
        {"Tab into another control", [&] { other.setFocus(Qt::TabFocusReason); }},
        {"another window", [&] { showModalBox(&view); }},
    };
    int row = 2;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        later();
        open(row, 1);
        type(QStringLiteral("Anna"));
        view.events.clear();
        s.leave();
        settle();
        EXPECT_EQ(view.Of(QStringLiteral("end")).size(), 1);
        EXPECT_FALSE(list->IsEditing());
        EXPECT_EQ(list->GetItemText(row, 1), QStringLiteral("Anna"));
        ++row;
    }
}

// Escape on the list is swallowed: without an open row it does not close the dialog the list is in.
TEST(RepListInDialog, EscapeIsSwallowed)
{
    QDialog dialog;
    dialog.resize(300, 200);
    auto* inside = new CRepListCtrl(&dialog);
    inside->setGeometry(0, 0, 300, 150);
    inside->InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 110);
    inside->InsertItem(0, QStringLiteral("N0"));
    inside->SetEditStyle(true);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    inside->setFocus();
    QTest::keyClick(inside, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(RepList, TheViewMayRewriteTheCommittedText)
{
    class Rewriting : public RecordingView
    {
    public:
        int OnEndLabelEdit(CRepListCtrl*, int, quintptr, QString& text) override
        {
            text = QStringLiteral("eins\tzwei");  // fewer pieces than columns
            return 0;
        }
    } rewriting;
    list->SetListener(&rewriting);
    open(1);
    key(Qt::Key_Return);
    EXPECT_EQ(rowTexts(1), (QStringList{"eins", "zwei", "C1", "D1"}));
}

TEST_F(RepList, EscapeCancelsAndCtrlZRestoresTheCell)
{
    open(5, 3);
    type(QStringLiteral("77"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list->GetCtrlElem(3)->GetText(), QStringLiteral("D5"));
    type(QStringLiteral("88"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(view.Of(QStringLiteral("cancel")), QStringList{"cancel 5"});
    EXPECT_TRUE(view.Of(QStringLiteral("end")).isEmpty());
    EXPECT_EQ(list->GetItemText(5, 3), QStringLiteral("D5"));
}

// The editors stand in the columns' display order: each column's editor, Ctrl+Z and the commit
// go by the column the editor stands over, not by its place in the row.
TEST_F(RepList, EditorsFollowTheDisplayOrderOfTheColumns)
{
    ASSERT_TRUE(list->SetColumnOrderArray({3, 0, 1, 2}));
    open(2, 1);
    ASSERT_TRUE(list->IsEditing());
    EXPECT_EQ(list->OpenRow().First(), list->GetCtrlElem(3));
    EXPECT_EQ(list->OpenRow().Columns(), (QList<int>{3, 0, 1, 2}));
    EXPECT_EQ(list->GetEditCtrl(0)->text(), QStringLiteral("N2"));
    EXPECT_EQ(focus(), list->GetEditCtrl(1));
    type(QStringLiteral("Anna"));
    list->GetEditCtrl(3)->setFocus();
    settle();
    type(QStringLiteral("77"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list->GetEditCtrl(3)->text(), QStringLiteral("D2"));
    EXPECT_EQ(list->GetEditCtrl(1)->text(), QStringLiteral("Anna"));
    key(Qt::Key_Return);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(view.lastCommit, QStringLiteral("D2\tN2\tAnna\tC2"));
    EXPECT_EQ(rowTexts(2), (QStringList{"N2", "Anna", "C2", "D2"}));
}

TEST_F(RepList, TabWrapsRoundTheEditableCells)
{
    open(0, 1);
    EXPECT_EQ(focus(), list->GetEditCtrl(1));
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), list->GetEditCtrl(3));  // column 2 is read-only
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), list->GetEditCtrl(0));  // round the end
    key(Qt::Key_Backtab);
    EXPECT_EQ(focus(), list->GetEditCtrl(3));
    EXPECT_EQ(list->GetEditCtrl(3)->selectedText(), QStringLiteral("D0"));
    // Moving within the row commits nothing.
    EXPECT_TRUE(view.Of(QStringLiteral("end")).isEmpty());
    EXPECT_TRUE(list->IsEditing());
    // A row with one editable cell keeps the focus there.
    key(Qt::Key_Escape);
    list->SetEditMask(0x2);
    open(0, 1);
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), list->GetEditCtrl(1));
    // Focus given to a read-only cell goes to the nearest editable one.
    list->GetEditCtrl(2)->setFocus();
    settle();
    EXPECT_EQ(focus(), list->GetEditCtrl(1));
}

TEST_F(RepList, FocusMovesWithinTheRowAskTheViewToCheck)
{
    open(0, 0);
    type(QStringLiteral("Z"));
    view.checkAnswer = -1;
    list->GetEditCtrl(1)->setFocus();
    settle();
    EXPECT_EQ(view.Of(QStringLiteral("check")), QStringList{"check 2000"});
    EXPECT_EQ(focus(), list->GetEditCtrl(0));  // refused: back into the cell
    EXPECT_TRUE(list->IsEditing());
    EXPECT_TRUE(view.Of(QStringLiteral("end")).isEmpty());
}

TEST_F(RepList, UpAndDownCommitAndMoveTheSelection)
{
    open(7);
    key(Qt::Key_Down);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(view.Of(QStringLiteral("end")), QStringList{"end 7"});
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 8);
    EXPECT_EQ(list->GetSelectedCount(), 1u);
    // Enter on the single selected row opens it.
    list->setFocus();
    key(Qt::Key_Return);
    ASSERT_TRUE(list->IsEditing());
    EXPECT_EQ(list->GetEditItem(), 8);
    key(Qt::Key_Up);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 7);
    // Up on the first row stays there.
    open(0);
    key(Qt::Key_Up);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 0);
}

TEST_F(RepList, AClickOnAnotherRowCommitsAndSelectsIt)
{
    open(2);
    type(QStringLiteral("Q"));
    click(5, 2);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(list->GetItemText(2, 0), QStringLiteral("Q"));
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 5);
    EXPECT_EQ(list->GetSelectedCount(), 1u);
}

TEST_F(RepList, RefusedEditingTellsTheView)
{
    list->SetRefuseEdit(true);
    open(3);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(view.Of(QStringLiteral("refused")), QStringList{"refused 3"});
}

TEST_F(RepList, DirectModeWithColumnsEditableOnlyWhenClicked)
{
    list->SetEditDirect(true);
    list->SetEditOnlyClckCol(1, true);
    list->SetEditOnlyClckCol(3, true);
    click(4, 3);
    ASSERT_TRUE(list->IsEditing());
    EXPECT_FALSE(list->GetCtrlElem(3)->IsReadOnly());
    EXPECT_TRUE(list->GetCtrlElem(1)->IsReadOnly());
    EXPECT_FALSE(list->GetCtrlElem(0)->IsReadOnly());
    EXPECT_EQ(focus(), list->GetEditCtrl(3));
    key(Qt::Key_Escape);
    // A click on a column of type 0 then opens nothing; one on a read-only check box opens the row.
    list->SetEditType(0, EDIT_READONLY_TEXT);
    click(4, 0);
    EXPECT_FALSE(list->IsEditing());
    list->SetEditOnlyClckCol(1, false);
    const unsigned boxes[] = {EDIT_CHECKBOX | EDIT_READONLY, EDIT_CHECKBOX | EDIT_READONLY_IF_UNCHECKED};
    for (unsigned type : boxes) {
        list->SetEditType(1, type);
        list->SetItemChecked(4, 1, false);
        click(4, 1);
        EXPECT_TRUE(list->IsEditing()) << std::hex << type;
        key(Qt::Key_Escape);
    }
}

// A row opened by a click on a read-only cell: that cell is the default column, and its editor hands the
// focus to the nearest editable one, the previous first.
TEST_F(RepList, AClickOnAReadOnlyCellFocusesItsNearestEditableNeighbour)
{
    open(2, 2);
    ASSERT_TRUE(list->IsEditing());
    settle();
    EXPECT_EQ(focus(), list->GetEditCtrl(1));
}

TEST_F(RepList, DeleteAsksRowByRow)
{
    for (int r : {1, 3, 5})
        list->SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    view.deleteAnswers = {0, 1, 0};
    list->setFocus();
    key(Qt::Key_Delete);
    EXPECT_EQ(view.events, (QStringList{"begindelete", "query 1 101", "deleted 1 101", "query 2 103", "query 4 105",
                                        "deleted 4 105", "deleted -1 0"}));
    EXPECT_EQ(list->GetItemCount(), 18);
    EXPECT_EQ(list->GetItemText(2, 0), QStringLiteral("N3"));
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 2);  // the kept row stays selected
}

TEST_F(RepList, DeleteStoppedOrWithoutSelection)
{
    list->SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    list->SetItemState(6, LVIS_SELECTED, LVIS_SELECTED);
    view.deleteAnswers = {2};
    list->setFocus();
    key(Qt::Key_Delete);
    EXPECT_EQ(view.events, (QStringList{"begindelete", "query 4 104", "deleted -1 0"}));
    EXPECT_EQ(list->GetItemCount(), 20);

    view.events.clear();
    list->SetItemState(-1, 0, LVIS_SELECTED);
    key(Qt::Key_Delete);
    EXPECT_EQ(view.events, QStringList{"deleted -1 0"});

    // The last row deleted: the row now at its place (or the last row) is selected.
    view.events.clear();
    list->SetItemState(19, LVIS_SELECTED, LVIS_SELECTED);
    key(Qt::Key_Delete);
    EXPECT_EQ(list->GetItemCount(), 19);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 18);
}

TEST_F(RepList, EditorsFollowScrolling)
{
    open(1);
    CCtrlElem* first = list->GetCtrlElem(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    settle();
    EXPECT_FALSE(first->isVisible());
    list->verticalScrollBar()->setValue(0);
    settle();
    EXPECT_TRUE(first->isVisible());
    QRect row;
    list->Geometry().GetItemRect(1, &row, LVIR_BOUNDS);
    EXPECT_EQ(first->geometry().top(), row.top());
}

TEST_F(RepList, CheckBoxCells)
{
    list->SetEditType(3, EDIT_CHECKBOX);
    list->SetItemChecked(2, 3, false);
    list->SetItemChecked(3, 3, true);
    // Opened by a click on its box: the box toggles at once.
    open(2, 3);
    ASSERT_TRUE(list->IsEditing());
    CCheckbox* box = list->GetCtrlElem(3)->GetCheckboxPtr();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(view.Of(QStringLiteral("check")), QStringList{"check 2003"});
    key(Qt::Key_Return);
    EXPECT_TRUE(list->IsItemChecked(2, 3));
    // Opened by Enter: it keeps its state; Space toggles, a refusal flips it back.
    list->setFocus();
    key(Qt::Key_Return);
    box = list->GetCtrlElem(3)->GetCheckboxPtr();
    EXPECT_TRUE(box->IsChecked());
    box->setFocus();
    view.checkAnswer = -1;
    key(Qt::Key_Space);
    EXPECT_TRUE(box->IsChecked());
    view.checkAnswer = 0;
    key(Qt::Key_Space);
    EXPECT_FALSE(box->IsChecked());
    key(Qt::Key_Escape);
    // Flag 0x400: read-only when the row opens unchecked, editable when checked.
    list->SetEditType(3, EDIT_CHECKBOX | EDIT_READONLY_IF_UNCHECKED);
    list->SetItemChecked(4, 3, false);
    open(4, 0);
    EXPECT_TRUE(list->GetCtrlElem(3)->GetCheckboxPtr()->IsReadOnly());
    key(Qt::Key_Escape);
    open(3, 0);
    EXPECT_FALSE(list->GetCtrlElem(3)->GetCheckboxPtr()->IsReadOnly());
}

TEST_F(RepList, DropDownCells)
{
    for (int i = 0; i < 20; ++i)
        view.dropItems << QStringLiteral("Verein %1").arg(i, 2, 10, QLatin1Char('0'));
    view.dropItems << QStringLiteral("TTC Zell") << QStringLiteral("TSV Bonn");
    list->SetEditType(2, EDIT_DROPDOWN);
    open(1, 2);
    CCtrlElem* cell = list->GetCtrlElem(2);
    ASSERT_NE(cell->GetListboxPtr(), nullptr);
    EXPECT_EQ(view.Of(QStringLiteral("fill")), QStringList{"fill 2002"});
    // Typing completes from the list, the added part selected; deleting does not complete again.
    type(QStringLiteral("ts"));
    EXPECT_EQ(cell->GetText(), QStringLiteral("TSV Bonn"));
    EXPECT_EQ(list->GetEditCtrl(2)->selectedText(), QStringLiteral("V Bonn"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(cell->GetText(), QStringLiteral("TS"));  // the entry's letters stay
    // The list opens with eight of its entries.
    key(Qt::Key_Down);
    ASSERT_TRUE(cell->IsListShown());
    const int h = list->GetEditCtrl(2)->height();
    const int frame = cell->GetListboxPtr()->frameWidth() * 2;
    EXPECT_EQ(cell->GetListboxPtr()->height(), 8 * h + frame);
    EXPECT_EQ(cell->GetListboxPtr()->GetDefault(), QStringLiteral("TS"));
    // Choosing an entry puts it into the cell; Escape puts back what the cell had.
    cell->GetListboxPtr()->setCurrentRow(3);
    EXPECT_EQ(cell->GetText(), QStringLiteral("Verein 03"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(cell->IsListShown());
    EXPECT_EQ(cell->GetText(), QStringLiteral("TS"));
    EXPECT_EQ(focus(), list->GetEditCtrl(2));
    EXPECT_TRUE(list->IsEditing());
}

// A narrow cell's list is as wide as its longest entry, so that no entry is cut off.
TEST_F(RepList, DropDownListIsWideEnoughForItsLongestEntry)
{
    view.dropItems = {"Damen", "Herren", "Damen/Herren Seniorinnen und Senioren"};
    list->SetEditType(1, EDIT_DROPDOWN);
    open(0, 1);
    CCtrlElem* cell = list->GetCtrlElem(1);
    const int cellWidth = cell->width();
    key(Qt::Key_Down);
    ASSERT_TRUE(cell->IsListShown());
    CComboListbox* box = cell->GetListboxPtr();
    const int longest = box->fontMetrics().horizontalAdvance(QStringLiteral("Damen/Herren Seniorinnen und Senioren"));
    EXPECT_GT(box->viewport()->width(), longest);
    EXPECT_LE(box->mapTo(list->viewport(), QPoint(box->width(), 0)).x(), list->viewport()->width());
    const int buttonWidth = list->GetEditCtrl(1)->height();  // the button is square
    EXPECT_EQ(list->GetEditCtrl(1)->width() + buttonWidth, cellWidth) << "the text row keeps the cell's width";
    key(Qt::Key_Escape);
    EXPECT_FALSE(cell->IsListShown());
    EXPECT_EQ(cell->width(), cellWidth);
}

TEST_F(RepList, DropDownListOpensAboveNearTheBottom)
{
    view.dropItems = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    list->SetEditType(2, EDIT_DROPDOWN);
    list->resize(500, 140);
    const int last = list->Geometry().GetTopIndex() + list->Geometry().GetCountPerPage() - 1;
    open(last, 2);
    CCtrlElem* cell = list->GetCtrlElem(2);
    const int rowTop = cell->mapTo(list->viewport(), QPoint(0, 0)).y();
    cell->ShowListBox(5);
    const QRect listRect(cell->GetListboxPtr()->mapTo(list->viewport(), QPoint(0, 0)), cell->GetListboxPtr()->size());
    EXPECT_LT(listRect.top(), rowTop);  // above the row
    // The text row keeps its place.
    EXPECT_EQ(list->GetEditCtrl(2)->mapTo(list->viewport(), QPoint(0, 0)).y(), rowTop);
    EXPECT_LE(listRect.bottom(), list->viewport()->height());
}

TEST_F(RepList, ScoreCellsNormaliseBeforeTheCommit)
{
    list->SetEditType(2, EDIT_TEXT | EDIT_RESULT);
    list->SetEditType(3, EDIT_TEXT | EDIT_SET);
    view.winSets = 3;
    open(0, 2);
    type(QStringLiteral("-1"));
    key(Qt::Key_Tab);
    EXPECT_EQ(list->GetCtrlElem(2)->GetText(), QStringLiteral("1 : 3"));
    type(QStringLiteral("+8"));
    key(Qt::Key_Return);
    EXPECT_EQ(rowTexts(0), (QStringList{"N0", "V0", "1 : 3", "11 : 8"}));
}

TEST_F(RepList, PaintingOfRows)
{
    list->SetEditType(3, EDIT_CHECKBOX);
    list->SetItemChecked(0, 3, true);
    list->SetItemChecked(1, 3, false);
    list->SetNoLines(false);
    auto render = [&] {
        QImage image(list->viewport()->size(), QImage::Format_RGB32);
        list->viewport()->render(&image);
        return image;
    };
    // A crossed square for "1", an empty one otherwise: the middle pixel of the square.
    QImage image = render();
    QRect c0, c1;
    list->Geometry().GetSubItemRect(0, 3, LVIR_BOUNDS, &c0);
    list->Geometry().GetSubItemRect(1, 3, LVIR_BOUNDS, &c1);
    const int side = c0.height() - 4;
    const QPoint mid0(c0.left() + (c0.width() - side) / 2 + side / 2, c0.top() + 2 + side / 2);
    const QPoint mid1(c1.left() + (c1.width() - side) / 2 + side / 2, c1.top() + 2 + side / 2);
    EXPECT_NE(image.pixelColor(mid0), image.pixelColor(mid1));
    // Column lines unless switched off.
    QRect n0;
    list->Geometry().GetSubItemRect(2, 0, LVIR_BOUNDS, &n0);
    const QPoint line(n0.right(), n0.center().y());
    EXPECT_NE(image.pixelColor(line), image.pixelColor(line - QPoint(5, 0)));
    list->SetNoLines(true);
    image = render();
    EXPECT_EQ(image.pixelColor(line), image.pixelColor(line - QPoint(5, 0)));
}

// A cell with its own background: in a selected row of the focused list the selection colour covers it, unless
// the list has a highlight mask, which shows the cell's colour ANDed with the mask.
TEST_F(RepList, ACellsOwnColourShowsThroughTheHighLightMaskInTheSelectedRow)
{
    list->SetCellBackground(
        [](int row, int column) { return row == 1 && column == 1 ? QColor(255, 255, 0) : QColor(); });
    list->setFocus();
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    QApplication::processEvents();
    ASSERT_TRUE(list->hasFocus());
    QRect cell;
    ASSERT_TRUE(list->Geometry().GetSubItemRect(1, 1, LVIR_BOUNDS, &cell));
    const QPoint inside = cell.topLeft() + QPoint(2, 2);
    const auto paintedAt = [&] {
        QImage image(list->viewport()->size(), QImage::Format_RGB32);
        list->viewport()->render(&image);
        return image.pixelColor(inside);
    };
    const struct
    {
        QColor mask, painted;
    } cases[] = {
        {QColor(), GetSysColor(COLOR_HIGHLIGHT)},
        {QColor(0xC0, 0xC0, 0xC0), QColor(0xC0, 0xC0, 0)},
        {QColor(0x80, 0xFF, 0x00), QColor(0x80, 0xFF, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask.name().toStdString());
        list->SetHighLightMask(c.mask);
        EXPECT_EQ(paintedAt(), c.painted);
    }
}

// The grid: each cell's line on its last pixel column, from the row's first pixel row to its last, in the row's
// text colour; the row's line on its last pixel row and the list's right edge in the window text colour; nothing
// a pixel beside them.
TEST_F(RepList, GridLinesFallOnTheLastPixelsOfCellsAndRows)
{
    list->SetNoLines(false);
    list->setFocus();
    list->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    QApplication::processEvents();
    ASSERT_TRUE(list->hasFocus());
    QImage image(list->viewport()->size(), QImage::Format_RGB32);
    list->viewport()->render(&image);
    ASSERT_EQ(image.devicePixelRatio(), 1.0);
    const CRepRowPainter painter(*list);
    const QColor windowText = GetSysColor(COLOR_WINDOWTEXT);
    const int right = list->header()->length() - 1;
    for (int row : {2, 3}) {
        SCOPED_TRACE(row);
        const CRepRowPainter::RowColors colors = painter.Colors(row);
        ASSERT_NE(colors.text, colors.background);
        QRect rowRect;
        ASSERT_TRUE(list->Geometry().GetItemRect(row, &rowRect, LVIR_BOUNDS));
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            QRect cell;
            ASSERT_TRUE(list->Geometry().GetSubItemRect(row, column, LVIR_BOUNDS, &cell));
            const QColor line = cell.right() == right ? windowText : colors.text;
            for (int y = cell.top(); y < cell.bottom(); ++y)
                EXPECT_EQ(image.pixelColor(cell.right(), y), line) << "column " << column << ", y " << y;
            EXPECT_EQ(image.pixelColor(cell.right() - 1, cell.top()), colors.background) << "column " << column;
        }
        for (int x = rowRect.left(); x <= right; ++x)
            EXPECT_EQ(image.pixelColor(x, rowRect.bottom()), windowText) << "x " << x;
        EXPECT_EQ(image.pixelColor(rowRect.left() + 1, rowRect.bottom() - 1), colors.background);
        if (right + 1 < image.width()) {
            EXPECT_NE(image.pixelColor(right + 1, rowRect.center().y()), windowText) << "beyond the last column";
        }
    }
}

TEST_F(RepList, TooltipsOnlyForCellsThatDoNotFit)
{
    list->SetItemText(0, 1, QStringLiteral("kurz"));
    list->SetItemText(1, 1, QStringLiteral("ein sehr langer Vereinsname, der nicht in die Spalte passt"));
    EXPECT_TRUE(list->ToolTips().Text(0, 1).isEmpty());
    EXPECT_EQ(list->ToolTips().Text(1, 1), list->GetItemText(1, 1));
    list->ToolTips().SetStyle(1);
    EXPECT_EQ(list->ToolTips().Text(0, 1), QStringLiteral("kurz"));
    list->ToolTips().SetStyle(0);
    EXPECT_TRUE(list->ToolTips().Text(1, 1).isEmpty());
    EXPECT_EQ(QString(100, QLatin1Char('x')).left(79), [&] {
        list->ToolTips().SetStyle(1);
        list->SetItemText(2, 1, QString(100, QLatin1Char('x')));
        return list->ToolTips().Text(2, 1);
    }());
}

TEST_F(RepList, RowIdentifiersAndCells)
{
    EXPECT_EQ(list->GetItemID(3), 103);
    EXPECT_EQ(list->FindItemID(105), 5);
    EXPECT_EQ(list->FindItemID(999), -1);
    list->InsertItem(20, QString());
    EXPECT_EQ(list->GetItemID(20), 0);
    EXPECT_TRUE(list->AreAllCoulumnsEmpty(20));
    EXPECT_FALSE(list->AreAllCoulumnsEmpty(0));
    EXPECT_TRUE(list->RemoveItem(20));
    list->SetEditMask(0x5);
    EXPECT_EQ(list->GetEditType(0), 1u);
    EXPECT_EQ(list->GetEditType(1), 0u);
    EXPECT_EQ(list->GetEditType(2), 1u);
    EXPECT_EQ(list->GetEditId(2), 2002u);
    list->SetBasicIDC(3000);
    list->SetEditType(5, EDIT_TEXT);
    EXPECT_EQ(list->GetEditId(5), 3005u);
    EXPECT_EQ(list->GetEditType(4), 0u);
    EXPECT_EQ(list->GetColumnText(1), QStringLiteral("Vorname"));
    EXPECT_TRUE(list->GetColumnText(9).isEmpty());
}

// The current row follows its record when the rows are sorted anew or rows
// above it come and go: the second click opens the row clicked, with the
// clicked cell's editor, never the row that now stands at the old place.
TEST_F(RepList, TheSecondClickOpensTheClickedRowAfterTheRowsMoved)
{
    struct Case
    {
        const char* what;
        std::function<void()> move;
    };
    const Case cases[] = {
        {"sorted anew", [&] { list->SortItems([](quintptr a, quintptr b) { return int(b) - int(a); }); }},
        {"a row above removed", [&] { list->DeleteItem(0); }},
        {"a row inserted above",
         [&] {
             list->InsertItem(0, QStringLiteral("Neu"));
             list->SetItemID(0, 99);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case chooses the row anew: the last case left it chosen.
        list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        settle();
        view.events.clear();
        const int before = list->FindItemID(105);
        ASSERT_GE(before, 0);
        click(before, 1);
        c.move();
        settle();
        const int row = list->FindItemID(105);
        ASSERT_NE(row, before);
        ASSERT_TRUE(list->GetItemState(row, LVIS_SELECTED)) << "the selection follows the record";
        later();
        // Scrolled to, as the user would, when the row moved out of sight.
        list->Geometry().EnsureVisible(row, false);
        settle();
        click(row, 3);
        ASSERT_TRUE(list->IsEditing());
        EXPECT_EQ(list->GetEditItem(), row);
        EXPECT_EQ(view.Of(QStringLiteral("begin")), QStringList{QStringLiteral("begin %1").arg(row)});
        EXPECT_EQ(list->GetCtrlElem(0)->GetText(), QStringLiteral("N5"));
        EXPECT_EQ(focus(), list->GetEditCtrl(3)) << "the clicked cell has the focus";
        key(Qt::Key_Escape);
        ASSERT_FALSE(list->IsEditing());
    }
}

namespace {

// A window of its own, modal as a message box, that is answered with Enter
// once it is up; what runs while it is open is given.
void showModalBox(QWidget* parent, std::function<void()> whileOpen)
{
    QDialog box(parent);
    box.setWindowTitle(QStringLiteral("Hinweis"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    QTimer::singleShot(0, &box, [&box, ok, whileOpen] {
        if (whileOpen)
            whileOpen();
        QTest::keyClick(ok, Qt::Key_Return);
        if (box.isVisible())
            box.accept();
    });
    box.exec();
    // As a window manager would, the window under the box is active again.
    parent->activateWindow();
    (void)QTest::qWaitForWindowActive(parent);
}

}  // namespace

// Every move to another cell of the row checks the value, also a text refused
// before and left unchanged; a refusal keeps the focus in the cell. A clicked
// read-only cell hands the focus on to the nearest editable one.
TEST_F(RepList, EveryMoveToAnotherCellChecksTheValue)
{
    open(0, 0);
    type(QStringLiteral("Z"));
    view.checkAnswer = -1;
    struct Step
    {
        const char* what;
        std::function<void()> move;
    };
    const Step steps[] = {
        {"Tab", [&] { key(Qt::Key_Tab); }},
        {"Tab again, unchanged", [&] { key(Qt::Key_Tab); }},
        {"a click into the next cell",
         [&] {
             QTest::mouseClick(list->GetEditCtrl(1), Qt::LeftButton);
             settle();
         }},
        {"a click into the last cell",
         [&] {
             QTest::mouseClick(list->GetEditCtrl(3), Qt::LeftButton);
             settle();
         }},
    };
    int checks = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.move();
        EXPECT_EQ(view.Of(QStringLiteral("check")).size(), ++checks);
        EXPECT_EQ(focus(), list->GetEditCtrl(0));
    }
    view.checkAnswer = 0;
    QTest::mouseClick(list->GetEditCtrl(2), Qt::LeftButton);
    settle();
    EXPECT_EQ(focus(), list->GetEditCtrl(1)) << "read-only: handed on";
    EXPECT_TRUE(view.Of(QStringLiteral("end")).isEmpty());
    EXPECT_TRUE(list->IsEditing());
}

// A message box that takes the focus from an open row commits it; one the
// check of a cell shows commits nothing.
TEST_F(RepList, AMessageBoxOverAnOpenRowCommitsItUnlessACellIsChecked)
{
    open(2, 1);
    type(QStringLiteral("Anna"));
    view.checkAnswer = -1;
    view.whileChecking = [&] { showModalBox(&view); };
    key(Qt::Key_Tab);
    EXPECT_EQ(view.Of(QStringLiteral("check")).size(), 1);
    EXPECT_TRUE(view.Of(QStringLiteral("end")).isEmpty());
    ASSERT_TRUE(list->IsEditing());
    EXPECT_EQ(list->GetItemText(2, 1), QStringLiteral("V2"));

    view.whileChecking = {};
    view.checkAnswer = 0;
    showModalBox(&view);
    settle();
    EXPECT_EQ(view.Of(QStringLiteral("end")).size(), 1);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(list->GetItemText(2, 1), QStringLiteral("Anna"));
}

// The row closed while one of its cells is being checked (Escape handled while
// the view's message box is open): the editors go, nothing touches them afterwards.
TEST_F(RepList, TheRowClosedDuringACellCheck)
{
    open(1, 0);
    type(QStringLiteral("Z"));
    view.checkAnswer = -1;
    view.whileChecking = [&] {
        showModalBox(&view, [&] {
            list->OnEditChar(27);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    };
    key(Qt::Key_Tab);
    settle();
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(view.Of(QStringLiteral("cancel")), QStringList{"cancel 1"});
    EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("N1"));
}

// A view whose write fails with an error of the database layer (a full disk) the first times it is asked.
class FailingView : public RecordingView
{
public:
    int failures = 1;
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr data, QString& text) override
    {
        const int answer = RecordingView::OnEndLabelEdit(list, row, data, text);
        failIfDue();
        return answer;
    }
    int OnQueryDelete(CRepListCtrl* list, int row, long id) override
    {
        const int answer = RecordingView::OnQueryDelete(list, row, id);
        if (id == 103)
            failIfDue();
        return answer;
    }

private:
    void failIfDue()
    {
        if (failures-- > 0)
            zor::dao::ThrowEngineError(zor::dao::errDiskIo);
    }
};

TEST_F(RepList, ADatabaseErrorInACommitIsToldAndKeepsTheRowOpenWithWhatWasTyped)
{
    zortest::ScriptedUiPort port;
    FailingView failing;
    list->SetListener(&failing);
    open(4, 0);
    ASSERT_TRUE(list->IsEditing());
    type(QStringLiteral("X"));
    port.ExpectBox(zortest::Expect::Text(zortest::u("Datenträger- oder Netzwerkfehler.   (3043)")));
    key(Qt::Key_Return);
    port.VerifyAllUsed();
    EXPECT_TRUE(list->IsEditing());
    EXPECT_EQ(list->GetCtrlElem(0)->GetText(), QStringLiteral("X"));
    EXPECT_EQ(list->GetItemText(4, 0), QStringLiteral("N4")) << "nothing was stored";
    EXPECT_TRUE(failing.Of(QStringLiteral("stored")).isEmpty());
    // The next commit goes through.
    key(Qt::Key_Return);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(list->GetItemText(4, 0), QStringLiteral("X"));
    EXPECT_EQ(failing.Of(QStringLiteral("stored")), QStringList{"stored 4"});
}

TEST_F(RepList, ADatabaseErrorInADeletionStopsItThereAndTheEndIsToldAllTheSame)
{
    zortest::ScriptedUiPort port;
    FailingView failing;
    list->SetListener(&failing);
    for (int r : {1, 3, 5})
        list->SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    list->setFocus();
    port.ExpectBox(zortest::Expect::Text(QStringLiteral("(3043)")));
    key(Qt::Key_Delete);
    port.VerifyAllUsed();
    EXPECT_EQ(failing.events,
              (QStringList{"begindelete", "query 1 101", "deleted 1 101", "query 2 103", "deleted -1 0"}));
    EXPECT_EQ(list->GetItemCount(), 19);
    EXPECT_EQ(list->GetItemText(2, 0), QStringLiteral("N3")) << "the row whose deletion failed stays";
}

namespace {

// The pixel rows of a cell (offsets from the row's top) that hold the text's colour inside the
// text's own width, leaving out rows dark across the whole cell (the grid lines).
QList<int> InkRows(const QImage& image, const QRect& cell, int textWidth)
{
    QList<int> rows;
    for (int y = cell.top() - 3; y <= cell.bottom() + 3; ++y) {
        if (y < 0 || y >= image.height())
            continue;
        const auto dark = [&](int x) { return qGray(image.pixel(x, y)) < 128; };
        bool line = true;
        for (int x = cell.left() + 1; x < cell.right() - 1 && line; ++x)
            line = dark(x);
        if (line)
            continue;
        for (int x = cell.left() + 3; x <= cell.left() + 3 + textWidth && x < image.width(); ++x)
            if (dark(x)) {
                rows << y - cell.top();
                break;
            }
    }
    return rows;
}

// "Öztürk" must not read "Oztürk": the rows are as high as the font needs, so the dots of a
// capital umlaut stand inside the row, clear of the line above it.
TEST_F(RepList, CapitalUmlautsKeepTheirDotsInTheRow)
{
    list->SetItemText(4, 0, zortest::u("ÄÖÜ"));
    list->SetItemText(5, 0, QStringLiteral("AOU"));
    QApplication::processEvents();
    const QImage image = list->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    ASSERT_EQ(ratio, 1.0);
    QRect umlauts, plain;
    list->Geometry().GetSubItemRect(4, 0, LVIR_BOUNDS, &umlauts);
    list->Geometry().GetSubItemRect(5, 0, LVIR_BOUNDS, &plain);
    const QFontMetrics fm(list->font());
    EXPECT_GE(list->Geometry().RowHeight(), fm.height() + 2) << "a row as high as the font's letters and its line";
    const QList<int> body = InkRows(image, plain, fm.horizontalAdvance(QStringLiteral("AOU")));
    const QList<int> ink = InkRows(image, umlauts, fm.horizontalAdvance(zortest::u("ÄÖÜ")));
    ASSERT_FALSE(body.isEmpty());
    // The dots: ink above the capitals' body, inside the row.
    QList<int> dots;
    for (int y : ink)
        if (y >= 0 && y < body.first())
            dots << y;
    EXPECT_FALSE(dots.isEmpty()) << "row " << list->Geometry().RowHeight() << " px, capitals from " << body.first()
                                 << ", ink rows of the umlauts from " << (ink.isEmpty() ? -99 : ink.first());
}

}  // namespace
