/*
 * Asks for one whole number within the caller's limits and writes it back to the request only on
 * IDOK. RunRoundCountDialog copies the request into the dialog's public fields before DoModal,
 * because OnInitDialog and DoDataExchange read caption, value and limits from them.
 * RegisterDrawViewDialogs gives the port the function to run for each request type, with the main
 * window as parent.
 */
#include "drawview/ui/RoundCountDlg.h"
#include "ResourceIds.h"

#include "drawview/RoundCountRequest.h"
#include "drawview/ui/GroupsDlg.h"
#include "drawview/ui/SettingListDlg.h"

#include "ui/DataExchange.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <QLineEdit>

CRoundCountDlg::CRoundCountDlg(QWidget* parent) : CDialog(IDD_ROUND_COUNT, parent)
{}

bool CRoundCountDlg::OnInitDialog()
{
    if (GetDlgItem(IDC_RC_SPIN) != &m_spin)
        SubclassDlgItem(IDC_RC_SPIN, &m_spin);
    CDialog::OnInitDialog();
    if (!m_strGroup.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + m_strGroup);
    auto* edit = GetDlgItem<QLineEdit>(IDC_RC_VALUE);
    m_spin.SetBuddy(edit);
    m_spin.SetRange(m_nMin, m_nMax);
    if (edit) {
        edit->selectAll();
        GotoDlgCtrl(edit);
        // By the MFC convention false says that the focus is already set; true would let the
        // dialog choose the control itself.
        return false;
    }
    return true;
}

void CRoundCountDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_RC_VALUE, m_nValue);
    // With limits 2 and 9 an entry of 12 is refused here, so m_nValue is within the limits once OK
    // succeeds.
    DDV_MinMaxInt(pDX, m_nValue, m_nMin, m_nMax);
}

int RunRoundCountDialog(RoundCountRequest& request, QWidget* parent)
{
    CRoundCountDlg dlg(parent);
    dlg.m_strGroup = request.group;
    dlg.m_nValue = request.value;
    dlg.m_nMin = request.min;
    dlg.m_nMax = request.max;
    const int result = dlg.DoModal();
    if (result == IDOK)
        request.value = dlg.m_nValue;
    return result;
}

void RegisterDrawViewDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<RoundCountRequest>(
        [](RoundCountRequest& r) { return RunRoundCountDialog(r, AfxGetMainWnd()); });
    RegisterDrawStepsDialogs(port);
    port.RegisterDialog<SettingListRequest>(
        [](SettingListRequest& r) { return RunSettingListDialog(r, AfxGetMainWnd()); });
}
