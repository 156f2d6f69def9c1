#include "players/PrintCommandRules.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"

namespace players::print {

bool HasLateEntries(CZorDoc* doc, bool team)
{
    if (!doc)
        return false;
    CCompPlayersSet rows(doc, doc->GetDatabase());
    rows.m_strFilter = team ? QStringLiteral("Registered = No And PartID2 Is Null") : QStringLiteral("Registered = No");
    rows.Open();
    return !rows.IsEOF();
}

bool HasCompetitions(CZorDoc* doc)
{
    if (!doc)
        return false;
    CCompetitionsSet comps(doc, doc->GetDatabase());
    comps.Open();
    return !comps.IsEOF();
}

bool HasSinglesCompetition(CZorDoc* doc)
{
    if (!doc)
        return false;
    CCompetitionsSet comps(doc, doc->GetDatabase());
    comps.m_strFilter = QStringLiteral("CompType = %1").arg(QString::number(COMP_TYPE_SINGLES));
    comps.Open();
    return !comps.IsEOF();
}

}  // namespace players::print
