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

zor::dao::ReadKey listview::ReadKeyOf(const CZorSet& set)
{
    return zor::dao::ReadKey::Of(set.m_pDatabase, set.m_strFilter, set.m_strSort);
}

namespace {

void zvOpenSet(CZorSet& set, zor::dao::KeptRead& opened)
{
    set.Open();
    // Taken after the open: it gives a set without a sort its default sort, and the file may open only with it.
    opened.Keep(ReadKeyOf(set));
}

}  // namespace

CZorView::CZorView(int formId, QWidget* parent)
    : CColumnListView(formId, parent), CStoredColumns(m_columns, m_seen), m_page(*this)
{
    m_listCtrl.SetListener(this);
    connect(&m_listCtrl, &CListCtrl::itemChanged, this,
            [this](const NMLISTVIEW& info) { m_navigation.SelectionChanged(m_listCtrl, info); });
    connect(&m_listCtrl, &CListCtrl::columnClick, this,
            [this](const NMLISTVIEW& info) { OnColumnClick(info.iSubItem); });
    mapCommands();
}

CZorView::~CZorView()
{
    if (m_bSized && m_columns.Columns() > 0) {
        SaveColumnWidths();
        m_columns.SaveLayout();
    }
}

void CZorView::mapCommands()
{
    MapCommand(ID_RECORD_ADD, [this] { OnRecordAdd(); });
    MapCommand(ID_EDIT_DUPLICATE, [this] { OnEditDuplicate(); });
    MapUpdate(ID_EDIT_DUPLICATE, [this](CCmdUI* ui) { ui->Enable(m_listCtrl.GetSelectedCount() == 1); });
    MapCommand(ID_EDIT_UNDO, [this] { OnEditUndo(); });
    MapUpdate(ID_EDIT_UNDO, [this](CCmdUI* ui) { ui->Enable(m_edit.IsCellModified()); });
    for (unsigned id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE}) {
        MapCommand(id, [id] {
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                return;
            const char* slot = id == ID_EDIT_COPY ? "copy" : (id == ID_EDIT_CUT ? "cut" : "paste");
            QMetaObject::invokeMethod(focus, slot);
        });
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(m_edit.IsLabelEditing()); });
    }
    MapCommand(ID_EDIT_SELECT_ALL, [this] { OnEditSelectAll(); });
    MapUpdate(ID_EDIT_SELECT_ALL, [this](CCmdUI* ui) { ui->Enable(m_listCtrl.GetItemCount() > 0); });
    MapCommand(ID_RECORD_DELETE, [this] { OnRecordDelete(); });
    MapUpdate(ID_RECORD_DELETE, [this](CCmdUI* ui) { ui->Enable(zor::kit::HasRecordRows(m_listCtrl)); });
    MapCommand(ID_VIEW_REFRESH, [this] { OnViewRefresh(); });
    MapUpdate(ID_VIEW_REFRESH, [this](CCmdUI* ui) { ui->Enable(zor::kit::HasRecordRows(m_listCtrl)); });
    MapCommand(ID_VIEW_SORT, [this] { OnViewSort(); });
    MapCommandRange(ID_RECORD_FIRST, ID_RECORD_LAST, [this](unsigned id) { OnMove(id); });
    MapCommand(cmd::PrinterSetup, [this] { m_page.RunPrinterSetup(m_printFunctions); });
    MapCommand(cmd::PrintDirect, [this] { m_bPrintDirect = true; });
}

// --- Initial update, hints, activation, layout -------------------------------

void CZorView::OnInitialUpdate()
{
    m_keyBlock.Begin(CZorSet::GetComputerNumber(), CZorSet::kKeyBlockSize);
    if (m_pSet && !m_pSet->IsOpen())
        zvOpenSet(*m_pSet, m_openedSet);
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

void CZorView::FillList(bool setRead)
{
    if (setRead && m_pSet && m_pSet->IsOpen())
        m_openedSet.Keep(ReadKeyOf(*m_pSet));
    RemoveListColumns();
    LoadColumnModel();
    InsertListColumns();
    m_navigation.Reset();
    RefillList(true);
}

void CZorView::RefillList(bool requery)
{
    if (!m_pSet)
        return;
    const zor::kit::KeptSelection kept = zor::kit::KeptSelection::Of(m_listCtrl);
    m_listCtrl.setUpdatesEnabled(false);
    BeginKeptFill();
    const auto endKeptFill = qScopeGuard([this] { EndKeptFill(); });
    if (!m_pSet->IsOpen())
        zvOpenSet(*m_pSet, m_openedSet);
    if (requery) {
        // A set opened just now, on the same texts and an unchanged file, holds what a
        // requery would read: the first fill reads the rows once, not twice.
        if (m_openedSet.IsCurrent(ReadKeyOf(*m_pSet))) {
            if (!(m_pSet->IsBOF() && m_pSet->IsEOF()))
                m_pSet->MoveFirst();
        } else {
            m_pSet->Requery();
        }
        m_openedSet.Forget();
        QList<quintptr> order;
        syncRows(m_sortInfo.entries.isEmpty() ? &order : nullptr);
        // Unsorted lists show the set's order: the rows kept are moved there, not made anew.
        if (m_sortInfo.entries.isEmpty())
            OrderRowsAs(order);
    } else {
        int row = 0;
        // An empty set has no first record to move to.
        if (!(m_pSet->IsBOF() && m_pSet->IsEOF()))
            m_pSet->MoveFirst();
        for (; !m_pSet->IsEOF() && row < m_listCtrl.GetItemCount(); m_pSet->MoveNext()) {
            const int used = InsertRecordItem(row, false);
            if (used == row) {
                m_listCtrl.SetItemData(row, quintptr(m_pSet->m_ID));
                KeepShownValues(*m_pSet);
            }
            row = used + 1;
        }
    }
    if (!m_pSet->IsBOF() || !m_pSet->IsEOF())
        if (m_pSet->GetRecordCount() > 0)
            m_pSet->MoveFirst();
    SortList();
    kept.RestoreTo(m_listCtrl);
    // One paint after the fill, not a second one asked for by laying out the rows inside the first.
    m_listCtrl.LayOutRows();
    m_listCtrl.setUpdatesEnabled(true);
}

void CZorView::syncRows(QList<quintptr>* order)
{
    // Rows of records still there are rewritten in place (a cell that keeps
    // its text costs nothing), new records are added, rows of records gone are
    // removed: a refresh after one changed record touches one row.
    const QHash<long, int> rowOf = zor::kit::RowsOfRecords(m_listCtrl);
    QList<bool> seen(m_listCtrl.GetItemCount(), false);
    int end = m_listCtrl.GetItemCount();
    if (order)
        order->reserve(end + 1);
    for (; !m_pSet->IsEOF(); m_pSet->MoveNext()) {
        const int row = rowOf.value(m_pSet->m_ID, -1);
        if (row >= 0) {
            // A record the view now leaves out loses its row.
            if (InsertRecordItem(row, false) == row) {
                seen[row] = true;
                KeepShownValues(*m_pSet);
                if (order)
                    *order << m_listCtrl.GetItemData(row);
            }
            m_keyBlock.Seen(m_pSet->m_ID);
            continue;
        }
        const int used = InsertRecordItem(end, true);
        if (used == end) {
            KeepShownValues(*m_pSet);
            if (order)
                *order << m_listCtrl.GetItemData(end);
            m_keyBlock.Seen(m_pSet->m_ID);
            ++end;
        }
    }
    // New rows went to the end; the rows before them are the old ones.
    for (int row = int(seen.size()) - 1; row >= 0; --row)
        if (!seen[row])
            m_listCtrl.DeleteItem(row);
    if (m_listCtrl.IsEditStyle())
        InsertAppendRow(m_listCtrl.GetItemCount());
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

void CZorView::OnRecordAdd()
{
    if (!CommitEdit())
        return;
    const int last = m_listCtrl.GetItemCount() - 1;
    if (last < 0)
        return;
    m_listCtrl.SetItemState(-1, 0, LVIS_SELECTED);
    m_listCtrl.SetItemState(last, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listCtrl.EnsureVisible(last, false);
    m_listCtrl.CreateEditCtrls(last);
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
    CCtrlElem* editor = focus ? m_listCtrl.EditorOf(focus) : nullptr;
    if (!editor || m_listCtrl.GetNextItem(-1, LVNI_SELECTED) < 0)
        return;
    const unsigned id = editor->GetId();
    if (id >= kCellEditorBaseId && id < kCellEditorBaseId + 100)
        m_listCtrl.OnUndo(id);
}

void CZorView::OnEditSelectAll()
{
    for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
        m_listCtrl.SetItemState(row, m_listCtrl.GetItemData(row) > 0 ? LVIS_SELECTED : 0, LVIS_SELECTED);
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

QStringList CZorView::rowTexts(int row) const
{
    QStringList texts;
    for (int pos = 0; pos < m_listCtrl.GetColumnCount(); ++pos)
        texts << m_listCtrl.GetItemText(row, pos);
    return texts;
}

void CZorView::setRowTexts(int row, const QStringList& texts)
{
    for (int pos = 0; pos < texts.size() && pos < m_listCtrl.GetColumnCount(); ++pos)
        if (m_listCtrl.GetItemText(row, pos) != texts.at(pos))
            m_listCtrl.SetItemText(row, pos, texts.at(pos));
}

QStringList CZorView::recordTexts(int row)
{
    // The view's own rendering of the record, borrowed for a moment: the
    // row gets back what the user typed.
    const QStringList edited = rowTexts(row);
    const bool shown = InsertRecordItem(row, false) == row;
    QStringList now = shown ? rowTexts(row) : QStringList();
    // A cell left empty while its fields hold something names a record the
    // view's names do not know yet (made by another computer): read them again.
    bool unknown = false;
    for (int pos = 0; pos < now.size() && !unknown; ++pos) {
        if (!now.at(pos).isEmpty())
            continue;
        for (const QString& field : StoredFields(GetColumnFromVisiblePos(pos)))
            if (!m_pSet->GetFieldValue(field).IsNull())
                unknown = true;
    }
    if (unknown) {
        ReloadNames();
        if (InsertRecordItem(row, false) == row)
            now = rowTexts(row);
    }
    setRowTexts(row, edited);
    return now;
}

void CZorView::OnBeginLabelEdit(CRepListCtrl*, int row, quintptr itemData, QString&, bool&)
{
    // Editors opened again over what was typed: m_seen stays what the row showed first.
    if (!m_edit.Begin())
        return;
    m_seen.Clear();
    SetChoices({});
    if (itemData == 0 || m_edit.IsDuplicating() || row < 0)
        return;
    QStringList titles;
    QList<bool> checkBoxes;
    for (int pos = 0; pos < m_listCtrl.GetColumnCount(); ++pos) {
        titles << m_listCtrl.GetColumnHeading(pos);
        checkBoxes << ((ColumnDefinition(GetColumnFromVisiblePos(pos)).edit & 0xFF) == 3);
    }
    m_seen.Begin(titles, rowTexts(row), checkBoxes);
}

void CZorView::OnCellChanged(CRepListCtrl*, unsigned editorId)
{
    m_edit.CellChanged(ColumnBit(GetColumnFromVisiblePos(int(editorId) - int(kCellEditorBaseId))));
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
    // Nothing was stored when the user gave up waiting: the row goes on in
    // edit with what was typed (the list opens its editors again).
    const auto keepTyping = [this] {
        m_edit.KeepTyping();
        m_listCtrl.KeepEditing();
    };
    m_edit.SetLastStore(CListRecordWriter::Result::Failed);
    if (id != 0) {
        CListRecordWriter::SeenRow seen;
        if (m_seen.IsBegun()) {
            seen.seen = &m_seen;
            seen.edited = rowTexts(row);
            // The cells the user changed, by their texts.
            unsigned changed = 0;
            for (int pos : m_seen.Changed(seen.edited))
                changed |= ColumnBit(GetColumnFromVisiblePos(pos));
            m_edit.SetChangedColumns(changed);
            seen.now = [this, row] { return recordTexts(row); };
            seen.merge = [this, row](const QStringList& texts) { setRowTexts(row, texts); };
            seen.changedMeanwhile = [this, id](int pos) {
                return StoredChanged(*m_pSet, id, GetColumnFromVisiblePos(pos));
            };
            seen.kept = FieldsLeft(m_edit.ChangedColumns());
        }
        const CListRecordWriter::Result result = writer.StoreExisting(
            id, [&] { WriteItemToRecord(row); }, [&] { AfterRecordWritten(id, false); },
            m_seen.IsBegun() ? &seen : nullptr);
        if (result == CListRecordWriter::Result::Kept) {
            keepTyping();
            return;
        }
        m_seen.Clear();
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
        case CListRecordWriter::Result::Failed:
        case CListRecordWriter::Result::Kept: RefillList(true); break;
        }
        m_edit.SetChangedColumns(0);
        return;
    }
    m_seen.Clear();
    if (m_listCtrl.GetItemText(row, 0).isEmpty())
        return;
    long newId = 0;
    const CListRecordWriter::Result result = writer.StoreNew(
        newId, [&] { WriteItemToRecord(row); }, [&] { AfterRecordWritten(newId, true); });
    if (result == CListRecordWriter::Result::Kept) {
        keepTyping();
        return;
    }
    if (result == CListRecordWriter::Result::Failed) {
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
    m_seen.Clear();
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

bool CZorView::deleteRecords(const QList<long>& ids)
{
    QList<long> deleted;
    CListRecordWriter writer(m_pSet);
    writer.SetAnnouncement([this] { announceChange(); });
    if (writer.DeleteRecords(
            ids, [this](long id) { DeleteRecordData(id); }, deleted) == CListRecordWriter::Result::Failed) {
        RefillList(true);
        return false;
    }
    return true;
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
    QList<long> ids;
    for (int row : rows) {
        const long id = long(m_listCtrl.GetItemData(row));
        const int answer = QueryDeleteRecord(row, id);
        if (answer == StopRun)
            break;
        if (answer == DeleteRow)
            ids << id;
    }
    if (ids.isEmpty())
        return;
    if (!deleteRecords(ids))
        return;
    // Rows of records another instance deleted meanwhile go as well: the file no longer has them.
    int lastRemoved = -1;
    for (int row = m_listCtrl.GetItemCount() - 1; row >= 0; --row) {
        if (!ids.contains(long(m_listCtrl.GetItemData(row))))
            continue;
        m_listCtrl.SetItemState(row, 0, LVIS_SELECTED);
        m_listCtrl.DeleteItem(row);
        lastRemoved = lastRemoved < 0 ? row : qMin(lastRemoved, row);
    }
    if (m_listCtrl.GetSelectedCount() == 0 && m_listCtrl.GetItemCount() > 0) {
        int row = qMin(lastRemoved, m_listCtrl.GetItemCount() - 1);
        m_listCtrl.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_listCtrl.EnsureVisible(row, false);
    }
    if (m_pSet->IsOpen())
        m_pSet->Requery();
    NotifyDataChanged();
}

void CZorView::OnBeginDelete(CRepListCtrl*)
{
    m_deleteQuestion.Begin(int(m_listCtrl.GetSelectedCount()));
    m_keyDeleted.clear();
}

int CZorView::OnQueryDelete(CRepListCtrl*, int row, long id)
{
    if (id == 0)
        return 1;
    const int r = QueryDeleteRecord(row, id);
    return r == StopRun ? 2 : (r == KeepRow ? 1 : 0);
}

void CZorView::OnItemDeleted(CRepListCtrl*, int row, long id)
{
    if (id > 0) {
        m_keyDeleted << id;
        return;
    }
    if (row != -1 || m_keyDeleted.isEmpty())
        return;
    const QList<long> ids = m_keyDeleted;
    m_keyDeleted.clear();
    if (!deleteRecords(ids))
        return;
    if (m_pSet->IsOpen())
        m_pSet->Requery();
    NotifyDataChanged();
}

// --- Navigation ------------------------------------------------------------------------

bool CZorView::OnMove(unsigned command)
{
    if (!CommitEdit())
        return false;
    return m_navigation.Move(m_listCtrl, command);
}
