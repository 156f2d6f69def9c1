#include "drawfields/ui/ExchangeRoundsDlg.h"

#include "drawfields/RoundExchange.h"
#include "drawfields/ui/HowManyToBeSetDlg.h"
#include "drawfields/ui/MaxShownRanksDlg.h"
#include "drawfields/ui/SwitzerEvalDlg.h"

#include "ui/DataExchange.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <QLineEdit>

namespace {
constexpr unsigned kDialog = 387;
constexpr int kTitle = 1108;
constexpr int kFirst = 1713;
constexpr int kSecond = 1714;
constexpr int kSpin = 1715;
}  // namespace

CExchangeRoundsDlg::CExchangeRoundsDlg(QWidget* parent) : CDialog(kDialog, parent) {}

bool CExchangeRoundsDlg::OnInitDialog()
{
    if (GetDlgItem(kSpin) != &m_spin)
        SubclassDlgItem(kSpin, &m_spin);
    CDialog::OnInitDialog();
    auto* second = GetDlgItem<QLineEdit>(kSecond);
    m_spin.SetBuddy(second);
    m_spin.SetRange(1, m_nHighestRound);
    if (m_bFixed) {
        if (second)
            second->setReadOnly(true);
        m_spin.setEnabled(false);
    }
    // The user's part: the second round, or only the answer when it is fixed.
    if (QWidget* start = m_bFixed || !second ? GetDlgItem(IDOK) : second) {
        GotoDlgCtrl(start);
        return false;
    }
    return true;
}

void CExchangeRoundsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, kTitle, m_strTitle);
    DDX_Text(pDX, kFirst, m_nFirstRound);
    DDX_Text(pDX, kSecond, m_nSecondRound);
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
