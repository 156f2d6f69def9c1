#include "players/ui/AssignPartnersDlg.h"
#include "ResourceIds.h"

#include "players/PartnerDraw.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/common.h"
#include "stringids/partners.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

QList<int> selectedIdsOf(QListWidget* list)
{
    QList<int> ids;
    if (!list)
        return ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

QPoint globalOf(const QMouseEvent* e)
{
    return e->globalPosition().toPoint();
}
}  // namespace

CAssignPartnersDlg::CAssignPartnersDlg(const AssignPartnersRequest& request, QWidget* parent)
    : CDialog(request.compType == 2 ? IDD_ASSIGN_MIXED : IDD_ASSIGN_DOUBLES, parent), m_request(request),
      m_opened(request)
{
    for (int i = 0; i < qMin(request.firstIds.size(), request.firstNames.size()); ++i)
        m_names.insert(request.firstIds[i], request.firstNames[i]);
    for (int i = 0; i < qMin(request.secondIds.size(), request.secondNames.size()); ++i)
        m_names.insert(request.secondIds[i], request.secondNames[i]);
    MapCommand(IDC_AP_PAIR, [this] { OnPair(); });
    MapCommand(IDC_AP_UNPAIR, [this] { OnUnpair(); });
    MapCommand(IDC_AP_DRAW, [this] { OnDraw(); });
    MapCommand(IDC_AP_UNDO, [this] { OnUndo(); });
}

bool CAssignPartnersDlg::OnInitDialog()
{
    const bool focus = CDialog::OnInitDialog();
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
    }
    for (QAbstractItemView* list : lists())
        list->viewport()->installEventFilter(this);
    if (QTreeWidget* pairs = PairList())
        pairs->installEventFilter(this);
    fillLists();
    GetDlgItem(IDOK)->setEnabled(false);
    GetDlgItem(IDC_AP_UNDO)->setEnabled(false);
    return focus;
}

QTreeWidget* CAssignPartnersDlg::PairList() const
{
    return GetDlgItem<QTreeWidget>(IDC_AP_PAIRS);
}

void CAssignPartnersDlg::changed()
{
    GetDlgItem(IDOK)->setEnabled(true);
    GetDlgItem(IDC_AP_UNDO)->setEnabled(true);
}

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
    QRandomGenerator random(m_request.seed ? quint32(m_request.seed) : QRandomGenerator::global()->generate());
    for (const auto& [a, b] : players::DrawPairs(free, mixed() ? &free2 : nullptr, random)) {
        m_request.pairFirst << a;
        m_request.pairSecond << b;
    }
    fillLists();
    // One draw; another only after "Rückgängig".
    GetDlgItem(IDC_AP_DRAW)->setEnabled(false);
    changed();
    GetDlgItem(IDCANCEL)->setFocus();
}

void CAssignPartnersDlg::OnUndo()
{
    m_request.pairFirst = m_opened.pairFirst;
    m_request.pairSecond = m_opened.pairSecond;
    fillLists();
    GetDlgItem(IDC_AP_DRAW)->setEnabled(true);
    GetDlgItem(IDOK)->setEnabled(false);
    GetDlgItem(IDC_AP_UNDO)->setEnabled(false);
    GetDlgItem(IDC_AP_DRAW)->setFocus();
}

void CAssignPartnersDlg::fillLists()
{
    QSet<int> paired;
    for (int id : m_request.pairFirst)
        paired << id;
    for (int id : m_request.pairSecond)
        paired << id;
    paired.remove(0);  // the empty side of a half pair
    auto fillFree = [&](int listId, const QList<int>& ids) {
        auto* list = GetDlgItem<QListWidget>(listId);
        if (!list)
            return;
        list->clear();
        for (int id : ids) {
            if (paired.contains(id))
                continue;
            auto* item = new QListWidgetItem(m_names.value(id), list);
            item->setData(Qt::UserRole, id);
        }
    };
    fillFree(IDC_AP_FREE, m_request.firstIds);
    if (mixed())
        fillFree(IDC_AP_FREE2, m_request.secondIds);
    if (QTreeWidget* pairs = PairList()) {
        pairs->clear();
        for (int i = 0; i < m_request.pairFirst.size(); ++i) {
            auto* item = new QTreeWidgetItem(
                pairs, QStringList{m_names.value(m_request.pairFirst[i]), m_names.value(m_request.pairSecond[i])});
            item->setData(0, Qt::UserRole, i);
        }
    }
}

void CAssignPartnersDlg::OnPair()
{
    QList<int> chosen = selectedIdsOf(GetDlgItem<QListWidget>(IDC_AP_FREE));
    if (mixed()) {
        const QList<int> second = selectedIdsOf(GetDlgItem<QListWidget>(IDC_AP_FREE2));
        if (chosen.size() != 1 || second.size() != 1)
            return;
        chosen << second.first();
    }
    if (chosen.size() != 2)
        return;
    m_request.pairFirst << chosen[0];
    m_request.pairSecond << chosen[1];
    fillLists();
    changed();
}

void CAssignPartnersDlg::OnUnpair()
{
    QList<int> rows;
    if (QTreeWidget* pairs = PairList())
        for (QTreeWidgetItem* item : pairs->selectedItems())
            rows << item->data(0, Qt::UserRole).toInt();
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        m_request.pairFirst.removeAt(row);
        m_request.pairSecond.removeAt(row);
    }
    fillLists();
    if (!rows.isEmpty())
        changed();
}

// --- Drag and drop ---------------------------------------------------------------

QList<QAbstractItemView*> CAssignPartnersDlg::lists() const
{
    QList<QAbstractItemView*> out;
    const QList<int> ids = mixed() ? QList<int>{IDC_AP_FREE, IDC_AP_FREE2, IDC_AP_PAIRS}
                                   : QList<int>{IDC_AP_FREE, IDC_AP_PAIRS};
    for (int id : ids)
        if (auto* list = qobject_cast<QAbstractItemView*>(GetDlgItem(id)))
            out << list;
    return out;
}

QWidget* CAssignPartnersDlg::listOfViewport(QObject* viewport) const
{
    for (QAbstractItemView* list : lists())
        if (list->viewport() == viewport)
            return list;
    return nullptr;
}

QWidget* CAssignPartnersDlg::listAt(const QPoint& global) const
{
    for (QAbstractItemView* list : lists())
        if (list->isVisible() && list->viewport()->rect().contains(list->viewport()->mapFromGlobal(global)))
            return list;
    return nullptr;
}

bool CAssignPartnersDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PairList() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        OnDeletePairs();
        return true;
    }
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
        endDrag();
        if (index.isValid()) {
            m_dragSource = list;
            m_dragRow = index.row();
            m_dragColumn = index.column();
            m_dragStart = globalOf(e);
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!m_dragSource || !(e->buttons() & Qt::LeftButton))
            break;
        if (!m_dragging && (globalOf(e) - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            // The image is the dragged player's name.
            const QString text = view->model()->index(m_dragRow, m_dragColumn).data().toString();
            if (text.isEmpty()) {
                endDrag();  // the empty side of a half pair carries nobody
                return true;
            }
            m_dragging = true;
            m_dragImage = new QLabel(text, this, Qt::ToolTip);
            m_dragImage->setFrameShape(QFrame::Box);
            m_dragImage->adjustSize();
            QApplication::setOverrideCursor(Qt::DragMoveCursor);
        }
        if (m_dragging) {
            if (m_dragImage) {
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
        if (dragging)
            drop(listAt(globalOf(e)), globalOf(e));
        endDrag();
        if (dragging)
            return true;
        break;
    }
    default:
        break;
    }
    return CDialog::eventFilter(watched, event);
}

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

void CAssignPartnersDlg::drop(QWidget* target, const QPoint& global)
{
    QTreeWidget* pairs = PairList();
    if (!target || !m_dragSource || target == m_dragSource)
        return;
    bool done = false;
    if (target == pairs) {
        auto* from = qobject_cast<QListWidget*>(m_dragSource);
        QListWidgetItem* item = from ? from->item(m_dragRow) : nullptr;
        if (!item)
            return;
        const int row = pairs->indexAt(pairs->viewport()->mapFromGlobal(global)).row();
        done = dropOnPairs(item->data(Qt::UserRole).toInt(), mixed() && from == GetDlgItem(IDC_AP_FREE2), row);
    } else if (m_dragSource == pairs) {
        auto* to = qobject_cast<QListWidget*>(target);
        done = to && dropOnFree(to, m_dragRow, m_dragColumn);
    }
    if (!done)
        return;
    fillLists();
    changed();
}

bool CAssignPartnersDlg::dropOnPairs(int person, bool fromSecondList, int row)
{
    QTreeWidget* pairs = PairList();
    QTreeWidgetItem* item = row >= 0 && pairs ? pairs->topLevelItem(row) : nullptr;
    const int index = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (index >= 0 && index < m_request.pairFirst.size() &&
        (m_request.pairFirst[index] == 0 || m_request.pairSecond[index] == 0)) {
        int& first = m_request.pairFirst[index];
        int& second = m_request.pairSecond[index];
        if (!mixed()) {
            (first == 0 ? first : second) = person;
            return true;
        }
        // In mixed each side belongs to one class: the wrong list changes nothing.
        int& side = fromSecondList ? second : first;
        if (side != 0)
            return false;
        side = person;
        return true;
    }
    // On a complete pair or below the pairs: a new pair.
    const bool second = mixed() && fromSecondList;
    m_request.pairFirst << (second ? 0 : person);
    m_request.pairSecond << (second ? person : 0);
    return true;
}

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
    if (m_request.pairFirst[index] == 0 && m_request.pairSecond[index] == 0) {
        m_request.pairFirst.removeAt(index);
        m_request.pairSecond.removeAt(index);
    }
    return true;
}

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
    EndDialog(IDOK);
}

void RegisterAssignPartnersDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<AssignPartnersRequest>([](AssignPartnersRequest& r) {
        CAssignPartnersDlg dlg(r, AfxGetMainWnd());
        const int result = dlg.DoModal();
        if (result == IDOK)
            r = dlg.Result();
        return result;
    });
}
