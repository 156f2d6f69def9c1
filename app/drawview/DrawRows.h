#pragma once
// One of the draw view's two lists in memory: the fields fill it through
// IDrawList, placing by hand moves rows between the two, and the view shows
// what it holds. Rows carry the participant ID (or a position's code) as
// item ID, their texts by column index, the tick of a check-box cell, the
// mark colour of their cells and the selection.

#include "drawfields/DrawList.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zor::drawview {

class CDrawColumnChoice;

class CDrawRowList : public IDrawList
{
public:
    struct Column
    {
        QString title;
        int align = AlignLeft;
        int width = 0;
        int editType = 0;
    };
    struct Row
    {
        QStringList texts;  // by column index
        long id = 0;
        QSet<int> checked;  // columns whose check box is ticked
        QSet<int> marked;   // columns shown in the mark colour
    };

    // IDrawList
    int GetColumnCount() const override { return int(m_columns.size()); }
    void InsertColumn(int column, const QString& title, int align, int width) override;
    void DeleteColumn(int column) override;
    void SetEditType(int column, int type) override;
    int GetItemCount() const override { return int(m_rows.size()); }
    void RemoveAllItems() override;
    int InsertItem(int row, const QString& text) override;
    void SetItemText(int row, int column, const QString& text) override;
    void SetItemID(int row, long id) override;
    void SetItemChecked(int row, int column, bool checked) override;

    const QList<Column>& Columns() const { return m_columns; }
    void SetColumnTitle(int column, const QString& title);
    const Row& RowAt(int row) const { return m_rows.at(row); }
    Row& RowAt(int row) { return m_rows[row]; }
    QList<Row>& Rows() { return m_rows; }
    QString Text(int row, int column) const;
    long ID(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row].id : 0; }
    bool IsChecked(int row, int column) const;
    int FindID(long id) const;
    void RemoveRow(int row);
    int InsertRow(int row, const Row& r);

    int Selected() const { return m_selected; }
    void Select(int row) { m_selected = row >= 0 && row < m_rows.size() ? row : -1; }

private:
    QList<Column> m_columns;
    QList<Row> m_rows;
    int m_selected = -1;
};

// The text of a row's column of a kind (zor::draw::ColumnKind) in the list
// of that side; empty when the list shows no such column.
QString TextOfKind(const CDrawRowList& list, const CDrawColumnChoice& columns, int side, int row, int kind);

}  // namespace zor::drawview
