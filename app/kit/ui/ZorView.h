#pragma once
#include "ui/UiOnly.h"
// The base of every list view: the records of one table as the rows of a
// report list, with a column model the user chooses (sets, order, widths,
// kept in the view's profile section), sorting by a sequence of columns,
// the column context menu, in-place editing that writes back through the
// view's record set, the editing commands, the delete run with its
// "for all" question, refresh and record navigation, deferred update hints
// and the shared printing members.
//
// A derived view declares its columns (DefineColumns, ColumnDefinition),
// turns the current record into a row (InsertRecordItem) and a row back into
// the record (WriteItemToRecord), checks a commit (StoreEditedText) and says
// what changed (NotifyDataChanged); the base does the rest.

#include "kit/ColumnChooser.h"
#include "kit/ColumnModel.h"
#include "kit/ForAllQuestion.h"
#include "kit/ListPrintLayout.h"
#include "kit/ListSort.h"

#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "foundation/document/HintObject.h"
#include "ui/View.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class CCmdUI;
class CDC;
class CZorSet;
class QMenu;

namespace zor::canvas {
class ICanvas;
}

class CZorView : public CView, public IRepListListener, protected ISortRows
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

    explicit CZorView(int formId, QWidget* parent = nullptr);
    ~CZorView() override;

    // The derived view sets m_pSet before; opens it and fills the list.
    void OnInitialUpdate() override;
    // Options and the column reset first; then the hint is handled at once,
    // or kept while the view is hidden and inactive (ApplyDeferredHints).
    void OnUpdate(CViewBase* sender, long hint, CObject* hintObject) override;
    void OnActivateView(bool activate);
    // Applies the hints collected while the view was hidden (the frame's
    // timer after a resize, and activation).
    void ApplyDeferredHints();
    long PendingHint() const { return m_lPendingHint; }
    // The record IDs of the selected rows, in list order (the append row has none).
    QList<long> SelectedRecordIDs() const;
    // The list fills the view but for a margin: (cx - 20) x (cy - 25).
    virtual void ResizeListCtrl(int type, int cx, int cy);

    CRepListCtrl* GetList() { return &m_listCtrl; }
    CZorSet* GetSet() const { return m_pSet; }
    CColumnModel& Columns() { return m_columns; }
    SortInfo& Sort() { return m_sortInfo; }
    int FormId() const { return m_nFormId; }

    // Columns.
    void FillList();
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
    void SetColumnMenu(QMenu* menu);

    // Sorting.
    void SortList();
    void OnColumnClick(int listColumn);
    // "Sortieren...": the sort dialog over all columns; after OK the list is
    // sorted, and with "Speichern" the sequence is kept for its first column.
    void OnViewSort();
    void LoadSortSequence(int column);
    void SaveSortSequence() const { m_sortInfo.Save(m_columns.Section()); }

    // Rows and records.
    void RefillList(bool requery);
    void OnViewRefresh();
    void OnRecordAdd();
    void OnEditDuplicate();
    void OnEditUndo();
    void OnEditSelectAll();
    void OnRecordDelete();
    bool OnMove(unsigned command);
    // Commits an open edit; false when the view refused it.
    bool CommitEdit();
    void SetColumnEditType(unsigned type, int firstColumn, int lastColumn = -1);
    unsigned NavigationStatus() const { return m_nNavigation; }
    long NextKeyID() const { return m_lNextKeyID; }
    long FirstKeyID() const { return m_lFirstKeyID; }
    bool IsLabelEditing() const { return m_bLabelEditing; }
    bool IsCellModified() const { return m_bCellModified; }
    unsigned ChangedColumns() const { return m_dwChangedColumns; }
    const CForAllQuestion& DeleteQuestion() const { return m_deleteQuestion; }

    // Printing.
    virtual void CalcPrintLayout(CDC* dc, short orientation, short paperLength, short paperWidth);
    // The extra header height of the standard page header on the canvas (listprint::HeaderNameHeight
    // with the tournament's name and the time now); kept in m_nHeaderNameHeight.
    int PrintPageHeader(zor::canvas::ICanvas& canvas);
    void OnPrinterSetup();
    const listprint::PageLayout& PageLayout() const { return m_page; }
    bool m_bPrintDirect = false;
    QList<unsigned> m_printFunctions;

    // Stores the layout (widths, hidden columns, set in force, order).
    void StoreLayout();

    // The list's reports.
    void OnBeginLabelEdit(CRepListCtrl*, int row, quintptr itemData, QString& text, bool& setText) override;
    int OnEndLabelEdit(CRepListCtrl*, int row, quintptr itemData, QString& text) override;
    void OnCancelLabelEdit(CRepListCtrl*, int row, quintptr itemData) override;
    void OnSetDispInfo(CRepListCtrl*, int row, quintptr itemData, const QString& text) override;
    void OnBeginDelete(CRepListCtrl*) override;
    int OnQueryDelete(CRepListCtrl*, int row, long id) override;
    void OnItemDeleted(CRepListCtrl*, int row, long id) override;
    void OnCellChanged(CRepListCtrl*, unsigned editorId) override;

protected:
    // What the derived view supplies.
    virtual void DefineColumns(CColumnModel::Definition& definition) = 0;
    virtual ListColumn ColumnDefinition(int column) const = 0;
    virtual QList<ColMask> ColumnLinks() const { return {}; }
    // After the layout was loaded and before the list columns are made: a
    // view may hide columns the tournament does not use just now.
    virtual void OnColumnsLoaded() {}
    // Default widths per column; empty: the definitions' widths.
    virtual QList<int> GetDefaultColumnWidths() const;
    virtual void InitSortSequence(int column) { m_sortInfo.InitDefault(column); }
    // The comparison of two rows by item data while the list is sorted.
    virtual int CompareItems(quintptr a, quintptr b) { return listsort::CompareRows(a, b, &m_sortInfo, this); }
    // A row from the current record: inserted at row (text of column 0, item
    // data = ID) or rewritten; the row used (row - 1 skips the record).
    virtual int InsertRecordItem(int row, bool insert);
    virtual void InsertAppendRow(int row);
    // A commit's tab-joined texts; false keeps the editors open; result = what the cells get.
    virtual bool StoreEditedText(const QString& text, QString& result);
    // Between Edit/AddNew and Update: the row's cells into the record's fields.
    virtual void WriteItemToRecord(int row);
    // Inside the store's transaction, after the record was written: what
    // follows from the change (other tables), all or nothing with the row.
    virtual void AfterRecordWritten(long id, bool added);
    virtual void OnRecordUpdated(long id);
    // Publishes the view's hint after a change.
    virtual void NotifyDataChanged();
    // Asked for each row of a delete run (the question state is
    // DeleteQuestion()): DeleteRow, KeepRow or StopRun. Base: DeleteRow.
    virtual int QueryDeleteRecord(int row, long id);
    // Inside the run's transaction with the set on the record: removes it
    // (and what depends on it). Base: the set's Delete.
    virtual void DeleteRecordData(long id);
    // A hint applied now (not deferred); the base refills on every hint but 0.
    virtual void OnUpdateHint(long hint, CObject* hintObject);
    // Refill when no edit is open, else after the edit ends.
    void RequestRefill();
    // After the rows of these items were rewritten or added: each row out of
    // order with the rows around it goes to its place by compare (a halving
    // search among the other rows, whose order is kept) and keeps its selection
    // and focus. compare may ask CellText of any row.
    void PlaceRows(const QList<quintptr>& items, const std::function<int(quintptr, quintptr)>& compare);
    // A duplicate row is being edited, and the competition it copies.
    bool IsDuplicating() const { return m_bDuplicating; }
    long DuplicateID() const { return m_lDuplicateID; }
    long TrackNextKeyID();
    // Whether hints wait while the view is inactive and hidden.
    bool m_bOptimizeWindowUpdates = true;

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ISortRows over the list.
    QString CellText(quintptr item, int listColumn) const override;
    long Param(quintptr item, int index) const override;

    CRepListCtrl m_listCtrl;
    CZorSet* m_pSet = nullptr;
    CColumnModel m_columns;
    SortInfo m_sortInfo;
    CForAllQuestion m_deleteQuestion;
    QPointer<QMenu> m_columnMenu;

private:
    void mapCommands();
    void insertListColumns();
    void closeEditForColumns();
    // Rewrites the rows of the set's records in place, adds and removes the others; order
    // (when given) gets the item data of the records' rows in the set's order.
    void syncRows(QList<quintptr>* order = nullptr);
    // Moves the rows into that order (one reordering, selection and focus stay with their rows).
    void orderRowsAs(const QList<quintptr>& order);
    void restoreSelection(const QList<long>& selected, long focused);
    void rememberSelection(QList<long>& selected, long& focused) const;
    void onItemChanged(const NMLISTVIEW& info);
    void onListContextMenu(const QPoint& point);
    void afterRecordGone();
    bool hasRecords() const;

    int m_nFormId;
    bool m_bActive = false;
    long m_lPendingHint = 0;
    CHintObject m_pendingHint;
    long m_lFirstKeyID = 0;
    long m_lLastKeyID = 99999;
    long m_lNextKeyID = 0;
    bool m_bSized = false;
    bool m_bCellModified = false;
    bool m_bLabelEditing = false;
    bool m_bRefillAfterEdit = false;
    unsigned m_dwChangedColumns = 0;
    bool m_bDuplicating = false;
    long m_lDuplicateID = 0;
    unsigned m_nNavigation = 0;
    QHash<quintptr, int> m_sortRows;
    QList<long> m_keyDeleted;  // records of the Delete key run so far  // item data -> row while sorting
    listprint::PageLayout m_page;
    int m_nHeaderNameHeight = 0;
};
