/*
 * Edits the backup settings in m_values and keeps m_initial as the state to compare with. Opening
 * or resetting the page sets both from the profile, and the data exchange moves m_values to and
 * from the controls. SaveOptions then writes the changes, informs the document if there is one,
 * and makes the saved values the new starting state.
 */
#include "shell/ui/BackupPage.h"
#include "ResourceIds.h"

#include "document/ZorDoc.h"
#include "shell/ui/DeleteBackupsDlg.h"
#include "ui/DataExchange.h"

#include <QLineEdit>

using zor::shell::BackupOptions;

using namespace zor::shell;

CBackupPage::CBackupPage(CZorDoc* doc, COptionsDlg* sheet) : COptionsPage(IDD_OPTIONS_BACKUP_PAGE, doc, sheet)
{
    MapCommand(IDC_BACKUP_TIMED, [this] { ShowIntervalControls(); });
    MapCommand(IDC_BACKUP_DELETE, [this] { OnDeleteBackups(); });
}

bool CBackupPage::OnInitDialog()
{
    // Set before the base class runs, so that a data exchange started there finds the current
    // values.
    m_initial = BackupOptions::FromProfile();
    m_values = m_initial;
    COptionsPage::OnInitDialog();
    // ResetOptions calls this method again, and the spin buttons must be attached only once.
    if (GetDlgItem(IDC_BACKUP_SPIN1) != &m_spinInterval) {
        SubclassDlgItem(IDC_BACKUP_SPIN1, &m_spinInterval);
        SubclassDlgItem(IDC_BACKUP_SPIN2, &m_spinCount);
    }
    m_spinInterval.SetBuddy(GetDlgItem<QLineEdit>(IDC_BACKUP_INTERVAL));
    m_spinCount.SetBuddy(GetDlgItem<QLineEdit>(IDC_BACKUP_MAXCNT));
    m_spinInterval.SetRange(BackupOptions::kMin, BackupOptions::kMax);
    m_spinCount.SetRange(BackupOptions::kMin, BackupOptions::kMax);
    ShowIntervalControls();
    return true;
}

void CBackupPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_BACKUP_IMPORT, m_values.beforeImport);
    DDX_Check(pDX, IDC_BACKUP_TIMED, m_values.timed);
    DDX_Text(pDX, IDC_BACKUP_INTERVAL, m_values.interval);
    DDV_MinMaxInt(pDX, m_values.interval, BackupOptions::kMin, BackupOptions::kMax);
    DDX_Text(pDX, IDC_BACKUP_MAXCNT, m_values.maxCount);
    DDV_MinMaxInt(pDX, m_values.maxCount, BackupOptions::kMin, BackupOptions::kMax);
}

void CBackupPage::ShowIntervalControls()
{
    const bool on = IsDlgButtonChecked(IDC_BACKUP_TIMED) != 0;
    for (int id : {IDC_BACKUP_INTERVAL, IDC_BACKUP_SPIN1, IDC_BACKUP_MIN})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(on);
}

bool CBackupPage::SaveOptions()
{
    // Works on m_values and not on the controls, so the data exchange must have run before.
    m_values.WriteChanged(m_initial);
    if (m_pDoc)
        m_pDoc->SetBackupBeforeImport(m_values.beforeImport ? 1 : 0);
    // A changed maxCount alone leaves the running timer as it is.
    if (m_values.timed != m_initial.timed || m_values.interval != m_initial.interval)
        zor::shell::RestartBackupTimer(m_values.timed, m_values.interval);
    m_initial = m_values;
    return true;
}

void CBackupPage::LoadOptions(int source)
{
    // m_initial stays untouched, so loaded values count as changes on saving: 20 loaded over an
    // interval of 10 restarts the timer. Without a document, or when the file's settings cannot be
    // taken, the page keeps what it shows.
    if (source == FromTourneyFile) {
        if (!m_pDoc ||
            !BackupOptions::FromTourneySet(m_pDoc->GetTourneySet(), m_pDoc->GetTourneyFileVersion(), m_values))
            return;
    } else {
        m_values = BackupOptions::FromProfile();
    }
    UpdateData(false);
    ShowIntervalControls();
}

void CBackupPage::ResetOptions(bool)
{
    BackupOptions::ResetProfile();
    OnInitDialog();
    if (m_pDoc)
        m_pDoc->SetBackupBeforeImport(m_values.beforeImport ? 1 : 0);
    // Restarted without a comparison, because OnInitDialog has just made m_initial and m_values
    // equal.
    zor::shell::RestartBackupTimer(m_values.timed, m_values.interval);
}

void CBackupPage::OnDeleteBackups()
{
    CDeleteBackupsDlg dlg(this);
    dlg.DoModal();
    if (m_pDoc)
        m_pDoc->NoteBackups();
}
