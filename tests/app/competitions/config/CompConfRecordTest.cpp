// Storing a configuration into a competition record: a started competition
// is refused, and a team configuration writes its play system and team kind
// only together with the record.

#include "app/document/DocTestUtil.h"

#include "competitions/config/CompConfRecord.h"
#include "foundation/sets/CompetitionsSet.h"
#include "stringids/common.h"
#include "stringids/compconfig.h"

#include <QDir>
#include <QFile>

using namespace zordoctest;
using namespace zor::compconf;

namespace {

// Each test gets its own opened document. db is a raw pointer obtained from doc, so it may only be
// used while doc is alive; tests read results through db rather than through the set they passed
// to Save.
class CompConfRecordTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = Open();
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a
        // null doc or db.
        ASSERT_TRUE(doc);
        db = doc->GetDatabase();
    }

    void AddCompetition(long id, short status, const char* name = "Herren A")
    {
        AddRow(db, "Competitions",
               {{"ID", COleVariant(id)},
                {"Name", COleVariant(name)},
                {"Status", COleVariant(status)},
                {"PlayMode", COleVariant(short(PLAY_MODE_KO))},
                {"WinSets", COleVariant(short(3))}});
    }

    std::unique_ptr<CCompetitionsSet> Competition(long id)
    {
        auto set = std::make_unique<CCompetitionsSet>(doc.get(), db);
        // The filter has to be set before Open, because Open runs the query; the set then stands
        // on the one row with this ID.
        set->m_strFilter = QStringLiteral("ID = %1").arg(id);
        set->Open();
        return set;
    }

    // A user's system file 321 in a fresh local data folder.
    void UserSystem()
    {
        const QString folder = zortest::TempRoot() + "/local";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        SetProfileString("Settings", "ZorLocalPath", folder);
        // The second line holds players, doubles, mixed, women and women's doubles, so 2;1;0;0;0
        // is two players with one double. The two game lines after it are what later shows up as
        // two sequence rows. The file is closed when f goes out of scope, before a test reads it.
        QFile f(folder + "/321_Liga.tmpls");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("321;Liga\r\n2;1;0;0;0\r\n1;Einzel;A1;B1\r\n2;Doppel;A;B\r\n");
    }

    std::unique_ptr<CZorDoc> doc;
    CDaoDatabase* db = nullptr;
};

ChoiceState GroupsAndKo()
{
    ChoiceState s;
    s.choice = kGroupsKo;
    ChoiceChanged(s);
    // Set after ChoiceChanged, so that whatever the change of choice does to the dependent
    // answers, the state leaves here with winSets 2.
    s.winSets = 2;
    return s;
}

}  // namespace

TEST_F(CompConfRecordTest, ANotStartedCompetitionIsWritten)
{
    AddCompetition(5, COMP_STATUS_NOT_STARTED);
    auto set = Competition(5);
    ASSERT_TRUE(CCompConfRecord::Save(*doc, *set, GroupsAndKo(), QStringLiteral("Herren B (Vorrunde)")));

    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 5", "PlayMode").ToLong(), PLAY_MODE_GROUPS);
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 5", "NextPlayMode").ToLong(), PLAY_MODE_KO);
    // The state's winSets is not the stored number: 2 is written as 4, for both stages, and
    // LoadChoice turns the 4 back into 2 below.
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 5", "WinSets").ToLong(), 4);
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 5", "NextWinSets").ToLong(), 4);
    // The state keeps the standard mode, which is stored as a null count and not as 0; reading
    // null gives kDevStandard again.
    EXPECT_TRUE(FieldOf(db, "Competitions", "ID = 5", "DevWinSetsCnt").IsNull());
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 5", "Name").ToString(), QStringLiteral("Herren B (Vorrunde)"));
    // CommonName is the name without its bracketed ending, so "Herren B (Vorrunde)" gives "Herren
    // B".
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 5", "CommonName").ToString(), QStringLiteral("Herren B"));

    // Read back through the set, the record gives the same choice.
    set->Requery();
    const ChoiceState back = LoadChoice(CCompConfRecord::Read(*set), true);
    EXPECT_EQ(back.choice, kGroupsKo);
    EXPECT_EQ(back.winSets, 2);
    EXPECT_EQ(back.devMode, kDevStandard);
    EXPECT_EQ(back.placement, kPlacementKeine);
}

TEST_F(CompConfRecordTest, AStartedOrFinishedCompetitionIsRefusedWithItsName)
{
    for (const short status : {short(COMP_STATUS_STARTED), short(COMP_STATUS_FINISHED)}) {
        // The ID depends on the status, so the second round adds a row of its own and does not
        // collide with the first.
        const long id = 10 + status;
        AddCompetition(id, status, "Damen C");
        auto set = Competition(id);
        // The box is announced before Save runs, and it must carry the stored name "Damen C", not
        // the new name "Damen D" passed to Save.
        ui.ExpectBox(zortest::Expect::Text(QStringLiteral("Wettbewerb Damen C nicht mehr")));
        // Also a change of the name alone.
        ChoiceState s = LoadChoice(CCompConfRecord::Read(*set), true);
        EXPECT_FALSE(CCompConfRecord::Save(*doc, *set, s, QStringLiteral("Damen D")));
        EXPECT_EQ(FieldOf(db, "Competitions", QStringLiteral("ID = %1").arg(id), "Name").ToString(),
                  QStringLiteral("Damen C"));
        EXPECT_EQ(FieldOf(db, "Competitions", QStringLiteral("ID = %1").arg(id), "PlayMode").ToLong(), PLAY_MODE_KO);
    }
}

TEST_F(CompConfRecordTest, ARefusedTeamSaveWritesNothing)
{
    UserSystem();
    AddCompetition(7, COMP_STATUS_STARTED);
    auto set = Competition(7);
    TeamChoice team;
    team.playSystem = 321;
    ui.ExpectBox(zortest::Expect::Id(IDS_CC_COMP_STARTED));
    EXPECT_FALSE(CCompConfRecord::Save(*doc, *set, GroupsAndKo(), QStringLiteral("Herren A"), &team));
    // The row was added without a team system, so the test only demands that 321 did not arrive,
    // whatever an unset field reads as.
    EXPECT_NE(FieldOf(db, "Competitions", "ID = 7", "TeamPlaySystem").ToLong(), 321);
    EXPECT_EQ(CountRows(db, "TeamPlaySystems"), 0);
}

TEST_F(CompConfRecordTest, AUsersSystemIsCopiedOnceAndATeamSaveNamesIt)
{
    UserSystem();
    AddCompetition(8, COMP_STATUS_NOT_STARTED);
    auto set = Competition(8);
    ASSERT_TRUE(CCompConfRecord::CopyUserPlaySystem(*doc, 321));
    // The second call has nothing left to do but still reports success; the counts below prove
    // that it added neither a second system row nor the two games again.
    ASSERT_TRUE(CCompConfRecord::CopyUserPlaySystem(*doc, 321));
    EXPECT_TRUE(CCompConfRecord::CopyUserPlaySystem(*doc, 8)) << "a built-in system is not copied";
    EXPECT_EQ(CountRows(db, "TeamPlaySystems", "ID = 321"), 1);
    EXPECT_EQ(CountRows(db, "TeamGamesSequences", "TeamPlaySystem = 321"), 2);
    TeamChoice team;
    team.playSystem = 321;
    ASSERT_TRUE(CCompConfRecord::Save(*doc, *set, GroupsAndKo(), QStringLiteral("Herren A"), &team));
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 8", "TeamPlaySystem").ToLong(), 321);
}

TEST_F(CompConfRecordTest, AUserSystemThatCannotBeFoundIsNotCopied)
{
    UserSystem();
    ui.ExpectBox(zortest::Expect::Id(IDS_BAD_PLAY_SYSTEM));
    // The folder holds only system 321. Asking for 654 shows the box and must not copy the other
    // file instead, hence the count over the whole table.
    EXPECT_FALSE(CCompConfRecord::CopyUserPlaySystem(*doc, 654));  // no file
    EXPECT_EQ(CountRows(db, "TeamPlaySystems"), 0);
}
