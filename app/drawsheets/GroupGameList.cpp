#include "drawsheets/GroupGameList.h"

#include "document/ZorDoc.h"
#include "drawsheets/SheetTexts.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/MatchesSet.h"
#include "strings/Sprintf.h"

namespace zor::drawsheets {

QList<CMatchPlanData::GroupGame> CGroupGameList::Read(long subCompID)
{
    QList<CMatchPlanData::GroupGame> list;
    const QString owner = zor::Sprintf(QStringLiteral("SubCompID = %ld"), subCompID);
    CMatchesExSet games(m_pDoc, m_pDoc->GetDatabase());
    games.m_strFilter = owner + QStringLiteral(" And Round > 0 And OnlyForClickTT = No");
    games.m_strSort = QStringLiteral("Round Asc, MatchNum Asc");
    games.Open();
    // The round's result is looked up in a set of its own: the list's cursor stays where it is.
    CMatchesSet lookup(m_pDoc, m_pDoc->GetDatabase());
    lookup.m_strFilter = owner;
    lookup.Open();
    CSheetTexts texts(m_pDoc, kGroupPlan);
    for (; !games.IsEOF(); games.MoveNext()) {
        CMatchPlanData::GroupGame game;
        game.Round = games.m_Round;
        game.GameID = games.m_ID;
        game.RefID1 = games.IsFieldNull(&games.m_RefID1) ? 0 : games.m_RefID1;
        game.RefID2 = games.IsFieldNull(&games.m_RefID2) ? 0 : games.m_RefID2;
        game.Name1 = games.IsFieldNull(&games.m_Name1) ? QString() : games.m_Name1;
        game.Name2 = games.IsFieldNull(&games.m_Name2) ? QString() : games.m_Name2;
        if (game.RefID1)
            game.Result = texts.GetRoundResultText(game.Round, game.RefID1, lookup);
        list.append(game);
    }
    return list;
}

}  // namespace zor::drawsheets
