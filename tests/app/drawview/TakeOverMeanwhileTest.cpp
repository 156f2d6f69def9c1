// A draw taken over after another computer changed what it was drawn from:
// an entry taken out, marked absent, put on the waiting list, taken off it or
// newly entered, or the stage's games written meanwhile. The take-over writes nothing, says what changed and
// loads the stage again. The other computer is a second document on the
// same file.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"

#include "competitions/CompEntries.h"
#include "drawview/DrawBoardRounds.h"
#include "drawview/RoundCountRequest.h"

#include "drawfields/CompField.h"
#include "stringids/drawview.h"

using namespace entriestest;
using namespace zor::drawview;
using namespace zor::draw;
using zortest::Expect;

namespace {

enum class Meanwhile {
    EntryRemoved,
    EntryAbsent,
    EntryAdded,
    EntryWaiting,     // player 5 put on the waiting list
    WaitingAdmitted,  // player 12, on the waiting list when drawn, taken off it
};

struct MeanwhileCase
{
    const char* name;
    int playMode;
    Meanwhile change;
};

void PrintTo(const MeanwhileCase& c, std::ostream* os)
{
    *os << c.name;
}

class TakeOverMeanwhileTest : public EntriesTest, public ::testing::WithParamInterface<MeanwhileCase>
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        ClubsAndPlayers(12);
        other = Open();
        ASSERT_TRUE(other);
    }
    void TearDown() override
    {
        other.reset();
        EntriesTest::TearDown();
    }
    void Competition(int playMode)
    {
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(playMode)}, {"WinSets", S(3)}, {"RoundCnt", S(3)}, {"CommonName", T("Herren Einzel")}});
    }
    long Count(const char* table, const QString& criteria = QString()) { return CountRows(db, table, criteria); }
    // The entry of the person in competition 1.
    long EntryOf(long person)
    {
        return FieldOf(db, "CompPlayers", QStringLiteral("CompID = 1 And PartID1 = %1").arg(person), "ID").ToLong();
    }
    // Fields of a row, written by the other computer.
    void OtherSets(const char* table, const QString& criteria, Values values)
    {
        CDaoRecordset rs(other->GetDatabase());
        rs.m_strFilter = criteria;
        rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
        ASSERT_FALSE(rs.IsEOF()) << table << " " << criteria.toStdString();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            rs.Edit();
            for (const auto& v : values)
                rs.SetFieldValue(QString::fromLatin1(v.first), v.second);
            rs.Update();
        }
    }
    void OtherDeletes(const char* table, const QString& criteria)
    {
        CDaoRecordset rs(other->GetDatabase());
        rs.m_strFilter = criteria;
        rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
        ASSERT_FALSE(rs.IsEOF()) << table << " " << criteria.toStdString();
        rs.Delete();
    }
    // What the other computer does to player 5 (or a new player 13) while the draw is on the board.
    void ChangeMeanwhile(Meanwhile change)
    {
        switch (change) {
        case Meanwhile::EntryRemoved:
            OtherSets("Persons", QStringLiteral("ID = 5"), {{"PlaysSingle", Yes(false)}});
            OtherDeletes("CompPlayers", QStringLiteral("ID = %1").arg(EntryOf(5)));
            break;
        case Meanwhile::EntryAbsent:
            OtherSets("Persons", QStringLiteral("ID = 5"), {{"Present", Yes(false)}});
            OtherSets("CompPlayers", QStringLiteral("ID = %1").arg(EntryOf(5)), {{"Present", Yes(false)}});
            break;
        case Meanwhile::EntryAdded:
            AddRow(other->GetDatabase(), "Persons",
                   {{"ID", L(13)},
                    {"Name", T("Spieler013")},
                    {"PreName", T("A")},
                    {"ClubID", L(1)},
                    {"ClassID", L(1)},
                    {"Present", Yes()},
                    {"PlaysSingle", Yes()}});
            AddRow(other->GetDatabase(), "CompPlayers",
                   {{"ID", L(9013)},
                    {"CompID", L(1)},
                    {"PartID1", L(13)},
                    {"Name", T("Spieler013, A")},
                    {"Present", Yes()},
                    {"OnWaitingList", Yes(false)}});
            break;
        case Meanwhile::EntryWaiting:
            OtherSets("Persons", QStringLiteral("ID = 5"), {{"OnSingleWaitingList", Yes()}});
            OtherSets("CompPlayers", QStringLiteral("ID = %1").arg(EntryOf(5)), {{"OnWaitingList", Yes()}});
            break;
        case Meanwhile::WaitingAdmitted:
            OtherSets("Persons", QStringLiteral("ID = 12"), {{"OnSingleWaitingList", Yes(false)}});
            OtherSets("CompPlayers", QStringLiteral("ID = %1").arg(EntryOf(12)), {{"OnWaitingList", Yes(false)}});
            break;
        }
    }
    // The positions the board holds now.
    QList<long> Drawn(const CDrawBoard& board)
    {
        QList<long> ids;
        for (const FieldElem& p : board.Field()->Positions())
            if (p.participant > 0)
                ids << p.participant;
        return ids;
    }

    std::unique_ptr<CZorDoc> other;
};

TEST_P(TakeOverMeanwhileTest, NothingIsWrittenTheChangeIsNamedAndTheStageReloaded)
{
    const MeanwhileCase& c = GetParam();
    // Player 12 is on the waiting list: his row is in the competition and out of the draw.
    Set("Persons", 12, {{"OnSingleWaitingList", Yes()}});
    Competition(c.playMode);
    AddRow(db, "CompPlayers",
           {{"ID", L(9012)},
            {"CompID", L(1)},
            {"PartID1", L(12)},
            {"Name", T("Spieler012, A")},
            {"Present", Yes()},
            {"OnWaitingList", Yes()}});
    // The file holds the class's entries (the board enters a stage without any only with its take-over).
    CCompEntries(doc.get()).EnterParticipants(1, COMP_TYPE_SINGLES, 1, 0, false, nullptr);
    CDrawBoard board(doc.get());
    if (c.playMode == PLAY_MODE_SWISS)
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 3; });
    ASSERT_TRUE(board.SelectCompetition({1}));
    const long fifth = EntryOf(5);
    ASSERT_GT(fifth, 0);
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    board.StartDraw();
    ASSERT_EQ(board.Entrants().GetItemCount(), 0);
    ASSERT_TRUE(Drawn(board).contains(fifth));

    ChangeMeanwhile(c.change);
    ui.ExpectBox(Expect::Id(IDS_DRAWVIEW_CHANGED_MEANWHILE));
    board.TakeOver();

    ASSERT_FALSE(ui.Boxes().isEmpty());
    const QString told = ui.Boxes().last().text;
    const bool grows = c.change == Meanwhile::EntryAdded || c.change == Meanwhile::WaitingAdmitted;
    const QString named = c.change == Meanwhile::EntryAdded        ? QStringLiteral("Spieler013")
                          : c.change == Meanwhile::WaitingAdmitted ? QStringLiteral("Spieler012")
                                                                   : QStringLiteral("Spieler005");
    EXPECT_TRUE(told.contains(named)) << told.toStdString();
    EXPECT_EQ(Count("Games"), 0) << "no game is written";
    EXPECT_EQ(Count("SubCompetitions"), 0);
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("CompID = 1 And Position Is Not Null")), 0);
    // The board shows the file again: an undrawn stage with the entries it holds now.
    EXPECT_TRUE(board.State().IsEmpty());
    EXPECT_EQ(board.State().Unsaved(), UnsavedDraw::None);
    const QList<long> shown = [&] {
        QList<long> ids;
        for (int r = 0; r < board.Entrants().GetItemCount(); ++r)
            ids << board.Entrants().ID(r);
        return ids;
    }();
    EXPECT_EQ(shown.size(), grows ? 12 : 10);
    EXPECT_EQ(shown.contains(fifth), c.change != Meanwhile::EntryRemoved && c.change != Meanwhile::EntryAbsent &&
                                         c.change != Meanwhile::EntryWaiting);

    // Drawn again from what the file holds, the take-over writes.
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    board.StartDraw();
    board.TakeOver();
    EXPECT_GT(Count("Games"), 0);
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("CompID = 1 And Position Is Not Null")), shown.size());
}

INSTANTIATE_TEST_SUITE_P(
    Stages, TakeOverMeanwhileTest,
    ::testing::Values(MeanwhileCase{"KoEntryRemoved", PLAY_MODE_KO, Meanwhile::EntryRemoved},
                      MeanwhileCase{"KoEntryAbsent", PLAY_MODE_KO, Meanwhile::EntryAbsent},
                      MeanwhileCase{"KoEntryAdded", PLAY_MODE_KO, Meanwhile::EntryAdded},
                      MeanwhileCase{"GroupsEntryRemoved", PLAY_MODE_GROUPS, Meanwhile::EntryRemoved},
                      MeanwhileCase{"GroupsEntryAbsent", PLAY_MODE_GROUPS, Meanwhile::EntryAbsent},
                      MeanwhileCase{"KoEntryWaiting", PLAY_MODE_KO, Meanwhile::EntryWaiting},
                      MeanwhileCase{"KoWaitingAdmitted", PLAY_MODE_KO, Meanwhile::WaitingAdmitted},
                      MeanwhileCase{"SwissEntryRemoved", PLAY_MODE_SWISS, Meanwhile::EntryRemoved},
                      MeanwhileCase{"SwissEntryAdded", PLAY_MODE_SWISS, Meanwhile::EntryAdded},
                      MeanwhileCase{"SwissEntryWaiting", PLAY_MODE_SWISS, Meanwhile::EntryWaiting}),
    [](const ::testing::TestParamInfo<MeanwhileCase>& info) { return std::string(info.param.name); });

class LaterSwissRoundMeanwhileTest : public TakeOverMeanwhileTest
{};

// Round 2 drawn on this board while another computer drew and stored it.
TEST_F(LaterSwissRoundMeanwhileTest, ARoundDrawnElsewhereIsNotWrittenOver)
{
    Competition(PLAY_MODE_SWISS);
    CDrawBoard board(doc.get());
    ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 3; });
    ASSERT_TRUE(board.SelectCompetition({1}));
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    board.StartDraw();
    board.TakeOver();
    ASSERT_EQ(Count("Games", QStringLiteral("Round = 1 And RefID1 Is Not Null And RefID2 Is Not Null")), 6);
    OtherSets("Games", QStringLiteral("Round = 1"), {{"ResultWon", S(3)}, {"ResultLost", S(1)}});
    ASSERT_TRUE(CDrawBoardRounds(board).SelectRound(2));
    board.StartDraw();
    ASSERT_EQ(board.State().Unsaved(), UnsavedDraw::Unsaved);

    // The other computer's round 2: the first two entries of round 1's winners, with a result.
    const long a = FieldOf(db, "Games", QStringLiteral("Round = 1 And MatchNum = 1"), "RefID1").ToLong();
    const long b = FieldOf(db, "Games", QStringLiteral("Round = 1 And MatchNum = 2"), "RefID1").ToLong();
    OtherSets("Games", QStringLiteral("Round = 2 And MatchNum = 1"),
              {{"RefID1", L(a)}, {"RefID2", L(b)}, {"ResultWon", S(3)}, {"ResultLost", S(0)}});
    ui.ExpectBox(Expect::Id(IDS_DRAWVIEW_CHANGED_MEANWHILE));
    board.TakeOver();

    EXPECT_EQ(Count("Games", QStringLiteral("Round = 2 And (RefID1 Is Not Null Or RefID2 Is Not Null)")), 1)
        << "only the other computer's game";
    EXPECT_EQ(FieldOf(db, "Games", QStringLiteral("Round = 2 And MatchNum = 1"), "ResultWon").ToLong(), 3);
    EXPECT_EQ(board.State().Unsaved(), UnsavedDraw::None);
}

}  // namespace
