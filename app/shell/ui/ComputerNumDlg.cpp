/*
 * Lets the user edit the computer number, starting from the current one. OnOK reads and checks the
 * field, hands the old and new number to CComputerNumberChange and closes unless that answers
 * KeepOld.
 */
#include "shell/ui/ComputerNumDlg.h"

#include "shell/ComputerNumberChange.h"

#include "ResourceIds.h"
#include "foundation/net/UdpCommunication.h"
#include "port/UiPort.h"
#include "ui/CommandIds.h"
#include "ui/DataExchange.h"

using zor::shell::CComputerNumberChange;

CComputerNumDlg::CComputerNumDlg(CUdpCommunication* channel, QWidget* parent)
    : CDialog(IDD_COMPUTER_NUMBER, parent), m_channel(channel)
{}

bool CComputerNumDlg::OnInitDialog()
{
    // Set before the base call, so the field starts with the number; m_old stays as the value to
    // return to.
    m_number = m_old = CComputerNumberChange::Current();
    return CDialog::OnInitDialog();
}

void CComputerNumDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_COMPUTER_NUMBER, m_number);
    DDV_MinMaxInt(pDX, m_number, CComputerNumberChange::kMin, CComputerNumberChange::kMax);
}

void CComputerNumDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    CUdpCommunication* channel = m_channel && m_channel->IsListening() ? m_channel : nullptr;
    switch (CComputerNumberChange(channel).Apply(m_old, m_number)) {
    // The old number goes back into the field and the dialog stays open.
    case CComputerNumberChange::Outcome::KeepOld:
        m_number = m_old;
        UpdateData(false);
        return;
    case CComputerNumberChange::Outcome::Unchanged:
    case CComputerNumberChange::Outcome::Changed: break;
    }
    EndDialog(IDOK);
}
