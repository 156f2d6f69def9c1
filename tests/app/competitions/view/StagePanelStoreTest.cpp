// The stage panel written into a real tournament file: the game for third
// place of a running elimination (created between the known semi-final
// losers, deleted only after the question when it was played, every bracket's
// status refreshed, other placement games left alone), take-over and group
// counts, the question before the draw must be repeated, started follow-ups,
// qualification marks and carrying changes into follow-up competitions.

#include "app/competitions/EntriesTestUtil.h"

#include "competitions/view/StagePanelStore.h"

#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/EncodedList.h"
#include "stringids/stagepanel.h"

using namespace entriestest;
using namespace compview;
using namespace compview::stage;

namespace {

// Each test builds a small tournament from rows, changes one panel value through Store or
// Placement and then compares the tables. The helpers write fixed IDs, so an expected value can be
// traced back by hand to the rows that were set up.
class StagePanelStoreTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because Class already writes a row into the
        // tournament that the base fixture provides.
        EntriesTest::SetUp();
        Class(1, "Herren A");
    }
    void Competition(long id, const char* name, int mode, Values more = {})
    {
        Comp(id, name, COMP_TYPE_SINGLES, 1);
        // Every competition starts as a first stage played to three winning sets. Its common name
        // equals its full name, so names with a stage text such as "(Vorrunde)" stand in both
        // fields here.
        Set("Competitions", id,
            {{"CommonName", T(name)}, {"PlayMode", S(mode)}, {"WinSets", S(3)}, {"TourneyStage", S(1)}});
        // The extra values are written last and therefore win over the standard ones. A follow-up
        // competition, for example, passes TourneyStage 2 and replaces the 1 written just before.
        if (more.size())
            Set("Competitions", id, more);
    }
    // A knockout game with its round, number and (when won > 0) a 3:won-less result for side 1.
    void KoGame(long id, long sub, int round, int num, long ref1, long ref2, bool decided, Values more = {})
    {
        Game("Games", id, sub, ref1, ref2, {{"Round", S(round)}, {"MatchNum", S(num)}});
        // An undecided game gets no result fields at all, rather than a 0:0. A decided one is
        // always 3:1 for side 1, so ref1 is the winner and ref2 the loser. The tests for third
        // place rely on that order.
        if (decided)
            Set("Games", id, {{"ResultWon", S(3)}, {"ResultLost", S(1)}});
        if (more.size())
            Set("Games", id, more);
    }
    // The panel as the user leaves it after changing one thing.
    CStagePanelStore::Outcome Store(long id, const std::function<void(Panel&)>& change, int trigger)
    {
        // This goes the way the panel goes: read the record and its context, load a Panel from the
        // record, change one value and store it with the ID of the control that was changed. A new
        // store per call means that nothing carries over from an earlier change, and a test sees
        // only what the tables hold.
        CStagePanelStore store(*doc, false);
        Record r;
        Context c;
        EXPECT_TRUE(store.Read(id, r, c));
        Panel p = Load(r);
        change(p);
        return store.Store(id, p, trigger);
    }
    CStagePanelStore::Outcome Placement(long id, std::optional<int> value)
    {
        // An empty value stands for the choice "Keine", that is, no placement games. It is
        // different from kPlaceThird, which is a value of its own and is stored as 0.
        return Store(
            id, [&](Panel& p) { p.placement = Choice::Of(value); }, IDC_SP_PLACEMENT);
    }
    QString Text(const char* table, long id, const char* field)
    {
        // A null field is given back as the text "<null>", so a test can tell a cleared reference
        // from one that holds 0 or an empty text.
        const COleVariant v = Get(table, id, field);
        return v.IsNull() ? QStringLiteral("<null>") : v.ToString();
    }
    // The games of the bracket that are neither in a main round nor the known ones.
    QList<long> NewGames(long sub, const QList<long>& known)
    {
        // What is left after taking out the known IDs was created by the store. The caller has to
        // list every game it made for the bracket, otherwise its own games are counted as new.
        QList<long> ids = Ids("Games", QStringLiteral("SubCompID = %1").arg(sub));
        for (long k : known)
            ids.removeAll(k);
        return ids;
    }

    // A running elimination of eight: quarter-finals played, one semi-final
    // decided (13 lost), the other open, the final waiting; and a game of a
    // placement round that is not the third place.
    void RunningEight()
    {
        Competition(10, "Herren A Einzel", PLAY_MODE_KO, {{"Status", S(COMP_STATUS_STARTED)}, {"ParticipCnt", S(8)}});
        Sub(20, 10, "Herren A Einzel", {{"ParticipCnt", S(8)}, {"Status", S(COMP_STATUS_STARTED)}});
        // The entrants the games name.
        for (long entry : {11, 12, 13, 14, 15, 16, 17, 18, 21, 22}) {
            // Person IDs are the entry IDs plus 300, so entry 11 belongs to person 311. Entries 21
            // and 22 take no part in the main rounds and exist for the placement game 108.
            Person(300 + entry, qPrintable(QStringLiteral("Spieler%1").arg(entry)), "S", 0, 1);
            Row("CompPlayers", entry, 10, 300 + entry);
        }
        // The loop pairs 11-12, 13-14, 15-16 and 17-18 as games 101 to 104. Side 1 wins each, so
        // 11, 13, 15 and 17 reach the semi-finals. Game 105 is then won by 11 against 13, game 106
        // between 15 and 17 is open, and the final 107 knows only entry 11 and has 0 for the other
        // side.
        for (int i = 0; i < 4; ++i)
            KoGame(101 + i, 20, 1, i + 1, 11 + 2 * i, 12 + 2 * i, true);
        KoGame(105, 20, 2, 1, 11, 13, true);
        KoGame(106, 20, 2, 2, 15, 17, false);
        KoGame(107, 20, 3, 1, 11, 0, false);
        KoGame(108, 20, -2, 1, 21, 22, true);
    }
};

TEST_F(StagePanelStoreTest, ThirdPlaceInARunningEliminationGoesBetweenTheKnownSemiFinalLosers)
{
    RunningEight();
    // Game 108 belongs to round -2, while the third place is played in round -1. Its row is kept
    // as text to show later that creating the new game left every snapshot column of it unchanged.
    const QStringList otherGame = Snapshot({"Games"}).filter(QStringLiteral("Games|108|"));
    const CStagePanelStore::Outcome on = Placement(10, kPlaceThird);
    EXPECT_TRUE(on.written);
    EXPECT_FALSE(on.reload);
    // The hint is masked with both bits and compared with both, so the test fails if either is
    // absent, while further bits in the hint are allowed.
    EXPECT_EQ(on.hint & (hint::Games | hint::Results), hint::Games | hint::Results);
    // The flag is compared with zero instead of a fixed number, so the test does not depend on
    // which non-zero value stands for true.
    EXPECT_EQ(GetLong("Competitions", 10, "Match3rdRank") != 0, true);
    const QList<long> added = NewGames(20, {101, 102, 103, 104, 105, 106, 107, 108});
    ASSERT_EQ(added.size(), 1);
    const long third = added.first();
    EXPECT_EQ(GetLong("Games", third, "Round"), -1);
    EXPECT_EQ(GetLong("Games", third, "MatchNum"), 1);
    EXPECT_EQ(GetLong("Games", third, "RefID1"), 13) << "the loser of the decided semi-final";
    EXPECT_EQ(Text("Games", third, "RefID2"), QStringLiteral("<null>")) << "the other is not known yet";
    // Both semi-finals point to the new game, also the open one. Its loser is not known yet, and
    // the link is what ties 106 to the empty second side of the third place game.
    EXPECT_EQ(GetLong("Games", 105, "LooserMatchID"), third);
    EXPECT_EQ(GetLong("Games", 106, "LooserMatchID"), third);
    EXPECT_EQ(Snapshot({"Games"}).filter(QStringLiteral("Games|108|")), otherGame) << "another placement game";
    EXPECT_EQ(GetLong("SubCompetitions", 20, "Status"), COMP_STATUS_STARTED);

    // "Keine" again: the unplayed game goes without a question, the other placement game stays.
    const CStagePanelStore::Outcome off = Placement(10, std::nullopt);
    EXPECT_TRUE(off.written);
    EXPECT_FALSE(Exists("Games", third));
    EXPECT_TRUE(Exists("Games", 108));
    // Deleting the game has to clear both links as well, otherwise the semi-finals would point to
    // a game that no longer exists.
    EXPECT_EQ(Text("Games", 105, "LooserMatchID"), QStringLiteral("<null>"));
    EXPECT_EQ(Text("Games", 106, "LooserMatchID"), QStringLiteral("<null>"));
    EXPECT_EQ(GetLong("Competitions", 10, "Match3rdRank"), 0);
}

TEST_F(StagePanelStoreTest, APlayedThirdPlaceGoesOnlyAfterTheQuestion)
{
    RunningEight();
    // The stored state must already say "third place" before the game is added, so that choosing
    // "Keine" is a real change and leads to the removal of game 109.
    Set("Competitions", 10, {{"MatchesForRanks", S(kPlaceThird)}, {"Match3rdRank", Yes()}});
    KoGame(109, 20, -1, 1, 13, 17, true);
    Set("Games", 105, {{"LooserMatchID", L(109)}});
    Set("Games", 106, {{"LooserMatchID", L(109)}});
    const QStringList before = Snapshot({"Competitions", "Games", "SubCompetitions"});
    struct Case
    {
        int answer;
        bool deleted;
    } cases[] = {{IDNO, false}, {IDYES, true}};
    // The order of the answers matters, since both cases work on the same rows. No must leave
    // everything as it was, so that Yes still finds game 109 to delete. After No the outcome asks
    // for a reload, because the panel shows a choice that was not stored.
    for (const Case& c : cases) {
        ui.Answer(c.answer, zortest::Expect::Id(IDS_STAGE_THIRD_PLACE_PLAYED));
        const CStagePanelStore::Outcome out = Placement(10, std::nullopt);
        EXPECT_EQ(out.written, c.deleted);
        EXPECT_EQ(out.reload, !c.deleted);
        EXPECT_EQ(Exists("Games", 109), !c.deleted);
        if (!c.deleted) {
            EXPECT_EQ(Snapshot({"Competitions", "Games", "SubCompetitions"}), before) << "No changes nothing";
        }
    }
    EXPECT_TRUE(Exists("Games", 108));
    // A game on a table counts as played too.
    Set("Competitions", 10, {{"MatchesForRanks", S(kPlaceThird)}, {"Match3rdRank", Yes()}});
    // The Yes above removed game 109 and stored "Keine", so the placement is set again and game
    // 110 takes its place. It has no result, and the table number alone must bring up the
    // question.
    KoGame(110, 20, -1, 1, 13, 17, false, {{"Table1", L(4)}});
    ui.Answer(IDNO, zortest::Expect::Id(IDS_STAGE_THIRD_PLACE_PLAYED));
    EXPECT_TRUE(Placement(10, std::nullopt).reload);
    EXPECT_TRUE(Exists("Games", 110));
}

TEST_F(StagePanelStoreTest, EveryBracketGetsItsStatusAgain)
{
    // Two finished brackets of four; each gains an open game for third place.
    Competition(30, "Herren A Einzel", PLAY_MODE_KO, {{"Status", S(COMP_STATUS_FINISHED)}});
    for (long sub : {31L, 32L}) {
        Sub(sub, 30, "Gruppe", {{"ParticipCnt", S(4)}, {"Status", S(COMP_STATUS_FINISHED)}});
        // The bracket ID times ten gives each bracket its own range. For bracket 31, g is 310:
        // entries 311 to 314 and games 311 to 313. 311 beats 312 and 313 beats 314, so the third
        // place must be between 312 and 314, that is g + 2 and g + 4.
        const long g = sub * 10;
        // The bracket's four entries the games name.
        for (long e = g + 1; e <= g + 4; ++e)
            Row("CompPlayers", e, 30, 0, 0, {{"SubCompID", L(sub)}});
        KoGame(g + 1, sub, 1, 1, g + 1, g + 2, true);
        KoGame(g + 2, sub, 1, 2, g + 3, g + 4, true);
        KoGame(g + 3, sub, 2, 1, g + 1, g + 3, true);
    }
    const CStagePanelStore::Outcome out = Placement(30, kPlaceThird);
    EXPECT_TRUE(out.written);
    for (long sub : {31L, 32L}) {
        const long g = sub * 10;
        const QList<long> added = NewGames(sub, {g + 1, g + 2, g + 3});
        ASSERT_EQ(added.size(), 1) << sub;
        EXPECT_EQ(GetLong("Games", added.first(), "RefID1"), g + 2) << sub;
        EXPECT_EQ(GetLong("Games", added.first(), "RefID2"), g + 4) << sub;
        // The added game is open, so a bracket that was finished is merely started again. Checking
        // both brackets shows that the refresh does not stop at the first one, and the
        // competition's own status follows below.
        EXPECT_EQ(GetLong("SubCompetitions", sub, "Status"), COMP_STATUS_STARTED) << sub;
    }
    EXPECT_EQ(GetLong("Competitions", 30, "Status"), COMP_STATUS_STARTED);
}

TEST_F(StagePanelStoreTest, MorePlacementGamesInAStartedCompetitionAskFirst)
{
    Competition(50, "Herren A Einzel", PLAY_MODE_KO, {{"Status", S(COMP_STATUS_STARTED)}});
    Sub(51, 50, "Herren A Einzel", {{"ParticipCnt", S(8)}, {"Status", S(COMP_STATUS_STARTED)}});
    const QStringList before = Snapshot({"Competitions", "SubCompetitions"});
    // The first question is matched by its wording, to check that the competition's name is filled
    // in, and the second by its string ID. No has to come first, because Yes changes the status
    // that makes the question appear.
    ui.Answer(IDNO,
              zortest::Expect::Text(QString::fromUtf8(
                  "Der Wettbewerb 'Herren A Einzel' hat schon begonnen. Wenn Sie Platzierungsspiele hinzufügen")));
    const CStagePanelStore::Outcome no = Placement(50, kPlaceAll);
    EXPECT_TRUE(no.reload);
    EXPECT_FALSE(no.written);
    EXPECT_EQ(Snapshot({"Competitions", "SubCompetitions"}), before);

    ui.Answer(IDYES, zortest::Expect::Id(IDS_STAGE_REDRAW_QUESTION));
    EXPECT_TRUE(Placement(50, kPlaceAll).written);
    EXPECT_EQ(GetLong("Competitions", 50, "MatchesForRanks"), kPlaceAll);
    EXPECT_EQ(GetLong("Competitions", 50, "Status"), -1) << "to be drawn again";
    EXPECT_EQ(GetLong("SubCompetitions", 51, "Status"), -1);
    // Between "Keine" and the third place nothing needs the draw: no question.
    Competition(52, "Herren B Einzel", PLAY_MODE_KO, {{"Status", S(COMP_STATUS_STARTED)}});
    // No answer is prepared for this change. The competition keeps its started status, in contrast
    // to competition 50, whose status was reset together with that of its bracket.
    EXPECT_TRUE(Placement(52, kPlaceThird).written);
    EXPECT_EQ(GetLong("Competitions", 52, "Status"), COMP_STATUS_STARTED);
}

TEST_F(StagePanelStoreTest, TakeOverWithGroupsThatDoNotDivideClearsTheGroupCounts)
{
    // Taking over results needs a first group count that is a multiple of the next one. 8 groups
    // go evenly into 4, two each, and both counts stay. 6 groups do not go into 4, so both counts
    // are cleared, not just the second.
    struct Case
    {
        int groups, nextGroups;
        bool kept;
    } cases[] = {{6, 4, false}, {8, 4, true}};
    long id = 40;
    for (const Case& c : cases) {
        ++id;
        Competition(
            id, "Herren A Einzel", PLAY_MODE_GROUPS,
            {{"NextPlayMode", S(PLAY_MODE_GROUPS)}, {"GroupCnt", S(c.groups)}, {"NextGroupCnt", S(c.nextGroups)}});
        const CStagePanelStore::Outcome out = Store(
            id, [](Panel& p) { p.takeOver = true; }, IDC_SP_TAKE_OVER);
        EXPECT_TRUE(out.written);
        EXPECT_EQ(GetLong("Competitions", id, "TakeOverResults") != 0, true);
        EXPECT_EQ(GetLong("Competitions", id, "GroupCnt"), c.kept ? c.groups : -1) << c.groups;
        EXPECT_EQ(GetLong("Competitions", id, "NextGroupCnt"), c.kept ? c.nextGroups : -1) << c.groups;
    }
}

TEST_F(StagePanelStoreTest, StartedFollowUpsAndLoserCompetitionsAreSeen)
{
    Competition(60, "Herren A Einzel (Vorrunde)", PLAY_MODE_GROUPS,
                {{"NextPlayMode", S(PLAY_MODE_KO)},
                 {"GroupCnt", S(4)},
                 {"LooserCompIDList", T(zor::EncodeNumberList({62}).toUtf8().constData())}});
    Competition(61, "Herren A Einzel (Endrunde)", PLAY_MODE_KO, {{"TourneyStage", S(2)}});
    Competition(62, "Herren A Einzel (Trostrunde)", PLAY_MODE_KO, {{"TourneyStage", S(2)}});
    Set("Competitions", 60, {{"NextCompID", L(61)}});  // once its follow-up is there
    struct Case
    {
        long startedComp;
        bool followUpFree, loserFree;
    } cases[] = {{0, true, true}, {61, false, true}, {62, false, false}};
    // The cases build on each other, as a started status is never taken back. In the third case 61
    // is still started when 62 starts too, which is why followUpFree stays false there.
    for (const Case& c : cases) {
        if (c.startedComp)
            Set("Competitions", c.startedComp, {{"Status", S(COMP_STATUS_STARTED)}});
        CStagePanelStore store(*doc, false);
        Record r;
        Context context;
        ASSERT_TRUE(store.Read(60, r, context));
        EXPECT_EQ(context.followUpFree, c.followUpFree) << c.startedComp;
        EXPECT_EQ(context.loserFree, c.loserFree) << c.startedComp;
        Panel p = Load(r);
        const Layout l = Arrange(r, p, context);
        // The follow-up choice is locked as soon as either kind of later competition has started,
        // while the loser rounds depend on the loser competitions alone. With only 61 started, the
        // first is disabled and the second is still free.
        EXPECT_EQ(l.disabled.contains(IDC_SP_FOLLOW_UP), !c.followUpFree || !c.loserFree) << c.startedComp;
        EXPECT_EQ(l.disabled.contains(IDC_SP_LOOSER_ROUNDS), !c.loserFree) << c.startedComp;
        // The follow-up knows it is one: no box for the top players there.
        ASSERT_TRUE(store.Read(61, r, context));
        EXPECT_TRUE(context.isFollowUpOfOther);
    }
}

TEST_F(StagePanelStoreTest, ClearingTheTopPlayersRemovesTheirMarks)
{
    Competition(70, "Herren A Einzel", PLAY_MODE_GROUPS,
                {{"NextPlayMode", S(PLAY_MODE_KO)}, {"GroupCnt", S(4)}, {"TopPlayersQualified", Yes()}});
    Person(1, "Adler", "Anton", 0, 1);
    Person(2, "Berg", "Bernd", 0, 1);
    // One entry carries the mark and one does not, so the reset runs over a mixed list. Entry 501
    // has to lose its mark, and the hint for participants tells open views that entries changed
    // along with the competition.
    Row("CompPlayers", 501, 70, 1, 0, {{"Qualified", Yes()}});
    Row("CompPlayers", 502, 70, 2, 0, {{"Qualified", Yes(false)}});
    const CStagePanelStore::Outcome out = Store(
        70, [](Panel& p) { p.topQualified = false; }, IDC_SP_TOP_QUALIFIED);
    EXPECT_TRUE(out.qualifiedReset);
    EXPECT_TRUE(out.hint & hint::CompParticipants);
    EXPECT_EQ(GetLong("CompPlayers", 501, "Qualified"), 0);
    EXPECT_EQ(GetLong("Competitions", 70, "TopPlayersQualified"), 0);
}

TEST_F(StagePanelStoreTest, AFinishedStageCarriesItsPlacementIntoItsFollowUps)
{
    Competition(80, "Herren A Einzel (Vorrunde)", PLAY_MODE_GROUPS,
                {{"Status", S(COMP_STATUS_FINISHED)},
                 {"NextPlayMode", S(PLAY_MODE_KO)},
                 {"GroupCnt", S(4)},
                 {"LooserCompIDList", T(zor::EncodeNumberList({82, 83}).toUtf8().constData())}});
    Competition(81, "Herren A Einzel (Endrunde)", PLAY_MODE_KO, {{"TourneyStage", S(2)}});
    Competition(82, "Herren A Einzel (Trostrunde)", PLAY_MODE_KO, {{"TourneyStage", S(2)}});
    Set("Competitions", 80, {{"NextCompID", L(81)}});  // once its follow-up is there
    // 83 was deleted meanwhile: it is skipped.
    const CStagePanelStore::Outcome out = Store(
        80, [](Panel& p) { p.nextPlacement = Choice::Of(kPlaceRange); }, IDC_SP_NEXT_PLACEMENT);
    EXPECT_TRUE(out.written);
    EXPECT_TRUE(out.refresh);
    EXPECT_EQ(GetLong("Competitions", 80, "NextMatchesForRanks"), kPlaceRange);
    // Both kinds of later competition take the value: 81 through NextCompID and 82 through the
    // list of loser competitions. The flag for the third place is set as well, since a range of
    // places includes it.
    for (long id : {81L, 82L}) {
        EXPECT_EQ(GetLong("Competitions", id, "MatchesForRanks"), kPlaceRange) << id;
        EXPECT_EQ(GetLong("Competitions", id, "Match3rdRank") != 0, true) << id;
    }
    // A stage that is not finished keeps its follow-ups as they are.
    Set("Competitions", 80, {{"Status", S(COMP_STATUS_STARTED)}});
    Store(
        80, [](Panel& p) { p.nextPlacement = Choice::Of(std::nullopt); }, IDC_SP_NEXT_PLACEMENT);
    // The choice was cleared in stage 80, but that stage now counts as started, so 81 still holds
    // the range it was given while the stage was finished.
    EXPECT_EQ(GetLong("Competitions", 81, "MatchesForRanks"), kPlaceRange);
}

}  // namespace
