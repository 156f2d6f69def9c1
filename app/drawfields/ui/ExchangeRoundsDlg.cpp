/*
 * Copies a round-exchange request into the dialog's members, runs the dialog modally and writes
 * only the second round back, and that only on IDOK. DoDataExchange carries the members to and
 * from the controls and checks the second round's range. The registration at the end binds each
 * request type to the function that shows its dialog, so a caller needs only the request.
 */
#include "drawfields/ui/ExchangeRoundsDlg.h"
#include "ResourceIds.h"

#include "drawfields/RoundExchange.h"
#include "drawfields/ui/HowManyToBeSetDlg.h"
#include "drawfields/ui/MaxShownRanksDlg.h"
#include "drawfields/ui/SwitzerEvalDlg.h"

#include "ui/DataExchange.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <QLineEdit>

CExchangeRoundsDlg::CExchangeRoundsDlg(QWidget* parent) : CDialog(IDD_EXCHANGE_ROUNDS, parent)
{}

bool CExchangeRoundsDlg::OnInitDialog()
{
    // Attached only when the item is not m_spin already, so it is not subclassed twice.
    if (GetDlgItem(IDC_XR_SPIN) != &m_spin)
        SubclassDlgItem(IDC_XR_SPIN, &m_spin);
    CDialog::OnInitDialog();
    auto* second = GetDlgItem<QLineEdit>(IDC_XR_SECOND);
    m_spin.SetBuddy(second);
    m_spin.SetRange(1, m_nHighestRound);
    if (m_bFixed) {
        // A fixed round can still be read and confirmed, but neither typed nor spun.
        if (second)
            second->setReadOnly(true);
        m_spin.setEnabled(false);
    }
    // The focus is left where the dialog puts it.
    return true;
}

void CExchangeRoundsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_XR_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_XR_FIRST, m_nFirstRound);
    DDX_Text(pDX, IDC_XR_SECOND, m_nSecondRound);
    // Checked after the transfer above, because it tests the value just exchanged.
    DDV_MinMaxInt(pDX, m_nSecondRound, 1, m_nHighestRound);
}

int RunExchangeRoundsDialog(ExchangeRoundsRequest& request, QWidget* parent)
{
    CExchangeRoundsDlg dlg(parent);
    dlg.m_strTitle = request.title;
    dlg.m_nFirstRound = request.firstRound;
    dlg.m_nSecondRound = request.secondRound;
    dlg.m_nHighestRound = request.highestRound;
    dlg.m_bFixed = request.fixed;
    const int result = dlg.DoModal();
    if (result == IDOK)
        request.secondRound = dlg.m_nSecondRound;
    return result;
}

void RegisterDrawFieldDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<ExchangeRoundsRequest>(
        [](ExchangeRoundsRequest& r) { return RunExchangeRoundsDialog(r, AfxGetMainWnd()); });
    port.RegisterDialog<SwissRoundCheckRequest>(
        [](SwissRoundCheckRequest& r) { return RunSwissRoundCheckDialog(r, AfxGetMainWnd()); });
    port.RegisterDialog<NumberRequest>([](NumberRequest& r) { return RunNumberDialog(r, AfxGetMainWnd()); });
    RegisterSettingsChoiceDialogs(port);
}
