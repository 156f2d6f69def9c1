/*
 * Shows one competition of the program above a list of candidates from a file and lets the user
 * pick the matching candidate. The request carries the texts in and the chosen row out, while the
 * dialog result tells Yes, No and Cancel apart. Both lists have the same columns and are kept at
 * equal widths: a drag in one is copied to the other, and a resize spreads the stored proportions
 * over both. m_bBusy marks changes the dialog makes itself, so that its own signal handlers ignore
 * them.
 */
#include "competitions/view/ui/ClickTTCompParamDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/WindowStyles.h"
#include "ui/ListCtrl.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/choosers.h"
#include "stringids/common.h"
#include "stringids/compview.h"
#include "stringids/exchange-import.h"
#include "stringids/exchange-mapping.h"
#include "stringids/split.h"
#include "stringids/tournament.h"

#include <QHeaderView>

namespace {

const QString kSection = QStringLiteral("DialogClickTTCompParam");
const QString kListName;  // both lists keep one set of widths
// Pixels of the list width that FitColumnWidths leaves free of columns.
constexpr int kScrollRoom = 18;

// Heading as a string ID, starting width in pixels and alignment of one column.
struct Column
{
    unsigned heading;
    int width;
    int format;
};

const Column kColumns[CompParamRequest::kColumns] = {
    {IDS_TABLE_COMPETITIONS, 250, LVCFMT_LEFT},    {IDS_SPLIT_COL_AGE_CLASS, 150, LVCFMT_LEFT},
    {IDS_XML_COL_POWER_CLASS, 200, LVCFMT_LEFT},   {IDS_TTR_MIN_COLUMN, 80, LVCFMT_CENTER},
    {IDS_TTR_MAX_COLUMN, 80, LVCFMT_CENTER},       {IDS_COMPVIEW_COL_SEX, 80, LVCFMT_CENTER},
    {IDS_OVERVIEW_START_TIME, 110, LVCFMT_CENTER},
};

}  // namespace

CClickTTCompParamDlg::CClickTTCompParamDlg(CompParamRequest& request, QWidget* parent)
    : CResizeDlg(IDD_CLICKTT_COMP_PARAM, parent), m_request(request)
{
    m_strSection = kSection;
    MapCommand(IDYES, [this] { onYes(); });
    MapCommand(IDNO, [this] { finish(CompParamRequest::No); });
}

CListCtrl* CClickTTCompParamDlg::ProgramList() const
{
    return GetDlgItem<CListCtrl>(IDC_CTP_PROGRAM_LIST);
}

CListCtrl* CClickTTCompParamDlg::FileList() const
{
    return GetDlgItem<CListCtrl>(IDC_CTP_FILE_LIST);
}

// The default widths go in first, and LoadColumnWidths then works on the finished columns.
void CClickTTCompParamDlg::fill(CListCtrl* list)
{
    for (int c = 0; c < CompParamRequest::kColumns; ++c)
        list->InsertColumn(c, zor::LoadString(kColumns[c].heading), kColumns[c].format, kColumns[c].width);
    LoadColumnWidths(list, kListName, 0, CompParamRequest::kColumns);
    list->Style().SetExtended(list->Style().Extended() | LVS_EX_FULLROWSELECT);
}

// Both lists are filled before the signals are connected, so neither the filling nor the first
// widths count as the user's doing.
bool CClickTTCompParamDlg::OnInitDialog()
{
    const bool focus = CResizeDlg::OnInitDialog();
    CListCtrl* upper = ProgramList();
    CListCtrl* lower = FileList();
    fill(upper);
    fill(lower);
    if (!m_request.program.isEmpty()) {
        upper->InsertItem(0, m_request.program.value(0));
        for (int c = 1; c < CompParamRequest::kColumns; ++c)
            upper->SetItemText(0, c, m_request.program.value(c));
    }
    // The candidates are one flat list, row after row. With 7 columns, 14 texts give 2 rows, and
    // row 1 starts at text 7; an incomplete last row is dropped by the division.
    const int rows = int(m_request.candidates.size()) / CompParamRequest::kColumns;
    for (int r = 0; r < rows; ++r) {
        const int base = r * CompParamRequest::kColumns;
        lower->InsertItem(r, m_request.candidates.value(base));
        for (int c = 1; c < CompParamRequest::kColumns; ++c)
            lower->SetItemText(r, c, m_request.candidates.value(base + c));
    }
    // Stays disabled until onSelection finds a chosen candidate.
    GetDlgItem(IDYES)->setEnabled(false);
    connect(lower, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW&) { onSelection(); });
    for (CListCtrl* list : {upper, lower}) {
        connect(list, &CListCtrl::itemDblClick, this, [this](const NMLISTVIEW&) { onYes(); });
        CListCtrl* other = list == upper ? lower : upper;
        connect(list->GetHeaderCtrl(), &QHeaderView::sectionResized, this,
                [this, list, other](int column, int, int width) { copyWidth(list, other, column, width); });
    }
    FitColumnWidths();
    return focus;
}

void CClickTTCompParamDlg::copyWidth(CListCtrl* from, CListCtrl* to, int column, int width)
{
    // FitColumnWidths sets widths too; without this test each of those would come back here and
    // clear the proportions it is working with.
    if (m_bBusy)
        return;
    m_bBusy = true;
    to->SetColumnWidth(column, width);
    m_shares.clear();  // the user's widths are the new proportions
    Q_UNUSED(from);
    m_bBusy = false;
}

// Follows the file list alone, as that is where the answer is picked. Choosing there removes the
// highlight from the program list; index -1 addresses all its rows.
void CClickTTCompParamDlg::onSelection()
{
    if (m_bBusy)
        return;
    const bool chosen = FileList()->GetNextItem(-1, LVNI_SELECTED) >= 0;
    GetDlgItem(IDYES)->setEnabled(chosen);
    if (chosen) {
        m_bBusy = true;
        ProgramList()->SetItemState(-1, 0, LVIS_SELECTED);
        m_bBusy = false;
    }
}

// A double click in either list also leads here, even while the Yes button is disabled, so the
// selection is checked again and the dialog stays open without one.
void CClickTTCompParamDlg::onYes()
{
    const int row = FileList()->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    m_request.selected = row;
    finish(CompParamRequest::Yes);
}

// Common end for Yes and No. Saving the upper list's widths is enough, as both lists are kept
// equal.
void CClickTTCompParamDlg::finish(int result)
{
    SaveColumnWidths(ProgramList(), kListName, 0, CompParamRequest::kColumns);
    SavePlacement();
    EndDialog(result);
}

// Closes directly, without the saving that finish does.
void CClickTTCompParamDlg::OnCancel()
{
    EndDialog(CompParamRequest::Cancel);
}

void CClickTTCompParamDlg::FitColumnWidths()
{
    CListCtrl* upper = ProgramList();
    CListCtrl* lower = FileList();
    if (!upper || !lower || upper->GetColumnCount() < CompParamRequest::kColumns)
        return;
    // The proportions are taken once and kept until the user drags a column. Taking them anew from
    // the rounded widths at every resize would let them drift.
    if (m_shares.isEmpty()) {
        double total = 0;
        for (int c = 0; c < CompParamRequest::kColumns; ++c)
            total += upper->GetColumnWidth(c);
        for (int c = 0; c < CompParamRequest::kColumns; ++c)
            m_shares << (total > 0 ? upper->GetColumnWidth(c) / total : 1.0 / CompParamRequest::kColumns);
    }
    const int room = upper->contentsRect().width() - kScrollRoom;
    if (room <= 0)
        return;
    m_bBusy = true;
    for (int c = 0; c < CompParamRequest::kColumns; ++c) {
        // With the default widths, 950 in total, a room of 600 gives the first column 250 / 950 *
        // 600, cut to 157. In a room of 100 an 80 wide column would get 8 and is raised to 10.
        const int width = qMax(10, int(room * m_shares[c]));
        upper->SetColumnWidth(c, width);
        lower->SetColumnWidth(c, width);
    }
    m_bBusy = false;
}

// Lays the dialog out from the bottom up: buttons, question, then the file list in what remains;
// the upper list keeps its height. With cy 400, margin 10, buttons 25 and question 30 high, the
// buttons start at 365, the question at 325, and the file list ends at 315.
void CClickTTCompParamDlg::ResizeControls(int cx, int cy)
{
    CListCtrl* upper = ProgramList();
    CListCtrl* lower = FileList();
    QWidget* yes = GetDlgItem(IDYES);
    QWidget* no = GetDlgItem(IDNO);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    QWidget* icon = GetDlgItem(IDC_CTP_ICON);
    QWidget* question = GetDlgItem(IDC_CTP_QUESTION);
    // A resize may arrive before all controls exist; nothing is moved then.
    if (!upper || !lower || !yes || !no || !cancel || !icon || !question)
        return;
    const int margin = upper->x();
    const int buttonTop = cy - margin - yes->height();
    for (QWidget* b : {yes, no})
        b->move(b->x(), buttonTop);
    cancel->move(cx - margin - cancel->width(), buttonTop);
    const int questionTop = buttonTop - margin - question->height();
    question->setGeometry(question->x(), questionTop, qMax(10, cx - margin - question->x()), question->height());
    icon->move(icon->x(), questionTop - 2);
    upper->resize(qMax(10, cx - 2 * margin), upper->height());
    lower->setGeometry(margin, lower->y(), qMax(10, cx - 2 * margin), qMax(10, questionTop - margin - lower->y()));
    FitColumnWidths();
}

void RegisterCompParamDialog(zor::QtUiPort& port)
{
    // The request is passed by reference, so the row stored by onYes reaches whoever asked.
    port.RegisterDialog<CompParamRequest>([](CompParamRequest& r) {
        CClickTTCompParamDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
}
