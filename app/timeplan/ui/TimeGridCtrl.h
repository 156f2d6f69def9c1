#pragma once
#include "ui/UiOnly.h"
// The lower half of the time plan: the time grid as a table widget, one row
// per start time, the first column the editable time, one column per table.
// It shows a CTimeGrid with the view's colours; the rules stay in the model.

#include "timeplan/TimeGrid.h"

#include <QColor>
#include <QTableWidget>

class CTimeGridCtrl : public QTableWidget
{
    Q_OBJECT
public:
    explicit CTimeGridCtrl(QWidget* parent = nullptr);

    void SetColours(QColor mark, QColor block)
    {
        m_mark = mark;
        m_block = block;
    }
    void SetSmallFont(bool on);
    // The colour a selected cell is shown in.
    void SetHighLight(const QColor& colour);
    // The profile section of the column widths ("TabWidth[%d]"): positive
    // stored widths are applied when the columns are made; StoreWidths
    // writes every column's width.
    void SetWidthSection(const QString& section) { m_widthSection = section; }
    void StoreWidths() const;
    // The widths a new grid has: the time column and the table columns.
    static constexpr int kTimeWidth = 70;
    static constexpr int kTableWidth = 50;
    void ResetWidths();
    // Rows, columns, texts and colours from the model (selection by row kept where it can).
    void Show(const zor::timeplan::CTimeGrid& grid);
    QList<int> SelectedRows() const;
    // The cell rectangle in viewport coordinates.
    QRect CellRect(int row, int column) const { return visualRect(model()->index(row, column)); }

signals:
    // The user finished typing a start time in column 0.
    void timeEdited(int row, const QString& text);
    // The Delete key on selected rows.
    void deletePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_mark;
    QColor m_block;
    bool m_filling = false;
    QString m_widthSection;
};
