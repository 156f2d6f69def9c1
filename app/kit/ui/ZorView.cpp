#include "kit/ui/ZorView.h"
#include "ResourceIds.h"

#include "kit/ListRecordWriter.h"
#include "kit/ui/ListSelection.h"

#include "docview/CmdUI.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ZorSet.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "foundation/util/Registry.h"
#include "port/UiPort.h"
#include "ui/CommandIds.h"
#include "stringids/listview.h"

#include <QApplication>
#include <QScopeGuard>
#include <QResizeEvent>

using namespace listview;

CZorView::CZorView(int formId, QWidget* parent)
    : CColumnListView(formId, parent), CStoredColumns(m_columns, m_editedRow), m_setRows(m_listCtrl, m_keyBlock),
      m_editedRow(m_listCtrl), m_deleteRun(m_listCtrl), m_page(*this)
{
    m_listCtrl.SetListener(this);
    connect(&m_listCtrl, &CListCtrl::itemChanged, this,
            [this](const NMLISTVIEW& info) { m_navigation.SelectionChanged(m_listCtrl, info); });
    connect(&m_listCtrl, &CListCtrl::columnClick, this,
            [this](const NMLISTVIEW& info) { OnColumnClick(info.iSubItem); });
    m_listCommands = std::make_unique<CListViewCommands>(
        *this, zor::kit::CommandMap{
                   [this](unsigned id, std::function<void()> handler) { MapCommand(id, std::move(handler)); },
                   [this](unsigned id, std::function<void(CCmdUI*)> state) { MapUpdate(id, std::move(state)); }});
}

CZorView::~CZorView()
{
    if (m_bSized && m_columns.Columns() > 0) {
        SaveColumnWidths();
        m_columns.SaveLayout();
    }
}

// --- Initial update, hints, activation, layout -------------------------------

void CZorView::OnInitialUpdate()
{
    m_keyBlock.Begin(CZorSet::GetComputerNumber(), CZorSet::kKeyBlockSize);
    if (m_pSet && !m_pSet->IsOpen())
        m_setRows.Open(*m_pSet);
    CRegistry reg;
    m_bOptimizeWindowUpdates =
        reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 1);
    if (!m_bSized) {
        m_bSized = true;
        ResizeListCtrl(0, width(), height());
    }
    FillList();
}

void CZorView::OnUpdate(CViewBase*, long hint, CObject* hintObject)
{
    m_commandFacts.Forget();
    // Options changed for every kind of view: the update setting may have changed.
    if ((hint & hint::Options) && (hint & hint::RebuildColumns) == hint::RebuildColumns) {
        CRegistry reg;
        m_bOptimizeWindowUpdates =
            reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 1);
    }
    if (hint == hint::RebuildColumns) {
        ResetColumns();
        return;
    }
    if (!m_bActive && hint != 0 && !isVisible()) {
        m_deferred.Keep(hint, hintObject);
        if (m_bOptimizeWindowUpdates)
            return;
    }
    m_deferred.Clear();
    OnUpdateHint(hint, hintObject);
}

void CZorView::ApplyDeferredHints()
{
    if (m_deferred.Pending() == 0)
        return;
    CHintObject object;
    const long hint = m_deferred.Take(object);
    OnUpdateHint(hint, object.GetObjectPtr());
}

void CZorView::OnActivateView(bool activate)
{
    m_bActive = activate;
    if (activate)
        ApplyDeferredHints();
}

void CZorView::OnUpdateHint(long hint, CObject*)
{
    if (hint != 0)
        RequestRefill();
}

void CZorView::RequestRefill()
{
    if (m_edit.IsLabelEditing())
        m_edit.RefillAfterEdit();
    else
        RefillList(true);
}

void CZorView::ResizeListCtrl(int, int cx, int cy)
{
    if (!m_bSized)
        return;
    m_listCtrl.resize(qMax(0, cx - 20), qMax(0, cy - 25));
}

void CZorView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    ResizeListCtrl(0, event->size().width(), event->size().height());
}

// --- Sorting ------------------------------------------------------------------

void CZorView::OnColumnClick(int listColumn)
{
    if (m_edit.IsLabelEditing())
        return;
    const int column = m_sortInfo.GetColumnOfVisible(listColumn);
    if (column == m_sortInfo.FirstColumn())
        m_sortInfo.direction = -m_sortInfo.direction;
    else
        LoadSortSequence(column);
    SortList();
    const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) {
        NMLISTVIEW info;
        info.iItem = row;
        info.uNewState = LVIS_SELECTED;
        info.uChanged = LVIF_STATE;
        m_navigation.SelectionChanged(m_listCtrl, info);
    }
}

// --- Rows -----------------------------------------------------------------------

int CZorView::InsertRecordItem(int row, bool)
{
    return row;
}

void CZorView::InsertAppendRow(int row)
{
    const int inserted = m_listCtrl.InsertItem(row, QString());
    m_listCtrl.SetItemData(inserted, 0);
}

QList<long> CZorView::SelectedRecordIDs() const
{
    return zor::kit::SelectedRecordIDs(m_listCtrl);
}

void CZorView::FillList()
{
    RemoveListColumns();
    LoadColumnModel();
    InsertListColumns();
    m_navigation.Reset();
    RefillList(true);
}

void CZorView::ReadSet()
{
    if (m_pSet)
        m_setRows.Requery(*m_pSet);
}

void CZorView::RefillList(bool requery)
{
    if (!m_pSet)
        return;
    const zor::kit::KeptSelection kept = zor::kit::KeptSelection::Of(m_listCtrl);
    // Updates stay on: a row kept repaints only the cells whose texts changed, and rows inserted, removed or
    // moved lay the list out and paint it once after the fill (turning updates off and on repainted the whole
    // list, its header and scroll bars at every refresh, a refresh that changed nothing too).
    // The rows made here are laid out and painted whole once the fill ends: their texts announce nothing.
    m_listCtrl.BeginFill();
    const auto endFill = qScopeGuard([this] { m_listCtrl.EndFill(); });
    BeginKeptFill();
    const auto endKeptFill = qScopeGuard([this] { EndKeptFill(); });
    if (!m_pSet->IsOpen())
        m_setRows.Open(*m_pSet);
    const CListSetRows::Maker maker{[this](int row, bool insert) { return InsertRecordItem(row, insert); },
                                    [this] { KeepShownValues(*m_pSet); }};
    if (requery) {
        // A set opened just now, on the same texts and an unchanged file, holds what a
        // requery would read: the first fill reads the rows once, not twice.
        m_setRows.Read(*m_pSet);
        QList<quintptr> order;
        const bool editStyle = m_listCtrl.IsEditStyle();
        m_setRows.Sync(*m_pSet, maker, m_sortInfo.entries.isEmpty() ? &order : nullptr, editStyle);
        const int count = m_listCtrl.GetItemCount();
        if (editStyle && count > 0 && m_listCtrl.GetItemData(count - 1) == 0) {
            zor::kit::EmptyRow(m_listCtrl, count - 1);
        } else if (editStyle) {
            InsertAppendRow(count);
        }
        // Unsorted lists show the set's order: the rows kept are moved there, not made anew.
        if (m_sortInfo.entries.isEmpty())
            OrderRowsAs(order);
    } else {
        m_setRows.Rewrite(*m_pSet, maker);
    }
    if (!m_pSet->IsBOF() || !m_pSet->IsEOF())
        if (m_pSet->GetRecordCount() > 0)
            m_pSet->MoveFirst();
    SortList();
    kept.RestoreTo(m_listCtrl);
    // One paint after the fill, not a second one asked for by laying out the rows inside the first.
    m_listCtrl.LayOutRows();
}

void CZorView::OnViewRefresh()
{
    if (!CommitEdit())
        return;
    // The names the rows look up (clubs, classes, teams) as the file holds them now: another computer may have
    // renamed one.
    ReloadNames();
    RefillList(true);
}

void CZorView::OnEditDuplicate()
{
    if (!CommitEdit())
        return;
    const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    m_edit.DuplicateOf(long(m_listCtrl.GetItemData(row)));
    CListRecordWriter writer(m_pSet);
    if (m_edit.DuplicateID() <= 0 || !writer.Find(m_edit.DuplicateID()))
        return;
    m_listCtrl.SetItemState(row, 0, LVIS_SELECTED);
    m_listCtrl.InsertItem(row, QString());
    m_listCtrl.SetItemData(row, 0);
    m_edit.SetDuplicating(true);
    InsertRecordItem(row, false);
    m_listCtrl.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listCtrl.CreateEditCtrls(row);
}

void CZorView::OnEditUndo()
{
    QWidget* focus = QApplication::focusWidget();
    CCtrlElem* editor = focus ? m_listCtrl.OpenRow().EditorOf(focus) : nullptr;
    if (!editor || m_listCtrl.GetNextItem(-1, LVNI_SELECTED) < 0)
        return;
    const unsigned id = editor->GetId();
    if (id >= kCellEditorBaseId && id < kCellEditorBaseId + 100)
        m_listCtrl.OpenRow().Undo(id);
}

// --- The edit cycle -----------------------------------------------------------------

bool CZorView::StoreEditedText(const QString& text, QString& result)
{
    result = text;
    return true;
}

void CZorView::WriteItemToRecord(int)
{}

void CZorView::AfterRecordWritten(long, bool)
{}

void CZorView::OnRecordUpdated(long)
{}

long CZorView::ChangeHint()
{
    return 0;
}

void CZorView::NotifyDataChanged()
{}

void CZorView::announceChange()
{
    const long hint = ChangeHint();
    if (hint == 0)
        return;
    if (auto* d = dynamic_cast<CZorDocument*>(GetDocument()))
        d->AnnounceChange(hint, nullptr, this);
}

void CZorView::PublishChange()
{
    announceChange();
    NotifyDataChanged();
}

void CZorView::OnBeginLabelEdit(CRepListCtrl*, int row, quintptr itemData, QString&, bool&)
{
    // Editors opened again over what was typed: the edited row stays what the row showed first.
    if (!m_edit.Begin())
        return;
    m_editedRow.Clear();
    SetChoices({});
    if (itemData == 0 || m_edit.IsDuplicating() || row < 0)
        return;
    m_editedRow.Begin(row,
                      [this](int pos) { return (ColumnDefinition(GetColumnFromVisiblePos(pos)).edit & 0xFF) == 3; });
}

void CZorView::OnCellChanged(CRepListCtrl*, unsigned editorId)
{
    m_edit.CellChanged(ColumnBit(GetColumnFromVisiblePos(int(editorId) - int(kCellEditorBaseId))));
}

void CZorView::OnCellCheckBegins(CRepListCtrl*, unsigned editorId)
{
    const int column = GetColumnFromVisiblePos(int(editorId) - int(kCellEditorBaseId));
    if (column < 0 || !IsReferenceColumn(column) || !m_columns.IsShown(column))
        return;
    const CCtrlElem* editor = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(column));
    // An entry taken from the cell's list is one the view knows.
    if (!editor || editor->Choice().isValid())
        return;
    const QString typed = editor->GetText().trimmed();
    const int row = m_listCtrl.GetEditItem();
    const bool newRow = row < 0 || m_listCtrl.GetItemData(row) == 0;
    if (!typed.isEmpty() && (newRow || typed != ShownText(column).trimmed()))
        ReloadNames();
}

int CZorView::OnEndLabelEdit(CRepListCtrl*, int row, quintptr itemData, QString& text)
{
    // The entries taken from the lists, while the editors are still there.
    QHash<int, long> choices;
    for (int pos = 0; pos < m_listCtrl.GetColumnCount(); ++pos)
        if (const CCtrlElem* e = m_listCtrl.GetCtrlElem(pos))
            if (const QVariant choice = e->Choice(); choice.isValid())
                choices.insert(GetColumnFromVisiblePos(pos), long(choice.toLongLong()));
    SetChoices(std::move(choices));
    // A typed name is looked up among the records the file holds now: one
    // another computer made meanwhile is known, one it deleted is not.
    const auto editorText = [this](int column) {
        const CCtrlElem* editor =
            m_columns.IsShown(column) ? m_listCtrl.GetCtrlElem(m_columns.VisiblePos(column)) : nullptr;
        return editor ? editor->GetText() : QString();
    };
    if (TypedReference(editorText, itemData == 0 || row < 0))
        ReloadNames();
    QString result;
    if (!StoreEditedText(text, result))
        return 1;
    text = result;
    m_edit.Committed();
    return 0;
}

void CZorView::OnSetDispInfo(CRepListCtrl*, int row, quintptr itemData, const QString&)
{
    CListRecordWriter writer(m_pSet);
    writer.SetAnnouncement([this] { announceChange(); });
    writer.SetReferences(
        References([this](int column) { return ColumnDefinition(column).title; },
                   [this, row](int column) { return m_listCtrl.GetItemText(row, m_columns.VisiblePos(column)); }));
    const long id = long(itemData);
    // A new row refused goes on in edit with what was typed (the list opens its editors again).
    const auto keepTyping = [this] {
        m_edit.KeepTyping();
        m_listCtrl.KeepEditing();
    };
    m_edit.SetLastStore(CListRecordWriter::Result::Failed);
    const auto cellNow = [this, row](int column) {
        return m_columns.IsShown(column) ? m_listCtrl.GetItemText(row, m_columns.VisiblePos(column)) : QString();
    };
    if (id != 0) {
        CListRecordWriter::SeenRow seen;
        if (m_editedRow.IsBegun()) {
            // What the record would show: the view's own rendering of the row, borrowed.
            const auto makeRow = [this, row] { return InsertRecordItem(row, false) == row; };
            const auto namesRecord = [this](int pos) {
                for (const QString& field : StoredFields(GetColumnFromVisiblePos(pos)))
                    if (!m_pSet->GetFieldValue(field).IsNull())
                        return true;
                return false;
            };
            seen = m_editedRow.ForStore(row, [this, row, makeRow, namesRecord] {
                return m_editedRow.RecordTexts(row, makeRow, namesRecord, [this] { ReloadNames(); });
            });
            // The cells the user changed, by their texts.
            unsigned changed = 0;
            for (int pos : m_editedRow.Seen().Changed(seen.edited))
                changed |= ColumnBit(GetColumnFromVisiblePos(pos));
            m_edit.SetChangedColumns(changed);
            seen.changedMeanwhile = [this, id](int pos) {
                return StoredChanged(*m_pSet, id, GetColumnFromVisiblePos(pos));
            };
            seen.kept = FieldsLeft(m_edit.ChangedColumns());
            seen.asked = m_editedRow.AskedFor(
                [this](int column) { return (m_edit.ChangedColumns() & ColumnBit(column)) != 0; }, cellNow);
        }
        const CListRecordWriter::Result result = writer.StoreExisting(
            id, [&] { WriteItemToRecord(row); }, [&] { AfterRecordWritten(id, false); },
            m_editedRow.IsBegun() ? &seen : nullptr);
        m_editedRow.Clear();
        m_edit.SetLastStore(result);
        switch (result) {
        case CListRecordWriter::Result::Stored:
            // The row shows what was stored now: the next edit starts from it.
            if (writer.Find(id))
                KeepShownValues(*m_pSet);
            if (id > 0)
                OnRecordUpdated(id);
            NotifyDataChanged();
            break;
        case CListRecordWriter::Result::Missing:
            AfxMessageBox(IDS_LISTVIEW_RECORD_GONE, MB_OK | MB_ICONINFORMATION);
            RefillList(true);
            break;
        case CListRecordWriter::Result::Refused: break;  // the refusal refreshed this window's views, the row too
        case CListRecordWriter::Result::Failed:
        case CListRecordWriter::Result::Kept: RefillList(true); break;
        }
        m_edit.SetChangedColumns(0);
        return;
    }
    // A new row's every cell is the user's: what each cell's check or question rested on must hold.
    const QList<zor::kit::CQuestionBasis> asked = m_editedRow.AskedFor([](int) { return true; }, cellNow);
    m_editedRow.Clear();
    if (m_listCtrl.GetItemText(row, 0).isEmpty())
        return;
    long newId = 0;
    const CListRecordWriter::Result result = writer.StoreNew(
        newId, [&] { WriteItemToRecord(row); }, [&] { AfterRecordWritten(newId, true); }, asked);
    if (result == CListRecordWriter::Result::Failed || result == CListRecordWriter::Result::Refused) {
        // Refused (and told once): a new row exists only in its cells, so it
        // goes on in edit with what was typed. Escape drops it and reads the
        // rows again, as the file may have changed meanwhile.
        keepTyping();
        m_edit.RefillAfterEdit();
        return;
    }
    if (result != CListRecordWriter::Result::Stored) {
        m_edit.SetLastStore(result);
        m_edit.SetDuplicating(false);
        RefillList(true);
        return;
    }
    m_keyBlock.Taken(newId);
    m_listCtrl.SetItemData(row, quintptr(newId));
    KeepShownValues(*m_pSet);
    if (!m_edit.IsDuplicating())
        InsertAppendRow(m_listCtrl.GetItemCount());
    m_navigation.RecordAdded();
    m_edit.SetDuplicating(false);
    m_edit.SetLastStore(result);
    NotifyDataChanged();
    m_edit.SetChangedColumns(0);
}

void CZorView::OnCancelLabelEdit(CRepListCtrl*, int row, quintptr)
{
    m_editedRow.Clear();
    SetChoices({});
    switch (m_edit.Cancel()) {
    case CListEditSession::Ending::Refill: RefillList(true); break;
    case CListEditSession::Ending::DropDuplicate:
        m_listCtrl.DeleteItem(row);
        if (row < m_listCtrl.GetItemCount())
            m_listCtrl.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        break;
    case CListEditSession::Ending::Nothing: break;
    }
}

// --- Deleting -----------------------------------------------------------------------

int CZorView::QueryDeleteRecord(int, long)
{
    return DeleteRow;
}

void CZorView::DeleteRecordData(long)
{
    m_pSet->Delete();
}

QString CZorView::DeleteBasis(long)
{
    return {};
}

void CZorView::OnRecordDelete()
{
    if (m_listCtrl.IsEditing())
        m_listCtrl.DeleteEditCtrls(true);
    QList<int> rows;
    for (int row : m_listCtrl.SelectedRows())
        if (m_listCtrl.GetItemData(row) != 0)
            rows << row;
    if (rows.isEmpty())
        return;
    m_deleteQuestion.Begin(int(rows.size()));
    m_deleteRun.Begin(false);
    // Row by row: each record is deleted before the next row is asked; the views hear of the run once.
    CUpdatesHeld held(dynamic_cast<CZorDocument*>(GetDocument()), this);
    for (int row : rows) {
        const long id = long(m_listCtrl.GetItemData(row));
        m_deleteRun.Asking(zor::kit::CQuestionBasis([this, id] { return DeleteBasis(id); }));
        const int answer = QueryDeleteRecord(row, id);
        if (answer == StopRun)
            break;
        if (answer == DeleteRow && !deleteAsked(id))
            break;
    }
    endDeleteRun(true);
}

bool CZorView::deleteAsked(long id)
{
    return m_deleteRun.Delete(
        *m_pSet, id, [this](long record) { DeleteRecordData(record); }, [this] { announceChange(); });
}

void CZorView::endDeleteRun(bool byCommand)
{
    const QList<long> deleted = m_deleteRun.Deleted();
    // A run that failed shows the file; a refused row has refreshed this window's views already.
    if (m_deleteRun.Ended() && !m_deleteRun.RecordGone() && !m_deleteRun.Refused())
        RefillList(true);
    if (deleted.isEmpty())
        return;
    // A run that ended at a record another instance deleted selects no row and publishes nothing more.
    if (byCommand)
        m_deleteRun.RemoveRows(deleted, !m_deleteRun.RecordGone());
    if (m_pSet->IsOpen())
        m_pSet->Requery();
    if (!m_deleteRun.RecordGone())
        NotifyDataChanged();
}

void CZorView::OnBeginDelete(CRepListCtrl*)
{
    m_deleteQuestion.Begin(int(m_listCtrl.GetSelectedCount()));
    m_deleteRun.Begin(true);
    m_keyRunHeld = std::make_unique<CUpdatesHeld>(dynamic_cast<CZorDocument*>(GetDocument()), this);
}

int CZorView::OnQueryDelete(CRepListCtrl*, int row, long id)
{
    if (id == 0)
        return 1;
    // A row refused or failed ends the key's run as well.
    if (m_deleteRun.Ended())
        return 2;
    m_deleteRun.Asking(zor::kit::CQuestionBasis([this, id] { return DeleteBasis(id); }));
    const int r = QueryDeleteRecord(row, id);
    return r == StopRun ? 2 : (r == KeepRow ? 1 : 0);
}

void CZorView::OnItemDeleted(CRepListCtrl*, int row, long id)
{
    // The list removed the row: its record goes now, in its own transaction.
    if (id > 0) {
        deleteAsked(id);
        return;
    }
    if (row != -1)
        return;
    // The run's end: what it deleted is heard once, then the rows follow.
    m_keyRunHeld.reset();
    endDeleteRun(false);
}

// --- Navigation ------------------------------------------------------------------------

bool CZorView::OnMove(unsigned command)
{
    if (!CommitEdit())
        return false;
    return m_navigation.Move(m_listCtrl, command);
}
