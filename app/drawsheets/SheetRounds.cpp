#include "drawsheets/SheetRounds.h"

#include "document/ZorDoc.h"
#include "drawsheets/GroupGameIndex.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdmin.h"
#include "strings/Sprintf.h"

#include <QHash>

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
    struct Group
    {
        long id;
        int participants;
    };
    QList<Group> groups;
    for (; !sub.IsEOF(); sub.MoveNext())
        groups << Group{sub.m_ID, sub.IsFieldNull(&sub.m_ParticipCnt) ? 0 : int(sub.m_ParticipCnt)};
    if (groups.isEmpty())
        return 0;
    // The games of all groups in one read, not a set per group.
    QList<long> ids;
    for (const Group& g : std::as_const(groups))
        ids << g.id;
    QHash<long, int> highest;  // group -> its highest round
    CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
    games.m_strFilter = QStringLiteral("SubCompID In (%1)").arg(SubCompIdList(ids));
    games.Open();
    for (; !games.IsEOF(); games.MoveNext()) {
        const int round = games.IsFieldNull(&games.m_Round) ? 0 : int(games.m_Round);
        auto at = highest.find(games.m_SubCompID);
        if (at == highest.end())
            highest.insert(games.m_SubCompID, round);
        else
            *at = std::max(*at, round);
    }
    int most = 0;
    for (const Group& g : std::as_const(groups)) {
        if (auto at = highest.constFind(g.id); at != highest.cend())
            most = std::max(most, *at);
        else
            most = std::max(most, (g.participants + 1) / 2 * 2 - 1);
    }
    return most;
}

}  // namespace zor::drawsheets
