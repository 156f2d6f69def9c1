#include "clubs/SecondUnits.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/ZorDoc.h"
#include "foundation/sets/TeamsSet.h"

namespace zor::clubs {

QList<long> CSecondUnits::Complete(CZorDoc* doc)
{
    QList<long> changed;
    if (!doc || !doc->GetDatabase())
        return changed;
    CDaoTransaction trans(doc->GetDatabase());
    // The condition is read inside the transaction: a team another window gave a second unit stays as it is.
    CTeamsSet teams(doc, doc->GetDatabase());
    teams.m_strFilter = QStringLiteral("ClubID2 Is Null And ClubID Is Not Null");
    teams.Open();
    for (; !teams.IsEOF(); teams.MoveNext()) {
        teams.Edit();
        teams.SetValue(teams.m_ClubID2, teams.m_ClubID);
        teams.Update();
        changed << teams.m_ID;
    }
    if (!changed.isEmpty())
        doc->AnnounceChange(hint::Teams);
    trans.Commit();
    return changed;
}

}  // namespace zor::clubs
