/*
 * Follows press, move and release on the viewports of the game list and the grid and makes a
 * planning command of them. A press only notes where a drag could start; a move beyond the start
 * distance begins it and fixes the dragged games; the release finds the target and calls the grid
 * edits or the round exchange. Events before that are passed on, so clicking and selecting work as
 * usual. reset() returns to the idle state and runs at each press and again before a drop is
 * carried out.
 */
#include "timeplan/ui/TimePlanDrag.h"

#include "timeplan/ui/TimeGridCtrl.h"
#include "timeplan/ui/TimePlanGridEdits.h"
#include "timeplan/ui/TimePlanHost.h"
#include "ui/CommandGuard.h"

#include "document/ZorDoc.h"
#include "timeplan/TimePlanStore.h"
#include "drawfields/RoundExchange.h"

#include <QApplication>
#include <QMouseEvent>

CTimePlanDrag::CTimePlanDrag(ITimePlanHost* view) : QObject(&view->Window()), m_view(view)
{
    view->List()->viewport()->installEventFilter(this);
    view->Grid().Ctrl()->viewport()->installEventFilter(this);
}

// Reaches both viewports through m_view, so the view and its lists must still exist here.
CTimePlanDrag::~CTimePlanDrag()
{
    m_view->List()->viewport()->removeEventFilter(this);
    m_view->Grid().Ctrl()->viewport()->removeEventFilter(this);
}

void CTimePlanDrag::reset()
{
    if (m_dragging)
        QApplication::restoreOverrideCursor();
    m_source = Source::None;
    m_dragging = false;
    m_exchangeable = false;
    m_games.clear();
}

bool CTimePlanDrag::eventFilter(QObject* watched, QEvent* event)
{
    const bool fromList = watched == m_view->List()->viewport();
    const bool fromGrid = watched == m_view->Grid().Ctrl()->viewport();
    if (!fromList && !fromGrid)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        reset();
        // Clicks with Shift or Ctrl extend the selection and therefore start no drag.
        if (mouse->button() != Qt::LeftButton || (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
            return false;
        const QPoint at = mouse->position().toPoint();
        m_pressGlobal = mouse->globalPosition().toPoint();
        if (fromList) {
            if (m_view->List()->Geometry().HitTest(at) >= 0)
                m_source = Source::List;
        } else {
            const QModelIndex index = m_view->Grid().Ctrl()->indexAt(at);
            // Column 0 holds the time, and a cell with game id 0 is empty; neither has anything to
            // drag.
            if (index.isValid() && index.column() > 0 &&
                m_view->Grid().Model().Cell(index.row(), index.column()).gameId != 0) {
                m_source = Source::Grid;
                m_fromRow = index.row();
                m_fromColumn = index.column();
            }
        }
        // The list still gets the press and can select the row; the games are read only when the
        // drag starts, after that selection.
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Once dragging, moves are swallowed so that the list does not change its selection under
        // the mouse.
        if (m_source == Source::None || !(mouse->buttons() & Qt::LeftButton) || m_dragging)
            return m_dragging;
        // A shorter way remains a click. The horizontal and vertical distances are added: with
        // Qt's default of 10, a move of 6 right and 5 down makes 11 and starts the drag.
        if ((mouse->globalPosition().toPoint() - m_pressGlobal).manhattanLength() < QApplication::startDragDistance())
            return false;
        m_dragging = true;
        if (m_source == Source::List) {
            // The rows selected when the drag starts, in list order.
            m_games = m_view->SelectedGames();
            if (m_games.isEmpty()) {
                reset();
                return false;
            }
            // Whether a drop on another game of the list may exchange rounds, as it stands now.
            CZorDoc* d = m_view->doc();
            // The store is asked only for a single game; the answer is kept until the drop.
            m_exchangeable =
                d && m_games.size() == 1 && zor::timeplan::CTimePlanStore(d).RoundsExchangeable(m_games.first());
        }
        QApplication::setOverrideCursor(Qt::DragMoveCursor);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The release after a plain click goes on to the list; releasing another button during a
        // drag cancels it.
        if (!m_dragging || mouse->button() != Qt::LeftButton) {
            reset();
            return false;
        }
        const QPoint global = mouse->globalPosition().toPoint();
        drop(global);
        return true;
    }
    default: return false;
    }
}

void CTimePlanDrag::drop(const QPoint& global)
{
    // A drop is a command of its own: a database error ends it with a message and the views re-read.
    zor::RunCommand([&] { dropAt(global); });
}

void CTimePlanDrag::dropAt(const QPoint& global)
{
    // Copied first because reset() clears them. Resetting before the command runs means that the
    // cursor and state are idle again even if it fails or shows a message.
    const Source source = m_source;
    const QList<long> games = m_games;
    const int fromRow = m_fromRow;
    const int fromColumn = m_fromColumn;
    const bool exchangeable = m_exchangeable;
    reset();
    CTimeGridCtrl* grid = m_view->Grid().Ctrl();
    // The release is reported to the viewport where the press was, so the global point is
    // converted anew for each possible target.
    const QPoint inGrid = grid->viewport()->mapFromGlobal(global);
    if (grid->viewport()->rect().contains(inGrid)) {
        const QModelIndex index = grid->indexAt(inGrid);
        if (!index.isValid())
            return;
        // Games from the list may land on any column, the time column included, and DropGames
        // receives it; a move within the grid needs a table column.
        if (source == Source::List)
            m_view->Edits().DropGames(games, index.row(), index.column());
        else if (index.column() > 0)
            m_view->Edits().MoveGame(fromRow, fromColumn, index.row(), index.column());
        return;
    }
    CRepListCtrl* list = m_view->List();
    const QPoint inList = list->viewport()->mapFromGlobal(global);
    // Only a game from the list can be dropped on the list, and only one whose rounds were found
    // exchangeable when the drag began.
    if (source == Source::List && games.size() == 1 && exchangeable && list->viewport()->rect().contains(inList)) {
        const int row = list->Geometry().HitTest(inList);
        // 0 stands for a drop beside the rows and ends without an exchange.
        const long target = row >= 0 ? long(list->GetItemData(row)) : 0;
        // A game dropped on another game of the list: the exchange of their rounds.
        CZorDoc* d = m_view->doc();
        // A game dropped on itself does nothing, and the view is rebuilt only if rounds were
        // really exchanged.
        if (d && target > 0 && target != games.first() &&
            CRoundExchange(d).FromDroppedGame(games.first(), target) == CRoundExchange::Outcome::Exchanged)
            m_view->Rebuild();
    }
}
