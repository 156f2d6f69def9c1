#pragma once
// What a game list's rows were made from, noted as each row is written: the
// game as the row showed it (a write started from the row compares with it),
// its stage and rank offset (the sort's parameters), its place in the set's
// order (a row read again alone is put there) and its same-club mark.

#include "games/GameListRules.h"
#include "games/GameSort.h"
#include "games/SameClubMarks.h"
#include "games/ShownGame.h"

#include <QHash>
#include <QList>
#include <QPair>

class CMatchesExSet;

namespace gamelist {

struct GameRow;

class CShownRows
{
public:
    // A row written from the set's record.
    void Note(const GameRow& game, CMatchesExSet& set);
    // A refused write told the user what the file holds: the row stands for that now.
    void Told(long id, const ShownGame& game) { m_shown.insert(id, game); }
    // A row removed from the list: no place in the set's order.
    void RowGone(long id) { m_orderKeys.remove(id); }

    // The game as its row last showed it (unknown for a game without a row).
    ShownGame Of(long id) const { return m_shown.value(id); }
    QList<ShownGame> Of(const QList<long>& ids) const;
    // The sort's parameters of a game's row: 0 its stage, 1 its rank offset.
    long Param(long id, int index) const;
    // The set's order of two games' rows: < 0, 0 or > 0.
    int CompareSetOrder(ListKind kind, long a, long b, bool groupsFirst = false) const;

    CSameClubMarks& SameClub() { return m_sameClub; }
    const CSameClubMarks& SameClub() const { return m_sameClub; }

private:
    QHash<long, QPair<int, int>> m_params;  // ID -> (TourneyStage, RankOffset)
    QHash<long, ShownGame> m_shown;
    QHash<long, SetOrderKey> m_orderKeys;
    CSameClubMarks m_sameClub;
};

}  // namespace gamelist
