/*
 * Carries a new computer number through confirmation, the check for duplicates on the network, the
 * announcement and the store. The registry is written last, so each way of stepping back leaves
 * the stored number untouched. Without a listening channel the check and the message are skipped
 * and the number is just stored.
 */
#include "shell/ComputerNumberChange.h"

#include "foundation/net/NetMessage.h"
#include "foundation/net/UdpCommunication.h"
#include "foundation/sets/ZorSet.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/netdialogs.h"

namespace zor::shell {

int CComputerNumberChange::Current()
{
    return CZorSet::GetComputerNumber();
}

CComputerNumberChange::Outcome CComputerNumberChange::Apply(int oldNumber, int newNumber)
{
    if (newNumber == oldNumber)
        return Outcome::Unchanged;
    if (AfxMessageBox(IDS_CHANGE_COMPUTER_NUMBER, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return Outcome::KeepOld;
    if (m_channel && m_channel->IsListening()) {
        // The channel takes the new number before the check, so stepping back has to set the old
        // one again.
        m_channel->SetOwnComputerNumber(newNumber);
        QString own, other;
        if (!m_channel->CheckComputerNumber(own, other)) {
            const QString question = zor::FormatString(IDS_SAME_COMPUTER_NUMBER, own, other);
            // Yes means stepping back; any other answer keeps the duplicate number and goes on to
            // announce and store it.
            if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES) {
                m_channel->SetOwnComputerNumber(oldNumber);
                return Outcome::KeepOld;
            }
        }
        m_channel->Send(CNetMessage(QStringLiteral("ComputerNum")).Add(QStringLiteral("-compnum"), newNumber).Text());
    }
    CRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), newNumber);
    return Outcome::Changed;
}

}  // namespace zor::shell
