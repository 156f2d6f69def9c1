/*
 * Picks the paid teams out of a selection and collects the receipt values for given teams, with
 * one entry per ID in the same order.
 */
#include "clubs/print/TeamReceipts.h"

#include "document/ZorDoc.h"
#include "foundation/sets/TeamsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "printing/receipts/ReceiptVars.h"
#include "stringids/teams.h"

namespace zor::clubs {

QList<long> PaidTeams(CZorDoc* doc, const QList<long>& selected)
{
    QList<long> paid;
    if (!doc)
        return paid;
    CTeamsSet teams(doc, doc->GetDatabase());
    teams.Open();
    for (long id : selected) {
        teams.m_strFilter = QStringLiteral("ID = %1").arg(id);
        // One record set is queried again for each ID, which keeps the order of the selection; a
        // team that no longer exists is passed over.
        teams.Requery();
        if (!teams.IsEOF() && teams.m_Paid)
            paid << id;
    }
    // The message appears only when nothing can be printed, not for single unpaid teams.
    if (paid.isEmpty())
        AfxMessageBox(zor::LoadString(IDS_TV_NO_RECEIPT), MB_OK | MB_ICONINFORMATION);
    return paid;
}

QList<QStringList> ReadTeamReceipts(CZorDoc* doc, const QList<long>& ids)
{
    QList<QStringList> receipts;
    if (!doc)
        return receipts;
    zor::printing::CReceiptVars vars(*doc);
    for (long id : ids)
        receipts << vars.Values(zor::printing::kSingleReceipt, 0, id);
    return receipts;
}

}  // namespace zor::clubs
