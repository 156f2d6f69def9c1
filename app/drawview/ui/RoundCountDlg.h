#pragma once
#include "ui/UiOnly.h"
// "Schweizer System": how many rounds a Swiss stage plays, between the
// smallest and the largest count the caller allows. "Weiter" is IDOK.

#include "kit/ui/SpinButton.h"
#include "ui/Dialog.h"

#include <QString>

struct RoundCountRequest;

namespace zor {
class QtUiPort;
}

class CRoundCountDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CRoundCountDlg(QWidget* parent = nullptr);

    QString m_strGroup;  // appended to the caption when not empty
    int m_nValue = 1;
    int m_nMin = 1;
    int m_nMax = 1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CSpinButton m_spin;
};

int RunRoundCountDialog(RoundCountRequest& request, QWidget* parent);
// The dialogs of the draw view, for the program's UI port.
void RegisterDrawViewDialogs(zor::QtUiPort& port);
