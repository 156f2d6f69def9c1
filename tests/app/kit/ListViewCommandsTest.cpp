// The commands every list view has, run on a stand-in view through the face
// they ask of it: a new record is started only when the open edit could be
// stored (what was typed is never left behind), the states follow the rows
// and the selection, and each command reaches the view's own operation.

#include "kit/ListEditSession.h"
#include "kit/ListViewTypes.h"
#include "kit/ui/CommandMap.h"
#include "kit/ui/ListViewCommands.h"
#include "kit/ui/ListViewHost.h"
#include "kit/ui/ListViewPage.h"
#include "ResourceIds.h"

#include "docview/CmdUI.h"
#include "foundation/controls/RepListCtrl.h"
#include "ui/CommandIds.h"
#include "ui/ListCtrl.h"
#include "ui/View.h"

#include <QHash>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace listcommands {

// The view as the commands see it: a real list, the operations recorded.
class CStandInView : public IListViewHost
{
public:
    // The list stands as rows 0 "R0", 1 "R1" and 2, the nameless append row. The tests address
    // rows by these numbers, so a change here shifts what they select and expect.
    CStandInView()
    {
        m_list.InsertColumn(0, QStringLiteral("Name"));
        // Two records and the append row (item data 0).
        for (int row = 0; row < 3; ++row) {
            m_list.InsertItem(row, row < 2 ? QStringLiteral("R%1").arg(row) : QString());
            // Item data is row + 1 for the two records, giving 1 and 2, because 0 has to stay free
            // to mark the append row.
            m_list.SetItemData(row, row < 2 ? quintptr(row + 1) : 0);
        }
    }

    CRepListCtrl* List() override { return &m_list; }
    const CListEditSession& Edit() const override { return m_edit; }
    // The test chooses the outcome through finishes, so a store that fails is played without a
    // real edit; the call is recorded either way.
    bool FinishEdit() override
    {
        calls << QStringLiteral("finish");
        return finishes;
    }
    void OnRecordDelete() override { calls << QStringLiteral("delete"); }
    void OnViewRefresh() override { calls << QStringLiteral("refresh"); }
    void SortRows() override { calls << QStringLiteral("sort"); }
    // The command's id goes into the record, so first and last, which share this operation, can be
    // told apart.
    bool OnMove(unsigned command) override
    {
        calls << QStringLiteral("move %1").arg(command);
        return true;
    }
    void OnEditDuplicate() override { calls << QStringLiteral("duplicate"); }
    void OnEditUndo() override { calls << QStringLiteral("undo"); }
    CListViewPage& Page() override { return m_page; }
    const QList<unsigned>& PrintFunctions() const override { return m_functions; }
    void SetPrintDirect(bool direct) override { calls << QStringLiteral("direct %1").arg(direct); }

    bool Selected(int row) const { return m_list.GetItemState(row, LVIS_SELECTED) != 0; }
    // Row -1 addresses every row, so the old selection goes before the new one is set; an empty
    // list leaves nothing selected.
    void Select(std::initializer_list<int> rows)
    {
        m_list.SetItemState(-1, 0, LVIS_SELECTED);
        for (int row : rows)
            m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }

    bool finishes = true;
    QStringList calls;

private:
    CRepListCtrl m_list;
    CListEditSession m_edit;
    CView m_window;
    // The page is built on m_window and therefore has to be declared after it, as members are
    // initialised in the order of their declaration.
    CListViewPage m_page{m_window};
    QList<unsigned> m_functions;
};

// The handlers the commands map, by command.
struct Mapped
{
    QHash<unsigned, std::function<void()>> commands;
    QHash<unsigned, std::function<void(CCmdUI*)>> states;

    // Both handlers store into this object through the captured pointer, so a Mapped must stay in
    // place and outlive the commands built on it. The tests declare it before them for that
    // reason.
    zor::kit::CommandMap Map()
    {
        return {[this](unsigned id, std::function<void()> h) { commands[id] = std::move(h); },
                [this](unsigned id, std::function<void(CCmdUI*)> s) { states[id] = std::move(s); }};
    }
    // Runs the state handler on a fresh CCmdUI and reads what it left there. An id without a state
    // handler yields an empty function, and calling that throws.
    bool Enabled(unsigned id)
    {
        CCmdUI ui(id);
        states.value(id)(&ui);
        return ui.m_bEnabled;
    }
};

TEST(ListViewCommandsTest, ANewRecordStartsOnlyWhenTheOpenEditWasStored)
{
    for (bool finishes : {true, false}) {
        SCOPED_TRACE(finishes ? "edit stored" : "edit kept open");
        CStandInView view;
        Mapped mapped;
        CListViewCommands commands(view, mapped.Map());
        view.Select({0});
        view.finishes = finishes;

        mapped.commands.value(ID_RECORD_ADD)();

        // Storing the open edit is asked for in both passes, and no other operation of the view is
        // called.
        EXPECT_EQ(view.calls, QStringList{QStringLiteral("finish")});
        // Stored: the selection moves from row 0 to the append row 2 and its editors open. Not
        // stored: row 0 stays selected and no new edit begins.
        EXPECT_EQ(view.Selected(0), !finishes);
        EXPECT_EQ(view.Selected(2), finishes);
        EXPECT_EQ(view.List()->IsEditing(), finishes);
    }
}

TEST(ListViewCommandsTest, StatesFollowTheRecordRowsAndTheSelection)
{
    struct Case
    {
        const char* name;
        int records;  // records kept of the stand-in's two, the append row stays
        std::initializer_list<int> selected;
        bool remove, duplicate;
    };
    const Case cases[] = {
        {"append row only", 0, {}, false, false},
        {"one record, none chosen", 1, {}, true, false},
        {"one record chosen", 1, {0}, true, true},
        {"one record, the append row chosen", 1, {1}, true, true},  // one row: on, though nothing is copied
        {"two records chosen", 2, {0, 1}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStandInView view;
        // Deletes from the top, so the append row is what remains last: 0 records deletes twice
        // and leaves it at row 0, 1 record deletes once and leaves R1 at row 0 and the append row
        // at row 1.
        for (int row = 2 - c.records; row > 0; --row)
            view.List()->DeleteItem(0);
        Mapped mapped;
        CListViewCommands commands(view, mapped.Map());
        view.Select(c.selected);

        // Delete and refresh share one expected value: both follow whether a record row exists,
        // not whether one is selected.
        EXPECT_EQ(mapped.Enabled(ID_RECORD_DELETE), c.remove);
        EXPECT_EQ(mapped.Enabled(ID_VIEW_REFRESH), c.remove);
        EXPECT_EQ(mapped.Enabled(ID_EDIT_DUPLICATE), c.duplicate);
    }
}

TEST(ListViewCommandsTest, EachCommandReachesTheViewsOperation)
{
    const struct
    {
        unsigned id;
        QString call;
    } cases[] = {
        {ID_RECORD_DELETE, QStringLiteral("delete")},
        {ID_VIEW_REFRESH, QStringLiteral("refresh")},
        {ID_VIEW_SORT, QStringLiteral("sort")},
        {ID_EDIT_DUPLICATE, QStringLiteral("duplicate")},
        {ID_EDIT_UNDO, QStringLiteral("undo")},
        {ID_RECORD_FIRST, QStringLiteral("move %1").arg(ID_RECORD_FIRST)},
        {ID_RECORD_LAST, QStringLiteral("move %1").arg(ID_RECORD_LAST)},
        {listview::cmd::PrintDirect, QStringLiteral("direct 1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CStandInView view;
        Mapped mapped;
        CListViewCommands commands(view, mapped.Map());
        // Checked first, since value() of a command nobody mapped would give an empty function to
        // call.
        ASSERT_TRUE(mapped.commands.contains(c.id));

        mapped.commands.value(c.id)();

        // The whole list is compared, so a second operation called on the way, such as finishing
        // the edit, would fail the row too.
        EXPECT_EQ(view.calls, QStringList{c.call});
    }
}

}  // namespace listcommands
