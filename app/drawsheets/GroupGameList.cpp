#include "drawsheets/GroupGameList.h"

#include "document/ZorDoc.h"
#include "drawsheets/GroupGameIndex.h"
#include "foundation/sets/MatchesExSet.h"

namespace zor::drawsheets {

QHash<long, QList<CMatchPlanData::GroupGame>> CGroupGameList::Read(const QList<long>& subCompIDs,
                                                                   const CGroupGameIndex& index)
{
    QHash<long, QList<CMatchPlanData::GroupGame>> lists;
    if (subCompIDs.isEmpty())
        return lists;
    CMatchesExSet games(m_pDoc, m_pDoc->GetDatabase());
    games.m_strFilter =
        QStringLiteral("SubCompID In (%1) And Round > 0 And OnlyForClickTT = No").arg(SubCompIdList(subCompIDs));
    games.m_strSort = QStringLiteral("Round Asc, MatchNum Asc");
    games.Open();
    for (; !games.IsEOF(); games.MoveNext()) {
        CMatchPlanData::GroupGame game;
        game.Round = games.m_Round;
        game.GameID = games.m_ID;
        game.RefID1 = games.IsFieldNull(&games.m_RefID1) ? 0 : games.m_RefID1;
        game.RefID2 = games.IsFieldNull(&games.m_RefID2) ? 0 : games.m_RefID2;
        game.Name1 = games.IsFieldNull(&games.m_Name1) ? QString() : games.m_Name1;
        game.Name2 = games.IsFieldNull(&games.m_Name2) ? QString() : games.m_Name2;
        const long sub = games.IsFieldNull(&games.m_SubCompID) ? 0 : games.m_SubCompID;
        if (game.RefID1)
            game.Result = index.RoundResult(sub, game.Round, game.RefID1);
        lists[sub].append(game);
    }
    return lists;
}

}  // namespace zor::drawsheets
