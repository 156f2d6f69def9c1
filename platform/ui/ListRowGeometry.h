#pragma once
#include "ui/UiOnly.h"
// Where a report list's rows and cells lie in its viewport (below the header),
// which row and column a point hits, and the rows brought into view or drawn
// again. The places are the tree view's own (its scroll offsets, its header's
// sections), so this part keeps none of them: it answers from the view it is
// made for, in the list's row and column indexes.

#include <QPoint>
#include <QRect>

class QTreeView;

class CListRowGeometry
{
public:
    explicit CListRowGeometry(QTreeView& view) : m_view(view) {}

    // Scrolls the row into view; partialOk keeps a row already partly shown where it is.
    bool EnsureVisible(int row, bool partialOk) const;
    int GetTopIndex() const;
    int GetCountPerPage() const;
    int RowHeight() const;
    // LVIR_BOUNDS: the whole row over all columns; LVIR_LABEL, LVIR_ICON: its first column.
    bool GetItemRect(int row, QRect* rect, unsigned code) const;
    bool GetSubItemRect(int row, int column, unsigned code, QRect* rect) const;
    // The row under the point, -1 when none; flags tell where the point lies (LVHT_...).
    int HitTest(const QPoint& point, unsigned* flags = nullptr) const;
    // Row and column under the point; -1 when none.
    int SubItemHitTest(const QPoint& point, int* column) const;
    void RedrawItems(int first, int last) const;

private:
    int rowCount() const;
    int columnCount() const;

    QTreeView& m_view;
};
