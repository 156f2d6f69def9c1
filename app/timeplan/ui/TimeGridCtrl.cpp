/*
 * Draws a CTimeGrid as table items and turns an edited start time or the Delete key into a signal.
 * Show copies texts, game ids and colours from the model and takes the two colours from m_mark and
 * m_block, so SetColours only shows its effect at the next Show. While Show runs, m_filling keeps
 * its own item changes from being reported as edits. Column widths are read from the settings
 * section only when the number of columns changes, so SetWidthSection has to come before the first
 * Show; StoreWidths writes them back.
 */
#include "timeplan/ui/TimeGridCtrl.h"

#include "stringids/tournament.h"

#include "foundation/util/Registry.h"

#include <QPalette>
#include "port/StringTable.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

using namespace zor::timeplan;

CTimeGridCtrl::CTimeGridCtrl(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setHighlightSections(false);
    // itemChanged fires for changes made by code as well as for typing; without the m_filling test
    // each refill would come back as a series of timeEdited signals.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == 0)
            emit timeEdited(item->row(), item->text());
    });
}

void CTimeGridCtrl::SetHighLight(const QColor& colour)
{
    QPalette p = palette();
    // Both groups get the colour so that the selection looks the same when the focus is in another
    // widget.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, colour);
        p.setColor(group, QPalette::HighlightedText, QColor(Qt::black));
    }
    setPalette(p);
}

void CTimeGridCtrl::SetSmallFont(bool on)
{
    QFont f = font();
    if (on) {
        f.setFamily(QStringLiteral("Liberation Sans Narrow"));
        f.setPointSize(8);
    }
    setFont(f);
}

void CTimeGridCtrl::Show(const CTimeGrid& grid)
{
    m_filling = true;
    // The model counts table columns only; the time takes column 0. With 12 tables the widget has
    // 13 columns, and 1 to 12 are the same column numbers in the model and here.
    const int columns = grid.ColumnCount() + 1;
    // With an unchanged column count only the header numbers are renewed, so widths the user has
    // dragged survive a refill.
    if (columnCount() != columns) {
        setColumnCount(columns);
        QStringList headers{zor::LoadString(IDS_OVERVIEW_START_TIME)};
        for (int c = 1; c < columns; ++c)
            headers << QString::number(grid.TableOfColumn(c));
        setHorizontalHeaderLabels(headers);
        ResetWidths();
        if (!m_widthSection.isEmpty()) {
            CRegistry reg;
            for (int c = 0; c < columns; ++c) {
                // 0 stands for a width never stored; such a column keeps what ResetWidths has just
                // given it.
                const int stored = int(reg.GetProfileInt(m_widthSection, QStringLiteral("TabWidth[%1]").arg(c), 0));
                if (stored > 0)
                    setColumnWidth(c, stored);
            }
        }
    } else {
        for (int c = 1; c < columns; ++c)
            horizontalHeaderItem(c)->setText(QString::number(grid.TableOfColumn(c)));
    }
    // Surplus rows go together with their items; added rows have none yet, which is why item() is
    // tested for null below.
    setRowCount(grid.RowCount());
    // A cell is filled before it goes into the table and changed only where it differs: each change
    // of an item in the table is announced to the view, which made this most of a time plan's fill.
    for (int r = 0; r < grid.RowCount(); ++r) {
        if (auto* timeItem = item(r, 0)) {
            if (timeItem->text() != grid.Row(r).text)
                timeItem->setText(grid.Row(r).text);
        } else {
            timeItem = new QTableWidgetItem(grid.Row(r).text);
            timeItem->setTextAlignment(Qt::AlignCenter);
            setItem(r, 0, timeItem);
        }
        for (int c = 1; c < columns; ++c) {
            const GridCell& g = grid.Cell(r, c);
            // A cell with neither mark yields an invalid colour and then an empty brush, which
            // takes a former mark off the cell again.
            const QColor back = g.mark == CellMark::Mark ? m_mark : g.mark == CellMark::Block ? m_block : QColor();
            const QBrush brush = back.isValid() ? QBrush(back) : QBrush();
            auto* cell = item(r, c);
            const bool fresh = !cell;
            if (fresh) {
                cell = new QTableWidgetItem;
                cell->setTextAlignment(Qt::AlignCenter);
                // Only the time in column 0 can be typed over; table cells change through the
                // model.
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            }
            if (fresh || cell->text() != g.label) {
                cell->setText(g.label);
                cell->setToolTip(g.label);
            }
            if (fresh || cell->data(Qt::UserRole).toLongLong() != qlonglong(g.gameId))
                cell->setData(Qt::UserRole, qlonglong(g.gameId));
            if (fresh || cell->background() != brush)
                cell->setBackground(brush);
            if (fresh)
                setItem(r, c, cell);
        }
    }
    m_filling = false;
}

void CTimeGridCtrl::ResetWidths()
{
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, c == 0 ? kTimeWidth : kTableWidth);
}

void CTimeGridCtrl::StoreWidths() const
{
    if (m_widthSection.isEmpty())
        return;
    // Only the widths that changed: every write reads and writes the whole settings file.
    CRegistry reg;
    for (int c = 0; c < columnCount(); ++c) {
        const QString name = QStringLiteral("TabWidth[%1]").arg(c);
        // The default -1 equals no real column width, so a width not stored yet is written even if
        // it is still the initial one.
        if (int(reg.GetProfileInt(m_widthSection, name, -1)) != columnWidth(c))
            reg.WriteProfileInt(m_widthSection, name, columnWidth(c));
    }
}

QList<int> CTimeGridCtrl::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    // The selection model promises no row order, so the rows are sorted ascending here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CTimeGridCtrl::keyPressEvent(QKeyEvent* event)
{
    // During an edit the key is left to the normal handling, so that deleting a character cannot
    // delete planned rows; the same holds when no row is selected.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState && !SelectedRows().isEmpty()) {
        emit deletePressed();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
