/*
 * Finds round numbers for a sheet view from the stored games. For plans other than double
 * elimination one SQL query picks the current round by its sort order; double elimination tests
 * the rounds of DoubleKoRoundOrder in turn until one qualifies. The largest group round is the
 * highest number among a group's games, or is computed from its participants when it has no games.
 */
#include "drawsheets/SheetRounds.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "document/ZorDoc.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdmin.h"
#include "strings/Sprintf.h"

#include <QHash>

#include <algorithm>

namespace zor::drawsheets {

QList<int> CSheetRounds::DoubleKoRoundOrder(int fieldSize, bool secondFinal)
{
    const int R = fieldSize > 0 ? CKoFieldSize::GetRoundCount(fieldSize) : 0;
    // With R = 4 the list is 1, -1, 2, -2, 3, -3, -4, 4, -5, -6, -101, -102, 101. GetCurrentRound
    // relies on this order, which is not numeric. The first four and the last three are listed for
    // a field size of 0 too.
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
    if (m_d.facts.m_PlayMode != kDoubleKoPlan) {
        // One statement over the games of the competition's stages: the set of the joined game query read every
        // game of the file to find a single round.
        const bool team = m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
        // A ?2 of 0 widens the search to all stages of the competition. Games lacking an entry on
        // either side are left out.
        QString sql = QStringLiteral("SELECT G.Round FROM %1 G JOIN SubCompetitions S ON S.ID = G.SubCompID "
                                     "WHERE S.CompID = ?1 AND (?2 = 0 OR G.SubCompID = ?2) AND G.RefID1 IS NOT NULL "
                                     "AND G.RefID2 IS NOT NULL AND ")
                          .arg(team ? QStringLiteral("TeamMatches") : QStringLiteral("Games"));
        // The first sort term is the sign of the round. With results in 1, 2, 3, -1 and -2 the
        // negative rounds lead and the largest number wins: -2. With 3, 4 and -1 open the positive
        // ones lead and the smallest wins: 3.
        if (withResult)
            sql += QStringLiteral("G.ResultWon IS NOT NULL AND G.ResultLost IS NOT NULL AND G.Round <> 0 ORDER BY "
                                  "(G.Round > 0) - (G.Round < 0) ASC, abs(G.Round) DESC LIMIT 1");
        else
            sql += QStringLiteral("(G.ResultWon IS NULL OR G.ResultLost IS NULL) ORDER BY "
                                  "(G.Round > 0) - (G.Round < 0) DESC, abs(G.Round) ASC LIMIT 1");
        zor::dao::Statement round = m_pDoc->GetDatabase()->GetConnection().Prepare(sql);
        round.BindInt64(1, compID);
        round.BindInt64(2, subCompID);
        if (!round.Step())
            return 0;
        return round.IsNull(0) ? short(AFX_RFX_SHORT_PSEUDO_NULL) : short(round.Int64(0));
    }

    // One bracket is walked, so without a given stage the first one found is taken.
    if (subCompID == 0) {
        CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
        sub.m_strFilter = zor::Sprintf(QStringLiteral("CompID = %ld"), compID);
        sub.Open();
        if (sub.IsEOF())
            return 0;
        subCompID = sub.m_ID;
    }
    const QList<int> rounds = DoubleKoRoundOrder(m_d.facts.m_FieldSize, m_d.facts.m_bSecondFinal);
    CMatchesAdmin admin(m_pDoc);
    if (withResult) {
        // Walked backwards so that the latest round that qualifies is returned.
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
    // The highest round of each group in one statement: a set of every column of the stage's games read the
    // games the loader had just read.
    const bool team = m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    // A group without games yields no row and so stays out of highest, which the loop below relies
    // on. A game without a round counts as round 0.
    zor::dao::Statement rounds = m_pDoc->GetDatabase()->GetConnection().Prepare(
        QStringLiteral("SELECT SubCompID, max(coalesce(Round, 0)) FROM %1 WHERE SubCompID IN (SELECT ID FROM "
                       "SubCompetitions WHERE CASE WHEN ?2 <> 0 THEN ID = ?2 ELSE CompID = ?1 END) GROUP BY SubCompID")
            .arg(team ? QStringLiteral("TeamMatches") : QStringLiteral("Games")));
    rounds.BindInt64(1, compID);
    rounds.BindInt64(2, subCompID);
    QHash<long, int> highest;  // group -> its highest round
    while (rounds.Step())
        highest.insert(long(rounds.Int64(0)), int(rounds.Int64(1)));
    int most = 0;
    for (const Group& g : std::as_const(groups)) {
        // Without games an even group plays one round fewer than it has participants, an odd one
        // as many: 4 give 5 / 2 * 2 - 1 = 3, 5 give 6 / 2 * 2 - 1 = 5. An empty group gives -1,
        // which leaves most unchanged.
        if (auto at = highest.constFind(g.id); at != highest.cend())
            most = std::max(most, *at);
        else
            most = std::max(most, (g.participants + 1) / 2 * 2 - 1);
    }
    return most;
}

}  // namespace zor::drawsheets
