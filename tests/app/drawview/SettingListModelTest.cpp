// The rows of the seeding list dialog on a real file: a stored list comes
// back as stored, proposals leave out top players and unrated entrants, a
// following stage's rows may only be reordered and must keep their ranks in
// steps of one, names are checked against the candidates, and the columns.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/SettingListModel.h"

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

class SettingListModelTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        Club(1, "TTC Ort");
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1, {{"PlayMode", S(PLAY_MODE_KO)}});
    }
    // Entrant row id (= person id) named "Name<id>" with a rating.
    void Entrant(long id, Values more = {})
    {
        Person(id, qPrintable(QStringLiteral("Name%1").arg(id)), nullptr, 1, 1);
        Row("CompPlayers", id, 1, id, 0,
            {{"Name", T(qPrintable(QStringLiteral("Name%1").arg(id)))},
             {"OnWaitingList", Yes(false)},
             {"Qualified", Yes(false)},
             {"TTRValue", S(1000 + id)}});
        if (more.size())
            Set("CompPlayers", id, more);
    }
    QList<long> RowIds(const CSettingListModel& m)
    {
        QList<long> ids;
        for (const auto& r : m.Rows())
            ids << r.id;
        return ids;
    }
    QStringList Column(const CSettingListModel& m, int c)
    {
        QStringList out;
        for (const auto& r : m.Rows())
            out << r.cells.value(c);
        return out;
    }
};

}  // namespace

TEST_F(SettingListModelTest, AStoredListOpensAsStoredWhateverCountWasProposed)
{
    for (long id = 1; id <= 6; ++id)
        Entrant(id);
    Set("CompPlayers", 5, {{"SetPosition", S(1)}});
    Set("CompPlayers", 2, {{"SetPosition", S(2)}});
    Set("CompPlayers", 3, {{"SetPosition", S(3)}, {"Present", Yes(false)}});
    CSettingListModel m(doc.get(), 1, PLAY_MODE_KO, false, 0);
    EXPECT_EQ(m.Open(4), 2);
    EXPECT_EQ(RowIds(m), (QList<long>{5, 2}));
    EXPECT_EQ(Column(m, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(Column(m, 1), (QStringList{QStringLiteral("Name5"), QStringLiteral("Name2")}));
    EXPECT_EQ(m.StandardCount(), 4);
    EXPECT_TRUE(m.CanConfirm());
    // "Standard" goes back to the proposed count and the rating order.
    m.Standard();
    EXPECT_EQ(RowIds(m), (QList<long>{6, 5, 4, 2})) << "3 is absent";
}

TEST_F(SettingListModelTest, ProposalsLeaveOutTopPlayersAndUnratedEntrants)
{
    for (long id = 1; id <= 5; ++id)
        Entrant(id);
    Set("CompPlayers", 5, {{"Qualified", Yes()}});
    Set("CompPlayers", 4, {{"TTRValue", N()}});
    CSettingListModel m(doc.get(), 1, PLAY_MODE_KO, false, 0);
    EXPECT_EQ(m.Open(4), 4);
    EXPECT_EQ(RowIds(m), (QList<long>{3, 2, 1, 0}));
    EXPECT_FALSE(m.IsListComplete()) << "an empty row";
    EXPECT_FALSE(m.CanConfirm());
    // The rating column shows the values; the empty row shows nothing.
    ASSERT_EQ(m.Columns().last().kind, CSettingListModel::ColTTR);
    EXPECT_EQ(Column(m, int(m.Columns().size()) - 1),
              (QStringList{QStringLiteral("1003"), QStringLiteral("1002"), QStringLiteral("1001"), QString()}));
    // Fewer rows drop the empty one.
    m.SetCount(3);
    EXPECT_TRUE(m.CanConfirm());
    // "Initialisieren" empties every row and may be confirmed.
    m.Initialize();
    EXPECT_EQ(RowIds(m), (QList<long>{0, 0, 0}));
    EXPECT_FALSE(m.IsListComplete());
    EXPECT_TRUE(m.CanConfirm());
    EXPECT_EQ(Column(m, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(SettingListModelTest, NamesAreCheckedAgainstTheCandidates)
{
    for (long id = 1; id <= 4; ++id)
        Entrant(id);
    Set("CompPlayers", 4, {{"Qualified", Yes()}});
    CSettingListModel m(doc.get(), 1, PLAY_MODE_KO, false, 0);
    m.Open(2);
    ASSERT_EQ(RowIds(m), (QList<long>{3, 2}));
    // Row 1 may take any open entrant but the one in row 0; top players never.
    QStringList names;
    for (const auto& c : m.Candidates(1))
        names << c.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Name1"), QStringLiteral("Name2")}));
    ui.ExpectBox(Expect::Text(QStringLiteral("Ungültiger Name 'Name3'.")));
    EXPECT_FALSE(m.CheckName(1, QStringLiteral("Name3")));
    ui.ExpectBox(Expect::Text(QStringLiteral("Ungültiger Name 'Name4'.")));
    EXPECT_FALSE(m.CheckName(1, QStringLiteral(" Name4 ")));
    EXPECT_EQ(RowIds(m), (QList<long>{3, 2})) << "a refused name keeps the row";
    ASSERT_TRUE(m.CheckName(1, QStringLiteral(" Name1 ")));
    EXPECT_EQ(RowIds(m), (QList<long>{3, 1}));
    EXPECT_EQ(m.Rows()[1].cells.last(), QStringLiteral("1001"));
    // An emptied name or the Delete key empty the row.
    ASSERT_TRUE(m.CheckName(0, QString()));
    EXPECT_EQ(RowIds(m), (QList<long>{0, 1}));
    EXPECT_FALSE(m.CanConfirm());
    ASSERT_TRUE(m.ClearRow(1));
    EXPECT_EQ(RowIds(m), (QList<long>{0, 0}));
    // Dragging renumbers the seeding positions from the top.
    m.Fill();
    ASSERT_EQ(RowIds(m), (QList<long>{3, 2}));
    m.MoveRow(1, 0);
    EXPECT_EQ(RowIds(m), (QList<long>{2, 3}));
    EXPECT_EQ(Column(m, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    m.SetOrder({3, 2});
    EXPECT_EQ(RowIds(m), (QList<long>{3, 2}));
}

TEST_F(SettingListModelTest, AFollowingStageIsOnlyReorderedAndKeepsItsRanksInSteps)
{
    const struct
    {
        long id;
        int rank;
        int offset;
        int group;
    } rows[] = {{1, 1, 0, 1}, {2, 1, 0, 2}, {3, 2, 0, 1}, {4, 3, 0, 2}, {5, 1, 2, 3}};
    for (const auto& r : rows)
        Entrant(r.id, {{"PrevGroupRank", S(r.rank)},
                       {"PrevRankOffset", r.offset ? S(r.offset) : N()},
                       {"PrevGroupNum", S(r.group)}});
    CSettingListModel m(doc.get(), 1, PLAY_MODE_KO, true, 2);
    EXPECT_FALSE(m.Editable());
    EXPECT_EQ(m.Open(3), 3);
    // Mode 2: rank, then previous group.
    EXPECT_EQ(RowIds(m), (QList<long>{1, 2, 5}));
    EXPECT_EQ(Column(m, 2), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3 (1)")}));
    EXPECT_TRUE(m.IsListComplete()) << "the rank in parentheses counts";
    EXPECT_FALSE(m.ClearRow(0));
    EXPECT_FALSE(m.CheckName(0, QStringLiteral("Name3")));
    EXPECT_EQ(RowIds(m), (QList<long>{1, 2, 5}));

    // Stored orders: the rank may stay or change by one from row to row.
    const struct
    {
        QList<long> order;
        bool complete;
    } orders[] = {
        {{1, 2, 3}, true},   // 1, 1, 2
        {{1, 3, 4}, true},   // 1, 2, 3
        {{4, 3, 1}, true},   // 3, 2, 1
        {{1, 2, 4}, false},  // 1, 1, 3
        {{4, 1, 3}, false},  // 3, 1, 2
    };
    for (const auto& o : orders) {
        for (long id = 1; id <= 5; ++id)
            Set("CompPlayers", id, {{"SetPosition", N()}});
        for (int k = 0; k < o.order.size(); ++k)
            Set("CompPlayers", o.order[k], {{"SetPosition", S(k + 1)}});
        CSettingListModel stored(doc.get(), 1, PLAY_MODE_KO, true, 2);
        stored.Open(5);
        ASSERT_EQ(RowIds(stored), o.order);
        EXPECT_EQ(stored.IsListComplete(), o.complete) << o.order[0] << o.order[1] << o.order[2];
    }
}

TEST_F(SettingListModelTest, RankCellsAndColumnsByStage)
{
    const struct
    {
        const char* cell;
        int rank;
    } cells[] = {{"3", 3}, {"3 (2)", 2}, {"12 (10)", 10}, {"", 0}};
    for (const auto& c : cells)
        EXPECT_EQ(CSettingListModel::RankOfCell(QString::fromUtf8(c.cell)), c.rank) << c.cell;

    using K = CSettingListModel::ColumnKind;
    const struct
    {
        int playMode;
        bool followUp;
        int mode;
        QList<K> kinds;
    } stages[] = {
        {PLAY_MODE_KO, false, 0, {K::ColSeed, K::ColName, K::ColTTR}},
        {PLAY_MODE_KO, true, 0, {K::ColSeed, K::ColName, K::ColPrevRank, K::ColPrevGroup, K::ColTTR}},
        {PLAY_MODE_KO, true, 1, {K::ColSeed, K::ColName, K::ColPrevRank, K::ColPrevGroup, K::ColPrevPos, K::ColTTR}},
        {PLAY_MODE_GROUPS, true, 1, {K::ColSeed, K::ColName, K::ColPrevRank, K::ColPrevGroup, K::ColTTR}},
    };
    for (const auto& s : stages) {
        CSettingListModel m(doc.get(), 1, s.playMode, s.followUp, s.mode);
        QList<K> kinds;
        for (const auto& c : m.Columns())
            kinds << c.kind;
        EXPECT_EQ(kinds, s.kinds) << s.playMode << s.followUp << s.mode;
        EXPECT_EQ(m.Columns()[1].title, QStringLiteral("Wettbewerbs-Teilnehmer"));
        EXPECT_EQ(m.Question(), QStringLiteral("Wie viele Spieler sollen gesetzt werden?"));
    }
    SetKind(TOURNEY_KIND_TEAM);
    CSettingListModel team(doc.get(), 1, PLAY_MODE_KO, false, 0);
    EXPECT_EQ(team.Columns()[1].title, QStringLiteral("Mannschaften"));
    EXPECT_EQ(team.Question(), QStringLiteral("Wie viele Mannschaften sollen gesetzt werden?"));
}

// The rows are ordered as the file orders them: an empty value before any
// other when ascending and after all when descending, equal values by row,
// names as the German collation sorts them, case aside.
TEST_F(SettingListModelTest, OrdersAsTheFileDoes)
{
    const struct
    {
        long id;
        const char* name;
        int rank;  // 0: empty
        int ttr;   // 0: empty
        int pos;
    } rows[] = {{1, "bauer", 2, 1500, 1},
                {2, "Äpfel", 1, 0, 2},
                {3, "Zahn", 1, 1600, 0},
                {4, "Bäume", 0, 1700, 1},
                {5, "Bauer", 1, 1600, 1}};
    for (const auto& r : rows) {
        Entrant(r.id, {{"Name", T(r.name)},
                       {"PrevGroupRank", r.rank ? S(r.rank) : N()},
                       {"TTRValue", r.ttr ? S(r.ttr) : N()},
                       {"PrevGroupPos", r.pos ? S(r.pos) : N()}});
    }
    const struct
    {
        const char* order;
        int mode;
        QList<long> ids;
    } orders[] = {
        {"rank, rating falling", 0, {4, 3, 5, 2, 1}},
        {"rank, place in the group", 1, {4, 3, 5, 2, 1}},
        {"rank, rating falling, group", 2, {4, 3, 5, 2, 1}},
    };
    for (const auto& o : orders) {
        CSettingListModel m(doc.get(), 1, PLAY_MODE_SWISS, true, o.mode);
        m.SetCount(5);
        m.Fill();
        EXPECT_EQ(RowIds(m), o.ids) << o.order;
    }
    // Mode 1 puts an empty place first among equal ranks, two empty ones by row.
    Set("CompPlayers", 2, {{"PrevGroupPos", N()}});
    CSettingListModel byPlace(doc.get(), 1, PLAY_MODE_SWISS, true, 1);
    byPlace.SetCount(5);
    byPlace.Fill();
    EXPECT_EQ(RowIds(byPlace), (QList<long>{4, 2, 3, 5, 1}));

    // A first stage by rating: unrated entrants are left out, equal ratings by row.
    CSettingListModel rated(doc.get(), 1, PLAY_MODE_KO, false, 0);
    EXPECT_EQ(rated.Open(5), 5);
    EXPECT_EQ(RowIds(rated), (QList<long>{4, 3, 5, 1, 0}));

    // Names: "Äpfel" before "Bauer"/"bauer" (the same name, by row) before "Bäume".
    QList<long> byName;
    for (const auto& c : rated.Candidates(-1))
        byName << c.id;
    EXPECT_EQ(byName, (QList<long>{2})) << "the rows proposed are not offered again";
    rated.Initialize();
    byName.clear();
    for (const auto& c : rated.Candidates(-1))
        byName << c.id;
    EXPECT_EQ(byName, (QList<long>{2, 1, 5, 4, 3}));
}

// Given the entrant rows, the model shows them and reads nothing of the file.
TEST_F(SettingListModelTest, GivenRowsAreShownAsGiven)
{
    for (long id = 1; id <= 3; ++id)
        Entrant(id);
    SettingListEntries given = SettingListEntries::Read(doc.get(), 1);
    ASSERT_EQ(given.rows.size(), 3);
    // A row the file does not hold yet (an entry pending until the take-over) and a stored list.
    SettingListEntrant late = given.rows.first();
    late.id = 9;
    late.first = 9;
    late.name = QStringLiteral("Nachzügler");
    late.setPosition = 1;
    given.rows << late;
    given.rows[2].setPosition = 2;
    CSettingListModel m(doc.get(), 1, PLAY_MODE_KO, false, 0, &given);
    EXPECT_EQ(m.Open(3), 2);
    EXPECT_EQ(RowIds(m), (QList<long>{9, 3}));
    EXPECT_EQ(m.Rows()[0].cells.value(1), QStringLiteral("Nachzügler"));
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("SetPosition Is Not Null")), 0);
    // Present and not waiting count only when the row says so: an empty field is neither.
    given.rows[2].waiting.reset();
    CSettingListModel unsure(doc.get(), 1, PLAY_MODE_KO, false, 0, &given);
    EXPECT_EQ(unsure.Open(3), 1);
    EXPECT_EQ(RowIds(unsure), (QList<long>{9}));
}
