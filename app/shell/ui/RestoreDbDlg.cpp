/*
 * Lets the user pick one of a tournament file's backups. The dialog fills its list from
 * RestoreRows(), ties the OK button to the selection and keeps the chosen path for the caller to
 * read after it closes. The base class brings the list and its rows; this class adds the choice
 * and the layout.
 */
#include "shell/ui/RestoreDbDlg.h"
#include "ResourceIds.h"

#include "port/UiPort.h"
#include "ui/ListCtrl.h"

#include <QFileInfo>
#include <QLabel>

using namespace zor::shell;

CRestoreDbDlg::CRestoreDbDlg(const QString& tourneyPath, QWidget* parent)
    : CBackupDlg(IDD_RESTORE_BACKUP, 130, parent), m_strTourneyPath(tourneyPath)
{
    m_strSection = QStringLiteral("DialogRestoreDB");
}

bool CRestoreDbDlg::OnInitDialog()
{
    CBackupDlg::OnInitDialog();
    SetDlgItemText(IDC_BACKUP_FILE, QFileInfo(m_strTourneyPath).fileName());
    if (auto* text = GetDlgItem<QLabel>(IDC_MSG_TEXT))
        text->setWordWrap(true);
    if (CListCtrl* list = List()) {
        FillList(zor::shell::RestoreRows(m_strTourneyPath));  // newest first
        // The newest backup is chosen from the start. The signals are connected only afterwards,
        // so the button is set by the call at the end.
        if (list->GetItemCount() > 0)
            list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        connect(list, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW&) { UpdateOkButton(); });
        // A double click goes through the same check as the button, so one that leaves no row
        // selected closes nothing.
        connect(list, &CListCtrl::itemDblClick, this, [this](const NMLISTVIEW&) { OnOK(); });
        list->setFocus();
    }
    FitNameColumn();
    UpdateOkButton();
    // False, in the MFC manner, because the focus was already set here.
    return false;
}

void CRestoreDbDlg::UpdateOkButton()
{
    CListCtrl* list = List();
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(list && list->GetSelectedCount() > 0);
}

void CRestoreDbDlg::OnOK()
{
    CListCtrl* list = List();
    const zor::shell::BackupRow* row = list ? RowAt(list->GetNextItem(-1, LVNI_SELECTED)) : nullptr;
    if (!row)
        return;  // nothing chosen: nothing to restore from
    // Stored before the base class ends the dialog; after Cancel the path stays empty.
    m_strBackupPath = row->fullPath;
    CBackupDlg::OnOK();
}

void CRestoreDbDlg::ResizeControls(int cx, int cy)
{
    QWidget* file = GetDlgItem(IDC_BACKUP_FILE);
    CListCtrl* list = List();
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    if (!file || !list || !ok || !cancel)
        return;
    // Measured once, before this method first moves anything; -1 means not yet measured. A list
    // from 40 to 240 and a button at 250 give a gap of 10, kept at each later size.
    if (m_nListGap < 0)
        m_nListGap = ok->y() - (list->y() + list->height());
    const int margin = file->x();
    const int right = cx - margin;
    for (int id : {IDC_BACKUP_FILE, IDC_MSG_TEXT, IDC_BACKUP_TEXT2})
        if (QWidget* w = GetDlgItem(id))
            w->resize(std::max(10, right - w->x()), w->height());
    const int gap = cancel->x() - (ok->x() + ok->width());
    const int groupWidth = ok->width() + gap + cancel->width();
    // The space below the buttons equals the space above the file name. With cx 400, two buttons
    // of 80 and a gap of 10, the group is 170 wide: OK goes to 115 and Cancel to 205.
    const int top = cy - file->y() - ok->height();
    ok->move((cx - groupWidth) / 2, top);
    cancel->move(ok->x() + ok->width() + gap, top);
    list->resize(std::max(10, right - list->x()), std::max(10, top - m_nListGap - list->y()));
    FitNameColumn();
}
