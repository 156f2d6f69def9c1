// The Swiss field on a tournament file: round counts, the games of a round
// with byes and forfeits, the rows of later rounds, stopping a stage, a
// stage played through round by round, and the first rounds built from a
// group stage's results.

#include "DrawTestUtil.h"

#include "drawfields/SwissRoundCounts.h"
#include "drawfields/SwissTakeOver.h"
#include "drawfields/SwitzerField.h"
#include "foundation/vocab/UpdateHints.h"
#include "progress/MatchesAdminEx.h"
#include "port/StringTable.h"
#include "runtime/Random.h"
#include "stringids/swiss.h"

#include <QSet>
#include "support/ChangeSpy.h"

using namespace drawtest;
using namespace zor::draw;
using zortest::Expect;

namespace swissfieldtest {

// One row of Games with its nulls turned into plain numbers. A won value below 0 is an open game,
// ref2 = 0 beside a set ref1 is a bye, and both refs 0 mark a row whose pairing has not been drawn
// yet.
struct Game
{
    long id = 0;
    int round = 0;
    int matchNum = 0;
    long ref1 = 0;  // 0 for null
    long ref2 = 0;
    int won = -1;  // -1 for null
    int lost = -1;
    // Read from OnlyForTourney, which the field sets for games decided because an entrant gave up.
    bool forfeit = false;
    // Read from ResultTakenOver: the result was copied from the group stage and not played in this
    // one.
    bool takenOver = false;
};

// Fetches all games as one text, with rows split by spaces and values by colons, for example
// "7:1:2:3:4:3:1:0:0" for game 7, round 1, match 2, entries 3 and 4, result 3:1. This works
// because every value is a number. The inner SELECT sorts, so the list comes by round and then by
// match number.
QList<Game> GamesOf(const QString& path, long subComp)
{
    const QString text = zortest::QueryRawText(
        path, QStringLiteral("SELECT group_concat(x, ' ') FROM (SELECT ID || ':' || Round || ':' || MatchNum || ':' || "
                             "IFNULL(RefID1, 0) || ':' || IFNULL(RefID2, 0) || ':' || IFNULL(ResultWon, -1) || ':' || "
                             "IFNULL(ResultLost, -1) || ':' || IFNULL(OnlyForTourney, 0) || ':' || "
                             "IFNULL(ResultTakenOver, 0) AS x FROM Games WHERE SubCompID = %1 "
                             "ORDER BY Round, MatchNum)")
                  .arg(subComp));
    QList<Game> out;
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList f = item.split(u':');
        // The values are placed by position, so the order of the SELECT's columns, of these
        // indexes and of the members of Game must change together.
        out.append({f[0].toLong(), f[1].toInt(), f[2].toInt(), f[3].toLong(), f[4].toLong(), f[5].toInt(), f[6].toInt(),
                    f[7].toInt() != 0, f[8].toInt() != 0});
    }
    return out;
}

// Keeps the order of the input, so index 0 is the round's first match when the list comes from
// GamesOf. A round without rows gives an empty list.
QList<Game> RoundOf(const QList<Game>& games, int round)
{
    QList<Game> out;
    for (const Game& g : games)
        if (g.round == round)
            out.append(g);
    return out;
}

// n entrants of competition 1 as a Swiss stage, each of its own club.
DrawFile SwissFile(int n, int winSets = 3, const QString& roundCnt = QStringLiteral("NULL"))
{
    DrawFile f;
    for (int i = 1; i <= n; ++i) {
        f.Club(i, QString(), QString());
        f.Entrant(i, i);
    }
    // The round count is put in as SQL text and not as a number, which lets a caller pass NULL for
    // a competition where no count was ever stored.
    f.Sql(QStringLiteral(
              "UPDATE Competitions SET PlayMode = 3, ParticipCnt = %1, WinSets = %2, RoundCnt = %3 WHERE ID = 1;\n")
              .arg(QString::number(n), QString::number(winSets), roundCnt));
    return f;
}

// Round 1 with entrants 1..n in positions 1..n (byes after them), stored.
long WriteFirstRound(CSwitzerField& field, int n)
{
    // Every failure on the way returns 0, and the callers assert a result above 0.
    if (!field.Open(1, nullptr))
        return 0;
    // Game k takes positions 2k and 2k+1 counted from 0, so this order gives 1-2, 3-4 and so on.
    // With an odd n the last entrant stands beside a joker and gets the bye.
    for (int i = 1; i <= n; ++i)
        field.SetPosition(i - 1, i, 0, 0);
    field.FillEmptyWithJokers();
    if (!field.SavePositionsChecked())
        return 0;
    // The spy starts after the positions are saved, so it hears only what CreateMatches announces.
    // A round that is written without the hint for games counts as a failure here too.
    zortest::ChangeSpy spy(field.Document()->GetDatabase());
    if (!field.CreateMatches() || !(spy.Words() & ::hint::Games))
        return 0;
    return field.GetSubCompetition();
}

// The first round written by a field that is closed again, as when the
// stage is drawn; later rounds go through the static entry.
long WriteFirstRoundAndClose(CZorDoc* doc, int n)
{
    CSwitzerField field(doc);
    return WriteFirstRound(field, n);
}

// Pairs already met in the stage's earlier rounds: none may meet twice.
struct SwissPairsMet
{
    QSet<std::pair<long, long>> met;
    void Note(const Game& g, int round)
    {
        // The smaller ID comes first, so 3-1 and 1-3 are the same pair. A bye would be noted as a
        // meeting with 0, so a second bye of the same entrant would be reported as well.
        const std::pair<long, long> key{std::min(g.ref1, g.ref2), std::max(g.ref1, g.ref2)};
        EXPECT_FALSE(met.contains(key)) << g.ref1 << "-" << g.ref2 << " again in round " << round;
        met.insert(key);
    }
};

// Every open game with two sides: the lower entry ID wins, or at random.
void PlayRound(const QString& path, long subComp, int round, bool random)
{
    for (const Game& g : RoundOf(GamesOf(path, subComp), round)) {
        // Rows without two sides are passed over, and so are games that already have a result.
        // This keeps byes, forfeits and taken-over results as they are, even when the round holds
        // only a few open games.
        if (g.ref1 <= 0 || g.ref2 <= 0 || g.won >= 0)
            continue;
        // The random way takes one number per open game from the shared generator, so a test that
        // uses it sets the seed first to get the same results on each run.
        const bool first = random ? zor::Rand() % 2 : g.ref1 < g.ref2;
        zortest::ExecRaw(
            path, QStringLiteral("UPDATE Games SET ResultWon = %1, ResultLost = %2 WHERE ID = %3;")
                      .arg(QString::number(first ? 3 : 1), QString::number(first ? 1 : 3), QString::number(g.id)));
    }
}

class SwitzerFieldTest : public DrawTest
{};

TEST_F(SwitzerFieldTest, TheStagesRowIsWrittenAsAnEliminationStagesRow)
{
    // The main row is the one without first place; its name follows the
    // placement games; winners 4; an earlier group draw goes; the
    // competition's status is emptied.
    const struct
    {
        const char* name;
        // SQL run on the open document's file before the field is opened. It may be empty, and
        // otherwise must end with a semicolon because another statement is appended to it.
        const char* before;
        QString row;  // name/entrants/winners/rounds of the row without first place
    } cases[] = {
        {"a first draw", "", QStringLiteral("Schweizer System/6/4/5")},
        {"places played out", "UPDATE Competitions SET MatchesForRanks = 1 WHERE ID = 1;",
         QStringLiteral("1.-6. Platz/6/4/5")},
        {"a placement row first by ID",
         "INSERT INTO SubCompetitions (ID, Name, CompID, FirstPlace, ParticipCnt) VALUES (5, 'Platz 5', 1, 5, 2);",
         QStringLiteral("Schweizer System/6/4/5")},
        {"drawn as groups before",
         "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt) VALUES (5, 'Gruppe 1', 1, 1, 6);",
         QStringLiteral("Schweizer System/6/4/5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path = zortest::NewTournamentFile();
        auto doc = OpenWith(SwissFile(6, 3, QStringLiteral("5")));
        ASSERT_TRUE(doc);
        // The status is set to 2 first, so the null expected at the end can only come from saving
        // the positions.
        zortest::ExecRaw(path, QString::fromUtf8(c.before) + QStringLiteral("UPDATE Competitions SET Status = 2;"));
        CSwitzerField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        // Six entrants fill all six positions, so no jokers are needed before saving.
        for (int i = 1; i <= 6; ++i)
            field.SetPosition(i - 1, i, 0, 0);
        ASSERT_TRUE(field.SavePositionsChecked());
        // The row is found by its missing first place. An old group row has none either, so it
        // would turn up here beside the main row if saving the positions left it in the file.
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Name || '/' || ParticipCnt || '/' || WinnerCnt || "
                                                             "'/' || IfNull(RoundCnt, '-') FROM SubCompetitions "
                                                             "WHERE FirstPlace IS NULL")),
                  c.row);
        // The placement row in the third case has ID 5 and was there first; the field must still
        // point at the main row and not simply at the competition's first one.
        EXPECT_EQ(
            field.GetSubCompetition(),
            zortest::QueryRawInt(path, QStringLiteral("SELECT ID FROM SubCompetitions WHERE FirstPlace IS NULL")));
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM SubCompetitions WHERE GroupNum IS "
                                                            "NOT NULL")),
                  0);
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT IfNull(Status, '-') FROM Competitions")),
                  QStringLiteral("-"));
        doc.reset();
    }
}

TEST_F(SwitzerFieldTest, DefaultRoundCounts)
{
    // In the smallest fields the count lets everybody meet everybody: 4 entrants need 3 rounds, 5
    // need 5 because one sits out each time, 6 need 5. From 8 on it stays below that. 128 and 129
    // stand on the two sides of a jump from 9 rounds down to 2.
    const struct
    {
        int n;
        int rounds;
    } cases[] = {{4, 3}, {5, 5}, {6, 5}, {8, 5}, {16, 6}, {40, 8}, {128, 9}, {129, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(zor::swiss::DefaultRoundCount(c.n), c.rounds) << c.n;
}

TEST_F(SwitzerFieldTest, TheDefaultIsWrittenOnlyWhereNoCountWasStored)
{
    // Six entrants have a default of 5. A null count returns 5 and is filled in, a stored 0 also
    // returns 5 but stays 0 in the file, and a stored 7 is returned and kept.
    const struct
    {
        const char* stored;
        int result;
        int afterwards;  // -1 for null
    } cases[] = {{"NULL", 5, 5}, {"0", 5, 0}, {"7", 7, 7}};
    for (const auto& c : cases) {
        auto doc = OpenWith(SwissFile(6, 3, QString::fromLatin1(c.stored)));
        ASSERT_TRUE(doc);
        CSwitzerField field(doc.get());
        // This call reads and writes: the column checked next is its side effect.
        EXPECT_EQ(field.DetermineRoundCount(1, 0), c.result) << c.stored;
        EXPECT_EQ(
            zortest::QueryRawInt(path, QStringLiteral("SELECT IFNULL(RoundCnt, -1) FROM Competitions WHERE ID = 1")),
            c.afterwards)
            << c.stored;
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(SwitzerFieldTest, ARoundCountBelowTheCurrentRoundFinishesAStartedStage)
{
    // The stage stands at round 2 after its first round was played.
    const struct
    {
        // With the stage at round 2, a count of 1 lies below it and both statuses become 1,
        // finished. A count of 2 is still enough for the current round, so the statuses stay at 2,
        // and 7 only changes the two round counts.
        int count;
        bool started;
        const char* statuses;  // competition, sub-competition, RoundCnt of both
    } cases[] = {
        {1, true, "1 1 1 1"},
        {2, true, "2 2 2 2"},
        {7, true, "2 2 7 7"},
        {1, false, "- - 1 1"},  // a stage not started keeps no status
    };
    for (const auto& c : cases) {
        auto doc = OpenWith(SwissFile(6));
        ASSERT_TRUE(doc);
        CSwitzerField field(doc.get());
        const long subComp = WriteFirstRound(field, 6);
        ASSERT_GT(subComp, 0);
        PlayRound(path, subComp, 1, false);
        // Writing the first round starts the stage, so the case that was not started is made by
        // emptying both statuses afterwards. The games stay in the file.
        if (!c.started)
            zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET Status = NULL;"
                                                  "UPDATE SubCompetitions SET Status = NULL;"));
        // Only the field's own position moves; no game of round 2 is paired. SetRoundCount
        // compares its new count with this round.
        field.SetCurrentRound(2);
        field.SetRoundCount(c.count, 0, 0);
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT IFNULL(c.Status, '-') || ' ' || IFNULL(s.Status, "
                                                             "'-') || ' ' || c.RoundCnt || ' ' || s.RoundCnt FROM "
                                                             "Competitions c JOIN SubCompetitions s ON s.CompID = c.ID "
                                                             "WHERE c.ID = 1")),
                  QString::fromLatin1(c.statuses))
            << c.count << (c.started ? " started" : "");
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(SwitzerFieldTest, AnOddFieldGivesAByeWonWithTheCompetitionsWinningSets)
{
    // Opened for its sub-competition (the road of match progress), the
    // field scores the competition's 4 winning sets, not an initial 3.
    auto doc = OpenWith(SwissFile(5, 4));
    ASSERT_TRUE(doc);
    long subComp = 0;
    {
        // The first field lives only in this block. The second one below must learn the winning
        // sets from the file, through OpenSubCompetition, and cannot inherit them.
        CSwitzerField field(doc.get());
        subComp = WriteFirstRound(field, 5);
        ASSERT_GT(subComp, 0);
        EXPECT_EQ(field.GetPosCount(), 6);
    }
    CSwitzerField field(doc.get());
    ASSERT_TRUE(field.OpenSubCompetition(1, subComp, nullptr));
    field.SetCurrentRound(1);
    // Round 1 is written a second time from its stored positions. The pairings are the same, so
    // the rows are kept and only the second field's scoring of the bye is put to the test.
    ASSERT_TRUE(field.CreateMatches());
    const QList<Game> first = RoundOf(GamesOf(path, subComp), 1);
    // Five entrants on six positions make 1-2, 3-4 and 5 with the bye, which is therefore the game
    // at index 2.
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[2].ref1, 5);
    EXPECT_EQ(first[2].ref2, 0) << "a bye game has no second side";
    EXPECT_EQ(first[2].won, 4);
    EXPECT_EQ(first[2].lost, 0);
    EXPECT_EQ(first[0].won, -1) << "a real game stays open";
    // Empty rows for rounds 2..5.
    const QList<Game> all = GamesOf(path, subComp);
    // No round count was stored, so the default for five entrants applies: 5 rounds of 3 games, 15
    // rows, all made when the first round is written.
    EXPECT_EQ(all.size(), 5 * 3);
    for (const Game& g : all)
        if (g.round > 1) {
            EXPECT_TRUE(g.ref1 == 0 && g.ref2 == 0 && g.won < 0) << g.round << "/" << g.matchNum;
        }
}

TEST_F(SwitzerFieldTest, GamesOfEntrantsWhoGaveUpAreForfeits)
{
    auto doc = OpenWith(SwissFile(6));
    ASSERT_TRUE(doc);
    CSwitzerField field(doc.get());
    const long subComp = WriteFirstRound(field, 6);
    ASSERT_GT(subComp, 0);
    PlayRound(path, subComp, 1, false);
    // Flags are stored as -1 for yes in this file; the queries of these tests ask for <> 0 and not
    // for 1.
    zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET HasGivenUp = -1 WHERE ID IN (3, 5, 6);"));
    // Round 2: 1-3 (3 gave up), 2-4 (played), 5-6 (both gave up).
    field.SetCurrentRound(2);
    // The positions still hold round 1, so they are made anew for round 2 before the pairs 1-3,
    // 2-4 and 5-6 are set. The pair 5-6 also met in round 1: CreateMatches writes it all the same,
    // since the test for repeats is a call of its own.
    field.CreatePositions(6);
    for (int i = 0; i < 6; ++i)
        field.SetPosition(i, QList<long>{1, 3, 2, 4, 5, 6}[i], 0, 0);
    ASSERT_TRUE(field.CreateMatches());
    const QList<Game> second = RoundOf(GamesOf(path, subComp), 2);
    ASSERT_EQ(second.size(), 3);
    // One side gave up: the other wins with the full three winning sets. Nobody gave up: the game
    // stays open. Both gave up: 0:0, closed for both, and marked as a forfeit like the first.
    const struct
    {
        int won, lost;
        bool forfeit;
    } expected[] = {{3, 0, true}, {-1, -1, false}, {0, 0, true}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(second[k].won, expected[k].won) << k;
        EXPECT_EQ(second[k].lost, expected[k].lost) << k;
        EXPECT_EQ(second[k].forfeit, expected[k].forfeit) << k;
    }
}

TEST_F(SwitzerFieldTest, ARepeatedPairingCannotBeStored)
{
    auto doc = OpenWith(SwissFile(4));
    ASSERT_TRUE(doc);
    CSwitzerField field(doc.get());
    ASSERT_GT(WriteFirstRound(field, 4), 0);
    field.SetCurrentRound(2);
    field.CreatePositions(4);
    // 2-1 is round 1's first game with its sides changed, so the test for repeats must not depend
    // on who is side 1. The pair 3-4 is a repeat as well.
    for (int i = 0; i < 4; ++i)
        field.SetPosition(i, QList<long>{2, 1, 3, 4}[i], 0, 0);
    ui.ExpectBox(Expect::Id(IDS_SWISS_REPEATED));
    EXPECT_FALSE(field.RoundGames().CheckRepeatedPairings(true));
    ASSERT_FALSE(ui.Texts().isEmpty());
    // The message has to tell the user who met and when, so the text is searched for an entrant's
    // name and for the round.
    EXPECT_TRUE(ui.Texts().last().contains(QStringLiteral("P2")) &&
                ui.Texts().last().contains(QStringLiteral("Runde 1")))
        << ui.Texts().last().toStdString();
    // Exchanging the middle two positions gives 2-3 and 1-4, two pairs that round 1 did not have,
    // and no further box is expected.
    field.SetPosition(1, 3, 0, 0);
    field.SetPosition(2, 1, 0, 0);
    EXPECT_TRUE(field.RoundGames().CheckRepeatedPairings(true));
}

// A round written again over a played game of it: a pairing that keeps the
// game is written, one that would replace it writes nothing of the round.
TEST_F(SwitzerFieldTest, APlayedGameOfADrawnRoundIsNeverClearedByAnotherPairing)
{
    auto doc = OpenWith(SwissFile(4));
    ASSERT_TRUE(doc);
    CSwitzerField field(doc.get());
    const long sub = WriteFirstRound(field, 4);
    ASSERT_GT(sub, 0);
    PlayRound(path, sub, 1, false);
    // Round 2 drawn as 1-3, 2-4 and its first game played.
    field.SetCurrentRound(2);
    field.CreatePositions(4);
    for (int i = 0; i < 4; ++i)
        field.SetPosition(i, QList<long>{1, 3, 2, 4}[i], 0, 0);
    ASSERT_TRUE(field.CreateMatches());
    // The ID of 1-3, the round's first game. Only this one gets a result; 2-4 stays open and may
    // still be paired differently.
    const long played = RoundOf(GamesOf(path, sub), 2).at(0).id;
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 2 WHERE ID = %1").arg(played));

    struct Case
    {
        const char* what;
        QList<long> places;
        bool written;
    };
    // The two cases build on each other, with the same file and field. The first keeps 1-3 and
    // turns the open game into 4-2, which is written. The second would break up 1-3, so the whole
    // round is refused and 4-2 must still be there.
    for (const Case& c :
         {Case{"the played game kept", {1, 3, 4, 2}, true}, Case{"the played game replaced", {1, 4, 2, 3}, false}}) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 4; ++i)
            field.SetPosition(i, c.places[i], 0, 0);
        // Only the refused round brings a message; a box in the other case would be unexpected.
        if (!c.written)
            ui.ExpectBox(Expect::Id(IDS_SWISS_ROUND_HAS_RESULTS));
        EXPECT_EQ(field.CreateMatches(), c.written);
        const QList<Game> now = RoundOf(GamesOf(path, sub), 2);
        ASSERT_EQ(now.size(), 2);
        EXPECT_EQ(now[0].ref1, 1);
        EXPECT_EQ(now[0].ref2, 3);
        EXPECT_EQ(now[0].won, 3) << "the played result stays";
        EXPECT_EQ(now[0].lost, 2);
        EXPECT_EQ(now[1].ref1, 4) << "the second game as the first case wrote it";
    }
}

TEST_F(SwitzerFieldTest, StoppingAfterThePreviousRoundDropsTheLaterRows)
{
    // Both codes end the stage in the same way in the file. The difference is the message:
    // kSwissNoNewRound tells the user after which round play stops, kSwissStageEnded says nothing
    // more.
    for (const int code : {kSwissNoNewRound, kSwissStageEnded}) {
        auto doc = OpenWith(SwissFile(8, 3, QStringLiteral("5")));
        ASSERT_TRUE(doc);
        CSwitzerField field(doc.get());
        const long subComp = WriteFirstRound(field, 8);
        ASSERT_GT(subComp, 0);
        PlayRound(path, subComp, 1, false);
        field.SetCurrentRound(2);
        if (code == kSwissNoNewRound)
            ui.ExpectBox(Expect::Text(zor::FormatString(IDS_SWISS_STOP_AFTER, 1)));
        EXPECT_EQ(field.StopAfterPreviousRound(code, subComp), 1);
        const QList<Game> games = GamesOf(path, subComp);
        // Eight entrants and five rounds gave 20 rows. The four games of round 1 remain, and the
        // 16 empty rows of rounds 2 to 5 are gone.
        EXPECT_EQ(games.size(), 4) << code;
        for (const Game& g : games)
            EXPECT_EQ(g.round, 1);
        // The stored count drops from 5 to 1 with the rows, so the stage no longer waits for
        // rounds that will not be drawn.
        EXPECT_EQ(zortest::QueryRawInt(
                      path, QStringLiteral("SELECT RoundCnt FROM SubCompetitions WHERE ID = %1").arg(subComp)),
                  1);
        EXPECT_EQ(
            zortest::QueryRawInt(path, QStringLiteral("SELECT Status FROM SubCompetitions WHERE ID = %1").arg(subComp)),
            1)
            << "all games played: finished";
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(SwitzerFieldTest, CurrentAndFirstOpenRound)
{
    auto doc = OpenWith(SwissFile(4));
    ASSERT_TRUE(doc);
    CSwitzerField field(doc.get());
    EXPECT_EQ(field.GetFirstOpenRound(1, 0), 0) << "no games";
    const long subComp = WriteFirstRound(field, 4);
    ASSERT_GT(subComp, 0);
    // The last argument allows the step to the next round, but only once the current one is fully
    // played. With open games in round 1 the answer is still 1; after PlayRound it is 1 without
    // the step and 2 with it.
    EXPECT_EQ(field.DetermineCurrentRound(1, subComp, true), 1);
    EXPECT_EQ(field.GetFirstOpenRound(1, subComp), 1);
    PlayRound(path, subComp, 1, false);
    EXPECT_EQ(field.DetermineCurrentRound(1, subComp, false), 1);
    EXPECT_EQ(field.DetermineCurrentRound(1, subComp, true), 2);
    // A row counts as open as soon as it has no result, even if no entrant stands in it yet.
    EXPECT_EQ(field.GetFirstOpenRound(1, subComp), 2) << "the empty rows of round 2";
}

// A stage of 10 entrants played through by the entry that match progress
// uses: every round pairs everybody, nobody meets twice, and the stage ends
// after the last round.
TEST_F(SwitzerFieldTest, AStagePlayedThroughRoundByRound)
{
    // A fixed seed makes the random winners, and with them the standings and later pairings, the
    // same on each run.
    zor::SRand(99);
    auto doc = OpenWith(SwissFile(10, 3, QStringLiteral("5")));
    ASSERT_TRUE(doc);
    const long subComp = WriteFirstRoundAndClose(doc.get(), 10);
    ASSERT_GT(subComp, 0);
    SwissPairsMet met;
    for (int round = 1; round <= 5; ++round) {
        if (round > 1) {
            // A new spy for each round, so that its list of commits holds only this draw's. One
            // entry means that the pairings reach listeners as a single change and not game by
            // game.
            zortest::ChangeSpy spy(doc->GetDatabase());
            ASSERT_EQ(CSwitzerField::DrawAndStoreNextRound(doc.get(), subComp), kSwissDrawn) << round;
            EXPECT_EQ(spy.committed.size(), 1) << "the round is announced once";
            EXPECT_TRUE(spy.Words() & ::hint::Games);
        }
        const QList<Game> games = RoundOf(GamesOf(path, subComp), round);
        ASSERT_EQ(games.size(), 5) << round;
        // Asked while the round's games are still open, the entry must do nothing. The loop then
        // goes on with the games read before, and the next pass finds its round not yet drawn.
        EXPECT_EQ(CSwitzerField::DrawAndStoreNextRound(doc.get(), subComp), kSwissNothingToDraw)
            << "round " << round << " is still being played";
        // Ten different IDs in five games mean that each entrant plays exactly once. A doubled
        // entrant or an empty side would make the set smaller or leave somebody out.
        QSet<long> busy;
        for (const Game& g : games) {
            busy << g.ref1 << g.ref2;
            met.Note(g, round);
        }
        EXPECT_EQ(busy.size(), 10) << round;
        PlayRound(path, subComp, round, true);
    }
    // All five rounds are played now, so the same answer has another reason than inside the loop:
    // no further round is planned.
    EXPECT_EQ(CSwitzerField::DrawAndStoreNextRound(doc.get(), subComp), kSwissNothingToDraw)
        << "the stage is at its last round";
}

// The road of a result: match progress stores each result in one
// transaction, says when the round is complete and then draws the next one
// through the Swiss field.
TEST_F(SwitzerFieldTest, MatchProgressDrawsTheNextRoundAfterTheLastResult)
{
    zor::SRand(7);
    auto doc = OpenWith(SwissFile(6, 3, QStringLiteral("3")));
    ASSERT_TRUE(doc);
    const long subComp = WriteFirstRoundAndClose(doc.get(), 6);
    ASSERT_GT(subComp, 0);
    SwissPairsMet met;
    for (int round = 1; round <= 3; ++round) {
        const QList<Game> games = RoundOf(GamesOf(path, subComp), round);
        ASSERT_EQ(games.size(), 3) << round;
        // StoreResult reports through this value whether a round is to be drawn. It must stay 0
        // after the first and second result and become 1 with the third.
        int due = 0;
        for (const Game& g : games) {
            ASSERT_GT(g.ref1, 0) << round;
            ASSERT_GT(g.ref2, 0) << round;
            met.Note(g, round);
            EXPECT_EQ(due, 0) << "due before the round's last result";
            CMatchesAdmin::ResultInput result;
            result.won = 3;
            result.lost = 1;
            // The sets end 11:5, 5:11, 11:7 and 11:9, which is three won and one lost and so
            // agrees with the 3:1 given as the total.
            const int sets[4][2] = {{11, 5}, {5, 11}, {11, 7}, {11, 9}};
            for (int i = 0; i < 4; ++i) {
                result.setWon[i] = sets[i][0];
                result.setLost[i] = sets[i][1];
            }
            CMatchesAdminEx admin(doc.get());
            ASSERT_EQ(admin.StoreResult(g.id, result, &due), CMatchesAdmin::EnterOutcome::Stored);
        }
        // Round 3 is the last of the stage, so nothing is drawn after it. For the others,
        // DrawNextSwissRound finds the stage through one of the completed round's games.
        if (round < 3) {
            ASSERT_EQ(due, 1) << round;
            CMatchesAdminEx admin(doc.get());
            zortest::ChangeSpy spy(doc->GetDatabase());
            EXPECT_EQ(admin.DrawNextSwissRound(games.last().id), 1) << round;
            EXPECT_TRUE(spy.Words() & ::hint::Games) << round;
        }
    }
    EXPECT_EQ(RoundOf(GamesOf(path, subComp), 3).size(), 3);
}

// Entrants 1..n placed in the groups of three of competition 1 (sub-competitions
// 11, 12, ...; rank = place in the group) and entered in competition 2 with the
// group and place they come from. table: CompPlayers or CompTeams.
QString GroupPlacesSql(int n, const char* table, char namePrefix)
{
    QString sql;
    for (int i = 1; i <= n; ++i) {
        // Entrant 5 gives group (5 - 1) / 3 + 1 = 2 and rank (5 - 1) % 3 + 1 = 2. His row in
        // competition 1 moves to sub-competition 12 with rank 2, and his entry in competition 2
        // gets ID 105 with group 2 and place 2 as its origin.
        const int group = (i - 1) / 3 + 1;
        const int rank = (i - 1) % 3 + 1;
        sql += QStringLiteral("UPDATE %1 SET SubCompID = %2, Rank = %3, Position = %3 WHERE ID = %4;\n")
                   .arg(QString::fromLatin1(table), QString::number(10 + group), QString::number(rank),
                        QString::number(i));
        // PartID1 holds the entrant's number without the 100, so the new entry can be traced back
        // to the one in the group stage although the two have different IDs.
        sql += QStringLiteral("INSERT INTO %1 (ID, Name, PartID1, CompID, Present, OnWaitingList, PrevGroupNum, "
                              "PrevGroupRank) VALUES (%2, '%3%4', %4, 2, -1, 0, %5, %6);\n")
                   .arg(QString::fromLatin1(table), QString::number(100 + i), QString(QChar::fromLatin1(namePrefix)),
                        QString::number(i), QString::number(group), QString::number(rank));
    }
    return sql;
}

// Group stage (competition 1, two groups of three, results stored) feeding
// the Swiss stage (competition 2) with its results.
DrawFile TakeOverFile(int groups = 2)
{
    // Groups of three are fixed here: the entry IDs, the ranks and the list of games below all
    // count in steps of three.
    const int n = 3 * groups;
    DrawFile f;
    f.Club(1, QString(), QString());
    for (int i = 1; i <= n; ++i)
        f.Entrant(i, 1);
    // TakeOverResults and NextCompID together make competition 1 hand its results on to
    // competition 2. The Swiss stage has 4 winning sets, a number that none of the group games
    // has, so a 4 in a result can only have been scored in the new stage.
    QString sql = QStringLiteral("UPDATE Competitions SET PlayMode = 1, GroupCnt = %1, TakeOverResults = -1, "
                                 "ParticipCnt = %2 WHERE ID = 1;\n"
                                 "INSERT INTO Competitions (ID, Name, CompType, PlayMode, WinSets, ParticipCnt) "
                                 "VALUES (2, 'Endrunde', 0, 3, 4, %2);\n"
                                 "UPDATE Competitions SET NextCompID = 2 WHERE ID = 1;\n")
                      .arg(QString::number(groups), QString::number(n));
    for (int g = 1; g <= groups; ++g)
        sql += QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt) "
                              "VALUES (%1, 'Gruppe', 1, %2, 3, 3);\n")
                   .arg(QString::number(10 + g), QString::number(g));
    // Entries 1-3 in group 1, 4-6 in group 2 ..., rank = place in the group.
    sql += GroupPlacesSql(n, "CompPlayers", 'P');
    // Group games; 2-1 is stored the other way round (2 won 3:1 as side 1).
    int id = 500;
    // Group index g = 1 gives a = 4, b = 5, c = 6 in sub-competition 12. The places come from
    // GroupPlacesSql and are not worked out from these results: b wins both its games and still
    // holds place 2.
    for (int g = 0; g < groups; ++g) {
        const int a = 3 * g + 1, b = 3 * g + 2, c = 3 * g + 3;
        const QList<std::tuple<int, int, int, int>> games{{b, a, 3, 1}, {a, c, 3, 0}, {b, c, 3, 2}};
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

// The qualifiers of a take-over file into the Swiss stage, round 1 written.
long TakeOver(CZorDoc* doc, int entrants)
{
    CSwitzerField field(doc);
    // The position count is the number of entrants rounded up to an even one: 9 gives (9 + 1) / 2
    // * 2 = 10, and 6 stays 6.
    if (!field.Open(2, nullptr) || field.GetPosCount() != (entrants + 1) / 2 * 2)
        return 0;
    // Entries 101 onwards follow each other group by group. With nine entrants the tenth position
    // stays empty; it belongs to the bye.
    for (int i = 0; i < entrants; ++i)
        field.SetPosition(i, 101 + i, 0, 0);
    if (!field.SavePositionsChecked())
        return 0;
    // No separate call starts the take-over: CreateMatches on the first round also writes the
    // further rounds that the group results fill.
    return field.CreateMatches() ? field.GetSubCompetition() : 0;
}

TEST_F(SwitzerFieldTest, ThreeGroupsOfThreeRotateTheByeOverTheLeftOvers)
{
    // Each round leaves one qualifier of each group free: the bye goes to
    // the middle one in round 1, the last in round 2, the first in round 3
    // (groups in list order), each won with the stage's 4 winning sets.
    auto doc = OpenWith(TakeOverFile(3));
    ASSERT_TRUE(doc);
    const long subComp = TakeOver(doc.get(), 9);
    ASSERT_GT(subComp, 0);
    const QList<Game> games = GamesOf(path, subComp);
    QList<long> byes;
    QList<long> expectedByes;
    for (int round = 1; round <= 3; ++round) {
        const QList<Game> r = RoundOf(games, round);
        // Nine entrants make five rows: one taken-over game from each of the three groups, one new
        // game between two of the free entrants, and the bye of the third.
        ASSERT_EQ(r.size(), 5) << round;
        QList<long> freeOnes;  // the one of each group without a group game, by group
        QSet<long> inGroupGames;
        for (const Game& g : r)
            if (g.takenOver)
                inGroupGames << g.ref1 << g.ref2;
        // The IDs rise group by group and each group leaves one entrant free, so index 0 of the
        // list is group 1's, index 1 group 2's and index 2 group 3's. The choice below takes the
        // free one of group 2, then 3, then 1.
        for (long id = 101; id <= 109; ++id)
            if (!inGroupGames.contains(id))
                freeOnes << id;
        ASSERT_EQ(freeOnes.size(), 3) << round;
        expectedByes << freeOnes[round == 1 ? 1 : round == 2 ? 2 : 0];
        for (const Game& g : r)
            if (g.ref1 > 0 && g.ref2 == 0) {
                byes << g.ref1;
                EXPECT_EQ(g.won, 4) << round;
                EXPECT_EQ(g.lost, 0) << round;
            }
        EXPECT_TRUE(r.last().ref1 > 0 && r.last().ref2 == 0) << "the bye comes after the pairings, round " << round;
    }
    // One comparison covers three things: each round has exactly one bye, it goes to the expected
    // entrant, and the rounds come in the right order.
    EXPECT_EQ(byes, expectedByes);
}

TEST_F(SwitzerFieldTest, AQualifierWhoGaveUpIsGivenUpAgainInTheTakenOverRounds)
{
    // 104 gave up in the group stage: his new game here is lost as a
    // retirement loses them (priority given, marked as given up), his
    // taken-over game keeps its result.
    auto doc = OpenWith(TakeOverFile());
    ASSERT_TRUE(doc);
    // Entry 104 is the first of group 2 in the new stage. He is marked before the take-over runs,
    // because the forfeits are written together with the rounds.
    zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET HasGivenUp = -1 WHERE ID = 104;"));
    const long subComp = TakeOver(doc.get(), 6);
    ASSERT_GT(subComp, 0);
    // Part of a WHERE clause for the three counts below. In three rounds he has two games from his
    // group and one new one.
    const QString of104 = QStringLiteral("SubCompID = %1 AND (RefID1 = 104 OR RefID2 = 104)").arg(subComp);
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE %1 AND "
                                                        "IfNull(ResultTakenOver, 0) = 0")
                                             .arg(of104)),
              1);
    // Counts his new games that break the rule, so 0 is the good answer. The count of 1 before it
    // matters: without any new game this one would be 0 as well. The CASE is needed because he may
    // stand on either side, losing 0:4 as side 1 or 4:0 as side 2.
    EXPECT_EQ(zortest::QueryRawInt(
                  path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE %1 AND IfNull(ResultTakenOver, 0) = 0 AND NOT "
                                       "(OnlyForTourney <> 0 AND IfNull(Priority, 0) > 0 AND "
                                       "CASE WHEN RefID1 = 104 THEN ResultWon = 0 AND ResultLost = 4 "
                                       "ELSE ResultWon = 4 AND ResultLost = 0 END)")
                            .arg(of104)),
              0)
        << "every new game of his is lost by retirement";
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE %1 AND ResultTakenOver <> 0 "
                                                        "AND IfNull(OnlyForTourney, 0) = 0")
                                             .arg(of104)),
              2)
        << "his taken-over games stay as played";
}

TEST_F(SwitzerFieldTest, TwoGroupsOfThreeGiveThreeRoundsOfTakenOverAndNewGames)
{
    auto doc = OpenWith(TakeOverFile());
    ASSERT_TRUE(doc);
    long subComp = 0;
    {
        CSwitzerField field(doc.get());
        ASSERT_TRUE(field.Open(2, nullptr));
        // Six qualifiers need no joker: in each round the entrant left over by group 1 meets the
        // one left over by group 2.
        ASSERT_EQ(field.GetPosCount(), 6);
        for (int i = 0; i < 6; ++i)
            field.SetPosition(i, 101 + i, 0, 0);
        ASSERT_TRUE(field.SavePositionsChecked());
        ASSERT_TRUE(field.CreateMatches());
        subComp = field.GetSubCompetition();
    }
    const QList<Game> games = GamesOf(path, subComp);
    QSet<std::pair<long, long>> met;
    for (int round = 1; round <= 3; ++round) {
        const QList<Game> r = RoundOf(games, round);
        ASSERT_EQ(r.size(), 3) << round;
        int takenOver = 0;
        QSet<long> busy;
        for (const Game& g : r) {
            takenOver += g.takenOver;
            busy << g.ref1 << g.ref2;
            if (!g.takenOver) {
                // (ID - 101) / 3 gives 0 for 101 to 103 and 1 for 104 to 106, so two different
                // values mean two different groups. Such a game was never played before and must
                // be open.
                EXPECT_NE((g.ref1 - 101) / 3, (g.ref2 - 101) / 3) << "a new game pairs the two groups";
                EXPECT_EQ(g.won, -1);
            }
            const std::pair<long, long> key{std::min(g.ref1, g.ref2), std::max(g.ref1, g.ref2)};
            EXPECT_FALSE(met.contains(key));
            met.insert(key);
        }
        // Each group of three has three games, one for each round. Two groups therefore bring two
        // finished games per round and leave one new game.
        EXPECT_EQ(takenOver, 2) << round;
        EXPECT_EQ(busy.size(), 6) << round;
    }
    // 2 beat 1 3:1 as side 1 there: stored here with the sides as written.
    for (const Game& g : games)
        if (g.takenOver && std::min(g.ref1, g.ref2) == 101 && std::max(g.ref1, g.ref2) == 102) {
            // Whichever side entry 102 now stands on, the three sets must be his and the one set
            // that of entry 101. The test does not fix the side, only that the result went with
            // its entrant.
            EXPECT_EQ(g.ref1 == 102 ? g.won : g.lost, 3);
            EXPECT_EQ(g.ref1 == 102 ? g.lost : g.won, 1);
        }
    EXPECT_TRUE(RoundOf(games, 4).size() == 3 && RoundOf(games, 4)[0].ref1 == 0) << "round 4 is still empty";

    // Only the one new game of each round is still open, so this leaves the taken-over results
    // alone and completes rounds 1 to 3.
    for (int round = 1; round <= 3; ++round)
        PlayRound(path, subComp, round, false);
    CSwitzerField field(doc.get());
    ASSERT_TRUE(field.OpenSubCompetition(2, subComp, nullptr));
    EXPECT_EQ(field.DetermineCurrentRound(2, subComp, true), 4);
    // From round 4 on the stage is drawn like any other Swiss round. The set still holds the nine
    // pairs of the first three rounds, so the draw has to treat taken-over games as meetings too.
    ASSERT_EQ(CSwitzerField::DrawAndStoreNextRound(doc.get(), subComp), kSwissDrawn);
    const QList<Game> fourth = RoundOf(GamesOf(path, subComp), 4);
    ASSERT_EQ(fourth.size(), 3);
    for (const Game& g : fourth) {
        const std::pair<long, long> key{std::min(g.ref1, g.ref2), std::max(g.ref1, g.ref2)};
        EXPECT_FALSE(met.contains(key)) << g.ref1 << "-" << g.ref2;
    }
}

// A team tournament: group stage (competition 1, two groups of three teams,
// play system of three games) whose team matches and their single games are
// taken into the Swiss stage (competition 2).
DrawFile TeamTakeOverFile()
{
    DrawFile f(TOURNEY_KIND_TEAM);
    f.Club(1, QString(), QString());
    for (int i = 1; i <= 6; ++i)
        f.Entrant(i, 1);
    QString sql = QStringLiteral(
        "UPDATE Competitions SET PlayMode = 1, GroupCnt = 2, TakeOverResults = -1, ParticipCnt = 6, "
        "TeamPlaySystem = 10 WHERE ID = 1;\n"
        "INSERT INTO Competitions (ID, Name, CompType, PlayMode, WinSets, ParticipCnt, TeamPlaySystem) "
        "VALUES (2, 'Endrunde', 3, 3, 4, 6, 10);\n"
        "UPDATE Competitions SET NextCompID = 2 WHERE ID = 1;\n"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt) VALUES (11, 'Gruppe', 1, 1, "
        "3, 3);\n"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt) VALUES (12, 'Gruppe', 1, 2, "
        "3, 3);\n");
    sql += GroupPlacesSql(6, "CompTeams", 'T');
    // Per group: b beat a 2:1 as side 1 (sets 7:4, points 100:90), a beat c
    // 2:0, b beat c 2:1; every team match has its three single games.
    int id = 500;
    // Single games and team matches are numbered apart, from 800 and from 500, so a mixed-up ID
    // would not find a row by chance.
    int single = 800;
    for (int g = 0; g < 2; ++g) {
        const int a = 3 * g + 1, b = 3 * g + 2, c = 3 * g + 3;
        const QList<std::tuple<int, int, int, int, int, int, int, int>> matches{
            {b, a, 2, 1, 7, 4, 100, 90}, {a, c, 2, 0, 6, 1, 66, 40}, {b, c, 2, 1, 6, 5, 101, 99}};
        // The line-up IDs are 900 plus the team's number, so b against a in group 1 stores 902 and
        // 901. That shows later whether the line-ups changed sides together with the results.
        for (auto [x, y, w, l, sw, sl, pw, pl] : matches) {
            sql +=
                QStringLiteral("INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, "
                               "ResultLost, SetsWon, SetsLost, SetPtsWon, SetPtsLost, TeamSelectionID1, "
                               "TeamSelectionID2, OnlyForClickTT, OnlyForTourney) VALUES (%1, %2, 1, 1, %3, %4, %5, "
                               "%6, %7, %8, %9, %10, %11, %12, 0, 0);\n")
                    .arg(QString::number(id), QString::number(11 + g), QString::number(x), QString::number(y),
                         QString::number(w), QString::number(l), QString::number(sw), QString::number(sl),
                         QString::number(pw), QString::number(pl), QString::number(900 + x), QString::number(900 + y));
            // Every match gets the same three singles, 3:1, 0:3 and 3:2, whatever its own totals
            // are. They are there to be copied and not to be added up. The match number keeps them
            // in order.
            const QList<std::pair<int, int>> singles{{3, 1}, {0, 3}, {3, 2}};
            for (int k = 0; k < singles.size(); ++k)
                sql += QStringLiteral("INSERT INTO Games (ID, SubCompID, TeamMatchID, Round, MatchNum, ResultWon, "
                                      "ResultLost, OnlyForClickTT, OnlyForTourney) VALUES (%1, %2, %3, 1, %4, %5, %6, "
                                      "0, 0);\n")
                           .arg(QString::number(single++), QString::number(11 + g), QString::number(id),
                                QString::number(k + 1), QString::number(singles[k].first),
                                QString::number(singles[k].second));
            ++id;
        }
    }
    f.Sql(sql);
    return f;
}

TEST_F(SwitzerFieldTest, ATeamStageTakesTheTeamMatchesOverWithTheirSingleGames)
{
    auto doc = OpenWith(TeamTakeOverFile(), COMP_TYPE_TEAM);
    ASSERT_TRUE(doc);
    CSwitzerField field(doc.get());
    ASSERT_TRUE(field.Open(2, nullptr));
    ASSERT_EQ(field.GetPosCount(), 6);
    for (int i = 0; i < 6; ++i)
        field.SetPosition(i, 101 + i, 0, 0);
    ASSERT_TRUE(field.SavePositionsChecked());
    ASSERT_TRUE(field.CreateMatches());
    const long subComp = field.GetSubCompetition();
    ASSERT_GT(subComp, 0);
    auto text = [&](const QString& sql) { return zortest::QueryRawText(path, sql); };
    auto count = [&](const QString& sql) { return zortest::QueryRawInt(path, sql); };
    // As with single players, each of the three rounds holds one finished match from either group
    // and one new match between the groups.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TeamMatches WHERE SubCompID = %1 AND Round = %2 AND "
                                       "ResultTakenOver <> 0")
                            .arg(QString::number(subComp), QString::number(round))),
                  2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TeamMatches WHERE SubCompID = %1 AND Round = %2 AND "
                                       "IfNull(ResultTakenOver, 0) = 0 AND RefID1 IS NOT NULL AND RefID2 IS NOT NULL")
                            .arg(QString::number(subComp), QString::number(round))),
                  1);
    }
    // Team 2 beat team 1 as side 1 there; here team 1 is side 1: every won
    // value changes places with its lost value, the line-ups too.
    const QString match =
        QStringLiteral("(SELECT ID FROM TeamMatches WHERE SubCompID = %1 AND RefID1 = 101 AND RefID2 = 102)")
            .arg(subComp);
    // Stored there as 2:1, sets 7:4, points 100:90 and line-ups 902/901. Turned round this gives
    // 1:2, 4:7, 90:100 and 901/902; one pair left unturned would give a win to the wrong team.
    EXPECT_EQ(
        text(QStringLiteral("SELECT ResultWon || ':' || ResultLost || ' ' || SetsWon || ':' || SetsLost || ' ' || "
                            "SetPtsWon || ':' || SetPtsLost || ' ' || TeamSelectionID1 || '/' || TeamSelectionID2 "
                            "FROM TeamMatches WHERE ID = %1")
                 .arg(match)),
        QStringLiteral("1:2 4:7 90:100 901/902"));
    // The singles turn with their match: 3:1, 0:3, 3:2 become 1:3, 3:0, 2:3. The 1 at the end of
    // each item shows that the single game itself is marked as taken over, not just the team
    // match.
    EXPECT_EQ(
        text(QStringLiteral("SELECT group_concat(ResultWon || ':' || ResultLost || ':' || (ResultTakenOver <> 0), ' ') "
                            "FROM (SELECT * FROM Games WHERE TeamMatchID = %1 ORDER BY MatchNum)")
                 .arg(match)),
        QStringLiteral("1:3:1 3:0:1 2:3:1"));
    // Team 1 beat team 3 as side 1 there: copied as it was.
    EXPECT_EQ(
        text(QStringLiteral("SELECT group_concat(ResultWon || ':' || ResultLost, ' ') FROM (SELECT * FROM Games "
                            "WHERE TeamMatchID = (SELECT ID FROM TeamMatches WHERE SubCompID = %1 AND RefID1 = 101 "
                            "AND RefID2 = 103) ORDER BY MatchNum)")
                 .arg(subComp)),
        QStringLiteral("3:1 0:3 3:2"));

    // Three group rounds were carried over. Round 4 has only empty rows, so nothing in it is taken
    // over.
    for (const auto& [round, taken] : {std::pair{1, true}, {2, true}, {3, true}, {4, false}})
        EXPECT_EQ(field.HasTakenOverResults(2, round), taken) << round;
    EXPECT_FALSE(field.HasTakenOverResults(1, 1)) << "the group stage's own games are not taken over";
}

TEST_F(SwitzerFieldTest, ThePositionListShowsTheSeedingPlaceInRoundOneAndTheRankInTheLast)
{
    auto doc = OpenWith(SwissFile(4, 3, QStringLiteral("3")));
    ASSERT_TRUE(doc);
    const long subComp = [&] {
        CSwitzerField field(doc.get());
        return WriteFirstRound(field, 4);
    }();
    ASSERT_GT(subComp, 0);
    PlayRound(path, subComp, 1, false);
    // Each value names its source: entry 1 gets seeding place 11 and rank 4, so the seed cell
    // shows which of the two was read.
    zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET Rank = 5 - ID, SetPosition = 10 + ID;"));
    drawtest::ChosenColumns chosen;
    // The name fills text 0, so wins are text 1 and the seeding column is text 2.
    chosen.positionKinds = {COL_WINS, COL_SEED};
    struct Case
    {
        int round;
        QString wins;  // of entry 1, who won round 1
        QString seed;
    };
    // The same column has three meanings over the stage: 11 as the seeding place in round 1,
    // nothing in round 2, and the rank 4 in round 3, which is the last. Wins are left out in round
    // 1, before which nothing was played.
    const Case cases[] = {{1, QString(), QStringLiteral("11")},
                          {2, QStringLiteral("1"), QString()},
                          {3, QStringLiteral("1"), QStringLiteral("4")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        CSwitzerField field(doc.get());
        ASSERT_TRUE(field.OpenSubCompetition(1, subComp, nullptr));
        field.SetColumns(&chosen);
        field.SetCurrentRound(c.round);
        for (int i = 0; i < 4; ++i)
            field.SetPosition(i, i + 1, 0, 0);
        drawtest::MemoryList list;
        // One empty row for each position is made before the call, and the row's ID is checked
        // afterwards to be sure that the list was filled in position order.
        for (int i = 0; i < 4; ++i)
            list.InsertItem(i, QString());
        ASSERT_TRUE(field.FillQualifierList(&list, subComp));
        ASSERT_EQ(list.rows[0].id, 1);
        EXPECT_EQ(list.rows[0].texts.value(1), c.wins);
        EXPECT_EQ(list.rows[0].texts.value(2), c.seed);
    }
}

TEST_F(SwitzerFieldTest, TheFirstRoundKeepsClubMatesApart)
{
    // 8 entrants of 4 clubs (two each), 7 of 4 clubs: no first-round game
    // pairs club mates; the odd field leaves its last position for the bye.
    for (const int n : {8, 7}) {
        DrawFile f;
        for (int c = 1; c <= 4; ++c)
            f.Club(c, QString(), QString());
        // Entrants 1 and 2 belong to club 1, 3 and 4 to club 2, and so on. With seven entrants
        // number 7 is alone in club 4.
        for (int i = 1; i <= n; ++i)
            f.Entrant(i, (i - 1) / 2 + 1);
        f.Sql(QStringLiteral("UPDATE Competitions SET PlayMode = 3, ParticipCnt = %1 WHERE ID = 1;\n").arg(n));
        auto doc = OpenWith(f);
        ASSERT_TRUE(doc);
        // The draw is random, so one good result proves little. Twelve seeds are tried, each with
        // a new field; the positions are not saved, so every draw starts from the same file.
        for (int seed = 1; seed <= 12; ++seed) {
            zor::SRand(unsigned(seed));
            CSwitzerField field(doc.get());
            ASSERT_TRUE(field.Open(1, nullptr));
            ASSERT_TRUE(field.DrawWithSeparation(COMP_TYPE_SINGLES)) << n << " seed " << seed;
            ASSERT_EQ(field.GetPosCount(), 8);
            QSet<long> placed;
            for (int k = 0; k < 4; ++k) {
                const long a = field.Position(2 * k).participant;
                const long b = field.Position(2 * k + 1).participant;
                placed << a << b;
                // A game with the bye has no second club to compare. For two real entrants, (ID -
                // 1) / 2 is equal exactly when they share a club.
                if (a > 0 && b > 0) {
                    EXPECT_NE((a - 1) / 2, (b - 1) / 2) << "club mates " << a << " and " << b << ", seed " << seed;
                }
            }
            // Also 8 with seven entrants: the free position adds one value of its own that is no
            // entrant's ID. A smaller set would mean that somebody was placed twice.
            EXPECT_EQ(placed.size(), 8) << n;
            if (n == 7) {
                EXPECT_LE(field.Position(7).participant, 0) << "the last place is left for the bye";
            }
        }
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(SwitzerFieldTest, QualifiersFillThePositionsGroupByGroup)
{
    auto doc = OpenWith(TakeOverFile());
    ASSERT_TRUE(doc);
    CSwitzerField field(doc.get());
    ASSERT_TRUE(field.Open(2, nullptr));
    // The last argument picks a place in the group: 0 takes every place, and 2, used further down,
    // only the second of each group.
    ASSERT_TRUE(field.FillFromPreviousStage(1, true, 0));
    const QList<long> ids{101, 102, 103, 104, 105, 106};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(field.Position(i).participant, ids[i]) << i;
        // Position 4, for example, holds entry 105 with rank 4 % 3 + 1 = 2 and group 4 / 3 + 1 =
        // 2. The origin is kept with the position as well as the entrant.
        EXPECT_EQ(field.Position(i).prevRank, i % 3 + 1) << i;
        EXPECT_EQ(field.Position(i).prevGroup, i / 3 + 1) << i;
    }
    // Only the second of each group.
    CSwitzerField seconds(doc.get());
    ASSERT_TRUE(seconds.Open(2, nullptr));
    ASSERT_TRUE(seconds.FillFromPreviousStage(1, true, 2));
    QList<long> got;
    for (const FieldElem& p : seconds.Positions())
        got << p.participant;
    // The others are left out without closing the gaps: 102 and 105 stay at positions 1 and 4,
    // where they would stand in the full list.
    EXPECT_EQ(got, (QList<long>{0, 102, 0, 0, 105, 0}));
    // A group stage that does not hand its results on: nothing to fill.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Competitions SET TakeOverResults = 0 WHERE ID = 1;"));
    CSwitzerField none(doc.get());
    ASSERT_TRUE(none.Open(2, nullptr));
    EXPECT_FALSE(none.FillFromPreviousStage(1, true, 0));
}

// Each way a take-over can find its group stage incomplete: it ends with 0
// without a word (no box is expected), and no game of the Swiss stage is written.
TEST_F(SwitzerFieldTest, AnIncompleteGroupStageEndsTheTakeOverWithoutAWord)
{
    // Each case damages a fresh take-over file in one point or names a group stage that does not
    // exist. The last one changes nothing and shows that the refusals come from the damage and not
    // from the setup.
    struct Case
    {
        const char* what;
        const char* damage;  // SQL on the take-over file
        long prevComp;       // the group stage handed to the take-over
        bool refused;
    };
    const Case cases[] = {
        {"a qualifier has no entry in the group stage", "DELETE FROM CompPlayers WHERE ID = 5;", 1, true},
        {"a group game is missing", "DELETE FROM Games WHERE SubCompID = 12 AND RefID1 = 5 AND RefID2 = 6;", 1, true},
        {"the group stage is missing", "", 99, true},
        {"the whole group stage is intact", "", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = OpenWith(TakeOverFile());
        ASSERT_TRUE(doc);
        // The empty text stands for no damage, and then no statement is run.
        if (*c.damage)
            zortest::ExecRaw(path, QString::fromLatin1(c.damage));
        CSwitzerField field(doc.get());
        ASSERT_TRUE(field.Open(2, nullptr));
        for (int i = 0; i < 6; ++i)
            field.SetPosition(i, 101 + i, 0, 0);
        ASSERT_TRUE(field.SavePositionsChecked());
        // The take-over is started directly here and not through CreateMatches, which lets the
        // test hand it a wrong group stage and see its own return value.
        const int result = CSwissTakeOver(field).Run(c.prevComp, 2);
        EXPECT_TRUE(ui.Texts().isEmpty()) << ui.Texts().join(QStringLiteral(" | ")).toStdString();
        // In the refused cases even the games that could still be copied must be absent. Group 1
        // is whole when a game of group 2 is missing, and still none of its games may appear in
        // the Swiss stage.
        const int games = zortest::QueryRawInt(
            path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE SubCompID = %1").arg(field.GetSubCompetition()));
        if (!c.refused) {
            EXPECT_NE(result, 0);
            EXPECT_GT(games, 0);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(games, 0);
        }
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

}  // namespace swissfieldtest
