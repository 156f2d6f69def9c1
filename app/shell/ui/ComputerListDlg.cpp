/*
 * Shows the channel's program instances as rows of a three-column list that fills the dialog.
 * OnInitDialog attaches the list control and makes its columns before the first FillList; each
 * later FillList rebuilds the rows from the lists the channel holds.
 */
#include "shell/ui/ComputerListDlg.h"

#include "ResourceIds.h"
#include "stringids/netdialogs.h"

#include "foundation/net/UdpCommunication.h"
#include "port/StringTable.h"

CComputerListDlg::CComputerListDlg(CUdpCommunication* channel, QWidget* parent)
    : CDialog(IDD_COMPUTER_LIST, parent), m_channel(channel)
{}

bool CComputerListDlg::OnInitDialog()
{
    SubclassDlgItem(IDC_COMPUTER_LIST, &m_list);
    m_list.InsertColumn(0, zor::LoadString(IDS_CL_COMPUTER), LVCFMT_LEFT, 150);
    m_list.InsertColumn(1, zor::LoadString(IDS_CL_INSTANCE), LVCFMT_LEFT, 200);
    m_list.InsertColumn(2, zor::LoadString(IDS_CL_NUMBER), LVCFMT_CENTER, 150);
    CDialog::OnInitDialog();
    FillList();
    return true;
}

void CComputerListDlg::FillList()
{
    if (!m_channel || !m_channel->IsListening())
        return;
    m_list.DeleteAllItems();
    const QStringList& computers = *m_channel->GetComputerList();
    const QStringList& numbers = *m_channel->GetCompNumbList();
    const QStringList& instances = *m_channel->GetInstanceList();
    for (const QString& instance : instances) {
        // The computer name is the part before the first slash: "PC1/2" gives "PC1", and a text
        // without a slash is taken whole.
        const QString computer = instance.section(QLatin1Char('/'), 0, 0);
        // The position found here also serves as the index into the number list.
        const qsizetype at = computers.indexOf(computer);
        const int row = m_list.InsertItem(m_list.GetItemCount(), at >= 0 ? computers.at(at) : computer);
        m_list.SetItemText(row, 1, instance);
        // An instance whose computer the list lacks shows no number.
        m_list.SetItemText(row, 2, at >= 0 && at < numbers.size() ? numbers.at(at) : QString());
    }
}

void CComputerListDlg::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    m_list.setGeometry(rect());
}
