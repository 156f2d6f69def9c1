/*
 * Turns one row of a report list into paint calls, reading colours, columns, styles and cell texts
 * from the list and changing nothing in it. Draw takes the row's colours from Colors, fills the
 * background, adds focus frame and check image, then walks the rectangles from CellRects and
 * finishes with the grid lines. CheckImageWidth is the shared measure: CellRects starts the
 * columns after it and Draw centres the check image in it, so both must keep using the same value.
 */
#include "foundation/controls/RepRowPainter.h"

#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/RepListCtrl.h"
#include "ui/SysColors.h"
#include "ui/WindowStyles.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

// The image gets the same margin left and right as it has above and below in the row. With a row
// height of 20 and an indicator of 13, margin is 3 and the width 19; a row lower than the image
// gets margin 0.
int CRepRowPainter::CheckImageWidth() const
{
    if (!(m_list.Style().Extended() & LVS_EX_CHECKBOXES))
        return 0;
    const int image = m_list.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &m_list);
    const int margin = qMax(0, (m_list.Geometry().RowHeight() - image) / 2);
    return 2 * margin + image;
}

// The check image's room is taken out of column 0, wherever that column is displayed, so the
// columns still end where the header's do. With check 19 and widths 100 and 50 from left 0, column
// 0 lies at 19 with width 81 and column 1 at 100. A column 0 narrower than the image gets width 0.
QList<QPair<int, QRect>> CRepRowPainter::CellRects(const QRect& rowRect) const
{
    QList<QPair<int, QRect>> cells;
    const int check = CheckImageWidth();
    int left = rowRect.left() + check;
    for (int column : m_list.GetColumnOrderArray()) {
        const int width = qMax(0, m_list.GetColumnWidth(column) - (column == 0 ? check : 0));
        cells << qMakePair(column, QRect(left, rowRect.top(), width, rowRect.height()));
        left += width;
    }
    return cells;
}

CRepRowPainter::RowColors CRepRowPainter::Colors(int row) const
{
    RowColors c;
    c.focusedList = m_list.hasFocus();
    c.selected = m_list.GetItemState(row, LVIS_SELECTED);
    c.background = GetSysColor(COLOR_WINDOW);
    c.text = GetSysColor(COLOR_WINDOWTEXT);
    // The order decides: a disabled list shows its grey colours even for a selected row, and a
    // selected row in a list without focus changes its background but keeps the window text
    // colour.
    if (!m_list.isEnabled()) {
        c.background = GetSysColor(COLOR_BTNFACE);
        c.text = GetSysColor(COLOR_GRAYTEXT);
    } else if (c.selected && c.focusedList) {
        c.background = GetSysColor(COLOR_HIGHLIGHT);
        c.text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (c.selected) {
        c.background = QColor(224, 224, 224);
    }
    return c;
}

QString CRepRowPainter::FitText(const QFontMetrics& fm, const QString& text, int width)
{
    if (fm.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    QString rest = text;
    // Characters go from the end until the rest and the dots fit together. A width too small even
    // for the dots leaves "..." alone.
    while (!rest.isEmpty() && fm.horizontalAdvance(rest + dots) > width)
        rest.chop(1);
    return rest + dots;
}

void CRepRowPainter::DrawCheckCell(QPainter* p, const QRect& cell, const QColor& outline, const QColor& fill,
                                   bool checked)
{
    // The box keeps 2 pixels above and below: a cell 20 high and 40 wide gets a box of side 16,
    // starting 12 from the left.
    const int side = qMax(2, cell.height() - 4);
    const QRect box(cell.left() + (cell.width() - side) / 2, cell.top() + 2, side, side);
    p->setPen(outline);
    p->setBrush(fill);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the -1 to
    // stay inside the box.
    p->drawRect(box.adjusted(0, 0, -1, -1));
    if (checked) {
        p->drawLine(box.topLeft(), box.bottomRight() - QPoint(1, 1));
        p->drawLine(box.bottomLeft() - QPoint(0, 1), box.topRight() - QPoint(1, 0));
    }
}

void CRepRowPainter::Draw(QPainter* p, int row, const QRect& rowRect) const
{
    const CRepListCtrl& list = m_list;
    const RowColors colors = Colors(row);
    p->save();
    p->fillRect(rowRect, colors.background);
    // The frame is drawn before the cells, so a cell with its own background paints over its part
    // of it.
    if (list.GetItemState(row, LVIS_FOCUSED) && list.hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(&list);
        focus.rect = rowRect.adjusted(0, 0, -1, -1);
        focus.backgroundColor = colors.background;
        list.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, &list);
    }
    const int check = CheckImageWidth();
    if (check) {
        QStyleOptionButton box;
        box.initFrom(&list);
        const int image = list.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &list);
        box.rect =
            QRect(rowRect.left() + (check - image) / 2, rowRect.top() + (rowRect.height() - image) / 2, image, image);
        box.state = (list.GetCheck(row) ? QStyle::State_On : QStyle::State_Off) | QStyle::State_Enabled;
        list.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, &list);
    }
    const QFontMetrics fm(list.font());
    for (const auto& cell : CellRects(rowRect)) {
        const int column = cell.first;
        const QRect r = cell.second;
        QColor back = colors.background;
        QColor ink = colors.text;
        // A selected row ignores the cells' own text colours, which might not be readable on the
        // selection background.
        if (!colors.selected) {
            const QColor own = list.CellTextColour(row, column);
            if (own.isValid())
                ink = own;
        }
        if (!colors.selected) {
            const QColor own = list.CellBackground(row, column);
            if (own.isValid() && own != back) {
                p->fillRect(r, own);
                back = own;
            }
        } else if (colors.focusedList && list.HighLightMask().isValid()) {
            const QColor own = list.CellBackground(row, column);
            if (own.isValid()) {
                const QColor& mask = list.HighLightMask();
                back = QColor(own.red() & mask.red(), own.green() & mask.green(), own.blue() & mask.blue());
                p->fillRect(r, back);
            }
        }
        // Just the low byte tells the kind of editor; higher bits are masked off before the
        // comparison. A check cell is ticked for the text "1" and empty for other texts.
        if ((list.GetEditType(column) & 0xFF) == EDIT_CHECKBOX) {
            DrawCheckCell(p, r, colors.text, back, list.GetItemText(row, column) == QLatin1String("1"));
        } else {
            const int format = list.GetColumnFormat(column) & LVCFMT_JUSTIFYMASK;
            const QString text = FitText(fm, list.GetItemText(row, column), r.width() - 3);
            const QRect textRect = r.adjusted(3, 0, -3, 0);
            const Qt::Alignment align = format == LVCFMT_RIGHT    ? Qt::AlignRight
                                        : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft;
            // The painter's real pen is compared, not the last ink, because DrawCheckCell sets a
            // pen of its own between text cells.
            if (p->pen().color() != ink || p->pen().style() != Qt::SolidLine)
                p->setPen(ink);
            p->drawText(textRect, int(align | Qt::AlignVCenter | Qt::TextSingleLine), text);
        }
        // The grid's lines are rectangles a pixel wide, the pixels a drawn line covers: drawn as lines they were a
        // quarter of a list's paint (as much as fitting each cell's text).
        if (list.HasLines())
            p->fillRect(QRect(r.right(), r.top(), 1, r.height()), colors.text);
    }
    if (list.HasLines()) {
        // The row's own lines end with the last header section, not with rowRect: from left 0 and
        // a header length of 300, right is 299. They use the window text colour, so a selection
        // doesn't recolour them as it does the cell lines.
        const int right = rowRect.left() + list.header()->length() - 1;
        const QColor line = GetSysColor(COLOR_WINDOWTEXT);
        p->fillRect(QRect(rowRect.left(), rowRect.bottom(), right - rowRect.left() + 1, 1), line);
        p->fillRect(QRect(right, rowRect.top(), 1, rowRect.height()), line);
    }
    p->restore();
}
