#pragma once
#include "ui/UiOnly.h"
// The entry fee at the mouse position (template 367): an amount with a
// decimal comma or point, handed back as typed (the caller converts it), the
// currency of the players' options beside it. What the user types is kept in
// the form of an amount with two decimals.

#include "kit/ui/EnterParamDlg.h"

namespace zor {
class QtUiPort;
}

class CEnterEntryFeeDlg : public CEnterParamDlg
{
    Q_OBJECT
public:
    explicit CEnterEntryFeeDlg(QWidget* parent = nullptr);

    QString m_strValue;
    QString m_strCurrency;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTyped();
};

// The competitions view's dialogs for core code (the entry fee).
void RegisterCompViewDialogs(zor::QtUiPort& port);
