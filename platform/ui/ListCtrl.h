#pragma once
#include "ui/UiOnly.h"
// The report list of dialogs and views: rows of texts under column headings,
// each row with a 32-bit (pointer-sized) item value, selection and focus
// states, and an optional check box. Rows and columns are addressed by index
// as the system's code does; positions are in the coordinates of the list's
// viewport (below the header). Built on QTreeView with a model of its own.
//
// Notifications that need no answer are Qt signals carrying an NMLISTVIEW.
// The rows read from every list are counted apart (ui/ListRowsRead.h).

#include "ui/ListNotifier.h"
#include "ui/ListPendingRows.h"
#include "ui/ListRowGeometry.h"
#include "ui/ListStyle.h"

#include <QPoint>
#include <QStringList>
#include <QTreeView>

#include <functional>

constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr int LVCFMT_JUSTIFYMASK = 3;

constexpr unsigned LVIS_FOCUSED = 0x0001;
constexpr unsigned LVIS_SELECTED = 0x0002;
constexpr unsigned LVIS_STATEIMAGEMASK = 0xF000;  // 0x1000 unchecked, 0x2000 checked

constexpr unsigned LVNI_ALL = 0x0000;
constexpr unsigned LVNI_FOCUSED = 0x0001;
constexpr unsigned LVNI_SELECTED = 0x0002;

constexpr unsigned LVIF_TEXT = 0x0001;
constexpr unsigned LVIF_PARAM = 0x0004;
constexpr unsigned LVIF_STATE = 0x0008;

constexpr unsigned LVIR_BOUNDS = 0;
constexpr unsigned LVIR_ICON = 1;
constexpr unsigned LVIR_LABEL = 2;

constexpr unsigned LVHT_NOWHERE = 0x0001;
constexpr unsigned LVHT_ONITEMLABEL = 0x0004;
constexpr unsigned LVHT_ONITEMSTATEICON = 0x0008;
constexpr unsigned LVHT_ONITEM = 0x000E;
constexpr unsigned LVHT_ABOVE = 0x0008;
constexpr unsigned LVHT_BELOW = 0x0010;
constexpr unsigned LVHT_TORIGHT = 0x0020;
constexpr unsigned LVHT_TOLEFT = 0x0040;

// What a list notification says about a row.
struct NMLISTVIEW
{
    int idFrom = 0;  // control identifier of the sending list, where the notification carries one
    int iItem = -1;
    int iSubItem = 0;
    unsigned uNewState = 0;
    unsigned uOldState = 0;
    unsigned uChanged = 0;
    QPoint ptAction;
    quintptr lParam = 0;
};

class ListCtrlModel;

class CListCtrl : public QTreeView
{
    Q_OBJECT
public:
    explicit CListCtrl(QWidget* parent = nullptr);
    ~CListCtrl() override;

    // Style words LVS_... (single selection, no header, no sort header, edit
    // labels) and extended styles LVS_EX_... (check boxes, grid lines, header drag).
    CListStyle& Style() { return m_style; }
    const CListStyle& Style() const { return m_style; }

    // Columns. InsertColumn shifts the texts of later columns one place right.
    virtual int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1,
                             int subItem = -1);
    virtual bool DeleteColumn(int column);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    bool SetColumnWidth(int column, int width);
    int GetColumnFormat(int column) const;
    QString GetColumnHeading(int column) const;
    bool SetColumnHeading(int column, const QString& heading);
    // Columns in display order (the user may drag headers when LVS_EX_HEADERDRAGDROP is set).
    QList<int> GetColumnOrderArray() const;
    bool SetColumnOrderArray(const QList<int>& order);
    QHeaderView* GetHeaderCtrl() const { return header(); }

    // Rows.
    int GetItemCount() const;
    int InsertItem(int row, const QString& text);
    bool DeleteItem(int row);
    bool DeleteAllItems();
    // A fill: rows inserted between BeginFill and its EndFill announce no text set on them until the
    // fill ends (the rows' insertion lays them out and paints them whole); other rows announce as ever.
    // Fills nest: the outermost EndFill ends it.
    void BeginFill();
    void EndFill();
    // Holds the rows' paints while a refresh changes many of them; the outermost ReleasePaints repaints the
    // rows' area once. The frame, header and scroll bars are left alone: they repaint only when they change
    // (updates held on the whole list would repaint each of them and the view behind it at the end).
    // Held through CListPaintsHeld, so that a database error thrown meanwhile cannot leave the rows unpainted.
    void HoldPaints();
    void ReleasePaints();
    // Lays out the rows added or removed since the last paint now, when the list is shown: laid out inside the
    // next paint, they would ask for a second paint of the whole list.
    void LayOutRows();
    QString GetItemText(int row, int column) const;
    bool SetItemText(int row, int column, const QString& text);
    quintptr GetItemData(int row) const;
    // Rows whose texts are made when first shown or read (GetItemText): the maker
    // sets them with SetItemText; a pending row keeps its old texts until then.
    CListPendingRows& PendingRows();
    // Rows whose item value is not 0, kept as values are set: no walk over the rows.
    int GetValuedItemCount() const;
    bool SetItemData(int row, quintptr data);
    // First row after start (-1: from the top) with that item value; -1 when none.
    int FindItemData(quintptr data, int start = -1) const;
    // Sorts the rows by their item values; compare returns <0, 0, >0. Selection stays with its rows.
    void SortItems(const std::function<int(quintptr, quintptr)>& compare);

    // States: LVIS_SELECTED, LVIS_FOCUSED, and the check state image. Row -1 means all rows.
    unsigned GetItemState(int row, unsigned mask) const;
    bool SetItemState(int row, unsigned state, unsigned mask);
    // The next row after start (-1: from the top) with all the states of flags (LVNI_...).
    // Follows the selection's ranges and the focus: no walk over the rows.
    int GetNextItem(int start, unsigned flags) const;
    unsigned GetSelectedCount() const;
    // The selected rows in list order, read from the selection's ranges.
    QList<int> SelectedRows() const;
    bool GetCheck(int row) const;
    bool SetCheck(int row, bool checked = true);

    // Where rows and cells lie, in viewport coordinates, and hit tests.
    const CListRowGeometry& Geometry() const { return m_geometry; }

signals:
    // A row's state or value changed (selection, focus, check box).
    void itemChanged(const NMLISTVIEW& info);
    // Mouse clicks on rows (iItem -1 off the rows) and on column headings.
    void itemClick(const NMLISTVIEW& info);
    void itemDblClick(const NMLISTVIEW& info);
    void itemRClick(const NMLISTVIEW& info);
    void columnClick(const NMLISTVIEW& info);

protected:
    // Puts a header of the list's own kind in place (before columns exist).
    void setHeaderCtrl(QHeaderView* header);
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // What the list tells its owner: the notifications' contents, whether a release ends a double click.
    const CListNotifier& Notifier() const { return m_notifier; }

private:
    CListStyle m_style;
    CListRowGeometry m_geometry;
    ListCtrlModel* m_model;
    CListNotifier m_notifier;
    int m_paintHolds = 0;
};

// The rows' paints of a list held for a scope (CListCtrl::HoldPaints).
class CListPaintsHeld
{
public:
    explicit CListPaintsHeld(CListCtrl& list) : m_list(list) { m_list.HoldPaints(); }
    ~CListPaintsHeld() { m_list.ReleasePaints(); }
    CListPaintsHeld(const CListPaintsHeld&) = delete;
    CListPaintsHeld& operator=(const CListPaintsHeld&) = delete;

private:
    CListCtrl& m_list;
};
