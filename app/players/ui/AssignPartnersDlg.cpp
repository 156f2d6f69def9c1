/*
 * Lets the user pair free players by button, by random draw or by dragging names between the
 * lists. Each action edits parallel lists in m_request, where index i holds both sides of pair i
 * and m_changed[i] tells whether it differs from the stored state; an id of 0 marks an empty side.
 * fillLists then rebuilds the trees from that data, and changed() enables OK and undo. Sorting and
 * the filter affect just the display. The layout part splits the height between free lists and
 * pairs by m_splitRatio, measured against the template's positions.
 */
#include "players/ui/AssignPartnersDlg.h"
#include "ResourceIds.h"

#include "players/PartnerDraw.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/common.h"
#include "stringids/partners.h"

#include "foundation/util/Registry.h"

#include <QApplication>
#include <QCollator>
#include <QRadioButton>
#include <QScrollBar>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

// Walks the rows from top to bottom, so the ids come in display order and OnPair makes the upper
// of two marked players the first partner.
QList<int> selectedIdsOf(QTreeWidget* list)
{
    QList<int> ids;
    if (!list)
        return ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            ids << list->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return ids;
}

// Screen coordinates, because a drag starts in one list and may end over another, whose viewport
// has its own origin.
QPoint globalOf(const QMouseEvent* e)
{
    return e->globalPosition().toPoint();
}
}  // namespace

// compType 2 picks the mixed template with its two free lists. m_request is the working state that
// gets edited, while m_opened keeps the state OnUndo goes back to.
CAssignPartnersDlg::CAssignPartnersDlg(const AssignPartnersRequest& request, QWidget* parent)
    : CResizeDlg(request.compType == 2 ? IDD_ASSIGN_MIXED : IDD_ASSIGN_DOUBLES, parent), m_request(request),
      m_opened(request)
{
    m_strSection = QStringLiteral("DialogAssignPartner");
    // The three pair lists must have equal length, as they share one index. With 5 first and 4
    // second partners the fifth entry is cut and 4 flags are made.
    m_changed = QList<bool>(qMin(m_request.pairFirst.size(), m_request.pairSecond.size()), false);
    m_request.pairFirst.resize(m_changed.size());
    m_request.pairSecond.resize(m_changed.size());
    // Names of both classes go into one map by id, so a pair row can look up either side without
    // knowing its class.
    for (int i = 0; i < qMin(request.firstIds.size(), request.firstNames.size()); ++i)
        m_names.insert(request.firstIds[i], request.firstNames[i]);
    for (int i = 0; i < qMin(request.secondIds.size(), request.secondNames.size()); ++i)
        m_names.insert(request.secondIds[i], request.secondNames[i]);
    MapCommand(IDC_AP_PAIR, [this] { OnPair(); });
    MapCommand(IDC_AP_UNPAIR, [this] { OnUnpair(); });
    MapCommand(IDC_AP_DRAW, [this] { OnDraw(); });
    MapCommand(IDC_AP_UNDO, [this] { OnUndo(); });
    MapCommand(IDC_AP_ONLY_NEW, [this] { OnOnlyNewPairs(); });
    MapCommand(IDC_AP_ALL, [this] { OnAllPairs(); });
}

// Sets up the lists, hooks the event filters, fills the lists and lays the controls out. OK and
// undo start disabled, since nothing has been changed yet; changed() enables them.
bool CAssignPartnersDlg::OnInitDialog()
{
    const bool focus = CResizeDlg::OnInitDialog();
    setWindowTitle(zor::LoadString(mixed() ? IDS_PT_ASSIGN_MIXED : IDS_PT_ASSIGN_DOUBLES));
    SetDlgItemText(IDC_AP_FREE_LABEL, zor::FormatString(IDS_PT_FREE_PLAYERS, m_request.classNames.value(0)));
    if (mixed())
        SetDlgItemText(IDC_AP_FREE2_LABEL, zor::FormatString(IDS_PT_FREE_PLAYERS, m_request.classNames.value(1)));
    if (QTreeWidget* pairs = PairList()) {
        pairs->setColumnCount(2);
        const QString partner = zor::LoadString(IDS_PT_PARTNER);
        pairs->setHeaderLabels({partner + QStringLiteral(" 1"), partner + QStringLiteral(" 2")});
        pairs->setHeaderHidden(false);
        pairs->setRootIsDecorated(false);
        pairs->setSelectionMode(QAbstractItemView::ExtendedSelection);
        pairs->header()->setSectionResizeMode(QHeaderView::Stretch);
        pairs->header()->setSectionsClickable(true);
        pairs->header()->setSortIndicatorShown(true);
        pairs->header()->setSortIndicator(0, Qt::AscendingOrder);
        connect(pairs->header(), &QHeaderView::sectionClicked, this,
                [this](int column) { OnColumnClick(IDC_AP_PAIRS, column); });
    }
    // The free lists: one column headed "Spieler ohne Doppelpartner" (Mixedpartner).
    const QString freeTitle = zor::FormatString(IDS_PT_NO_PARTNER, zor::LoadString(mixed() ? IDS_MIXED : IDS_DOUBLES));
    for (int id : mixed() ? QList<int>{IDC_AP_FREE, IDC_AP_FREE2} : QList<int>{IDC_AP_FREE}) {
        auto* free = GetDlgItem<QTreeWidget>(id);
        if (!free)
            continue;
        free->setColumnCount(1);
        free->setHeaderLabels({freeTitle});
        free->setHeaderHidden(false);
        free->setRootIsDecorated(false);
        // In mixed one player is taken from each list, so one selected row each is enough. In
        // doubles both partners come from the same list, which needs a multiple selection.
        free->setSelectionMode(mixed() ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
        free->header()->setSectionResizeMode(QHeaderView::Stretch);
        free->header()->setSectionsClickable(true);
        free->header()->setSortIndicatorShown(true);
        free->header()->setSortIndicator(0, Qt::AscendingOrder);
        connect(free->header(), &QHeaderView::sectionClicked, this,
                [this, id](int column) { OnColumnClick(id, column); });
    }
    if (auto* bar = qobject_cast<QFrame*>(GetDlgItem(IDC_AP_SPLITTER))) {
        bar->setFrameShape(QFrame::HLine);
        bar->setFrameShadow(QFrame::Sunken);
        bar->setCursor(Qt::SplitVCursor);
        bar->installEventFilter(this);
    }
    CheckRadioButton(IDC_AP_ONLY_NEW, IDC_AP_ALL, IDC_AP_ALL);
    // Mouse events of an item view arrive at its viewport, so the drag code has to filter there.
    // Key events go to the view itself, hence the separate filter on the pair list for the Delete
    // key.
    for (QAbstractItemView* list : lists())
        list->viewport()->installEventFilter(this);
    if (QTreeWidget* pairs = PairList())
        pairs->installEventFilter(this);
    fillLists();
    GetDlgItem(IDOK)->setEnabled(false);
    GetDlgItem(IDC_AP_UNDO)->setEnabled(false);
    // The dialog grows to at least 600 x 500 but is not shrunk if it is already larger.
    const QSize least = MinimumSize().expandedTo(QSize(600, 500));
    setMinimumSize(least);
    resize(size().expandedTo(least));
    // Called directly as well, so that the controls are placed even when resize() finds the size
    // unchanged and sends no event.
    ResizeControls(width(), height());
    return focus;
}

QTreeWidget* CAssignPartnersDlg::PairList() const
{
    return GetDlgItem<QTreeWidget>(IDC_AP_PAIRS);
}

// To be called after each edit of the pairs; sorting and filtering leave it out because they don't
// alter the data.
void CAssignPartnersDlg::changed()
{
    GetDlgItem(IDOK)->setEnabled(true);
    GetDlgItem(IDC_AP_UNDO)->setEnabled(true);
}

// Draws among the players who stand in no pair and appends the drawn pairs to the existing ones.
// Someone in a half pair counts as paired, so the draw leaves half pairs as they are.
void CAssignPartnersDlg::OnDraw()
{
    QSet<int> paired;
    for (int id : m_request.pairFirst)
        paired << id;
    for (int id : m_request.pairSecond)
        paired << id;
    auto freeOf = [&](const QList<int>& ids) {
        QList<int> free;
        for (int id : ids)
            if (!paired.contains(id))
                free << id;
        return free;
    };
    QList<int> free = freeOf(m_request.firstIds);
    QList<int> free2 = freeOf(m_request.secondIds);
    // A seed other than 0 makes the draw repeatable; with 0 a fresh random seed is taken.
    QRandomGenerator random(m_request.seed ? quint32(m_request.seed) : QRandomGenerator::global()->generate());
    // The second list is passed in mixed so that partners come from both classes; nullptr means
    // all come from the one list.
    for (const auto& [a, b] : players::DrawPairs(free, mixed() ? &free2 : nullptr, random))
        addPair(a, b);
    fillLists();
    // One draw; another only after "Rückgängig".
    GetDlgItem(IDC_AP_DRAW)->setEnabled(false);
    changed();
    GetDlgItem(IDCANCEL)->setFocus();
}

// Goes back to the pairs as they were when the dialog opened, not just one step. The flags are
// rebuilt and the lists cut to equal length as in the constructor, and the filter returns to all
// pairs so the restored ones are visible.
void CAssignPartnersDlg::OnUndo()
{
    m_request.pairFirst = m_opened.pairFirst;
    m_request.pairSecond = m_opened.pairSecond;
    m_changed = QList<bool>(qMin(m_request.pairFirst.size(), m_request.pairSecond.size()), false);
    m_request.pairFirst.resize(m_changed.size());
    m_request.pairSecond.resize(m_changed.size());
    m_onlyNew = false;
    CheckRadioButton(IDC_AP_ONLY_NEW, IDC_AP_ALL, IDC_AP_ALL);
    fillLists();
    // Enabled before it gets the focus below, as a disabled button can't take it.
    GetDlgItem(IDC_AP_DRAW)->setEnabled(true);
    GetDlgItem(IDOK)->setEnabled(false);
    GetDlgItem(IDC_AP_UNDO)->setEnabled(false);
    GetDlgItem(IDC_AP_DRAW)->setFocus();
}

// Rebuilds the trees from m_request. Free rows carry the person id as user data, pair rows the
// index into the pair lists. Removing a pair shifts the later indexes, so every change to the
// pairs must be followed by this call before the rows are used again.
void CAssignPartnersDlg::fillLists()
{
    QSet<int> paired;
    for (int id : m_request.pairFirst)
        paired << id;
    for (int id : m_request.pairSecond)
        paired << id;
    paired.remove(0);  // the empty side of a half pair
    auto fillFree = [&](int listId, const QList<int>& ids) {
        auto* list = GetDlgItem<QTreeWidget>(listId);
        if (!list)
            return;
        list->clear();
        // Sorted anew on each fill, so a player who becomes free again appears at the right place
        // and not at the end.
        for (int id : sortedFree(listId, ids)) {
            if (paired.contains(id))
                continue;
            auto* item = new QTreeWidgetItem(list, QStringList{m_names.value(id)});
            item->setData(0, Qt::UserRole, id);
        }
    };
    fillFree(IDC_AP_FREE, m_request.firstIds);
    if (mixed())
        fillFree(IDC_AP_FREE2, m_request.secondIds);
    if (QTreeWidget* pairs = PairList()) {
        pairs->clear();
        // With "Nur neue" the pairs still as stored stand aside.
        QList<int> rows;
        for (int i = 0; i < m_request.pairFirst.size(); ++i)
            if (!m_onlyNew || m_changed.value(i))
                rows << i;
        for (int i : sortedPairs(rows)) {
            auto* item = new QTreeWidgetItem(
                pairs, QStringList{m_names.value(m_request.pairFirst[i]), m_names.value(m_request.pairSecond[i])});
            // The index into the pair lists, not the row: sorting and the filter make the two
            // differ. With pairs 0, 1, 2 and only pair 2 changed, the filtered list shows row 0
            // with index 2.
            item->setData(0, Qt::UserRole, i);
        }
    }
}

// Needs exactly two players, in mixed one from each list with the first class's player leading;
// with fewer or more it does nothing.
void CAssignPartnersDlg::OnPair()
{
    QList<int> chosen = selectedIdsOf(GetDlgItem<QTreeWidget>(IDC_AP_FREE));
    if (mixed()) {
        const QList<int> second = selectedIdsOf(GetDlgItem<QTreeWidget>(IDC_AP_FREE2));
        if (chosen.size() != 1 || second.size() != 1)
            return;
        chosen << second.first();
    }
    if (chosen.size() != 2)
        return;
    addPair(chosen[0], chosen[1]);
    fillLists();
    changed();
}

void CAssignPartnersDlg::OnUnpair()
{
    QList<int> rows;
    if (QTreeWidget* pairs = PairList())
        for (QTreeWidgetItem* item : pairs->selectedItems())
            rows << item->data(0, Qt::UserRole).toInt();
    // Highest index first, so that a removal doesn't move those still to come. For 1 and 3,
    // removing 1 first would turn the old 3 into 2, and the second step would hit the wrong pair.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        removePair(row);
    fillLists();
    if (!rows.isEmpty())
        changed();
}

// --- Drag and drop ---------------------------------------------------------------

QList<QAbstractItemView*> CAssignPartnersDlg::lists() const
{
    QList<QAbstractItemView*> out;
    const QList<int> ids =
        mixed() ? QList<int>{IDC_AP_FREE, IDC_AP_FREE2, IDC_AP_PAIRS} : QList<int>{IDC_AP_FREE, IDC_AP_PAIRS};
    for (int id : ids)
        if (auto* list = qobject_cast<QAbstractItemView*>(GetDlgItem(id)))
            out << list;
    return out;
}

// Tells which list a filtered event belongs to; nullptr for objects that are no list viewport,
// such as the splitter or the pair list itself.
QWidget* CAssignPartnersDlg::listOfViewport(QObject* viewport) const
{
    for (QAbstractItemView* list : lists())
        if (list->viewport() == viewport)
            return list;
    return nullptr;
}

// Finds the drop target by position, because during a drag the mouse events keep going to the
// viewport where the button was pressed.
QWidget* CAssignPartnersDlg::listAt(const QPoint& global) const
{
    for (QAbstractItemView* list : lists())
        if (list->isVisible() && list->viewport()->rect().contains(list->viewport()->mapFromGlobal(global)))
            return list;
    return nullptr;
}

// Runs the Delete key, the splitter and the drag. A drag goes from press (source noted) through
// move (started past the drag distance) to release (dropped). Events not consumed go on to the
// base class, so normal clicks still select rows.
bool CAssignPartnersDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PairList() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        OnDeletePairs();
        return true;
    }
    if (watched == GetDlgItem(IDC_AP_SPLITTER) && splitterEvent(event))
        return true;
    QWidget* list = listOfViewport(watched);
    if (!list)
        return CDialog::eventFilter(watched, event);
    auto* view = static_cast<QAbstractItemView*>(list);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            break;
        const QModelIndex index = view->indexAt(e->position().toPoint());
        // Drops whatever is left of an earlier drag before a new source is noted. A press on the
        // empty area thus leaves no source, and later moves start nothing.
        endDrag();
        if (index.isValid()) {
            m_dragSource = list;
            m_dragRow = index.row();
            // In the pair list the column tells which partner is being dragged.
            m_dragColumn = index.column();
            m_dragStart = globalOf(e);
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!m_dragSource || !(e->buttons() & Qt::LeftButton))
            break;
        // Below the system's drag distance the movement still counts as a click, so a slightly
        // shaky click doesn't start a drag.
        if (!m_dragging && (globalOf(e) - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            // The image is the dragged player's name.
            const QString text = view->model()->index(m_dragRow, m_dragColumn).data().toString();
            if (text.isEmpty()) {
                endDrag();  // the empty side of a half pair carries nobody
                return true;
            }
            // Set along with the override cursor; endDrag uses this flag to take the cursor back
            // exactly once.
            m_dragging = true;
            m_dragImage = new QLabel(text, this, Qt::ToolTip);
            m_dragImage->setFrameShape(QFrame::Box);
            m_dragImage->adjustSize();
            QApplication::setOverrideCursor(Qt::DragMoveCursor);
        }
        if (m_dragging) {
            scrollWhileDragging(globalOf(e));
            if (m_dragImage) {
                // The offset keeps the name beside the cursor, not under it.
                m_dragImage->move(globalOf(e) + QPoint(12, 8));
                m_dragImage->show();
            }
            return true;  // no rubber band while dragging
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !m_dragSource)
            break;
        const bool dragging = m_dragging;
        // Must come before endDrag, which resets the source, row and column that drop reads. The
        // flag is copied beforehand because endDrag clears it too.
        if (dragging)
            drop(listAt(globalOf(e)), globalOf(e));
        endDrag();
        // A release that ended a drag is kept from the list; one without a drag is passed on as an
        // ordinary click.
        if (dragging)
            return true;
        break;
    }
    default: break;
    }
    return CDialog::eventFilter(watched, event);
}

// Can be called at any time, also without a drag. The cursor is restored before m_dragging is
// cleared, because override cursors are stacked and each set needs one restore.
void CAssignPartnersDlg::endDrag()
{
    if (m_dragging)
        QApplication::restoreOverrideCursor();
    delete m_dragImage;
    m_dragImage = nullptr;
    m_dragSource = nullptr;
    m_dragRow = -1;
    m_dragColumn = 0;
    m_dragging = false;
}

// Sorts out the direction: onto the pair list a free player joins a pair, from the pair list a
// partner becomes free. A drop outside the lists, back on the source or from one free list to the
// other changes nothing, and so does one the helpers refuse.
void CAssignPartnersDlg::drop(QWidget* target, const QPoint& global)
{
    QTreeWidget* pairs = PairList();
    if (!target || !m_dragSource || target == m_dragSource)
        return;
    bool done = false;
    if (target == pairs) {
        auto* from = qobject_cast<QTreeWidget*>(m_dragSource);
        QTreeWidgetItem* item = from ? from->topLevelItem(m_dragRow) : nullptr;
        if (!item)
            return;
        // The row is -1 below the last pair, which dropOnPairs takes as a request for a new pair.
        const int row = pairs->indexAt(pairs->viewport()->mapFromGlobal(global)).row();
        done = dropOnPairs(item->data(0, Qt::UserRole).toInt(), mixed() && from == GetDlgItem(IDC_AP_FREE2), row);
    } else if (m_dragSource == pairs) {
        done = dropOnFree(target, m_dragRow, m_dragColumn);
    }
    if (!done)
        return;
    fillLists();
    changed();
}

// Fills the empty side of the half pair at row, or else starts a new half pair. Returns false when
// nothing was changed, so that drop leaves the lists and buttons alone.
bool CAssignPartnersDlg::dropOnPairs(int person, bool fromSecondList, int row)
{
    QTreeWidget* pairs = PairList();
    QTreeWidgetItem* item = row >= 0 && pairs ? pairs->topLevelItem(row) : nullptr;
    const int index = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (index >= 0 && index < m_request.pairFirst.size() &&
        (m_request.pairFirst[index] == 0 || m_request.pairSecond[index] == 0)) {
        int& first = m_request.pairFirst[index];
        int& second = m_request.pairSecond[index];
        // In doubles the sides are equal, so the player takes whichever is empty: person 7 dropped
        // on (0, 4) gives (7, 4), on (4, 0) gives (4, 7).
        if (!mixed()) {
            (first == 0 ? first : second) = person;
            m_changed[index] = true;
            return true;
        }
        // In mixed each side belongs to one class: the wrong list changes nothing.
        int& side = fromSecondList ? second : first;
        if (side != 0)
            return false;
        side = person;
        m_changed[index] = true;
        return true;
    }
    // On a complete pair or below the pairs: a new pair.
    const bool second = mixed() && fromSecondList;
    // The 0 keeps the side of the other class open: in mixed, person 7 from the second list
    // becomes (0, 7), from the first (7, 0).
    addPair(second ? 0 : person, second ? person : 0);
    return true;
}

// Takes one partner out of a pair. Dragging column 1 of (5, 9) leaves the half pair (5, 0);
// dragging 5 out as well removes the pair. The person reappears as free once fillLists no longer
// finds the id in a pair.
bool CAssignPartnersDlg::dropOnFree(QWidget* target, int row, int column)
{
    QTreeWidgetItem* item = PairList() ? PairList()->topLevelItem(row) : nullptr;
    const int index = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (index < 0 || index >= m_request.pairFirst.size())
        return false;
    // Doubles go back to the one free list; in mixed each column to its class's list.
    const QWidget* home = GetDlgItem(mixed() && column == 1 ? IDC_AP_FREE2 : IDC_AP_FREE);
    if (target != home)
        return false;
    int& side = column == 1 ? m_request.pairSecond[index] : m_request.pairFirst[index];
    if (side == 0)
        return false;
    side = 0;
    m_changed[index] = true;
    // side refers into the list and must not be used after removePair, which moves the entries.
    if (m_request.pairFirst[index] == 0 && m_request.pairSecond[index] == 0)
        removePair(index);
    return true;
}

// Lets a drag reach pairs outside the visible part. Scrolling happens just while the cursor is
// within the list's width, so dragging past the side of it doesn't move the rows.
void CAssignPartnersDlg::scrollWhileDragging(const QPoint& global)
{
    QTreeWidget* pairs = PairList();
    if (!pairs)
        return;
    const QPoint at = pairs->viewport()->mapFromGlobal(global);
    if (at.x() < 0 || at.x() >= pairs->viewport()->width())
        return;
    // One row per move while the cursor is above or below the list.
    if (at.y() < 0)
        pairs->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (at.y() >= pairs->viewport()->height())
        pairs->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

// Appends to all three lists together to keep their indexes in step; 0 stands for an open side.
// The new pair is flagged as changed and so shows under the filter for new pairs.
void CAssignPartnersDlg::addPair(int first, int second)
{
    m_request.pairFirst << first;
    m_request.pairSecond << second;
    m_changed << true;
}

// index must be valid, and the entry goes from all three lists. Indexes above it drop by one.
void CAssignPartnersDlg::removePair(int index)
{
    m_request.pairFirst.removeAt(index);
    m_request.pairSecond.removeAt(index);
    m_changed.removeAt(index);
}

// --- Filter and sorting ------------------------------------------------------------

void CAssignPartnersDlg::OnOnlyNewPairs()
{
    if (m_onlyNew)
        return;
    m_onlyNew = true;
    fillLists();
}

void CAssignPartnersDlg::OnAllPairs()
{
    if (!m_onlyNew)
        return;
    m_onlyNew = false;
    fillLists();
}

// A first click on a column sorts ascending, a repeated click on the same one turns the order
// round. Column 1, column 1, column 0 gives ascending, descending, ascending. A click in another
// list in between also starts over with ascending.
void CAssignPartnersDlg::OnColumnClick(int listId, int column)
{
    Sort sort;
    sort.column = column;
    if (listId == m_lastSortList && column == m_lastSortColumn)
        sort.descending = !m_sort.value(listId).descending;
    m_sort.insert(listId, sort);
    m_lastSortList = listId;
    m_lastSortColumn = column;
    if (auto* list = GetDlgItem<QTreeWidget>(listId))
        list->header()->setSortIndicator(column, sort.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    fillLists();
}

namespace {
// Orders keys, person ids or pair indexes, by the text found for each, with the collator's
// language rules and regardless of case. Being stable, it leaves equal names in their previous
// order.
template <class Text> void sortByText(QList<int>& keys, bool descending, Text text)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(keys.begin(), keys.end(), [&](int a, int b) {
        const int c = collator.compare(text(a), text(b));
        // Descending swaps the comparison and stays strict; a negated "less" would report equal
        // names as ordered both ways, which std::stable_sort doesn't allow.
        return descending ? c > 0 : c < 0;
    });
}
}  // namespace

QList<int> CAssignPartnersDlg::sortedFree(int listId, QList<int> ids) const
{
    sortByText(ids, m_sort.value(listId).descending, [this](int id) { return m_names.value(id); });
    return ids;
}

// Sorts the indexes only, so the pair lists keep their own order. The name of the clicked column's
// partner decides.
QList<int> CAssignPartnersDlg::sortedPairs(QList<int> rows) const
{
    const Sort sort = m_sort.value(IDC_AP_PAIRS);
    const QList<int>& side = sort.column == 1 ? m_request.pairSecond : m_request.pairFirst;
    sortByText(rows, sort.descending, [&](int row) { return m_names.value(side.value(row)); });
    return rows;
}

// --- Splitter and layout -------------------------------------------------------------

bool CAssignPartnersDlg::splitterEvent(QEvent* event)
{
    auto* bar = GetDlgItem(IDC_AP_SPLITTER);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        m_splitting = true;
        return true;
    case QEvent::MouseMove:
        if (!m_splitting)
            return false;
        // The event position is relative to the bar, which itself moves along, so it is mapped to
        // the dialog first.
        MoveSplitter(bar->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint()).y());
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_splitting || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        m_splitting = false;
        return true;
    default: return false;
    }
}

// Turns a height in the dialog into a percentage for the upper lists, then lays everything out by
// it. With listTop 40, band 60 and 400 available, y = 270 gives 270 - 40 - 30 = 200, that is 50
// percent; y = 50 gives -5, raised to 10.
void CAssignPartnersDlg::MoveSplitter(int y)
{
    noteLayout();
    const int bottom = height() - m_layout.buttonsBottom - m_layout.margin;
    const int available = bottom - m_layout.listTop - m_layout.band;
    if (available <= 0)
        return;
    // Half the band is taken off so that the middle of the gap between the lists follows the
    // cursor.
    const int upper = y - m_layout.listTop - m_layout.band / 2;
    // Each list keeps a tenth of the height.
    m_splitRatio = std::clamp(upper * 100 / available, 10, 90);
    ResizeControls(width(), height());
}

void CAssignPartnersDlg::SavePlacement()
{
    CResizeDlg::SavePlacement();
    CRegistry().WriteProfileInt(m_strSection, QStringLiteral("SplitRatio"), m_splitRatio);
}

void CAssignPartnersDlg::LoadPlacement(zor::shell::WinRect* rect)
{
    // Clamped like a dragged splitter, so a stored value out of range can't squeeze a list away;
    // 50 applies when nothing is stored.
    m_splitRatio = std::clamp(int(CRegistry().GetProfileInt(m_strSection, QStringLiteral("SplitRatio"), 50)), 10, 90);
    CResizeDlg::LoadPlacement(rect);
}

// The template's places, taken once before the first resize.
void CAssignPartnersDlg::noteLayout()
{
    if (m_layout.noted)
        return;
    QWidget* label = GetDlgItem(IDC_AP_FREE_LABEL);
    QWidget* free = GetDlgItem(IDC_AP_FREE);
    QWidget* pairs = GetDlgItem(IDC_AP_PAIRS);
    QWidget* button = GetDlgItem(IDOK);
    if (!label || !free || !pairs || !button)
        return;
    // The distances to the right and bottom edges are measured against the template's size where
    // it is known, as the dialog itself may already be larger.
    const QSize size = MinimumSize().isValid() && !MinimumSize().isEmpty() ? MinimumSize() : this->size();
    m_layout.noted = true;
    m_layout.margin = label->x();
    m_layout.labelTop = label->y();
    m_layout.labelHeight = label->height();
    m_layout.listTop = free->y();
    const int freeBottom = free->y() + free->height();
    m_layout.band = pairs->y() - freeBottom;
    // Measured from the lower edge of the free list, so the radio buttons and splitter move with
    // it when the ratio changes.
    auto offset = [&](int id) { return GetDlgItem(id) ? GetDlgItem(id)->y() - freeBottom : 0; };
    m_layout.allY = offset(IDC_AP_ALL);
    m_layout.onlyNewY = offset(IDC_AP_ONLY_NEW);
    m_layout.splitterY = offset(IDC_AP_SPLITTER);
    m_layout.buttonsBottom = size.height() - button->y();
    // Buttons in the right half keep their distance to the right edge: x = 500 at width 600 notes
    // 100, which puts the button at 700 when the dialog is 800 wide. The others keep their x.
    for (int id : {IDC_AP_PAIR, IDC_AP_UNPAIR, IDC_AP_DRAW, IDC_AP_UNDO, IDOK, IDCANCEL})
        if (QWidget* b = GetDlgItem(id); b && b->x() > size.width() / 2)
            m_layout.buttonRight.insert(id, size.width() - b->x());
}

// Places everything from the noted template distances and not from current positions, so repeated
// resizing adds up no rounding errors.
void CAssignPartnersDlg::ResizeControls(int cx, int cy)
{
    noteLayout();
    if (!m_layout.noted)
        return;
    const int m = m_layout.margin;
    // Three margins: left, between and right. For cx = 600 and m = 10 each half is 285, the second
    // starts at 305 and ends at 590.
    const int half = (cx - 3 * m) / 2;
    auto place = [this](int id, int x, int y, int w, int h) {
        if (QWidget* c = GetDlgItem(id))
            c->setGeometry(x, y, qMax(w, 1), qMax(h, 1));
    };
    auto moveTo = [this](int id, int x, int y) {
        // A negative x means the control keeps its horizontal place.
        if (QWidget* c = GetDlgItem(id))
            c->move(x < 0 ? c->x() : x, y);
    };
    place(IDC_AP_FREE_LABEL, m, m_layout.labelTop, half, m_layout.labelHeight);
    if (mixed())
        place(IDC_AP_FREE2_LABEL, 2 * m + half, m_layout.labelTop, half, m_layout.labelHeight);
    const int buttonsTop = cy - m_layout.buttonsBottom;
    const int available = qMax(buttonsTop - m - m_layout.listTop - m_layout.band, 2);
    const int upper = available * m_splitRatio / 100;
    // The rest and not a second percentage, so no pixel is lost: 333 at 50 percent gives 166 and
    // 167.
    const int lower = available - upper;
    const int top = m_layout.listTop;
    if (mixed()) {
        place(IDC_AP_FREE, m, top, half, upper);
        place(IDC_AP_FREE2, 2 * m + half, top, half, upper);
    } else {
        place(IDC_AP_FREE, m, top, cx - 2 * m, upper);
    }
    const int freeBottom = top + upper;
    moveTo(IDC_AP_ALL, -1, freeBottom + m_layout.allY);
    moveTo(IDC_AP_ONLY_NEW, -1, freeBottom + m_layout.onlyNewY);
    if (QWidget* bar = GetDlgItem(IDC_AP_SPLITTER))
        place(IDC_AP_SPLITTER, bar->x(), freeBottom + m_layout.splitterY, cx - m - bar->x(), bar->height());
    place(IDC_AP_PAIRS, m, freeBottom + m_layout.band, cx - 2 * m, lower);
    for (int id : {IDC_AP_PAIR, IDC_AP_UNPAIR, IDC_AP_DRAW, IDC_AP_UNDO, IDOK, IDCANCEL})
        moveTo(id, m_layout.buttonRight.contains(id) ? cx - m_layout.buttonRight.value(id) : -1, buttonsTop);
}

// The Delete key's way to OnUnpair, with a question first; the button unpairs without asking.
void CAssignPartnersDlg::OnDeletePairs()
{
    QTreeWidget* pairs = PairList();
    if (!pairs || pairs->selectedItems().isEmpty())
        return;
    const QString word = zor::LoadString(mixed() ? IDS_MIXED : IDS_DOUBLES);
    if (AfxMessageBox(zor::FormatString(IDS_PT_DELETE_PAIRS, word), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    OnUnpair();
}

void CAssignPartnersDlg::OnOK()
{
    CResizeDlg::OnOK();
}

void RegisterAssignPartnersDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<AssignPartnersRequest>([](AssignPartnersRequest& r) {
        CAssignPartnersDlg dlg(r, AfxGetMainWnd());
        const int result = dlg.DoModal();
        // The caller's request takes the result on OK alone; after Cancel it still holds the pairs
        // it came with.
        if (result == IDOK)
            r = dlg.Result();
        return result;
    });
}
