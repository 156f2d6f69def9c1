#pragma once
#include "ui/UiOnly.h"
// "Wettbewerb nicht gefunden" (269): the competition of a federation file
// that the tournament lacks, above the similar competitions it has. Choosing
// a row chooses its radio button and the reverse; OK adds the competition as
// new or returns the similar one it replaces. Placement and column widths
// are kept under "DialogSimilarComp"; a column resized in one list is
// resized in the other.

#include "exchange/SimCompRequest.h"

#include "kit/ui/ResizeDlg.h"

class CListCtrl;

class CSimCompDlg : public CResizeDlg
{
    Q_OBJECT
public:
    explicit CSimCompDlg(SimCompRequest& request, QWidget* parent = nullptr);

    void ResizeControls(int cx, int cy) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CListCtrl* missingList() const;
    CListCtrl* similarList() const;
    void onRowChanged(bool missing, int row, bool selected);
    void onAddNew();
    void onReplace();
    void select(CListCtrl* list, int row);  // row -1: none

    SimCompRequest& m_r;
    bool m_bChanging = false;
    int m_nButtonGap = -1;  // from the radio buttons' top to the buttons' top
};
