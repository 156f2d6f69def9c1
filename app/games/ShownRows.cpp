/*
 * Records per game id what its list row was built from and answers later lookups for comparing and
 * sorting.
 */
#include "games/ShownRows.h"

#include "games/GameRowText.h"

#include "foundation/sets/MatchesExSet.h"

namespace gamelist {

// set must stand on the record game was read from: the order key and the two entry ids come from
// set, the rest from game. A null entry id is passed on as 0.
void CShownRows::Note(const GameRow& game, CMatchesExSet& set)
{
    m_params.insert(game.id, {game.tourneyStage, game.rankOffset});
    m_shown.insert(game.id, ShownGame::FromRow(game));
    m_orderKeys.insert(game.id, ReadSetOrderKey(set));
    m_sameClub.Note(game.id, game.name1, game.name2, set.IsFieldNull(&set.m_RefID1) ? 0 : set.m_RefID1,
                    set.IsFieldNull(&set.m_RefID2) ? 0 : set.m_RefID2);
}

QList<ShownGame> CShownRows::Of(const QList<long>& ids) const
{
    QList<ShownGame> rows;
    for (long id : ids)
        rows << Of(id);
    return rows;
}

long CShownRows::Param(long id, int index) const
{
    const QPair<int, int> p = m_params.value(id, {1, 0});
    return index == 0 ? p.first : p.second;
}

int CShownRows::CompareSetOrder(ListKind kind, long a, long b, bool groupsFirst) const
{
    return gamelist::CompareSetOrder(kind, m_orderKeys.value(a), m_orderKeys.value(b), groupsFirst);
}

}  // namespace gamelist
