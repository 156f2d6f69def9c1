// What the document's services answer before the program's other parts plug
// in their own: entry names it can work out, and loud refusals for the
// services whose parts are not built yet.

#include "DocTestUtil.h"

#include "foundation/util/NotBuilt.h"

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
        Person(13, "Einzel", "Erika", 7);  // a club that does not exist
        Person(14, "Ohne", nullptr, 1);
    }
    void Person(long id, const char* name, const char* first, long club)
    {
        AddRow(db, "Persons", {{"ID", COleVariant(id)}, {"Name", COleVariant(name)},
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
    EXPECT_EQ(base.CalcSumOfResults(doc.get(), 1, 0, 0), 0);
    EXPECT_EQ(notBuilt.Calls(), (QStringList{"Turnierdateien zusammenführen", "Ergebnissummen neu berechnen"}));
}

TEST_F(DocServicesTest, TheUserIsToldWhatIsNotBuilt)
{
    // Without the tests' handler the user gets the message.
    auto previous = zor::SetNotBuiltHandler({});
    ui.ExpectBox(zortest::Expect::Id(IDS_NOT_BUILT));
    CDocServices base;
    EXPECT_FALSE(base.MergeTournamentFiles(doc.get(), path));
    zor::SetNotBuiltHandler(std::move(previous));
    ASSERT_EQ(ui.Texts().size(), 1);
    EXPECT_EQ(ui.Texts()[0],
              QString::fromUtf8("Diese Funktion ist in dieser Version noch nicht vorhanden: Turnierdateien zusammenführen"));
}

}  // namespace
