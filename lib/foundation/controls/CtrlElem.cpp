/*
 * Builds the controls of one cell according to its type, lays them out and links the cell editors
 * of a row so that the focus can move between them. Create makes the controls and then has the
 * view fill a drop-down list; LinkAfter joins the cell to its left neighbour. ShowListBox switches
 * the list on or off and leaves the geometry to MoveWindow, which stretches the frame to cover it.
 * Value checks go through the text control to the view, while a checking flag is set across the
 * whole row.
 */
#include "foundation/controls/CtrlElem.h"

#include "foundation/controls/Checkbox.h"
#include "foundation/controls/ComboButton.h"
#include "foundation/controls/ComboEdit.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/EditResult.h"
#include "foundation/controls/EditSet.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "ui/WindowUtil.h"

#include <QKeyEvent>
#include <QStyle>

#include <QFocusEvent>

QColor EditorColor(bool readOnly)
{
    return readOnly ? QColor(192, 192, 192) : QColor(0, 255, 255);
}

QColor DropListColor()
{
    return QColor(255, 255, 196);
}

namespace {
// Answers for a list without a listener.
IRepListListener& quietView()
{
    static IRepListListener view;  // keeps no state
    return view;
}

Qt::Alignment alignmentOf(int format)
{
    // The alignment sits in the low four bits, so higher bits of the format are ignored: 0x12
    // still gives centred.
    switch (format & 0xF) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
}  // namespace

CCtrlElem::CCtrlElem() = default;

CCtrlElem::~CCtrlElem() = default;

bool CCtrlElem::Create(unsigned type, int format, const QRect& rect, CRepListCtrl* list, unsigned id)
{
    m_type = type;
    m_list = list;
    m_id = id;
    // The low byte is the kind and the rest are flags: 0x801 is kind 1, a text, with EDIT_RESULT
    // set.
    const unsigned kind = type & 0xFF;
    if (kind > EDIT_CHECKBOX)
        return false;
    setParent(list->viewport());
    zor::SetDlgCtrlID(this, int(id));
    setGeometry(rect);
    setFocusPolicy(Qt::StrongFocus);
    switch (kind) {
    case EDIT_READONLY_TEXT:
    case EDIT_TEXT: {
        if (kind == EDIT_READONLY_TEXT)
            m_readOnly = true;
        // EDIT_RESULT is tested first, so it wins when both flags are set.
        m_edit = (type & EDIT_RESULT) ? new CEditResult(this)
                 : (type & EDIT_SET)  ? static_cast<CEditEx*>(new CEditSet(this))
                                      : new CEditEx(this);
        m_edit->SetReadOnlyStyle(m_readOnly);
        m_edit->setAlignment(alignmentOf(format));
        m_edit->setGeometry(0, 0, rect.width(), rect.height());
        setFocusProxy(m_edit);
        break;
    }
    case EDIT_DROPDOWN: {
        // The button is a square as high as the row: a 100 by 20 cell gets an 80 pixel text and a
        // 20 pixel button, with the list placed below at y = 20.
        const int h = rect.height();
        m_edit = new CComboEdit(this);
        m_edit->setAlignment(alignmentOf(format));
        m_edit->setGeometry(0, 0, rect.width() - h, h);
        m_button = new CComboButton(this);
        m_button->setGeometry(rect.width() - h, 0, h, h);
        m_listBox = new CComboListbox(this);
        m_listBox->setGeometry(0, h, rect.width(), h);
        setFocusProxy(m_edit);
        break;
    }
    case EDIT_CHECKBOX:
        m_readOnly = type & EDIT_READONLY;
        m_checkBox = new CCheckbox(this, m_readOnly);
        m_checkBox->setGeometry(0, 0, rect.width(), rect.height());
        setFocusProxy(m_checkBox);
        break;
    }
    for (QWidget* w : {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_checkBox)})
        if (w)
            zor::SetDlgCtrlID(w, int(id));
    // The list box hid itself in its constructor, and showing the parent does not bring back a
    // child hidden explicitly.
    show();
    if (m_listBox)
        View().OnCellFillList(m_list, m_id, m_listBox);
    return true;
}

IRepListListener& CCtrlElem::View() const
{
    IRepListListener* l = m_list ? m_list->Listener() : nullptr;
    return l ? *l : quietView();
}

// Call this in display order. The links are plain pointers which the destructor does not clear, so
// no walk may run over a neighbour that has been deleted.
void CCtrlElem::LinkAfter(CCtrlElem* previous)
{
    m_prev = previous;
    if (previous)
        previous->m_next = this;
}

void CCtrlElem::Detach()
{
    // The flag must be set before hide(): hiding can move the focus, and the controls'
    // focusOutEvent would otherwise check or commit the value.
    m_detached = true;
    hide();
}

bool CCtrlElem::IsListShown() const
{
    // isHidden() looks at the list's own state, so an open list still counts as shown while a
    // parent widget is not visible.
    return m_listBox && !m_listBox->isHidden();
}

void CCtrlElem::placeListRow(int x, int y, int width, int h)
{
    setGeometry(x, y, width, height());
    if (m_edit)
        m_edit->setGeometry(0, 0, width - h, h);
    if (m_button)
        m_button->setGeometry(width - h, 0, h, h);
}

// The arguments describe the cell's row, not the frame. With the list open the frame becomes
// larger than that, and the text and button are placed within it so that they still cover the row.
void CCtrlElem::MoveWindow(int x, int y, int width, int h)
{
    const unsigned kind = m_type & 0xFF;
    if (kind != EDIT_DROPDOWN) {
        setGeometry(x, y, width, h);
        if (m_edit)
            m_edit->setGeometry(0, 0, width, h);
        if (m_checkBox)
            m_checkBox->setGeometry(0, 0, width, h);
        return;
    }
    if (!IsListShown()) {
        setGeometry(x, y, width, h);
        m_edit->setGeometry(0, 0, width - h, h);
        m_button->setGeometry(width - h, 0, h, h);
        return;
    }
    // The open list: below the row when there is room, else above it, else fewer entries.
    const int frame = m_listBox->frameWidth() * 2;
    const int bottom = m_list->viewport()->height();
    // Room is planned for 1 to 8 entries; an empty list still starts with one row.
    int n = qBound(1, m_listBox->count(), 8);
    // The list is as wide as its longest entry (wider than a narrow cell), within the list's width.
    int listWidth = m_listBox->sizeHintForColumn(0) + frame + 8;
    if (m_listBox->count() > n)
        listWidth += m_listBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Never narrower than the cell, else cut at the viewport's right edge: a cell of 60 with
    // entries needing 150 and 120 pixels left gives 120.
    listWidth = qMax(width, qMin(listWidth, m_list->viewport()->width() - x));
    // Example with h = 20, frame = 2, n = 8, y = 300 and bottom = 400: below needs 182 and would
    // end at 482, but above leaves 118, so the list goes above. It is 162 high, the frame starts
    // at 138 and the text row stays at 300. If neither side fits, n drops by one; n = 0 is
    // accepted below without a test, which ends the loop.
    while (true) {
        const int need = h * (n + 1) + frame;
        if (n == 0 || y + need <= bottom) {
            const int listHeight = n == 0 ? frame : h * n + frame;
            setGeometry(x, y, listWidth, h + listHeight);
            m_listBox->setGeometry(0, h, listWidth, listHeight);
            m_edit->setGeometry(0, 0, width - h, h);
            m_button->setGeometry(width - h, 0, h, h);
            break;
        }
        if (y - h * (n + 1) - frame >= 0) {
            const int listHeight = h * n + frame;
            setGeometry(x, y - listHeight, listWidth, h + listHeight);
            m_listBox->setGeometry(0, 0, listWidth, listHeight);
            m_edit->setGeometry(0, listHeight, width - h, h);
            m_button->setGeometry(width - h, listHeight, h, h);
            break;
        }
        --n;
    }
    // The grown frame overlaps neighbouring cells and has to lie on top of sibling widgets.
    raise();
}

void CCtrlElem::ShowListBox(int show)
{
    if (!m_listBox || m_detached)
        return;
    const bool shown = IsListShown();
    // A value other than -1, 5 or 0 keeps the present state and so ends at the comparison below.
    bool want = shown;
    if (show == -1)
        want = !shown;
    else if (show == 5)
        want = true;
    else if (show == 0)
        want = false;
    if (want == shown)
        return;
    // The text row keeps its place on the screen.
    const int h = m_edit->height();
    // Read this before anything is resized: with the list above the row, the text control does not
    // start at the frame's top.
    const QPoint rowTopLeft = mapToParent(m_edit->geometry().topLeft());
    // The cell's width: an open list may be wider.
    const int cellWidth = m_edit->width() + m_button->width();
    // Visibility has to change before MoveWindow, which asks IsListShown() which layout to use.
    m_listBox->setVisible(want);
    if (!want)
        resize(cellWidth, h);
    MoveWindow(rowTopLeft.x(), rowTopLeft.y(), cellWidth, h);
    if (want) {
        const QString text = m_edit->text();
        // Escape restores this text, so it is saved before a row can be picked.
        m_listBox->SetDefault(text);
        int match = -1;
        for (int i = 0; i < m_listBox->count() && match < 0; ++i)
            if (m_listBox->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
                match = i;
        // Preselecting the first entry equal to the text, case ignored, must not count as a
        // choice; -1 leaves nothing selected.
        m_listBox->SelectQuietly(match);
        // The text control loses the focus here, but its focusOutEvent finds the new focus inside
        // the same cell and does not commit the row.
        m_listBox->setFocus(Qt::OtherFocusReason);
    }
}

bool CCtrlElem::HandleEditorEvent(QWidget* editor, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The cell's keys come here before any shortcut of the window.
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape ||
            k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->matches(QKeySequence::Undo)) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && !IsDetached()) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Tab is caught at event level because QWidget::event would use it for Qt's own focus
        // order before keyPressEvent. Shift+Tab arrives as Backtab, handled below.
        if (k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            SetFocusToNext(editor);
            return true;
        }
        if (k->key() == Qt::Key_Backtab) {
            SetFocusToPrev(editor);
            return true;
        }
    }
    return false;
}

void CCtrlElem::SetFocusToNext(QWidget* focus)
{
    CCtrlElem* first = this;
    while (first->m_prev)
        first = first->m_prev;
    // The walk wraps from the last editor to the first and ends at this one at the latest. With A,
    // C editable and B read-only, Tab goes from A to C and from C back to A.
    for (CCtrlElem* e = m_next ? m_next : first; e; e = e->m_next ? e->m_next : first) {
        if (e->IsMeOrChild(focus) || e == this)
            return;
        if (!e->m_readOnly) {
            e->FocusInner(true);
            return;
        }
    }
}

void CCtrlElem::SetFocusToPrev(QWidget* focus)
{
    CCtrlElem* last = this;
    while (last->m_next)
        last = last->m_next;
    // The same ring walked backwards: from the first editor it continues at the last.
    for (CCtrlElem* e = m_prev ? m_prev : last; e; e = e->m_prev ? e->m_prev : last) {
        if (e->IsMeOrChild(focus) || e == this)
            return;
        if (!e->m_readOnly) {
            e->FocusInner(true);
            return;
        }
    }
}

void CCtrlElem::FocusInner(bool selectAll)
{
    if (m_edit) {
        m_edit->setFocus(Qt::TabFocusReason);
        const unsigned kind = m_type & 0xFF;
        if (selectAll && (kind == EDIT_TEXT || kind == EDIT_DROPDOWN))
            m_edit->selectAll();
    } else if (m_checkBox) {
        m_checkBox->setFocus(Qt::TabFocusReason);
    }
}

// Unlike the Tab walk this does not wrap round, and the focus stays put if the whole row is
// read-only. From column 2 with column 1 read-only and column 3 editable it goes to 3; with both
// editable, 1 wins.
void CCtrlElem::HandOnFocus()
{
    // Nearest editable editor: previous first, then next, one step further each time.
    CCtrlElem* before = m_prev;
    CCtrlElem* after = m_next;
    while (before || after) {
        if (before && !before->m_readOnly) {
            before->FocusInner(true);
            return;
        }
        if (after && !after->m_readOnly) {
            after->FocusInner(true);
            return;
        }
        before = before ? before->m_prev : nullptr;
        after = after ? after->m_next : nullptr;
    }
}

void CCtrlElem::SetSel(int start, int end)
{
    const unsigned kind = m_type & 0xFF;
    if (!m_edit || (kind != EDIT_TEXT && kind != EDIT_DROPDOWN))
        return;
    const int len = int(m_edit->text().size());
    const int from = qBound(0, start, len);
    // A negative end means the end of the text, and larger values are clamped: for "12345", (2,
    // -1) selects the last 3 characters and (0, 99) all 5.
    const int to = end < 0 ? len : qBound(0, end, len);
    m_edit->setSelection(from, to - from);
}

void CCtrlElem::SetReadOnly(bool readOnly)
{
    // The focus walks look at this flag and not at the controls, so both must change together.
    m_readOnly = readOnly;
    if (m_edit)
        m_edit->SetReadOnlyStyle(readOnly);
    if (m_checkBox)
        m_checkBox->SetReadOnly(readOnly);
}

void CCtrlElem::SetChecking(bool checking)
{
    // Hold and Release are paired by comparing with the old flag, so repeating a value does
    // neither. This must come before the loop overwrites the flag. Since the loop reaches the
    // whole row, a second editor asking for the same state takes no extra hold. While the flag is
    // set, CEditEx ignores a loss of focus.
    if (m_list && checking != m_checking) {
        if (checking)
            m_list->EditorHolds().Hold();
        else
            m_list->EditorHolds().Release();
    }
    CCtrlElem* e = this;
    while (e->m_prev)
        e = e->m_prev;
    for (; e; e = e->m_next)
        e->m_checking = checking;
}

int CCtrlElem::CheckAndUpdate()
{
    // A check box cell has no text control and answers 0. From the text control, a negative answer
    // refuses the text and 1 has the drop-down list filled again.
    return m_edit ? m_edit->CheckAndUpdate() : 0;
}

bool CCtrlElem::IsMeOrChild(const QWidget* widget) const
{
    // The button and list box are children of the frame, so focus moving into them still counts as
    // this cell.
    return widget && (widget == this || isAncestorOf(widget));
}

QLineEdit* CCtrlElem::GetWndHandle() const
{
    return m_edit;
}

QString CCtrlElem::GetText() const
{
    if (m_edit)
        return m_edit->text();
    if (m_checkBox)
        return m_checkBox->GetText();
    return QString();
}

void CCtrlElem::SetText(const QString& text)
{
    if (m_edit)
        m_edit->setText(text);
    if (m_checkBox)
        m_checkBox->SetText(text);
}

void CCtrlElem::SetChoice(const QVariant& data, const QString& text)
{
    m_choice = data;
    m_choiceText = text;
}

QVariant CCtrlElem::Choice() const
{
    // Text set by code does not clear the choice, so the comparison does that work: after taking
    // "Smith" with data 7, a cell set to "Jones" yields an invalid QVariant, not 7.
    return m_choice.isValid() && GetText() == m_choiceText ? m_choice : QVariant();
}

void CCtrlElem::SetEditorFont(const QFont& font)
{
    setFont(font);
    if (m_edit)
        m_edit->setFont(font);
    if (m_listBox)
        m_listBox->setFont(font);
}

void CCtrlElem::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Create sets a focus proxy, so setFocus on the frame normally reaches the control directly;
    // this passes on focus that lands on the frame itself.
    FocusInner(false);
}
