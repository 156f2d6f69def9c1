#pragma once
#include "ui/UiOnly.h"
// Colours a report list's owner gives single cells (row, list column) of
// rows that are not selected; an invalid colour keeps the row's. Lists whose
// rows carry no colour objects use it.

#include <QColor>

#include <functional>

class CRepCellColours
{
public:
    void SetCellBackground(std::function<QColor(int row, int column)> background)
    {
        m_cellBackground = std::move(background);
    }
    QColor CellBackground(int row, int column) const
    {
        return m_cellBackground ? m_cellBackground(row, column) : QColor();
    }
    void SetCellTextColour(std::function<QColor(int row, int column)> colour) { m_cellText = std::move(colour); }
    QColor CellTextColour(int row, int column) const { return m_cellText ? m_cellText(row, column) : QColor(); }
    // A cell with its own background in a selected row of the focused list shows that colour ANDed with the
    // mask (invalid: the selection colour covers it).
    void SetHighLightMask(const QColor& mask) { m_highlightMask = mask; }
    const QColor& HighLightMask() const { return m_highlightMask; }

private:
    std::function<QColor(int, int)> m_cellBackground;
    std::function<QColor(int, int)> m_cellText;
    QColor m_highlightMask;
};
