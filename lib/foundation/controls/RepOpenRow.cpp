/*
 * Tracks the one row being edited as a linked chain of editors plus a list of their columns,
 * matched by position. Open records the row and columns, but the row counts as open only after the
 * first Append. Closing goes the other way: TakeEditors empties the chain and hands the editors to
 * the caller, then Forget clears the columns and the remembered focus.
 */
#include "foundation/controls/RepOpenRow.h"

#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepRowPainter.h"

void CRepOpenRow::Open(int row, const QList<int>& columns)
{
    m_row = row;
    m_columns = columns;
}

void CRepOpenRow::Append(CCtrlElem* editor)
{
    editor->LinkAfter(m_first ? m_last : nullptr);
    if (!m_first)
        m_first = editor;
    m_last = editor;
}

QList<CCtrlElem*> CRepOpenRow::TakeEditors()
{
    QList<CCtrlElem*> editors;
    for (CCtrlElem* e = m_first; e; e = e->Next())
        editors << e;
    // Nothing is deleted here. From now on IsOpen is false, so Editor and Place find nothing to
    // work on.
    m_first = m_last = nullptr;
    return editors;
}

void CRepOpenRow::Forget()
{
    m_columns.clear();
    m_focusBefore = nullptr;
}

CCtrlElem* CRepOpenRow::Editor(int column) const
{
    if (!IsOpen() || column < 0)
        return nullptr;
    // With columns 2, 0, 1, column 0 is at position 1 and gets the second editor. An unlisted
    // column gives -1, which skips the walk and returns null.
    const qsizetype pos = m_columns.indexOf(column);
    CCtrlElem* e = m_first;
    for (qsizetype i = 0; e && i < pos; ++i)
        e = e->Next();
    return pos < 0 ? nullptr : e;
}

CCtrlElem* CRepOpenRow::EditorOf(const QWidget* widget) const
{
    for (CCtrlElem* e = m_first; e && widget; e = e->Next())
        if (e->IsMeOrChild(widget))
            return e;
    return nullptr;
}

QStringList CRepOpenRow::Texts() const
{
    QStringList texts;
    for (CCtrlElem* e = m_first; e; e = e->Next())
        texts << e->GetText();
    return texts;
}

void CRepOpenRow::SetTexts(const QStringList& texts) const
{
    int i = 0;
    // Stops at the shorter of the two, so editors without a text keep what they hold.
    for (CCtrlElem* e = m_first; e && i < texts.size(); e = e->Next(), ++i)
        e->SetText(texts.at(i));
}

void CRepOpenRow::Undo(unsigned editorId) const
{
    int pos = 0;
    for (CCtrlElem* e = m_first; e; e = e->Next(), ++pos) {
        if (e->GetId() != editorId)
            continue;
        if (pos < m_columns.size())
            e->SetText(m_list.GetItemText(m_row, m_columns[pos]));
        e->SetSel(0, -1);
        return;
    }
}

bool CRepOpenRow::GiveFocusBack() const
{
    // The QPointer turns null when its widget is destroyed, so a deleted editor is not touched.
    if (!m_focusBefore)
        return false;
    m_focusBefore->setFocus(Qt::OtherFocusReason);
    return true;
}

void CRepOpenRow::Place() const
{
    if (!IsOpen())
        return;
    QRect rowRect;
    if (!m_list.Geometry().GetItemRect(m_row, &rowRect, LVIR_BOUNDS))
        return;
    const int top = m_list.Geometry().GetTopIndex();
    // With top 10 and a page of 5, rows 10 to 14 count as visible.
    const bool visible = m_row >= top && m_row <= top + m_list.Geometry().GetCountPerPage() - 1;
    CCtrlElem* e = m_first;
    for (const auto& cell : CRepRowPainter(m_list).CellRects(rowRect)) {
        if (!e)
            break;
        if (visible) {
            e->MoveWindow(cell.second.x(), cell.second.y(), cell.second.width(), cell.second.height());
            e->show();
        } else {
            e->hide();
        }
        e = e->Next();
    }
    m_list.viewport()->update();
}

void CRepOpenRow::PlaceLater()
{
    // Further requests join the one already posted, so filling many rows costs one placement.
    if (m_placePending)
        return;
    m_placePending = true;
    QMetaObject::invokeMethod(
        &m_list,
        [this] {
            // Cleared before placing, so that a request made during Place posts a new one.
            m_placePending = false;
            Place();
        },
        Qt::QueuedConnection);
}
