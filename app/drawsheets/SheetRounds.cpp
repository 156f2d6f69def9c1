#include "drawsheets/SheetRounds.h"

#include "document/ZorDoc.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdmin.h"
#include "strings/Sprintf.h"

#include <algorithm>

namespace zor::drawsheets {

QList<int> CSheetRounds::DoubleKoRoundOrder(int fieldSize, bool secondFinal)
{
    const int R = fieldSize > 0 ? CKoFieldSize::GetRoundCount(fieldSize) : 0;
    QList<int> rounds{1, -1, 2, -2};
    for (int k = 3; k <= R; ++k)
        rounds << k << -(2 * k - 3) << -(2 * k - 2);
    rounds << -101 << -102 << 101;
    if (secondFinal)
        rounds << 102;
    return rounds;
}

short CSheetRounds::GetCurrentRound(long compID, long subCompID, bool withResult)
{
    if (m_d.m_PlayMode != kDoubleKoPlan) {
        CMatches2Set games(m_pDoc, m_pDoc->GetDatabase());
        QString filter = zor::Sprintf(QStringLiteral("CompID = %ld"), compID);
        if (subCompID != 0)
            filter += zor::Sprintf(QStringLiteral(" And SubCompID = %ld"), subCompID);
        filter += QStringLiteral(" And (RefID1 Is Not Null And RefID2 Is Not Null)");
        if (withResult) {
            filter += QStringLiteral(" And (ResultWon Is Not Null And ResultLost Is Not Null And Round <> 0)");
            games.m_strSort = QStringLiteral("Sgn(Round) Asc, Abs(Round) Desc");
        } else {
            filter += QStringLiteral(" And (ResultWon Is Null Or ResultLost Is Null)");
            games.m_strSort = QStringLiteral("Sgn(Round) Desc, Abs(Round) Asc");
        }
        games.m_strFilter = filter;
        games.Open();
        return games.IsEOF() ? 0 : games.m_Round;
    }

    if (subCompID == 0) {
        CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
        sub.m_strFilter = zor::Sprintf(QStringLiteral("CompID = %ld"), compID);
        sub.Open();
        if (sub.IsEOF())
            return 0;
        subCompID = sub.m_ID;
    }
    const QList<int> rounds = DoubleKoRoundOrder(m_d.m_FieldSize, m_d.m_bSecondFinal);
    CMatchesAdmin admin(m_pDoc);
    if (withResult) {
        for (qsizetype i = rounds.size() - 1; i >= 0; --i)
            if (!admin.HasRoundNoResult(short(rounds[i]), subCompID))
                return short(rounds[i]);
    } else {
        for (int round : rounds)
            if (!admin.IsRoundFinished(short(round), subCompID))
                return short(round);
    }
    return 0;
}

int CSheetRounds::GetMaxGroupRoundCount(long compID, long subCompID)
{
    CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
    sub.m_strFilter = subCompID != 0 ? zor::Sprintf(QStringLiteral("ID = %ld"), subCompID)
                                     : zor::Sprintf(QStringLiteral("CompID = %ld"), compID);
    sub.m_strSort = QStringLiteral("GroupNum");
    sub.Open();
    int most = 0;
    for (; !sub.IsEOF(); sub.MoveNext()) {
        CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
        games.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld"), sub.m_ID);
        games.m_strSort = QStringLiteral("Round Desc");
        games.Open();
        if (!games.IsEOF()) {
            most = std::max(most, int(games.m_Round));
        } else {
            const int n = sub.IsFieldNull(&sub.m_ParticipCnt) ? 0 : int(sub.m_ParticipCnt);
            most = std::max(most, (n + 1) / 2 * 2 - 1);
        }
    }
    return most;
}

}  // namespace zor::drawsheets
