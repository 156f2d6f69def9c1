#pragma once
#include "ui/UiOnly.h"
// The print options of referee papers (dialog 231) and match sheets (230):
// which games to print, blank papers with their number of sets, the referee
// paper's format, printing when a game is called, and whether the dialog
// comes before every printout. A choice without games cannot be confirmed.

#include "games/GamePrinting.h"
#include "ui/Dialog.h"

class CPrintMatchFormDlg : public CDialog
{
    Q_OBJECT
public:
    CPrintMatchFormDlg(gameprint::PrintOptionsRequest& request, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void readChoice();
    void updateStates();

    gameprint::PrintOptionsRequest& m_request;
};
