// The drag of a game list run on a stand-in list through the face it asks of
// its list (no document, no sibling lists): a drag starts only over a game's
// row with games chosen, its image names the pressed game's sides and how many
// more go along, Escape ends it, and a release where no list takes the games
// leaves them chosen.

#include "games/GameColumns.h"
#include "games/ShownRows.h"
#include "games/ui/GameListDrag.h"
#include "games/ui/GameListHost.h"
#include "games/ui/GameListPane.h"
#include "kit/ColumnModel.h"
#include "kit/CommandFacts.h"

#include "foundation/controls/RepListCtrl.h"
#include "ui/ListCtrl.h"
#include "ui/View.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QMouseEvent>
#include <QStringList>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>

#include <gtest/gtest.h>

namespace gamelistdraghost {

using namespace gamelist;

// What a part asks of a list that the drag never asks: the test fails loudly.
[[noreturn]] void notAsked(const char* what)
{
    ADD_FAILURE() << "the drag asked its list for " << what;
    std::abort();
}

// A callable list as the drag sees it: a real list with two games and a
// free-table row (item data 0), the selections it is told recorded.
class CStandInList : public IGameListHost
{
public:
    CStandInList()
    {
        m_window.resize(400, 200);
        m_list.setParent(&m_window);
        m_list.setGeometry(0, 0, 400, 200);
        m_list.InsertColumn(0, QStringLiteral("Spieler 1"), LVCFMT_LEFT, 150);
        m_list.InsertColumn(1, QStringLiteral("Spieler 2"), LVCFMT_LEFT, 150);
        const char* sides[3][2] = {{"Anna", "Bert"}, {"Cora", "Dirk"}, {"", ""}};
        for (int row = 0; row < 3; ++row) {
            m_list.InsertItem(row, QString::fromUtf8(sides[row][0]));
            m_list.SetItemText(row, 1, QString::fromUtf8(sides[row][1]));
            m_list.SetItemData(row, row < 2 ? quintptr(1001 + row) : 0);
        }
        m_pane = std::make_unique<CGameListPane>(*this, Callable);
        m_window.show();
        QApplication::processEvents();
    }

    ListKind Kind() const override { return Callable; }
    bool IsTeam() const override { return false; }
    CZorDoc* Doc() const override { return nullptr; }
    CView& Window() override { return m_window; }
    CRepListCtrl* List() override { return &m_list; }
    CColumnModel& ListColumns() override { return m_columns; }
    QString CellOf(int row, int column) const override
    {
        return column == ColSide1   ? m_list.GetItemText(row, 0)
               : column == ColSide2 ? m_list.GetItemText(row, 1)
                                    : QString();
    }
    CMatchesExSet* GamesSet() const override { return nullptr; }
    QString Criteria() const override { return QString(); }
    const CShownRows& Shown() const override { return m_shown; }
    QList<long> SelectedGames() const override
    {
        // As the game lists: free-table rows are not games.
        QList<long> ids;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            if (m_list.GetItemState(row, LVIS_SELECTED) && m_list.GetItemData(row) != 0)
                ids << long(m_list.GetItemData(row));
        return ids;
    }
    void SelectGames(const QList<long>& ids) override { selections << ids; }
    bool FinishEdit() override { return true; }
    bool IsEditing() const override { return false; }
    bool HintsWaiting() const override { return false; }
    void RefillRows(bool) override { notAsked("a refill"); }
    void RefreshRows(long, const CHintObject*) override { notAsked("named rows"); }
    zor::kit::CCommandFacts& KnownFacts() override { return m_facts; }

    CGameListPane& Pane() override { return *m_pane; }
    CGameListRefresh& Refresh() override { notAsked("its refresh"); }
    CGameListFilterBar& FilterBar() override { notAsked("its filter bar"); }
    CGameListFreeTables& FreeTables() override { notAsked("its free tables"); }
    CGameListSearch& Search() override { notAsked("its search"); }
    CGameListPrinting& Printing() override { notAsked("its printing"); }
    CGameListRowMenu& RowMenu() override { notAsked("its list menu"); }
    CGameListCommands& Commands() override { notAsked("its commands"); }
    CGameListColumnSetup& ColumnSetup() override { notAsked("its column setup"); }
    void ChangeHiddenColumns(unsigned) override { notAsked("a change of its columns"); }
    void ChangeSortOrder(const std::function<bool(SortInfo&)>&) override { notAsked("its sort order"); }
    bool TakeDirectPrint() override { notAsked("printing without the dialog"); }

    QList<long> RowIDs() const override
    {
        QList<long> ids;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            ids << long(m_list.GetItemData(row));
        return ids;
    }

    void Choose(std::initializer_list<int> rows)
    {
        m_list.SetItemState(-1, 0, LVIS_SELECTED);
        for (int row : rows)
            m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    QPoint RowPoint(int row) { return m_list.visualRect(m_list.model()->index(row, 0)).center(); }

    // Every SelectGames the list was told, in order.
    QList<QList<long>> selections;

private:
    CView m_window;
    CRepListCtrl m_list;
    CColumnModel m_columns;
    CShownRows m_shown;
    zor::kit::CCommandFacts m_facts;
    std::unique_ptr<CGameListPane> m_pane;
};

void mouse(QWidget* viewport, QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(local), QPointF(viewport->mapToGlobal(local)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &e);
}

// The drag's image: the one visible tool-tip label.
QString shownImage()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* label = qobject_cast<QLabel*>(w); label && label->isVisible() && (w->windowFlags() & Qt::ToolTip))
            return label->text();
    return QString();
}

TEST(GameListDragHostTest, ADragStartsOverAChosenGameAndEndsWithItsGamesChosen)
{
    struct Case
    {
        const char* name;
        std::initializer_list<int> chosen;
        int pressed;
        bool escape;  // pressed while dragging
        bool drags;
        const char* image;
        QList<QList<long>> selections;  // what the list is told on release
    };
    const Case cases[] = {
        {"one game", {0}, 0, false, true, "Anna - Bert", {{1001}}},
        {"two games, the second pressed", {0, 1}, 1, false, true, "Cora - Dirk (+1)", {{1001, 1002}}},
        {"a free-table row pressed", {0, 2}, 2, false, false, "", {}},
        {"nothing chosen", {}, 0, false, false, "", {}},
        {"Escape before the release", {0}, 0, true, true, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStandInList list;
        CGameListDrag drag(list);
        QWidget* viewport = list.List()->viewport();
        const QPoint start = list.RowPoint(c.pressed);
        mouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
        list.Choose(c.chosen);
        mouse(viewport, QEvent::MouseMove, start + QPoint(30, 10), Qt::LeftButton);
        EXPECT_EQ(drag.IsDragging(), c.drags);
        if (c.escape) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(list.List(), &key);
            EXPECT_FALSE(drag.IsDragging());
        }
        EXPECT_EQ(shownImage(), QString::fromUtf8(c.image));
        // Let go far from the list: no list of a document takes the games.
        mouse(viewport, QEvent::MouseButtonRelease, start + QPoint(2000, 2000), Qt::NoButton);
        EXPECT_FALSE(drag.IsDragging());
        EXPECT_EQ(list.selections, c.selections);
        EXPECT_EQ(shownImage(), QString());
    }
}

}  // namespace gamelistdraghost
