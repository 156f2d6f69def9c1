#pragma once
#include "ui/UiOnly.h"
// The backup page of the options sheet (tab 7, IDD_OPTIONS_BACKUP_PAGE): backups before
// imports, backups at intervals, the number kept per file, and the dialog
// that deletes backups.

#include "shell/BackupOptions.h"
#include "kit/ui/OptionsPage.h"
#include "kit/ui/SpinButton.h"

class CBackupPage : public COptionsPage
{
    Q_OBJECT
public:
    CBackupPage(CZorDoc* doc, COptionsDlg* sheet);

    bool SaveOptions() override;
    void LoadOptions(int source) override;
    void ResetOptions(bool notifyNow) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ShowIntervalControls();
    void OnDeleteBackups();

    zor::shell::BackupOptions m_initial;  // as read when the page opened (or was reset)
    zor::shell::BackupOptions m_values;
    CSpinButton m_spinInterval;
    CSpinButton m_spinCount;
};
