#pragma once
#include "ui/UiOnly.h"
// The merge dialog of classes (340) and competitions (339): a list of
// candidates with check boxes (row 0, the record the dialog was opened for,
// stays ticked), the sex mode that switches between the two candidate lists
// of the request, the merged name and "Leere Klassen nicht löschen". OK is
// enabled with at least two ticked rows; the dialog writes nothing.

#include "assistant/PutTogetherRequest.h"
#include "kit/ui/ResizeDlg.h"

#include <QHash>

class CListCtrl;
struct NMLISTVIEW;

namespace zor {
class QtUiPort;
}

class CPutTogetherDlg : public CResizeDlg
{
    Q_OBJECT
public:
    CPutTogetherDlg(const PutTogetherRequest& request, QWidget* parent = nullptr);

    // The answers as the dialog holds them now.
    PutTogetherRequest Answers() const { return m_request; }
    int GetCheckedCount() const;
    CListCtrl* List() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override;

private:
    void onSexMode(int mode);
    void onItemChanged(const NMLISTVIEW& info);
    void fillList(const QList<int>& checked);
    void updateOk();
    QList<int> checkedIds() const;

    PutTogetherRequest m_request;
    bool m_bIgnoreChange = false;
    int m_nSexMode = 0;
    bool m_bKeepEmpty = false;
    QString m_strName;
    QHash<int, int> m_offsets;  // controls below the list: distance from the buttons' top
    int m_nBottomGap = 0;
    int m_nButtonGap = 0;
    int m_nListGap = 0;
};

void RegisterPutTogetherDialog(zor::QtUiPort& port);
