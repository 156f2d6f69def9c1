/*
 * Lets the user edit the target rows of a class split in a list and hands them back in a request.
 * The model owns the rows and the rules; the dialog passes mode clicks and edited cells to it and
 * redraws the list from it. A row edit runs through OnCellCheck for a cell, OnEndLabelEdit for the
 * whole row and OnSetDispInfo for the commit, with m_pendingCells carrying the checked cells
 * between the last two. OnOK finishes an open edit, makes the backup and stores the plan, which
 * the registered handler copies to the caller.
 */
#include "assistant/ui/ClassSplitDlg.h"
#include "ResourceIds.h"

#include "assistant/ui/SplitCompDlg.h"
#include "assistant/ClassSplit.h"

#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "document/ZorDoc.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/compview.h"
#include "stringids/split.h"

using assistant::CClassSplitModel;

namespace {
// The list's editors get 2000 + column; the "Altersklasse" drop-down is 2001.
constexpr unsigned kCsEditorBase = 2000;
}  // namespace

// The model is built on *request.doc, so the request must carry a document. The handler in
// RegisterSplitDialogs turns a null one away before it gets here.
CClassSplitDlg::CClassSplitDlg(const ClassSplitRequest& request, QWidget* parent)
    : CResizeDlg(IDD_CLASS_SPLIT, parent), m_request(request), m_model(*request.doc, request.classID)
{
    m_strSection = QStringLiteral("DialogClassSplit");
    m_list.SetListener(this);
    MapCommand(IDC_CS_BY_SEX, [this] { OnModeChanged(); });
    MapCommand(IDC_CS_AGE, [this] { OnModeChanged(); });
    MapCommand(IDC_CS_POWER, [this] { OnModeChanged(); });
    MapCommand(IDC_CS_BY_TTR, [this] { OnSubModeChanged(); });
    MapCommand(IDC_CS_BY_COUNT, [this] { OnSubModeChanged(); });
}

void CClassSplitDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_CS_LIST, m_list);
    DDX_Check(pDX, IDC_CS_BY_SEX, m_bySex);
    DDX_Radio(pDX, IDC_CS_AGE, m_kind);
    DDX_Radio(pDX, IDC_CS_BY_TTR, m_subMode);
}

bool CClassSplitDlg::OnInitDialog()
{
    // The model is opened first because the class name, the offered modes, the columns and the
    // rows below are all read from it.
    m_model.Open();
    CResizeDlg::OnInitDialog();
    setWindowTitle(zor::LoadString(IDS_SPLIT_CLASS_CAPTION));
    SetDlgItemText(IDC_CS_CLASS, m_model.ClassName());
    GetDlgItem(IDC_CS_BY_SEX)->setVisible(m_model.OffersBySex());
    GetDlgItem(IDC_CS_AGE)->setEnabled(m_model.OffersAgeClasses());
    m_list.SetEditStyle(true);
    m_list.SetBasicIDC(kCsEditorBase);
    updateControls();
    buildColumns();
    FitColumnWidths();
    fillList();
    return true;
}

void CClassSplitDlg::OnModeChanged()
{
    m_bySex = IsDlgButtonChecked(IDC_CS_BY_SEX);
    m_kind = IsDlgButtonChecked(IDC_CS_AGE) ? assistant::kSplitAgeClasses : assistant::kSplitPerformanceClasses;
    // Open editors belong to the old columns, so they are closed before buildColumns deletes
    // those.
    if (m_list.IsEditing())
        m_list.DeleteEditCtrls(false);
    m_model.SetMode(m_bySex != 0, m_kind);
    // The sub mode is handed over again after the mode, so that the model and m_subMode agree
    // before columns and rows are read.
    m_model.SetSubMode(m_subMode);
    updateControls();
    buildColumns();
    FitColumnWidths();
    fillList();
}

// Switching between TTR limits and player counts keeps columns and rows; only the edit type of
// each column is set anew, since Editable depends on the model's current mode.
void CClassSplitDlg::OnSubModeChanged()
{
    m_subMode = IsDlgButtonChecked(IDC_CS_BY_COUNT) ? CClassSplitModel::kByPlayerCount : CClassSplitModel::kByTTR;
    m_model.SetSubMode(m_subMode);
    for (int c = 0; c < CClassSplitModel::kColumnCount; ++c)
        m_list.SetEditType(c, c == CClassSplitModel::ColAgeClass ? EDIT_DROPDOWN
                              : m_model.Editable(c)              ? EDIT_TEXT
                                                                 : EDIT_READONLY_TEXT);
}

void CClassSplitDlg::updateControls()
{
    const bool bySex = m_model.BySex();
    const bool power = m_model.Kind() == assistant::kSplitPerformanceClasses;
    // Splitting by sex disables all five controls. Otherwise only the age radio has a further
    // condition: without age classes on offer it stays disabled while the other four are enabled.
    for (int id : {IDC_CS_INTO, IDC_CS_AGE, IDC_CS_POWER, IDC_CS_BY_TTR, IDC_CS_BY_COUNT})
        GetDlgItem(id)->setEnabled(!bySex && (id != IDC_CS_AGE || m_model.OffersAgeClasses()));
    GetDlgItem(IDC_CS_BY_TTR)->setVisible(power);
    GetDlgItem(IDC_CS_BY_COUNT)->setVisible(power);
}

void CClassSplitDlg::buildColumns()
{
    // Columns are removed from the last to the first, so the remaining indexes stay valid.
    while (m_list.GetColumnCount() > 0)
        m_list.DeleteColumn(m_list.GetColumnCount() - 1);
    static const int widths[CClassSplitModel::kColumnCount] = {200, 150, 100, 100, 100};
    for (int c = 0; c < CClassSplitModel::kColumnCount; ++c) {
        m_list.InsertColumn(c, m_model.ColumnTitle(c), c < 2 ? LVCFMT_LEFT : LVCFMT_CENTER, widths[c]);
        // The age class column is a drop-down in each mode; the model decides for the others
        // whether they take text or are read-only.
        m_list.SetEditType(c, c == CClassSplitModel::ColAgeClass ? EDIT_DROPDOWN
                              : m_model.Editable(c)              ? EDIT_TEXT
                                                                 : EDIT_READONLY_TEXT);
    }
}

// Rebuilds the list from the model and then refreshes the OK button. The button is enabled nowhere
// else, so a change to the rows shows there only after this has run.
void CClassSplitDlg::fillList()
{
    m_list.DeleteAllItems();
    const QList<CClassSplitModel::Row>& rows = m_model.Rows();
    for (int r = 0; r < rows.size(); ++r) {
        const int item = m_list.InsertItem(r, rows[r].cells.value(0));
        for (int c = 1; c < rows[r].cells.size(); ++c)
            m_list.SetItemText(item, c, rows[r].cells[c]);
        // The row id travels with the list item; OnQueryDelete gets it back and keeps the row
        // whose id is 0.
        m_list.SetItemID(item, rows[r].id);
    }
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(m_model.Rows().size() > 1 && m_model.CanConfirm());
}

// Fills the drop-down of the cell being edited. The box is emptied for each editor, but only
// editor 2001 (base 2000 plus column 1) gets names, those the model offers for the row in edit.
void CClassSplitDlg::OnCellFillList(CRepListCtrl*, unsigned editorId, CComboListbox* box)
{
    box->clear();
    if (editorId != kCsEditorBase + CClassSplitModel::ColAgeClass)
        return;
    for (const QString& name : m_model.DropDown(m_list.GetEditItem()))
        box->addItem(name);
}

// Returns 0 to accept the cell and -1 to refuse it after showing the model's message. Columns that
// have no rule in the current mode are accepted unchecked.
int CClassSplitDlg::OnCellCheck(CRepListCtrl*, unsigned editorId, QWidget*)
{
    if (!m_list.IsEditing())
        return 0;
    // Both sides are converted to int first, so an id below 2000 gives a negative column instead
    // of wrapping around to a huge unsigned value.
    const int column = int(editorId) - int(kCsEditorBase);
    const bool performance = m_model.Kind() == assistant::kSplitPerformanceClasses;
    const bool byTTR = m_subMode == CClassSplitModel::kByTTR;
    const bool checked =
        column == CClassSplitModel::ColAgeClass ||
        (performance && byTTR && (column == CClassSplitModel::ColLow || column == CClassSplitModel::ColHigh)) ||
        (performance && !byTTR && column == CClassSplitModel::ColCount);
    if (!checked)
        return 0;
    const int row = m_list.GetEditItem();
    QStringList cells;
    // The model judges the row as it looks on screen: the editor's text where a column has an
    // editor, the stored item text elsewhere.
    for (int c = 0; c < CClassSplitModel::kColumnCount; ++c) {
        const CCtrlElem* editor = m_list.GetCtrlElem(c);
        cells << (editor ? editor->GetText() : m_list.GetItemText(row, c));
    }
    const classview::Refusal refusal = m_model.CheckCell(row, column, cells);
    if (refusal) {
        AfxMessageBox(zor::FormatString(refusal.message, refusal.arg, refusal.arg2), MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    // Cells that differ from their editors after the check are written back; editors that already
    // match are left untouched.
    for (int c = 0; c < CClassSplitModel::kColumnCount; ++c)
        if (CCtrlElem* editor = m_list.GetCtrlElem(c); editor && editor->GetText() != cells.value(c))
            editor->SetText(cells.value(c));
    return 0;
}

int CClassSplitDlg::OnEndLabelEdit(CRepListCtrl*, int row, quintptr, QString& text)
{
    // The row arrives as one text with a tab between cells. Empty cells are kept by the split, so
    // "A", tab, tab, "5" gives four cells and each stays in its column.
    QStringList cells = text.split(QLatin1Char('\t'));
    const classview::Refusal refusal = m_model.CheckRow(row, cells);
    if (refusal) {
        AfxMessageBox(zor::FormatString(refusal.message, refusal.arg, refusal.arg2), MB_OK | MB_ICONEXCLAMATION);
        return 1;  // the editors stay open
    }
    // OnSetDispInfo commits these cells rather than its text argument, so they must be the ones
    // that passed CheckRow.
    m_pendingCells = cells;
    text = cells.join(QLatin1Char('\t'));
    return 0;
}

void CClassSplitDlg::OnSetDispInfo(CRepListCtrl*, int row, quintptr, const QString&)
{
    // The refill is queued because the list is still inside its own edit handling here. With the
    // dialog as context object, the call is dropped if the dialog is destroyed first.
    m_model.Commit(row, m_pendingCells);
    // The list is refilled after the editors closed.
    QMetaObject::invokeMethod(
        this, [this] { fillList(); }, Qt::QueuedConnection);
}

int CClassSplitDlg::OnQueryDelete(CRepListCtrl*, int, long id)
{
    return id == 0 ? 1 : 0;  // the append row stays
}

void CClassSplitDlg::OnItemDeleted(CRepListCtrl*, int row, long)
{
    // A row index of 0 or more is taken out of the model only. A negative index names no row and
    // rebuilds the list, which also brings the OK button up to date.
    if (row >= 0)
        m_model.DeleteRow(row);
    else
        fillList();
}

void CClassSplitDlg::OnOK()
{
    // An edit still open is committed first; if the list refuses it, the dialog stays open.
    if (m_list.IsEditing() && !m_list.UpdateItem())
        return;
    // The condition of the OK button is tested again, because the commit above refreshes the
    // button only through a queued fillList that has not run yet.
    if (m_model.Rows().size() < 2 || !m_model.CanConfirm())
        return;
    {
        // The backup before the change; when it fails the dialog stays open.
        zor::WaitCursor wait;
        if (m_request.doc && m_request.doc->CreateBackup(true) == 0)
            return;
    }
    m_request.SetPlan(m_model.Plan());
    m_request.backedUp = m_request.doc != nullptr;
    SavePlacement();
    EndDialog(IDOK);
}

void CClassSplitDlg::ResizeControls(int cx, int cy)
{
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    QWidget* label = GetDlgItem(IDC_CS_ADD_LABEL);
    if (!ok || !cancel || !label)
        return;
    const int margin = label->x();
    // The gap is read from the present positions before either button moves, so it survives each
    // resize. With cx 600, two buttons of 80 and a gap of 10, left is (600 - 80 - 10 - 80) / 2 =
    // 215 and Cancel starts at 305.
    const int gap = cancel->x() - (ok->x() + ok->width());
    const int top = cy - margin - ok->height();
    const int left = (cx - ok->width() - gap - cancel->width()) / 2;
    ok->move(left, top);
    cancel->move(left + ok->width() + gap, top);
    // The list fills the space down to the buttons; the lower bound of 0 prevents negative sizes
    // in a very small window.
    m_list.setGeometry(margin, m_list.y(), qMax(0, cx - 2 * margin), qMax(0, top - margin - m_list.y()));
    FitColumnWidths();
}

void CClassSplitDlg::FitColumnWidths()
{
    // The class name column takes what the others leave.
    if (m_list.GetColumnCount() < CClassSplitModel::kColumnCount)
        return;
    int fixed = 0;
    for (int c = 1; c < m_list.GetColumnCount(); ++c)
        fixed += m_list.GetColumnWidth(c);
    // The initial widths of the other columns add up to 450. An inner width of 700 then gives the
    // name column 700 - 450 - 20 = 230, while 600 would give 130 and is raised to 200.
    m_list.SetColumnWidth(CClassSplitModel::ColName, qMax(200, m_list.contentsRect().width() - fixed - 20));
}

// Connects both split requests with their dialogs. The request is overwritten only on OK, so after
// a cancel the caller finds it as it was.
void RegisterSplitDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<ClassSplitRequest>([](ClassSplitRequest& r) {
        if (!r.doc)
            return int(IDCANCEL);
        CClassSplitDlg dlg(r, AfxGetMainWnd());
        const int result = dlg.DoModal();
        if (result == IDOK)
            r = dlg.Result();
        return result;
    });
    port.RegisterDialog<CompSplitRequest>([](CompSplitRequest& r) {
        if (!r.doc)
            return int(IDCANCEL);
        CSplitCompDlg dlg(r, AfxGetMainWnd());
        const int result = dlg.DoModal();
        if (result == IDOK)
            r = dlg.Result();
        return result;
    });
}
