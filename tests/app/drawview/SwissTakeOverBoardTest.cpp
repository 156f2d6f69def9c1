// "Starten" and "Übernehmen" of a Swiss follow-up stage that takes the
// results of a finished round-robin group stage over, with and without Swiss
// groups: the qualifiers are placed with their earlier groups kept together,
// every Swiss group (or the one stage) keeps the games its qualifiers played
// against each other and pairs the rest, nobody meets twice, and in every
// taken-over round each entrant of a group plays once (or has the bye).

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/HandPlacing.h"
#include "drawview/RoundCountRequest.h"

#include "drawfields/CompField.h"
#include "stringids/drawview.h"
#include "support/RawSql.h"

#include <QHash>
#include <QSet>

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

struct StoredGame
{
    long sub = 0;
    int round = 0;
    long a = 0;
    long b = 0;
    int won = -1;
    int lost = -1;
    bool takenOver = false;
};

struct TakeOverCase
{
    const char* name;
    bool swissGroups;       // a Swiss stage in groups (NextPlayMode set)
    QList<int> qualifiers;  // qualifiers of each earlier group (ranks 1..q of 3)
    int swissGroupCount;    // 1 without groups
};

class SwissTakeOverBoardTest : public EntriesTest, public ::testing::WithParamInterface<TakeOverCase>
{
protected:
    // Earlier stage 1: round-robin groups of three (entries 100 + person,
    // sub-competitions 10 + group), finished, each group's first q qualify.
    // Stage 2: Swiss, follows 1 and takes its results over (the flag stands
    // in both rows, as the follow-up stage is created).
    void Build(const TakeOverCase& c)
    {
        Class(1, "Herren");
        for (long club = 1; club <= 4; ++club)
            Club(club, qPrintable(QStringLiteral("TTC Ort%1").arg(club)));
        const int groups = int(c.qualifiers.size());
        Comp(1, "Herren Einzel (Vorrunde)", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(PLAY_MODE_GROUPS)},
              {"NextPlayMode", S(PLAY_MODE_SWISS)},
              {"GroupCnt", S(groups)},
              {"TakeOverResults", Yes()},
              {"ParticipCnt", S(3 * groups)},
              {"Status", S(COMP_STATUS_FINISHED)},
              {"WinSets", S(3)},
              {"CommonName", T("Herren Einzel")}});
        Comp(2, "Herren Einzel (Endrunde)", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(PLAY_MODE_SWISS)},
              {"WinSets", S(3)},
              {"TakeOverResults", Yes()},
              {"CommonName", T("Herren Einzel")}});
        Set("Competitions", 1, {{"NextCompID", L(2)}});
        if (c.swissGroups)
            Set("Competitions", 2, {{"NextPlayMode", S(PLAY_MODE_KO)}, {"GroupCnt", S(c.swissGroupCount)}});
        long game = 500;
        for (int g = 1; g <= groups; ++g) {
            const long sub = 10 + g;
            Sub(sub, 1, "Gruppe",
                {{"GroupNum", S(g)}, {"ParticipCnt", S(3)}, {"WinnerCnt", S(c.qualifiers[g - 1])}, {"Status", S(1)}});
            for (int rank = 1; rank <= 3; ++rank) {
                const long person = 3 * (g - 1) + rank;
                Person(person, qPrintable(QStringLiteral("Spieler%1").arg(person, 2, 10, QLatin1Char('0'))), "A",
                       1 + person % 4, 1);
                Row("CompPlayers", 100 + person, 1, person, 0,
                    {{"SubCompID", L(sub)}, {"Rank", S(rank)}, {"Position", S(rank)}});
            }
            // Ranks 1-2 3:1, 1-3 3:0, 2-3 3:2; the 1-2 game is stored with
            // its sides the other way round.
            const long e1 = 100 + 3 * (g - 1) + 1, e2 = e1 + 1, e3 = e1 + 2;
            Game("Games", game++, sub, e2, e1, {{"ResultWon", S(1)}, {"ResultLost", S(3)}});
            Game("Games", game++, sub, e1, e3, {{"ResultWon", S(3)}, {"ResultLost", S(0)}});
            Game("Games", game++, sub, e2, e3, {{"ResultWon", S(3)}, {"ResultLost", S(2)}});
        }
    }
    long Count(const char* table, const QString& criteria = QString()) { return CountRows(db, table, criteria); }
    QList<StoredGame> GamesOfStage2()
    {
        const QString text = zortest::QueryRawText(
            path, QStringLiteral(
                      "SELECT group_concat(x, ' ') FROM (SELECT G.SubCompID || ':' || G.Round || ':' || "
                      "IFNULL(G.RefID1, 0) || ':' || IFNULL(G.RefID2, 0) || ':' || IFNULL(G.ResultWon, -1) || ':' || "
                      "IFNULL(G.ResultLost, -1) || ':' || IFNULL(G.ResultTakenOver, 0) AS x FROM Games G "
                      "JOIN SubCompetitions S ON S.ID = G.SubCompID WHERE S.CompID = 2 ORDER BY G.ID)"));
        QList<StoredGame> out;
        for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList f = item.split(u':');
            out.append({f[0].toLong(), f[1].toInt(), f[2].toLong(), f[3].toLong(), f[4].toInt(), f[5].toInt(),
                        f[6].toInt() != 0});
        }
        return out;
    }
    // Entry of stage 2 -> its earlier group, and -> its sub-competition.
    QHash<long, int> EarlierGroups()
    {
        QHash<long, int> out;
        for (long id : Ids("CompPlayers", QStringLiteral("CompID = 2")))
            out.insert(id, int(GetLong("CompPlayers", id, "PrevGroupNum")));
        return out;
    }
    QHash<long, long> SwissGroups()
    {
        QHash<long, long> out;
        for (long id : Ids("CompPlayers", QStringLiteral("CompID = 2")))
            out.insert(id, GetLong("CompPlayers", id, "SubCompID"));
        return out;
    }
    // Person of an entry of stage 2.
    long PersonOf(long entry) { return GetLong("CompPlayers", entry, "PartID1"); }
};

TEST_P(SwissTakeOverBoardTest, StartAndTakeOverKeepTheGroupGamesAndPairTheRest)
{
    const TakeOverCase c = GetParam();
    Build(c);
    CDrawBoard board(doc.get());
    ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest&) {});
    ASSERT_TRUE(board.SelectCompetition({2}));
    ASSERT_EQ(board.Stage().fieldClass, c.swissGroups ? FieldClass::SwissGroups : FieldClass::Swiss);
    int total = 0;
    for (int q : c.qualifiers)
        total += q;
    ASSERT_EQ(Count("CompPlayers", QStringLiteral("CompID = 2")), total) << "filled from the finished stage";
    board.StartDraw();
    ASSERT_EQ(board.Entrants().GetItemCount(), 0) << "every qualifier is placed";
    ASSERT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);
    board.TakeOver();
    ASSERT_EQ(board.State().Unsaved(), UnsavedDraw::None);

    EXPECT_EQ(Count("SubCompetitions", QStringLiteral("CompID = 2")), c.swissGroupCount);
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("CompID = 2 And (SubCompID Is Null Or Position Is Null)")), 0);
    const QHash<long, int> earlier = EarlierGroups();
    const QHash<long, long> swissGroup = SwissGroups();
    // Earlier groups stay together in one Swiss group.
    QHash<int, long> groupOf;
    for (auto it = earlier.begin(); it != earlier.end(); ++it) {
        const long sub = swissGroup.value(it.key());
        if (groupOf.contains(it.value())) {
            EXPECT_EQ(groupOf.value(it.value()), sub) << "earlier group " << it.value() << " is split";
        }
        groupOf.insert(it.value(), sub);
    }

    const QList<StoredGame> games = GamesOfStage2();
    int takenOver = 0;
    int expectedTakenOver = 0;
    int rounds = 0;  // rounds that hold taken-over games
    for (int q : c.qualifiers) {
        expectedTakenOver += q * (q - 1) / 2;
        rounds = std::max(rounds, q % 2 ? q : q - 1);
    }
    QSet<std::pair<long, long>> met;
    QHash<std::pair<long, int>, int> playsInRound;  // (entry, round) -> games
    for (const StoredGame& x : games) {
        if (!x.a)
            continue;  // a row of a later round, not drawn yet
        playsInRound[{x.a, x.round}] += 1;
        if (x.b) {
            playsInRound[{x.b, x.round}] += 1;
            EXPECT_EQ(swissGroup.value(x.a), x.sub) << "a game leaves its Swiss group";
            EXPECT_EQ(swissGroup.value(x.b), x.sub) << "a game leaves its Swiss group";
            const std::pair<long, long> key{std::min(x.a, x.b), std::max(x.a, x.b)};
            EXPECT_FALSE(met.contains(key)) << "a pair meets twice: " << x.a << " " << x.b;
            met.insert(key);
        }
        const bool sameEarlierGroup = x.b && earlier.value(x.a) == earlier.value(x.b);
        EXPECT_EQ(x.takenOver, sameEarlierGroup) << x.a << " " << x.b;
        if (!x.takenOver)
            continue;
        ++takenOver;
        // Ranks 1 and 2 of an earlier group: 3:1 for rank 1 whatever the sides.
        const long pa = PersonOf(x.a), pb = PersonOf(x.b);
        if ((pa - 1) % 3 == 0 && pb == pa + 1) {
            EXPECT_EQ(std::make_pair(x.won, x.lost), std::make_pair(3, 1));
        } else if ((pb - 1) % 3 == 0 && pa == pb + 1) {
            EXPECT_EQ(std::make_pair(x.won, x.lost), std::make_pair(1, 3));
        }
    }
    EXPECT_EQ(takenOver, expectedTakenOver);
    for (long entry : earlier.keys())
        for (int r = 1; r <= rounds; ++r)
            EXPECT_EQ(playsInRound.value({entry, r}), 1) << "entry " << entry << " in round " << r;
}

INSTANTIATE_TEST_SUITE_P(Stages, SwissTakeOverBoardTest,
                         ::testing::Values(
                             // One Swiss stage after two groups of three.
                             TakeOverCase{"NoGroups", false, {3, 3}, 1},
                             // Two Swiss groups of six after four groups of three.
                             TakeOverCase{"TwoEvenGroups", true, {3, 3, 3, 3}, 2},
                             // Two Swiss groups of five (each with a place for its bye) after
                             // groups handing on three, two, three and two qualifiers.
                             TakeOverCase{"TwoOddGroups", true, {3, 2, 3, 2}, 2}),
                         [](const ::testing::TestParamInfo<TakeOverCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

class SwissTakeOverSplitTest : public SwissTakeOverBoardTest
{};

TEST_F(SwissTakeOverSplitTest, AnEarlierGroupSplitAcrossAByePlaceIsRefused)
{
    // Groups of five: places 0-4 and 6-10 hold the entrants of earlier
    // groups 1+2 and 3+4, places 5 and 11 the byes. Exchanging the second
    // place of group 2 with the last entrant of group 1 leaves earlier group
    // 3 on both sides of the bye place of group 1.
    Build({"Split", true, {3, 2, 3, 2}, 2});
    CDrawBoard board(doc.get());
    ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest&) {});
    ASSERT_TRUE(board.SelectCompetition({2}));
    board.StartDraw();
    ASSERT_EQ(board.Entrants().GetItemCount(), 0);
    ASSERT_EQ(board.Field()->Position(5).participant, zor::draw::kJoker);
    ASSERT_EQ(board.Field()->Position(6).prevGroup, board.Field()->Position(7).prevGroup);
    ASSERT_TRUE(CHandPlacing(board).ExchangePositions(7, 4));
    ui.ExpectBox(Expect::Id(IDS_DRAWVIEW_PREV_GROUPS_SPLIT));
    board.TakeOver();
    EXPECT_EQ(Count("SubCompetitions", QStringLiteral("CompID = 2")), 0);
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("CompID = 2 And (SubCompID Is Not Null Or Position Is Not Null)")),
              0);
    EXPECT_EQ(Count("Games", QStringLiteral("SubCompID Not In (11, 12, 13, 14)")), 0);
}

}  // namespace
