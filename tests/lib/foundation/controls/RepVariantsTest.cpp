/*
 * Checks the list variants on the shared 20-row fixture: data objects kept per row, colours per
 * cell and column, rows moved by dragging, and tips on column headings. Each test gets a fresh
 * list and changes it step by step, so later expectations rest on the calls before them. Drags are
 * driven either by mouse events or directly through Begin, MoveTo and Drop on the drag object.
 * Where rows have moved, their identifiers show which original row now stands where.
 */
#include "RepListTestSupport.h"

#include "foundation/controls/RepColorListCtrl.h"
#include "foundation/controls/RepDragColorListCtrl.h"
#include "foundation/controls/RepDragListCtrl.h"
#include "foundation/controls/RepExListCtrl.h"
#include "foundation/controls/RepHeaderCtrl.h"
#include "ui/SysColors.h"

namespace {

using ExList = ListFixture<CRepExListCtrl>;
using ColorList = ListFixture<CRepColorListCtrl>;
using DragList = ListFixture<CRepDragListCtrl>;
using DragColorList = ListFixture<CRepDragColorListCtrl>;

// Gives the original row numbers in their present order by taking the fixture's 100 off each
// identifier; a row without one would show as -100. Stops at the end of a shorter list.
QList<long> ids(const CRepListCtrl* list, int count = 8)
{
    QList<long> out;
    for (int r = 0; r < count && r < list->GetItemCount(); ++r)
        out << list->GetItemID(r) - 100;
    return out;
}

}  // namespace

TEST_F(ExList, RowsCarryDataObjects)
{
    list->InsertItem(20, QStringLiteral("neu"));
    EXPECT_EQ(list->GetItemID(20), 0);
    EXPECT_EQ(list->GetItemParam(20), nullptr);
    // A second row without an identifier gives the search for 0 two candidates, 20 and 21, so the
    // next check proves that the first one wins.
    list->InsertItem(21, QStringLiteral("neu2"));
    EXPECT_EQ(list->FindItemID(0), 20);  // the first row without an identifier
    // Writing slot 5 first makes the row's storage reach that far: slots 0 to 4 must read 0, and
    // so must slot 6 beyond the end.
    EXPECT_TRUE(list->SetParam(7, 5, 42));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list->GetParam(7, i), 0) << i;
    EXPECT_EQ(list->GetParam(7, 5), 42);
    EXPECT_EQ(list->GetParam(7, 6), 0);
    EXPECT_EQ(list->GetParam(99, 0), 0);
    // Negative slots and rows that do not exist are refused on writing, while reading such a row
    // above simply gives 0.
    EXPECT_FALSE(list->SetParam(7, -1, 1));
    EXPECT_FALSE(list->SetParam(99, 0, 1));
    EXPECT_EQ(list->GetItemID(7), 107);
    // The identifier lives in the data object, so it goes with it; the second call finds nothing
    // left to delete.
    EXPECT_TRUE(list->DeleteItemData(7));
    EXPECT_FALSE(list->DeleteItemData(7));
    EXPECT_EQ(list->GetItemID(7), 0);
    EXPECT_TRUE(list->RemoveItem(3));
    // Row 4 has moved up to 3 and brought its identifier 104 along.
    EXPECT_EQ(list->FindItemID(104), 3);
    EXPECT_TRUE(list->RemoveAllItems());
    EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(ColorList, CellColoursAndIdentifiers)
{
    const QColor window = GetSysColor(COLOR_WINDOW);
    const QColor text = GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_EQ(list->GetTxtColor(0, 1), text);
    EXPECT_EQ(list->GetBkColor(0, 1), window);
    EXPECT_TRUE(list->SetBkColor(0, 1, QColor(255, 255, 0)));
    EXPECT_EQ(list->GetBkColor(0, 1), QColor(255, 255, 0));
    EXPECT_EQ(list->GetBkColor(0, 2), window);
    EXPECT_FALSE(list->SetBkColor(0, 4, Qt::red));  // outside the header
    // Reading outside the header is no error: it falls back to the default colour, whereas writing
    // there fails.
    EXPECT_EQ(list->GetTxtColor(0, 9), text);
    EXPECT_TRUE(list->DeleteBkColor(0, 1));
    EXPECT_EQ(list->GetBkColor(0, 1), window);
    list->InsertItem(20, QString());
    EXPECT_FALSE(list->DeleteTxtColor(20, 0));  // no data object
    EXPECT_TRUE(list->SetSubItemID(2, 3, 77));
    EXPECT_EQ(list->GetSubItemID(2, 3), 77);
    EXPECT_EQ(list->GetSubItemID(2, 2), 0);
    EXPECT_EQ(list->GetItemID(2), 102);  // the row keeps its identifier
    // A column colour shows in cells without a colour of their own, such as those of row 15, which
    // the test never touched.
    EXPECT_TRUE(list->SetColBkColor(2, Qt::green, false));
    EXPECT_EQ(list->GetBkColor(15, 2), QColor(Qt::green));
    EXPECT_TRUE(list->DeleteColBkColor(2, false));
    EXPECT_EQ(list->GetBkColor(15, 2), window);
    EXPECT_FALSE(list->DeleteColBkColor(7, false));
}

TEST_F(ColorList, SelectedRowsOfTheFocusedListShowMaskedColours)
{
    list->SetBkColor(1, 1, QColor(255, 255, 0));
    list->SetTxtColor(2, 1, QColor(128, 128, 128));
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    // The masked colours need the focus as well as the selection; settle() lets the focus change
    // arrive before the check.
    list->setFocus();
    settle();
    ASSERT_TRUE(list->hasFocus());
    // The cell's own yellow is masked with 192 per channel: 255 becomes 192 and 0 stays 0.
    EXPECT_EQ(list->CellColors(1, 1).first, QColor(192, 192, 0));
    // Row 2 has only a text colour of its own here, so its background is the masked window colour,
    // 255 giving 192. Column 0 has no own colour at all and gets the plain highlight.
    EXPECT_EQ(list->CellColors(2, 1).first, QColor(192, 192, 192));
    EXPECT_EQ(list->CellColors(2, 0).first, GetSysColor(COLOR_HIGHLIGHT));
    // Not selected: the own colours.
    EXPECT_EQ(list->CellColors(3, 1).first, GetSysColor(COLOR_WINDOW));
    list->SetTxtColor(3, 1, QColor(128, 128, 128));
    EXPECT_EQ(list->CellColors(3, 1), qMakePair(GetSysColor(COLOR_WINDOW), QColor(128, 128, 128)));
    // What is painted follows.
    QImage image(list->viewport()->size(), QImage::Format_RGB32);
    list->viewport()->render(&image);
    QRect r;
    list->Geometry().GetSubItemRect(1, 1, LVIR_BOUNDS, &r);
    // Sampled near the corner, inside the cell's edge and away from the text.
    EXPECT_EQ(image.pixelColor(r.left() + 2, r.top() + 2), QColor(192, 192, 0));
}

TEST_F(ColorList, ColumnsTakeTheirColoursAlong)
{
    list->SetBkColor(0, 2, Qt::red);
    list->SetTxtColor(0, 3, Qt::blue);
    // Inserting at 2 pushes red from column 2 to 3 and blue from 3 to 4, while the new column
    // starts with the defaults. Deleting it must bring both back.
    EXPECT_EQ(list->InsertColumn(2, QStringLiteral("Neu")), 2);
    EXPECT_EQ(list->GetBkColor(0, 3), QColor(Qt::red));
    EXPECT_EQ(list->GetTxtColor(0, 4), QColor(Qt::blue));
    EXPECT_EQ(list->GetBkColor(0, 2), GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(list->DeleteColumn(2));
    EXPECT_EQ(list->GetBkColor(0, 2), QColor(Qt::red));
    EXPECT_EQ(list->GetTxtColor(0, 3), QColor(Qt::blue));
}

TEST_F(DragList, DraggedRowsGoWhereTheMarkIs)
{
    list->SetDragStyle(true);
    list->SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    list->SetItemState(6, LVIS_SELECTED, LVIS_SELECTED);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cell(5, 0));
    // A first move of 20 pixels with the button down starts the drag; the next one chooses the
    // target.
    QTest::mouseMove(list->viewport(), cell(5, 0) + QPoint(0, 20));
    EXPECT_TRUE(list->Drag().IsDragging());
    EXPECT_EQ(list->GetDragItem(), 5);
    QTest::mouseMove(list->viewport(), cell(2, 0));
    // Position 2 means in front of row 2, hence the mark is a strip two pixels high along that
    // row's top edge.
    EXPECT_EQ(list->Drag().DropPosition(), 2);
    QRect row2;
    list->Geometry().GetItemRect(2, &row2, LVIR_BOUNDS);
    EXPECT_EQ(list->Drag().MarkRect(), QRect(row2.left(), row2.top(), row2.width(), 2));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell(2, 0));
    settle();
    EXPECT_FALSE(list->Drag().IsDragging());
    // Rows 5 and 6 leave their places and go in before 2 as a block in their old order: 0 1, then
    // 5 6, then 2 3 4, then 7.
    EXPECT_EQ(ids(list), (QList<long>{0, 1, 5, 6, 2, 3, 4, 7}));
    EXPECT_EQ(rowTexts(3), (QStringList{"N6", "V6", "C6", "D6"}));
    // The selection travels with the rows, and the view hears of the move once, with the first new
    // row.
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list->GetSelectedCount(), 2u);
    EXPECT_EQ(view.Of(QStringLiteral("moved")), QStringList{"moved 2"});
}

TEST_F(DragList, ARowDraggedBelowTheLastGoesToTheEnd)
{
    // All rows visible whatever the font the machine has.
    list->resize(500, 2000);
    list->SetDragStyle(true);
    list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(list->Drag().Begin(2));
    QRect last;
    list->Geometry().GetItemRect(19, &last, LVIR_BOUNDS);
    // Down over the rows, then below the last one, inside the list.
    list->Drag().MoveTo(last.center());
    EXPECT_EQ(list->Drag().DropPosition(), 19);
    list->Drag().MoveTo(QPoint(20, last.bottom() + 30));
    // Equal to the number of rows, which means behind the last. Once row 2 is taken out, the
    // others close up and it lands at index 19.
    EXPECT_EQ(list->Drag().DropPosition(), 20);
    list->Drag().Drop();
    EXPECT_EQ(list->GetItemID(19), 102);
    EXPECT_EQ(ids(list), (QList<long>{0, 1, 3, 4, 5, 6, 7, 8}));
}

TEST_F(DragList, NoDragWhileEditingOrSwitchedOff)
{
    // Dragging is off until the style is set, so this first attempt fails without any editing.
    EXPECT_FALSE(list->Drag().Begin(1));
    list->SetDragStyle(true);
    list->SetEditStyle(true);
    list->SetEditType(0, EDIT_TEXT);
    list->CreateEditCtrls(1);
    ASSERT_TRUE(list->IsEditing());
    EXPECT_FALSE(list->Drag().Begin(1));
    list->DeleteEditCtrls(false);
    // The same call as before succeeds once the editing controls are gone, so it was the editing
    // that blocked it.
    EXPECT_TRUE(list->Drag().Begin(1));
}

TEST_F(DragColorList, DataObjectsMoveWithTheirRows)
{
    list->SetDragStyle(true);
    list->SetBkColor(4, 1, Qt::yellow);
    list->SetParam(4, 0, 9);
    list->SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(list->Drag().Begin(4));
    list->Drag().MoveTo(cell(0, 0));
    list->Drag().Drop();
    EXPECT_EQ(list->GetItemID(0), 104);
    EXPECT_EQ(list->GetBkColor(0, 1), QColor(Qt::yellow));
    EXPECT_EQ(list->GetParam(0, 0), 9);
    // Old row 3 has slid down into the gap left by row 4.
    EXPECT_EQ(list->GetItemID(4), 103);
}

TEST_F(ColorList, HeaderTipsOnlyForTitlesThatDoNotFit)
{
    CRepHeaderCtrl* header = list->GetRepHeader();
    list->SetColumnHeading(1, QStringLiteral("Eine Überschrift, die viel zu lang für die Spalte ist"));
    // The points lie 5 pixels inside each heading, in the header's own coordinates and following
    // its scroll position.
    const QPoint first(header->sectionViewportPosition(0) + 5, 5);
    const QPoint second(header->sectionViewportPosition(1) + 5, 5);
    EXPECT_TRUE(header->ToolTipText(first).isEmpty());
    EXPECT_EQ(header->ToolTipText(second), list->GetColumnText(1));
    // Style 1 gives a tip even for a title that fits, and style 0 gives none even for one that
    // does not.
    list->ToolTips().SetStyle(1);
    EXPECT_EQ(header->ToolTipText(first), QStringLiteral("Name"));
    list->ToolTips().SetStyle(0);
    EXPECT_TRUE(header->ToolTipText(second).isEmpty());
}
