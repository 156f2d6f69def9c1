#pragma once
#include "ui/UiOnly.h"
// The choice of the backup to restore the tournament file from (IDD_RESTORE_BACKUP):
// the file's backups newest first; OK only with a chosen row.

#include "shell/ui/BackupDlg.h"

class CRestoreDbDlg : public CBackupDlg
{
    Q_OBJECT
public:
    explicit CRestoreDbDlg(const QString& tourneyPath, QWidget* parent = nullptr);

    // The chosen backup's full path; empty until OK with a chosen row.
    const QString& GetBackupPath() const { return m_strBackupPath; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override { FitNameColumn(); }

private:
    void UpdateOkButton();

    QString m_strTourneyPath;
    QString m_strBackupPath;
    int m_nListGap = -1;
};
