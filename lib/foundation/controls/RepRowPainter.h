#pragma once
#include "ui/UiOnly.h"
// Painting a report list's row as the list shows it: background and focus
// frame, the check image, each cell's text (cut with "..." to fit) or check
// box, and the grid lines. The colour list paints its cell colours over it
// with the same pieces.

#include <QColor>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

class CRepListCtrl;
class QFontMetrics;
class QPainter;

class CRepRowPainter
{
public:
    explicit CRepRowPainter(const CRepListCtrl& list) : m_list(list) {}

    // Colours of a row as Draw paints it.
    struct RowColors
    {
        QColor background;
        QColor text;
        bool selected = false;
        bool focusedList = false;
    };
    RowColors Colors(int row) const;
    // Width reserved at the left of the rows for the check image (check-box style).
    int CheckImageWidth() const;
    // Rectangles of the columns in display order: (logical column, rectangle).
    QList<QPair<int, QRect>> CellRects(const QRect& rowRect) const;
    void Draw(QPainter* painter, int row, const QRect& rowRect) const;

    // The cell's text cut with "..." to fit width.
    static QString FitText(const QFontMetrics& fm, const QString& text, int width);
    static void DrawCheckCell(QPainter* painter, const QRect& cell, const QColor& outline, const QColor& fill,
                              bool checked);

private:
    const CRepListCtrl& m_list;
};
