/*
 * Lists the backups found for a folder and deletes the marked ones on OK. SetFolder is the one way
 * to fill the list, at the start and after browsing. A row's check mark and its selection are kept
 * equal: OnItemChanged carries a change of one over to the other, and m_bSyncing mutes it while
 * the code itself changes rows. Whatever alters the marks ends in UpdateButtons, so OK is enabled
 * only with a marked row.
 */
#include "shell/ui/DeleteBackupsDlg.h"
#include "ResourceIds.h"

#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/ListCtrl.h"
#include "ui/WindowStyles.h"
#include "stringids/dialogs.h"

#include <QFileDialog>

using namespace zor::shell;

namespace {

// Values of the state image bits in a list item's state: image 2 (checked) and image 1
// (unchecked), shifted left by 12.
constexpr unsigned kChecked = 0x2000;
constexpr unsigned kUnchecked = 0x1000;

}  // namespace

CDeleteBackupsDlg::CDeleteBackupsDlg(QWidget* parent) : CBackupDlg(IDD_DELETE_BACKUPS, 150, parent)
{
    m_strSection = QStringLiteral("DialogDeleteBackups");
    MapCommand(IDC_FOR_ALL, [this] { MarkAll(true); });
    MapCommand(IDC_BACKUP_NONE, [this] { MarkAll(false); });
    MapCommand(IDC_BACKUP_BROWSE, [this] { OnBrowse(); });
}

bool CDeleteBackupsDlg::OnInitDialog()
{
    CBackupDlg::OnInitDialog();
    if (CListCtrl* list = List()) {
        list->Style().SetExtended(list->Style().Extended() | LVS_EX_CHECKBOXES);
        connect(list, &CListCtrl::itemChanged, this,
                [this](const NMLISTVIEW& info) { OnItemChanged(info.iItem, info.uNewState, info.uOldState); });
        connect(list, &CListCtrl::columnClick, this, [this](const NMLISTVIEW& info) { OnColumnClick(info.iSubItem); });
    }
    m_btnFolder.AutoLoad(IDC_BACKUP_BROWSE, this);
    m_btnFolder.SetTooltipText(zor::LoadString(IDS_TIP_CHOOSE_FOLDER));
    CRegistry reg;
    SetFolder(reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath")));
    return true;
}

void CDeleteBackupsDlg::SetFolder(const QString& folder)
{
    m_strFolder = folder;
    // Trailing slashes go, but a lone "/" stays: "/data/old//" becomes "/data/old".
    while (m_strFolder.size() > 1 && m_strFolder.endsWith(QLatin1Char('/')))
        m_strFolder.chop(1);
    SetDlgItemText(IDC_BACKUP_FOLDER, m_strFolder);
    CListCtrl* list = List();
    if (!list)
        return;
    zor::WaitCursor wait;
    // Emptying, filling and sorting may report item changes; these must not be taken for the
    // user's marks.
    m_bSyncing = true;
    list->DeleteAllItems();
    m_rows.clear();
    FillList(zor::shell::FindBackupFiles(m_strFolder));
    SortList(m_nSortColumn, m_nSortSign);
    m_bSyncing = false;
    FitNameColumn();
    UpdateButtons();
}

// With 2 of 5 rows marked all three buttons are enabled; with an empty list 0 < 0 and 0 > 0 both
// fail, so all three are disabled.
void CDeleteBackupsDlg::UpdateButtons()
{
    CListCtrl* list = List();
    const int count = list ? list->GetItemCount() : 0;
    int marked = 0;
    for (int i = 0; i < count; ++i)
        if (list->GetCheck(i))
            ++marked;
    if (QWidget* w = GetDlgItem(IDC_FOR_ALL))
        w->setEnabled(marked < count);
    if (QWidget* w = GetDlgItem(IDC_BACKUP_NONE))
        w->setEnabled(marked > 0);
    if (QWidget* w = GetDlgItem(IDOK))
        w->setEnabled(marked > 0);
}

void CDeleteBackupsDlg::OnItemChanged(int row, unsigned newState, unsigned oldState)
{
    CListCtrl* list = List();
    if (m_bSyncing || !list || row < 0 || row >= list->GetItemCount())
        return;
    // Marks and selection move together.
    m_bSyncing = true;
    const unsigned newCheck = newState & LVIS_STATEIMAGEMASK;
    const unsigned oldCheck = oldState & LVIS_STATEIMAGEMASK;
    // The mark is tested before the selection, so it wins when one notification changes both. A
    // click on an empty box brings 0x2000 after 0x1000 and selects the row. A change from no state
    // image to 0x1000 is no unmarking and falls through to the selection tests.
    if (newCheck == kChecked && oldCheck == kUnchecked)
        list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    else if (newCheck == kUnchecked && oldCheck == kChecked)
        list->SetItemState(row, 0, LVIS_SELECTED);
    else if ((newState & LVIS_SELECTED) && !(oldState & LVIS_SELECTED))
        list->SetCheck(row, true);
    else if (!(newState & LVIS_SELECTED) && (oldState & LVIS_SELECTED))
        list->SetCheck(row, false);
    m_bSyncing = false;
    UpdateButtons();
}

void CDeleteBackupsDlg::MarkAll(bool mark)
{
    CListCtrl* list = List();
    if (!list)
        return;
    // Mark and selection are both set here, so the handler stays muted and the buttons are updated
    // once at the end instead of once per row.
    m_bSyncing = true;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        list->SetCheck(i, mark);
        list->SetItemState(i, mark ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    m_bSyncing = false;
    list->setFocus();
    UpdateButtons();
}

void CDeleteBackupsDlg::OnColumnClick(int column)
{
    // A second click on the same column reverses the order; another column starts with sign 1.
    m_nSortSign = column == m_nSortColumn ? -m_nSortSign : 1;
    m_nSortColumn = column;
    SortList(m_nSortColumn, m_nSortSign);
}

void CDeleteBackupsDlg::OnBrowse()
{
    const QString folder = QFileDialog::getExistingDirectory(this, zor::LoadString(IDS_CHOOSE_BACKUP_FOLDER),
                                                             m_strFolder, QFileDialog::ShowDirsOnly);
    // A cancelled folder dialog returns an empty string, which leaves the folder and the marks as
    // they are.
    if (!folder.isEmpty())
        SetFolder(folder);
}

void CDeleteBackupsDlg::OnOK()
{
    m_outcome = {};
    CListCtrl* list = List();
    if (m_strFolder.isEmpty() || !list) {
        CBackupDlg::OnOK();
        return;
    }
    QStringList paths;
    // The marks decide, and all paths are gathered before the first file is deleted.
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (list->GetCheck(i))
            if (const zor::shell::BackupRow* row = RowAt(i))
                paths << row->fullPath;
    {
        // No question (the dialog's texts say what "Löschen" does); a file that cannot be deleted stays quietly.
        zor::WaitCursor wait;
        m_outcome = zor::shell::DeleteBackupFiles(m_strFolder, paths);
    }
    CBackupDlg::OnOK();
}

void CDeleteBackupsDlg::ResizeControls(int cx, int cy)
{
    QWidget* text = GetDlgItem(IDC_MSG_TEXT);
    QWidget* folder = GetDlgItem(IDC_BACKUP_FOLDER);
    QWidget* browse = GetDlgItem(IDC_BACKUP_BROWSE);
    QWidget* text2 = GetDlgItem(IDC_BACKUP_TEXT2);
    QWidget* all = GetDlgItem(IDC_FOR_ALL);
    QWidget* none = GetDlgItem(IDC_BACKUP_NONE);
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    CListCtrl* list = List();
    if (!text || !folder || !browse || !text2 || !all || !none || !ok || !cancel || !list)
        return;
    // The gaps are measured at the first complete call, before anything moves; -1 means not yet
    // measured. Measuring again after a move would take over distances already squeezed by the
    // minimum sizes.
    if (m_layout.gapFolder < 0) {
        m_layout.gapFolder = browse->x() - (folder->x() + folder->width());
        m_layout.gapText = ok->y() - (text2->y() + text2->height());
        m_layout.gapList = text2->y() - (list->y() + list->height());
    }
    const int margin = text->x();
    const int right = cx - margin;
    text->resize(std::max(10, right - text->x()), text->height());
    browse->move(right - browse->width(), browse->y());
    folder->resize(std::max(10, browse->x() - m_layout.gapFolder - folder->x()), folder->height());
    // Read before either button moves, since both positions are needed to keep their distance.
    const int gapButtons = ok->x() - (cancel->x() + cancel->width());
    // The space below the buttons equals the space above the browse button: with cy 300, browse at
    // 10 and a button height of 25, top is 265 and 10 pixels remain.
    const int top = cy - browse->y() - ok->height();
    all->move(all->x(), top);
    none->move(none->x(), top);
    ok->move(right - ok->width(), top);
    cancel->move(ok->x() - gapButtons - cancel->width(), top);
    text2->setGeometry(text2->x(), top - m_layout.gapText - text2->height(), std::max(10, right - text2->x()),
                       text2->height());
    // Sized last, because the list takes the height left above the text just placed; 10 pixels is
    // the least in either direction.
    list->resize(std::max(10, right - list->x()), std::max(10, text2->y() - m_layout.gapList - list->y()));
    FitNameColumn();
}
