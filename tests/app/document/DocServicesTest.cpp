// What the document's services answer before the program's other parts plug
// in their own: entry names it can work out, and loud refusals for the
// services whose parts are not built yet.

#include "DocTestUtil.h"
#include "dao/DaoConnection.h"

#include "foundation/util/NotBuilt.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/common.h"

using namespace zordoctest;

namespace {

class DocServicesTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = Open();
        ASSERT_TRUE(doc);
        db = doc->GetDatabase();
        AddRow(db, "Clubs", {{"ID", COleVariant(1L)}, {"Name", COleVariant("TTC Adorf")}});
        Person(10, "Muster", "Maximilian", 1);
        Person(11, "Muster", "Marta", 1);
        Person(12, "Muster", "Moritz", 0);
        // A club that does not exist: deleted after it was given.
        AddRow(db, "Clubs", {{"ID", COleVariant(7L)}, {"Name", COleVariant("TTC Weg")}});
        Person(13, "Einzel", "Erika", 7);
        db->GetConnection().Exec(QStringLiteral("DELETE FROM Clubs WHERE ID = 7"));
        Person(14, "Ohne", nullptr, 1);
    }
    void Person(long id, const char* name, const char* first, long club)
    {
        AddRow(db, "Persons",
               {{"ID", COleVariant(id)},
                {"Name", COleVariant(name)},
                {"PreName", first ? COleVariant(first) : COleVariant::Null()},
                {"ClubID", club ? COleVariant(club) : COleVariant::Null()}});
    }

    std::unique_ptr<CZorDoc> doc;
    CDaoDatabase* db = nullptr;
};

TEST_F(DocServicesTest, PlayerNamesInTheUsersFirstNameForm)
{
    struct Case
    {
        int withPreName;  // "ViewPlayers"/"WithPreName"
        long person;
        const char* name;
    };
    const Case cases[] = {
        {1, 10, "Muster, Maximilian (TTC Adorf)"},
        {2, 10, "Muster, Maximilian (TTC Adorf)"},
        // Shortened as far as the namesakes Marta and Moritz allow.
        {0, 10, "Muster, Max. (TTC Adorf)"},
        {0, 11, "Muster, Mar. (TTC Adorf)"},
        {0, 12, "Muster, Mo."},
        // Without namesakes the initial; a missing club adds nothing.
        {0, 13, "Einzel, E."},
        {1, 13, "Einzel, Erika"},
        {0, 14, "Ohne,  (TTC Adorf)"},
        {1, 99, ""},
    };
    CDocServices base;
    for (const Case& c : cases) {
        SetProfileInt("ViewPlayers", "WithPreName", c.withPreName);
        EXPECT_EQ(base.GetPlayerName(doc.get(), c.person), QString::fromUtf8(c.name))
            << c.person << " in form " << c.withPreName;
    }
}

TEST_F(DocServicesTest, ServicesNotBuiltSaySoAndNeverSucceed)
{
    CDocServices base;
    zortest::ExpectNotBuilt notBuilt;
    EXPECT_FALSE(base.MergeTournamentFiles(doc.get(), path));
    EXPECT_EQ(notBuilt.Calls(), (QStringList{"Turnierdateien zusammenführen"}));
}

TEST_F(DocServicesTest, AnOldFileGetsTheSumsOfItsFinishedEliminationFieldsRecomputed)
{
    // A finished single-elimination field of four, stored by a version before
    // 11.6 without its sums: side 1 wins every game 3:1.
    SetConfig(*doc,
              {{"Version", COleVariant("11.5.0.0")}, {"TourneyKind", COleVariant(long(TOURNEY_KIND_INDIVIDUAL))}});
    AddRow(db, "Competitions",
           {{"ID", COleVariant(5L)},
            {"Name", COleVariant("Jugend")},
            {"Status", COleVariant(short(COMP_STATUS_FINISHED))},
            {"PlayMode", COleVariant(short(PLAY_MODE_KO))},
            {"WinSets", COleVariant(short(3))}});
    AddRow(db, "SubCompetitions",
           {{"ID", COleVariant(51L)},
            {"CompID", COleVariant(5L)},
            {"ParticipCnt", COleVariant(short(4))},
            {"FirstPlace", COleVariant(short(1))}});
    for (long entry = 501; entry <= 504; ++entry)
        AddRow(db, "CompPlayers",
               {{"ID", COleVariant(entry)},
                {"Name", COleVariant("S")},
                {"CompID", COleVariant(5L)},
                {"SubCompID", COleVariant(51L)}});
    auto game = [this](long id, short round, short num, long a, long b) {
        AddRow(db, "Games",
               {{"ID", COleVariant(id)},
                {"SubCompID", COleVariant(51L)},
                {"Round", COleVariant(round)},
                {"MatchNum", COleVariant(num)},
                {"RefID1", COleVariant(a)},
                {"RefID2", COleVariant(b)},
                {"ResultWon", COleVariant(short(3))},
                {"ResultLost", COleVariant(short(1))}});
    };
    game(601, 1, 1, 501, 502);
    game(602, 1, 2, 503, 504);
    game(603, 2, 1, 501, 503);
    doc.reset();

    // Opened with the program's own services: no refusal, the sums are there.
    context.docServices = nullptr;
    zortest::ExpectNotBuilt notBuilt;
    doc = Open();
    ASSERT_TRUE(doc);
    db = doc->GetDatabase();
    EXPECT_TRUE(notBuilt.Calls().isEmpty()) << notBuilt.Calls().join(", ").toStdString();
    auto cell = [this](long entry, const char* field) {
        return FieldOf(db, "CompPlayers", QStringLiteral("ID = %1").arg(entry), field).ToString();
    };
    EXPECT_EQ(cell(501, "GamesOrPointsWon"), "2");
    EXPECT_EQ(cell(503, "GamesOrPointsWon"), "1");
    EXPECT_EQ(cell(503, "GamesOrPointsLost"), "1");
    EXPECT_EQ(cell(501, "Rank"), "1");
    EXPECT_EQ(cell(503, "Rank"), "2");
}

// Each document reaches the services it was made with; two sets of services
// live side by side without touching each other.
TEST_F(DocServicesTest, EachDocumentReachesTheServicesItWasMadeWith)
{
    doc.reset();
    services.mergeMode = true;
    auto merging = std::make_unique<CZorDoc>(&context);
    merging->m_bAutoDelete = false;
    EXPECT_EQ(&merging->Services(), &context);
    EXPECT_TRUE(merging->OnOpenDocument(path));
    EXPECT_EQ(services.merged, QStringList{path});
    EXPECT_EQ(merging->GetDatabase(), nullptr) << "handed to the merge, not opened";

    // A document made without services has its own: nothing merges, the file opens.
    auto own = std::make_unique<CZorDoc>();
    own->m_bAutoDelete = false;
    EXPECT_NE(&own->Services(), &context);
    EXPECT_TRUE(own->OnOpenDocument(path));
    EXPECT_NE(own->GetDatabase(), nullptr);
    EXPECT_EQ(services.merged, QStringList{path});
    EXPECT_EQ(own->Services().Shell().GetActiveDocument(), own.get()) << "the base: the latest open document";
}

TEST_F(DocServicesTest, TheUserIsToldWhatIsNotBuilt)
{
    // Without the tests' handler the user gets the message.
    struct TellUser : zor::INotBuiltHandler
    {
        void NotBuilt(const QString& service) override { zor::TellUserNotBuilt(service); }
    } tellUser;
    {
        zor::ProgramPart<zor::INotBuiltHandler> inFront(&tellUser);
        ui.ExpectBox(zortest::Expect::Id(IDS_NOT_BUILT));
        CDocServices base;
        EXPECT_FALSE(base.MergeTournamentFiles(doc.get(), path));
    }
    ASSERT_EQ(ui.Texts().size(), 1);
    EXPECT_EQ(
        ui.Texts()[0],
        QString::fromUtf8("Diese Funktion ist in dieser Version noch nicht vorhanden: Turnierdateien zusammenführen"));
}

}  // namespace
