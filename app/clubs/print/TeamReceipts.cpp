#include "clubs/print/TeamReceipts.h"

#include "clubs/TeamUnits.h"

#include "competitions/EntryValues.h"
#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/sets/TourneySet.h"
#include "ole/OleDateTime.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/playeropts.h"
#include "stringids/teams.h"

using zor::entries::IdOf;
using zor::entries::IsRealID;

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
        teams.Requery();
        if (!teams.IsEOF() && teams.m_Paid)
            paid << id;
    }
    if (paid.isEmpty())
        AfxMessageBox(zor::LoadString(IDS_TV_NO_RECEIPT), MB_OK | MB_ICONINFORMATION);
    return paid;
}

QList<::players::print::ReceiptText> ReadTeamReceipts(CZorDoc* doc, const QList<long>& ids)
{
    QList<::players::print::ReceiptText> receipts;
    if (!doc)
        return receipts;
    CTeamUnits units(doc);
    CTeamsSet teams(doc, doc->GetDatabase());
    teams.Open();
    CClassesSet classes(doc, doc->GetDatabase());
    classes.Open();
    QString city;
    if (CTourneySet* config = doc->GetTourneySet(); config && config->IsOpen() && !config->IsEOF())
        city = config->m_TourneyCity;
    const QString date = COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y"));
    const QString placeDate = city.isEmpty() ? date : zor::FormatString(IDS_PO_RECEIPT_PLACE_DATE, city, date);
    for (long id : ids) {
        teams.m_strFilter = QStringLiteral("ID = %1").arg(id);
        teams.Requery();
        if (teams.IsEOF())
            continue;
        ::players::print::ReceiptText r;
        r.names << teams.m_Name;
        const long unit1 = IdOf(teams, teams.m_ClubID);
        const long unit2 = IdOf(teams, teams.m_ClubID2);
        r.clubName = units.NameOf(unit1);
        if (IsRealID(unit2) && unit2 != unit1 && !units.NameOf(unit2).isEmpty())
            r.clubName = QStringList{r.clubName, units.NameOf(unit2)}.join(QStringLiteral(" / "));
        const long classID = IdOf(teams, teams.m_ClassID);
        if (IsRealID(classID)) {
            classes.m_strFilter = QStringLiteral("ID = %1").arg(classID);
            classes.Requery();
            short group = 0;
            if (!classes.IsEOF()) {
                r.className = classes.m_Name;
                group = classes.m_GroupCode;
            }
            r.amount = doc->GetClassEntryFee(classID, group, true).trimmed();
        }
        r.placeDate = placeDate;
        receipts << r;
    }
    return receipts;
}

}  // namespace zor::clubs
