#pragma once
#include "ui/UiOnly.h"
// The base of the two backup lists: the list 1013 with the columns
// "Zeitpunkt" and "Name", their stored widths, and the rows with the full
// path each stands for.

#include "shell/BackupFiles.h"
#include "kit/ui/ResizeDlg.h"

class CBackupDlg : public CResizeDlg
{
    Q_OBJECT
public:
    CBackupDlg(unsigned templateId, int timeColumnWidth, QWidget* parent = nullptr);

    CListCtrl* List() const;
    // The row's backup; null for a bad row.
    const zor::shell::BackupRow* RowAt(int listRow) const;

    virtual void FitNameColumn();
    // The width the columns may take without a horizontal scroll bar.
    int ListClientWidth() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void showEvent(QShowEvent* event) override;

    // Puts rows into the list (item data = index into m_rows).
    void FillList(const QList<zor::shell::BackupRow>& rows);
    void SortList(int column, int sign);

    QList<zor::shell::BackupRow> m_rows;
    int m_nTimeWidth;
};
