/*
 * Answers where rows and cells lie and what a point hits, by combining the tree view's row
 * rectangles with the header's section positions. Vertical places come from column 0 of a row,
 * horizontal ones from the header, which already reflects scrolling. Hit tests, rectangles and
 * repainting all use viewport coordinates, and a view without a model counts as having no rows or
 * columns.
 */
#include "ui/ListRowGeometry.h"

#include "ui/ListCtrl.h"

#include <QHeaderView>
#include <QTreeView>

int CListRowGeometry::rowCount() const
{
    return m_view.model() ? m_view.model()->rowCount() : 0;
}

int CListRowGeometry::columnCount() const
{
    return m_view.model() ? m_view.model()->columnCount() : 0;
}

bool CListRowGeometry::EnsureVisible(int row, bool partialOk) const
{
    if (row < 0 || row >= rowCount())
        return false;
    QRect r;
    GetItemRect(row, &r, LVIR_BOUNDS);
    // In a viewport 100 high, a row spanning -5 to 14 passes this test and stays put; one starting
    // at 100 is scrolled in.
    if (partialOk && r.bottom() >= 0 && r.top() < m_view.viewport()->height())
        return true;
    m_view.scrollTo(m_view.model()->index(row, 0), QAbstractItemView::EnsureVisible);
    return true;
}

int CListRowGeometry::GetTopIndex() const
{
    const QModelIndex i = m_view.indexAt(QPoint(0, 0));
    // An empty list answers 0 as well, so the result is not proof that a row exists.
    return i.isValid() ? i.row() : 0;
}

int CListRowGeometry::RowHeight() const
{
    // At least 1, because GetCountPerPage divides by it. The first row stands for all, and without
    // cells the font height gives an estimate.
    if (rowCount() > 0 && columnCount() > 0)
        return qMax(1, m_view.visualRect(m_view.model()->index(0, 0)).height());
    return m_view.fontMetrics().height() + 4;
}

int CListRowGeometry::GetCountPerPage() const
{
    return qMax(1, m_view.viewport()->height() / RowHeight());
}

bool CListRowGeometry::GetItemRect(int row, QRect* rect, unsigned code) const
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return false;
    const QHeaderView* header = m_view.header();
    const QRect r0 = m_view.visualRect(m_view.model()->index(row, 0));
    if (code == LVIR_LABEL || code == LVIR_ICON) {
        *rect = QRect(header->sectionViewportPosition(0), r0.y(), header->sectionSize(0), r0.height());
        return true;
    }
    // The header's offset is the view's horizontal scroll.
    *rect = QRect(-header->offset(), r0.y(), header->length(), r0.height());
    return true;
}

bool CListRowGeometry::GetSubItemRect(int row, int column, unsigned, QRect* rect) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    const QHeaderView* header = m_view.header();
    const QRect r0 = m_view.visualRect(m_view.model()->index(row, 0));
    *rect = QRect(header->sectionViewportPosition(column), r0.y(), header->sectionSize(column), r0.height());
    return true;
}

int CListRowGeometry::HitTest(const QPoint& point, unsigned* flags) const
{
    const QWidget* viewport = m_view.viewport();
    unsigned f = 0;
    if (point.y() < 0)
        f |= LVHT_ABOVE;
    else if (point.y() >= viewport->height())
        f |= LVHT_BELOW;
    if (point.x() < 0)
        f |= LVHT_TOLEFT;
    else if (point.x() >= viewport->width())
        f |= LVHT_TORIGHT;
    int row = -1;
    if (!f) {
        const QModelIndex i = m_view.indexAt(point);
        // The space right of the last column hits no row: with a header length of 300 scrolled by
        // 40, points from x 260 on are LVHT_NOWHERE.
        if (i.isValid() && point.x() < m_view.header()->length() - m_view.header()->offset()) {
            row = i.row();
            f = LVHT_ONITEMLABEL;
        } else {
            f = LVHT_NOWHERE;
        }
    }
    if (flags)
        *flags = f;
    return row;
}

int CListRowGeometry::SubItemHitTest(const QPoint& point, int* column) const
{
    const int row = HitTest(point);
    // logicalIndexAt takes a viewport position and returns the model's column, even after the user
    // has dragged sections into another order.
    const int c = row < 0 ? -1 : m_view.header()->logicalIndexAt(point.x());
    if (column)
        *column = c;
    return c < 0 ? -1 : row;
}

void CListRowGeometry::RedrawItems(int first, int last) const
{
    // Both ends are clipped, so a range reaching past the list is harmless and last is included.
    for (int r = qMax(0, first); r <= last && r < rowCount(); ++r) {
        QRect rect;
        // Widened by the viewport's width so the empty area right of the last column is repainted
        // too.
        if (GetItemRect(r, &rect, LVIR_BOUNDS))
            m_view.viewport()->update(rect.adjusted(0, 0, m_view.viewport()->width(), 0));
    }
}
