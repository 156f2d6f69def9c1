/*
 * Lets the user tick which tables are blocked, working on its own copy of the request. The rows
 * are filled from that copy, and each change of a tick renews the status text beside it. The
 * copy's blocked list is rewritten only in OnOK, so until then a reset can rebuild the rows from
 * the state the dialog was opened with. The registered handler hands the copy back to the caller
 * after IDOK alone.
 */
#include "timeplan/ui/BlockTablesDlg.h"

#include "ResourceIds.h"
#include "stringids/printref.h"
#include "stringids/timeplan.h"
#include "stringids/tournament.h"

#include "port/StringTable.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "ui/WindowStyles.h"

using gamelist::BlockTablesRequest;

namespace {
constexpr int kTableColumnWidth = 100;
}  // namespace

CBlockTablesDlg::CBlockTablesDlg(const BlockTablesRequest& request, QWidget* parent)
    : CResizeDlg(IDD_TP_BLOCK_TABLES, parent), m_request(request)
{
    m_strSection = QStringLiteral("DialogBlockTables");
    MapCommand(IDC_TP_UNBLOCK_ALL, [this] { OnUnblockAll(); });
    MapCommand(IDC_TP_BLOCK_RESET, [this] { OnReset(); });
    connect(&m_list, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) { onItemChanged(info); });
}

bool CBlockTablesDlg::OnInitDialog()
{
    SubclassDlgItem(IDC_TP_BLOCK_LIST, &m_list);
    m_list.InsertColumn(0, zor::LoadString(IDS_RP_TABLE), LVCFMT_LEFT, kTableColumnWidth);
    m_list.InsertColumn(1, zor::LoadString(IDS_OVERVIEW_STATUS), LVCFMT_LEFT, 100);
    // Ticks are state images of the list, so the check box style is set before fill() ticks rows.
    m_list.Style().SetExtended(m_list.Style().Extended() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    CResizeDlg::OnInitDialog();
    fill();
    FitColumnWidths();
    return true;
}

// A tick outweighs a game on the table. An unticked table 5 that is in taken reads as taken from
// the game lists, but as free for the time plan. The table number comes from the row's item ID,
// which must be set before the call.
QString CBlockTablesDlg::statusOf(int row, bool checked) const
{
    if (checked)
        return zor::LoadString(IDS_TP_BLOCKED);
    const int table = int(m_list.GetItemID(row));
    // The time plan's own block does not look at the game on the table.
    if (m_request.timePlan || !m_request.taken.contains(table))
        return zor::LoadString(IDS_TP_FREE);
    return zor::LoadString(IDS_TP_TAKEN);
}

void CBlockTablesDlg::fill()
{
    // Keeps onItemChanged out while rows are half built, when a row may not have its table number
    // yet.
    m_filling = true;
    m_list.DeleteAllItems();
    for (int i = 0; i < m_request.tables.size(); ++i) {
        const int table = m_request.tables.at(i);
        const int row = m_list.InsertItem(i, QString::number(table));
        m_list.SetItemID(row, table);
        const bool blocked = m_request.blocked.contains(table);
        m_list.SetCheck(row, blocked);
        m_list.SetItemText(row, 1, statusOf(row, blocked));
    }
    m_filling = false;
}

void CBlockTablesDlg::onItemChanged(const NMLISTVIEW& info)
{
    if (m_filling || info.iItem < 0)
        return;
    // The state image bits hold the tick, so they differ between old and new state only when the
    // tick changed: unticked 0x1000 against ticked 0x2000 leaves 0x3000. Other changes end here;
    // clearing selection and focus may report a change again, but then neither bit is set and
    // nothing more follows.
    if (!((info.uNewState ^ info.uOldState) & LVIS_STATEIMAGEMASK)) {
        // Rows are never selected: only their ticks count.
        if (info.uNewState & (LVIS_SELECTED | LVIS_FOCUSED))
            m_list.SetItemState(info.iItem, 0, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    m_list.SetItemText(info.iItem, 1, statusOf(info.iItem, m_list.GetCheck(info.iItem)));
}

// Changes only the rows; m_request.blocked stays as it was, which is what OnReset goes back to.
void CBlockTablesDlg::OnUnblockAll()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetCheck(row)) {
            m_list.SetCheck(row, false);
            m_list.SetItemText(row, 1, statusOf(row, false));
        }
}

void CBlockTablesDlg::OnReset()
{
    fill();
}

void CBlockTablesDlg::OnOK()
{
    m_request.blocked.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetCheck(row))
            m_request.blocked << int(m_list.GetItemID(row));
    CResizeDlg::OnOK();
}

void CBlockTablesDlg::FitColumnWidths()
{
    m_list.SetColumnWidth(0, kTableColumnWidth);
    // The status column takes the width left over, but at least 40: a viewport of 260 gives 160,
    // one of 120 gives 40.
    m_list.SetColumnWidth(1, qMax(40, m_list.viewport()->width() - kTableColumnWidth));
}

void CBlockTablesDlg::ResizeControls(int cx, int cy)
{
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    QWidget* unblock = GetDlgItem(IDC_TP_UNBLOCK_ALL);
    QWidget* reset = GetDlgItem(IDC_TP_BLOCK_RESET);
    if (!ok || !cancel || !unblock || !reset)
        return;
    // The gaps are measured from where the controls stand now, so they must be read before
    // anything moves. The list's top offset also serves as the margin below OK.
    const int margin = m_list.x();
    const int gap = cancel->x() - (ok->x() + ok->width());
    const int rowGap = ok->y() - (unblock->y() + unblock->height());
    // OK and Cancel centred at the bottom, the two list buttons above them.
    const int okTop = cy - m_list.y() - ok->height();
    const int left = cx / 2 - gap / 2 - ok->width();
    ok->move(left, okTop);
    // Adding gap - gap / 2 keeps an odd gap whole, or it would shrink with each resize. With cx
    // 300, gap 7 and OK 80 wide, OK runs from 67 to 147 and Cancel starts at 154.
    cancel->move(cx / 2 + (gap - gap / 2), okTop);
    const int upperTop = okTop - rowGap - ok->height();
    unblock->setGeometry(ok->x(), upperTop, ok->width(), ok->height());
    reset->setGeometry(cancel->x(), upperTop, cancel->width(), ok->height());
    m_list.setGeometry(margin, m_list.y(), qMax(0, cx - 2 * margin), qMax(0, upperTop - rowGap - m_list.y()));
    FitColumnWidths();
}

void RegisterBlockTablesDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<BlockTablesRequest>([](BlockTablesRequest& r) {
        CBlockTablesDlg dlg(r, AfxGetMainWnd());
        const int result = dlg.DoModal();
        if (result == IDOK)
            r = dlg.Result();
        return result;
    });
}
