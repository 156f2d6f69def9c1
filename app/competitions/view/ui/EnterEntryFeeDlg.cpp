#include "competitions/view/ui/EnterEntryFeeDlg.h"
#include "ResourceIds.h"

#include "competitions/view/CompCellRules.h"
#include "competitions/view/EntryFeeRequest.h"
#include "competitions/view/ui/SelectComboboxDlg.h"

#include "ui/DataExchange.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

CEnterEntryFeeDlg::CEnterEntryFeeDlg(QWidget* parent) : CEnterParamDlg(IDD_ENTER_ENTRY_FEE, parent)
{
    MapNotify(IDC_VALUE_EDIT, EN_CHANGE, [this] { OnChangeValue(); });
}

void CEnterEntryFeeDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_VALUE_EDIT, m_strValue);
}

void CEnterEntryFeeDlg::OnChangeValue()
{
    QString text = GetDlgItemText(IDC_VALUE_EDIT);
    const bool ok = compview::NormalizeFee(text);
    if (QWidget* b = GetDlgItem(IDOK))
        b->setEnabled(ok);
}

void CEnterEntryFeeDlg::OnOK()
{
    if (!OkEnabled())
        return;
    QString text = GetDlgItemText(IDC_VALUE_EDIT);
    if (!compview::NormalizeFee(text))
        return;
    m_strValue = text;
    EndDialog(IDOK);
}

void RegisterCompViewDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<EnterEntryFeeRequest>([](EnterEntryFeeRequest& r) {
        CEnterEntryFeeDlg dlg(AfxGetMainWnd());
        dlg.m_strValue = r.value;
        const int result = dlg.DoModal();
        if (result == IDOK)
            r.value = dlg.m_strValue;
        return result;
    });
    RegisterSelectComboboxDialog(port);
}
