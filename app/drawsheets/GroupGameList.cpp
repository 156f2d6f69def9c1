/*
 * Turns the flat list of the game index into one list per group, ready for drawing. It sorts a
 * copy by round and game number, fetches the names the caller did not supply with a single query,
 * and only then fills the entries, taking each result from the index.
 */
#include "drawsheets/GroupGameList.h"

#include "document/ZorDoc.h"
#include "drawsheets/GroupGameIndex.h"
#include "foundation/sets/CompParticipantsSet.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace zor::drawsheets {

QHash<long, QList<CMatchPlanData::GroupGame>> CGroupGameList::Read(const CGroupGameIndex& index,
                                                                   const QHash<long, QString>& names)
{
    QHash<long, QList<CMatchPlanData::GroupGame>> lists;
    // Round, then game number (none first), as the games were sorted when read from the joined query.
    std::vector<CGroupGameIndex::Listed> games = index.ListedGames();
    // The sort runs across all groups at once; splitting by group afterwards keeps the order
    // within each. Being stable, it leaves games that tie on round and number in the file's order.
    std::stable_sort(games.begin(), games.end(),
                     [](const CGroupGameIndex::Listed& a, const CGroupGameIndex::Listed& b) {
                         if (a.round != b.round)
                             return a.round < b.round;
                         if (a.hasMatchNum != b.hasMatchNum)
                             return !a.hasMatchNum;
                         return a.matchNum < b.matchNum;
                     });
    // A side that is no entry of the groups read (rare) has its name read here.
    QHash<long, QString> known = names;
    QStringList missing;
    for (const CGroupGameIndex::Listed& g : games)
        for (long ref : {g.ref1, g.ref2})
            if (ref && !known.contains(ref)) {
                // The empty placeholder keeps an ID from being requested twice, and it remains as
                // the name when the query finds no row or a null name.
                known.insert(ref, QString());
                missing << QString::number(ref);
            }
    if (!missing.isEmpty()) {
        CCompParticipantsSet entries(m_pDoc, m_pDoc->GetDatabase());
        entries.m_strFilter = QStringLiteral("ID In (%1)").arg(missing.join(QLatin1Char(',')));
        entries.Open();
        for (; !entries.IsEOF(); entries.MoveNext())
            if (!entries.IsFieldNull(&entries.m_Name))
                known.insert(entries.m_ID, entries.m_Name);
    }
    for (const CGroupGameIndex::Listed& g : games) {
        CMatchPlanData::GroupGame game;
        game.Round = g.round;
        game.GameID = g.id;
        game.RefID1 = g.ref1;
        game.RefID2 = g.ref2;
        game.Name1 = g.ref1 ? known.value(g.ref1) : QString();
        game.Name2 = g.ref2 ? known.value(g.ref2) : QString();
        // Results are looked up by the first side's entry, so a game without one keeps an empty
        // result.
        if (game.RefID1)
            game.Result = index.RoundResult(g.sub, game.Round, game.RefID1);
        lists[g.sub].append(game);
    }
    return lists;
}

}  // namespace zor::drawsheets
