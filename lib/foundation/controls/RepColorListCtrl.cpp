/*
 * Gives single cells of a report list their own text colour, background and identifier, and the
 * cells outside column 0 their own font. The values sit in an ItemData object attached to the row
 * and created by the first setter; its arrays are indexed by column and made on first use, so the
 * getters answer with a default where something is absent. Inserting or deleting a column shifts
 * the arrays with it. DrawItem paints over what the base class has drawn, while CellColors works
 * out a cell's colours without painting.
 */
#include "foundation/controls/RepColorListCtrl.h"

#include "foundation/controls/RepRowPainter.h"
#include "ui/DialogUnits.h"
#include "ui/SysColors.h"

#include <QPainter>

CRepColorListCtrl::CRepColorListCtrl(QWidget* parent) : CRepExListCtrl(parent)
{}

CRepColorListCtrl::~CRepColorListCtrl()
{
    // Done here because virtual calls made from a base class destructor would no longer reach this
    // class.
    DeleteAllItemData();
}

ItemParam* CRepColorListCtrl::CreateItemData(int row)
{
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    auto* data = new ItemData;
    // The cast to ItemParam* comes before the pointer is turned into a number, because a base
    // pointer may differ from the ItemData pointer.
    SetItemData(row, reinterpret_cast<quintptr>(static_cast<ItemParam*>(data)));
    return data;
}

ItemData* CRepColorListCtrl::GetItemDataObject(int row) const
{
    // A row whose object is of another type gives null, just like a row without one.
    return dynamic_cast<ItemData*>(GetItemParam(row));
}

ItemData* CRepColorListCtrl::dataFor(int row)
{
    // The setters come through here to create the row's object on demand. The result stays null
    // for a row out of range.
    ItemData* data = GetItemDataObject(row);
    if (!data)
        data = dynamic_cast<ItemData*>(CreateItemData(row));
    return data;
}

namespace {
template <class T> QList<T>* arrayFor(QList<T>*& array, int columns, const T& fill)
{
    // The pointer is taken by reference, so a new array lands in the row's object. An existing
    // array comes back at its old size, and the callers must grow it.
    if (!array)
        array = new QList<T>(columns, fill);
    return array;
}
}  // namespace

bool CRepColorListCtrl::SetTxtColor(int row, int column, const QColor& color, bool redraw)
{
    if (!validColumn(column))
        return false;
    ItemData* data = dataFor(row);
    if (!data)
        return false;
    QList<QColor>* a = arrayFor(data->m_pTxtColors, GetColumnCount(), GetSysColor(COLOR_WINDOWTEXT));
    // With 3 entries and column 5 the array grows to 6; columns 3 and 4 get the default colour and
    // so look as before.
    if (column >= a->size())
        a->resize(column + 1, GetSysColor(COLOR_WINDOWTEXT));
    const bool changed = (*a)[column] != color;
    (*a)[column] = color;
    // Setting the same colour again repaints nothing; a new one repaints the whole row.
    if (redraw && changed)
        Geometry().RedrawItems(row, row);
    return true;
}

bool CRepColorListCtrl::SetBkColor(int row, int column, const QColor& color, bool redraw)
{
    if (!validColumn(column))
        return false;
    ItemData* data = dataFor(row);
    if (!data)
        return false;
    QList<QColor>* a = arrayFor(data->m_pBkColors, GetColumnCount(), GetSysColor(COLOR_WINDOW));
    if (column >= a->size())
        a->resize(column + 1, GetSysColor(COLOR_WINDOW));
    const bool changed = (*a)[column] != color;
    (*a)[column] = color;
    if (redraw && changed)
        Geometry().RedrawItems(row, row);
    return true;
}

QColor CRepColorListCtrl::GetTxtColor(int row, int column) const
{
    const ItemData* data = GetItemDataObject(row);
    if (!validColumn(column) || !data || !data->m_pTxtColors || column >= data->m_pTxtColors->size())
        return GetSysColor(COLOR_WINDOWTEXT);
    return data->m_pTxtColors->at(column);
}

QColor CRepColorListCtrl::GetBkColor(int row, int column) const
{
    const ItemData* data = GetItemDataObject(row);
    if (!validColumn(column) || !data || !data->m_pBkColors || column >= data->m_pBkColors->size())
        return GetSysColor(COLOR_WINDOW);
    return data->m_pBkColors->at(column);
}

bool CRepColorListCtrl::DeleteTxtColor(int row, int column, bool redraw)
{
    ItemData* data = GetItemDataObject(row);
    if (!validColumn(column) || !data)
        return false;
    // The entry is reset and not removed, so the other columns keep their places. A cell with
    // nothing stored already has the default, which counts as success.
    if (data->m_pTxtColors && column < data->m_pTxtColors->size()) {
        const bool changed = (*data->m_pTxtColors)[column] != GetSysColor(COLOR_WINDOWTEXT);
        (*data->m_pTxtColors)[column] = GetSysColor(COLOR_WINDOWTEXT);
        if (redraw && changed)
            Geometry().RedrawItems(row, row);
    }
    return true;
}

bool CRepColorListCtrl::DeleteBkColor(int row, int column, bool redraw)
{
    ItemData* data = GetItemDataObject(row);
    if (!validColumn(column) || !data)
        return false;
    // The array stays even when its last colour goes, and while it exists DrawItem and CellColors
    // do not use their grey background for selected rows.
    if (data->m_pBkColors && column < data->m_pBkColors->size()) {
        const bool changed = (*data->m_pBkColors)[column] != GetSysColor(COLOR_WINDOW);
        (*data->m_pBkColors)[column] = GetSysColor(COLOR_WINDOW);
        if (redraw && changed)
            Geometry().RedrawItems(row, row);
    }
    return true;
}

bool CRepColorListCtrl::SetColBkColor(int column, const QColor& color, bool redraw)
{
    // The rows are coloured without redrawing, and one update follows at the end. An invalid
    // column fails at row 0, before anything is coloured; in an empty list the result is true
    // whatever the column.
    for (int r = 0; r < GetItemCount(); ++r)
        if (!SetBkColor(r, column, color, false))
            return false;
    if (redraw)
        viewport()->update();
    return true;
}

bool CRepColorListCtrl::DeleteColBkColor(int column, bool redraw)
{
    if (!validColumn(column))
        return false;
    // Goes to the arrays directly, as dataFor would create objects for rows that have no colours
    // to remove.
    for (int r = 0; r < GetItemCount(); ++r) {
        ItemData* data = GetItemDataObject(r);
        if (data && data->m_pBkColors && column < data->m_pBkColors->size())
            (*data->m_pBkColors)[column] = GetSysColor(COLOR_WINDOW);
    }
    if (redraw)
        viewport()->update();
    return true;
}

bool CRepColorListCtrl::SetSubItemID(int row, int column, long id)
{
    if (!validColumn(column))
        return false;
    ItemData* data = dataFor(row);
    if (!data)
        return false;
    // 0 stands for no identifier: it fills new entries and is what GetSubItemID answers for a
    // missing one.
    QList<long>* a = arrayFor(data->m_pSubItemIDs, GetColumnCount(), 0L);
    if (column >= a->size())
        a->resize(column + 1, 0);
    (*a)[column] = id;
    return true;
}

long CRepColorListCtrl::GetSubItemID(int row, int column) const
{
    const ItemData* data = GetItemDataObject(row);
    if (!validColumn(column) || !data || !data->m_pSubItemIDs || column >= data->m_pSubItemIDs->size())
        return 0;
    return data->m_pSubItemIDs->at(column);
}

void CRepColorListCtrl::SetSubItemFont(int pointSize, const QString& face)
{
    // The first font stays: another call has no effect until DeleteSubItemFont has run.
    if (m_cellFont)
        return;
    m_cellFont = std::make_unique<QFont>(zor::SubstituteFontFace(face));
    // The size is in tenths of a point: 90 gives 90 * 96 / 720 = 12 pixels.
    m_cellFont->setPixelSize(zor::MulDiv(pointSize, 96, 720));
    viewport()->update();
}

void CRepColorListCtrl::DeleteSubItemFont()
{
    m_cellFont.reset();
    viewport()->update();
}

int CRepColorListCtrl::InsertColumn(int column, const QString& heading, int format, int width, int subItem)
{
    const int at = CRepExListCtrl::InsertColumn(column, heading, format, width, subItem);
    if (at < 0)
        return at;
    // A negative sub-item index means the new column's own index.
    const int index = subItem < 0 ? at : subItem;
    for (int r = 0; r < GetItemCount(); ++r) {
        ItemData* data = GetItemDataObject(r);
        if (!data)
            continue;
        // Entries from index on move up one place: a, b, c with index 1 become a, default, b, c.
        // qMin puts the new entry at the end of a shorter array, since inserting past the end is
        // not allowed.
        if (data->m_pTxtColors)
            data->m_pTxtColors->insert(qMin(index, int(data->m_pTxtColors->size())), GetSysColor(COLOR_WINDOWTEXT));
        if (data->m_pBkColors)
            data->m_pBkColors->insert(qMin(index, int(data->m_pBkColors->size())), GetSysColor(COLOR_WINDOW));
        if (data->m_pSubItemIDs)
            data->m_pSubItemIDs->insert(qMin(index, int(data->m_pSubItemIDs->size())), 0L);
    }
    return at;
}

bool CRepColorListCtrl::DeleteColumn(int column)
{
    // The base class goes first: if it refuses, the arrays must stay as they are, or they would no
    // longer match the columns.
    if (!CRepExListCtrl::DeleteColumn(column))
        return false;
    // Arrays shorter than the column (made before columns were added) keep their entries.
    for (int r = 0; r < GetItemCount(); ++r) {
        ItemData* data = GetItemDataObject(r);
        if (!data)
            continue;
        if (data->m_pTxtColors && column < data->m_pTxtColors->size())
            data->m_pTxtColors->removeAt(column);
        if (data->m_pBkColors && column < data->m_pBkColors->size())
            data->m_pBkColors->removeAt(column);
        if (data->m_pSubItemIDs && column < data->m_pSubItemIDs->size())
            data->m_pSubItemIDs->removeAt(column);
    }
    return true;
}

namespace {
QColor masked(const QColor& c, const QColor& mask)
{
    // Works per channel: with a mask value of 128, a background value of 192 gives 128 and one of
    // 100 gives 0. A white mask leaves the colour unchanged.
    return QColor(c.red() & mask.red(), c.green() & mask.green(), c.blue() & mask.blue());
}
}  // namespace

QPair<QColor, QColor> CRepColorListCtrl::CellColors(int row, int column) const
{
    // What the row painting leaves, then the cell's own colours over it.
    const CRepRowPainter::RowColors rowColor = CRepRowPainter(*this).Colors(row);
    const ItemData* data = GetItemDataObject(row);
    const bool selectedFocused = rowColor.selected && rowColor.focusedList;
    const QColor window = GetSysColor(COLOR_WINDOW);
    const bool hasTxt = data && data->m_pTxtColors;
    QColor text = hasTxt ? GetTxtColor(row, column) : GetSysColor(COLOR_WINDOWTEXT);
    QColor back = window;
    if (data && data->m_pBkColors)
        back = GetBkColor(row, column);
    else if (hasTxt && selectedFocused && text == QColor(128, 128, 128))
        back = QColor(192, 192, 192);
    // Must follow the grey test above, which needs the cell's own text colour.
    if (selectedFocused)
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    // The window colour counts as no background of its own, so a cell given exactly that colour
    // still shows the row's background.
    if (back != window)
        return qMakePair(selectedFocused ? masked(back, m_highlightMask) : back, text);
    return qMakePair(rowColor.background, hasTxt || selectedFocused ? text : rowColor.text);
}

void CRepColorListCtrl::DrawItem(QPainter* p, int row, const QRect& rowRect) const
{
    // The whole row is drawn the plain way first, and a disabled list keeps that look. Below, only
    // cells with something of their own are painted over it.
    CRepListCtrl::DrawItem(p, row, rowRect);
    if (!isEnabled())
        return;
    const ItemData* data = GetItemDataObject(row);
    const bool selectedFocused = GetItemState(row, LVIS_SELECTED) && hasFocus();
    const QColor window = GetSysColor(COLOR_WINDOW);
    const QColor windowText = GetSysColor(COLOR_WINDOWTEXT);
    // The cells change pen and font; the restore at the end gives the painter back as it came.
    p->save();
    for (const auto& cell : CRepRowPainter(*this).CellRects(rowRect)) {
        const int column = cell.first;
        const QRect r = cell.second;
        const bool hasTxt = data && data->m_pTxtColors;
        QColor text = hasTxt ? GetTxtColor(row, column) : windowText;
        QColor back = window;
        if (data && data->m_pBkColors)
            back = GetBkColor(row, column);
        else if (hasTxt && selectedFocused && text == QColor(128, 128, 128))
            back = QColor(192, 192, 192);
        // The base drawing stands for a cell without own colours. A cell font rules this out for
        // the whole row, column 0 included.
        if (back == window && text == windowText && !m_cellFont)
            continue;
        if (selectedFocused)
            text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        // Leaves the cell's edges as the base class drew them: a cell from 0 to 99 is filled from
        // 1 to 97.
        const QRect fill(r.left() + 1, r.top() + 1, r.width() - 3, r.height() - 3);
        QColor painted = back;
        if (back == window) {
            // Text in another font would not cover the base class's text, so that is wiped first.
            // Without a cell font the coloured text simply goes over the same text.
            if (m_cellFont) {
                painted = selectedFocused ? GetSysColor(COLOR_HIGHLIGHT) : window;
                p->fillRect(fill, painted);
            }
        } else {
            painted = selectedFocused ? masked(back, m_highlightMask) : back;
            p->fillRect(fill, painted);
        }
        // The kind of editor is in the low byte, so higher bits are masked off. The box is drawn
        // in the cell's own text colour even in a selected row, and only the text "1" counts as
        // checked.
        if ((GetEditType(column) & 0xFF) == EDIT_CHECKBOX) {
            CRepRowPainter::DrawCheckCell(p, r, hasTxt ? GetTxtColor(row, column) : windowText, painted,
                                          GetItemText(row, column) == QLatin1String("1"));
            continue;
        }
        // Column 0 keeps the list's font even when a cell font is set.
        const QFont font = m_cellFont && column != 0 ? *m_cellFont : this->font();
        p->setFont(font);
        const QFontMetrics fm(font);
        // The format can carry other flags beside the alignment; what is neither right nor centre
        // is drawn left.
        const int format = GetColumnFormat(column) & LVCFMT_JUSTIFYMASK;
        const Qt::Alignment align = format == LVCFMT_RIGHT    ? Qt::AlignRight
                                    : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
        p->setPen(text);
        p->drawText(r.adjusted(3, 0, -3, 0), int(align | Qt::AlignVCenter | Qt::TextSingleLine),
                    CRepRowPainter::FitText(fm, GetItemText(row, column), r.width() - 3));
    }
    p->restore();
}
