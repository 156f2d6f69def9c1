#pragma once
#include "ui/UiOnly.h"
// The pick dialog of SelectComboboxRequest: a drop-down list (IDC_PD_COMBO) with the
// apply and cancel buttons, opened at the mouse position.

#include "kit/ui/EnterParamDlg.h"

#include <QStringList>

namespace zor {
class QtUiPort;
}

class CSelectComboboxDlg : public CEnterParamDlg
{
    Q_OBJECT
public:
    CSelectComboboxDlg(unsigned templateId, const QStringList& items, QWidget* parent = nullptr);

    QString m_strText;  // preset; the chosen text after OK

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QStringList m_items;
};

void RegisterSelectComboboxDialog(zor::QtUiPort& port);
