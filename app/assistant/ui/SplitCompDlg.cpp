/*
 * Shows the split held by a CCompSplitModel in two editable lists, the old competition above all
 * for its class name and the new ones with class and limits. Edits pass through the list
 * callbacks: OnCellCheck tests a cell, OnEndLabelEdit the whole row, and OnSetDispInfo commits it
 * to the model. The lists are then refilled from the model, which also decides whether OK is
 * enabled. OnOK finishes open edits first and has the model fill the request that Result()
 * returns.
 */
#include "assistant/ui/SplitCompDlg.h"
#include "ResourceIds.h"

#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "stringids/split.h"

using assistant::CCompSplitModel;

namespace {
// Editors: the old list's 2000 + column, the new list's 3000 + column.
constexpr unsigned kScOldEditors = 2000;
constexpr unsigned kScNewEditors = 3000;
}  // namespace

// The document pointer in the request is dereferenced here, so it must not be null.
CSplitCompDlg::CSplitCompDlg(const CompSplitRequest& request, QWidget* parent)
    : CDialog(IDD_COMP_SPLIT, parent), m_request(request), m_model(*request.doc, request.compID)
{
    m_old.SetListener(this);
    m_new.SetListener(this);
    MapCommand(IDC_SC_POWER, [this] { OnModeChanged(); });
    MapCommand(IDC_SC_AGE, [this] { OnModeChanged(); });
}

void CSplitCompDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_SC_OLD, m_old);
    DDX_Control(pDX, IDC_SC_NEW, m_new);
}

bool CSplitCompDlg::OnInitDialog()
{
    // The mode, the column titles and the rows below all come from the model, so it is opened
    // first.
    m_model.Open();
    CDialog::OnInitDialog();
    setWindowTitle(zor::LoadString(IDS_SPLIT_COMP_CAPTION));
    CheckRadioButton(IDC_SC_POWER, IDC_SC_AGE, m_model.ByTTR() ? IDC_SC_POWER : IDC_SC_AGE);
    for (CRepListCtrl* list : {&m_old, &m_new})
        list->SetEditStyle(true);
    m_old.SetBasicIDC(kScOldEditors);
    m_new.SetBasicIDC(kScNewEditors);
    buildColumns();
    fillLists();
    return true;
}

void CSplitCompDlg::OnModeChanged()
{
    m_model.SetByTTR(IsDlgButtonChecked(IDC_SC_POWER) != 0);
    // Open editors belong to the present columns and must go before these are deleted and rebuilt.
    for (CRepListCtrl* list : {&m_old, &m_new})
        if (list->IsEditing())
            list->DeleteEditCtrls(false);
    buildColumns();
    fillLists();
}

void CSplitCompDlg::buildColumns()
{
    static const int widths[CCompSplitModel::kColumnCount] = {200, 150, 75, 75};
    for (CRepListCtrl* list : {&m_old, &m_new}) {
        while (list->GetColumnCount() > 0)
            list->DeleteColumn(list->GetColumnCount() - 1);
        const bool oldList = list == &m_old;
        for (int c = 0; c < CCompSplitModel::kColumnCount; ++c) {
            list->InsertColumn(c, m_model.ColumnTitle(c), c < 2 ? LVCFMT_LEFT : LVCFMT_CENTER, widths[c]);
            // In the old list only the class can be typed; in the new list the class comes from a
            // drop-down and the columns after it are typed. The rest is read-only.
            unsigned type = EDIT_READONLY_TEXT;
            if (c == CCompSplitModel::ColClass)
                type = oldList ? EDIT_TEXT : EDIT_DROPDOWN;
            else if (c > CCompSplitModel::ColClass && !oldList)
                type = EDIT_TEXT;
            list->SetEditType(c, type);
        }
    }
}

void CSplitCompDlg::fillLists()
{
    m_old.DeleteAllItems();
    const QStringList& old = m_model.OldRow();
    const int item = m_old.InsertItem(0, old.value(0));
    for (int c = 1; c < old.size(); ++c)
        m_old.SetItemText(item, c, old[c]);
    m_old.SetItemID(item, m_request.compID);
    m_new.DeleteAllItems();
    const QList<QStringList>& rows = m_model.NewRows();
    for (int r = 0; r < rows.size(); ++r) {
        const int i = m_new.InsertItem(r, rows[r].value(0));
        for (int c = 1; c < rows[r].size(); ++c)
            m_new.SetItemText(i, c, rows[r][c]);
        // Ids count from 1, but the last row gets 0: three rows carry 1, 2 and 0. OnQueryDelete
        // relies on that 0.
        m_new.SetItemID(i, r + 1 < rows.size() ? r + 1 : 0);
    }
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(m_model.CanConfirm());
}

void CSplitCompDlg::OnCellFillList(CRepListCtrl*, unsigned editorId, CComboListbox* box)
{
    box->clear();
    if (editorId == kScNewEditors + CCompSplitModel::ColClass || editorId == kScOldEditors + CCompSplitModel::ColClass)
        for (const QString& name : m_model.GroupClasses())
            box->addItem(name);
}

int CSplitCompDlg::OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget*)
{
    // Signed on purpose: editor 3002 gives column 2, while 2001 from the old list gives -999 and
    // falls out of the range test instead of wrapping to a huge number.
    const int column = int(editorId) - int(kScNewEditors);
    if (list != &m_new || !m_new.IsEditing() || column < CCompSplitModel::ColClass || column > CCompSplitModel::ColHigh)
        return 0;
    const int row = m_new.GetEditItem();
    QStringList cells;
    for (int c = 0; c < CCompSplitModel::kColumnCount; ++c) {
        // The row's current cells stand in its editors; a column without one supplies the text
        // stored in the list.
        const CCtrlElem* editor = m_new.GetCtrlElem(c);
        cells << (editor ? editor->GetText() : m_new.GetItemText(row, c));
    }
    const classview::Refusal refusal = m_model.CheckCell(column, cells);
    if (refusal) {
        AfxMessageBox(zor::FormatString(refusal.message, refusal.arg, refusal.arg2), MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    // Only editors whose text differs from the checked cells are written, so the others are left
    // undisturbed.
    for (int c = 0; c < CCompSplitModel::kColumnCount; ++c)
        if (CCtrlElem* editor = m_new.GetCtrlElem(c); editor && editor->GetText() != cells[c])
            editor->SetText(cells[c]);
    return 0;
}

int CSplitCompDlg::OnEndLabelEdit(CRepListCtrl* list, int, quintptr, QString& text)
{
    QStringList cells = text.split(QLatin1Char('\t'));
    // Only the class is taken from the old row; the text handed back is rebuilt from the model, so
    // nothing else typed there survives.
    if (list == &m_old) {
        m_model.SetOldClass(cells.value(CCompSplitModel::ColClass));
        text = m_model.OldRow().join(QLatin1Char('\t'));
        return 0;
    }
    const classview::Refusal refusal = m_model.CheckRow(cells);
    if (refusal) {
        AfxMessageBox(zor::FormatString(refusal.message, refusal.arg, refusal.arg2), MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    // Kept for OnSetDispInfo, which commits these cells and ignores the text passed to it.
    m_pendingCells = cells;
    text = cells.join(QLatin1Char('\t'));
    return 0;
}

void CSplitCompDlg::OnSetDispInfo(CRepListCtrl* list, int row, quintptr, const QString&)
{
    if (list == &m_new)
        m_model.Commit(row, m_pendingCells);
    // Queued so that the refill, which deletes all rows, runs after the list's own call has
    // returned. Edits of the old row come this way too, since a renamed class can also cause a
    // name conflict.
    QMetaObject::invokeMethod(
        this,
        [this] {
            fillLists();
            if (const classview::Refusal conflict = m_model.NameConflict())
                AfxMessageBox(zor::FormatString(conflict.message, conflict.arg), MB_OK | MB_ICONEXCLAMATION);
        },
        Qt::QueuedConnection);
}

int CSplitCompDlg::OnQueryDelete(CRepListCtrl* list, int, long id)
{
    // Answers 0 only for a new row with an id; the old competition's row and the last new row get
    // 1.
    return list == &m_new && id != 0 ? 0 : 1;
}

void CSplitCompDlg::OnItemDeleted(CRepListCtrl*, int row, long)
{
    // A real row number only updates the model; a negative one refills both lists, which renews
    // the ids and the state of OK.
    if (row >= 0)
        m_model.DeleteRow(row);
    else
        fillLists();
}

void CSplitCompDlg::OnOK()
{
    // Must come before CanConfirm(), because finishing an edit can still change the model. If an
    // edit cannot be finished, the dialog stays open.
    for (CRepListCtrl* list : {&m_old, &m_new})
        if (list->IsEditing() && !list->UpdateItem())
            return;
    if (!m_model.CanConfirm())
        return;
    m_model.FillAnswer(m_request);
    EndDialog(IDOK);
}
