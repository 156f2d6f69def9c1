// Places of finished elimination fields, the extra result slots of their
// entries, the number of loser competitions and the inherited federation
// player identifier.

#include "MatchAdminTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "support/CommitCounter.h"
#include "support/RawSql.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace matest;

namespace {

// A finished single-elimination field of n entrants (entries 501 ...,
// games 601 ...) in competition 5, sub-competition 51; side 1 wins every
// game 3:1, so entry 501 wins and the first of each half of a section
// reaches its next round. With third, the semi-final losers play round -1.
QString FinishedKo(int n, bool third)
{
    // Match3rdRank holds -1 for true, and FirstPlace 1 makes this bracket play for the places from
    // 1 on.
    QString sql =
        QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Match3rdRank) "
                       "VALUES (5, 'Jugend', 'Jugend', 0, 3, 1, %1);\n"
                       "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) "
                       "VALUES (51, 'Hauptfeld', 5, 1, %2, 1);\n")
            .arg(QString::number(third ? -1 : 0), QString::number(n));
    // The entrants still in the field, in bracket order. n has to be a power of two, since the
    // pairing below drops an odd entrant at the end, and third needs n of at least 4 to have two
    // semi-final losers.
    std::vector<long> alive;
    for (int i = 1; i <= n; ++i) {
        alive.push_back(500 + i);
        sql += QStringLiteral("INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (%1, 'S%2', 5, 51);\n")
                   .arg(QString::number(500 + i), QString::number(i));
    }
    // Ids follow the order of play, and tests address games by them: with 8 entrants 601 to 604
    // are round 1, 605 and 606 the semi-finals, 607 the final and 608 the game for third place;
    // with 4 entrants the final is 603.
    long id = 601;
    std::vector<long> semiLosers;
    auto game = [&](int round, int num, long a, long b) {
        sql +=
            QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) "
                           "VALUES (%1, 51, %2, %3, %4, %5, 3, 1);\n")
                .arg(QString::number(id++), QString::number(round), QString::number(num), QString::number(a),
                     QString::number(b));
    };
    // Neighbours meet and the first of each pair moves on. With 8 entrants round 1 leaves 501,
    // 503, 505, 507, round 2 leaves 501 and 505, and round 3 leaves 501, which ends the loop.
    for (int round = 1; alive.size() > 1; ++round) {
        std::vector<long> next;
        for (size_t i = 0; i + 1 < alive.size(); i += 2) {
            game(round, int(i / 2 + 1), alive[i], alive[i + 1]);
            next.push_back(alive[i]);
            // Four entrants left means that this round is the semi-final; its losers are 503 and
            // 507 in a field of eight.
            if (alive.size() == 4)
                semiLosers.push_back(alive[i + 1]);
        }
        alive = next;
    }
    if (third)
        game(-1, 1, semiLosers[0], semiLosers[1]);
    return sql;
}

std::map<long, QString> Ranks(const MatchFile& file, long first, long last)
{
    // Places are kept as text so that an entry without a place ("") stays distinct from a number.
    std::map<long, QString> ranks;
    for (long id = first; id <= last; ++id)
        ranks[id] = file.Cell(QStringLiteral("CompPlayers"), id, QStringLiteral("Rank"));
    return ranks;
}

std::map<long, QString> Expect(long first, long last, const std::map<long, int>& places)
{
    // Entries missing from places are expected to be empty, so comparing with Ranks also proves
    // that nobody else in the range received a place.
    std::map<long, QString> ranks;
    for (long id = first; id <= last; ++id) {
        const auto it = places.find(id);
        ranks[id] = it == places.end() ? QString() : QString::number(it->second);
    }
    return ranks;
}

TEST(Placings, SingleEliminationOfEightWithAGameForThirdPlace)
{
    MatchFile file(QStringLiteral("place_ko8"), TOURNEY_KIND_INDIVIDUAL, FinishedKo(8, true));
    CMatchesAdmin admin(&file.Doc());
    // Summing the whole bracket also gives the top places. 503 wins round -1 against 507, which
    // separates places 3 and 4.
    ASSERT_EQ(admin.CalcSumOfResults(51, PLAY_MODE_KO), 1);
    EXPECT_EQ(Ranks(file, 501, 508), Expect(501, 508, {{501, 1}, {505, 2}, {503, 3}, {507, 4}}));
    // Adds the places behind the top four: the four losers of round 1 have four entrants ahead of
    // them and share place 5.
    ASSERT_EQ(admin.Placings().CalcMorePositionsKoSystem(51, true), 1);
    EXPECT_EQ(Ranks(file, 501, 508),
              Expect(501, 508, {{501, 1}, {505, 2}, {503, 3}, {507, 4}, {502, 5}, {504, 5}, {506, 5}, {508, 5}}));
    // The winner's sums count its main rounds only (not the game for third place).
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 501, QStringLiteral("GamesOrPointsWon")), QStringLiteral("3"));
    // Entry 503 won round 1, lost the semi-final and won the game for third place. The record 1:1
    // shows that the last win is left out.
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 503, QStringLiteral("GamesOrPointsWon")), QStringLiteral("1"));
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 503, QStringLiteral("GamesOrPointsLost")), QStringLiteral("1"));

    // Taking the further places away keeps the top four.
    ASSERT_EQ(admin.Placings().CalcMorePositionsKoSystem(51, false), 1);
    EXPECT_EQ(Ranks(file, 501, 508), Expect(501, 508, {{501, 1}, {505, 2}, {503, 3}, {507, 4}}));
}

TEST(Placings, SingleEliminationOfSixteenWithAllPlaces)
{
    MatchFile file(QStringLiteral("place_ko16"), TOURNEY_KIND_INDIVIDUAL, FinishedKo(16, false));
    CMatchesAdmin admin(&file.Doc());
    ASSERT_EQ(admin.CalcSumOfResults(51, PLAY_MODE_KO), 1);
    ASSERT_EQ(admin.Placings().CalcMorePositionsKoSystem(51, true), 1);
    // Without a game for third place both semi-final losers get 3. Those beaten in round 2 have
    // four entrants ahead and share 5, and the eight beaten in round 1, the even ids, have eight
    // ahead and share 9.
    std::map<long, int> places{{501, 1}, {509, 2}, {505, 3}, {513, 3}, {503, 5}, {507, 5}, {511, 5}, {515, 5}};
    for (long even = 502; even <= 516; even += 2)
        places[even] = 9;
    EXPECT_EQ(Ranks(file, 501, 516), Expect(501, 516, places));
}

TEST(Placings, BracketWithMoreThanThreeOpenGamesGetsNoTopPlaces)
{
    MatchFile file(QStringLiteral("place_open"), TOURNEY_KIND_INDIVIDUAL, FinishedKo(8, false));
    // The final and three quarter-finals open: four open games.
    file.Sql(QStringLiteral("UPDATE Games SET ResultWon = NULL, ResultLost = NULL WHERE ID IN (601, 602, 603, 607);"));
    CMatchesAdmin admin(&file.Doc());
    // The result is still 1: too many open games means that there is nothing to place yet, not
    // that placing failed.
    EXPECT_EQ(admin.Placings().CalcPositionsKoSystem(51), 1);
    EXPECT_EQ(Ranks(file, 501, 508), Expect(501, 508, {}));

    // Only the final open: its entrants' standings are emptied, the semi-final losers placed.
    file.Sql(QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1 WHERE ID IN (601, 602, 603);"
                            "UPDATE CompPlayers SET Rank = 7, GamesOrPointsWon = 9 WHERE ID = 501;"));
    // One open game is within the limit, and the final has both entrants, so the pass goes on. The
    // rank 7 and the 9 wins planted in entry 501 must vanish, as its place is not decided.
    EXPECT_EQ(admin.Placings().CalcPositionsKoSystem(51), 1);
    EXPECT_EQ(Ranks(file, 501, 508), Expect(501, 508, {{503, 3}, {507, 3}}));
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 501, QStringLiteral("GamesOrPointsWon")), QString());
}

TEST(Placings, UndecidedFinalWithoutBothEntrantsStops)
{
    MatchFile file(QStringLiteral("place_nofinal"), TOURNEY_KIND_INDIVIDUAL, FinishedKo(4, false));
    // Game 603 is the final of this field of four. It is the single open game, so the limit on
    // open games does not apply, and the missing second side makes the call return 0.
    file.Sql(QStringLiteral("UPDATE Games SET ResultWon = NULL, ResultLost = NULL, RefID2 = NULL WHERE ID = 603;"));
    CMatchesAdmin admin(&file.Doc());
    EXPECT_EQ(admin.Placings().CalcPositionsKoSystem(51), 0);
}

// Bracket by bracket: a later bracket's undecided game without both entrants
// ends the placing with 0, and the places given before it stay.
TEST(Placings, AnUndecidedGameWithoutBothEntrantsLeavesTheEarlierPlaces)
{
    // The main bracket is complete, while bracket 52, which plays for the places from 5 on, has
    // one undecided game with a single entrant.
    MatchFile file(QStringLiteral("place_stop"), TOURNEY_KIND_INDIVIDUAL, FinishedKo(4, false) + QStringLiteral(R"(
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (52, 'Platz 5', 5, 2, 2, 5);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (521, 'S21', 5, 52);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (701, 52, 1, 1, 521, NULL);
)"));
    CMatchesAdmin admin(&file.Doc());
    // The call names bracket 51 but goes on to the other brackets of its competition, so the 0
    // comes from game 701.
    EXPECT_EQ(admin.Placings().CalcPositionsKoSystem(51), 0);
    EXPECT_EQ(Ranks(file, 501, 504), Expect(501, 504, {{501, 1}, {503, 2}, {502, 3}, {504, 3}}));
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 521, QStringLiteral("Rank")), QString());
}

// Enters the results of the double-elimination field of eight so that side 1
// always wins, in an order in which every game has both entrants.
void PlayDoubleKo8(CMatchesAdmin& admin)
{
    // A game comes after those that feed it: 2010 needs the loser of 2005 and the winner of 2008,
    // and 2013 needs the loser of 2007 and the winner of 2012. The assertion leaves this helper
    // alone, so a caller carries on after a failure.
    for (long game : {2001, 2002, 2003, 2004, 2005, 2006, 2008, 2009, 2010, 2011, 2007, 2012, 2013, 2014})
        ASSERT_EQ(admin.EnterResult(game, Score(3, 1)), CMatchesAdmin::EnterOutcome::Stored) << game;
}

TEST(Placings, DoubleEliminationOfEight)
{
    MatchFile file(QStringLiteral("place_dko8"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kDoubleKo8));
    CMatchesAdmin admin(&file.Doc());
    PlayDoubleKo8(admin);
    // The sums give places 1 to 4 from the final and the last two loser rounds; the call after it
    // adds the places from 5 on.
    ASSERT_EQ(admin.CalcSumOfResults(21, PLAY_MODE_DOUBLE_KO), 1);
    ASSERT_EQ(admin.Placings().CalcMorePositionsDoubleKoSystem(21, true), 1);

    // Side 1 wins, so the loser of each game is its second side.
    auto looser = [&](long game) { return file.Game(game, QStringLiteral("RefID2")).toLong(); };
    // Entrants are read from the played games instead of being fixed here. The two losers of round
    // -1 have six entrants ahead and share 7, those of round -2 have four ahead and share 5.
    std::map<long, int> places{{file.Game(2014, QStringLiteral("RefID1")).toLong(), 1},
                               {looser(2014), 2},
                               {looser(2013), 3},
                               {looser(2012), 4},
                               {looser(2010), 5},
                               {looser(2011), 5},
                               {looser(2008), 7},
                               {looser(2009), 7}};
    // An entrant found as the loser of two games would merge two keys; eight keys prove that the
    // games name eight different entries.
    ASSERT_EQ(places.size(), 8u);
    EXPECT_EQ(Ranks(file, 201, 208), Expect(201, 208, places));

    // The winner: three main-round wins (2 x 3 - 1) and the won final.
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 201, QStringLiteral("RankCode")), QStringLiteral("6"));
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 201, QStringLiteral("DirSetsOrGamesCpWon")) + ':' +
                  file.Cell(QStringLiteral("CompPlayers"), 201, QStringLiteral("DirSetsOrGamesCpLost")),
              QStringLiteral("1:0"));
    // Entry 201 never dropped into the loser rounds, so that slot is empty and not 0.
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 201, QStringLiteral("DirGamesOrPointsCpWon")), QString());
}

TEST(Placings, DoubleEliminationRankCodeCountsEveryKindOfWin)
{
    // Entry 201: 3 main-round wins, 1 loser-round win, the first final won,
    // and a placement game lost.
    MatchFile file(QStringLiteral("place_dko_code"), TOURNEY_KIND_INDIVIDUAL, QStringLiteral(R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (2, 'Damen', 'Damen', 2, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (21, 'Doppel-KO', 2, 1, 8, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (201, 'E1', 2, 21), (202, 'E2', 2, 21);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES
  (1, 21, 1, 1, 201, 202, 3, 0), (2, 21, 2, 1, 202, 201, 1, 3), (3, 21, 3, 1, 201, 202, 3, 2),
  (4, 21, -2, 1, 201, 202, 3, 1), (5, 21, 101, 1, 202, 201, 0, 3), (6, 21, -101, 1, 201, 202, 0, 3);
)"));
    CMatchesAdmin admin(&file.Doc());
    // Computes this one entry from its stored games. Results are written from side 1's view, so
    // games 2 and 5, stored as 1:3 and 0:3 with entry 201 on side 2, are wins for it.
    ASSERT_EQ(admin.CalcSumResultsOfPlayer(201, PLAY_MODE_DOUBLE_KO), 1);
    auto pair = [&](const char* won, const char* lost) {
        return file.Cell(QStringLiteral("CompPlayers"), 201, QLatin1String(won)) + ':' +
               file.Cell(QStringLiteral("CompPlayers"), 201, QLatin1String(lost));
    };
    // Three main-round wins count 2 x 3 - 1 = 5, the win in the loser round and the one in the
    // final add 1 each, and the lost placement game adds nothing: 7.
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 201, QStringLiteral("RankCode")), QStringLiteral("7"));
    EXPECT_EQ(pair("GamesOrPointsWon", "GamesOrPointsLost"), QStringLiteral("3:0"));
    EXPECT_EQ(pair("DirGamesOrPointsCpWon", "DirGamesOrPointsCpLost"), QStringLiteral("1:0"));  // loser rounds
    EXPECT_EQ(pair("DirSetsOrGamesCpWon", "DirSetsOrGamesCpLost"), QStringLiteral("1:0"));      // finals
    EXPECT_EQ(pair("BallsOrSetsWon", "BallsOrSetsLost"), QStringLiteral("0:1"));                // placement games
}

TEST(Placings, SingleEliminationSlotsOfFurtherBrackets)
{
    // Entry 501 lost its semi-final (round 2) and played the placement
    // bracket 52 (places 5-8 are elsewhere): won round 1, lost round 2 there.
    MatchFile file(QStringLiteral("place_slots"), TOURNEY_KIND_INDIVIDUAL, QStringLiteral(R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, MatchesForRanks) VALUES (5, 'J', 'J', 0, 3, 1, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES
  (51, 'Hauptfeld', 5, 1, 4, 1), (52, 'Platz 5', 5, 2, 4, 5);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (501, 'S1', 5, 51), (502, 'S2', 5, 51);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES
  (1, 51, 1, 1, 501, 502, 3, 0), (2, 51, 2, 1, 502, 501, 3, 1),
  (3, 52, 1, 1, 501, 502, 3, 1), (4, 52, 2, 1, 501, 502, 1, 3);
)"));
    CMatchesAdmin admin(&file.Doc());
    // The further brackets are looked at for this entry because MatchesForRanks is set in its
    // competition.
    ASSERT_EQ(admin.CalcSumResultsOfPlayer(501, PLAY_MODE_KO), 1);
    auto pair = [&](const char* won, const char* lost) {
        return file.Cell(QStringLiteral("CompPlayers"), 501, QLatin1String(won)) + ':' +
               file.Cell(QStringLiteral("CompPlayers"), 501, QLatin1String(lost));
    };
    // Won round 1, lost round 2 in bracket 51; the games of bracket 52 are not mixed into this
    // record.
    EXPECT_EQ(pair("GamesOrPointsWon", "GamesOrPointsLost"), QStringLiteral("1:1"));
    // No loser rounds in its own bracket: the placement bracket's main rounds take slot 1.
    EXPECT_EQ(pair("DirGamesOrPointsCpWon", "DirGamesOrPointsCpLost"), QStringLiteral("1:1"));
    // Bracket 52 is the one further bracket and fills the first slot, so the second stays empty on
    // both sides, which reads as a bare colon.
    EXPECT_EQ(pair("DirSetsOrGamesCpWon", "DirSetsOrGamesCpLost"), QStringLiteral(":"));

    // Without games for further places the slots stay empty.
    file.Sql(QStringLiteral("UPDATE Competitions SET MatchesForRanks = 0 WHERE ID = 5;"));
    // The row still holds 1:1 from the first computation, so this also proves that a new
    // computation clears a slot it no longer fills.
    ASSERT_EQ(admin.CalcSumResultsOfPlayer(501, PLAY_MODE_KO), 1);
    EXPECT_EQ(pair("DirGamesOrPointsCpWon", "DirGamesOrPointsCpLost"), QStringLiteral(":"));
}

// Entry 501 reached round 2 of the main bracket by a bye and lost there;
// in the placement bracket 52 it again moved on by a bye and lost; the
// bracket of one, 53, holds it alone beside an empty side. A bye is no game
// won: every record shows the lost games only, and a bracket of byes none.
TEST(Placings, ByesAreNoGamesWonInTheRecords)
{
    // The byes are stored like won games, with a result of 3:0 for the entrant but an empty other
    // side. That empty side is what sets them apart from games played.
    MatchFile file(QStringLiteral("place_byes"), TOURNEY_KIND_INDIVIDUAL, QStringLiteral(R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, MatchesForRanks) VALUES (5, 'J', 'J', 0, 3, 1, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES
  (51, 'Hauptfeld', 5, 1, 4, 1), (52, '5.-8. Platz', 5, 2, 3, 5), (53, '13.-13. Platz', 5, 3, 1, 13);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (501, 'S1', 5, 51), (502, 'S2', 5, 51), (503, 'S3', 5, 51);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES
  (1, 51, 1, 1, 501, NULL, 3, 0), (2, 51, 1, 2, 502, 503, 3, 1), (3, 51, 2, 1, 502, 501, 3, 1),
  (4, 52, 1, 1, NULL, 501, 0, 3), (5, 52, 2, 1, 503, 501, 3, 2),
  (6, 53, 1, 1, NULL, 501, 0, 3);
)"));
    CMatchesAdmin admin(&file.Doc());
    // Uses games on both sides: entry 501 is side 1 in its first bye and side 2 in the other
    // games.
    ASSERT_EQ(admin.CalcSumResultsOfPlayer(501, PLAY_MODE_KO), 1);
    auto pair = [&](const char* won, const char* lost) {
        return file.Cell(QStringLiteral("CompPlayers"), 501, QLatin1String(won)) + ':' +
               file.Cell(QStringLiteral("CompPlayers"), 501, QLatin1String(lost));
    };
    EXPECT_EQ(pair("GamesOrPointsWon", "GamesOrPointsLost"), QStringLiteral("0:1")) << "main rounds";
    EXPECT_EQ(pair("DirGamesOrPointsCpWon", "DirGamesOrPointsCpLost"), QStringLiteral("0:1")) << "bracket 52";
    // A bracket with nothing but a bye leaves its slot empty; 0:0 would claim a record where no
    // game was played.
    EXPECT_EQ(pair("DirSetsOrGamesCpWon", "DirSetsOrGamesCpLost"), QStringLiteral(":")) << "bracket 53: no game";
    // The played games' sets still count, the byes' do not.
    EXPECT_EQ(pair("SetsOrGamesWon", "SetsOrGamesLost"), QStringLiteral("1:3"));
}

// A placing pass reads each bracket's standings, the matches-for-ranks flag
// and the further brackets' games once for all the entrants it places: every
// placed entrant's row holds what computing that entrant alone gives, also
// when its row held other values before the pass.
TEST(Placings, PlacingPassGivesWhatEachEntrantAloneGives)
{
    // The rows start with leftover ranks, codes and slot values in some columns and null in
    // others, so a column that the pass forgets to write shows up as a difference.
    MatchFile file(QStringLiteral("place_pass"), TOURNEY_KIND_INDIVIDUAL, QStringLiteral(R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, MatchesForRanks) VALUES (5, 'J', 'J', 0, 3, 1, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES
  (51, 'Hauptfeld', 5, 1, 4, 1), (52, 'Platz 3', 5, 2, 2, 3);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, Rank, RankCode, FineRankCode, DirGamesOrPointsCpWon) VALUES
  (501, 'S1', 5, 51, 4, 9, 3, 7), (502, 'S2', 5, 51, NULL, NULL, NULL, NULL),
  (503, 'S3', 5, 51, 1, 2, NULL, 5), (504, 'S4', 5, 51, NULL, NULL, 8, NULL);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, Set1Lost) VALUES
  (601, 51, 1, 1, 501, 502, 3, 0, 11, 5), (602, 51, 1, 2, 503, 504, 3, 1, 11, 9),
  (603, 51, 2, 1, 501, 503, 2, 3, 8, 11), (604, 52, 1, 1, 502, 504, 3, 2, 11, 7);
)"));
    CMatchesAdmin admin(&file.Doc());
    ASSERT_EQ(admin.Placings().CalcPositionsKoSystem(51), 1);
    // The order matters, as the check on the placement game below picks its two cells by position.
    // Rank is compared separately.
    const QStringList columns{QStringLiteral("GamesOrPointsWon"),
                              QStringLiteral("GamesOrPointsLost"),
                              QStringLiteral("SetsOrGamesWon"),
                              QStringLiteral("SetsOrGamesLost"),
                              QStringLiteral("BallsOrSetsWon"),
                              QStringLiteral("BallsOrSetsLost"),
                              QStringLiteral("RankCode"),
                              QStringLiteral("FineRankCode"),
                              QStringLiteral("CompareFlags"),
                              QStringLiteral("DirGamesOrPointsCpWon"),
                              QStringLiteral("DirGamesOrPointsCpLost"),
                              QStringLiteral("DirSetsOrGamesCpWon"),
                              QStringLiteral("DirSetsOrGamesCpLost")};
    auto row = [&](long id) {
        QStringList cells;
        for (const QString& c : columns)
            cells << file.Cell(QStringLiteral("CompPlayers"), id, c);
        return cells;
    };
    // The final gives 503 and 501 their places. The semi-final losers 502 and 504 meet in bracket
    // 52, whose FirstPlace 3 turns its winner and loser into places 3 and 4.
    EXPECT_EQ(Ranks(file, 501, 504), Expect(501, 504, {{503, 1}, {501, 2}, {502, 3}, {504, 4}}));
    // The rows are saved before any entrant is computed alone, because that computation writes to
    // the same rows.
    std::map<long, QStringList> byPass;
    for (long id = 501; id <= 504; ++id)
        byPass[id] = row(id);
    // Cells 9 and 10 are DirGamesOrPointsCpWon and DirGamesOrPointsCpLost. The check makes sure
    // that the pass filled this slot, as two empty rows would match as well.
    EXPECT_EQ(byPass[502][9] + ':' + byPass[502][10], QStringLiteral("1:0"));  // the placement bracket's game
    for (long id = 501; id <= 504; ++id) {
        SCOPED_TRACE(id);
        // Recomputes the entrant by itself from the same games; its row has to come out just as
        // the pass left it.
        ASSERT_EQ(admin.CalcSumResultsOfPlayer(id, PLAY_MODE_KO), 1);
        EXPECT_EQ(row(id), byPass[id]);
    }
}

TEST(FollowUp, LoserCompetitionCountsAndTheirShares)
{
    struct Case
    {
        const char* name;
        int nextMode;
        int nextForRanks;
        int groups;
        int size;
        int qualifiers;
        const char* existing;  // LooserCnts already stored, or null
        int expected;
        const char* shares;  // LooserCnts of each group afterwards ("" for null)
    };
    // The shares in a list add up to the group size less its qualifiers: 4 - 1 = 3 as 1;1;1;, 5 -
    // 2 = 3 as 1;2;, 16 - 1 = 15 as 1;1;13;. An elimination next without games for places puts all
    // 3 into one competition. Stored counts are kept even where computing would give 3 shares
    // instead of 2.
    const Case cases[] = {
        {"groups of 4, one qualifier, groups next", PLAY_MODE_GROUPS, 0, 4, 4, 1, nullptr, 3, "1;1;1;"},
        {"elimination next with games for places", PLAY_MODE_KO, 2, 4, 4, 1, nullptr, 3, "1;1;1;"},
        {"elimination next without", PLAY_MODE_KO, 0, 4, 4, 1, nullptr, 1, "3;"},
        {"double elimination next", PLAY_MODE_DOUBLE_KO, 0, 4, 4, 1, nullptr, 1, "3;"},
        {"two groups of 5, two qualifiers", PLAY_MODE_GROUPS, 0, 2, 5, 2, nullptr, 2, "1;2;"},
        {"Swiss next, capped at three; the last takes the rest", PLAY_MODE_SWISS, 0, 2, 16, 1, nullptr, 3, "1;1;13;"},
        {"no qualifiers, groups next", PLAY_MODE_GROUPS, 0, 4, 4, 0, nullptr, 0, ""},
        {"no qualifiers, elimination with games for places", PLAY_MODE_KO, 2, 4, 4, 0, nullptr, 0, ""},
        {"stored counts win", PLAY_MODE_GROUPS, 0, 4, 4, 1, "2;1;", 2, "2;1;"},
        {"unknown next mode", 7, 0, 4, 4, 1, nullptr, 0, ""},
    };
    for (const Case& c : cases) {
        QString sql = QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, "
                                     "NextPlayMode, NextMatchesForRanks) VALUES (3, 'G', 'G', 1, 3, %1, %2, %3);\n")
                          .arg(QString::number(c.groups), QString::number(c.nextMode), QString::number(c.nextForRanks));
        // All groups of a case have the same size, qualifiers and stored counts, so one expected
        // list serves for each of them. The ids start at 31 for group 1.
        for (int g = 1; g <= c.groups; ++g)
            sql +=
                QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt, "
                               "LooserCnts) VALUES (%1, 'Gruppe', 3, %2, %3, %4, %5);\n")
                    .arg(QString::number(30 + g), QString::number(g), QString::number(c.size),
                         QString::number(c.qualifiers),
                         c.existing ? QStringLiteral("'%1'").arg(QLatin1String(c.existing)) : QStringLiteral("NULL"));
        MatchFile file(QStringLiteral("loser_counts"), TOURNEY_KIND_INDIVIDUAL, sql);
        CMatchesAdmin admin(&file.Doc());
        // Besides returning the count, the call writes the shares into LooserCnts of the groups,
        // which the loop below reads back; a count of 0 leaves the column null.
        EXPECT_EQ(admin.Placings().GetLooserCompCnt(3), c.expected) << c.name;
        // Qualifiers are summed over the groups: four groups with one each give 4, two groups with
        // two each give 4 as well.
        EXPECT_EQ(admin.Placings().GetTotalWinnerCnt(3), c.groups * c.qualifiers) << c.name;
        for (int g = 1; g <= c.groups; ++g)
            EXPECT_EQ(file.Cell(QStringLiteral("SubCompetitions"), 30 + g, QStringLiteral("LooserCnts")),
                      QLatin1String(c.shares))
                << c.name << " group " << g;
    }
}

TEST(FollowUp, FederationPlayerIdFromTheNearestEarlierStage)
{
    // Stage 10 passes its qualifiers to 20, whose losers go to 30; 5 feeds
    // competition 300 (a loser list that a text search for 30 would match).
    const QString stages = QStringLiteral(R"(
INSERT INTO Persons (ID, Name) VALUES (7, 'A'), (8, 'B');
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, NextCompID, LooserCompIDList) VALUES
  (5, 'X', 'X', 1, 3, 1, NULL, '300;'), (20, 'Z', 'Z', 1, 3, 1, NULL, '31;30;'), (10, 'V', 'V', 1, 3, 1, 20, NULL),
  (30, 'T', 'T', 0, 3, 1, NULL, NULL);
INSERT INTO CompPlayers (ID, Name, CompID, PartID1, PartID2, PlayerID) VALUES (1, 'W', 5, 7, NULL, 'WRONG');
)");
    struct Case
    {
        const char* name;
        const char* entries;
        // The participants asked for; a part2 of 0 asks for a single entry.
        long part1;
        long part2;
        const char* expected;
    };
    // The common rows already hold participant 7 with the identifier WRONG in competition 5, so
    // each case also checks that this unrelated competition is not taken for an earlier stage.
    const Case cases[] = {
        {"nearest stage first",
         "INSERT INTO CompPlayers (ID, Name, CompID, PartID1, PlayerID) VALUES (2, 'A', 20, 7, 'NEAR'), (3, 'A', 10, "
         "7, 'FAR');",
         7, 0, "NEAR"},
        {"an entry without identifier is passed over",
         "INSERT INTO CompPlayers (ID, Name, CompID, PartID1, PlayerID) VALUES (2, 'A', 20, 7, NULL), (3, 'A', 10, 7, "
         "'FAR');",
         7, 0, "FAR"},
        {"a pair in either order",
         "INSERT INTO CompPlayers (ID, Name, CompID, PartID1, PartID2, PlayerID) VALUES (2, 'A/B', 20, 8, 7, 'PAIR');",
         7, 8, "PAIR"},
        {"a single entry is not a pair",
         "INSERT INTO CompPlayers (ID, Name, CompID, PartID1, PartID2, PlayerID) VALUES (2, 'A/B', 20, 7, 8, 'PAIR');",
         7, 0, "Zor99"},
        {"none anywhere", "", 7, 0, "Zor99"},
    };
    for (const Case& c : cases) {
        // The case's entries follow the common rows in one batch, so that the competitions they
        // refer to already exist.
        MatchFile file(QStringLiteral("player_id"), TOURNEY_KIND_INDIVIDUAL, stages + QLatin1String(c.entries));
        CMatchesAdmin admin(&file.Doc());
        // The search goes back from competition 30, first to 20, which lists 30 among its loser
        // competitions, then to 10, which names 20 as its next. If no stage has an identifier, the
        // result is Zor followed by the second argument, here Zor99.
        EXPECT_EQ(admin.Placings().GetClickTTPlayerID(30, 99, c.part1, c.part2), QLatin1String(c.expected)) << c.name;
    }
}

TEST(FollowUp, CircularStageChainEnds)
{
    // Competitions 1 and 2 name each other as the next stage; the update closes the circle once
    // both rows exist.
    MatchFile file(QStringLiteral("player_cycle"), TOURNEY_KIND_INDIVIDUAL, QStringLiteral(R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, NextCompID) VALUES
  (1, 'A', 'A', 1, 3, 1, NULL), (2, 'B', 'B', 1, 3, 1, 1);
UPDATE Competitions SET NextCompID = 2 WHERE ID = 1;
)"));
    CMatchesAdmin admin(&file.Doc());
    // Going back from 2 leads to 1 and then to 2 again. The search has to end there and return the
    // fallback, where following the links blindly would never finish.
    EXPECT_EQ(admin.Placings().GetClickTTPlayerID(2, 42, 7, 0), QStringLiteral("Zor42"));
}

}  // namespace

namespace {

TEST(Placings, DoubleEliminationOfSixteenPlacesTheEarlierLoserRounds)
{
    // Only the loser rounds matter here: games of round -r lost by entries
    // 7r0 + i (side 2 loses every game 3:1); rounds -5 and -6 are the last two.
    QString sql = QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (7, 'D', 'D', 2, 3, 1);\n"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (71, 'D', 7, 1, 16, "
        "1);\n");
    // Both tables are indexed by the number of the loser round, so element 0 is a filler.
    const int gamesOfRound[] = {0, 4, 4, 2, 2, 1, 1};
    std::map<long, int> expected;
    // A place is one more than the number of entrants still ahead: of 16, the 4 losers of round -1
    // leave 12 and get 13, the next 4 leave 8 and get 9, then 2 leave 6 and get 7, and 2 leave 4
    // and get 5. A 0 marks the rounds that this step does not place.
    const int places[] = {0, 13, 9, 7, 5, 0, 0};
    long id = 1;
    for (int r = 1; r <= 6; ++r)
        for (int i = 1; i <= gamesOfRound[r]; ++i) {
            // The round and the game number make up the id: the loser of game 2 in round -3 is 732
            // and its winner 832. Each game has two entries of its own, so no entry loses twice.
            const long winner = 800 + 10 * r + i, looser = 700 + 10 * r + i;
            sql += QStringLiteral("INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (%1, 'W', 7, 71), "
                                  "(%2, 'L', 7, 71);\n")
                       .arg(QString::number(winner), QString::number(looser));
            sql += QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, "
                                  "ResultLost) VALUES (%1, 71, %2, %3, %4, %5, 3, 1);\n")
                       .arg(QString::number(id++), QString::number(-r), QString::number(i), QString::number(winner),
                            QString::number(looser));
            // Losers of rounds -5 and -6 stay out of the expected map; 751 is checked by itself
            // below.
            if (places[r])
                expected[looser] = places[r];
        }
    // The final has no part in the places from 5 on. It is needed for the second half of the test,
    // where places 1 and 2 are given.
    sql += QStringLiteral(
        "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (901, 'F', 7, 71), (902, 'G', 7, 71);\n"
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) "
        "VALUES (99, 71, 101, 1, 901, 902, 3, 0);\n");
    MatchFile file(QStringLiteral("place_dko16"), TOURNEY_KIND_INDIVIDUAL, sql);
    CMatchesAdmin admin(&file.Doc());
    ASSERT_EQ(admin.Placings().CalcMorePositionsDoubleKoSystem(71, true), 1);
    // Collecting all places first lets one comparison show every wrong entry together; a missing
    // place becomes 0, which no expected entry has.
    std::map<long, int> got;
    for (const auto& [entry, place] : expected)
        got[entry] = file.Cell(QStringLiteral("CompPlayers"), entry, QStringLiteral("Rank")).toInt();
    EXPECT_EQ(got, expected);
    // The last two loser rounds are the top places' business.
    EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), 751, QStringLiteral("Rank")), QString());

    // With false the places from 5 on are emptied again and the top places computed, although no
    // earlier call in this test had given them.
    ASSERT_EQ(admin.Placings().CalcMorePositionsDoubleKoSystem(71, false), 1);
    for (const auto& [entry, place] : expected)
        EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), entry, QStringLiteral("Rank")), QString()) << entry;
    // ... and the top places are given again.
    const std::pair<long, QString> top[] = {
        {901, QStringLiteral("1")}, {902, QStringLiteral("2")}, {761, QStringLiteral("3")}, {751, QStringLiteral("4")}};
    for (const auto& [entry, place] : top)
        EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), entry, QStringLiteral("Rank")), place) << entry;
}

}  // namespace

// Placing again what stands placed leaves the file alone (no write lock, no
// commit), so that a view that recomputes before it shows writes nothing; a
// row that differs is still put right.
TEST(Placings, PlacingAgainWhatStandsPlacedCommitsNothing)
{
    struct Case
    {
        const char* name;
        QString sql;
        long subComp;
        int mode;
        long winner;  // 0: the winner of the double elimination's final
    };
    const Case cases[] = {
        {"single elimination of eight with a game for third place", FinishedKo(8, true), 51, PLAY_MODE_KO, 501},
        {"single elimination of sixteen", FinishedKo(16, false), 51, PLAY_MODE_KO, 501},
        {"double elimination of eight", QLatin1String(kDoubleKo8), 21, PLAY_MODE_DOUBLE_KO, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFile file(QStringLiteral("place_again"), TOURNEY_KIND_INDIVIDUAL, c.sql);
        CMatchesAdmin admin(&file.Doc());
        // This field comes without results, unlike the two finished ones, so its games have to be
        // played before there is anything to place.
        if (c.mode == PLAY_MODE_DOUBLE_KO)
            PlayDoubleKo8(admin);
        // The first pass does write; it brings the rows to the state that the second pass must
        // find unchanged.
        ASSERT_EQ(admin.CalcSumOfResults(c.subComp, c.mode), 1);
        // Read after the games are played, since the final 2014 has no entrants before that.
        const long winner = c.winner ? c.winner : file.Game(2014, QStringLiteral("RefID1")).toLong();
        const QString row = file.Cell(QStringLiteral("CompPlayers"), winner, QStringLiteral("GamesOrPointsWon"));
        {
            // The counter lives in a block of its own, so that it covers the repeated pass and is
            // gone before the repair below, which has to commit.
            zortest::CommitCounter commits(file.Doc().GetDatabase());
            EXPECT_EQ(admin.CalcSumOfResults(c.subComp, c.mode), 1);
            EXPECT_EQ(commits.Commits(), 0);
        }
        // Spoils the rank and one sum of the winner behind the document's back. The next pass has
        // to compare with the row as it stands in the file, not with what it wrote earlier, or the
        // damage would remain.
        file.Sql(QStringLiteral("UPDATE CompPlayers SET Rank = 7, GamesOrPointsWon = 0 WHERE ID = %1").arg(winner));
        EXPECT_EQ(admin.CalcSumOfResults(c.subComp, c.mode), 1);
        EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), winner, QStringLiteral("Rank")), QStringLiteral("1"));
        EXPECT_EQ(file.Cell(QStringLiteral("CompPlayers"), winner, QStringLiteral("GamesOrPointsWon")), row);
    }
}
