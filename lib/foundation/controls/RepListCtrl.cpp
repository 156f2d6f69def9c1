#include "foundation/controls/RepListCtrl.h"

#include "foundation/controls/Checkbox.h"
#include "foundation/controls/EditEx.h"
#include "foundation/controls/RepHeaderCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "foundation/controls/RepRowPainter.h"
#include "ui/CommandGuard.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/SysColors.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

CRepListCtrl::CRepListCtrl(QWidget* parent) : CListCtrl(parent), m_openRow(*this), m_tips(*this), m_clicks(*model())
{
    m_header = new CRepHeaderCtrl(this);
    setHeaderCtrl(m_header);
    connect(this, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) { m_clicks.SelectionChanged(info); });
    // Editors follow the columns when they are resized or moved.
    const auto place = [this] { m_openRow.Place(); };
    connect(header(), &QHeaderView::sectionResized, this, place);
    connect(header(), &QHeaderView::sectionMoved, this, place);
    // ... and the row when rows come or go above it: once after a fill, not once a row (each call
    // posted an event and woke the event loop).
    const auto placeLater = [this] { m_openRow.PlaceLater(); };
    connect(model(), &QAbstractItemModel::rowsInserted, this, placeLater);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, placeLater);
    connect(model(), &QAbstractItemModel::layoutChanged, this, placeLater);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Remember the editor that had the focus before the list, or any place out of the row, took it:
        // a refused commit gives the focus back there.
        if (m_notifying)
            return;
        if (now == this || now == viewport())
            m_openRow.FocusCameFrom(old);
        else if (m_openRow.EditorOf(old) && !m_openRow.EditorOf(now))
            m_openRow.FocusCameFrom(old);
    });
}

CRepListCtrl::~CRepListCtrl()
{
    // Focus moves while the children die; this list is no scroll area by then.
    disconnect(qApp, nullptr, this, nullptr);
    if (IsEditing())
        DeleteEditCtrls(false);
}

IRepListListener* CRepListCtrl::Listener() const
{
    return m_listener ? m_listener : dynamic_cast<IRepListListener*>(parentWidget());
}

// --- Rows and columns --------------------------------------------------------

bool CRepListCtrl::SetItemID(int row, long id)
{
    return SetItemData(row, quintptr(qintptr(id)));
}

long CRepListCtrl::GetItemID(int row) const
{
    return long(qintptr(GetItemData(row)));
}

int CRepListCtrl::FindItemID(long id) const
{
    for (int r = 0; r < GetItemCount(); ++r)
        if (GetItemID(r) == id)
            return r;
    return -1;
}

bool CRepListCtrl::RemoveItem(int row)
{
    return DeleteItem(row);
}

bool CRepListCtrl::RemoveAllItems()
{
    return DeleteAllItems();
}

bool CRepListCtrl::AreAllCoulumnsEmpty(int row) const
{
    for (int c = 0; c < GetColumnCount(); ++c)
        if (!GetItemText(row, c).isEmpty())
            return false;
    return true;
}

void CRepListCtrl::SetItemChecked(int row, int column, bool checked)
{
    SetItemText(row, column, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

bool CRepListCtrl::IsItemChecked(int row, int column) const
{
    return GetItemText(row, column) == QLatin1String("1");
}

QString CRepListCtrl::GetColumnText(int column) const
{
    return GetColumnHeading(column).left(79);
}

// --- Editing set-up -------------------------------------------------------------

void CRepListCtrl::SetEditOnlyClckCol(int column, bool on)
{
    if (column < 0 || column >= GetColumnCount() || column > 31)
        return;
    if (on)
        m_editOnlyClicked |= 1u << column;
    else
        m_editOnlyClicked &= ~(1u << column);
}

void CRepListCtrl::SetNoLines(bool on)
{
    m_noLines = on;
    viewport()->update();
}

// --- Opening, committing and closing the editors ---------------------------------

void CRepListCtrl::CreateEditCtrls(int row)
{
    if (IsEditing() || row < 0 || row >= GetItemCount())
        return;
    QRect rowRect;
    Geometry().GetItemRect(row, &rowRect, LVIR_BOUNDS);
    m_openRow.Open(row, GetColumnOrderArray());
    const QList<QPair<int, QRect>> cells = CRepRowPainter(*this).CellRects(rowRect);
    for (int pos = 0; pos < cells.size(); ++pos) {
        const int column = cells[pos].first;
        ensureTables(column);
        auto* e = new CCtrlElem;
        if (!e->Create(m_editTypes[column], GetColumnFormat(column), cells[pos].second, this, m_editIds[column])) {
            // An editor of an unknown kind: the row is not opened at all.
            delete e;
            DeleteEditCtrls(false);
            m_openRow.Forget();
            qWarning("report list: unknown editor type %x in column %d", m_editTypes[column], column);
            return;
        }
        m_openRow.Append(e);
        e->SetText(GetItemText(row, column));
        e->SetEditorFont(font());
        // The clicked cell's editor takes the focus; a read-only one hands it to the nearest editable one.
        if (cells[pos].second.contains(m_clicks.PressPoint()))
            m_defColumn = pos;
    }
    if (!IsEditing())
        return;
    if (IRepListListener* l = Listener()) {
        QString text;
        bool set = false;
        l->OnBeginLabelEdit(this, row, GetItemData(row), text, set);
        if (set && IsEditing())
            m_openRow.First()->SetText(text);
    }
    if (!IsEditing())
        return;
    if (m_openingByClick)
        for (CCtrlElem* e = m_openRow.First(); e; e = e->Next())
            if (e->GetCheckboxPtr())
                e->GetCheckboxPtr()->ApplyOpeningClick(m_clicks.PressPoint());
    CCtrlElem* target = m_openRow.First();
    for (int pos = 0; target && pos < m_defColumn; ++pos)
        target = target->Next();
    if (target) {
        target->FocusInner(false);
        target->SetSel(0, -1);
    }
}

bool CRepListCtrl::UpdateItem(int)
{
    if (!IsEditing())
        return true;
    // A commit asked for while the view is still deciding on one (its message box is open) waits for that answer.
    if (m_notifying)
        return false;
    QString text = m_openRow.Texts().join(QLatin1Char('\t'));
    const int row = m_openRow.Row();
    const quintptr data = GetItemData(row);
    int answer = 0;
    if (IRepListListener* l = Listener()) {
        m_notifying = true;
        m_editorHolds.Hold();
        // A commit whose write fails with a database error is refused: the editors keep what was typed.
        if (!zor::RunCommand([&] { answer = l->OnEndLabelEdit(this, row, data, text); }))
            answer = 1;
        m_editorHolds.Release();
        m_notifying = false;
    }
    if (answer != 0 || !IsEditing())
        return answer == 0;
    // More pieces than columns: the extra pieces are dropped.
    const QStringList pieces = text.split(QLatin1Char('\t'));
    const QList<int> order = m_openRow.Columns();
    for (int i = 0; i < pieces.size() && i < order.size(); ++i)
        SetItemText(row, order[i], pieces[i]);
    DeleteEditCtrls(false);
    m_keepEditing = false;
    if (IRepListListener* l = Listener())
        zor::RunCommand([&] { l->OnSetDispInfo(this, row, GetItemData(row), text); });
    if (m_keepEditing) {
        // The view may have shown the record again in the cells: the editors get what was typed.
        m_keepEditing = false;
        CreateEditCtrls(row);
        m_openRow.SetTexts(pieces);
        return false;
    }
    return true;
}

void CRepListCtrl::DeleteEditCtrls(bool notify)
{
    if (!IsEditing())
        return;
    const QList<CCtrlElem*> editors = m_openRow.TakeEditors();
    bool hadFocus = false;
    // An editor with the focus, or the one its window gives the focus back to
    // once a message box over it closes: the list takes that focus, or Qt would
    // hand it to the next widget of the window, another window's field.
    QWidget* windowFocus = window() ? window()->focusWidget() : nullptr;
    for (int pos = 0; pos < editors.size(); ++pos) {
        if (editors[pos]->IsMeOrChild(QApplication::focusWidget()) || editors[pos]->IsMeOrChild(windowFocus)) {
            hadFocus = true;
            m_clicks.ForgetPressPoint();
            m_defColumn = pos;
        }
    }
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    for (CCtrlElem* d : editors) {
        d->Detach();
        m_editorHolds.Close(d);
    }
    if (notify)
        if (IRepListListener* l = Listener())
            l->OnCancelLabelEdit(this, m_openRow.Row(), GetItemData(m_openRow.Row()));
    m_openRow.Forget();
    viewport()->update();
}

QLineEdit* CRepListCtrl::GetEditCtrl(int column) const
{
    CCtrlElem* e = GetCtrlElem(column);
    return e ? e->GetWndHandle() : nullptr;
}

void CRepListCtrl::startEditing(int row)
{
    if (m_refuseEdit) {
        if (IRepListListener* l = Listener())
            l->OnEditRefused(this, row, GetItemData(row));
        return;
    }
    CreateEditCtrls(row);
}

void CRepListCtrl::scrollContentsBy(int dx, int dy)
{
    CListCtrl::scrollContentsBy(dx, dy);
    m_openRow.Place();
}

// --- Keys posted by the editors --------------------------------------------------

void CRepListCtrl::PostEditChar(int code)
{
    QMetaObject::invokeMethod(
        this, [this, code] { OnEditChar(code); }, Qt::QueuedConnection);
}

void CRepListCtrl::OnEditChar(int code)
{
    // Keys posted while the view decides on a commit would close or move the row under it.
    if (!m_editStyle || !IsEditing() || m_notifying)
        return;
    const int editRow = m_openRow.Row();
    switch (code) {
    case 15: {
        if (UpdateItem()) {
            if (!hasFocus()) {
                m_clicks.ForgetPrevious();
                emitStayingSelected(editRow);
            }
        } else {
            m_openRow.GiveFocusBack();
        }
        break;
    }
    case 27: DeleteEditCtrls(true); break;
    case 38:
    case 40: {
        int target = editRow + (code == 38 ? -1 : 1);
        target = qBound(0, target, GetItemCount() - 1);
        if (UpdateItem()) {
            if (target != editRow) {
                SetItemState(editRow, 0, LVIS_SELECTED | LVIS_FOCUSED);
                SetItemState(target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                Geometry().EnsureVisible(target, false);
                Geometry().RedrawItems(target, target);
            }
        } else {
            m_openRow.GiveFocusBack();
        }
        break;
    }
    default: return;
    }
    Geometry().RedrawItems(editRow, editRow);
}

void CRepListCtrl::emitStayingSelected(int row)
{
    NMLISTVIEW info = Notifier().Info(row, 0, QPoint());
    info.uNewState = LVIS_SELECTED;
    info.uOldState = LVIS_SELECTED;
    info.uChanged = LVIF_STATE;
    emit itemChanged(info);
}

// --- Mouse, keys and focus -----------------------------------------------------

QItemSelectionModel::SelectionFlags CRepListCtrl::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (IsEditing()) {
        // While a row is open the selection stays; the clicked row becomes the
        // current one, which the commit of the click then selects.
        if (event && event->type() == QEvent::MouseButtonPress && index.isValid())
            const_cast<CRepListCtrl*>(this)->m_clicks.SetCurrent(index.row());
        return QItemSelectionModel::NoUpdate;
    }
    return CListCtrl::selectionCommand(index, event);
}

void CRepListCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_pressOnCheck = false;
    m_clicks.Press(at, Geometry().HitTest(at));
    if (event->button() == Qt::LeftButton && (Style().Extended() & LVS_EX_CHECKBOXES) && !IsEditing()) {
        const int row = Geometry().HitTest(at);
        QRect rowRect;
        if (row >= 0 && Geometry().GetItemRect(row, &rowRect, LVIR_BOUNDS) && at.x() >= rowRect.left() &&
            at.x() < rowRect.left() + CRepRowPainter(*this).CheckImageWidth()) {
            SetCheck(row, !GetCheck(row));
            m_pressOnCheck = true;
            return;
        }
    }
    CListCtrl::mousePressEvent(event);
}

void CRepListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressOnCheck) {
        m_pressOnCheck = false;
        return;
    }
    CListCtrl::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !Notifier().ReleaseEndsDoubleClick())
        onClick(event);
}

void CRepListCtrl::onClick(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_clicks.HasPrevious() && GetSelectedCount() == 0) {
        m_clicks.Forget();
        NMLISTVIEW info = Notifier().Info(-1, 0, at);
        info.uNewState = LVIS_SELECTED | LVIS_FOCUSED;
        info.uChanged = LVIF_STATE;
        info.lParam = 0;
        emit itemChanged(info);
    }
    const int hit = Geometry().HitTest(at);
    if (m_editStyle) {
        const qint64 now = m_clicks.Now();
        if (IsEditing()) {
            const int editRow = m_openRow.Row();
            if (UpdateItem()) {
                SetItemState(editRow, 0, LVIS_SELECTED | LVIS_FOCUSED);
                if (m_clicks.CurrentRow() >= 0)
                    SetItemState(m_clicks.CurrentRow(), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            } else {
                m_clicks.SetCurrent(editRow);
                m_openRow.GiveFocusBack();
            }
        } else if (const int pressed = m_clicks.PressedRow();
                   !m_editDirect && pressed != -1 && pressed == m_clicks.PreviousRow()) {
            // A click on the row current at the previous click opens it, whichever cell it hits (the row
            // is the one the button went down on, the one the press selected); within the double-click
            // time it is a double click and opens nothing.
            const bool modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
            if (!modifiers && GetSelectedCount() == 1 && !m_clicks.WithinDoubleClickTime(now)) {
                m_openingByClick = true;
                startEditing(pressed);
                m_openingByClick = false;
            }
        } else if (m_editDirect && hit != -1 && GetItemState(hit, LVIS_SELECTED)) {
            int column = -1;
            Geometry().SubItemHitTest(at, &column);
            if (column >= 0) {
                for (int c = 0; c < 32 && c < GetColumnCount(); ++c)
                    if (m_editOnlyClicked & (1u << c))
                        SetEditType(c, c == column ? 1u : 0u, GetEditId(c));
                // Only a column of type 0 opens nothing; a read-only check box opens the row.
                if ((GetEditType(column) & 0xFF) != EDIT_READONLY_TEXT) {
                    m_openingByClick = true;
                    startEditing(hit);
                    m_openingByClick = false;
                }
            }
        }
        m_clicks.Clicked(now);
    }
    m_clicks.ClickDone();
}

void CRepListCtrl::deleteSelectedRows()
{
    IRepListListener* l = Listener();
    IRepListListener quiet;
    if (!l)
        l = &quiet;
    bool removed = false;
    int lastRemoved = -1;
    // A row whose deletion fails with a database error stops the deletion there; the end is told all the same.
    zor::RunCommand([&] {
        if (GetSelectedCount() > 0)
            l->OnBeginDelete(this);
        const bool single = Style().Words() & LVS_SINGLESEL;
        int row = GetNextItem(-1, LVNI_SELECTED);
        while (row != -1) {
            const long id = GetItemID(row);
            const int answer = l->OnQueryDelete(this, row, id);
            if (answer == 2)
                break;
            int next = GetNextItem(row, LVNI_SELECTED);
            if (answer == 0 && RemoveItem(row)) {
                removed = true;
                lastRemoved = row;
                l->OnItemDeleted(this, row, id);
                // The rows below moved up: the search goes on at this index.
                next = GetNextItem(row - 1, LVNI_SELECTED);
            }
            if (single)
                break;
            row = next;
        }
    });
    if (removed && GetSelectedCount() == 0 && GetItemCount() > 0) {
        const int select = qMin(lastRemoved, GetItemCount() - 1);
        SetItemState(select, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        Geometry().EnsureVisible(select, false);
    }
    zor::RunCommand([&] { l->OnItemDeleted(this, -1, 0); });
}

bool CRepListCtrl::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape ||
            k->key() == Qt::Key_Delete ||
            (m_copyPaste && (k->modifiers() & Qt::ControlModifier) &&
             (k->key() == Qt::Key_C || k->key() == Qt::Key_V || k->key() == Qt::Key_X))) {
            event->accept();
            return true;
        }
    }
    return CListCtrl::event(event);
}

void CRepListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (HandleCopyPasteKey(event))
        return;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (hasFocus() && m_editStyle && !IsEditing() && GetSelectedCount() == 1)
            startEditing(GetNextItem(-1, LVNI_SELECTED));
        return;
    case Qt::Key_Escape:
        // Swallowed: the list's Escape never reaches the dialog's cancel.
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (IsEditing()) {
            OnEditChar(event->key() == Qt::Key_Up ? 38 : 40);
            return;
        }
        if (!(event->modifiers() & Qt::ShiftModifier)) {
            const int current = currentIndex().row();
            for (int r = GetNextItem(-1, LVNI_SELECTED); r != -1; r = GetNextItem(r, LVNI_SELECTED))
                if (r != current)
                    SetItemState(r, 0, LVIS_SELECTED);
        }
        break;
    case Qt::Key_Delete:
        if (!IsEditing())
            deleteSelectedRows();
        return;
    default: break;
    }
    CListCtrl::keyPressEvent(event);
}

void CRepListCtrl::focusInEvent(QFocusEvent* event)
{
    CListCtrl::focusInEvent(event);
    if (m_notifying)
        return;
    if (GetItemCount() > 0) {
        const int first = GetNextItem(-1, LVNI_SELECTED);
        SetItemState(first >= 0 ? first : 0, LVIS_FOCUSED, LVIS_FOCUSED);
    }
}

void CRepListCtrl::focusOutEvent(QFocusEvent* event)
{
    CListCtrl::focusOutEvent(event);
    if (m_editStyle) {
        QWidget* now = QApplication::focusWidget();
        if (m_openRow.EditorOf(now) || m_notifying)
            return;
        // A popup menu leaves the keys where they are; any other focus loss commits the row.
        if (event->reason() != Qt::PopupFocusReason && !UpdateItem())
            m_openRow.GiveFocusBack();
    }
    m_clicks.ForgetPrevious();
}

// --- Painting and tooltips -------------------------------------------------------

void CRepListCtrl::DrawItem(QPainter* p, int row, const QRect& rowRect) const
{
    CRepRowPainter(*this).Draw(p, row, rowRect);
}

void CRepListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QRect rowRect;
    Geometry().GetItemRect(index.row(), &rowRect, LVIR_BOUNDS);
    rowRect.setTop(option.rect.top());
    rowRect.setHeight(option.rect.height());
    // The rest of the row to the right of the columns has the window's colour.
    painter->fillRect(QRect(rowRect.right() + 1, rowRect.top(), viewport()->width(), rowRect.height()),
                      GetSysColor(COLOR_WINDOW));
    DrawItem(painter, index.row(), rowRect);
}

bool CRepListCtrl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        m_tips.Show(*static_cast<QHelpEvent*>(event));
        return true;
    }
    return CListCtrl::viewportEvent(event);
}
