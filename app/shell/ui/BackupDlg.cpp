/*
 * Shows backup rows in a two-column list and keeps the full records in m_rows. Each list item
 * carries its record's index as item data, and both RowAt and SortList go through that index, so
 * sorting moves the items while m_rows keeps its order. Removing or reordering records in m_rows
 * would make existing items point to the wrong backup.
 */
#include "shell/ui/BackupDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/ListCtrl.h"
#include "ui/WindowStyles.h"
#include "stringids/dialogs.h"

#include <QScrollBar>

using namespace zor::shell;

CBackupDlg::CBackupDlg(unsigned templateId, int timeColumnWidth, QWidget* parent)
    : CResizeDlg(templateId, parent), m_nTimeWidth(timeColumnWidth)
{}

CListCtrl* CBackupDlg::List() const
{
    return GetDlgItem<CListCtrl>(IDC_BACKUP_LIST);
}

const zor::shell::BackupRow* CBackupDlg::RowAt(int listRow) const
{
    CListCtrl* list = List();
    if (!list || listRow < 0 || listRow >= list->GetItemCount())
        return nullptr;
    // The position on screen differs from the index in m_rows once the list is sorted, so the
    // record is found through the item data.
    const quintptr index = list->GetItemData(listRow);
    return index < quintptr(m_rows.size()) ? &m_rows[qsizetype(index)] : nullptr;
}

bool CBackupDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    if (CListCtrl* list = List()) {
        list->Style().SetExtended(list->Style().Extended() | LVS_EX_FULLROWSELECT);
        list->InsertColumn(0, zor::LoadString(IDS_COLUMN_TIME), LVCFMT_LEFT, m_nTimeWidth);
        list->InsertColumn(1, zor::LoadString(IDS_COLUMN_NAME), LVCFMT_LEFT,
                           std::max(50, ListClientWidth() - m_nTimeWidth));
        // Needs both columns to exist, so it follows the inserts, whose widths serve as the
        // starting values.
        LoadColumnWidths(list, QString(), 0, 0);
    }
    return true;
}

int CBackupDlg::ListClientWidth() const
{
    CListCtrl* list = List();
    if (!list)
        return 0;
    int width = list->contentsRect().width();
    if (list->verticalScrollBar()->isVisible())
        width -= list->verticalScrollBar()->width();
    return width;
}

void CBackupDlg::FitNameColumn()
{
    // The name column takes what the time column leaves: 400 pixels less 120 gives 280, and never
    // under 20.
    if (CListCtrl* list = List())
        list->SetColumnWidth(1, std::max(20, ListClientWidth() - list->GetColumnWidth(0)));
}

void CBackupDlg::showEvent(QShowEvent* event)
{
    CResizeDlg::showEvent(event);
    // The list's real width is known once it is shown.
    FitNameColumn();
}

void CBackupDlg::OnOK()
{
    SaveColumnWidths(List(), QString(), 0, 0);
    CResizeDlg::OnOK();
}

void CBackupDlg::OnCancel()
{
    SaveColumnWidths(List(), QString(), 0, 0);
    CResizeDlg::OnCancel();
}

void CBackupDlg::FillList(const QList<zor::shell::BackupRow>& rows)
{
    CListCtrl* list = List();
    if (!list)
        return;
    for (const zor::shell::BackupRow& row : rows) {
        // Rows are added to those already there, so indexes carry on: after three records the next
        // one gets 3.
        const int index = int(m_rows.size());
        m_rows.append(row);
        const int n = list->InsertItem(list->GetItemCount(), zor::shell::BackupTimeText(row.time));
        list->SetItemText(n, 1, row.shownName);
        list->SetItemData(n, quintptr(index));
    }
}

void CBackupDlg::SortList(int column, int sign)
{
    if (CListCtrl* list = List())
        list->SortItems([this, column, sign](quintptr a, quintptr b) {
            // Item data outside m_rows compares as equal, which keeps the lookup below within
            // bounds.
            if (a >= quintptr(m_rows.size()) || b >= quintptr(m_rows.size()))
                return 0;
            return zor::shell::CompareBackupRows(m_rows[qsizetype(a)], m_rows[qsizetype(b)], column, sign);
        });
}
