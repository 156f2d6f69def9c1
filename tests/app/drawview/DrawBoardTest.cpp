// The draw board on a real tournament file: choosing a competition, the
// entrant limit, a whole draw taken over with its games and byes, taking an
// empty draw over (with and without results), placing by hand and the Swiss
// round count that must not delete played rounds.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/DrawBoardOptions.h"
#include "drawview/DrawBoardRounds.h"
#include "drawview/HandPlacing.h"
#include "drawview/RoundCountRequest.h"

#include "drawfields/CompField.h"
#include "foundation/document/HintObject.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "stringids/drawview.h"
#include "stringids/swiss.h"
#include "support/RawSql.h"

using namespace entriestest;
using namespace zor::drawview;
using namespace zor::draw;
using zortest::Expect;

namespace {

// Records each document update as a pair: hints[i] and names[i] come from the same OnUpdate call.
// The lists only grow, so a test that checks one step clears them just before it.
class HintRecorder : public CViewBase
{
public:
    QList<long> hints;
    QList<long> names;
    void OnUpdate(CViewBase*, long hint, CObject* object) override
    {
        // An update without an object, or with one that is not a CHintObject, still adds an entry,
        // with the name 0. This keeps both lists the same length, so an index means the same
        // update in either.
        hints << hint;
        auto* h = dynamic_cast<CHintObject*>(object);
        names << (h ? h->name : 0);
    }
    // All the given bits must have come in one single update. Two updates that carry one bit each
    // do not satisfy Saw(a | b), so the test also proves that the bits were sent together.
    bool Saw(long bits) const
    {
        for (long h : hints)
            if ((h & bits) == bits)
                return true;
        return false;
    }
};

// Sets up class 1, eight clubs and a recorder listening on the document; each test then adds its
// own players and competitions and works on a CDrawBoard over doc. Answers to questions and
// dialogs are given to ui before the call that brings them up, because the call does not return
// until they are answered.
class DrawBoardTest : public EntriesTest
{
protected:
    // The base comes first because the rows and the recorder need its document. Clubs 1 to 4 lie
    // in district Nord and 5 to 8 in Süd, all in the region Mitte, so players from different clubs
    // can still share a district.
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        for (long c = 1; c <= 8; ++c) {
            Club(c, qPrintable(QStringLiteral("TTC Ort%1").arg(c)));
            Set("Clubs", c, {{"District", T(c <= 4 ? "Nord" : "Süd")}, {"Region", T("Mitte")}});
        }
        doc->AddView(&recorder);
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture and the document knows it only by address, so it
        // is taken out while doc still exists, before the base tears down.
        doc->RemoveView(&recorder);
        EntriesTest::TearDown();
    }
    // n present singles players of class 1, spread over the clubs.
    void Players(int n, int clubs = 8, int firstID = 1)
    {
        for (int i = 0; i < n; ++i) {
            const long id = firstID + i;
            // The clubs are dealt out in turn: Players(12) puts players 1 to 8 in clubs 1 to 8 and
            // players 9 to 12 in clubs 1 to 4. The number is padded to three digits so that
            // sorting by name gives the order of the IDs; unpadded, Spieler10 would come before
            // Spieler2.
            Person(id, qPrintable(QStringLiteral("Spieler%1").arg(id, 3, 10, QLatin1Char('0'))), "A", 1 + i % clubs, 1);
        }
    }
    // The fields in more are written after the standard row and so win over it; the second
    // competition of a test gets its own Name and CommonName this way.
    void Competition(long id, int playMode, Values more = {})
    {
        Comp(id, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(playMode)}, {"WinSets", S(3)}, {"CommonName", T("Herren Einzel")}});
        if (more.size())
            Set("Competitions", id, more);
    }
    long Count(const char* table, const QString& criteria = QString()) { return CountRows(db, table, criteria); }
    QList<long> IdsOf(const CDrawRowList& list)
    {
        QList<long> ids;
        for (int r = 0; r < list.GetItemCount(); ++r)
            ids << list.ID(r);
        return ids;
    }
    // Draws and takes over competition 1 (no seeding list: "Nein" to the question).
    void DrawAndTakeOver(CDrawBoard& board)
    {
        ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        board.StartDraw();
        // An empty entrants list means that the draw has placed everyone. Only then is the board
        // in the state Unsaved, from which TakeOver writes to the file.
        ASSERT_EQ(board.Entrants().GetItemCount(), 0);
        ASSERT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);
        board.TakeOver();
    }

    HintRecorder recorder;
};

TEST_F(DrawBoardTest, ChoosingACompetitionShowsThePresentEntrants)
{
    Players(12);
    // The one player who is not present; without him the test could not tell present entrants from
    // all members of the class.
    Person(50, "Abwesend", "B", 1, 1, {{"Present", Yes(false)}});
    Competition(1, PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    EXPECT_EQ(board.Entrants().GetItemCount(), 12);
    // Twelve entrants do not fill a field of 8, so the knockout field takes the next power of two,
    // 16.
    EXPECT_EQ(board.Positions().GetItemCount(), 16);
    // FindID is the inverse of ID: it turns an ID back into its row, and gives -1 when the list
    // does not hold it.
    EXPECT_EQ(board.Entrants().FindID(board.Entrants().ID(0)), 0);
    for (int r = 0; r < board.Entrants().GetItemCount(); ++r)
        EXPECT_FALSE(board.Entrants().Text(r, 0).startsWith(QStringLiteral("Abwesend")));
    // Sorted by name at the start.
    EXPECT_TRUE(board.Entrants().Text(0, 0).startsWith(QStringLiteral("Spieler001")));
    EXPECT_TRUE(board.State().IsEmpty());
    EXPECT_EQ(board.Stage().fieldClass, FieldClass::Ko);
    EXPECT_TRUE(board.Commands().start);
    EXPECT_FALSE(board.Commands().remove);
    // Choosing the stage enters the class's present players and tells the other views.
    EXPECT_TRUE(recorder.Saw(hint::Competitions)) << "entered and published";
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("CompID = 1 And Present = Yes")), board.Entrants().GetItemCount());
}

// A started stage entered before (so not entered again as a whole): loading
// it again enters the class members added since, whose number differs from
// the stored count.
TEST_F(DrawBoardTest, LoadingAStartedStageAgainEntersTheClassMembersAddedSince)
{
    const struct
    {
        // The cases build on each other: 4 players plus 0 make 4, plus 1 make 5, plus 2 make 7.
        // Changing the order or one of the numbers changes the expected counts of the cases after
        // it.
        int added;
        long entered;
    } cases[] = {{0, 4}, {1, 5}, {2, 7}};  // one after the other
    Players(4);
    Competition(1, PLAY_MODE_KO);
    {
        // This board enters the first four players and is gone at the end of the block, so the
        // stage gets its started status only after that entry, with no board open on it.
        CDrawBoard first(doc.get());
        ASSERT_TRUE(first.SelectCompetition({1}));
    }
    ASSERT_EQ(Count("CompPlayers", QStringLiteral("CompID = 1")), 4);
    Set("Competitions", 1, {{"Status", S(COMP_STATUS_STARTED)}});
    int next = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added);
        // next keeps the IDs apart: the cases use none, then 5, then 6 and 7.
        Players(c.added, 8, next);
        next += c.added;
        // A new board for each case, so that its lists come from a fresh load and not from the
        // case before.
        CDrawBoard board(doc.get());
        ASSERT_TRUE(board.SelectCompetition({1}));
        EXPECT_EQ(Count("CompPlayers", QStringLiteral("CompID = 1")), c.entered);
        EXPECT_EQ(board.Entrants().GetItemCount(), c.entered);
    }
}

TEST_F(DrawBoardTest, MoreThan128PresentPlayersLeaveTheViewEmpty)
{
    // One player above the limit of 128, so the test stands exactly at the border.
    Players(129);
    Competition(1, PLAY_MODE_KO, {{"ParticipCnt", S(5)}});
    CDrawBoard board(doc.get());
    Set("Competitions", 1, {{"Status", S(1)}});
    ui.ExpectBox(
        Expect::Text(QStringLiteral("Wettbewerbe mit mehr als 128 Spielern können nicht durchgeführt werden.")));
    // After a refusal the board holds no competition at all: the ID is 0, both lists are empty and
    // Field() is null, so Field() must not be used without a successful selection.
    EXPECT_FALSE(board.SelectCompetition({1}));
    EXPECT_FALSE(board.IsLoaded());
    EXPECT_EQ(board.CompetitionID(), 0);
    EXPECT_EQ(board.Entrants().GetItemCount(), 0);
    EXPECT_EQ(board.Positions().GetItemCount(), 0);
    EXPECT_EQ(board.Field(), nullptr);
}

TEST_F(DrawBoardTest, StartAndTakeOverWriteTwelvePositionsFifteenGamesAndTheByes)
{
    Players(12);
    Competition(1, PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    // Selecting the competition has already sent hints; they are dropped so that the checks below
    // see only those of the draw and its take-over.
    recorder.hints.clear();
    recorder.names.clear();
    DrawAndTakeOver(board);
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("CompID = 1 And Position Is Not Null")), 12);
    const long sub = Count("SubCompetitions", QStringLiteral("CompID = 1"));
    ASSERT_GE(sub, 1);
    // A field of 16 has 8 + 4 + 2 + 1 = 15 games, whatever the number of byes. The 16 - 12 = 4
    // empty places give the byes.
    EXPECT_EQ(Count("Games"), 15);
    // Four byes: first-round games with one side only.
    EXPECT_EQ(Count("Games", QStringLiteral("Round = 1 And (RefID1 Is Null Or RefID2 Is Null)")), 4);
    EXPECT_EQ(board.State().Unsaved(), UnsavedDraw::None);
    ASSERT_FALSE(recorder.hints.isEmpty());
    EXPECT_TRUE(recorder.Saw(hint::CompParticipants | hint::Games));
    EXPECT_EQ(recorder.names.last(), 1) << "the hint names the competition";
    // The positions list shows the byes.
    int byes = 0;
    // A bye shows in two ways: in the positions list as a row with the ID kJoker, in the Games
    // table as a first-round game with one side Null. Both counts must be 4.
    for (int r = 0; r < board.Positions().GetItemCount(); ++r)
        if (board.Positions().ID(r) == kJoker)
            ++byes;
    EXPECT_EQ(byes, 4);
}

TEST_F(DrawBoardTest, DeleteThenTakeOverRemovesGamesAndSubCompetitions)
{
    Players(12);
    Competition(1, PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    DrawAndTakeOver(board);
    ASSERT_GT(Count("Games"), 0);
    // Clears the draw on the board only. The games go when the empty draw is taken over, which is
    // why takeOver has to be enabled although nothing is placed.
    board.DeleteDraw();
    EXPECT_TRUE(board.State().IsEmpty());
    EXPECT_EQ(board.Entrants().GetItemCount(), 12);
    EXPECT_GT(Count("Games"), 0) << "Löschen alone writes nothing";
    EXPECT_TRUE(board.Commands().takeOver);
    // No answer is prepared here: the games have no results, so the empty draw is taken over
    // without a question.
    board.TakeOver();
    EXPECT_EQ(Count("Games"), 0);
    EXPECT_EQ(Count("SubCompetitions", QStringLiteral("CompID = 1")), 0);
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("CompID = 1 And Position Is Not Null")), 0);
}

TEST_F(DrawBoardTest, TakingOverAnEmptyDrawOfAStartedCompetitionAsksFirst)
{
    Players(8);
    Competition(1, PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    DrawAndTakeOver(board);
    // Written straight into the file, not through the board. The game must have both sides, as a
    // bye has no result to lose, and Min(ID) picks exactly one, so the count of results below is
    // 1.
    zortest::ExecRaw(path,
                     QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1 WHERE ID = "
                                    "(SELECT Min(ID) FROM Games WHERE RefID1 Is Not Null And RefID2 Is Not Null)"));
    const long games = Count("Games");
    board.DeleteDraw();
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_DELETE_RESULTS));
    board.TakeOver();
    EXPECT_EQ(Count("Games"), games) << "No keeps the games and their result";
    EXPECT_EQ(Count("Games", QStringLiteral("ResultWon Is Not Null")), 1);
    // After No the board still holds the empty draw, so a second TakeOver asks the same question
    // again.
    ui.Answer(IDYES, Expect::Id(IDS_DRAWVIEW_DELETE_RESULTS));
    board.TakeOver();
    EXPECT_EQ(Count("Games"), 0);
}

TEST_F(DrawBoardTest, PlacingByHandAndDropsOntoOccupiedPlaces)
{
    Players(4);
    Competition(1, PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    CDrawRowList& left = board.Entrants();
    CDrawRowList& right = board.Positions();
    ASSERT_EQ(right.GetItemCount(), 4);

    // The button: the first entrant on position 1.
    EXPECT_FALSE(CHandPlacing(board).CanPlace());
    // The button works on a pair of selected rows, an entrant on the left and a place on the
    // right, so both lists need a selection before CanPlace holds.
    left.Select(0);
    right.Select(0);
    ASSERT_TRUE(CHandPlacing(board).CanPlace());
    // Read before placing, because the placed entrant leaves the left list and row 0 then belongs
    // to the next one.
    const long first = left.ID(0);
    ASSERT_TRUE(CHandPlacing(board).PlaceSelected());
    EXPECT_EQ(right.ID(0), first);
    // The positions list and the field hold the placement separately, so the steps of this test
    // check both; a change to one alone would show here.
    EXPECT_EQ(board.Field()->Position(0).participant, first);
    EXPECT_EQ(left.FindID(first), -1);
    EXPECT_FALSE(board.State().IsEmpty());
    EXPECT_TRUE(CHandPlacing(board).CanTakeBack());

    // An occupied place asks; No changes nothing.
    left.Select(0);
    right.Select(0);
    const long second = left.ID(0);
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_OCCUPIED));
    EXPECT_FALSE(CHandPlacing(board).PlaceSelected());
    EXPECT_EQ(right.ID(0), first);
    EXPECT_EQ(left.GetItemCount(), 3);

    // A drop replaces the occupant without a question; the occupant returns.
    ASSERT_TRUE(CHandPlacing(board).DropEntrant(left.FindID(second), 0));
    // The left list stays at three: the dropped entrant leaves it and the replaced one comes back.
    EXPECT_EQ(right.ID(0), second);
    EXPECT_EQ(board.Field()->Position(0).participant, second);
    EXPECT_GE(left.FindID(first), 0);
    EXPECT_EQ(left.GetItemCount(), 3);

    // Exchanging two places moves the participant and writes both.
    ASSERT_TRUE(CHandPlacing(board).ExchangePositions(0, 3));
    // Places count from 0, so index 3 is position 4, the last one. An empty place has the ID 0 in
    // the list and in the field alike.
    EXPECT_EQ(right.ID(3), second);
    EXPECT_EQ(right.ID(0), 0);
    EXPECT_EQ(board.Field()->Position(3).participant, second);
    EXPECT_EQ(board.Field()->Position(0).participant, 0);

    // Placing the last open entrant leaves an unsaved draw; taking one back clears it.
    for (int p : {0, 1, 2}) {
        // Row 0 each time, since the list moves up after a drop. The three entrants left fill
        // places 0 to 2; place 3 is still held from the exchange.
        ASSERT_TRUE(CHandPlacing(board).DropEntrant(0, p));
    }
    EXPECT_EQ(left.GetItemCount(), 0);
    EXPECT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);
    right.Select(2);
    const long back = right.ID(2);
    ASSERT_TRUE(CHandPlacing(board).TakeBackSelected());
    EXPECT_EQ(left.ID(0), back);
    EXPECT_EQ(right.ID(2), 0);
    EXPECT_EQ(board.Field()->Position(2).participant, 0);
    // An incomplete draw does not count as unsaved, so leaving the board now gives no reason to
    // ask.
    EXPECT_EQ(board.State().Unsaved(), UnsavedDraw::None);
    // An empty place cannot be taken back or dragged.
    right.Select(2);
    EXPECT_FALSE(CHandPlacing(board).CanTakeBack());
    EXPECT_FALSE(CHandPlacing(board).TakeBackSelected());
    EXPECT_FALSE(CHandPlacing(board).CanDrag(kPositionsList, 2));
}

TEST_F(DrawBoardTest, ChangingTheCompetitionAsksAboutAnUnsavedDraw)
{
    Players(4);
    Competition(1, PLAY_MODE_KO);
    Competition(2, PLAY_MODE_KO, {{"Name", T("Herren Doppel")}, {"CommonName", T("Herren Doppel")}});
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    board.StartDraw();
    ASSERT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);
    // Leaving the view: No declines, and a second leave does not ask again.
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_UNSAVED));
    board.OnDeactivate();
    EXPECT_EQ(board.State().Unsaved(), UnsavedDraw::Declined);
    // Declined, unlike Unsaved, keeps the board quiet when it is left again, so no answer is
    // prepared for this call.
    board.OnDeactivate();
    // Another competition asks once more; Yes takes the draw over.
    ui.Answer(IDYES, Expect::Id(IDS_DRAWVIEW_UNSAVED));
    // The order matters: the draw of competition 1 is stored before the board loads competition 2,
    // which replaces the lists and the field.
    board.SelectCompetition({2});
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("CompID = 1 And Position Is Not Null")), 4);
    EXPECT_EQ(board.CompetitionID(), 2);
}

TEST_F(DrawBoardTest, TheSwissRoundCountNeverDropsBelowARoundWithResults)
{
    Players(8);
    Competition(1, PLAY_MODE_SWISS);
    CDrawBoard board(doc.get());
    // A Swiss stage asks for its number of rounds while it is being selected. This is the first of
    // the two requests counted further down.
    ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 5; });
    ASSERT_TRUE(board.SelectCompetition({1}));
    EXPECT_EQ(board.Stage().fieldClass, FieldClass::Swiss);
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    board.StartDraw();
    board.TakeOver();
    // Taking over round 1 also creates the games of the later rounds, still to be drawn, so round
    // 4 already has rows that can take a result.
    ASSERT_GT(Count("Games", QStringLiteral("Round = 4")), 0);
    // Results stand in round 4 (as after four played rounds).
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE Round <= 4 And "
                                          "MatchNum = 1"));
    // 3 lies below the minimum of 4, so the message comes and nothing is changed: the result in
    // round 4 and the stored count of 5 both stay.
    ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 3; });
    ui.ExpectBox(Expect::Id(IDS_DRAWVIEW_ROUNDS_PLAYED));
    CDrawBoardRounds(board).RoundCount();
    const QList<RoundCountRequest> asked = ui.Asked<RoundCountRequest>();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.last().min, 4) << "the rounds with results are the minimum";
    EXPECT_EQ(Count("Games", QStringLiteral("Round = 4 And ResultWon Is Not Null")), 1);
    EXPECT_EQ(zordoctest::FieldOf(db, "Competitions", QStringLiteral("ID = 1"), "RoundCnt").ToLong(), 5);
    // Lowering to 4 deletes only round 5.
    ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 4; });
    CDrawBoardRounds(board).RoundCount();
    EXPECT_EQ(Count("Games", QStringLiteral("Round = 5")), 0);
    EXPECT_GT(Count("Games", QStringLiteral("Round = 4")), 0);
}

// Two players who have met have no further round: "Starten" of round 2 ends the Swiss stage after round 1,
// and the views hear of the end once.
TEST_F(DrawBoardTest, StartingARoundThatCannotBeDrawnEndsTheSwissStageAndIsHeardOnce)
{
    // Two players have only one possible game, so after round 1 each further pairing would be a
    // repetition, although three rounds are asked for.
    Players(2);
    Competition(1, PLAY_MODE_SWISS);
    CDrawBoard board(doc.get());
    ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 3; });
    ASSERT_TRUE(board.SelectCompetition({1}));
    DrawAndTakeOver(board);
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1 WHERE Round = 1"));
    ASSERT_TRUE(CDrawBoardRounds(board).SelectRound(2));
    // Cleared after SelectRound, so that the size of 1 below counts the updates of StartDraw
    // alone.
    recorder.hints.clear();
    ui.ExpectBox(Expect::Text(zor::FormatString(IDS_SWISS_STOP_AFTER, 1)));
    board.StartDraw();
    EXPECT_EQ(zordoctest::FieldOf(db, "Competitions", QStringLiteral("ID = 1"), "RoundCnt").ToLong(), 1);
    EXPECT_EQ(Count("Games", QStringLiteral("Round > 1")), 0);
    ASSERT_EQ(recorder.hints.size(), 1) << "the stage's end is heard of once";
    // The mask leaves other bits of the hint out of the comparison; the two named ones must arrive
    // together in the single update.
    EXPECT_EQ(recorder.hints.first() & (hint::CompParticipants | hint::SwissDrawStopped),
              hint::CompParticipants | hint::SwissDrawStopped);
}

TEST_F(DrawBoardTest, AHandPlacedLaterSwissRoundThatRepeatsAGameIsNotStored)
{
    Players(8);
    Competition(1, PLAY_MODE_SWISS);
    CDrawBoard board(doc.get());
    ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 5; });
    ASSERT_TRUE(board.SelectCompetition({1}));
    DrawAndTakeOver(board);
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1 WHERE Round = 1"));
    ASSERT_TRUE(CDrawBoardRounds(board).SelectRound(2));
    ASSERT_EQ(board.State().ShownRound(), 2);
    board.StartDraw();
    ASSERT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);
    // The first place's opponent of round 1 is moved next to him.
    const long first = board.Field()->Position(0).participant;
    // Finds the round 1 game with this player on either side and reads its RefID1. If that is the
    // player himself, the opponent is in RefID2. For a game 3 against 7: first = 7 reads 3, the
    // opponent; first = 3 reads 3 and then takes 7.
    const long earlier =
        zordoctest::FieldOf(
            db, "Games", QStringLiteral("Round = 1 And RefID1 = %1 Or Round = 1 And RefID2 = %1").arg(first), "RefID1")
            .ToLong();
    const long opponent =
        earlier == first
            ? zordoctest::FieldOf(db, "Games", QStringLiteral("Round = 1 And RefID1 = %1").arg(first), "RefID2")
                  .ToLong()
            : earlier;
    int at = -1;
    for (int i = 0; i < board.Field()->GetPosCount(); ++i)
        if (board.Field()->Position(i).participant == opponent)
            at = i;
    // Rules out three cases at once: -1, the opponent was not found; 0, the place of the player
    // himself; 1, the two are already paired and the exchange would change nothing.
    ASSERT_GT(at, 1);
    ASSERT_TRUE(CHandPlacing(board).ExchangePositions(at, 1));
    ui.ExpectBox(Expect::Id(IDS_SWISS_REPEATED));
    board.TakeOver();
    // Rows for round 2 may exist without players, so only games with at least one side filled
    // count as stored.
    EXPECT_EQ(Count("Games", QStringLiteral("Round = 2 And (RefID1 Is Not Null Or RefID2 Is Not Null)")), 0)
        << "nothing of the round is stored";
    // The refused draw stays on the board as unsaved, which is what allows it to be corrected by
    // hand and taken over below.
    EXPECT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);
    // Exchanged back, the round is stored.
    ASSERT_TRUE(CHandPlacing(board).ExchangePositions(1, at));
    board.TakeOver();
    // Eight players without a bye give four games with both sides filled.
    EXPECT_EQ(Count("Games", QStringLiteral("Round = 2 And RefID1 Is Not Null And RefID2 Is Not Null")), 4);
}

}  // namespace

// The draw options read again: the seeding mode follows the stored option, and in a
// team tournament the teams' ratings are computed again on a change of the options,
// not at the view's first update.
TEST_F(DrawBoardTest, ChangedDrawOptionsAreReadAgainAndRateTheTeams)
{
    SetKind(TOURNEY_KIND_TEAM);
    Comp(200, "Herren Mannschaft", COMP_TYPE_TEAM, 1, {{"TeamPlaySystem", S(0)}});
    AddRow(db, "Teams", {{"ID", L(50)}, {"Name", T("Adorf I")}, {"ClassID", L(1)}});
    Row("CompTeams", 900, 200, 50);
    Person(1, "Adam", "Anton", 1, 1, {{"TTRValue", S(1500)}, {"TeamID", L(50)}});
    Person(2, "Berg", "Bernd", 1, 1, {{"TTRValue", S(1400)}, {"TeamID", L(50)}});
    struct Case
    {
        bool optionsChanged;
        int storedMode;
        long rating;
    };
    // Only the second case rates the team: 1500 + 1400 = 2900 from its two players. In the first
    // the field stays Null, which reads as -1. The stored mode differs between the cases, so a
    // value kept from the case before would be noticed.
    for (const Case& c : {Case{false, 1, -1}, Case{true, 2, 2900}}) {
        SCOPED_TRACE(c.optionsChanged);
        // Emptied for each case, so that a rating found afterwards can only come from this call of
        // ReadBoardOptions.
        Set("CompTeams", 900, {{"TTRValue", N()}});
        CRegistry().WriteProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("SetModeFinalKO"), c.storedMode);
        CDrawBoard board(doc.get());
        ReadBoardOptions(board, c.optionsChanged);
        EXPECT_EQ(board.Options().seedingMode, c.storedMode);
        EXPECT_EQ(GetLong("CompTeams", 900, "TTRValue"), c.rating);
    }
    // The setting is stored outside the tournament file and would outlast this test, so it is put
    // to 0 for those that follow.
    CRegistry().WriteProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("SetModeFinalKO"), 0);
}
