#include "players/PrintCommandRules.h"

#include "dao/DaoDatabase.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"

namespace players::print {

// Each is one question to the file, never a record set: the views ask them for their commands' states and keep
// the answers until the next change announcement.

bool HasLateEntries(CZorDoc* doc, bool team)
{
    if (!doc || !doc->GetDatabase())
        return false;
    return doc->GetDatabase()->HasRow(QStringLiteral("[CompPlayers]"),
                                      team ? QStringLiteral("Registered = No And PartID2 Is Null")
                                           : QStringLiteral("Registered = No"));
}

bool HasCompetitions(CZorDoc* doc)
{
    return doc && doc->GetDatabase() && doc->GetDatabase()->HasRow(QStringLiteral("[Competitions]"));
}

bool HasSinglesCompetition(CZorDoc* doc)
{
    return doc && doc->GetDatabase() &&
           doc->GetDatabase()->HasRow(QStringLiteral("[Competitions]"),
                                      QStringLiteral("CompType = %1").arg(QString::number(COMP_TYPE_SINGLES)));
}

}  // namespace players::print
