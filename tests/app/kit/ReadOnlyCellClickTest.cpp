// A click on a read-only cell of a list, then typing, through the real
// window: in every list kind a click that would open the row changes no other
// column; in an open row the read-only editor hands the click's focus to the
// nearest editable one, and the read-only cell keeps its text.

#include "app/players/ui/PlayersFixture.h"

#include "clubs/ClubsColumns.h"
#include "competitions/classes/ClassColumns.h"
#include "competitions/view/CompViewColumns.h"
#include "kit/ui/ZorView.h"

#include "foundation/controls/RepListCtrl.h"

#include <QApplication>
#include <QTest>

using namespace playerstest;

namespace readonlyclick {

struct Case
{
    const char* name;
    unsigned command;
    long id;     // the record whose row is clicked
    int column;  // a read-only column of the list
};

const QList<Case>& Cases()
{
    static const QList<Case> cases = {
        {"clubs: place", ID_VIEW_CLUBS, 2, zor::clubs::ClubColCity},
        {"competitions: entries", ID_VIEW_COMPETITIONS, 20, compview::Participants},
        {"classes: sex", ID_VIEW_CLASSES, 10, classview::Sex},
        {"players: district", ID_VIEW_PARTICIPANTS, 102, players::ColDistrict},
    };
    return cases;
}

class ReadOnlyCellClickTest : public PlayersViewFixture
{
protected:
    static QStringList rowTexts(CRepListCtrl* list, int row)
    {
        QStringList texts;
        for (int pos = 0; pos < list->GetColumnCount(); ++pos)
            texts << list->GetItemText(row, pos);
        return texts;
    }
    // What the open editors hold, in list column order; the row's texts when none is open.
    static QStringList editorTexts(CRepListCtrl* list, int row)
    {
        QStringList texts = rowTexts(list, row);
        if (list->IsEditing())
            for (int pos = 0; pos < list->GetColumnCount(); ++pos)
                if (CCtrlElem* e = list->GetCtrlElem(pos))
                    texts[pos] = e->GetText();
        return texts;
    }
    static void typeDigits()
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QStringLiteral("77"));
        QCoreApplication::processEvents();
    }
};

TEST_F(ReadOnlyCellClickTest, TypingAfterAClickOnAReadOnlyCellChangesNoOtherColumn)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open({}, [](CDaoDatabase* db) {
            db->GetConnection().Prepare(QStringLiteral("UPDATE Competitions SET PlayMode = 0, WinSets = 3")).Step();
        }));
        CZorView* view = openView(c.command);
        ASSERT_NE(view, nullptr);
        if (!view->Columns().IsShown(c.column))
            view->ChangeHiddenColumns(view->Columns().Hidden() & ~(1u << c.column));
        ASSERT_TRUE(view->Columns().IsShown(c.column));
        CRepListCtrl* list = view->GetList();
        const int row = rowOfId(view, c.id);
        ASSERT_GE(row, 0);
        const int pos = view->GetVisibleColumnPos(c.column);
        const QStringList before = rowTexts(list, row);

        // The row is the current one; a click on its read-only cell opens no other column's editor.
        list->setFocus(Qt::OtherFocusReason);
        list->SetItemState(-1, 0, LVIS_SELECTED);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        QCoreApplication::processEvents();
        QRect cell;
        list->Geometry().GetSubItemRect(row, pos, LVIR_BOUNDS, &cell);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCoreApplication::processEvents();
        typeDigits();
        EXPECT_EQ(editorTexts(list, row), before);
        if (list->IsEditing())
            list->DeleteEditCtrls(true);

        // The row open already: a click into the read-only cell, then typing.
        list->CreateEditCtrls(row);
        ASSERT_TRUE(list->IsEditing());
        QLineEdit* readOnly = list->GetEditCtrl(pos);
        ASSERT_NE(readOnly, nullptr);
        QTest::mouseClick(readOnly, Qt::LeftButton, Qt::NoModifier, readOnly->rect().center());
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, readOnly) << "the focus is handed on";
        EXPECT_TRUE(focus && list->OpenRow().EditorOf(focus)) << "to another editor of the row";
        typeDigits();
        EXPECT_FALSE(editorTexts(list, row)[pos].contains(QStringLiteral("77"))) << "no key in the read-only cell";
        list->DeleteEditCtrls(true);
        QCoreApplication::processEvents();
        TearDown();
        SetUp();
    }
}

}  // namespace readonlyclick
