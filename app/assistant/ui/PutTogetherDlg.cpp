/*
 * Carries one merge request through a dialog: the constructor copies it, the controls are filled
 * from the copy, and OnOK writes the answers back into it. The sex mode decides which of the
 * request's two candidate lists is shown, and changing it starts a fresh selection. The ticks live
 * only in the list control, so both the state of OK and the final ids are read from its rows.
 * Changes the code makes to rows reach the same handler as the user's clicks, and m_bIgnoreChange
 * keeps the handler from acting on them.
 */
#include "assistant/ui/PutTogetherDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "ui/ListCtrl.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "ui/WindowStyles.h"
#include "stringids/common.h"

#include <QScrollBar>

CPutTogetherDlg::CPutTogetherDlg(const PutTogetherRequest& request, QWidget* parent)
    : CResizeDlg(request.classes ? IDD_PT_CLASSES : IDD_PT_COMPETITIONS, parent), m_request(request)
{
    m_strSection = QStringLiteral("DialogPutTogether");
    m_nSexMode = request.sexMode;
    m_bKeepEmpty = request.keepEmpty;
    m_strName = request.name;
    MapCommand(IDC_PT_SAME, [this] { onSexMode(PutTogetherRequest::Same); });
    MapCommand(IDC_PT_DIFFERENT, [this] { onSexMode(PutTogetherRequest::Different); });
}

CListCtrl* CPutTogetherDlg::List() const
{
    return GetDlgItem<CListCtrl>(IDC_PT_LIST);
}

void CPutTogetherDlg::DoDataExchange(CDataExchange* pDX)
{
    // The radio position serves directly as the sex mode, so PutTogetherRequest::Same and
    // Different must match the order of the two buttons.
    DDX_Radio(pDX, IDC_PT_SAME, m_nSexMode);
    DDX_Check(pDX, IDC_PT_KEEP_EMPTY, m_bKeepEmpty);
    DDX_Text(pDX, IDC_PT_NAME, m_strName);
}

bool CPutTogetherDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    if (CListCtrl* list = List()) {
        list->Style().SetExtended(list->Style().Extended() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
        list->InsertColumn(0, zor::LoadString(m_request.classes ? IDS_TABLE_CLASSES : IDS_TABLE_COMPETITIONS),
                           LVCFMT_LEFT, std::max(40, list->viewport()->width()));
        connect(list, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) { onItemChanged(info); });
    }
    // The answers of an earlier round come back as they were left.
    fillList(m_request.checkedIds);
    SetDlgItemText(IDC_PT_NAME, m_request.name);
    updateOk();
    return true;
}

void CPutTogetherDlg::fillList(const QList<int>& checked)
{
    CListCtrl* list = List();
    if (!list)
        return;
    const bool other = m_nSexMode == PutTogetherRequest::Different;
    const QList<int>& ids = other ? m_request.otherIds : m_request.sameIds;
    const QStringList& names = other ? m_request.otherNames : m_request.sameNames;
    m_bIgnoreChange = true;
    list->DeleteAllItems();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const int row = list->InsertItem(int(i), names.value(i));
        // The record id travels with the row, because checkedIds() returns ids, not row numbers.
        list->SetItemData(row, quintptr(ids[i]));
        list->SetCheck(row, i == 0 || checked.contains(ids[i]));
    }
    m_bIgnoreChange = false;
    updateOk();
}

void CPutTogetherDlg::onSexMode(int mode)
{
    // A click on the mode already shown must not discard the ticks and the typed name.
    if (mode == m_nSexMode)
        return;
    m_nSexMode = mode;
    // No ticks carry over: row 0 alone is ticked, so OK stays disabled until a second row is
    // chosen.
    fillList({});
    SetDlgItemText(IDC_PT_NAME,
                   mode == PutTogetherRequest::Different ? m_request.otherProposal : m_request.sameProposal);
}

void CPutTogetherDlg::onItemChanged(const NMLISTVIEW& info)
{
    if (!(info.uChanged & LVIF_STATE))
        return;
    // The swallowed notification also clears the flag, so each place that needs it sets it afresh.
    if (m_bIgnoreChange) {
        m_bIgnoreChange = false;
        return;
    }
    CListCtrl* list = List();
    if (!list || info.iItem < 0)
        return;
    const unsigned oldCheck = info.uOldState & LVIS_STATEIMAGEMASK;
    const unsigned newCheck = info.uNewState & LVIS_STATEIMAGEMASK;
    // State image 2 (0x2000) is a ticked box, 1 (0x1000) an empty one: row 0 is being unticked,
    // and its tick is put back at once.
    if (info.iItem == 0 && oldCheck == 0x2000 && newCheck == 0x1000) {
        m_bIgnoreChange = true;
        list->SetCheck(0, true);
        m_bIgnoreChange = false;
        return;
    }
    if (oldCheck != newCheck) {
        updateOk();
        return;
    }
    if ((info.uNewState & LVIS_SELECTED) && !(info.uOldState & LVIS_SELECTED)) {
        // A click on a row toggles its check mark; rows stay unselected.
        m_bIgnoreChange = true;
        // Without this the row would stay selected, and a second click on it would bring no new
        // selection to toggle the tick.
        list->SetItemState(info.iItem, 0, LVIS_SELECTED);
        m_bIgnoreChange = false;
        if (info.iItem != 0) {
            list->SetCheck(info.iItem, !list->GetCheck(info.iItem));
            updateOk();
        }
    }
}

QList<int> CPutTogetherDlg::checkedIds() const
{
    QList<int> ids;
    if (CListCtrl* list = List())
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetCheck(row))
                ids << int(list->GetItemData(row));
    return ids;
}

int CPutTogetherDlg::GetCheckedCount() const
{
    return int(checkedIds().size());
}

void CPutTogetherDlg::updateOk()
{
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(GetCheckedCount() >= 2);
}

void CPutTogetherDlg::OnOK()
{
    // The request is not touched until both checks pass, so a failed exchange leaves the dialog
    // open and Answers() unchanged.
    if (GetCheckedCount() < 2 || !UpdateData(true))
        return;
    m_request.sexMode = m_nSexMode;
    m_request.keepEmpty = m_bKeepEmpty;
    m_request.name = m_strName;
    m_request.checkedIds = checkedIds();
    CResizeDlg::OnOK();
}

void CPutTogetherDlg::ResizeControls(int cx, int cy)
{
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    QWidget* same = GetDlgItem(IDC_PT_SAME);
    QWidget* listLabel = GetDlgItem(IDC_PT_LIST_LABEL);
    CListCtrl* list = List();
    if (!ok || !cancel || !same || !listLabel || !list)
        return;
    static constexpr int kBelow[] = {IDC_PT_SEX_LABEL,  IDC_PT_SAME, IDC_PT_DIFFERENT,
                                     IDC_PT_NAME_LABEL, IDC_PT_NAME, IDC_PT_KEEP_EMPTY};
    // Measured once, before anything has moved; later calls must reuse these distances.
    if (m_offsets.isEmpty()) {
        // The template's arrangement: distances from the buttons' top, and their gap to the bottom.
        m_nBottomGap = std::max(listLabel->y(), cy - (ok->y() + ok->height()));
        m_nButtonGap = cancel->x() - (ok->x() + ok->width());
        for (int id : kBelow)
            if (QWidget* w = GetDlgItem(id))
                m_offsets.insert(id, w->y() - ok->y());
        m_nListGap = same->y() - (list->y() + list->height());
    }
    const int right = cx - listLabel->x();
    // Example: with cy 300, OK at y 260, height 23 and a label y of at most 17, the gap is 17 and
    // OK stays at 260. At cy 400 it moves to 360, and a control with offset -60 goes from 200 to
    // 300.
    const int okTop = cy - m_nBottomGap - ok->height();
    const int group = ok->width() + m_nButtonGap + cancel->width();
    ok->move(std::max(0, (cx - group) / 2), okTop);
    cancel->move(ok->x() + ok->width() + m_nButtonGap, okTop);
    for (int id : kBelow)
        if (QWidget* w = GetDlgItem(id))
            w->move(w->x(), okTop + m_offsets.value(id));
    for (int id : {IDC_PT_NAME, IDC_PT_KEEP_EMPTY, IDC_PT_NAME_LABEL, IDC_PT_LIST_LABEL})
        if (QWidget* w = GetDlgItem(id))
            w->resize(std::max(10, right - w->x()), w->height());
    // Needs the new position of the "same" button, so it must follow the loop that moves the
    // controls below the list.
    list->resize(std::max(10, right - list->x()), std::max(20, same->y() - m_nListGap - list->y()));
    FitColumnWidths();
}

void CPutTogetherDlg::FitColumnWidths()
{
    if (CListCtrl* list = List(); list && list->GetColumnCount() > 0)
        list->SetColumnWidth(0, std::max(40, list->viewport()->width()));
}

void RegisterPutTogetherDialog(zor::QtUiPort& port)
{
    // Any result but IDOK leaves the caller's request as it was.
    port.RegisterDialog<PutTogetherRequest>([](PutTogetherRequest& r) {
        CPutTogetherDlg dlg(r, AfxGetMainWnd());
        const int result = dlg.DoModal();
        if (result == IDOK)
            r = dlg.Answers();
        return result;
    });
}
