/*
 * Walks the game rows of the given groups once and keeps what later look-ups need in hashes: the
 * first game of each ordered pair, the round text of an entry on either side, and the highest
 * round of each group, next to a flat list of games for display. Read has to run before the
 * look-ups, which then work in memory alone. It starts from empty tables, so one index can be
 * filled again for other groups. Pairs refer to games by index, so the vector may grow while it is
 * being filled.
 */
#include "drawsheets/GroupGameIndex.h"

#include "dao/DaoDefs.h"
#include "document/ZorDoc.h"
#include "drawsheets/SheetTexts.h"
#include "foundation/sets/MatchesSet.h"

#include <QStringList>

#include <algorithm>

namespace zor::drawsheets {

QString SubCompIdList(const QList<long>& ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (long id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

void CGroupGameIndex::Read(CZorDoc* doc, const QList<long>& subCompIDs, CSheetTexts& texts)
{
    // Clearing comes before the early return, so an empty list of groups leaves an empty index and
    // never builds a filter with an empty "In ()".
    m_games.clear();
    m_listed.clear();
    m_pairs.clear();
    m_firstSide.clear();
    m_secondSide.clear();
    m_highestRound.clear();
    if (subCompIDs.isEmpty())
        return;
    // No sort: each group's rows come in the file's order (the index on the group keeps it within a group),
    // which a search of the set walks too. Read by one statement: a keyed set read the keys, then the rows.
    CMatchesSet games(doc, doc->GetDatabase());
    games.m_strFilter = QStringLiteral("SubCompID In (%1)").arg(SubCompIdList(subCompIDs));
    games.Open(dbOpenSnapshot);
    for (; !games.IsEOF(); games.MoveNext()) {
        const CMatchesSet& g = games;
        const long sub = g.IsFieldNull(&g.m_SubCompID) ? 0 : g.m_SubCompID;
        const int round = g.IsFieldNull(&g.m_Round) ? 0 : g.m_Round;
        // The first row inserts even a round of 0, which marks the group as having games;
        // HighestRound then answers 0 and not the number derived from the participants.
        if (auto at = m_highestRound.find(sub); at == m_highestRound.end())
            m_highestRound.insert(sub, round);
        else
            *at = std::max(*at, round);
        const bool ref1 = !g.IsFieldNull(&g.m_RefID1);
        const bool ref2 = !g.IsFieldNull(&g.m_RefID2);
        if (!g.IsFieldNull(&g.m_Round)) {
            if (ref1) {
                const Key key{sub, g.m_Round, g.m_RefID1};
                // The check keeps the text of the first row in the file's order, as insert would
                // overwrite it with that of a later row.
                if (!m_firstSide.contains(key))
                    m_firstSide.insert(key, texts.RoundResultText(g, false));
            }
            if (ref2) {
                const Key key{sub, g.m_Round, g.m_RefID2};
                if (!m_secondSide.contains(key))
                    m_secondSide.insert(key, texts.RoundResultText(g, true));
            }
        }
        // A null flag counts as exchange only. Such a row stays out of the list and the pairs,
        // though its round text and round are already recorded above.
        const bool forExchangeOnly = g.IsFieldNull(&g.m_OnlyForClickTT) || g.m_OnlyForClickTT != 0;
        if (!forExchangeOnly && !g.IsFieldNull(&g.m_Round) && g.m_Round > 0) {
            Listed listed;
            listed.sub = sub;
            listed.round = g.m_Round;
            listed.hasMatchNum = !g.IsFieldNull(&g.m_MatchNum);
            listed.matchNum = listed.hasMatchNum ? g.m_MatchNum : 0;
            listed.id = g.m_ID;
            listed.ref1 = ref1 ? g.m_RefID1 : 0;
            listed.ref2 = ref2 ? g.m_RefID2 : 0;
            m_listed.push_back(listed);
        }
        if (!ref1 || !ref2 || forExchangeOnly)
            continue;
        // The key is ordered, so a first and a return game with the sides exchanged are two
        // entries.
        const Key pair{sub, g.m_RefID1, g.m_RefID2};
        if (m_pairs.contains(pair))
            continue;
        Game game;
        game.id = g.m_ID;
        game.shown = ShownGame::Of(g);
        game.result = CSheetTexts::GetGameResultText(g, false);
        const bool played = !g.IsFieldNull(&g.m_ResultWon) && !g.IsFieldNull(&g.m_ResultLost);
        game.hasTable = !g.IsFieldNull(&g.m_Table1);
        if (game.hasTable)
            game.tables = CSheetTexts::GetTablesText(g);
        game.hasStart = !g.IsFieldNull(&g.m_PlannedTable1) && !played;
        if (game.hasStart)
            game.startTime = texts.GetStartTimeText(g);
        game.takenOver = (!g.IsFieldNull(&g.m_ResultTakenOver) && g.m_ResultTakenOver) ||
                         (!g.IsFieldNull(&g.m_Round) && g.m_Round == 0);
        // The index is the size before the append, so these two steps must keep their order: with
        // 3 games held the pair gets 3 and the game lands in m_games[3].
        m_pairs.insert(pair, int(m_games.size()));
        m_games.push_back(std::move(game));
    }
}

// The order asked for is tried first, so if both orders exist the game with id1 on the first side
// wins, even when the other was read earlier. swapped is also true when nothing is found. The
// pointer is valid until the next Read.
const CGroupGameIndex::Game* CGroupGameIndex::FindPair(long subCompID, long id1, long id2, bool& swapped) const
{
    swapped = false;
    auto at = m_pairs.constFind(Key{subCompID, id1, id2});
    if (at == m_pairs.cend()) {
        swapped = true;
        at = m_pairs.constFind(Key{subCompID, id2, id1});
        if (at == m_pairs.cend())
            return nullptr;
    }
    return &m_games[size_t(*at)];
}

// Integer division rounds an odd count up to the next even one: 5 entries give 6 / 2 * 2 - 1 = 5
// rounds, and 6 entries give 7 / 2 * 2 - 1 = 5 as well. With 0 participants and no games the
// answer is -1.
int CGroupGameIndex::HighestRound(long subCompID, int participants) const
{
    // A group without games yet plays every other entry once.
    return m_highestRound.value(subCompID, (participants + 1) / 2 * 2 - 1);
}

QString CGroupGameIndex::RoundResult(long subCompID, int round, long entryID) const
{
    const Key key{subCompID, round, entryID};
    if (auto at = m_firstSide.constFind(key); at != m_firstSide.cend())
        return *at;
    return m_secondSide.value(key);
}

}  // namespace zor::drawsheets
