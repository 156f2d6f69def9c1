// The seeding list on a real tournament file through the draw board: a list
// with a gap or a repeat is cleared, the automatic list, the seeding dialog's answer
// checked before it is stored in one go, applying the list to Swiss and group
// stages, and the top players.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/DrawSeeding.h"
#include "drawview/HandPlacing.h"
#include "drawview/RoundCountRequest.h"
#include "drawview/SettingListModel.h"
#include "drawview/SettingListRequest.h"

#include "competitions/CompEntries.h"
#include "drawfields/CompField.h"
#include "drawfields/KoField.h"
#include "drawfields/NumberRequest.h"
#include "foundation/util/Registry.h"
#include "stringids/drawview.h"
#include "stringids/seeding.h"
#include "support/RawSql.h"

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

class SeedingBoardTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        for (long c = 1; c <= 8; ++c)
            Club(c, qPrintable(QStringLiteral("TTC Ort%1").arg(c)));
    }
    void Players(int n)
    {
        for (int i = 1; i <= n; ++i)
            Person(i, qPrintable(QStringLiteral("Spieler%1").arg(i, 3, 10, QLatin1Char('0'))), "A", 1 + i % 8, 1);
    }
    void Competition(int playMode, Values more = {})
    {
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(playMode)}, {"WinSets", S(3)}, {"CommonName", T("Herren Einzel")}});
        if (more.size())
            Set("Competitions", 1, more);
        CCompEntries(doc.get()).EnterParticipants(1, COMP_TYPE_SINGLES, 1, 0, false, nullptr);
    }
    // The entrant rows of competition 1 in ID order; each gets TTR 2000 - k (k from 0).
    QList<long> EntrantsWithFallingTTR()
    {
        const QList<long> ids = Ids("CompPlayers", QStringLiteral("CompID = 1"));
        for (int k = 0; k < ids.size(); ++k)
            Set("CompPlayers", ids[k], {{"TTRValue", S(2000 - k)}});
        return ids;
    }
    void Seed(const QList<long>& ids, const QList<int>& positions)
    {
        for (int k = 0; k < ids.size(); ++k)
            Set("CompPlayers", ids[k], {{"SetPosition", positions.value(k) ? S(positions[k]) : N()}});
    }
    // SetPosition of each row, -1 for null.
    QList<long> SeedsOf(const QList<long>& ids)
    {
        QList<long> out;
        for (long id : ids)
            out << GetLong("CompPlayers", id, "SetPosition");
        return out;
    }
    long Count(const char* table, const QString& criteria) { return CountRows(db, table, criteria); }
    void AnswerRounds()
    {
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 5; });
    }
};

}  // namespace

// Valid: the present entrants' seeding positions run 1..n. A gap or a repeat
// makes no list: every position is cleared, and the draw asks for a new one.
TEST_F(SeedingBoardTest, AGapOrARepeatClearsTheWholeList)
{
    Players(6);
    Competition(PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    const QList<long> ids = Ids("CompPlayers", QStringLiteral("CompID = 1"));
    ASSERT_EQ(ids.size(), 6);
    const QList<long> none{-1, -1, -1, -1, -1, -1};
    const struct
    {
        const char* name;
        QList<int> positions;  // per entrant row, 0 = not seeded
        int absent;            // index of an entrant made absent, -1 none
        QList<long> expected;  // SetPosition afterwards, -1 = null
        int count;             // 0: not valid
    } cases[] = {
        {"valid list stays", {1, 2, 3, 0, 0, 0}, -1, {1, 2, 3, -1, -1, -1}, 3},
        {"gap 1, 2, 4", {1, 2, 4, 0, 0, 0}, -1, none, 0},
        {"absent third seed", {1, 2, 3, 4, 5, 0}, 2, none, 0},
        {"absent first seed", {1, 2, 0, 0, 0, 0}, 0, none, 0},
        // The present seeds still run 1..n: valid, and the absent one's position is left alone.
        {"absent last seed", {1, 2, 3, 0, 0, 0}, 2, {1, 2, 3, -1, -1, -1}, 2},
        {"repeated position", {1, 1, 2, 0, 0, 0}, -1, none, 0},
    };
    for (const auto& c : cases) {
        for (long id : ids)
            Set("CompPlayers", id, {{"Present", Yes()}});
        Seed(ids, c.positions);
        if (c.absent >= 0)
            Set("CompPlayers", ids[c.absent], {{"Present", Yes(false)}});
        EXPECT_EQ(CDrawSeeding(board).CheckSettingList(), c.count > 0) << c.name;
        EXPECT_EQ(board.State().SeededCount(), c.count) << c.name;
        EXPECT_EQ(SeedsOf(ids), c.expected) << c.name;
    }
    // No seeded entrant: no list.
    Seed(ids, {});
    EXPECT_FALSE(CDrawSeeding(board).CheckSettingList());
    EXPECT_EQ(board.State().SeededCount(), 0);
}

// The dialog opens on a valid list: one that is not is first replaced by the
// automatic list, stored; "Abbrechen" leaves that list. A valid list is shown
// as it stands, and the dialog proposes the stage's seed count.
TEST_F(SeedingBoardTest, TheDialogOpensOnAnAutomaticListStoredBeforeItAndCancelKeepsIt)
{
    Players(8);
    Competition(PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    const QList<long> ids = EntrantsWithFallingTTR();
    Seed(ids, {1, 3});  // a gap: no list
    const QList<long> automatic{1, 2, -1, -1, -1, -1, -1, -1};
    ui.AnswerDialog<SettingListRequest>(IDCANCEL, [&](SettingListRequest& r) {
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(SeedsOf(ids), automatic) << "stored before the dialog";
        EXPECT_EQ(r.count, 2) << "a quarter of 8 positions";
    });
    EXPECT_FALSE(CDrawSeeding(board).OpenSettingListDialog());
    ui.VerifyAllUsed();
    EXPECT_EQ(SeedsOf(ids), automatic) << "Abbrechen leaves the automatic list";

    Seed(ids, {0, 0, 0, 1, 2, 3});  // valid: kept as it stands
    ui.AnswerDialog<SettingListRequest>(IDCANCEL, [&](SettingListRequest& r) {
        EXPECT_EQ(SeedsOf(ids), (QList<long>{-1, -1, -1, 1, 2, 3, -1, -1}));
        EXPECT_EQ(r.count, 2) << "the stage's seed count, not the list's";
    });
    EXPECT_FALSE(CDrawSeeding(board).OpenSettingListDialog());
    ui.VerifyAllUsed();
}

TEST_F(SeedingBoardTest, AnAutomaticListTakesTheBestRatedOpenEntrants)
{
    Players(8);
    Competition(PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    const QList<long> ids = EntrantsWithFallingTTR();
    // The best is a directly qualified top player, the second has no rating.
    Set("CompPlayers", ids[0], {{"Qualified", Yes()}});
    Set("CompPlayers", ids[1], {{"TTRValue", N()}});
    EXPECT_EQ(CDrawSeeding(board).GetSeedCount(), 2) << "a quarter of 8 positions";
    ASSERT_TRUE(CDrawSeeding(board).CreateSettingList());
    EXPECT_EQ(SeedsOf(ids), (QList<long>{-1, -1, 1, 2, -1, -1, -1, -1}));
    EXPECT_EQ(board.State().SeededCount(), 2);

    // Without ratings no list is made, and the old one is gone.
    CRegistry reg;
    reg.WriteProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("RegardTTRValues"), 0);
    EXPECT_FALSE(CDrawSeeding(board).CreateSettingList());
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("SetPosition Is Not Null")), 0);
    EXPECT_EQ(board.State().SeededCount(), 0);
    reg.WriteProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("RegardTTRValues"), 1);
}

TEST_F(SeedingBoardTest, TheDialogsAnswerIsCheckedBeforeItIsStored)
{
    Players(8);
    Competition(PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    const QList<long> ids = EntrantsWithFallingTTR();
    Seed(ids, {1, 2, 3});

    // The dialog is asked with the stage's seed count (a quarter of 8) and the range 1..participants.
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
        EXPECT_EQ(r.count, 2);
        EXPECT_EQ(r.minCount, 1);
        EXPECT_EQ(r.maxCount, 8);
        EXPECT_EQ(r.compID, 1);
        EXPECT_FALSE(r.followUp);
        r.count = 3;
        r.ids = {ids[5], 0, ids[4]};
    });
    ASSERT_TRUE(CDrawSeeding(board).OpenSettingListDialog());
    EXPECT_EQ(SeedsOf(ids), (QList<long>{-1, -1, -1, -1, 2, 1, -1, -1}));
    EXPECT_EQ(board.State().SeededCount(), 2) << "an empty row seeds nobody";
    EXPECT_EQ(board.SortKeyValue(), kSortSeed);

    // Refused answers write nothing: a count outside the range, an entrant
    // that is not present, one entrant twice; Cancel neither.
    const QStringList before = Snapshot({"CompPlayers"});
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
        r.count = 9;
        r.ids = {ids[0]};
    });
    ui.ExpectBox(Expect::Id(IDS_SEEDLIST_OUT_OF_RANGE));
    EXPECT_FALSE(CDrawSeeding(board).OpenSettingListDialog());
    Set("CompPlayers", ids[7], {{"Present", Yes(false)}});
    const QStringList absentBefore = Snapshot({"CompPlayers"});
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) { r.ids = {ids[0], ids[7]}; });
    ui.ExpectBox(Expect::Id(IDS_SEEDLIST_UNKNOWN_ENTRANT));
    EXPECT_FALSE(CDrawSeeding(board).OpenSettingListDialog());
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) { r.ids = {ids[0], ids[0]}; });
    ui.ExpectBox(Expect::Id(IDS_SEEDLIST_UNKNOWN_ENTRANT));
    EXPECT_FALSE(CDrawSeeding(board).OpenSettingListDialog());
    ui.AnswerDialog<SettingListRequest>(IDCANCEL, [&](SettingListRequest& r) { r.ids = {ids[0]}; });
    EXPECT_FALSE(CDrawSeeding(board).OpenSettingListDialog());
    EXPECT_EQ(Snapshot({"CompPlayers"}), absentBefore);
    EXPECT_NE(before, absentBefore);

    // An answer of empty rows (after "Initialisieren") clears every position.
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) { r.ids = {0, 0, 0}; });
    ASSERT_TRUE(CDrawSeeding(board).OpenSettingListDialog());
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("SetPosition Is Not Null")), 0);
}

TEST_F(SeedingBoardTest, OkAfterInitialiseClearsEverySeedingPosition)
{
    Players(8);
    Competition(PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    const QList<long> ids = EntrantsWithFallingTTR();
    Seed(ids, {1, 2, 3, 4});
    ASSERT_TRUE(CDrawSeeding(board).CheckSettingList());
    ASSERT_EQ(board.State().SeededCount(), 4);

    // The dialog's own rows: opened on the stored list, "Initialisieren", OK.
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
        CSettingListModel model(doc.get(), r.compID, r.playMode, r.followUp, r.seedingMode);
        ASSERT_EQ(model.Open(r.count), 4);
        model.Initialize();
        ASSERT_TRUE(model.CanConfirm());
        r.ids.clear();
        for (long id : model.IDs())
            r.ids << qlonglong(id);
    });
    ASSERT_TRUE(CDrawSeeding(board).OpenSettingListDialog());
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("CompID = 1 And SetPosition Is Not Null")), 0);
    EXPECT_EQ(board.State().SeededCount(), 0);
    EXPECT_FALSE(CDrawSeeding(board).SeedingCommandState().apply) << "nothing left to apply";
}

// The dialog's count seeds only rows that name an entrant: applied after
// "Initialisieren" and OK, a count of 2 would put the first two names of the
// unseeded list on the seed places as if they were seeds 1 and 2.
TEST_F(SeedingBoardTest, ApplyingSeedsOnlyTheEntrantsTheDialogNamed)
{
    struct Case
    {
        const char* what;
        QList<int> named;   // the dialog's rows: index of the entrant, -1 an empty row
        QList<int> placed;  // position of each named entrant, by index; none placed otherwise
    };
    const Case cases[] = {
        {"two rows named", {6, 7}, {0, 7}},
        {"the rows emptied (Initialisieren)", {-1, -1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Players(8);
        Competition(PLAY_MODE_KO);
        CDrawBoard board(doc.get());
        ASSERT_TRUE(board.SelectCompetition({1}));
        const QList<long> ids = EntrantsWithFallingTTR();
        // A list with a gap is no list: applying it asks for a new one.
        Seed(ids, {1, 2, 4});
        ui.Answer(IDOK, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
            EXPECT_EQ(r.count, 2);
            r.ids.clear();
            for (int k : c.named)
                r.ids << (k < 0 ? 0 : ids[k]);
        });
        CDrawSeeding(board).ApplySettingList();
        ui.VerifyAllUsed();
        QList<long> onField;
        for (int pos = 0; pos < board.Field()->GetPosCount(); ++pos)
            if (board.Field()->Position(pos).participant > 0)
                onField << board.Field()->Position(pos).participant;
        EXPECT_EQ(onField.size(), c.placed.size());
        for (int k = 0; k < c.placed.size(); ++k)
            EXPECT_EQ(board.Field()->Position(c.placed[k]).participant, ids[c.named[k]]);
        EXPECT_EQ(board.Entrants().GetItemCount(), 8 - int(c.placed.size()));
    }
}

TEST_F(SeedingBoardTest, YesToTheMissingListQuestionOpensTheDialogBeforeTheDraw)
{
    Players(8);
    Competition(PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    const QList<long> ids = EntrantsWithFallingTTR();
    CRegistry reg;
    reg.WriteProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("RegardTTRValues"), 0);
    ui.Answer(IDYES, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
        r.count = 2;
        r.ids = {ids[6], ids[7]};
    });
    board.StartDraw();
    reg.WriteProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("RegardTTRValues"), 1);
    EXPECT_EQ(SeedsOf(ids).mid(6), (QList<long>{1, 2}));
    // Seeds 1 and 2 stand at the two ends of the bracket.
    ASSERT_EQ(board.Field()->GetPosCount(), 8);
    EXPECT_EQ(board.Field()->Position(0).participant, ids[6]);
    EXPECT_EQ(board.Field()->Position(7).participant, ids[7]);
    EXPECT_EQ(board.Entrants().GetItemCount(), 0);
}

TEST_F(SeedingBoardTest, SevenSwissSeedsPairTheBestWithTheWeakestSeeded)
{
    Players(7);
    Competition(PLAY_MODE_SWISS);
    CDrawBoard board(doc.get());
    AnswerRounds();
    ASSERT_TRUE(board.SelectCompetition({1}));
    ASSERT_EQ(board.Stage().fieldClass, FieldClass::Swiss);
    const QList<long> ids = EntrantsWithFallingTTR();
    Seed(ids, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(CDrawSeeding(board).SeedingCommandState().apply);
    CDrawSeeding(board).ApplySettingList();
    const int expected[] = {0, 2, 4, 6, 5, 3, 1};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(board.Field()->Position(expected[k]).participant, ids[k]) << "seed " << k + 1;
    EXPECT_EQ(board.Entrants().GetItemCount(), 0);
    EXPECT_FALSE(board.State().IsEmpty());
    EXPECT_FALSE(CDrawSeeding(board).SeedingCommandState().apply) << "only an empty draw takes the list";
}

// A Swiss stage in groups is a group field: applying the list puts its seeds at the heads of the groups.
TEST_F(SeedingBoardTest, SwissInGroupsPlacesItsSeedsAtTheHeadsOfTheGroups)
{
    Players(16);
    Competition(PLAY_MODE_SWISS, {{"NextPlayMode", S(PLAY_MODE_KO)}, {"GroupCnt", S(2)}, {"RoundCnt", S(3)}});
    CDrawBoard board(doc.get());
    AnswerRounds();
    ASSERT_TRUE(board.SelectCompetition({1}));
    ASSERT_EQ(board.Stage().fieldClass, FieldClass::SwissGroups);
    const QList<long> ids = EntrantsWithFallingTTR();
    Seed(ids, {1, 2});
    CDrawSeeding(board).ApplySettingList();
    QHash<long, QPair<long, long>> where;
    for (const FieldElem& p : board.Field()->Positions())
        if (p.participant > 0)
            where.insert(p.participant, {p.group, p.position});
    ASSERT_EQ(where.size(), 2);
    ASSERT_TRUE(where.contains(ids[0]));
    ASSERT_TRUE(where.contains(ids[1]));
    EXPECT_NE(where[ids[0]].first, where[ids[1]].first) << "one seed per group";
    EXPECT_EQ(board.Entrants().GetItemCount(), 14);
}

TEST_F(SeedingBoardTest, FourGroupsWithTenSeedsPlaceTheHeadsThenTheLayers)
{
    Players(16);
    Competition(PLAY_MODE_GROUPS, {{"GroupCnt", S(4)}});
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    ASSERT_EQ(board.Stage().fieldClass, FieldClass::Groups);
    ASSERT_EQ(board.Field()->GetPosCount(), 16);
    EXPECT_EQ(CDrawSeeding(board).GetSeedCount(), 4) << "a quarter of 16 is one per group";
    const QList<long> ids = EntrantsWithFallingTTR();
    Seed(ids, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    CDrawSeeding(board).ApplySettingList();

    // Seed k's group and place.
    QHash<long, QPair<long, long>> where;
    for (const FieldElem& p : board.Field()->Positions())
        if (p.participant > 0)
            where.insert(p.participant, {p.group, p.position});
    ASSERT_EQ(where.size(), 10);
    QSet<long> headGroups, secondGroups, thirdGroups;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(where[ids[k]].second, 1) << "seed " << k + 1 << " heads a group";
        headGroups.insert(where[ids[k]].first);
    }
    for (int k = 4; k < 8; ++k) {
        EXPECT_EQ(where[ids[k]].second, 2) << "seed " << k + 1 << " in the second layer";
        secondGroups.insert(where[ids[k]].first);
    }
    for (int k = 8; k < 10; ++k) {
        EXPECT_EQ(where[ids[k]].second, 3) << "seed " << k + 1 << " in the third layer";
        thirdGroups.insert(where[ids[k]].first);
    }
    EXPECT_EQ(headGroups.size(), 4);
    EXPECT_EQ(secondGroups.size(), 4);
    EXPECT_EQ(thirdGroups.size(), 2);
    EXPECT_EQ(board.Entrants().GetItemCount(), 6);
}

TEST_F(SeedingBoardTest, TopPlayersAreTheBestRatedAndWrittenAtOnce)
{
    Players(12);
    Competition(PLAY_MODE_KO, {{"TopPlayersQualified", Yes()}});
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    const QList<long> ids = EntrantsWithFallingTTR();
    ASSERT_TRUE(board.LoadCompetition(0));
    EXPECT_TRUE(CDrawSeeding(board).SeedingCommandState().topPlayers);
    ui.AnswerDialog<NumberRequest>(IDOK, [](NumberRequest& r) {
        EXPECT_EQ(r.kind, int(NumberRequest::TopPlayers));
        EXPECT_EQ(r.value, 2) << "an eighth of the 16-bracket";
        EXPECT_EQ(r.maximum, 12);
        r.value = 3;
    });
    CDrawSeeding(board).TopPlayers();
    EXPECT_EQ(Ids("CompPlayers", QStringLiteral("CompID = 1 And Qualified = Yes")), ids.mid(0, 3));
    // Unticking one by hand writes at once.
    const int row = board.Entrants().FindID(ids[1]);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(CDrawSeeding(board).TickTopPlayer(row, false));
    EXPECT_EQ(Ids("CompPlayers", QStringLiteral("CompID = 1 And Qualified = Yes")), (QList<long>{ids[0], ids[2]}));
    // Cancel changes nothing.
    const QStringList before = Snapshot({"CompPlayers"});
    ui.AnswerDialog<NumberRequest>(IDCANCEL);
    CDrawSeeding(board).TopPlayers();
    EXPECT_EQ(Snapshot({"CompPlayers"}), before);
}

TEST_F(SeedingBoardTest, SeedingCommandsNeedAnEmptyDrawAndOpenCommands)
{
    Players(8);
    Competition(PLAY_MODE_KO);
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    const QList<long> ids = EntrantsWithFallingTTR();
    auto state = [&] {
        const CDrawSeeding::SeedingCommands s = CDrawSeeding(board).SeedingCommandState();
        return QList<bool>{s.create, s.apply, s.topPlayers};
    };
    EXPECT_EQ(state(), (QList<bool>{true, false, false})) << "no list to apply, no top players";
    Seed(ids, {1, 2});
    EXPECT_EQ(state(), (QList<bool>{true, true, false}));
    board.SetCommandsEnabled(false);
    EXPECT_EQ(state(), (QList<bool>{false, false, false})) << "the step dialog is open";
    board.SetCommandsEnabled(true);
    ASSERT_TRUE(CHandPlacing(board).DropEntrant(0, 3));
    EXPECT_EQ(state(), (QList<bool>{false, false, false})) << "the draw is no longer empty";
}

// "Setzliste anwenden" and "Starten" place seeds through one placement: a
// ticked top player plays a later stage and is skipped, the next seeds move up.
TEST_F(SeedingBoardTest, TickedTopPlayersAreNeverSeededByEitherCommand)
{
    struct Case
    {
        const char* what;
        void (*command)(CDrawBoard&);
    };
    const Case cases[] = {
        {"Setzliste anwenden", [](CDrawBoard& b) { CDrawSeeding(b).ApplySettingList(); }},
        {"Starten", [](CDrawBoard& b) { b.StartDraw(); }},
    };
    Players(12);
    Competition(PLAY_MODE_KO, {{"TopPlayersQualified", Yes()}});
    for (const Case& c : cases) {
        CDrawBoard board(doc.get());
        ASSERT_TRUE(board.SelectCompetition({1})) << c.what;
        const QList<long> ids = EntrantsWithFallingTTR();
        Set("CompPlayers", ids[0], {{"Qualified", Yes()}});
        Seed(ids, {1, 2, 3});
        ASSERT_TRUE(board.LoadCompetition(0)) << c.what;
        ASSERT_TRUE(CDrawSeeding(board).CheckSettingList()) << c.what;
        c.command(board);
        auto positionOf = [&](long row) {
            for (int i = 0; i < board.Field()->GetPosCount(); ++i)
                if (board.Field()->Position(i).participant == row)
                    return i;
            return -1;
        };
        const int size = board.Field()->GetPosCount();
        EXPECT_EQ(positionOf(ids[1]), CKoField::GetSeedPosition(0, size)) << c.what;
        EXPECT_EQ(positionOf(ids[2]), CKoField::GetSeedPosition(1, size)) << c.what;
        EXPECT_NE(positionOf(ids[0]), CKoField::GetSeedPosition(0, size)) << c.what;
        Set("CompPlayers", ids[0], {{"Qualified", Yes(false)}});
    }
}
