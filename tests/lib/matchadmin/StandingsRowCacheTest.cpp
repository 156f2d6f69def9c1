// Standings of a Swiss stage computed on the rows kept between
// recalculations equal those of a full read, whatever changed the games in
// between: this connection, another instance, or a change rolled back.

#include "MatchAdminTestUtil.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/Standings.h"
#include "matchadmin/StandingsRows.h"
#include "runtime/Random.h"
#include "support/RawSql.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

using namespace matest;
using zor::matchadmin::CStandingsRowCache;

namespace rowcachetest {

constexpr long kSub = 10;
// With 41 entrants a round has 21 games, the last of them the bye, so the seven rounds take the
// game IDs 1 to 147.
constexpr int kEntrants = 41;  // one bye per round
constexpr long kFirstEntry = 1001;
constexpr int kRounds = 7;
// Several tie-breaks are switched on together, so that a stale row can show in opponents' numbers,
// direct comparison or ball differences and not only in the points.
constexpr int kRules = SWISS_RULE_BUCHHOLZ | SWISS_RULE_FINE_BUCHHOLZ | SWISS_RULE_DIRECT | SWISS_RULE_SET_DIFF |
                       SWISS_RULE_BALL_DIFF | SWISS_RULE_LOWER_TTR;

// Builds the SET part of an UPDATE for a match won with three sets, where the loser takes at most
// lost of them. With lost from 0 to 2, as the caller draws it, no more than five set columns are
// used.
QString SetsOf(std::mt19937& rng, bool firstWins, int lost)
{
    QStringList cols;
    int won = 0, lostSets = 0, set = 0;
    while (won < 3) {
        // Once the loser has its sets, the winner takes all the others, which ends the loop. No
        // random number is drawn for the choice in that case.
        const bool winnerTakes = lostSets == lost || rng() % 2;
        // The loser of a set gets 0 to 9 points, so 11 always wins by at least two.
        const int loser = int(rng() % 10);
        // Turns winner and loser of the match into sides. If side 2 wins the match and takes this
        // set, winnerTakes is true and firstWins false, so side 1 gets the loser's points.
        const bool side1 = winnerTakes == firstWins;
        ++set;
        cols << QStringLiteral("Set%1Won = %2, Set%1Lost = %3")
                    .arg(QString::number(set), QString::number(side1 ? 11 : loser),
                         QString::number(side1 ? loser : 11));
        ++(winnerTakes ? won : lostSets);
    }
    return cols.join(QStringLiteral(", "));
}

// A Swiss stage after kRounds rounds (the last one half played), with a bye
// in every round.
QString SwissStage()
{
    // The fixed seed gives the run with kept rows and the run without them the same stage.
    std::mt19937 rng(20261215);
    QString sql = QStringLiteral("UPDATE Configuration SET SwitzerRules = %1;"
                                 "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) "
                                 "VALUES (1, 'Schweizer', 'Schweizer', %2, 3, 1);"
                                 "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, "
                                 "Status) VALUES (%3, 'S', 1, 1, %4, 1, %5);"
                                 // another stage a game may move to
                                 "INSERT INTO Competitions (ID, Name) VALUES (2, 'Andere');"
                                 "INSERT INTO SubCompetitions (ID, Name, CompID) VALUES (99, 'A', 2);")
                      .arg(QString::number(kRules), QString::number(PLAY_MODE_SWISS), QString::number(kSub),
                           QString::number(kEntrants), QString::number(COMP_STATUS_STARTED));
    std::vector<long> entries;
    for (int i = 0; i < kEntrants; ++i) {
        // The ratings repeat after seven entrants: 1001, 1008 and 1015 all get 1200. The rating
        // rule thus meets equal values too.
        entries.push_back(kFirstEntry + i);
        sql += QStringLiteral("INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, TTRValue) VALUES (%1, 'S%1', 1, "
                              "%2, %3);")
                   .arg(QString::number(kFirstEntry + i), QString::number(kSub), QString::number(1200 + i % 7));
    }
    long game = 1;
    for (int round = 1; round <= kRounds; ++round) {
        // Opponents are drawn at random and not by Swiss pairing; the standings only need games,
        // and two entrants may meet more than once.
        std::shuffle(entries.begin(), entries.end(), rng);
        // The game number advances in the loop header, so a game skipped by continue still uses up
        // its ID and the IDs can be computed from the round.
        for (int i = 0; i < kEntrants; i += 2, ++game) {
            const long ref1 = entries[size_t(i)];
            // At i = 40 there is no partner left; ref2 becomes 0 and is stored as NULL, which
            // makes the game a bye.
            const long ref2 = i + 1 < kEntrants ? entries[size_t(i) + 1] : 0;
            sql += QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, "
                                  "OnlyForClickTT) VALUES (%1, %2, %3, %4, %5, %6, 0);")
                       .arg(QString::number(game), QString::number(kSub), QString::number(round),
                            QString::number(i / 2 + 1), QString::number(ref1),
                            ref2 ? QString::number(ref2) : QStringLiteral("NULL"));
            // In the last round i = 0, 4, ... 40 stay open: eleven of the 21 games, the bye among
            // them.
            if (round == kRounds && i % 4 == 0)
                continue;  // not played yet
            // A bye counts as 3:0 and has no set points.
            if (!ref2) {
                sql += QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE ID = %1;").arg(game);
                continue;
            }
            // Winner and lost sets are drawn in statements of their own. Inside the argument list
            // below only SetsOf draws, so the sequence does not hang on the order in which
            // arguments are evaluated.
            const bool firstWins = rng() % 2;
            const int lost = int(rng() % 3);
            sql += QStringLiteral("UPDATE Games SET ResultWon = %1, ResultLost = %2, %3 WHERE ID = %4;")
                       .arg(QString::number(firstWins ? 3 : lost), QString::number(firstWins ? lost : 3),
                            SetsOf(rng, firstWins, lost), QString::number(game));
        }
    }
    return sql;
}

// Every standings field of the stage's entries, by ID.
QString StandingsOf(const QString& path)
{
    // The random code is compared as well, so a recalculation by the second instance must keep the
    // codes that are already stored.
    static const char* const kColumns[] = {"Rank",
                                           "GamesOrPointsWon",
                                           "GamesOrPointsLost",
                                           "SetsOrGamesWon",
                                           "SetsOrGamesLost",
                                           "BallsOrSetsWon",
                                           "BallsOrSetsLost",
                                           "RankCode",
                                           "FineRankCode",
                                           "CompareFlags",
                                           "DirGamesOrPointsCpWon",
                                           "DirGamesOrPointsCpLost",
                                           "DirSetsOrGamesCpWon",
                                           "DirSetsOrGamesCpLost",
                                           "DirBallsOrSetsCpWon",
                                           "DirBallsOrSetsCpLost",
                                           "RandomCode"};
    // NULL is written as a dash, so an emptied field differs from 0. Without ifnull a single NULL
    // would turn the whole concatenated row into NULL.
    QString row = QStringLiteral("ID");
    for (const char* c : kColumns)
        row += QStringLiteral(" || ',' || ifnull([%1], '-')").arg(QLatin1String(c));
    // Reads the file by its path and not through the document, so the text shows what is stored
    // and not what an instance holds in memory.
    return zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(r, ';') FROM (SELECT %1 AS r FROM "
                                                      "CompPlayers WHERE SubCompID = %2 ORDER BY ID)")
                                           .arg(row, QString::number(kSub)));
}

// Side of a game as stored (0 for an empty side).
long SideOf(const QString& path, long game, int side)
{
    return long(zortest::QueryRawInt(path, QStringLiteral("SELECT ifnull(RefID%1, 0) FROM Games WHERE ID = %2")
                                               .arg(QString::number(side), QString::number(game))));
}

struct Case
{
    // Shown in the trace of a failure, and also compared in the test to pick out the case that
    // must leave the standings alone.
    const char* name;
    long game;  // whose sides are recalculated
    // Changes the file; own runs on the document's connection, inside a
    // transaction when the case opens one.
    std::function<void(MatchFile&, CDaoDatabase&)> change;
};

// Changes rows directly on the document's own connection, the one whose row cache is under test,
// without going through the admin classes.
void Own(CDaoDatabase& db, const QString& sql)
{
    zor::dao::Connection& conn = db.GetConnection();
    zor::dao::Connection::WriteScope write(conn);
    conn.Exec(sql);
}

// Swaps the two sides of a result: 3:1 becomes 1:3, and each set 11:4 becomes 4:11. SQL evaluates
// every right-hand side on the old row, so the swap needs no temporary value.
QString Turned(long game)
{
    QString sql = QStringLiteral("UPDATE Games SET ResultWon = ResultLost, ResultLost = ResultWon");
    for (int k = 1; k <= zor::standings::kSetCount; ++k)
        sql += QStringLiteral(", Set%1Won = Set%1Lost, Set%1Lost = Set%1Won").arg(k);
    return sql + QStringLiteral(" WHERE ID = %1;").arg(game);
}

// What storing a Swiss result runs for the standings: both sides' sums, then the order.
void AfterResult(CZorDocument& doc, long ref1, long ref2)
{
    // The admin object is new on each call, so rows can only survive between calls in the cache
    // that belongs to the connection.
    CMatchesAdmin admin(&doc);
    // A bye has 0 for its empty side, which has no sums to compute.
    for (long side : {ref1, ref2})
        if (side > 0)
            admin.CalcSumResultsOfPlayer(side, PLAY_MODE_SWISS, 0);
    admin.CalcPlayerSequence(kSub, PLAY_MODE_SWISS);
}

// Runs the same chain of changes twice, first with whole reads and then with kept rows. After each
// change only the two sides concerned and the order are recalculated, as in normal play; a second
// instance without a cache then recalculates the whole stage and must arrive at the same fields.
TEST(StandingsRowCache, StandingsAfterEveryChangeEqualAFullRead)
{
    // Six full rounds of 21 games give 126, so game 127 is the first of the last round, and it is
    // one of those left open.
    const long lastRound = (kRounds - 1) * ((kEntrants + 1) / 2);  // games of the last round follow
    // The cases share one file and build on each other, so their order matters. Each works on
    // games of its own, so that an earlier case does not take away what a later one changes.
    const Case cases[] = {
        {"a result entered", lastRound + 1,
         [](MatchFile&, CDaoDatabase& db) {
             Own(db, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1, Set1Won = 11, Set1Lost = 4, "
                                    "Set2Won = 9, Set2Lost = 11, Set3Won = 11, Set3Lost = 7, Set4Won = 11, "
                                    "Set4Lost = 2 WHERE ID = %1")
                         .arg(lastRound + 1));
         }},
        {"a result changed", 3, [](MatchFile&, CDaoDatabase& db) { Own(db, Turned(3)); }},
        {"a result deleted", 5,
         [](MatchFile&, CDaoDatabase& db) {
             QString sql = QStringLiteral("UPDATE Games SET ResultWon = NULL, ResultLost = NULL");
             for (int k = 1; k <= zor::standings::kSetCount; ++k)
                 sql += QStringLiteral(", Set%1Won = NULL, Set%1Lost = NULL").arg(k);
             Own(db, sql + QStringLiteral(" WHERE ID = 5"));
         }},
        {"a give-up: the result without sets, the game kept as an export copy", 7,
         [](MatchFile&, CDaoDatabase& db) {
             // The copy has to be inserted before the update, because it takes its result from
             // game 7; afterwards it would only copy the 0:3.
             Own(db, QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, "
                                    "ResultLost, OnlyForClickTT) SELECT 9001, SubCompID, Round, MatchNum, RefID1, "
                                    "RefID2, ResultWon, ResultLost, -1 FROM Games WHERE ID = 7"));
             QString sql = QStringLiteral("UPDATE Games SET ResultWon = 0, ResultLost = 3");
             for (int k = 1; k <= zor::standings::kSetCount; ++k)
                 sql += QStringLiteral(", Set%1Won = NULL, Set%1Lost = NULL").arg(k);
             Own(db, sql + QStringLiteral(" WHERE ID = 7"));
         }},
        {"a bye taken back", (kEntrants + 1) / 2,
         [](MatchFile&, CDaoDatabase& db) {
             // Game 21 is the bye of round 1. It has one entrant, so only one side is
             // recalculated.
             Own(db, QStringLiteral("UPDATE Games SET ResultWon = NULL, ResultLost = NULL WHERE ID = %1")
                         .arg((kEntrants + 1) / 2));
         }},
        {"a game deleted", 9,
         [](MatchFile&, CDaoDatabase& db) { Own(db, QStringLiteral("DELETE FROM Games WHERE ID = 9")); }},
        {"another instance changes a result", 11, [](MatchFile& f, CDaoDatabase&) { f.Sql(Turned(11)); }},
        {"a change rolled back", 13,
         [](MatchFile& f, CDaoDatabase& db) {
             CDaoTransaction trans(&db);
             Own(db, Turned(13));
             // The standings are computed inside the transaction, so the turned result of game 13
             // has been read before it is taken back. Kept rows must not outlive the rollback.
             AfterResult(f.Doc(), SideOf(f.Path(), 13, 1), SideOf(f.Path(), 13, 2));
             trans.Rollback();
         }},
        {"a nested change rolled back, the outer one kept", 15,
         [](MatchFile& f, CDaoDatabase& db) {
             CDaoTransaction outer(&db);
             Own(db, Turned(15));
             {
                 // The inner transaction leaves its scope without a commit, which has to undo game
                 // 17 but not game 15. The standings are computed inside it so that the turned
                 // game 17 has been read by then.
                 CDaoTransaction inner(&db);
                 Own(db, Turned(17));
                 AfterResult(f.Doc(), SideOf(f.Path(), 17, 1), SideOf(f.Path(), 17, 2));
             }
             // Computed after the inner rollback and before the outer commit: the kept rows must
             // show game 15 turned and game 17 as it was.
             AfterResult(f.Doc(), SideOf(f.Path(), 15, 1), SideOf(f.Path(), 15, 2));
             outer.Commit();
         }},
        {"a game moved to another stage", 19,
         [](MatchFile&, CDaoDatabase& db) {
             // The row still exists but belongs to stage 99, so it must vanish from the rows of
             // this stage although nothing was deleted.
             Own(db, QStringLiteral("UPDATE Games SET SubCompID = 99 WHERE ID = 19"));
         }},
    };
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "rows kept" : "rows read whole");
        MatchFile file(QStringLiteral("SwissCache%1.zorx").arg(int(cached)), TOURNEY_KIND_INDIVIDUAL, SwissStage());
        CDaoDatabase& db = *file.Doc().GetDatabase();
        // The switch belongs to the cache of one connection, so the second instance below needs
        // its own call.
        CStandingsRowCache::Of(db.GetConnection()).SetEnabled(cached);
        // The full read, by a second instance on the same file.
        CMatchTestDocument full;
        ASSERT_TRUE(full.OpenDatabase(file.Path()));
        full.OpenTourneySet();
        CStandingsRowCache::Of(full.GetDatabase()->GetConnection()).SetEnabled(false);
        // Seeded again for each run, so that both start from the same random state when codes are
        // drawn.
        zor::SRand(7);
        // Fills the standings of every entry once. Later cases recalculate only two entries and
        // rely on the others being up to date.
        ASSERT_EQ(CMatchesAdmin(&file.Doc()).CalcSumOfResults(kSub, PLAY_MODE_SWISS), 1);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The sides are read before the change, since a deleted game could no longer name the
            // entries whose sums it leaves wrong.
            const long ref1 = SideOf(file.Path(), c.game, 1), ref2 = SideOf(file.Path(), c.game, 2);
            const QString before = StandingsOf(file.Path());
            c.change(file, db);
            {
                CDaoTransaction trans(&db);
                AfterResult(file.Doc(), ref1, ref2);
                trans.Commit();
            }
            const QString after = StandingsOf(file.Path());
            // Each case changes the standings, but for the one taken back.
            if (std::string(c.name) == "a change rolled back") {
                EXPECT_EQ(after, before);
            } else {
                EXPECT_NE(after, before);
            }
            // The full calculation must find nothing to store: an unchanged count of changed rows
            // on its connection shows that it came to the values already in the file.
            const qint64 changes = full.GetDatabase()->GetConnection().TotalChanges();
            EXPECT_EQ(CMatchesAdmin(&full).CalcSumOfResults(kSub, PLAY_MODE_SWISS), 1);
            EXPECT_EQ(full.GetDatabase()->GetConnection().TotalChanges(), changes);
            EXPECT_EQ(StandingsOf(file.Path()).toStdString(), after.toStdString());
        }
        full.CloseDatabase();
    }
}

}  // namespace rowcachetest
