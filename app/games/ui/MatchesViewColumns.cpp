// The game lists' column widths shared between the three lists ("Gleiche
// Spaltenbreiten") and the colour of club-internal games. The decisions are
// gamelist::EqualColumnWidths' and CSameClubMarks'.

#include "games/ui/MatchesView.h"
#include "ResourceIds.h"

#include "games/GameColumnWidths.h"
#include "games/GameListCommandIds.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "print/CanvasColour.h"

#include <QHeaderView>

using namespace gamelist;

// Connects the width command, the header's resize signal and the cell background callback. The
// callback answers with an invalid QColor wherever a cell has nothing to mark.
void CMatchesView::mapWidthCommands()
{
    MapCommand(ID_GL_EQUAL_WIDTHS, [this] { OnEqualWidths(); });
    MapUpdate(ID_GL_EQUAL_WIDTHS, [this](CCmdUI* ui) { ui->Enable(doc() != nullptr); });
    QHeaderView* header = m_listCtrl.GetHeaderCtrl();
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this](int listColumn, int, int width) {
        // OnColumnDragged raises m_bApplyingWidths around the widths it sets itself, so those
        // resizes don't start another round of sharing.
        if (m_bHeaderPressed && !m_bApplyingWidths)
            OnColumnDragged(m_columns.ColumnFromVisiblePos(listColumn), width);
    });
    m_listCtrl.SetCellBackground([this](int row, int listColumn) {
        if (row < 0 || row >= m_listCtrl.GetItemCount())
            return QColor();
        // Item data 0 marks a free-table row; for other rows it is the game ID.
        if (m_listCtrl.GetItemData(row) == 0) {
            // A blocked free table is red in every cell but its number.
            const int tablePos = m_columns.VisiblePos(ColTable1);
            // With the table column hidden there is no number to look up, so the row stays
            // uncoloured.
            if (listColumn == tablePos || tablePos < 0 ||
                !m_blockedFreeTables.contains(m_listCtrl.GetItemText(row, tablePos).toLong()))
                return QColor();
            return QColor(255, 0, 0);
        }
        if (!CSameClubMarks::ColouredColumn(m_columns.ColumnFromVisiblePos(listColumn)) ||
            !m_sameClub.Marked(long(m_listCtrl.GetItemData(row))))
            return QColor();
        return zor::canvas::ToQColor(m_sameClub.Colour());
    });
}

// Widths are keyed by catalogue column, not by position, because the same column can stand at
// different positions in two lists. Hidden columns have no entry.
ColumnWidths CMatchesView::ShownWidths() const
{
    ColumnWidths widths;
    for (int c = 0; c < kCatalogueColumns; ++c)
        if (m_columns.IsShown(c)) {
            const int pos = m_columns.VisiblePos(c);
            if (pos >= 0)
                widths.insert(c, m_listCtrl.GetColumnWidth(pos));
        }
    return widths;
}

// The counterpart of ShownWidths: columns hidden in this list are skipped, and a width that
// already fits is not set again.
void CMatchesView::SetShownWidths(const ColumnWidths& widths)
{
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        if (!m_columns.IsShown(it.key()))
            continue;
        const int pos = m_columns.VisiblePos(it.key());
        if (pos >= 0 && m_listCtrl.GetColumnWidth(pos) != it.value())
            m_listCtrl.SetColumnWidth(pos, it.value());
    }
}

// Reads the widths of the lists that exist, lets ColumnWidthDragged work out the result and writes
// it back to each. A missing list leaves its entry empty.
void CMatchesView::OnColumnDragged(int column, int width)
{
    CZorDoc* d = doc();
    if (!m_bSyncColumns || !d || column < 0)
        return;
    ListWidths now;
    for (int k = 0; k < kListKinds; ++k)
        if (CMatchesView* v = ListOf(ListKind(k)))
            now.list[k] = v->ShownWidths();
    const bool twoTables = m_bTeam && d->GetTablesPerMatch() == 2;
    const ListWidths after = ColumnWidthDragged(now, m_kind, column, width, m_bTeam, twoTables);
    for (int k = 0; k < kListKinds; ++k)
        if (CMatchesView* v = ListOf(ListKind(k))) {
            // The flag goes on the list being changed, since each header's handler tests the flag
            // of its own list.
            v->m_bApplyingWidths = true;
            v->SetShownWidths(after.list[k]);
            v->m_bApplyingWidths = false;
        }
}

// The same collect, compute and write back as after a drag, but on command and whether or not
// m_bSyncColumns is set.
void CMatchesView::OnEqualWidths()
{
    CZorDoc* d = doc();
    ListWidths now;
    for (int k = 0; k < kListKinds; ++k)
        if (CMatchesView* v = ListOf(ListKind(k)))
            now.list[k] = v->ShownWidths();
    const bool twoTables = d && m_bTeam && d->GetTablesPerMatch() == 2;
    const ListWidths after = EqualColumnWidths(now, m_kind, m_bTeam, twoTables);
    for (int k = 0; k < kListKinds; ++k)
        if (CMatchesView* v = ListOf(ListKind(k)))
            v->SetShownWidths(after.list[k]);
}

// The background callback from mapWidthCommands reads these marks for each cell it colours.
void CMatchesView::reloadSameClubMarks()
{
    m_sameClub.Reload(doc(), m_bTeam);
}
