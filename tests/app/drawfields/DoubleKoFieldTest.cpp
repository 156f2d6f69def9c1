// The double-elimination field: its shape and links as plain data, the games
// it writes, rewriting with identifiers and results kept, the joker check,
// the round names, line-ups of reused team matches, and a whole field played
// through by the match administration. Line-ups of reused team matches are
// checked for the single-elimination field as well.

#include "DrawTestUtil.h"

#include "drawfields/DoubleKoField.h"
#include "drawfields/DoubleKoPlan.h"
#include "foundation/vocab/UpdateHints.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "stringids/kofield.h"

#include <algorithm>
#include "support/ChangeSpy.h"

using namespace drawtest;
using namespace zor::draw;
using zortest::Expect;

namespace {

// --- The plan --------------------------------------------------------------------------

QList<long> Entries(int size, int entrants, const QList<int>& jokers = {})
{
    // Holds one value per position: an entrant number, kJoker for a bye, or 0 for a position left
    // open.
    QList<long> e;
    long next = 1;
    // Entrants are numbered in order around the jokers. Entries(8, 7, {6}) gives 1 to 5, kJoker,
    // 6, 7; Entries(8, 6) gives 1 to 6, 0, 0. The bound adds the number of jokers, so each joker
    // has to lie within the first entrants + jokers positions, or more numbers than entrants are
    // handed out.
    for (int i = 1; i <= size; ++i)
        e << (jokers.contains(i) ? kJoker : i <= entrants + int(jokers.size()) ? next++ : 0L);
    return e;
}

// "round/match" of a slot, "-" for none.
QString SlotText(const DoubleKoPlan& plan, int slot)
{
    // A slot is an index into Games(); a negative one means that the winner or loser goes nowhere
    // from here.
    if (slot < 0)
        return QStringLiteral("-");
    const DoubleKoGame& g = plan.Games().at(slot);
    return QStringLiteral("%1/%2").arg(QString::number(g.round), QString::number(g.matchNum));
}

// Counts the games by the sign and size of their round number. For n = 8 there are 7 main, 6 loser
// and 2 final games. Placement games stay switched off here because their rounds are negative too
// and would be counted as loser games.
TEST(DoubleKoPlan, GamesPerRoundOfEveryFieldSize)
{
    for (int n : {2, 4, 8, 16, 32, 64, 128}) {
        const DoubleKoPlan plan = DoubleKoPlan::Make(Entries(n, n), n, false);
        int main = 0, looser = 0, finals = 0;
        // The conditional yields the counter itself, so the increment at the end hits exactly one
        // of the three. Rounds above 100 are the finals.
        for (const DoubleKoGame& g : plan.Games())
            (g.round > 0 && g.round < 100 ? main : g.round < 0 ? looser : finals)++;
        EXPECT_EQ(main, n - 1) << n;
        EXPECT_EQ(looser, n - 2) << n;
        EXPECT_EQ(finals, 2) << n;
        // A field of 8 has 3 main rounds and so 4 loser rounds; a field of 2 has 1 and so none,
        // which is also why the next check expects 0 games there.
        EXPECT_EQ(plan.LooserRounds(), std::max(0, 2 * plan.MainRounds() - 2)) << n;
        EXPECT_EQ(plan.LooserGamesIn(plan.LooserRounds()), plan.LooserRounds() ? 1 : 0) << n;
    }
    const DoubleKoPlan eight = DoubleKoPlan::Make(Entries(8, 8), 8, false);
    // Loser rounds come in pairs of equal size: 2 + 2 + 1 + 1 = 6, the n - 2 games counted above.
    const int perLooserRound[] = {2, 2, 1, 1};
    for (int q = 1; q <= 4; ++q)
        EXPECT_EQ(eight.LooserGamesIn(q), perLooserRound[q - 1]) << q;
}

// Spells out each link of the smallest field that has both paired loser rounds and a crossing. The
// other tests that compare against a plan of eight rest on this table.
TEST(DoubleKoPlan, WinnersAndLosersOfAFieldOfEight)
{
    const DoubleKoPlan plan = DoubleKoPlan::Make(Entries(8, 8), 8, false);
    struct Link
    {
        int round, matchNum;
        const char* winner;
        const char* looser;
    };
    // Crossing keeps early rematches out: the loser of 2/1 beat someone from 1/1 or 1/2, and those
    // losers meet in -1/1, whose winner goes on to -2/1. Sent to -2/2 instead, the loser of 2/1
    // meets the other half first. Both sides of 101/1 lead to 102/1, since the same two entrants
    // would play again.
    const Link links[] = {
        {1, 1, "2/1", "-1/1"},
        {1, 2, "2/1", "-1/1"},
        {1, 3, "2/2", "-1/2"},
        {1, 4, "2/2", "-1/2"},
        // The losers of the second main round cross over.
        {2, 1, "3/1", "-2/2"},
        {2, 2, "3/1", "-2/1"},
        {3, 1, "101/1", "-4/1"},
        {-1, 1, "-2/1", "-"},
        {-1, 2, "-2/2", "-"},
        {-2, 1, "-3/1", "-"},
        {-2, 2, "-3/1", "-"},
        {-3, 1, "-4/1", "-"},
        {-4, 1, "101/1", "-"},
        {101, 1, "102/1", "102/1"},
        {102, 1, "-", "-"},
    };
    ASSERT_EQ(plan.Games().size(), int(std::size(links)));
    for (const Link& l : links) {
        // SlotOf finds a game by round and number and gives a negative value when the plan has no
        // such game, so this has to be asserted before the index is used.
        const int slot = plan.SlotOf(l.round, l.matchNum);
        ASSERT_GE(slot, 0) << l.round << "/" << l.matchNum;
        const DoubleKoGame& g = plan.Games().at(slot);
        EXPECT_EQ(SlotText(plan, g.winnerSlot), QString::fromLatin1(l.winner)) << l.round << "/" << l.matchNum;
        EXPECT_EQ(SlotText(plan, g.looserSlot), QString::fromLatin1(l.looser)) << l.round << "/" << l.matchNum;
    }
    // First-round sides come from the positions in pairs.
    for (int k = 1; k <= 4; ++k) {
        // Game 3, for example, takes positions 5 and 6.
        const DoubleKoGame& g = plan.Games().at(plan.SlotOf(1, k));
        EXPECT_EQ(g.side1, 2 * k - 1);
        EXPECT_EQ(g.side2, 2 * k);
    }
}

// With no loser rounds in between, the one main game feeds both sides of the first final. The
// three games are 1/1, 101/1 and 102/1; asking for placement games adds none.
TEST(DoubleKoPlan, FieldOfTwoSendsWinnerAndLoserToTheFirstFinal)
{
    const DoubleKoPlan plan = DoubleKoPlan::Make(Entries(2, 2), 2, true);
    ASSERT_EQ(plan.Games().size(), 3);
    EXPECT_EQ(plan.LooserRounds(), 0);
    const DoubleKoGame& g = plan.Games().at(0);
    EXPECT_EQ(SlotText(plan, g.winnerSlot), "101/1");
    EXPECT_EQ(SlotText(plan, g.looserSlot), "101/1");
    EXPECT_EQ(plan.PlacementGames(), 0);
}

// Looks from the loser rounds at where their losers go. Each feeding round has two games, so it
// supplies both sides of one placement game. In a field of 16 the loser rounds hold 4, 4, 2, 2, 1
// and 1 games, so rounds -3 and -4 feed the games; in a field of 8 with 2, 2, 1, 1 it is rounds -1
// and -2.
TEST(DoubleKoPlan, PlacementGamesAndTheLoserRoundsFeedingThem)
{
    struct Case
    {
        int size, entrants;
        const char* place7;  // loser round feeding -101, "" for no such game
        const char* place5;
    };
    // The number of entrants counts as well as the field size: 8 positions with 7 entrants still
    // have the game for place 7, with 6 or 5 entrants just the one for place 5, and a field of 4
    // has neither.
    const Case cases[] = {
        {16, 16, "-3", "-4"}, {16, 9, "-3", "-4"}, {8, 8, "-1", "-2"}, {8, 7, "-1", "-2"},
        {8, 6, "", "-2"},     {8, 5, "", "-2"},    {4, 4, "", ""},
    };
    for (const Case& c : cases) {
        const DoubleKoPlan plan = DoubleKoPlan::Make(Entries(c.size, c.entrants), c.entrants, true);
        QString fed7, fed5;
        int into7 = 0, into5 = 0;
        for (const DoubleKoGame& g : plan.Games()) {
            // Main games and the first final also have a loser slot, but theirs leads into the
            // loser bracket or the second final, not to a placement game.
            if (g.looserSlot < 0 || g.round >= 0)
                continue;
            const int target = plan.Games().at(g.looserSlot).round;
            (target == -101 ? fed7 : fed5) = QString::number(g.round);
            ++(target == -101 ? into7 : into5);
        }
        EXPECT_EQ(fed7, QString::fromLatin1(c.place7)) << c.size << "/" << c.entrants;
        EXPECT_EQ(fed5, QString::fromLatin1(c.place5)) << c.size << "/" << c.entrants;
        // An empty label means that no loser round feeds the game, and then no loser may be
        // counted for it either.
        EXPECT_EQ(into7, fed7.isEmpty() ? 0 : 2) << c.size << "/" << c.entrants;
        EXPECT_EQ(into5, fed5.isEmpty() ? 0 : 2) << c.size << "/" << c.entrants;
        // The first character of the expected label is the terminating zero when the label is
        // empty, so this compares whether the game exists with whether one is expected.
        EXPECT_EQ(plan.SlotOf(-101, 1) >= 0, *c.place7 != 0);
        EXPECT_EQ(plan.SlotOf(-102, 1) >= 0, *c.place5 != 0);
    }
    // Without the setting there are none.
    EXPECT_EQ(DoubleKoPlan::Make(Entries(16, 16), 16, false).PlacementGames(), 0);
}

TEST(DoubleKoPlan, AJokerInTheFirstRoundSendsAJokerIntoTheLoserRound)
{
    // Main round 1, game 3 has the joker (position 6): loser round 1, game 2, side 1.
    const DoubleKoPlan plan = DoubleKoPlan::Make(Entries(8, 7, {6}), 7, false);
    // A joker's loss is certain before play starts, so the plan can already enter it in the loser
    // round. Game 3 is the odd one of its pair and fills side 1.
    const DoubleKoGame& third = plan.Games().at(plan.SlotOf(1, 3));
    EXPECT_EQ(third.side2, kJoker);
    const DoubleKoGame& target = plan.Games().at(plan.SlotOf(-1, 2));
    EXPECT_EQ(target.side1, kJoker);
    // 0 is a side still waiting for the loser of game 4, as opposed to kJoker, which is settled.
    EXPECT_EQ(target.side2, 0);
    const DoubleKoGame& other = plan.Games().at(plan.SlotOf(-1, 1));
    EXPECT_EQ(other.side1, 0);
    EXPECT_EQ(other.side2, 0);
    // Game 4's joker (position 8) feeds side 2.
    const DoubleKoPlan second = DoubleKoPlan::Make(Entries(8, 7, {8}), 7, false);
    EXPECT_EQ(second.Games().at(second.SlotOf(-1, 2)).side2, kJoker);
}

// --- Names ---------------------------------------------------------------------------------

TEST(DoubleKoNames, RoundNamesTitlesAndTheGameNumberFlag)
{
    // The flag in decides is 1 where a round has several games and the game number is needed to
    // tell them apart, and 0 where it has just one. With 16 entrants, loser round 4 has two games
    // and gives 1, loser round 5 has one and gives 0.
    struct Case
    {
        int round, entrants;
        const char* name;
        const char* title;
        int decides;
    };
    // The addition in brackets depends on the distance from the last round, not on the round
    // number: round 1 is the Achtelfinale for 16 and the Sechzehntelfinale for 32, while 64 gets
    // no addition. Rounds 0, 100 and -100 belong to no part of the field and have empty names.
    const Case cases[] = {
        {1, 16, "Hauptrunde 1", "Hauptrunde 1 (Achtelfinale)", 1},
        {1, 32, "Hauptrunde 1", "Hauptrunde 1 (Sechzehntelfinale)", 1},
        {3, 16, "Hauptrunde 3", "Hauptrunde 3 (Halbfinale)", 1},
        {4, 16, "Hauptrunde 4", "Hauptrunde 4 (Endspiel)", 0},
        {2, 16, "Hauptrunde 2", "Hauptrunde 2 (Viertelfinale)", 1},
        {1, 64, "Hauptrunde 1", "Hauptrunde 1", 1},
        {-1, 16, "Trostrunde 1", "Trostrunde 1", 1},
        {-4, 16, "Trostrunde 4", "Trostrunde 4", 1},
        {-5, 16, "Trostrunde 5", "Trostrunde 5", 0},
        {-6, 16, "Trostrunde 6", "Trostrunde 6 (Endspiel)", 0},
        {-101, 16, "Spiel um Platz 7", "Spiel um Platz 7", 0},
        {-102, 16, "Spiel um Platz 5", "Spiel um Platz 5", 0},
        {101, 16, "1. Finale", "1. Finale", 0},
        {102, 16, "2. Finale", "2. Finale", 0},
        {0, 16, "", "", 1},
        {100, 16, "", "", 1},
        {-100, 16, "", "", 1},
    };
    for (const Case& c : cases) {
        // Starts at 1, the value expected for the unknown rounds, so those cases hold whether the
        // call writes 1 or leaves the variable alone.
        int decides = 1;
        EXPECT_EQ(CDoubleKoField::GetRoundName(c.round, c.entrants, &decides), QString::fromUtf8(c.name)) << c.round;
        EXPECT_EQ(decides, c.decides) << c.round;
        EXPECT_EQ(CDoubleKoField::GetRoundTitle(c.round, c.entrants), QString::fromUtf8(c.title)) << c.round;
    }
    // 16 positions make 4 main rounds, and 2 * 4 - 2 = 6.
    EXPECT_EQ(CDoubleKoField::GetLooserRoundCount(16), 6);
    EXPECT_EQ(CDoubleKoField::GetLooserRoundCount(2), 0);
    EXPECT_EQ(CDoubleKoField::GetSystemName(), QStringLiteral("Doppel-KO-System"));
}

// --- Games in the file -------------------------------------------------------------------

struct Row
{
    // References, links and the result are read with NULL turned into 0 or an empty text, so 0
    // stands for no entrant and no following game.
    long id = 0;
    int round = 0;
    int matchNum = 0;
    long ref1 = 0;
    long ref2 = 0;
    long winner = 0;
    long looser = 0;
    QString result;  // "won:lost", ":" when open

    // Compares all members, identifiers and links included; the test that rewrites an unchanged
    // field relies on that.
    bool operator==(const Row&) const = default;
};

// Reads the games of a sub-competition straight from the file, not through the document's classes.
// The order is main rounds, finals, loser rounds, placement games, so two readings of the same
// field can be compared index by index. The table may also be TeamMatches, which has the same
// columns.
QList<Row> RowsOf(const QString& path, long subComp, const QString& table = QStringLiteral("Games"))
{
    // The IFNULL calls are needed: joining a NULL with || makes the whole item NULL, and
    // group_concat leaves such items out, so a row with one open side would vanish from the list.
    // Blanks separate the rows and semicolons the fields.
    const QString text = zortest::QueryRawText(
        path, QStringLiteral("SELECT group_concat(x, ' ') FROM (SELECT ID || ';' || Round || ';' || MatchNum || ';' || "
                             "IFNULL(RefID1, 0) || ';' || IFNULL(RefID2, 0) || ';' || IFNULL(WinnerMatchID, 0) || ';' "
                             "|| IFNULL(LooserMatchID, 0) || ';' || IFNULL(ResultWon, '') || ':' || "
                             "IFNULL(ResultLost, '') AS x FROM %1 WHERE SubCompID = %2 "
                             "ORDER BY Round < 0, abs(Round), MatchNum)")
                  .arg(table, QString::number(subComp)));
    QList<Row> out;
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList f = item.split(u';');
        out.append({f[0].toLong(), f[1].toInt(), f[2].toInt(), f[3].toLong(), f[4].toLong(), f[5].toLong(),
                    f[6].toLong(), f[7]});
    }
    return out;
}

// The pointer leads into the list that was passed in. With a temporary list it may be used just
// within the same expression; to keep it, keep the list in a variable. A missing game gives
// nullptr.
const Row* Find(const QList<Row>& rows, int round, int matchNum)
{
    for (const Row& r : rows)
        if (r.round == round && r.matchNum == matchNum)
            return &r;
    return nullptr;
}

// Follows a winner or loser link. A link of 0 matches no stored row and gives nullptr. The pointer
// lives as long as the list, as with Find.
const Row* ById(const QList<Row>& rows, long id)
{
    for (const Row& r : rows)
        if (r.id == id)
            return &r;
    return nullptr;
}

// Prepares competition 1 with entrants 1 to n, all from club 1. A negative placementMode stores
// NULL in MatchesForRanks, which leaves the setting unset. The play mode is a parameter so that
// the single-elimination field can use the same file.
DrawFile DoubleFile(int entrants, int placementMode, int kind = TOURNEY_KIND_INDIVIDUAL,
                    int playMode = PLAY_MODE_DOUBLE_KO)
{
    DrawFile f(kind);
    f.Club(1, QStringLiteral("Nord"), QStringLiteral("Ost"));
    for (int i = 1; i <= entrants; ++i)
        f.Entrant(i, 1);
    // ParticipCnt settles the size of the field when it is opened: 6 entrants give 8 positions,
    // and raising the count to 16 later gives 16.
    f.Sql(
        QStringLiteral("UPDATE Competitions SET PlayMode = %1, ParticipCnt = %2, MatchesForRanks = %3 WHERE ID = 1;\n")
            .arg(QString::number(playMode), QString::number(entrants),
                 placementMode < 0 ? QStringLiteral("NULL") : QString::number(placementMode)));
    return f;
}

// Positions for n entrants in a field of size where no two byes meet: the
// odd positions first, then the even ones.
QList<int> Spread(int n, int size)
{
    // Entry i - 1 is the position of entrant i. Spread(5, 8) gives 1, 3, 5, 7, 2. First-round
    // pairs are 1-2, 3-4 and so on, so each pair has an entrant as soon as n reaches half the
    // size.
    QList<int> at;
    for (int p = 1; p <= size && at.size() < n; p += 2)
        at << p;
    for (int p = 2; p <= size && at.size() < n; p += 2)
        at << p;
    return at;
}

// Entrants 1..n at the given 1-based positions (default 1..n), byes elsewhere.
bool WriteDoubleKo(CKoField& field, int n, const QList<int>& at = {})
{
    // The steps build on each other: open, place the entrants, turn the remaining positions into
    // jokers, save, then write the games. It takes the base class so that both kinds of field can
    // go through it.
    if (!field.Open(1, nullptr))
        return false;
    for (int i = 1; i <= n; ++i)
        field.SetPosition(at.isEmpty() ? i - 1 : at[i - 1] - 1, i, 0, 0);
    field.FillEmptyWithJokers();
    if (!field.SavePositionsChecked())
        return false;
    // Created after the positions are saved, so it records just what CreateMatches reports.
    // Writing games without announcing a change of games counts as a failure here.
    zortest::ChangeSpy spy(field.Document()->GetDatabase());
    return field.CreateMatches() && (spy.Words() & ::hint::Games) != 0;
}

// The sub-competition of competition 1.
long MainSubComp(const QString& path)
{
    // Relies on competition 1 having a single sub-competition, as in the files built here.
    return long(zortest::QueryRawInt(path, "SELECT ID FROM SubCompetitions WHERE CompID = 1"));
}

// Side 1 wins when side1Wins, else side 2; through the match administration.
void Play(CZorDoc& doc, long game, bool side1Wins)
{
    // Entering a result also moves winner and loser on to their next games, so rows read before
    // this call are out of date after it. A failed assertion leaves this helper but does not stop
    // the calling test.
    CMatchesAdmin admin(&doc);
    CMatchesAdmin::ResultInput r;
    r.won = side1Wins ? 3 : 1;
    r.lost = side1Wins ? 1 : 3;
    ASSERT_EQ(admin.EnterResult(game, r), CMatchesAdmin::EnterOutcome::Stored) << game;
}

class DoubleKoFieldTest : public DrawTest
{};

// Compares the stored rows with the plan of the same field, game by game. Slots in the plan have
// to come back as row identifiers in the winner and loser links.
TEST_F(DoubleKoFieldTest, AFieldOfEightWritesItsGamesWithTheLinkTable)
{
    auto doc = OpenWith(DoubleFile(8, -1));
    ASSERT_TRUE(doc);
    CDoubleKoField field(doc.get());
    ASSERT_TRUE(WriteDoubleKo(field, 8));
    const long sub = MainSubComp(path);
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Name || '/' || WinnerCnt FROM SubCompetitions "
                                                         "WHERE ID = %1")
                                              .arg(sub)),
              "Doppel-KO-System/3");
    const QList<Row> rows = RowsOf(path, sub);
    // 7 main, 6 loser games and the first final: the second final goes again
    // until the first is won by the loser bracket's winner.
    ASSERT_EQ(rows.size(), 14);
    const int main =
        int(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.round > 0 && r.round < 100; }));
    const int looser = int(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.round < 0; }));
    EXPECT_EQ(main, 7);
    EXPECT_EQ(looser, 6);
    const DoubleKoPlan plan = DoubleKoPlan::Make(Entries(8, 8), 8, false);
    for (const DoubleKoGame& g : plan.Games()) {
        // The plan lists the second final from the start, but it has no row yet.
        if (g.round == 102)
            continue;
        const Row* r = Find(rows, g.round, g.matchNum);
        ASSERT_TRUE(r) << g.round << "/" << g.matchNum;
        // Translates a slot into the identifier expected in the link column. Links to the second
        // final are expected as 0, so both links of the first final are 0 at this point.
        const auto idOf = [&](int slot) -> long {
            if (slot < 0)
                return 0;
            const DoubleKoGame& t = plan.Games().at(slot);
            const Row* target = Find(rows, t.round, t.matchNum);
            return t.round == 102 || !target ? 0 : target->id;
        };
        EXPECT_EQ(r->winner, idOf(g.winnerSlot)) << g.round << "/" << g.matchNum;
        EXPECT_EQ(r->looser, idOf(g.looserSlot)) << g.round << "/" << g.matchNum;
        // First-round sides are the entrants; in later rounds plan and file both hold 0, as nobody
        // has got there yet.
        EXPECT_EQ(r->ref1, g.side1);
        EXPECT_EQ(r->ref2, g.side2);
        EXPECT_EQ(r->result, ":");
    }
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT Status FROM SubCompetitions WHERE ID = %1").arg(sub)),
              COMP_STATUS_STARTED);
}

// Four entrants need three waves before the final: the first round, then 2/1 with -1/1, then -2/1.
// Each pass rereads the rows and plays what the last one made ready, so eight passes leave room to
// spare.
TEST_F(DoubleKoFieldTest, AfterTheFirstFinalTheSecondIsPlayedOnlyWhenTheLoserBracketWins)
{
    const struct
    {
        bool mainWinnerWins;
        int finals;
    } cases[] = {{true, 1}, {false, 2}};
    for (const auto& c : cases) {
        auto doc = OpenWith(DoubleFile(4, -1));
        ASSERT_TRUE(doc);
        CDoubleKoField field(doc.get());
        ASSERT_TRUE(WriteDoubleKo(field, 4));
        const long sub = MainSubComp(path);
        // Side 1 wins everything before the final.
        for (int pass = 0; pass < 8; ++pass)
            for (const Row& r : RowsOf(path, sub))
                if (r.round < 100 && r.ref1 > 0 && r.ref2 > 0 && r.result == ":")
                    Play(*doc, r.id, true);
        // Kept in a variable because first points into it and is still needed after the final has
        // been played and the rows are read again.
        const QList<Row> beforeFinal = RowsOf(path, sub);
        const Row* first = Find(beforeFinal, 101, 1);
        ASSERT_TRUE(first);
        ASSERT_GT(first->ref1, 0);
        ASSERT_GT(first->ref2, 0);
        // The main bracket's winner stands on side 1 of the first final, so a win of side 1 ends
        // the field there.
        Play(*doc, first->id, c.mainWinnerWins);
        const QList<Row> rows = RowsOf(path, sub);
        const int finals = int(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.round > 100; }));
        EXPECT_EQ(finals, c.finals) << c.mainWinnerWins;
        if (c.finals == 2) {
            const Row* second = Find(rows, 102, 1);
            ASSERT_TRUE(second);
            // The sides swap: the loser bracket's winner won the first final from side 2 and moves
            // to side 1 of the second.
            EXPECT_EQ(second->ref1, first->ref2);
            EXPECT_EQ(second->ref2, first->ref1);
        }
        // The document is released before the fixture is set up again for the next case.
        doc.reset();
        SetUp();
    }
}

// The same rule as in the plan, now on stored rows and with real byes. The entrants are spread so
// that no two byes meet, since such a field would be refused.
TEST_F(DoubleKoFieldTest, PlacementGamesAreWrittenAndFedForFiveToSixteenEntrants)
{
    struct Case
    {
        int entrants;
        QList<int> rounds;  // placement rounds written
        int fed7;           // loser round whose losers go to -101 (0: none)
        int fed5;
    };
    const Case cases[] = {
        {16, {-101, -102}, -3, -4},
        {9, {-101, -102}, -3, -4},
        {8, {-101, -102}, -1, -2},
        {7, {-101, -102}, -1, -2},
        {6, {-102}, 0, -2},
        {5, {-102}, 0, -2},
        {4, {}, 0, 0},
    };
    for (const Case& c : cases) {
        auto doc = OpenWith(DoubleFile(c.entrants, 1));
        ASSERT_TRUE(doc);
        CDoubleKoField field(doc.get());
        ASSERT_TRUE(WriteDoubleKo(field, c.entrants,
                                  Spread(c.entrants, c.entrants > 8   ? 16
                                                     : c.entrants > 4 ? 8
                                                                      : 4)))
            << c.entrants;
        const QList<Row> rows = RowsOf(path, MainSubComp(path));
        QList<int> placement;
        for (const Row& r : rows)
            if (r.round < -100)
                placement << r.round;
        // Descending order puts -101 before -102, as the expected lists have it.
        std::sort(placement.begin(), placement.end(), std::greater<int>());
        EXPECT_EQ(placement, c.rounds) << c.entrants;
        for (const Row& r : rows) {
            // Leaves just the loser rounds; main rounds, finals and placement games are passed
            // over.
            if (r.round >= 0 || r.round < -100)
                continue;
            const Row* target = ById(rows, r.looser);
            // Loser rounds are negative, so a 0 in fed7 or fed5 matches none of them. Rounds that
            // feed no placement game must have no loser link, and ById then finds nothing.
            const int expected = r.round == c.fed7 ? -101 : r.round == c.fed5 ? -102 : 0;
            EXPECT_EQ(target ? target->round : 0, expected) << c.entrants << " round " << r.round;
        }
        doc.reset();
        SetUp();
    }
}

// The refusal comes from CreateMatches, not from saving: the positions are stored without
// complaint, and the games are held back as a whole.
TEST_F(DoubleKoFieldTest, TwoJokersMeetingRefuseTheFieldAndWriteNothing)
{
    auto doc = OpenWith(DoubleFile(6, -1));
    ASSERT_TRUE(doc);
    CDoubleKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    ASSERT_EQ(field.GetPosCount(), 8);
    // Positions 7 and 8 stay jokers: they would meet.
    for (int i = 1; i <= 6; ++i)
        field.SetPosition(i - 1, i, 0, 0);
    field.FillEmptyWithJokers();
    ASSERT_TRUE(field.SavePositionsChecked());
    // The expected box has to be announced before the call that shows it.
    ui.ExpectBox(Expect::Text(zor::LoadString(IDS_KO_JOKERS_IN_ROUND2)));
    EXPECT_FALSE(field.CreateMatches());
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM Games"), 0);
}

// The byes are at positions 2, 4 and 15, so games 1 and 2 both have one while positions 5 to 8 are
// full.
TEST_F(DoubleKoFieldTest, ByesNeedNotBeSpreadEvenlyOverTheBracket)
{
    // Two byes in the first quarter, none in the second: refused only in a
    // single-elimination field that plays its lower places out.
    auto doc = OpenWith(DoubleFile(13, 1));
    ASSERT_TRUE(doc);
    CDoubleKoField field(doc.get());
    ASSERT_TRUE(WriteDoubleKo(field, 13, {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}));
    EXPECT_TRUE(ui.Boxes().isEmpty());
    const QList<Row> rows = RowsOf(path, MainSubComp(path));
    ASSERT_TRUE(Find(rows, 1, 1));
    EXPECT_EQ(Find(rows, 1, 1)->result, "3:0");
    EXPECT_EQ(Find(rows, 1, 2)->result, "3:0");
}

// Position 6 is left out, so entrants 6 and 7 stand at positions 7 and 8. Game 3 then has entrant
// 5 against the joker and is settled when the field is written.
TEST_F(DoubleKoFieldTest, ByesDecideTheirGamesAndTheLoserRoundGetsAJoker)
{
    auto doc = OpenWith(DoubleFile(7, -1));
    ASSERT_TRUE(doc);
    CDoubleKoField field(doc.get());
    // Entrant 5 stands at position 5, the joker at 6: main round 1 game 3.
    ASSERT_TRUE(WriteDoubleKo(field, 7, {1, 2, 3, 4, 5, 7, 8}));
    const QList<Row> rows = RowsOf(path, MainSubComp(path));
    const Row* bye = Find(rows, 1, 3);
    ASSERT_TRUE(bye);
    EXPECT_EQ(bye->result, "3:0");
    // Game 3 is the first of the pair that leads to 2/2, so its winner takes side 1.
    EXPECT_EQ(Find(rows, 2, 2)->ref1, 5) << "the bye's winner moved on";
    // The joker lost into loser round 1, game 2: whoever comes to side 2 wins it.
    const Row* looser = Find(rows, -1, 2);
    ASSERT_TRUE(looser);
    // The win for side 2 is stored although nobody stands there yet. Both references read as 0, so
    // the joker is not entered as a number.
    EXPECT_EQ(looser->result, "0:3");
    EXPECT_EQ(looser->ref1, 0);
    EXPECT_EQ(looser->ref2, 0);
}

// The first field object is gone before the games are played, so the second one has to take its
// positions from what was saved.
TEST_F(DoubleKoFieldTest, RewritingAnUnchangedFieldKeepsEveryIdentifierAndResult)
{
    auto doc = OpenWith(DoubleFile(8, 1));
    ASSERT_TRUE(doc);
    {
        CDoubleKoField field(doc.get());
        ASSERT_TRUE(WriteDoubleKo(field, 8));
    }
    const long sub = MainSubComp(path);
    // The first round, the first loser round and one second-round game played.
    for (int k = 1; k <= 4; ++k)
        Play(*doc, Find(RowsOf(path, sub), 1, k)->id, k % 2 == 1);
    // The loser games can be played because the first round has filled them: with odd games won by
    // side 1 and even ones by side 2, the losers are 2, 3, 6 and 7, which makes 2-3 and 6-7. The
    // rows are read afresh for each game, and the temporary list lives until the call is over.
    for (int k = 1; k <= 2; ++k)
        Play(*doc, Find(RowsOf(path, sub), -1, k)->id, true);
    Play(*doc, Find(RowsOf(path, sub), 2, 1)->id, false);
    const QList<Row> before = RowsOf(path, sub);

    // No position is set this time, so what is saved and written again is the field as it was.
    CDoubleKoField again(doc.get());
    ASSERT_TRUE(again.Open(1, nullptr));
    ASSERT_TRUE(again.SavePositionsChecked());
    ASSERT_TRUE(again.CreateMatches());
    const QList<Row> after = RowsOf(path, sub);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << before[i].round << "/" << before[i].matchNum;
}

// Rounds are matched by their distance from the final. Round 1 of the small field has 4 games, as
// round 2 of the large one does, and loser round -1 has 2 games, as -3 does among the 4, 4, 2, 2,
// 1, 1 of a field of 16.
TEST_F(DoubleKoFieldTest, AFieldThatDoubledShiftsTheOldRoundsByOne)
{
    {
        auto doc = OpenWith(DoubleFile(8, -1));
        ASSERT_TRUE(doc);
        CDoubleKoField field(doc.get());
        ASSERT_TRUE(WriteDoubleKo(field, 8));
    }
    const long sub = MainSubComp(path);
    const QList<Row> before = RowsOf(path, sub);
    // The count is changed in the file while no document is open, so the next one starts with 16.
    zortest::ExecRaw(path, "UPDATE Competitions SET ParticipCnt = 16 WHERE ID = 1;");
    auto doc = Open();
    ASSERT_TRUE(doc);
    CDoubleKoField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    ASSERT_EQ(field.GetPosCount(), 16);
    // Doubling adds eight positions but no entrants; the empty ones have to become jokers before
    // the games can be written.
    field.FillEmptyWithJokers();
    ASSERT_TRUE(field.SavePositionsChecked());
    ASSERT_TRUE(field.CreateMatches());
    const QList<Row> after = RowsOf(path, sub);
    EXPECT_EQ(after.size(), 15 + 14 + 1);
    for (const Row& old : before) {
        const Row* now = ById(after, old.id);
        ASSERT_TRUE(now) << old.round << "/" << old.matchNum;
        // Main round 1 becomes 2, loser round -1 becomes -3, and the first final stays 101. The
        // game number within the round does not change.
        const int expected = old.round > 100 ? old.round : old.round > 0 ? old.round + 1 : old.round - 2;
        EXPECT_EQ(now->round, expected) << old.round << "/" << old.matchNum;
        EXPECT_EQ(now->matchNum, old.matchNum);
    }
}

// Both elimination fields rewrite their rows in place.
std::unique_ptr<CKoField> FieldOf(int playMode, CZorDoc* doc)
{
    // Both are handed out as the base class, so one test body can run them through the same steps.
    if (playMode == PLAY_MODE_DOUBLE_KO)
        return std::make_unique<CDoubleKoField>(doc);
    return std::make_unique<CKoField>(doc);
}

// When sides change, a row may be used again for another pairing. Line-ups and single games belong
// to a pairing, so they must stay with it or disappear; kept on the row, they would count for the
// wrong teams.
TEST_F(DoubleKoFieldTest, ReusedTeamMatchesWithOtherSidesLoseLineUpsAndSingleGames)
{
    for (const int playMode : {PLAY_MODE_DOUBLE_KO, PLAY_MODE_KO}) {
        SCOPED_TRACE(playMode);
        auto doc = OpenWith(DoubleFile(8, -1, TOURNEY_KIND_TEAM, playMode));
        ASSERT_TRUE(doc);
        ASSERT_TRUE(WriteDoubleKo(*FieldOf(playMode, doc.get()), 8));
        const long sub = MainSubComp(path);
        const QList<Row> before = RowsOf(path, sub, QStringLiteral("TeamMatches"));
        // Indexed by game number from 1; entry 0 is unused.
        long ids[5] = {0};
        for (int k = 1; k <= 4; ++k)
            ids[k] = Find(before, 1, k)->id;
        // Line-ups and single games of 1-2, 3-4 and 7-8.
        zortest::ExecRaw(
            path,
            QStringLiteral("UPDATE TeamMatches SET TeamSelectionID1 = 71, TeamSelectionID2 = 72 WHERE ID = %1;"
                           "UPDATE TeamMatches SET TeamSelectionID1 = 73, TeamSelectionID2 = 74 WHERE ID = %2;"
                           "UPDATE TeamMatches SET TeamSelectionID1 = 77, TeamSelectionID2 = 78 WHERE ID = %3;"
                           "INSERT INTO Games (ID, SubCompID, TeamMatchID, Round, MatchNum) VALUES "
                           "(901, %4, %1, 1, 1), (902, %4, %1, 1, 2), (903, %4, %2, 1, 1), "
                           "(904, %4, %3, 1, 1);")
                .arg(QString::number(ids[1]), QString::number(ids[2]), QString::number(ids[4]), QString::number(sub)));
        // Opened again because the line-ups and single games were written past the document.
        doc = Open();
        ASSERT_TRUE(doc);
        const std::unique_ptr<CKoField> again = FieldOf(playMode, doc.get());
        CKoField& field = *again;
        ASSERT_TRUE(field.Open(1, nullptr));
        // 1-2 stays, 3-5 and 4-6 are new pairings, 7-8 moves to the third game.
        const long order[] = {1, 2, 3, 5, 7, 8, 4, 6};
        for (int i = 0; i < 8; ++i)
            field.SetPosition(i, order[i], 0, 0);
        ASSERT_TRUE(field.SavePositionsChecked());
        ASSERT_TRUE(field.CreateMatches());
        const QList<Row> after = RowsOf(path, sub, QStringLiteral("TeamMatches"));
        // Missing line-ups read as 0, so a cleared match gives 0/0.
        const auto lineUps = [&](long id) {
            return zortest::QueryRawText(path,
                                         QStringLiteral("SELECT IFNULL(TeamSelectionID1, 0) || '/' || "
                                                        "IFNULL(TeamSelectionID2, 0) FROM TeamMatches WHERE ID = %1")
                                             .arg(id));
        };
        const auto singleGames = [&](long id) {
            return zortest::QueryRawText(
                path, QStringLiteral("SELECT IFNULL(group_concat(ID, ','), '') FROM (SELECT ID FROM Games WHERE "
                                     "TeamMatchID = %1 ORDER BY ID)")
                          .arg(id));
        };
        // The line-up numbers show where they came from: 77 and 78 were set on game 4 for teams 7
        // and 8, so finding them at game 3 proves that they followed the pairing.
        struct Case
        {
            int matchNum;
            long side1;
            const char* lineUps;
            const char* games;
        };
        const Case cases[] = {
            {1, 1, "71/72", "901,902"},  // the same pairing keeps everything
            {2, 3, "0/0", ""},           // 3-5: nothing of 3-4 stays
            {3, 7, "77/78", "904"},      // 7-8 came here with its line-ups and games
            {4, 4, "0/0", ""},
        };
        for (const Case& c : cases) {
            const Row* r = Find(after, 1, c.matchNum);
            ASSERT_TRUE(r) << c.matchNum;
            EXPECT_EQ(r->ref1, c.side1) << c.matchNum;
            EXPECT_EQ(lineUps(r->id), QString::fromLatin1(c.lineUps)) << c.matchNum;
            EXPECT_EQ(singleGames(r->id), QString::fromLatin1(c.games)) << c.matchNum;
        }
        // The single game of 3-4 must be deleted, not just cut off from its team match.
        EXPECT_EQ(zortest::QueryRawInt(path, "SELECT COUNT(*) FROM Games WHERE ID = 903"), 0);
        doc.reset();
        SetUp();
    }
}

// --- A whole field through the match administration -------------------------------------------

TEST_F(DoubleKoFieldTest, AFieldOfSixteenPlayedThroughPlacesEveryEntrantOnce)
{
    auto doc = OpenWith(DoubleFile(16, 1));
    ASSERT_TRUE(doc);
    CDoubleKoField field(doc.get());
    ASSERT_TRUE(WriteDoubleKo(field, 16));
    const long sub = MainSubComp(path);
    // The lower number wins, except that the loser bracket's winner takes the
    // first final, so that the second final is needed.
    int played = 0;
    // Plays one game per reading and starts over, because each result can fill sides elsewhere and
    // the first final adds a new row. It ends when a full pass finds no open game with both sides
    // known.
    for (bool progress = true; progress;) {
        progress = false;
        for (const Row& r : RowsOf(path, sub)) {
            if (r.ref1 <= 0 || r.ref2 <= 0 || r.result != ":")
                continue;
            // Entrant 1 arrives at the first final on side 1 and entrant 2, beaten by 1 in the
            // first round, on side 2. Side 2 wins, the sides swap, and in the second final 2
            // against 1 the lower number wins again from side 2.
            Play(*doc, r.id, r.round == 101 ? false : r.ref1 < r.ref2);
            ++played;
            progress = true;
            break;
        }
    }
    // 15 main, 14 loser, 2 placement games and both finals.
    EXPECT_EQ(played, 15 + 14 + 2 + 2);
    // Catches games the loop could not reach because a side never got filled.
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE SubCompID = %1 And "
                                                        "(ResultWon IS NULL OR ResultLost IS NULL)")
                                             .arg(sub)),
              0);
    CMatchesAdmin admin(doc.get());
    ASSERT_EQ(admin.CalcPlayerSequence(sub, PLAY_MODE_DOUBLE_KO), 1);
    ASSERT_EQ(admin.Placings().CalcMorePositionsDoubleKoSystem(sub, true), 1);

    // Entrants without a rank read as 0 and would show up in the comparison below.
    const QString ranks = zortest::QueryRawText(
        path, "SELECT group_concat(ID || '=' || IFNULL(Rank, 0), ' ') FROM (SELECT ID, Rank FROM CompPlayers "
              "WHERE CompID = 1 ORDER BY Rank, ID)");
    QMap<long, int> rankOf;
    for (const QString& item : ranks.split(u' ', Qt::SkipEmptyParts))
        rankOf.insert(item.section(u'=', 0, 0).toLong(), item.section(u'=', 1).toInt());
    ASSERT_EQ(rankOf.size(), 16);
    // Places 1 to 8 go to one entrant each; the losers of the second and the
    // first loser round share the places 9-12 and 13-16.
    QList<int> all = rankOf.values();
    std::sort(all.begin(), all.end());
    // The finals give places 1 and 2, the single losers of the last two loser rounds share out 3
    // and 4, and the placement games settle 5 to 8. Loser rounds -2 and -1 have four games each,
    // hence four times 9 and four times 13.
    EXPECT_EQ(all, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9, 13, 13, 13, 13}));
    EXPECT_EQ(rankOf.value(1), 1) << "the main winner took the second final";
    EXPECT_EQ(rankOf.value(2), 2);
}

}  // namespace
