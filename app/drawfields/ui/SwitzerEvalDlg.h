#pragma once
#include "ui/UiOnly.h"
// "Auslosung der n. Runde im Schweizer System": the standings after the
// previous round with the criteria that decided them, a button that draws
// the next round (as often as wanted), the pairings and the choice to drop
// the check for later rounds. The data and the work are CSwissRoundCheck's;
// the dialog shows them and ends with 1 (OK, after a draw) or the check's
// end code.

#include "drawfields/SwissRoundCheck.h"
#include "kit/ui/ResizeDlg.h"

class CListCtrl;

class CSwitzerEvaluateDlg : public CResizeDlg
{
    Q_OBJECT
public:
    CSwitzerEvaluateDlg(CSwissRoundCheck& check, QWidget* parent = nullptr);

    CListCtrl* Standings() const;
    CListCtrl* Pairings() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void ResizeControls(int cx, int cy) override;
    // The name columns take the width the other columns leave.
    void FitColumnWidths() override;
    virtual void InitStandingsColumns();
    virtual void FillStandings();
    void InitPairingColumns();
    void StoreWidths();

    CSwissRoundCheck& m_check;
};

class CSwitzerEvalNextDlg : public CSwitzerEvaluateDlg
{
    Q_OBJECT
public:
    CSwitzerEvalNextDlg(CSwissRoundCheck& check, QWidget* parent = nullptr);
    void OnDraw();
    void FillPairings();
};

int RunSwissRoundCheckDialog(SwissRoundCheckRequest& request, QWidget* parent);
