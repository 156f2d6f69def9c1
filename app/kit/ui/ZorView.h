#pragma once
#include "ui/UiOnly.h"
// The base of every list view: the records of one table as the rows of a
// report list (its columns, their chooser and sorting come from
// CColumnListView), in-place editing that writes back through the view's
// record set, the editing commands, the delete run with its "for all"
// question, refresh and record navigation, deferred update hints and the
// printed page (CListViewPage). Each job's state is a part the view holds:
// the rows made from the set (CListSetRows), where an edit stands
// (CListEditSession), the edited row's texts (CEditedRow), delete runs
// (CListDeleteRun), the record moves (CRecordNavigation), the free record IDs
// (CRecordKeyBlock), the hints kept while hidden (CDeferredHints) and the
// commands every list has (CListViewCommands).
//
// A derived view declares its columns (DefineColumns, ColumnDefinition),
// turns the current record into a row (InsertRecordItem) and a row back into
// the record (WriteItemToRecord), checks a commit (StoreEditedText) and names
// the hint word of its changes (ChangeHint); the base does the rest.
//
// An edited row writes only the cells the user changed: the base keeps what
// each row was made from (the stored fields StoredFields names, read when the
// row is made) and the texts the row showed when editing began. Inside the
// store's transaction each cell the user changed is compared with the record
// by those values (by its text where the column names no field): a cell
// another computer changed too refuses the store with a message naming what
// it stored. The stored fields of the cells the user left are not written,
// whatever WriteItemToRecord puts into them, so another computer's change, a
// record the view's names do not know yet, or a namesake is never written
// over. Edit().ChangedColumns() names the cells the user changed. Every store and
// delete run announces ChangeHint() inside its transaction; the commit
// delivers it once, here and to the other computers.

#include "kit/CommandFacts.h"
#include "kit/DeferredHints.h"
#include "kit/ForAllQuestion.h"
#include "kit/ListEditSession.h"
#include "kit/ListRecordWriter.h"
#include "kit/RecordKeyBlock.h"
#include "kit/ui/ColumnListView.h"
#include "kit/ui/EditedRow.h"
#include "kit/ui/ListDeleteRun.h"
#include "kit/ui/ListSetRows.h"
#include "kit/ui/ListViewCommands.h"
#include "kit/ui/ListViewHost.h"
#include "kit/ui/ListViewPage.h"
#include "kit/ui/RecordNavigation.h"

#include "foundation/controls/RepListListener.h"
#include "foundation/document/HintObject.h"
#include "kit/ui/StoredColumns.h"

#include "dao/OleVariant.h"

#include <QHash>
#include <QList>

#include <memory>
#include <utility>
#include <optional>

class CCmdUI;
class CUpdatesHeld;
class CZorSet;

// One job, the record list every list view shares; its member functions are the hooks the views fill in.
class CZorView : public CColumnListView, public IRepListListener, public CStoredColumns, public IListViewHost
{
    Q_OBJECT
public:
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
    long PendingHint() const { return m_deferred.Pending(); }
    // The record IDs of the selected rows, in list order (the append row has none).
    QList<long> SelectedRecordIDs() const;
    // The list fills the view but for a margin: (cx - 20) x (cy - 25).
    virtual void ResizeListCtrl(int type, int cx, int cy);

    CZorSet* GetSet() const { return m_pSet; }
    // The printed page: its metrics, header and printer set-up.
    CListViewPage& Page() override { return m_page; }

    // Rows and records.
    void FillList();
    // The view reads the set's records itself (to make more of them than rows): opened when closed, else
    // requeried. The next fill (FillList, or RefillList(true), whose rows follow the records in place) takes
    // them as they are unless the file changed since before this read.
    void ReadSet();
    void RefillList(bool requery) override;
    void OnColumnClick(int listColumn);
    void OnViewRefresh() override;
    void OnEditDuplicate() override;
    void OnEditUndo() override;
    void OnRecordDelete() override;
    bool OnMove(unsigned command) override;
    unsigned NavigationStatus() const { return m_navigation.Status(); }
    long NextKeyID() const { return m_keyBlock.Next(); }
    bool IsLabelEditing() const { return m_edit.IsLabelEditing(); }
    // Where the edit of a row stands: editors open, cells changed (ChangedColumns), a duplicate
    // being made, and how the last OnSetDispInfo's store ended (LastStore). What a derived view
    // does after a store runs only when it is Stored (a refused store was told once already);
    // Kept: nothing was stored and the row stays in edit with what was typed (a new row's store
    // was refused), so the rows must stay as
    // they are.
    const CListEditSession& Edit() const override { return m_edit; }
    // For a write of the view outside the list's store and delete: announces
    // ChangeHint() (at once, or on the commit of the transaction it runs in),
    // then NotifyDataChanged.
    void PublishChange();

    // The print functions whose printer settings the view's "Druckereinrichtung" offers.
    const QList<unsigned>& PrintFunctions() const override { return m_printFunctions; }
    void SetPrintFunctions(QList<unsigned> functions) { m_printFunctions = std::move(functions); }
    // "Drucken" without the print dialog: set by the command, taken (and reset) by the printout.
    void SetPrintDirect(bool direct) override { m_bPrintDirect = direct; }
    bool TakePrintDirect() { return std::exchange(m_bPrintDirect, false); }
    // What the commands' states ask of the file, kept until the next change
    // announcement reaches the view (OnUpdate forgets it, deferred or not).
    zor::kit::CCommandFacts& CommandFacts() { return m_commandFacts; }
    // The list commands' names for the list, the edit's commit and the sort dialog.
    CRepListCtrl* List() override { return GetList(); }
    bool FinishEdit() override { return CommitEdit(); }
    void SortRows() override { OnViewSort(); }

    // The list's reports.
    void OnBeginLabelEdit(CRepListCtrl*, int row, quintptr itemData, QString& text, bool& setText) override;
    int OnEndLabelEdit(CRepListCtrl*, int row, quintptr itemData, QString& text) override;
    void OnCancelLabelEdit(CRepListCtrl*, int row, quintptr itemData) override;
    void OnSetDispInfo(CRepListCtrl*, int row, quintptr itemData, const QString& text) override;
    void OnBeginDelete(CRepListCtrl*) override;
    int OnQueryDelete(CRepListCtrl*, int row, long id) override;
    void OnItemDeleted(CRepListCtrl*, int row, long id) override;
    void OnCellChanged(CRepListCtrl*, unsigned editorId) override;
    // A reference cell holding a typed name: the names are read again before the view checks
    // it, so a record another computer (or another window) made meanwhile is known.
    void OnCellCheckBegins(CRepListCtrl*, unsigned editorId) override;

protected:
    // Where the edit of a row stands (Edit()); a derived view's cell check may settle a cell's change.
    CListEditSession m_edit;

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
    // The hint word the view's writes announce (0: none); asked inside the
    // write's transaction, after AfterRecordWritten or DeleteRecordData.
    virtual long ChangeHint();
    // After a committed store or delete: what the view itself shows of the change (counts, columns).
    virtual void NotifyDataChanged();

    // Asked for each row of a delete run (the question state is
    // m_deleteQuestion): DeleteRow, KeepRow or StopRun. Base: DeleteRow.
    virtual int QueryDeleteRecord(int row, long id);
    // Inside the run's transaction with the set on the record: removes it
    // (and what depends on it). Base: the set's Delete.
    virtual void DeleteRecordData(long id);
    // What a row's delete question rests on (its entries, what depends on it), read before the
    // question and again inside the row's transaction: when another computer changed it
    // meanwhile, the record stays, the user is told once and the run ends. Base: nothing.
    virtual QString DeleteBasis(long id);
    // A hint applied now (not deferred); the base refills on every hint but 0.
    virtual void OnUpdateHint(long hint, CObject* hintObject);
    // Refill when no edit is open, else after the edit ends.
    void RequestRefill();
    // A cell's question of the edited row was answered for text, resting on basis: the row's
    // store writes only while it holds (the column changed and its cell still holds text).
    void NoteRowAsked(int column, const QString& text, zor::kit::CQuestionBasis basis)
    {
        m_editedRow.Asked(column, text, std::move(basis));
    }
    // Whether hints wait while the view is inactive and hidden.
    bool m_bOptimizeWindowUpdates = true;

    void resizeEvent(QResizeEvent* event) override;

    CZorSet* m_pSet = nullptr;
    CForAllQuestion m_deleteQuestion;

private:
    bool m_bPrintDirect = false;
    QList<unsigned> m_printFunctions;
    zor::kit::CCommandFacts m_commandFacts;
    // Announces ChangeHint() from this view (inside a transaction: on its commit).
    void announceChange();
    // The record of the row just asked goes (CListDeleteRun); false ends the run.
    bool deleteAsked(long id);
    // After a run: the rows read again when it was refused or failed, else the deleted ones gone (byCommand).
    void endDeleteRun(bool byCommand);

    bool m_bActive = false;
    CDeferredHints m_deferred;
    CRecordKeyBlock m_keyBlock;
    bool m_bSized = false;
    CListSetRows m_setRows;
    CEditedRow m_editedRow;
    CRecordNavigation m_navigation;
    CListDeleteRun m_deleteRun;
    // The Delete key's run holds the views' updates from its first row to its end: heard once.
    std::unique_ptr<CUpdatesHeld> m_keyRunHeld;
    CListViewPage m_page;
    std::unique_ptr<CListViewCommands> m_listCommands;
};
