// The seeding list dialog's OK after another computer wrote to the file while
// the dialog was open (no lock is held meanwhile). The competition's entrants
// as the dialog showed them (a late entrant the load entered among them) are
// compared with the file inside the writing transaction: any change to them
// stores no list and is told once, naming it, and the board is loaded again;
// a change elsewhere (a player assigned to the class, not entered) lets OK
// store the list. A table over what the other computer does.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/DrawSeeding.h"
#include "drawview/SettingListEntrants.h"
#include "drawview/SettingListRequest.h"

#include "competitions/CompEntries.h"
#include "stringids/seeding.h"
#include "support/RawSql.h"

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

struct MeanwhileCase
{
    const char* name;
    const char* sql;  // what the other computer writes while the dialog is open
    unsigned told;    // the message, 0: OK stores the list
    const char* named;
};

void PrintTo(const MeanwhileCase& c, std::ostream* os)
{
    *os << c.name;
}

class SeedingListMeanwhileTest : public EntriesTest, public ::testing::WithParamInterface<MeanwhileCase>
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        Class(2, "Senioren");
        for (long club = 1; club <= 4; ++club)
            Club(club, qPrintable(QStringLiteral("TTC Ort%1").arg(club)));
        for (int i = 1; i <= 10; ++i)
            Person(i, qPrintable(QStringLiteral("Spieler%1").arg(i, 3, 10, QLatin1Char('0'))), "A", 1 + i % 4,
                   i <= 8 ? 1 : 2, {{"TTRValue", L(2000 - 10 * i)}});
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1, {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}});
        Comp(2, "Herren Doppel", COMP_TYPE_DOUBLES, 1, {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}});
        ASSERT_TRUE(CCompEntries(doc.get()).EnterParticipants(1, COMP_TYPE_SINGLES, 1, 0, false, nullptr));
        // Player 9 comes to the class after the entering: the board's load enters him.
        Set("Persons", 9, {{"ClassID", L(1)}});
    }
    long seeds() { return CountRows(db, "CompPlayers", QStringLiteral("SetPosition Is Not Null")); }
    long rowOf(long comp, long player)
    {
        const QList<long> ids =
            Ids("CompPlayers", QStringLiteral("CompID = %1 And PartID1 = %2").arg(comp).arg(player));
        return ids.size() == 1 ? ids.first() : (ids.isEmpty() ? 0 : -1);
    }
};

TEST_P(SeedingListMeanwhileTest, OkComparesWhatTheDialogShowedWithTheFile)
{
    const MeanwhileCase& c = GetParam();
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    ASSERT_EQ(board.Entrants().GetItemCount(), 9);
    long seedsAfterOther = -1;
    long shownLate = 0;
    ui.AnswerDialog<SettingListRequest>(IDOK, [&](SettingListRequest& r) {
        ASSERT_NE(r.entrants, nullptr);
        for (const SettingListEntrant& e : r.entrants->rows)
            if (e.first == 9)
                shownLate = e.id;
        ASSERT_GT(shownLate, 0) << "the dialog shows the late entrant";
        const QString sql = QString::fromLatin1(c.sql);
        zortest::ExecRaw(path, sql.contains(QLatin1String("%1")) ? sql.arg(shownLate) : sql);
        seedsAfterOther = seeds();
        // The late entrant first, then players 1 and 2.
        r.count = 3;
        r.ids = {shownLate, rowOf(1, 1), rowOf(1, 2)};
    });
    if (c.told)
        ui.ExpectBox(Expect::Text(QString::fromLatin1(c.named)));
    const bool stored = CDrawSeeding(board).OpenSettingListDialog();
    ui.VerifyAllUsed();
    ASSERT_GE(seedsAfterOther, 0);
    if (c.told) {
        EXPECT_FALSE(stored);
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_TRUE(Expect::Id(c.told).Matches(ui.Boxes().first().text)) << ui.Boxes().first().text.toStdString();
        EXPECT_EQ(seeds(), seedsAfterOther) << "no list stored";
        return;
    }
    ASSERT_TRUE(stored);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), 9);
    const long late = rowOf(1, 9);
    ASSERT_GT(late, 0);
    EXPECT_EQ(GetLong("CompPlayers", late, "SetPosition"), 1);
    EXPECT_EQ(GetLong("CompPlayers", rowOf(1, 1), "SetPosition"), 2);
    EXPECT_EQ(GetLong("CompPlayers", rowOf(1, 2), "SetPosition"), 3);
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("SetPosition Is Not Null")), 3);
    EXPECT_EQ(late, shownLate);
    EXPECT_EQ(rowOf(1, 10), 0) << "OK enters nobody";
}

const MeanwhileCase kMeanwhileCases[] = {
    {"NothingOfTheCompetition", "UPDATE Competitions SET Name = 'Doppel neu' WHERE ID = 2", 0, ""},
    // The class changed, not the competition's entries: the next load enters him, OK does not.
    {"APlayerAssignedToTheClass", "UPDATE Persons SET ClassID = 1 WHERE ID = 10", 0, ""},
    // Changes of the players, not of the competition's entry rows the dialog showed: the list is
    // stored, and the next load enters the change (and clears a list it leaves with a gap).
    {"TheLateEntrantTakenBack", "UPDATE Persons SET ClassID = 2 WHERE ID = 9", 0, ""},
    {"AnEntrantMarkedAbsent", "UPDATE Persons SET Present = 0 WHERE ID = 3", 0, ""},
    {"AnEntrantPutOnTheWaitingList", "UPDATE Persons SET OnSingleWaitingList = -1 WHERE ID = 4", 0, ""},
    {"AListStoredThere", "UPDATE CompPlayers SET SetPosition = 1 WHERE CompID = 1 And PartID1 = 5",
     IDS_SEEDLIST_CHANGED_MEANWHILE, "Spieler005"},
    {"ARatingChanged", "UPDATE Persons SET TTRValue = 1234 WHERE ID = 6", 0, ""},
    {"TheCompetitionDeleted", "DELETE FROM CompPlayers WHERE CompID = 1; DELETE FROM Competitions WHERE ID = 1",
     IDS_SEEDLIST_COMP_GONE, "Herren Einzel"},
};

INSTANTIATE_TEST_SUITE_P(Changes, SeedingListMeanwhileTest, ::testing::ValuesIn(kMeanwhileCases),
                         [](const ::testing::TestParamInfo<MeanwhileCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
