// The single-elimination field's brackets and games: links of winners and
// losers, the third-place game, placement brackets fed by the main bracket,
// games rewritten after the bracket grew with their results kept, the joker
// checks, placement bracket sizes and the round names.

#include "DrawTestUtil.h"

#include "drawfields/KoField.h"
#include "drawfields/KoFieldPreview.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "stringids/kofield.h"
#include "support/ChangeSpy.h"

using namespace drawtest;
using namespace zor::draw;
using zortest::Expect;

namespace {

// One row of Games as GamesOf reads it; the order of the fields is the order of the columns in its
// query, since the rows are filled in by position.
struct Game
{
    long id = 0;
    // Counts from 1 for the first round; the third-place game is stored as round -1.
    int round = 0;
    // Starts again at 1 in each round.
    int matchNum = 0;
    long ref1 = 0;  // 0 for null
    long ref2 = 0;
    // ID of the game the winner moves on to, 0 when the game leads nowhere.
    long winner = 0;
    // ID of the game the loser moves on to, possibly in another bracket, 0 when the loser is out.
    long loser = 0;
};

// The games of a sub-competition: main rounds ascending, then the negative ones.
QList<Game> GamesOf(const QString& path, long subComp)
{
    // The rows are fetched as one text, fields joined by colons and games by blanks. IFNULL is
    // needed because joining with NULL yields NULL, and group_concat would drop that game. Round <
    // 0 sorts as 0 or 1 and so puts the negative rounds last.
    const QString text = zortest::QueryRawText(
        path, QStringLiteral("SELECT group_concat(x, ' ') FROM (SELECT ID || ':' || Round || ':' || MatchNum || ':' || "
                             "IFNULL(RefID1, 0) || ':' || IFNULL(RefID2, 0) || ':' || IFNULL(WinnerMatchID, 0) || ':' "
                             "|| IFNULL(LooserMatchID, 0) AS x FROM Games WHERE SubCompID = %1 "
                             "ORDER BY Round < 0, abs(Round), MatchNum)")
                  .arg(subComp));
    QList<Game> out;
    // Empty parts are skipped, so a bracket without games gives an empty list and not one broken
    // entry.
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList f = item.split(u':');
        out.append(
            {f[0].toLong(), f[1].toInt(), f[2].toInt(), f[3].toLong(), f[4].toLong(), f[5].toLong(), f[6].toLong()});
    }
    return out;
}

// The condition goes into the statement as it stands, for example FirstPlace = 9 for the bracket
// of places 9 and down. Callers check that the ID is above 0 before they use it.
long SubCompOf(const QString& path, const QString& where)
{
    return long(zortest::QueryRawInt(
        path, QStringLiteral("SELECT ID FROM SubCompetitions WHERE CompID = 1 And %1").arg(where)));
}

DrawFile GamesFile(int entrants, int participCnt, int placementMode, bool thirdPlace)
{
    DrawFile f;
    f.Club(1, QStringLiteral("Nord"), QStringLiteral("Ost"));
    for (int i = 1; i <= entrants; ++i)
        f.Entrant(i, 1);
    // A negative placementMode is stored as NULL, meaning no placement games. The tests below use
    // 1 for places 5 to 8, 2 for all places and 3 for the consolation round. Match3rdRank is a
    // flag with -1 for yes.
    f.Sql(QStringLiteral("UPDATE Competitions SET ParticipCnt = %1, MatchesForRanks = %2, Match3rdRank = %3 "
                         "WHERE ID = 1;\n")
              .arg(QString::number(participCnt),
                   placementMode < 0 ? QStringLiteral("NULL") : QString::number(placementMode),
                   thirdPlace ? QStringLiteral("-1") : QStringLiteral("0")));
    return f;
}

// Entrants 1..n at the given 1-based positions (default 1..n), byes elsewhere.
bool DrawAndWrite(CKoField& field, int n, const QList<int>& at = {})
{
    // Takes the field through the order the games need: open, place, fill the gaps with byes, save
    // the positions, then create the games. A failing step ends it with false.
    if (!field.Open(1, nullptr))
        return false;
    // Both forms end in a 0-based index. If at is given it needs an entry for each of the n
    // entrants, as at[i - 1] is read without a check.
    for (int i = 1; i <= n; ++i)
        field.SetPosition(at.isEmpty() ? i - 1 : at[i - 1] - 1, i, 0, 0);
    field.FillEmptyWithJokers();
    if (!field.SavePositionsChecked())
        return false;
    // The spy starts after the positions are saved, so it hears just what CreateMatches announces.
    zortest::ChangeSpy spy(field.Document()->GetDatabase());
    if (!field.CreateMatches())
        return false;
    // Writing the games is not enough for true: the change must also have been announced with the
    // Games hint.
    return (spy.Words() & ::hint::Games) != 0;
}

// Like its base in all but the suite name.
class KoGamesTest : public DrawTest
{};

TEST_F(KoGamesTest, WinnersMoveOnRoundByRoundInABracketOfEight)
{
    auto doc = OpenWith(GamesFile(8, 8, -1, false));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(DrawAndWrite(field, 8));
    const QList<Game> g = GamesOf(path, field.GetMainSubCompetition());
    ASSERT_EQ(g.size(), 7);
    // GamesOf lists four first-round games, two semi-finals and the final, so indices 0 to 3, 4 to
    // 5 and 6.
    const int rounds[] = {1, 1, 1, 1, 2, 2, 3};
    const int numbers[] = {1, 2, 3, 4, 1, 2, 1};
    // Index of the game each winner moves to, two games feeding one: 0 and 1 go to 4, 2 and 3 to
    // 5, 4 and 5 to 6. The -1 marks the final.
    const int next[] = {4, 4, 5, 5, 6, 6, -1};
    for (int l = 0; l < 7; ++l) {
        EXPECT_EQ(g[l].round, rounds[l]) << l;
        EXPECT_EQ(g[l].matchNum, numbers[l]) << l;
        EXPECT_EQ(g[l].winner, next[l] < 0 ? 0 : g[next[l]].id) << l;
        EXPECT_EQ(g[l].loser, 0) << l;
    }
    for (int l = 0; l < 4; ++l) {
        // Game l holds the neighbours at positions 2l + 1 and 2l + 2, so the third game is 5
        // against 6.
        EXPECT_EQ(g[l].ref1, 2 * l + 1);
        EXPECT_EQ(g[l].ref2, 2 * l + 2);
    }
    // Nothing has been played, so the first side of the semi-final is still null, read as 0.
    EXPECT_EQ(g[4].ref1, 0);
}

// An entry taken out after it was placed: the draw is not written at all,
// so no game names an entry the file does not hold.
TEST_F(KoGamesTest, APlacedEntryTheFileNoLongerHoldsWritesNothing)
{
    auto doc = OpenWith(GamesFile(8, 8, -1, false));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    for (int i = 1; i <= 8; ++i)
        field.SetPosition(i - 1, i, 0, 0);
    // The row goes behind the field's back: the field still holds entrant 5 at position 5.
    zortest::ExecRaw(path, QStringLiteral("DELETE FROM CompPlayers WHERE ID = 5;"));
    EXPECT_FALSE(field.SavePositionsChecked());
    // All or nothing: no bracket row is left behind, and the seven entries that still exist get no
    // position either.
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT Count(*) FROM SubCompetitions")), 0);
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT Count(*) FROM CompPlayers WHERE Position Is Not Null")),
              0);
}

TEST_F(KoGamesTest, TheThirdPlaceGameTakesTheSemiFinalLosers)
{
    const struct
    {
        // Four entrants play 3 games and eight play 7, plus one for third place. Two entrants have
        // no semi-finals, so the flag brings no extra game and the final stays alone.
        int entrants;
        int games;
        bool third;
    } cases[] = {{4, 4, true}, {2, 1, false}, {8, 8, true}};
    for (const auto& c : cases) {
        auto doc = OpenWith(GamesFile(c.entrants, c.entrants, 0, true));
        ASSERT_TRUE(doc);
        CKoField field(doc.get());
        ASSERT_TRUE(DrawAndWrite(field, c.entrants));
        const QList<Game> g = GamesOf(path, field.GetMainSubCompetition());
        ASSERT_EQ(g.size(), c.games) << c.entrants;
        if (c.third) {
            // Round -1 sorts behind the main rounds, so the third-place game is the last one
            // listed.
            const Game& third = g.last();
            EXPECT_EQ(third.round, -1);
            EXPECT_EQ(third.matchNum, 1);
            EXPECT_EQ(third.winner, 0);
            EXPECT_EQ(third.loser, 0);
            const int n = c.entrants;
            // The n - 1 main games end with the final at index n - 2, and the semi-finals stand
            // just before it: 4 and 5 for eight entrants, 0 and 1 for four. Only their losers lead
            // on.
            for (int l = 0; l < n - 1; ++l)
                EXPECT_EQ(g[l].loser, (l == n - 4 || l == n - 3) ? third.id : 0) << n << " game " << l;
            EXPECT_EQ(g[n - 2].winner, 0) << "the final leads nowhere";
        } else {
            EXPECT_EQ(g[0].round, 1);
        }
        // The document is closed before path moves to a new file; the next case inserts the same
        // IDs again and needs an empty one.
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(KoGamesTest, WithAllPlacesTheFirstRoundLosersPlayForNinthToSixteenth)
{
    auto doc = OpenWith(GamesFile(16, 16, 2, false));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(DrawAndWrite(field, 16));
    const long main = field.GetMainSubCompetition();
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Name FROM SubCompetitions WHERE ID = %1").arg(main)),
              "1.-16. Platz");
    // Three of the placement brackets, found by their best place. All places means that the losers
    // within a placement bracket play on as well, which gives 13.-16.
    const long p5 = SubCompOf(path, "FirstPlace = 5");
    const long p9 = SubCompOf(path, "FirstPlace = 9");
    const long p13 = SubCompOf(path, "FirstPlace = 13");
    ASSERT_GT(p5, 0);
    ASSERT_GT(p9, 0);
    ASSERT_GT(p13, 0);
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT FieldSize FROM SubCompetitions WHERE ID = %1").arg(p9)),
              8);
    // RefSubCompID names the bracket the losers come from: 9.-16. is fed by the main bracket,
    // 13.-16. by 9.-16. and not by the main one.
    EXPECT_EQ(
        zortest::QueryRawInt(path, QStringLiteral("SELECT RefSubCompID FROM SubCompetitions WHERE ID = %1").arg(p9)),
        main);
    EXPECT_EQ(
        zortest::QueryRawInt(path, QStringLiteral("SELECT RefSubCompID FROM SubCompetitions WHERE ID = %1").arg(p13)),
        p9);
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Name FROM SubCompetitions WHERE ID = %1").arg(p9)),
              "9.-16. Platz");

    const QList<Game> mainGames = GamesOf(path, main);
    const QList<Game> ninth = GamesOf(path, p9);
    // A bracket of 16 has 8 + 4 + 2 + 1 = 15 games, one of 8 has 4 + 2 + 1 = 7.
    ASSERT_EQ(mainGames.size(), 15);
    ASSERT_EQ(ninth.size(), 7);
    // The losers of round-1 games 1-2 meet in game 1 of 9.-16., 3-4 in game 2, ...
    for (int l = 0; l < 8; ++l) {
        EXPECT_EQ(mainGames[l].round, 1);
        EXPECT_EQ(mainGames[l].loser, ninth[l / 2].id) << "round-1 game " << l;
    }
    // Quarter-final losers go to 5.-8.
    const QList<Game> fifth = GamesOf(path, p5);
    ASSERT_EQ(fifth.size(), 3);
    // Indices 8 to 11 are round 2. (l - 8) / 2 gives 0, 0, 1, 1: two neighbouring quarter-finals
    // share one game of 5.-8.
    for (int l = 8; l < 12; ++l)
        EXPECT_EQ(mainGames[l].loser, fifth[(l - 8) / 2].id) << "quarter-final " << l;
    // 9.-16. own round-1 losers feed 13.-16.
    const QList<Game> thirteenth = GamesOf(path, p13);
    ASSERT_EQ(thirteenth.size(), 3);
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ(ninth[l].loser, thirteenth[l / 2].id);
}

// The draw sheets label a placement bracket's slots with the games whose
// losers come: the feeding bracket's label, its round and the game number.
TEST_F(KoGamesTest, PlacementBracketPreviewNamesTheFeedingGames)
{
    auto doc = OpenWith(GamesFile(16, 16, 2, false));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(DrawAndWrite(field, 16));
    const struct
    {
        const char* firstPlace;
        const char* label;
        const char* round;
        // One slot for each feeding game: eight games in the first round fill 9.-16., four
        // quarter-finals fill 5.-8.
        int slotCount;
    } cases[] = {
        {"FirstPlace = 9", "(9.-16.)", "Achtelfinale", 8},
        {"FirstPlace = 5", "(5.-8.)", "Viertelfinale", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstPlace);
        const long sub = SubCompOf(path, QString::fromLatin1(c.firstPlace));
        ASSERT_GT(sub, 0);
        CSubKoFieldPreview preview(doc.get());
        // The main field's positions are handed over along with the placement bracket to load.
        ASSERT_TRUE(preview.LoadSubCompetition(sub, field.Positions()));
        EXPECT_EQ(preview.GetSubCompLabel(), QString::fromLatin1(c.label));
        ASSERT_EQ(preview.GetPosCount(), c.slotCount);
        // No loser is known yet, so the club text of slot i + 1 names game i + 1 of the feeding
        // round, for example Verlierer (1.-16.) Achtelfinale, Spiel 1.
        for (int i = 0; i < c.slotCount; ++i)
            EXPECT_EQ(preview.Position(i).club, QStringLiteral("Verlierer (1.-16.) %1, Spiel %2")
                                                    .arg(QString::fromLatin1(c.round), QString::number(i + 1)))
                << "slot " << i + 1;
    }
    CSubKoFieldPreview missing(doc.get());
    // An unknown ID must make the load fail.
    EXPECT_FALSE(missing.LoadSubCompetition(99999, field.Positions()));
}

// A placement game whose side only byes feed is decided when the brackets are
// written; that side must stay empty, not carry the bye code, in every bracket.
TEST_F(KoGamesTest, ByesFeedingAPlacementBracketLeaveItsDecidedGamesWithEmptySides)
{
    const struct
    {
        const char* name;
        // The positions left out become byes. In the second case those are 4 and 6, so games 2 and
        // 3 have no loser and just games 1 and 4 send one to 5.-8.
        QList<int> at;  // positions of entrants 1..n in a bracket of eight
        int byeGames;   // round-1 games of 5.-8. decided by a bye
    } cases[] = {
        {"one bye: the last game of 5.-8. waits for one loser", {1, 2, 3, 4, 5, 6, 7}, 1},
        {"two byes leave 5.-8. one game of the two real losers", {1, 2, 3, 5, 7, 8}, 0},
        {"three byes shrink 5.-8. to one game", {1, 3, 5, 7, 8}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // n serves as number of entrants and as stored count; 7, 6 and 5 all open as a bracket of
        // eight.
        const int n = int(c.at.size());
        auto doc = OpenWith(GamesFile(n, n, 2, false));
        ASSERT_TRUE(doc);
        CKoField field(doc.get());
        ASSERT_TRUE(DrawAndWrite(field, n, c.at));
        // Codes are negative, so this count over the games of all brackets finds a bye written as
        // if it were a player.
        EXPECT_EQ(
            zortest::QueryRawInt(path, QStringLiteral("SELECT Count(*) FROM Games WHERE RefID1 < 0 Or RefID2 < 0")), 0);
        const long p5 = SubCompOf(path, "FirstPlace = 5");
        ASSERT_GT(p5, 0);
        // Nothing has been played, so a first-round game with both results set was decided by a
        // bye. With one bye at 8, game 2 of 5.-8. gets the loser of 5 against 6 and nobody else:
        // one such game.
        EXPECT_EQ(
            zortest::QueryRawInt(path, QStringLiteral("SELECT Count(*) FROM Games WHERE SubCompID = %1 And Round = 1 "
                                                      "And ResultWon Is Not Null And ResultLost Is Not Null")
                                           .arg(p5)),
            c.byeGames);
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(KoGamesTest, APlayedPlacementGameKeepsItsResultWhenTheGamesAreWrittenAgain)
{
    // Places 5 to 8: the quarter-final losers 2 and 4 played their game 3:1.
    // Writing the stage's games again puts the losers in before the kept
    // results return, so that game keeps its result.
    auto doc = OpenWith(GamesFile(8, 8, 1, false));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(DrawAndWrite(field, 8));
    const long main = field.GetMainSubCompetition();
    const long p5 = SubCompOf(path, "FirstPlace = 5");
    ASSERT_GT(p5, 0);
    // A 3:0 in all four first-round games sends 2, 4, 6 and 8 to the placement bracket. The second
    // statement writes 2 and 4 into its first game by hand, together with a result.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE SubCompID = %1 AND "
                                          "Round = 1;"
                                          "UPDATE Games SET RefID1 = 2, RefID2 = 4, ResultWon = 3, ResultLost = 1 "
                                          "WHERE SubCompID = %2 AND Round = 1 AND MatchNum = 1;")
                               .arg(QString::number(main), QString::number(p5)));
    // This second call finds games already there and has to rewrite them without losing the result
    // of 2 against 4.
    ASSERT_TRUE(field.CreateMatches());
    const QString placement = QStringLiteral("SELECT group_concat(x, ' ') FROM (SELECT IfNull(RefID1, '-') || ':' || "
                                             "IfNull(RefID2, '-') || ' ' || IfNull(ResultWon, '-') || ':' || "
                                             "IfNull(ResultLost, '-') AS x FROM Games WHERE SubCompID = %1 AND "
                                             "Round = 1 ORDER BY MatchNum)")
                                  .arg(p5);
    // Game 1 keeps both players and 3:1. Game 2 received its losers 6 and 8 from the main results
    // and has no result of its own, shown as dashes.
    EXPECT_EQ(zortest::QueryRawText(path, placement), QStringLiteral("2:4 3:1 6:8 -:-"));
    // The winner moved on into the game for fifth place.
    EXPECT_EQ(zortest::QueryRawInt(
                  path, QStringLiteral("SELECT RefID1 FROM Games WHERE SubCompID = %1 AND Round = 2").arg(p5)),
              2);
}

TEST_F(KoGamesTest, RewritingAnEightAsSixteenKeepsResultsOfPairingsThatStillMeet)
{
    {
        auto doc = OpenWith(GamesFile(8, 8, -1, false));
        ASSERT_TRUE(doc);
        CKoField field(doc.get());
        ASSERT_TRUE(DrawAndWrite(field, 8));
    }
    // Without placement games the main bracket has no first place stored, so IS NULL finds it.
    const QList<Game> before = GamesOf(path, SubCompOf(path, "FirstPlace IS NULL"));
    ASSERT_EQ(before.size(), 7);
    // Entrant 1 beat entrant 2 in the first game.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1, Set1Won = 11, Set1Lost = 5 "
                                          "WHERE ID = %1;"
                                          "UPDATE Competitions SET ParticipCnt = 16 WHERE ID = 1;")
                               .arg(before[0].id));
    auto doc = Open();
    CKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    ASSERT_EQ(field.GetPosCount(), 16);
    // The first pair 1-2 now stands at 1 and 4: with byes at 2 and 3 they meet in round 2.
    EXPECT_EQ(field.Position(0).participant, 1);
    EXPECT_EQ(field.Position(3).participant, 2);
    // Eight byes fill the gaps. They decide the new first round as soon as the games are written,
    // which is how 1 and 2 come to stand in round 2.
    field.FillEmptyWithJokers();
    ASSERT_TRUE(field.SavePositionsChecked());
    ASSERT_TRUE(field.CreateMatches());
    const QList<Game> after = GamesOf(path, field.GetMainSubCompetition());
    // Eight new first-round games come first, so the seven old ones follow at 8 + l, each one
    // round later than before.
    ASSERT_EQ(after.size(), 15);
    // The old games moved one round up with their IDs.
    for (int l = 0; l < 7; ++l)
        EXPECT_EQ(after[8 + l].id, before[l].id) << l;
    // Index 8 is the first game of round 2. Its ID is that of the old first game, and with both
    // players back in it the result is still valid.
    const Game& met = after[8];
    EXPECT_EQ(met.round, 2);
    EXPECT_EQ(met.ref1, 1);
    EXPECT_EQ(met.ref2, 2);
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT ResultWon FROM Games WHERE ID = %1").arg(met.id)), 3);
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT Set1Lost FROM Games WHERE ID = %1").arg(met.id)), 5);
    // The winner moved on into round 3.
    EXPECT_EQ(after[12].ref1, 1);
    // No other game has a played result (byes are won 3:0 without sets).
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM Games WHERE Set1Won IS NOT NULL OR ResultLost = 1"), 1);
}

TEST_F(KoGamesTest, BadlyPlacedJokersStopTheGamesWithAMessage)
{
    const struct
    {
        // 3 and 4 form one pair, so nobody would come out of it into round 2. 2 and 4 lie in games
        // 1 and 2, whose losers share one placement game, while 2, 7 and 15 lie in games 1, 4 and
        // 8. Without placement games 2, 4 and 15 are accepted.
        QList<int> jokers;  // 1-based
        int placementMode;
        unsigned message;  // 0: accepted
    } cases[] = {
        {{3, 4}, -1, IDS_KO_JOKERS_IN_ROUND2},
        {{2, 7, 15}, 2, 0},
        {{2, 4, 15}, 2, IDS_KO_JOKERS_UNEVEN},
        {{2, 4, 15}, -1, 0},
    };
    for (const auto& c : cases) {
        // 14 or 13 entrants, both of which open as a bracket of 16.
        const int entrants = 16 - int(c.jokers.size());
        auto doc = OpenWith(GamesFile(entrants, entrants, c.placementMode, false));
        ASSERT_TRUE(doc);
        CKoField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        // Entrants are numbered on over the slots that are not byes: with byes at 3 and 4, entrant
        // 3 stands at position 5.
        int next = 1;
        for (int i = 1; i <= 16; ++i)
            field.SetPosition(i - 1, c.jokers.contains(i) ? kJoker : next++, 0, 0);
        // Saving accepts such a draw; the byes are checked when the games are created.
        ASSERT_TRUE(field.SavePositionsChecked());
        // The expected message box has to be announced before the call that raises it.
        if (c.message) {
            // The field's message as it stands, nothing put before it.
            ui.ExpectBox(Expect::Text(zor::LoadString(c.message)));
            EXPECT_FALSE(field.CreateMatches());
            EXPECT_EQ(ui.Texts().value(ui.Texts().size() - 1), zor::LoadString(c.message));
            // The check comes before anything is written, so a refused draw leaves no games.
            EXPECT_EQ(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM Games"), 0);
        } else {
            EXPECT_TRUE(field.CreateMatches());
            EXPECT_GT(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM Games"), 0);
        }
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(KoGamesTest, TheConsolationRoundTakesOnlyTheFirstRoundLosers)
{
    auto doc = OpenWith(GamesFile(16, 16, 3, false));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(DrawAndWrite(field, 16));
    // Just the main bracket and 9.-16.: unlike mode 2, there is no bracket for the losers of later
    // rounds or of the consolation round itself.
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM SubCompetitions WHERE CompID = 1"), 2);
    const long p9 = SubCompOf(path, "FirstPlace = 9");
    ASSERT_GT(p9, 0);
    const QList<Game> mainGames = GamesOf(path, field.GetMainSubCompetition());
    const QList<Game> consolation = GamesOf(path, p9);
    ASSERT_EQ(consolation.size(), 7);
    // The eight first-round games lead to the four opening games of the consolation bracket, two
    // to each. From index 8 on a loser is out.
    for (int l = 0; l < 15; ++l)
        EXPECT_EQ(mainGames[l].loser, l < 8 ? consolation[l / 2].id : 0) << l;

    // Switched back to no placement games: the consolation bracket goes with its games.
    zortest::ExecRaw(path, "UPDATE Competitions SET MatchesForRanks = NULL WHERE ID = 1;");
    // A new field reads the changed setting in Open. Saving the positions is enough to drop the
    // bracket; CreateMatches is not called again.
    CKoField again(doc.get());
    ASSERT_TRUE(again.Open(1, nullptr));
    ASSERT_TRUE(again.SavePositionsChecked());
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM SubCompetitions WHERE CompID = 1"), 1);
    // The games must go with their bracket, or they would point to a row that no longer exists.
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE SubCompID = %1").arg(p9)), 0);
}

TEST_F(KoGamesTest, TimePlanReservationLabelsTheSlotsOfAStageNotYetDrawn)
{
    auto doc = OpenWith(GamesFile(2, 4, -1, false));
    ASSERT_TRUE(doc);
    CKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    field.SetPosition(2, 1, 0, 0);
    // Four elements for the four slots. 1 and 3 stay untouched and so mean empty; 2 competes with
    // the entrant placed at that index above.
    QList<FieldElem> other(4);
    other[0].participant = 7;
    other[0].prevRank = 1;
    other[0].prevGroup = 2;
    other[0].club = QStringLiteral("A1");
    other[2].participant = 8;
    other[2].club = QStringLiteral("B1");
    // Three elements do not match four slots, and the call refuses the list.
    EXPECT_FALSE(field.ReserveForTimePlan(other.mid(0, 3)));
    ASSERT_TRUE(field.ReserveForTimePlan(other));
    // The ID 7 is not taken over: the slot gets the kTimePlan mark together with the label and the
    // previous group. Slots without a participant in the list become byes.
    EXPECT_EQ(field.Position(0).participant, kTimePlan);
    EXPECT_EQ(field.Position(0).club, QStringLiteral("A1"));
    EXPECT_EQ(field.Position(0).prevGroup, 2);
    EXPECT_EQ(field.Position(1).participant, kJoker);
    EXPECT_EQ(field.Position(2).participant, 1) << "an entrant stays";
    EXPECT_EQ(field.Position(3).participant, kJoker);
}

TEST(KoPlacement, BracketSizes)
{
    // Columns are first place, size of the main bracket and expected size. The size does not
    // simply grow with the place: 9.-16. has 8 slots, while 13.-16. has 4, as it takes just the
    // first-round losers of 9.-16.
    const int cases[][3] = {{5, 16, 4}, {9, 16, 8}, {13, 16, 4}, {17, 32, 16}, {6, 16, 2}, {25, 32, 8}, {29, 32, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(CKoField::GetPlacementFieldSize(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

TEST(KoRoundNames, NamesShortNamesAndTitles)
{
    const struct
    {
        // The name depends on the distance to the final, not on the round number: round 1 is
        // Achtelfinale with 16 entrants and Finale with 2. Round 1 of 128 is too far away for a
        // name and gets its number.
        int round, entrants;
        const char* name;
    } names[] = {
        {1, 16, "Achtelfinale"},      {2, 16, "Viertelfinale"},     {3, 16, "Halbfinale"}, {4, 16, "Finale"},
        {-1, 16, "Spiel um Platz 3"}, {1, 32, "Sechzehntelfinale"}, {1, 128, "Runde 1"},   {1, 2, "Finale"},
    };
    for (const auto& c : names)
        EXPECT_EQ(CKoField::GetRoundName(c.round, c.entrants), QString::fromUtf8(c.name))
            << c.round << "/" << c.entrants;
    // Starts at -1, a value neither call should return, so the 0 proves that it was written. The
    // final gives 0, the semi-final 1.
    int decides = -1;
    CKoField::GetRoundName(4, 16, &decides);
    EXPECT_EQ(decides, 0);
    CKoField::GetRoundName(3, 16, &decides);
    EXPECT_EQ(decides, 1);

    const struct
    {
        // first and offset together give the best place of the bracket: 5 with 0 and 1 with 4 both
        // lead to a game for place 5. Round -1 plays for two places below that, 5 + 2 = 7 or 1 + 2
        // = 3.
        int round, entrants, first, offset;
        const char* title;
        const char* shortName;
    } titles[] = {
        {2, 16, 1, 0, "Runde 2, Viertelfinale", "2"},
        {1, 32, 1, 0, "Runde 1", "1"},
        {2, 4, 5, 0, "Spiel um Platz 5", "S5"},
        {-1, 4, 5, 0, "Spiel um Platz 7", "S7"},
        {-1, 16, 1, 0, "Spiel um Platz 3", "S3"},
        {4, 16, 1, 0, "Finale", "F"},
        {1, 4, 1, 4, "Runde 1", "1"},
        {2, 4, 1, 4, "Spiel um Platz 5", "S5"},
        {0, 16, 1, 0, "", "0"},
    };
    for (const auto& c : titles) {
        EXPECT_EQ(CKoField::GetRoundTitle(c.round, c.entrants, c.first, c.offset), QString::fromUtf8(c.title))
            << c.round << "/" << c.entrants << " from " << c.first;
        // The short form is F for the final of the main bracket, S and the place for a placement
        // game, and otherwise the bare round number, even for round 0, which has no title.
        EXPECT_EQ(CKoField::GetRoundShortName(c.round, c.entrants, c.first, c.offset), QString::fromUtf8(c.shortName))
            << c.round << "/" << c.entrants << " from " << c.first;
    }
    EXPECT_EQ(CKoField::GetSystemName(), QStringLiteral("KO-System"));
}

}  // namespace
