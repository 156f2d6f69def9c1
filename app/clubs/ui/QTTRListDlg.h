#pragma once
#include "ui/UiOnly.h"
// The Q-TTR list editor ("Q-TTR-Liste", 293): opens and adds rating-list
// files (".csv" or ".qttr", several at once) into one list sorted by name
// without duplicates, sorts by a column click, moves players to new clubs from
// club-change lists, and saves as ".qttr" (or ".csv" with
// "DialogQTTRList"/"SaveAsCsv"). Unsaved rows are offered for saving before
// they are replaced or the dialog closes.

#include "clubs/QttrListRows.h"
#include "kit/ui/ResizeDlg.h"

class CListCtrl;

class CQTTRListDlg : public CResizeDlg
{
    Q_OBJECT
public:
    explicit CQTTRListDlg(QWidget* parent = nullptr);

    CListCtrl* List() const;
    const zor::clubs::CQttrListRows& Rows() const { return m_rows; }
    void ResizeControls(int cx, int cy) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void onOpen(bool add);
    // Saves after the questions; false when cancelled or the file could not be written.
    bool save();
    void onChanges();
    void onColumnClick(int column);
    // The question before unsaved rows go; false: stay.
    bool mayDropRows();
    void close(int result);
    void showRows();

    zor::clubs::CQttrListRows m_rows;
    QString m_lastExt = QStringLiteral("csv");
};

void RunQTTRListDialog();
