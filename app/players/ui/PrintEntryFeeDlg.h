#pragma once
#include "ui/UiOnly.h"
// The receipt offer after a payment (346): "Ja" ends with IDYES and the
// chosen mode (0 preview, 1 direct print), "Nein" with IDNO.

#include "ui/Dialog.h"

namespace zor {
class QtUiPort;
}

class CPrintEntryFeeDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CPrintEntryFeeDlg(QWidget* parent = nullptr);

    int m_nMode = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

void RegisterPrintEntryFeeDialog(zor::QtUiPort& port);
