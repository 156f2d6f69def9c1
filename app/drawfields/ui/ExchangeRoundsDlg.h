#pragma once
#include "ui/UiOnly.h"
// "Spielrunden vertauschen": shows the competition and the first round and
// lets the user choose the second round between 1 and the highest round, or
// only confirm it when it is fixed. "Ja" is IDOK.

#include "kit/ui/SpinButton.h"
#include "ui/Dialog.h"

#include <QString>

struct ExchangeRoundsRequest;

namespace zor {
class QtUiPort;
}

class CExchangeRoundsDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CExchangeRoundsDlg(QWidget* parent = nullptr);

    QString m_strTitle;
    int m_nFirstRound = 0;
    int m_nSecondRound = 0;
    int m_nHighestRound = 0;
    bool m_bFixed = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CSpinButton m_spin;
};

// Shows the dialog for a request through the program's UI port.
int RunExchangeRoundsDialog(ExchangeRoundsRequest& request, QWidget* parent);
void RegisterDrawFieldDialogs(zor::QtUiPort& port);
