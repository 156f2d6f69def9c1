#pragma once
#include "ui/UiOnly.h"
// A report list with a text colour, a background colour and a record
// identifier per cell, and a font of its own for all columns but the first.
// A selected row of the focused list shows a cell's own background masked
// with the highlight mask (default RGB(192, 192, 192)); a cell greyed with
// the text colour RGB(128, 128, 128) keeps a grey background there.

#include "foundation/controls/RepExListCtrl.h"

#include <QColor>
#include <QFont>

#include <memory>

// The data of one row, with per-cell colours and identifiers (created on first use).
class ItemData : public ItemParam
{
public:
    ~ItemData() override
    {
        delete m_pTxtColors;
        delete m_pBkColors;
        delete m_pSubItemIDs;
    }
    QList<QColor>* m_pTxtColors = nullptr;
    QList<QColor>* m_pBkColors = nullptr;
    QList<long>* m_pSubItemIDs = nullptr;
};

class CRepColorListCtrl : public CRepExListCtrl
{
    Q_OBJECT
public:
    explicit CRepColorListCtrl(QWidget* parent = nullptr);
    ~CRepColorListCtrl() override;

    ItemParam* CreateItemData(int row) override;
    ItemData* GetItemDataObject(int row) const;

    bool SetTxtColor(int row, int column, const QColor& color, bool redraw = true);
    bool SetBkColor(int row, int column, const QColor& color, bool redraw = true);
    QColor GetTxtColor(int row, int column) const;
    QColor GetBkColor(int row, int column) const;
    bool DeleteTxtColor(int row, int column, bool redraw = true);
    bool DeleteBkColor(int row, int column, bool redraw = true);
    bool SetColBkColor(int column, const QColor& color, bool redraw = true);
    bool DeleteColBkColor(int column, bool redraw = true);
    bool SetSubItemID(int row, int column, long id);
    long GetSubItemID(int row, int column) const;
    // A font for every column but the first: size in tenths of a point, face.
    // Nothing happens while one exists.
    void SetSubItemFont(int pointSize, const QString& face);
    void DeleteSubItemFont();
    const QFont* GetSubItemFont() const { return m_cellFont.get(); }
    void SetHighLightMask(const QColor& mask) { m_highlightMask = mask; }

    // New and removed columns move the cells' colours and identifiers with them.
    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1) override;
    bool DeleteColumn(int column) override;

    // The colours a cell is painted with: background and text.
    QPair<QColor, QColor> CellColors(int row, int column) const;

protected:
    void DrawItem(QPainter* painter, int row, const QRect& rowRect) const override;

private:
    ItemData* dataFor(int row);
    bool validColumn(int column) const { return column >= 0 && column < GetColumnCount(); }

    std::unique_ptr<QFont> m_cellFont;
    QColor m_highlightMask{192, 192, 192};
};
