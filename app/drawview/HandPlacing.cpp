/*
 * Moves participants between the entrant list and the position list and carries each result into
 * the field. A move changes the list rows first; writePosition() then reads id, previous rank and
 * previous group back from the finished row, so the texts must be in place before it runs.
 * DropEntrant(), ExchangePositions() and DropPositionOnEntrants() do the work and check their own
 * arguments, while PlaceSelected() and TakeBackSelected() feed them the current selection. Only a
 * row with an id above 0 goes back to the entrant list.
 */
#include "drawview/HandPlacing.h"
#include "drawview/DrawBoard.h"

#include "drawfields/CompField.h"

#include "port/UiPort.h"
#include "stringids/drawview.h"

using namespace zor::draw;

namespace zor::drawview {

bool CHandPlacing::CanPlace() const
{
    const int e = m.Entrants().Selected();
    return m.Field() && e >= 0 && m.Positions().Selected() >= 0 && !m.IsTopPlayerRow(e);
}

bool CHandPlacing::CanTakeBack() const
{
    return m.Field() && m.Positions().ID(m.Positions().Selected()) > 0;
}

bool CHandPlacing::CanDrag(int side, int row) const
{
    if (!m.Field())
        return false;
    if (side == kEntrantList)
        return row >= 0 && row < m.Entrants().GetItemCount() && !m.IsTopPlayerRow(row);
    return m.Positions().ID(row) > 0;
}

long CHandPlacing::kindOfRow(int row, int kind) const
{
    // Text that is empty or not a number gives 0, so writePosition() then stores 0 for it.
    return TextOfKind(m.Positions(), m.Columns(), kPositionsList, row, kind).toLong();
}

void CHandPlacing::moveSharedTexts(int fromSide, int fromRow, int toSide, int toRow, bool clear)
{
    CDrawRowList& from = fromSide == kEntrantList ? m.Entrants() : m.Positions();
    CDrawRowList& to = toSide == kEntrantList ? m.Entrants() : m.Positions();
    // The same kind can sit in different columns of the two lists, so its index is looked up for
    // each side, and a kind missing on either side is skipped. Callers move the name in column 0
    // themselves.
    for (int kind = COL_REGION; kind < COL_KIND_COUNT; ++kind) {
        const int cf = m.Columns().GetColumnIndex(kind, fromSide);
        const int ct = m.Columns().GetColumnIndex(kind, toSide);
        if (cf < 0 || ct < 0)
            continue;
        to.SetItemText(toRow, ct, from.Text(fromRow, cf));
        if (clear)
            from.SetItemText(fromRow, cf, QString());
    }
}

void CHandPlacing::writePosition(int row)
{
    const long id = m.Positions().ID(row);
    // Previous rank and group are read only in a follow-up stage. A row without a participant is
    // written as 0, 0, 0, so no old rank or group stays behind in the field.
    const long rank = m.Stage().followUp ? kindOfRow(row, COL_PREV_RANK) : 0;
    const long group = m.Stage().followUp ? kindOfRow(row, COL_PREV_GROUP) : 0;
    m.Field()->SetPosition(row, id > 0 ? id : 0, id > 0 ? rank : 0, id > 0 ? group : 0);
}

void CHandPlacing::afterPlacement()
{
    m.State().FollowField(m.Field()->IsEmpty());
    // The draw is marked unsaved only when the last open entrant has found a place; while one is
    // still open the mark is withdrawn.
    if (m.CountOpenEntrants() == 0)
        m.State().MarkUnsaved();
    else
        m.State().ForgetUnsaved();
    if (m.Marks().GetMarkMode() != kMarkNone)
        m.Marks().Remark();
}

bool CHandPlacing::DropEntrant(int e, int p)
{
    if (!m.Field() || e < 0 || e >= m.Entrants().GetItemCount() || p < 0 || p >= m.Positions().GetItemCount() ||
        p >= m.Field()->GetPosCount() || m.IsTopPlayerRow(e))
        return false;
    // The row is copied and removed before the occupant goes in at row 0; inserting first would
    // shift the entrant from e to e + 1.
    const CDrawRowList::Row entrant = m.Entrants().RowAt(e);
    m.Entrants().RemoveRow(e);
    const long occupant = m.Positions().ID(p);
    if (occupant > 0) {
        CDrawRowList::Row back;
        back.texts << m.Positions().Text(p, 0);
        back.id = occupant;
        m.Entrants().InsertRow(0, back);
        // The occupant's texts need no clearing, because the entrant's texts overwrite the same
        // shared columns below.
        moveSharedTexts(kPositionsList, p, kEntrantList, 0, false);
    }
    // e's texts go to the position through a scratch row at the end of the entrant list.
    const int scratch = m.Entrants().InsertRow(m.Entrants().GetItemCount(), entrant);
    m.Positions().SetItemText(p, 0, entrant.texts.value(0));
    m.Positions().SetItemID(p, entrant.id);
    m.Positions().RowAt(p).marked.clear();
    moveSharedTexts(kEntrantList, scratch, kPositionsList, p, false);
    m.Entrants().RemoveRow(scratch);
    writePosition(p);
    if (occupant > 0) {
        m.Entrants().Select(0);
        m.SortEntrantList();
    } else {
        m.Entrants().Select(-1);
    }
    m.Positions().Select(p);
    afterPlacement();
    return true;
}

bool CHandPlacing::PlaceSelected()
{
    const int e = m.Entrants().Selected();
    const int p = m.Positions().Selected();
    if (!CanPlace() || p < 0)
        return false;
    // Any id other than 0 brings the question, but DropEntrant() returns only ids above 0 to the
    // list; other contents are simply replaced.
    if (m.Positions().ID(p) != 0 && AfxMessageBox(IDS_DRAWVIEW_OCCUPIED, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    return DropEntrant(e, p);
}

bool CHandPlacing::DropPositionOnEntrants(int p)
{
    const long id = m.Positions().ID(p);
    if (!m.Field() || id <= 0)
        return false;
    CDrawRowList::Row back;
    back.texts << m.Positions().Text(p, 0);
    back.id = id;
    if (m.Positions().RowAt(p).marked.contains(0))
        back.marked.insert(0);
    m.Entrants().InsertRow(0, back);
    // Cleared here, unlike in DropEntrant(), since nothing follows to overwrite the texts of the
    // emptied position.
    moveSharedTexts(kPositionsList, p, kEntrantList, 0, true);
    m.Entrants().Select(0);
    m.SortEntrantList();
    m.Positions().SetItemText(p, 0, QString());
    m.Positions().SetItemID(p, 0);
    m.Positions().RowAt(p).marked.clear();
    m.Field()->SetPosition(p, 0, 0, 0);
    m.State().FollowField(m.Field()->IsEmpty());
    // An entrant has just become open again, so no count is needed to withdraw the mark.
    m.State().ForgetUnsaved();
    return true;
}

bool CHandPlacing::TakeBackSelected()
{
    return DropPositionOnEntrants(m.Positions().Selected());
}

bool CHandPlacing::ExchangePositions(int a, int b)
{
    if (!m.Field() || a == b || m.Positions().ID(a) <= 0 || b < 0 || b >= m.Positions().GetItemCount() ||
        b >= m.Field()->GetPosCount())
        return false;
    CDrawRowList::Row& ra = m.Positions().RowAt(a);
    CDrawRowList::Row& rb = m.Positions().RowAt(b);
    // Rows may hold fewer texts than there are columns; both are padded up to c before the swap.
    auto swapCell = [](CDrawRowList::Row& x, CDrawRowList::Row& y, int c) {
        while (x.texts.size() <= c)
            x.texts << QString();
        while (y.texts.size() <= c)
            y.texts << QString();
        std::swap(x.texts[c], y.texts[c]);
    };
    swapCell(ra, rb, 0);
    // Only columns that the entrant list has too travel with the participant; the others belong to
    // the position and stay.
    for (int kind = COL_REGION; kind < COL_KIND_COUNT; ++kind) {
        const int c = m.Columns().GetColumnIndex(kind, kPositionsList);
        if (c >= 0 && m.Columns().GetColumnIndex(kind, kEntrantList) >= 0)
            swapCell(ra, rb, c);
    }
    // With id 17 at a = 2 and an empty b = 5, row 5 now has 17 and row 2 has 0. Row a alone can
    // end up without a participant, so only its text is checked below.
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
    m.Positions().Select(b);
    afterPlacement();
    return true;
}

}  // namespace zor::drawview
