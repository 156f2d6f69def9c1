// "&Tische sperren..." of the game lists' "&Bearbeiten" menu: the blocking dialog on the tables' block for the
// table allocation (Blocked), always enabled; OK stores the ticks and the current list, read again, keeps its
// selection; Cancel changes nothing.

#include "CallListsFixture.h"
#include "ResourceIds.h"

#include "games/TableBlocks.h"
#include "games/ui/MatchesView.h"

#include "foundation/util/Registry.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using gamelist::BlockTablesRequest;

// Runs the table-blocking command in the real program window and checks its effect both in the
// stored file and on screen. The fixture supplies the opened document and its three lists, and the
// port answers the dialog in the user's place through a callback that can inspect and change the
// request. The steps build on each other: the Cancel run must leave the file untouched, because
// the OK run expects the fixture's original block on table 4.
class BlockTablesDialog : public gamelisttest::CallListsFixture
{
protected:
    BlockTablesDialog() : CallListsFixture("Sperren.zorx") {}
    void StartSettings() override
    {
        // The test later looks for the row of table 6, which holds no game, so the current list
        // has to show free tables too.
        CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("ShowFreeTables"), 1);
    }
    // Gives the whole table state as one string to compare, such as "4:-1/0" for table 4 with
    // Blocked -1 and Disabled 0. The inner SELECT sorts the rows before they are joined.
    QString flags() const
    {
        return zortest::QueryRawText(
            path, QStringLiteral("SELECT group_concat(TableNum || ':' || Blocked || '/' || Disabled, ' ') FROM (SELECT "
                                 "* FROM Tables ORDER BY TableNum)"));
    }
};

}  // namespace

TEST_F(BlockTablesDialog, TheEditMenuOpensTheDialogOnTheAllocationBlocks)
{
    // The menu's item, by its text.
    bool listed = false;
    for (const zor::MenuItemTemplate& popup : zor::Resources().FindMenu(IDR_GAMELISTS)->items)
        for (const zor::MenuItemTemplate& item : popup.items)
            listed = listed || (item.text == QStringLiteral("&Tische sperren...") && item.id == ID_GL_BLOCK_TABLES_DLG);
    EXPECT_TRUE(listed);

    // Enabled in every list, with or without a selection.
    QAction* action = frame->Router()->Action(ID_GL_BLOCK_TABLES_DLG);
    ASSERT_NE(action, nullptr);
    for (CMatchesView* list : {callable, current, finished}) {
        list->Pane().Activate();
        list->SelectGames({});
        frame->Router()->UpdateAll();
        EXPECT_TRUE(action->isEnabled());
    }

    const QString before = flags();
    current->Pane().Activate();
    current->SelectGames({1004});
    // The answer differs from the stored block on table 4, so a store despite Cancel would show up
    // in flags().
    port.AnswerDialog<BlockTablesRequest>(IDCANCEL, [](BlockTablesRequest& r) { r.blocked = {2}; });
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_BLOCK_TABLES_DLG));
    EXPECT_EQ(flags(), before) << "Cancel stores nothing";

    port.AnswerDialog<BlockTablesRequest>(IDOK, [](BlockTablesRequest& r) {
        EXPECT_FALSE(r.timePlan);
        EXPECT_EQ(r.tables, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(r.blocked, QList<int>{4});
        EXPECT_EQ(r.taken, (QList<int>{1, 3, 5}));
        // Swapping 4 for 6 tests both directions at once: table 4 must go from -1 to 0 and table 6
        // from 0 to -1.
        r.blocked = {6};
    });
    EXPECT_TRUE(frame->Router()->Execute(ID_GL_BLOCK_TABLES_DLG));
    QCoreApplication::processEvents();
    EXPECT_EQ(flags(), QStringLiteral("1:0/0 2:0/0 3:0/0 4:0/0 5:0/0 6:-1/0 7:0/0 8:0/0"))
        << "Blocked changed, Disabled not";
    EXPECT_EQ(current->SelectedGames(), QList<long>{1004});
    int row6 = -1;
    QStringList tables;
    // A free table has no game ID for rowOf() to find, so its row is searched by the text of the
    // table cell; row6 stays -1 if none matches.
    for (int row = 0; row < current->GetList()->GetItemCount(); ++row) {
        tables << current->CellOf(row, gamelist::ColTable1);
        if (current->CellOf(row, gamelist::ColTable1) == QStringLiteral("6"))
            row6 = row;
    }
    ASSERT_GE(row6, 0) << tables.join(u' ').toStdString();
    EXPECT_EQ(current->GetList()->CellBackground(row6, current->GetVisibleColumnPos(gamelist::ColSide1)),
              QColor(255, 0, 0))
        << "the list shows the new block";
}
