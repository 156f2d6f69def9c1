/*
 * An event filter turns mouse events of the list's viewport into a drag of the selected games. A
 * press remembers the row, a move past the start distance calls begin, further moves scroll the
 * lists and carry the image, and the release calls drop. Escape, which reaches the list and not
 * its viewport, calls cancel. The drag's state lives in the members between these events, and drop
 * copies what it needs before cancel clears it.
 */
#include "games/ui/GameListDrag.h"

#include "games/CallFromList.h"
#include "games/GameColumns.h"
#include "games/GameDragScroll.h"
#include "games/ui/GameListDropping.h"
#include "games/ui/GameListHost.h"
#include "games/ui/GameListPane.h"

#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "ui/CommandGuard.h"
#include "ui/View.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

using namespace gamelist;

namespace {

// Where a point (global coordinates) lies against a list's rows.
DragSpot dragSpotOf(CRepListCtrl* list, const QPoint& global)
{
    // Height is tested before width, so a point past a corner counts as above or below: in a
    // viewport 200 wide, (250, -5) is Above, not Beside.
    QWidget* viewport = list->viewport();
    const QPoint p = viewport->mapFromGlobal(global);
    if (p.y() < 0)
        return DragSpot::Above;
    if (p.y() >= viewport->height())
        return DragSpot::Below;
    if (p.x() < 0 || p.x() >= viewport->width())
        return DragSpot::Beside;
    return list->Geometry().HitTest(p) >= 0 ? DragSpot::Row : DragSpot::FreeArea;
}

void scrollListByRow(CRepListCtrl* list, int direction)
{
    // Moves one row per call; direction 0 does nothing. Going down, top plus the page size is the
    // first row below the page: with top 5 and 10 rows per page, row 15 is brought into view,
    // provided it exists.
    const int top = list->Geometry().GetTopIndex();
    if (direction < 0 && top > 0)
        list->Geometry().EnsureVisible(top - 1, false);
    else if (direction > 0 && top + list->Geometry().GetCountPerPage() < list->GetItemCount())
        list->Geometry().EnsureVisible(top + list->Geometry().GetCountPerPage(), false);
}

}  // namespace

// The host's window is the QObject parent and deletes this object. Two filters are needed because
// mouse events go to the viewport and key events to the list.
CGameListDrag::CGameListDrag(IGameListHost& host) : QObject(&host.Window()), m_host(host)
{
    host.List()->viewport()->installEventFilter(this);
    host.List()->installEventFilter(this);
}

CGameListDrag::~CGameListDrag()
{
    // The image has no parent widget, so it is deleted here; a null pointer is harmless.
    delete m_image.data();
}

// Returning true keeps an event from the list. Presses are passed on, so the list still selects
// rows; moves during a drag are not.
bool CGameListDrag::eventFilter(QObject* watched, QEvent* event)
{
    CRepListCtrl* list = m_host.List();
    if (watched == list && event->type() == QEvent::KeyPress && m_dragging &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    if (watched != list->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressPos = mouse->position().toPoint();
            int column = -1;
            // A negative row means the press hit no row, and the move handler then starts no drag.
            m_pressRow = list->Geometry().SubItemHitTest(m_pressPos, &column);
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_dragging) {
            scrollWhileDragging(mouse->globalPosition().toPoint());
            if (m_image)
                m_image->move(mouse->globalPosition().toPoint() - m_hotSpot);
            return true;
        }
        // manhattanLength adds both distances: with a start distance of 10, a press at (100, 50)
        // and a move to (104, 55) gives 9 and waits, while (105, 55) gives 10 and begins.
        if ((mouse->buttons() & Qt::LeftButton) && m_pressRow >= 0 && !list->IsEditing() &&
            (mouse->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            begin(mouse->globalPosition().toPoint());
            // begin may refuse; the move then goes on to the list.
            return m_dragging;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Cleared on the release of any button, so a later move cannot start a drag from an old
        // press.
        m_pressRow = -1;
        if (!m_dragging || mouse->button() != Qt::LeftButton)
            return false;
        drop(mouse->globalPosition().toPoint());
        return true;
    }
    default: return false;
    }
}

void CGameListDrag::begin(const QPoint& global)
{
    CRepListCtrl* list = m_host.List();
    m_dragged = m_host.SelectedGames();
    // A free-table row is not a game: nothing to drag.
    if (m_dragged.isEmpty() || list->GetItemData(m_pressRow) == 0)
        return;
    m_dragging = true;
    m_dragRow = m_pressRow;
    m_dragTop = list->verticalScrollBar()->value();
    CZorDoc* doc = m_host.Doc();
    // Asked once here and kept for the drag, since every mouse move needs the answer.
    m_dragInList = m_host.Kind() == Callable && m_dragged.size() == 1 && doc &&
                   CCallFromList(doc).CanSwapRounds(m_dragged.first());
    // The image shows both sides of the game under the mouse.
    const QString text =
        m_host.CellOf(m_dragRow, ColSide1) + QStringLiteral(" - ") + m_host.CellOf(m_dragRow, ColSide2);
    // Created at the first drag, then only hidden and shown again.
    if (!m_image) {
        m_image = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_image->setStyleSheet(QStringLiteral("QLabel { border: 1px solid gray; background: #ffffe1; padding: 2px; }"));
    }
    // With three games dragged, the text of the game under the mouse is followed by " (+2)".
    m_image->setText(m_dragged.size() > 1 ? text + QStringLiteral(" (+%1)").arg(m_dragged.size() - 1) : text);
    m_image->adjustSize();
    // The negative hot spot puts the image right of and below the mouse: at height 20 it is (-12,
    // -10), so a mouse at (300, 200) places the corner at (312, 210).
    m_hotSpot = QPoint(-12, -m_image->height() / 2);
    m_image->move(global - m_hotSpot);
    m_image->show();
}

void CGameListDrag::scrollWhileDragging(const QPoint& global)
{
    const int partner = DragPartnerList(m_host.Kind());
    if (partner < 0)
        return;
    // The point where the image stands.
    const QPoint at = global - m_hotSpot;
    CRepListCtrl* list = m_host.List();
    IGameListHost* other = m_host.Pane().ListOf(ListKind(partner));
    // A partner list that is not there counts as Beside.
    const DragSpot inOther = other ? dragSpotOf(other->List(), at) : DragSpot::Beside;
    const DragScroll s = ScrollWhileDragging(m_host.Kind(), m_dragInList, dragSpotOf(list, at), inOther);
    if (s.restore && list->verticalScrollBar()->value() != m_dragTop) {
        list->verticalScrollBar()->setValue(m_dragTop);
        list->viewport()->update();
    }
    scrollListByRow(list, s.source);
    if (other)
        scrollListByRow(other->List(), s.other);
}

// Also the common reset at the start of drop. The image is hidden, not deleted, so the next drag
// can use it.
void CGameListDrag::cancel()
{
    m_dragging = false;
    m_dragRow = -1;
    m_dragged.clear();
    if (m_image)
        m_image->hide();
}

void CGameListDrag::drop(const QPoint& global)
{
    // Copied first, because cancel empties both members. The drag is over before the drop runs, so
    // anything it opens does not find a drag still active.
    const QList<long> dragged = m_dragged;
    const int dragRow = m_dragRow;
    cancel();
    // The list under the mouse: this one or a sibling of the same document.
    for (IGameListHost* target : m_host.Pane().Lists()) {
        QWidget* viewport = target->List()->viewport();
        const QPoint p = viewport->mapFromGlobal(global);
        if (!viewport->rect().contains(p))
            continue;
        int column = -1;
        // A negative row stands for the list's free area and is handed on as such.
        const int row = target->List()->Geometry().SubItemHitTest(p, &column);
        // A drop is a command of its own: a database error ends it with a message and the lists re-read.
        zor::RunCommand([&] { gamelist::DropGames(m_host, target, row, dragged, dragRow); });
        return;
    }
    // Anywhere else: the drag just ends, the rows stay selected.
    m_host.SelectGames(dragged);
}
