/*
 * Finds teams by way of their clubs: the typed text is matched against club names, and the teams
 * of the clubs found become the suggestions. AskUnknownTeam picks its question by whether there
 * are suggestions and turns the answer into an existing or a new team; adding the team is left to
 * the caller.
 */
#include "players/SimilarTeams.h"

#include "document/ZorDoc.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/util/ItemList.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "strings/Collation.h"
#include "stringids/teamplayers.h"

#include <algorithm>

namespace players::team {

QStringList SimilarTeamNames(CZorDoc* doc, const QString& text, long classID)
{
    QStringList names;
    if (!doc || text.trimmed().isEmpty())
        return names;
    CItemList clubs;
    CClubsSet clubSet(doc, doc->GetDatabase());
    clubSet.FillSimItemList(&clubs, text);
    for (int i = 0; i < clubs.GetCount(); ++i) {
        const QString club = QString::number(long(clubs.GetItemData(i)));
        CTeamsSet teams(doc, doc->GetDatabase());
        // The brackets keep the Or together: And binds tighter, so without them the class
        // condition added below would limit ClubID2 alone.
        teams.m_strFilter = QStringLiteral("(ClubID = %1 Or ClubID2 = %1)").arg(club);
        if (classID > 0)
            teams.m_strFilter += QStringLiteral(" And ClassID = %1").arg(QString::number(classID));
        teams.Open();
        for (; !teams.IsEOF(); teams.MoveNext())
            if (!names.contains(teams.m_Name))
                names << teams.m_Name;
    }
    // German order whatever the system's locale, as every other list of names.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return zor::CollateNoCase(a, b) < 0; });
    return names;
}

UnknownTeamAnswer AskUnknownTeam(CZorDoc* doc, const QString& text, long classID)
{
    UnknownTeamAnswer answer;
    answer.text = text;
    SimilarTeamRequest request;
    request.typed = text;
    request.names = SimilarTeamNames(doc, text, classID);
    if (request.names.isEmpty()) {
        // With nothing to suggest, one Yes/No answer sets both flags: the typed team is added or
        // the cell is refused.
        answer.accepted = answer.create =
            AfxMessageBox(zor::FormatString(IDS_TP_ADD_TEAM, text), MB_YESNO | MB_ICONQUESTION) == IDYES;
        return answer;
    }
    if (zor::AskDialog(request) != IDOK)
        return answer;
    answer.accepted = true;
    // A chosen name counts only if it was among those offered; otherwise the typed text stays and
    // is marked for adding.
    if (request.useChosen && request.names.contains(request.chosen))
        answer.text = request.chosen;
    else
        answer.create = true;
    return answer;
}

}  // namespace players::team
