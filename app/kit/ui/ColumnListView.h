#pragma once
#include "ui/UiOnly.h"
// The list and its columns, the lower half of every list view (CZorView): a
// report list whose columns the user chooses from the view's column model
// (sets, order, widths, kept in the view's profile section), the column
// commands and chooser, the column popup menu, and sorting by a sequence of
// columns with the rows kept in order.
//
// A derived view declares its columns (DefineColumns, ColumnDefinition) and
// says how its rows compare (CompareItems, InitSortSequence); the rows
// themselves are made by CZorView (RefillList).

#include "kit/ColumnChooser.h"
#include "kit/ColumnModel.h"
#include "kit/ListSort.h"
#include "kit/ui/ListRowOrder.h"

#include "foundation/controls/RepListCtrl.h"
#include "ui/View.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>

class QMenu;

class CColumnListView : public CView, protected ISortRows
{
    Q_OBJECT
public:
    // What a column looks like in the list.
    struct ListColumn
    {
        QString title;
        int format = 0;     // LVCFMT_...
        int width = 80;     // default width in pixels
        unsigned edit = 0;  // the list's edit type (0: read-only)
    };

    explicit CColumnListView(int formId, QWidget* parent = nullptr);
    ~CColumnListView() override;

    CRepListCtrl* GetList() { return &m_listCtrl; }
    CColumnModel& Columns() { return m_columns; }
    SortInfo& Sort() { return m_sortInfo; }

    // The rows made anew from the records (requery: read them again).
    virtual void RefillList(bool requery) = 0;
    // Commits an open edit; false when the view refused it.
    bool CommitEdit();

    // Columns.
    // Shows the columns not in hidden; the rows are made anew and keep their selection.
    virtual void ChangeHiddenColumns(unsigned hidden);
    void ApplyColumnOrder();
    void LoadColumnWidths();
    void SaveColumnWidths();
    int GetVisibleColumnPos(int column) const { return m_columns.VisiblePos(column); }
    int GetColumnFromVisiblePos(int position) const { return m_columns.ColumnFromVisiblePos(position); }
    // Entry per column in display order (title, column index) and the links.
    void FillColumnList(QList<CColumnChooser::Column>& columns, QList<ColMask>& links);
    // The same in the view's default order (the chooser's "Standard" order box).
    void FillDefaultColumnList(QList<CColumnChooser::Column>& columns, QList<ColMask>& links);
    // The column chooser: the dialog's answer applied (the dialog itself is UI).
    void OnColumnChooser();
    void ApplyChooserResult(const QList<int>& order, unsigned hidden, CColumnModel::SetChoice choice);
    // The column popup for a list point (viewport coordinates); null when none.
    QMenu* ColumnPopupAt(const QPoint& point);
    virtual void PrepareColumnMenu(int column);
    // The chooser's set choice was applied to this view's columns (a view may pass it on).
    // written: the sets the choice wrote (CColumnModel::kStandardSetWritten, ...).
    virtual void AfterSetChoice(CColumnModel::SetChoice, unsigned /*written*/) {}
    // The column popup was closed (its items' states are the menu bar's again).
    virtual void ColumnMenuClosed() {}
    void SetColumnMenu(QMenu* menu);

    // Sorting.
    void SortList();
    // "Sortieren...": the sort dialog over all columns; after OK the list is
    // sorted, and with "Speichern" the sequence is kept for its first column.
    void OnViewSort();
    void LoadSortSequence(int column);
    void SaveSortSequence() const { m_sortInfo.Save(m_columns.Section()); }

protected:
    // What the derived view supplies.
    virtual void DefineColumns(CColumnModel::Definition& definition) = 0;
    virtual ListColumn ColumnDefinition(int column) const = 0;
    virtual QList<ColMask> ColumnLinks() const { return {}; }
    // The name the column display dialog gives a column; its heading unless the view names it otherwise.
    virtual QString ChooserTitle(int column) const { return ColumnDefinition(column).title; }
    // After the layout was loaded and before the list columns are made: a
    // view may hide columns the tournament does not use just now.
    virtual void OnColumnsLoaded() {}
    // Default widths per column; empty: the definitions' widths.
    virtual QList<int> GetDefaultColumnWidths() const;
    virtual void InitSortSequence(int column) { m_sortInfo.InitDefault(column); }
    // The comparison of two rows by item data while the list is sorted.
    virtual int CompareItems(quintptr a, quintptr b) { return listsort::CompareRows(a, b, &m_sortInfo, this); }

    // The open edit ends as cancelled, rows and columns go.
    void RemoveListColumns();
    // The view's column definition and its stored layout into the model.
    void LoadColumnModel();
    // The list columns of the shown columns, in the model's order and widths.
    void InsertListColumns();
    // Back to the built-in order, widths and standard set.
    virtual void ResetColumns();
    // After the rows of these items were rewritten or added: each row out of
    // order with the rows around it goes to its place by compare (a halving
    // search among the other rows, whose order is kept) and keeps its selection
    // and focus. compare may ask CellText of any row.
    void PlaceRows(const QList<quintptr>& items, const std::function<int(quintptr, quintptr)>& compare);
    // Moves the rows into the set's order (item data of the records' rows).
    void OrderRowsAs(const QList<quintptr>& order) { m_rowOrder.OrderAs(order); }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // ISortRows over the list.
    QString CellText(quintptr item, int listColumn) const override;
    long Param(quintptr item, int index) const override;
    // Remembered per name: a sort compares the same few names many thousand times.
    QString CommonCompName(const QString& name) const override;

    CRepListCtrl m_listCtrl;
    CColumnModel m_columns;
    SortInfo m_sortInfo;
    QPointer<QMenu> m_columnMenu;

private:
    void mapColumnCommands();
    // The open edit ends as cancelled: its editors belong to columns about to go.
    void closeEditForColumns();
    void clearList();

    CListRowOrder m_rowOrder;
    mutable QHash<QString, QString> m_commonNames;  // competition name -> common name
};
