#pragma once
#include "ui/UiOnly.h"
// The deletion of backups (IDD_DELETE_BACKUPS): every backup below a folder (at
// first the local data folder), marked rows deleted after one confirmation,
// emptied "Backup" folders removed.

#include "foundation/controls/BitmapTooltipBtn.h"
#include "shell/ui/BackupDlg.h"

class CDeleteBackupsDlg : public CBackupDlg
{
    Q_OBJECT
public:
    explicit CDeleteBackupsDlg(QWidget* parent = nullptr);

    // Fills the list from this folder (also after the folder button).
    void SetFolder(const QString& folder);
    QString Folder() const { return m_strFolder; }

    // Marks or unmarks every row ("Alle", "Keine").
    void MarkAll(bool mark);
    void OnColumnClick(int column);

    // What the last OK did.
    const zor::shell::DeleteOutcome& Outcome() const { return m_outcome; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override { FitNameColumn(); }

private:
    void OnItemChanged(int row, unsigned newState, unsigned oldState);
    void UpdateButtons();
    void OnBrowse();

    QString m_strFolder;
    int m_nSortColumn = 0;
    int m_nSortSign = -1;
    bool m_bSyncing = false;
    CBitmapTooltipBtn m_btnFolder;
    zor::shell::DeleteOutcome m_outcome;
    struct Layout
    {
        int gapFolder = -1, gapText = 0, gapList = 0;
    } m_layout;
};
