#pragma once
#include "ui/UiOnly.h"
#include "ResourceIds.h"
// "Anpassung der click-TT-Parameter": the tournament's competition in the
// upper list, the interface file's candidates in the lower one (the same
// seven columns; a column dragged in one list follows in the other, and all
// columns keep their proportions when the dialog is resized). "Ja" (or a
// double click) is open only while a candidate is selected. Place and column
// widths are kept in "DialogClickTTCompParam".

#include "exchange/CompParamRequest.h"
#include "kit/ui/ResizeDlg.h"

class CListCtrl;
namespace zor {
class QtUiPort;
}

class CClickTTCompParamDlg : public CResizeDlg
{
    Q_OBJECT
public:
    explicit CClickTTCompParamDlg(CompParamRequest& request, QWidget* parent = nullptr);

    CListCtrl* ProgramList() const;
    CListCtrl* FileList() const;
    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    void fill(CListCtrl* list);
    void onYes();
    void finish(int result);
    void onSelection();
    void copyWidth(CListCtrl* from, CListCtrl* to, int column, int width);

    CompParamRequest& m_request;
    bool m_bBusy = false;    // while one list follows the other
    QList<double> m_shares;  // each column's part of the width
};

void RegisterCompParamDialog(zor::QtUiPort& port);
