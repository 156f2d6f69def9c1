#include "drawview/HandPlacing.h"
#include "drawview/DrawBoard.h"

#include "drawfields/CompField.h"

#include "port/UiPort.h"
#include "stringids/drawview.h"

using namespace zor::draw;

namespace zor::drawview {

bool CHandPlacing::CanPlace() const
{
    const int e = m.m_entrants.Selected();
    return m.m_field && e >= 0 && m.m_positions.Selected() >= 0 && !m.isTopPlayerRow(e);
}

bool CHandPlacing::CanTakeBack() const
{
    return m.m_field && m.m_positions.ID(m.m_positions.Selected()) > 0;
}

bool CHandPlacing::CanDrag(int side, int row) const
{
    if (!m.m_field)
        return false;
    if (side == kEntrantList)
        return row >= 0 && row < m.m_entrants.GetItemCount() && !m.isTopPlayerRow(row);
    return m.m_positions.ID(row) > 0;
}

long CHandPlacing::kindOfRow(int row, int kind) const
{
    return TextOfKind(m.m_positions, m.m_columns, kPositionsList, row, kind).toLong();
}

void CHandPlacing::moveSharedTexts(int fromSide, int fromRow, int toSide, int toRow, bool clear)
{
    CDrawRowList& from = fromSide == kEntrantList ? m.m_entrants : m.m_positions;
    CDrawRowList& to = toSide == kEntrantList ? m.m_entrants : m.m_positions;
    for (int kind = COL_REGION; kind < COL_KIND_COUNT; ++kind) {
        const int cf = m.m_columns.GetColumnIndex(kind, fromSide);
        const int ct = m.m_columns.GetColumnIndex(kind, toSide);
        if (cf < 0 || ct < 0)
            continue;
        to.SetItemText(toRow, ct, from.Text(fromRow, cf));
        if (clear)
            from.SetItemText(fromRow, cf, QString());
    }
}

void CHandPlacing::writePosition(int row)
{
    const long id = m.m_positions.ID(row);
    const long rank = m.m_hasPrev ? kindOfRow(row, COL_PREV_RANK) : 0;
    const long group = m.m_hasPrev ? kindOfRow(row, COL_PREV_GROUP) : 0;
    m.m_field->SetPosition(row, id > 0 ? id : 0, id > 0 ? rank : 0, id > 0 ? group : 0);
}

void CHandPlacing::afterPlacement()
{
    m.m_drawEmpty = m.m_field->IsEmpty();
    m.m_unsaved = m.CountOpenEntrants() == 0 ? UnsavedDraw::Unsaved : UnsavedDraw::None;
    if (m.m_marks.GetMarkMode() != kMarkNone)
        m.m_marks.Remark();
}

bool CHandPlacing::DropEntrant(int e, int p)
{
    if (!m.m_field || e < 0 || e >= m.m_entrants.GetItemCount() || p < 0 || p >= m.m_positions.GetItemCount() ||
        p >= m.m_field->GetPosCount() || m.isTopPlayerRow(e))
        return false;
    const CDrawRowList::Row entrant = m.m_entrants.RowAt(e);
    m.m_entrants.RemoveRow(e);
    const long occupant = m.m_positions.ID(p);
    if (occupant > 0) {
        CDrawRowList::Row back;
        back.texts << m.m_positions.Text(p, 0);
        back.id = occupant;
        m.m_entrants.InsertRow(0, back);
        moveSharedTexts(kPositionsList, p, kEntrantList, 0, false);
    }
    // e's texts go to the position through a scratch row at the end of the entrant list.
    const int scratch = m.m_entrants.InsertRow(m.m_entrants.GetItemCount(), entrant);
    m.m_positions.SetItemText(p, 0, entrant.texts.value(0));
    m.m_positions.SetItemID(p, entrant.id);
    m.m_positions.RowAt(p).marked.clear();
    moveSharedTexts(kEntrantList, scratch, kPositionsList, p, false);
    m.m_entrants.RemoveRow(scratch);
    writePosition(p);
    if (occupant > 0) {
        m.m_entrants.Select(0);
        m.SortEntrantList();
    } else {
        m.m_entrants.Select(-1);
    }
    m.m_positions.Select(p);
    afterPlacement();
    return true;
}

bool CHandPlacing::PlaceSelected()
{
    const int e = m.m_entrants.Selected();
    const int p = m.m_positions.Selected();
    if (!CanPlace() || p < 0)
        return false;
    if (m.m_positions.ID(p) != 0 && AfxMessageBox(IDS_DRAWVIEW_OCCUPIED, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    return DropEntrant(e, p);
}

bool CHandPlacing::DropPositionOnEntrants(int p)
{
    const long id = m.m_positions.ID(p);
    if (!m.m_field || id <= 0)
        return false;
    CDrawRowList::Row back;
    back.texts << m.m_positions.Text(p, 0);
    back.id = id;
    if (m.m_positions.RowAt(p).marked.contains(0))
        back.marked.insert(0);
    m.m_entrants.InsertRow(0, back);
    moveSharedTexts(kPositionsList, p, kEntrantList, 0, true);
    m.m_entrants.Select(0);
    m.SortEntrantList();
    m.m_positions.SetItemText(p, 0, QString());
    m.m_positions.SetItemID(p, 0);
    m.m_positions.RowAt(p).marked.clear();
    m.m_field->SetPosition(p, 0, 0, 0);
    m.m_drawEmpty = m.m_field->IsEmpty();
    m.m_unsaved = UnsavedDraw::None;
    return true;
}

bool CHandPlacing::TakeBackSelected()
{
    return DropPositionOnEntrants(m.m_positions.Selected());
}

bool CHandPlacing::ExchangePositions(int a, int b)
{
    if (!m.m_field || a == b || m.m_positions.ID(a) <= 0 || b < 0 || b >= m.m_positions.GetItemCount() ||
        b >= m.m_field->GetPosCount())
        return false;
    CDrawRowList::Row& ra = m.m_positions.RowAt(a);
    CDrawRowList::Row& rb = m.m_positions.RowAt(b);
    auto swapCell = [](CDrawRowList::Row& x, CDrawRowList::Row& y, int c) {
        while (x.texts.size() <= c)
            x.texts << QString();
        while (y.texts.size() <= c)
            y.texts << QString();
        std::swap(x.texts[c], y.texts[c]);
    };
    swapCell(ra, rb, 0);
    for (int kind = COL_REGION; kind < COL_KIND_COUNT; ++kind) {
        const int c = m.m_columns.GetColumnIndex(kind, kPositionsList);
        if (c >= 0 && m.m_columns.GetColumnIndex(kind, kEntrantList) >= 0)
            swapCell(ra, rb, c);
    }
    std::swap(ra.id, rb.id);
    const bool ma = ra.marked.contains(0);
    const bool mb = rb.marked.contains(0);
    ra.marked.remove(0);
    rb.marked.remove(0);
    if (mb)
        ra.marked.insert(0);
    if (ma)
        rb.marked.insert(0);
    // A bye or code moved by the exchange keeps its text.
    if (ra.id <= 0 && ra.id != kJoker)
        ra.texts[0].clear();
    writePosition(a);
    writePosition(b);
    m.m_positions.Select(b);
    afterPlacement();
    return true;
}

}  // namespace zor::drawview
