#pragma once
// The games of the loaded groups of a sheet, read in one pass with the texts
// the group sheet shows of each. The cells (the game of a pair) and the list
// below a group (an entry's result of a round) are found here in memory: a
// search of the file for each, and sets opened per group, made loading a
// stage of many groups slow.

#include "games/ShownGame.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

class CZorDoc;

namespace zor::drawsheets {

class CSheetTexts;

// "1,2,3": the IDs for a criteria's "In (...)".
QString SubCompIdList(const QList<long>& ids);

class CGroupGameIndex
{
public:
    struct Game
    {
        long id = 0;
        QString result;     // from the first side, empty without a result
        QString tables;     // the table mark, when Table1 is set
        QString startTime;  // the start mark, when PlannedTable1 is set and no result
        bool hasTable = false;
        bool hasStart = false;
        bool takenOver = false;
        ShownGame shown;  // the game as read, for commands started from the sheet
    };

    // A game of the list below a group: a round above 0, not only for the exchange.
    struct Listed
    {
        long sub = 0;
        int round = 0;
        int matchNum = 0;
        bool hasMatchNum = false;
        long id = 0;
        long ref1 = 0;
        long ref2 = 0;
    };

    // Reads every game of the sub-competitions (any side, round and kind).
    void Read(CZorDoc* doc, const QList<long>& subCompIDs, CSheetTexts& texts);

    // The games of the lists below the groups, in the file's order.
    const std::vector<Listed>& ListedGames() const { return m_listed; }

    // The first game (in the file's order) of the pair as RefID1, RefID2 or
    // swapped, not one kept only for the exchange; swapped: id1 is the
    // second side. The look-ups of CSheetTexts::FindGameOfPair.
    const Game* FindPair(long subCompID, long id1, long id2, bool& swapped) const;
    // The entry's result of the round in the sub-competition seen from its
    // side, with set scores; empty when there is none. As
    // CSheetTexts::GetRoundResultText on a set of the sub-competition's games.
    QString RoundResult(long subCompID, int round, long entryID) const;
    // The highest round of the group's games (a game without a round counts as 0, exchange copies
    // too), or the rounds a group of so many entries plays when it has no game: as
    // CSheetRounds::GetMaxGroupRoundCount counts a group.
    int HighestRound(long subCompID, int participants) const;

private:
    struct Key
    {
        long sub = 0;
        long a = 0;
        long b = 0;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0) noexcept { return qHashMulti(seed, k.sub, k.a, k.b); }
    };

    std::vector<Game> m_games;
    std::vector<Listed> m_listed;
    QHash<long, int> m_highestRound;  // group -> the highest round of its games
    QHash<Key, int> m_pairs;          // (sub, RefID1, RefID2) -> the first such game
    // (sub, round, entry) -> the round text of the first game with the entry
    // on that side, seen from the entry.
    QHash<Key, QString> m_firstSide;
    QHash<Key, QString> m_secondSide;
};

}  // namespace zor::drawsheets
