/*
 * Keeps the rows of a column chooser: which columns are checked and in which order they stand.
 * Fill must come first; then SetChecked and ApplySet change the checks along the links between
 * columns, while MoveUp, MoveDown and Drag change the order and keep groups together. Each row's
 * position holds its place before the current move, and renumber brings it up to date once the
 * move is complete. Hidden and Order give the result back as a mask and a column list.
 */
#include "kit/ColumnChooser.h"

#include "kit/ListViewTypes.h"

using listview::ColumnBit;

void CColumnChooser::Fill(const QList<Column>& columns, unsigned hidden, unsigned fixed, unsigned locked,
                          const QList<ColMask>& links)
{
    m_fixed = fixed;
    m_locked = locked;
    m_rows.clear();
    for (const Column& c : columns) {
        Row row;
        row.title = c.title;
        row.column = c.column;
        row.checked = !(hidden & ColumnBit(c.column));
        // A column without a link keeps the row's default masks, group and block; if several links
        // name the same column, the last one wins.
        for (const ColMask& link : links) {
            if (link.column != c.column)
                continue;
            row.checkMask = unsigned(link.checkMask);
            row.uncheckMask = unsigned(link.uncheckMask);
            row.group = link.group;
            row.block = link.block;
        }
        row.position = int(m_rows.size());
        m_rows << row;
    }
}

int CColumnChooser::RowOfColumn(int column) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].column == column)
            return i;
    return -1;
}

bool CColumnChooser::IsLocked(int column) const
{
    return m_locked & ColumnBit(column);
}

bool CColumnChooser::IsFixed(int column) const
{
    return m_fixed & ColumnBit(column);
}

// Returns the rows that really changed, the linked ones included, so a caller can refresh just
// these. The list is empty if the row was already in that state or is held there by IsFixed or
// IsLocked.
QList<int> CColumnChooser::SetChecked(int row, bool checked)
{
    QList<int> changed;
    setChecked(row, checked, changed, 0);
    return changed;
}

void CColumnChooser::setChecked(int row, bool checked, QList<int>& changed, int depth)
{
    // A linked column without a row arrives here as row -1 and is skipped. The depth limit bounds
    // the recursion through the links.
    if (row < 0 || row >= m_rows.size() || depth > listview::kMaxColumns)
        return;
    Row& r = m_rows[row];
    if (!checked && IsFixed(r.column))
        checked = true;
    // Tested after the fixed columns, so a column that is both fixed and locked ends up unchecked.
    if (checked && IsLocked(r.column))
        checked = false;
    if (r.checked == checked)
        return;
    // Stored before the links are followed: a link that leads back to this row then finds it in
    // the wanted state and stops.
    r.checked = checked;
    if (!changed.contains(row))
        changed << row;
    // Checking and unchecking have separate masks, but the linked columns take the same state as
    // this row.
    const unsigned linked = checked ? r.checkMask : r.uncheckMask;
    for (int c = 0; c < listview::kMaxColumns; ++c)
        if (linked & ColumnBit(c))
            setChecked(RowOfColumn(c), checked, changed, depth + 1);
}

void CColumnChooser::ApplySet(unsigned set)
{
    // Goes through SetChecked, so fixed and locked columns and the links still apply and the
    // outcome can differ from the set.
    for (int i = 0; i < m_rows.size(); ++i)
        SetChecked(i, set & ColumnBit(m_rows[i].column));
}

int CColumnChooser::MoveUp(int row)
{
    return move(row, -1);
}

int CColumnChooser::MoveDown(int row)
{
    return move(row, 1);
}

int CColumnChooser::move(int row, int step)
{
    const int other = row + step;
    if (row < 0 || row >= m_rows.size() || other < 0 || other >= m_rows.size())
        return -1;
    // Block 0 means no block. A swap within one block is left as it is; any other swap must pass
    // the group rules, which may carry the row further than one step.
    const bool sameBlock = m_rows[row].block != 0 && m_rows[row].block == m_rows[other].block;
    m_rows.swapItemsAt(row, other);
    int result = other;
    if (!sameBlock)
        result = applyGroupRules(other, step);
    renumber();
    return result;
}

int CColumnChooser::Drag(int from, int to)
{
    if (from < 0 || from >= m_rows.size() || to < 0 || to >= m_rows.size())
        return -1;
    // The positions are not renumbered here, because Dropped compares the row's old position with
    // its new index.
    m_rows.move(from, to);
    return Dropped(to);
}

// Completes a move that has already been made in m_rows and returns the row's final index. It
// needs the positions from before the move; if the row is back at its old place, no group rule is
// applied.
int CColumnChooser::Dropped(int row)
{
    if (row < 0 || row >= m_rows.size())
        return -1;
    const int old = m_rows[row].position;
    int result = row;
    if (old != row) {
        const int block = m_rows[row].block;
        // The move counts as inside the block only if every row between the old and the new place
        // belongs to it: from 1 to 4 that is rows 1 to 4.
        bool insideBlock = block != 0;
        for (int i = qMin(old, row); insideBlock && i <= qMax(old, row) && i < m_rows.size(); ++i)
            insideBlock = m_rows[i].block == block;
        if (!insideBlock)
            result = applyGroupRules(row, row < old ? -1 : 1);
    }
    renumber();
    return result;
}

int CColumnChooser::applyGroupRules(int row, int direction)
{
    // Never stop inside a foreign group, nor next to the own group's rows.
    auto groupAt = [this](int i) { return i >= 0 && i < m_rows.size() ? m_rows[i].group : 0; };
    // Goes on in the direction of the move until the place is allowed or the list ends. With
    // groups 0, 2, 2 and the first row moved down, the swap gives 2, 0, 2; the row now splits
    // group 2, so it moves on to 2, 2, 0.
    for (;;) {
        const int own = m_rows[row].group;
        const int above = groupAt(row - 1), below = groupAt(row + 1);
        const bool insideForeign = above != 0 && above == below && above != own;
        const bool besideOwn = own != 0 && (above == own || below == own);
        const int next = row + direction;
        if (!(insideForeign || besideOwn) || next < 0 || next >= m_rows.size())
            break;
        m_rows.swapItemsAt(row, next);
        row = next;
    }
    // The rest of the group joins the row in its previous order.
    const int group = m_rows[row].group;
    if (group == 0)
        return row;
    // A copy, since m_rows is replaced below while the row is still needed.
    const Row moved = m_rows[row];
    QList<Row> before, after, others;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (i == row)
            continue;
        const Row& r = m_rows[i];
        // The old positions decide who stands before or after the moved row, so renumber must not
        // run until this is done.
        if (r.group != group)
            others << r;
        else if (r.position < moved.position)
            before << r;
        else
            after << r;
    }
    auto byPosition = [](const Row& a, const Row& b) { return a.position < b.position; };
    std::sort(before.begin(), before.end(), byPosition);
    std::sort(after.begin(), after.end(), byPosition);
    // Where the row goes among the others: as many of them as were above it.
    int othersAbove = 0;
    // With groups 5, 5, 0 and the second row moved down, the row is at index 2 of 5, 0, 5 with one
    // other row above it. The result is 0, 5, 5: the other row, the group's first row, then the
    // moved row, again at index 2.
    for (int i = 0; i < row; ++i)
        if (m_rows[i].group != group)
            ++othersAbove;
    QList<Row> result = others.mid(0, othersAbove);
    result << before;
    // The size before the row is appended is the row's new index.
    const int index = int(result.size());
    result << moved << after << others.mid(othersAbove);
    m_rows = result;
    return index;
}

void CColumnChooser::renumber()
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i].position = i;
}

// One entry per row: -1 without a group, otherwise 0, 1 or 2 in turn. Rows without a group do not
// reset lastGroup, so groups 0, 4, 4, 7, 0, 7 give -1, 0, 0, 1, -1, 1.
QList<int> CColumnChooser::GroupColors() const
{
    QList<int> colors;
    int color = -1;
    int lastGroup = 0;
    for (const Row& r : m_rows) {
        if (r.group == 0) {
            colors << -1;
            continue;
        }
        if (r.group != lastGroup)
            color = (color + 1) % 3;
        lastGroup = r.group;
        colors << color;
    }
    return colors;
}

unsigned CColumnChooser::Hidden(unsigned previous) const
{
    // Starts from the previous mask so that columns without a row here keep their hidden state.
    unsigned hidden = previous;
    for (const Row& r : m_rows) {
        if (r.checked)
            hidden &= ~ColumnBit(r.column);
        else
            hidden |= ColumnBit(r.column);
    }
    return hidden;
}

// Lists the columns from top to bottom, unchecked ones included, so a hidden column keeps its
// place.
QList<int> CColumnChooser::Order() const
{
    QList<int> order;
    for (const Row& r : m_rows)
        order << r.column;
    return order;
}
