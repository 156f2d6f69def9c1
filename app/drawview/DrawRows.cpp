/*
 * Holds the rows, columns and selection of one draw list in memory. Texts, check marks and colour
 * marks are all addressed by column index, so inserting or deleting a column has to shift them
 * together in each row. A row may hold fewer texts than there are columns, and Text returns an
 * empty string for the missing ones. The selection follows its row when rows are inserted or
 * removed before it.
 */
#include "drawview/DrawRows.h"
#include "drawview/DrawColumns.h"

namespace zor::drawview {

void CDrawRowList::InsertColumn(int column, const QString& title, int align, int width)
{
    column = qBound(0, column, int(m_columns.size()));
    m_columns.insert(column, Column{title, align, width, 0});
    for (Row& r : m_rows) {
        // Short rows are padded first, because the insert below needs the position to exist.
        while (r.texts.size() < column)
            r.texts << QString();
        r.texts.insert(column, QString());
        // Built as new sets, since shifting in place could mix old and new indexes. Inserting at 2
        // turns {1, 3} into {1, 4}.
        QSet<int> checked, marked;
        for (int c : r.checked)
            checked.insert(c >= column ? c + 1 : c);
        for (int c : r.marked)
            marked.insert(c >= column ? c + 1 : c);
        r.checked = checked;
        r.marked = marked;
    }
}

void CDrawRowList::DeleteColumn(int column)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns.removeAt(column);
    for (Row& r : m_rows) {
        if (column < r.texts.size())
            r.texts.removeAt(column);
        // The deleted column's own marks are dropped and higher ones move down: deleting 2 turns
        // {1, 2, 3} into {1, 2}.
        QSet<int> checked, marked;
        for (int c : r.checked)
            if (c != column)
                checked.insert(c > column ? c - 1 : c);
        for (int c : r.marked)
            if (c != column)
                marked.insert(c > column ? c - 1 : c);
        r.checked = checked;
        r.marked = marked;
    }
}

void CDrawRowList::SetEditType(int column, int type)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].editType = type;
}

void CDrawRowList::RemoveAllItems()
{
    m_rows.clear();
    m_selected = -1;
}

int CDrawRowList::InsertItem(int row, const QString& text)
{
    Row r;
    r.texts << text;
    return InsertRow(row, r);
}

// Clamps the position and returns the one really used, which callers need for later calls on that
// row.
int CDrawRowList::InsertRow(int row, const Row& r)
{
    row = qBound(0, row, int(m_rows.size()));
    m_rows.insert(row, r);
    // A selected row at the insert position moves down too; no selection (-1) stays, as row is at
    // least 0.
    if (m_selected >= row)
        ++m_selected;
    return row;
}

// Unlike the other setters this one grows the list: writing to row 4 of a list with two rows
// appends three. SetItemID and SetItemChecked ignore a missing row, so the text has to be set
// first.
void CDrawRowList::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || column < 0)
        return;
    while (m_rows.size() <= row)
        m_rows.append(Row{});
    QStringList& texts = m_rows[row].texts;
    while (texts.size() <= column)
        texts << QString();
    texts[column] = text;
}

void CDrawRowList::SetItemID(int row, long id)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].id = id;
}

void CDrawRowList::SetItemChecked(int row, int column, bool checked)
{
    if (row < 0 || row >= m_rows.size())
        return;
    if (checked)
        m_rows[row].checked.insert(column);
    else
        m_rows[row].checked.remove(column);
}

void CDrawRowList::SetColumnTitle(int column, const QString& title)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].title = title;
}

QString CDrawRowList::Text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0)
        return QString();
    const QStringList& texts = m_rows[row].texts;
    return column < texts.size() ? texts[column] : QString();
}

bool CDrawRowList::IsChecked(int row, int column) const
{
    return row >= 0 && row < m_rows.size() && m_rows[row].checked.contains(column);
}

// Returns the first match when several rows carry the same ID.
int CDrawRowList::FindID(long id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id)
            return i;
    return -1;
}

void CDrawRowList::RemoveRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows.removeAt(row);
    if (m_selected == row)
        m_selected = -1;
    else if (m_selected > row)
        --m_selected;
}

// Goes through the column choice because a kind's index depends on what is shown; a hidden kind
// gives an empty text, just like an empty cell.
QString TextOfKind(const CDrawRowList& list, const CDrawColumnChoice& columns, int side, int row, int kind)
{
    const int c = const_cast<CDrawColumnChoice&>(columns).GetColumnIndex(kind, side);
    return c < 0 ? QString() : list.Text(row, c);
}

}  // namespace zor::drawview
