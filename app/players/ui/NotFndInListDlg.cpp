/*
 * Shows one entry above a list of candidates and lets the user take a candidate, leave the entry
 * or stop. The template id given at construction selects the section name and the column set.
 * OnInitDialog fills and links the two lists; from then on a change in the candidate list runs
 * UpdateButtons, which enables or disables the OK button. OnOK, OnCancel and the stop command
 * close through end(), which stores widths and placement first. m_nChosen carries a candidate
 * index both in and out.
 */
#include "players/ui/NotFndInListDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/ListCtrl.h"
#include "ui/WindowUtil.h"
#include "stringids/listmatch.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>

#include <algorithm>

CNotFndInListDlg::CNotFndInListDlg(unsigned templateId, const QString& entry, const QStringList& candidates,
                                   QWidget* parent)
    : CResizeDlg(templateId, parent), m_entry(entry), m_candidates(candidates)
{
    switch (templateId) {
    case IDD_PD_NAME_NOT_FOUND: m_strSection = QStringLiteral("DialogNameNotFound"); break;
    case IDD_PD_CLUB_NOT_FOUND: m_strSection = QStringLiteral("DialogClubNotFound"); break;
    case IDD_WRONG_CLUB: m_strSection = QStringLiteral("DialogWrongClub"); break;
    default: m_strSection = QStringLiteral("DialogClubCorrect"); break;
    }
    // The button's own id is the dialog result, which lets the caller tell stopping from the other
    // answers.
    MapCommand(IDC_PD_STOP, [this] { end(IDC_PD_STOP); });
}

QList<CNotFndInListDlg::Column> CNotFndInListDlg::columns() const
{
    // The order of the columns must match the order of the ";" fields in the entry and the
    // candidates, because addRow puts part n into column n.
    switch (GetTemplateId()) {
    case IDD_PD_NAME_NOT_FOUND:
    case IDD_PD_CLUB_NOT_FOUND:
        return {{IDS_LM_LAST_NAME, 130, LVCFMT_LEFT},
                {IDS_LM_FIRST_NAME, 100, LVCFMT_LEFT},
                {IDS_LM_COL_CLUB, 200, LVCFMT_LEFT},
                {IDS_LM_COL_TTR, 80, LVCFMT_CENTER}};
    case IDD_WRONG_CLUB: return {{IDS_LM_COL_CLUB, 400, LVCFMT_LEFT}};
    default:
        return {{IDS_LM_COL_CLUB, 200, LVCFMT_LEFT},
                {IDS_LM_COL_PLACE, 100, LVCFMT_LEFT},
                {IDS_LM_COL_REGION, 100, LVCFMT_LEFT},
                {IDS_LM_COL_DISTRICT, 150, LVCFMT_LEFT}};
    }
}

CListCtrl* CNotFndInListDlg::EntryList() const
{
    return GetDlgItem<CListCtrl>(IDC_NF_ENTRY_LIST);
}

CListCtrl* CNotFndInListDlg::CandidateList() const
{
    return GetDlgItem<CListCtrl>(IDC_NF_CANDIDATES);
}

bool CNotFndInListDlg::OnInitDialog()
{
    // The template's places, before a stored size moves them.
    m_baseSize = size();
    // The rectangles are matched to Controls() by index later, so that order must stay the same
    // while the dialog lives.
    for (QWidget* control : Controls())
        m_baseRects << control->geometry();
    CResizeDlg::OnInitDialog();
    CListCtrl* lists[2] = {EntryList(), CandidateList()};
    const QList<Column> cols = columns();
    // Columns come before rows because addRow fills no further than the list's column count. Each
    // list loads its widths before its own signal is connected, so loading does not trigger
    // syncWidth.
    for (CListCtrl* list : lists) {
        for (int c = 0; c < cols.size(); ++c)
            list->InsertColumn(c, zor::LoadString(cols[c].title), cols[c].format, cols[c].width);
        LoadColumnWidths(list, QString(), 0, int(cols.size()));
        connect(list->header(), &QHeaderView::sectionResized, this,
                [this, list](int column, int, int width) { syncWidth(list, column, width); });
    }
    // The question's icons: the question mark and the program's own.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    if (auto* icon = GetDlgItem<QLabel>(IDC_NF_ICON_QUESTION))
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize, iconSize));
    if (auto* icon = GetDlgItem<QLabel>(IDC_NF_ICON_APP))
        icon->setPixmap(QApplication::windowIcon().pixmap(iconSize, iconSize));
    addRow(lists[0], m_entry, 0);
    // The item data is the index into m_candidates; OnOK reads it back as the result instead of
    // relying on the row position.
    for (int i = 0; i < m_candidates.size(); ++i)
        addRow(lists[1], m_candidates[i], quintptr(i));
    // A candidate is chosen by the user (or given by the caller), never preselected.
    if (m_nChosen >= 0 && m_nChosen < m_candidates.size())
        lists[1]->SetItemState(m_nChosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Connected after the preselection, so the explicit UpdateButtons call below has to set the
    // button's first state.
    connect(lists[1], &CListCtrl::itemChanged, this, [this](const NMLISTVIEW&) { UpdateButtons(); });
    // A double click outside the rows reports a negative item and is ignored.
    connect(lists[1], &CListCtrl::itemDblClick, this, [this](const NMLISTVIEW& info) {
        if (info.iItem >= 0)
            OnOK();
    });
    UpdateButtons();
    return true;
}

// The part before the first ";" in the first column, each following part in the next.
void CNotFndInListDlg::addRow(CListCtrl* list, const QString& text, quintptr data)
{
    // Surplus parts are dropped and absent ones leave their cells unset: with the single column of
    // IDD_WRONG_CLUB, "A;B" shows only "A".
    const QStringList parts = text.split(QLatin1Char(';'));
    const int row = list->InsertItem(list->GetItemCount(), parts.value(0));
    for (int c = 1; c < list->GetColumnCount() && c < parts.size(); ++c)
        list->SetItemText(row, c, parts[c]);
    list->SetItemData(row, data);
}

void CNotFndInListDlg::syncWidth(CListCtrl* from, int column, int width)
{
    // Setting the other list's width raises its sectionResized signal and comes back here; the
    // flag ends that echo.
    if (m_syncing)
        return;
    m_syncing = true;
    CListCtrl* other = from == EntryList() ? CandidateList() : EntryList();
    if (other && other->GetColumnWidth(column) != width)
        other->SetColumnWidth(column, width);
    m_syncing = false;
}

int CNotFndInListDlg::ChosenRow() const
{
    const CListCtrl* list = CandidateList();
    if (!list)
        return -1;
    // An empty list gives 0 - 1 = -1, a single row gives 0. From two rows on the selection
    // decides, and GetNextItem returns -1 if there is none.
    if (list->GetItemCount() < 2)
        return list->GetItemCount() - 1;  // the only candidate needs no selection
    return list->GetNextItem(-1, LVNI_SELECTED);
}

void CNotFndInListDlg::UpdateButtons()
{
    // Only changes in the candidate list lead here by themselves; a subclass whose
    // NeedsNoCandidate answer changes must call this again.
    if (QWidget* yes = GetDlgItem(IDOK))
        yes->setEnabled(NeedsNoCandidate() || ChosenRow() >= 0);
}

void CNotFndInListDlg::OnOK()
{
    // The check is repeated here because a double click arrives without passing the OK button's
    // enabled state.
    const int row = ChosenRow();
    if (row < 0 && !NeedsNoCandidate())
        return;  // "Ja" needs an entry of the list
    m_nChosen = row < 0 ? -1 : int(CandidateList()->GetItemData(row));
    end(IDOK);
}

void CNotFndInListDlg::OnCancel()
{
    // m_nChosen keeps the value it had on opening, so it says nothing about the user's choice
    // after a cancel.
    end(IDCANCEL);
}

void CNotFndInListDlg::end(int result)
{
    // The upper list's widths stand for both lists, since syncWidth keeps them equal. Saving comes
    // before EndDialog, while the dialog is still open with its final size.
    if (CListCtrl* list = EntryList())
        SaveColumnWidths(list, QString(), 0, list->GetColumnCount());
    SavePlacement();
    EndDialog(result);
}

// The texts and the upper list widen with the dialog, the candidates take the
// extra height as well; the question, the choices and the buttons move down
// and stay centred.
void CNotFndInListDlg::ResizeControls(int cx, int cy)
{
    // A resize can arrive before OnInitDialog has recorded the template's places; there is nothing
    // to compute from then.
    if (m_baseRects.isEmpty())
        return;
    // Growth is measured from the template size and cut off at 0, so controls never shrink below
    // it. From 600x400 to 700x450, dx is 100 and dy 50: the candidates grow by both, and a button
    // moves 50 right and 50 down.
    const int dx = std::max(0, cx - m_baseSize.width());
    const int dy = std::max(0, cy - m_baseSize.height());
    const QList<QWidget*>& controls = Controls();
    for (int i = 0; i < controls.size() && i < m_baseRects.size(); ++i) {
        QWidget* control = controls[i];
        const QRect base = m_baseRects[i];
        switch (zor::GetDlgCtrlID(control)) {
        case IDC_NF_ENTRY_TEXT:
        case IDC_NF_ENTRY_LIST:
        case IDC_NF_CANDIDATES_TEXT: control->setGeometry(base.adjusted(0, 0, dx, 0)); break;
        case IDC_NF_CANDIDATES: control->setGeometry(base.adjusted(0, 0, dx, dy)); break;
        case IDC_NF_ICON_QUESTION:
        case IDC_NF_ICON_APP: control->setGeometry(base.translated(0, dy)); break;
        default: control->setGeometry(base.translated(dx / 2, dy)); break;
        }
    }
}
