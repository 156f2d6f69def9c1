// A Swiss stage in groups after a group stage that hands its results on:
// each Swiss group takes over the games its qualifiers played against each
// other in their earlier groups and pairs the rest across those groups; no
// game leaves its Swiss group and no pair meets twice.

#include "DrawTestUtil.h"

#include "drawfields/SwitzerGrpField.h"
#include "foundation/vocab/UpdateHints.h"

#include <QSet>
#include "support/ChangeSpy.h"

using namespace drawtest;
using namespace zor::draw;

namespace swissgrptakeover {

// Competition 1: four groups of three (entries 1..12, results stored),
// handing its results on to competition 2, a Swiss stage in two groups:
// earlier groups 1 and 2 into Swiss group 1 (sub-competition 21), 3 and 4
// into Swiss group 2 (22); entries 101..112.
DrawFile GroupsIntoSwissGroups()
{
    DrawFile f;
    f.Club(1, QString(), QString());
    for (int i = 1; i <= 12; ++i)
        f.Entrant(i, 1);
    // Competition 2 must be inserted before NextCompID can name it, and the first UPDATE relies on
    // competition 1 already being in the file.
    QString sql = QStringLiteral(
        "UPDATE Competitions SET PlayMode = 1, GroupCnt = 4, TakeOverResults = -1, ParticipCnt = 12 "
        "WHERE ID = 1;\n"
        "INSERT INTO Competitions (ID, Name, CompType, PlayMode, NextPlayMode, GroupCnt, WinSets, ParticipCnt) "
        "VALUES (2, 'Endrunde', 0, 3, 0, 2, 3, 12);\n"
        "UPDATE Competitions SET NextCompID = 2 WHERE ID = 1;\n"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt, RoundCnt) "
        "VALUES (21, 'Gruppe 1', 2, 1, 6, 6, 4);\n"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt, RoundCnt) "
        "VALUES (22, 'Gruppe 2', 2, 2, 6, 6, 4);\n");
    for (int g = 1; g <= 4; ++g)
        sql += QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt) "
                              "VALUES (%1, 'Gruppe', 1, %2, 3, 3);\n")
                   .arg(QString::number(10 + g), QString::number(g));
    // Entry 5 gets group 2, rank 2, Swiss group 21 and place 1 * 3 + 2 = 5; entry 8 gets group 3,
    // rank 2, Swiss group 22 and place 0 * 3 + 2 = 2. So each Swiss group lists one earlier group
    // at places 1 to 3 and the other at 4 to 6.
    for (int i = 1; i <= 12; ++i) {
        const int group = (i - 1) / 3 + 1;
        const int rank = (i - 1) % 3 + 1;
        const int swissGroup = group <= 2 ? 21 : 22;
        const int place = (group - 1) % 2 * 3 + rank;
        sql += QStringLiteral("UPDATE CompPlayers SET SubCompID = %1, Rank = %2, Position = %2 WHERE ID = %3;\n")
                   .arg(QString::number(10 + group), QString::number(rank), QString::number(i));
        // The qualifier keeps the participant in PartID1 but is a new entry, 100 higher.
        // PrevGroupNum and PrevGroupRank record where it came from.
        sql += QStringLiteral(
                   "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position, Present, "
                   "OnWaitingList, PrevGroupNum, PrevGroupRank) VALUES (%1, 'P%2', %2, 2, %3, %4, -1, 0, %5, %6);\n")
                   .arg(QString::number(100 + i), QString::number(i), QString::number(swissGroup),
                        QString::number(place), QString::number(group), QString::number(rank));
    }
    int id = 500;
    for (int g = 0; g < 4; ++g) {
        const int a = 3 * g + 1, b = 3 * g + 2, c = 3 * g + 3;
        // The lower entry always wins, so a has two wins, b one and c none, which agrees with the
        // ranks stored above. All three games are stored under round 1.
        const QList<std::tuple<int, int, int, int>> games{{a, b, 3, 1}, {a, c, 3, 0}, {b, c, 3, 2}};
        for (auto [x, y, w, l] : games)
            sql += QStringLiteral(
                       "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, "
                       "OnlyForClickTT, OnlyForTourney) VALUES (%1, %2, 1, 1, %3, %4, %5, %6, 0, 0);\n")
                       .arg(QString::number(id++), QString::number(11 + g), QString::number(x), QString::number(y),
                            QString::number(w), QString::number(l));
    }
    f.Sql(sql);
    return f;
}

struct GrpGame
{
    int round;
    // Entry ids of the Swiss stage (101 to 112), not those of the earlier groups; 0 stands for a
    // side without an entry.
    long a, b;
    bool takenOver;
};

QList<GrpGame> GrpGamesOf(const QString& path, long subComp)
{
    // Each game becomes one word such as "1:101:102:1". Without IFNULL a single NULL column would
    // turn the whole word into NULL, and group_concat would silently drop that game.
    const QString text = zortest::QueryRawText(
        path,
        QStringLiteral("SELECT group_concat(x, ' ') FROM (SELECT Round || ':' || IFNULL(RefID1, 0) || ':' || "
                       "IFNULL(RefID2, 0) || ':' || IFNULL(ResultTakenOver, 0) AS x FROM Games WHERE SubCompID = %1 "
                       "ORDER BY Round, MatchNum)")
            .arg(subComp));
    QList<GrpGame> out;
    // A group without games yields empty text and so an empty list.
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList f = item.split(u':');
        out.append({f[0].toInt(), f[1].toLong(), f[2].toLong(), f[3].toInt() != 0});
    }
    return out;
}

class SwitzerGrpTakeOverTest : public DrawTest
{};

TEST_F(SwitzerGrpTakeOverTest, EachGroupTakesItsQualifiersGamesOverAndPairsTheRest)
{
    auto doc = OpenWith(GroupsIntoSwissGroups());
    ASSERT_TRUE(doc);
    CSwitzerGrpField field(doc.get());
    ASSERT_TRUE(field.Open(2, nullptr));
    ASSERT_EQ(field.GetGroupCount(), 2);
    field.SetCurrentRound(1);
    zortest::ChangeSpy spy(doc->GetDatabase());
    ASSERT_TRUE(field.CreateMatches());
    EXPECT_TRUE(spy.Words() & ::hint::Games);
    const struct
    {
        long subComp;
        long first, last;  // its entries
    } groups[] = {{21, 101, 106}, {22, 107, 112}};
    for (const auto& g : groups) {
        const QList<GrpGame> games = GrpGamesOf(path, g.subComp);
        // Kept across the rounds of one Swiss group, so a repeat in a later round is noticed too.
        QSet<std::pair<long, long>> met;
        // Among three qualifiers only one game fits into a round and one of them sits out. Two
        // earlier groups thus give two games taken over per round, and the two left out play each
        // other: 2 + 1 games for six entries, with all 2 * 3 old games used up after three rounds.
        for (int round = 1; round <= 3; ++round) {
            int takenOver = 0, fresh = 0;
            for (const GrpGame& x : games) {
                if (x.round != round)
                    continue;
                // An empty side, read as 0, fails here as well. The division below needs ids from
                // 101 upwards.
                ASSERT_TRUE(x.a >= g.first && x.a <= g.last) << g.subComp << " r" << round << ": " << x.a;
                ASSERT_TRUE(x.b >= g.first && x.b <= g.last) << g.subComp << " r" << round << ": " << x.b;
                // Entries 101 to 103 give 0, 104 to 106 give 1, and so on, matching the groups of
                // three in the fixture.
                const bool sameEarlierGroup = (x.a - 101) / 3 == (x.b - 101) / 3;
                EXPECT_EQ(x.takenOver, sameEarlierGroup) << g.subComp << " r" << round;
                x.takenOver ? ++takenOver : ++fresh;
                // Ordered by id, so the same pair with its sides swapped has the same key.
                const std::pair<long, long> key{std::min(x.a, x.b), std::max(x.a, x.b)};
                EXPECT_FALSE(met.contains(key)) << "a pair meets twice";
                met.insert(key);
            }
            // The counts also catch a round with no games, for which the loop above checks
            // nothing.
            EXPECT_EQ(takenOver, 2) << g.subComp << " r" << round;
            EXPECT_EQ(fresh, 1) << g.subComp << " r" << round;
        }
    }
}

}  // namespace swissgrptakeover
