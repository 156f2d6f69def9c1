// The clubs' jobs on a real file: the club-list commands (checking names
// against the federation's list, full names from club numbers, clearing and
// setting the hierarchy), the federation options that write only what
// changed, and the club parameters of a new club.

#include "app/competitions/EntriesTestUtil.h"

#include "clubs/ClubCommands.h"
#include "clubs/ClubParams.h"
#include "clubs/ClubRecords.h"
#include "clubs/CorrectClubRequest.h"
#include "clubs/FederationOptions.h"

#include "competitions/view/SelectComboboxRequest.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/lists/TTRegionList.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/UpdateHints.h"
#include "strings/StringUtil.h"
#include "ResourceIds.h"
#include "stringids/clubs.h"
#include "stringids/common.h"
#include "support/TextLiteral.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace entriestest;
using namespace zor::clubs;
using zortest::Expect;

using zortest::u;

// Clubs 1 to 4 of the federation "NdTTV" with a club list and a region list;
// the federation list names it with districts, "SaTTV" without.
class ClubJobsTest : public EntriesTest
{
protected:
    // The lists are files that the code under test finds through machine strings, so files and
    // settings are in place before a test builds its commands. A failed ASSERT here ends SetUp,
    // and googletest then skips the test body but still runs TearDown.
    void SetUp() override
    {
        EntriesTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        const QString feds = tmp.path() + QStringLiteral("/federations.csv");
        // The third column is the structure: with 2 HasDistricts gives true, with 1 false.
        ASSERT_TRUE(zor::WriteTextFileLines(
            feds, {"Verband;Kürzel;Struktur", "Norddeutscher Verband;NdTTV;2", "Saarländischer Verband;SaTTV;1"}));
        SetMachineString(QString(), "FederationList", feds);
        clubFile = tmp.path() + QStringLiteral("/ndttv.zev");
        ASSERT_TRUE(zor::WriteTextFileLines(
            clubFile, {"Verein;Ortsname;Bezirk;Kreis;VereinsNr", "TTC Neustadt;Neustadt;Oberland;Nord;101",
                       "SV Blau-Weiß Altdorf;Altdorf;Oberland;Süd;102", "TSV Bergheim;Bergheim;Unterland;West;103",
                       "TSV Bergheim 1920;Bergheim;Unterland;Ost;104"}));
        SetMachineString(QStringLiteral("WO\\NdTTV"), "ClubList", clubFile);
        regionFile = tmp.path() + QStringLiteral("/ndttv.rgn");
        // The pair Unterland;Ost of the club file is left out here, so this list has three pairs
        // where one made from the club file has four.
        ASSERT_TRUE(
            zor::WriteTextFileLines(regionFile, {"Bezirk;Kreis", "Oberland;Nord", "Oberland;Süd", "Unterland;West"}));
        SetMachineString(QStringLiteral("WO\\NdTTV"), "RegionList", regionFile);
        // The current rule set is stored by its short name; the federation list gives the full
        // name for it.
        SetProfileString("Settings", "DefaultWO", u("NdTTV"));
        Club(1, "TTC Neustadt");
        Club(2, "SV Blau-Weiß Altdorf");
        Club(3, "TSV Bergheim");
        // The club file has "TSV Bergheim 1920", so this name, one digit off, is the unknown club
        // of the name checks, while clubs 1 to 3 are found.
        Club(4, "TSV Bergheim 1921");
        for (long id : {1, 2, 3, 4})
            Set("Clubs", id, {{"Federation", T("NdTTV")}});
        // Club 1 already has what the list says for it, so a check finds it but has nothing to
        // write. The other clubs start without region and district.
        Set("Clubs", 1, {{"Region", T("Oberland")}, {"District", T("Nord")}});
    }
    // Boxes and dialogs that a test scripted but the code did not bring up must fail the test, so
    // they are checked before the base class clears up.
    void TearDown() override
    {
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    // NULL is given as "<null>", so that a field that was emptied or not yet written can be told
    // from one holding an empty text.
    QString club(long id, const char* field)
    {
        const COleVariant v = Get("Clubs", id, field);
        return v.IsNull() ? u("<null>") : v.ToString();
    }
    // Each call makes a new command object on the same document, so one run hands on to the next
    // only what it left in the database.
    CClubCommands commands() { return CClubCommands(*doc, false); }

    // The folder and its files go when the fixture is destroyed, after TearDown; googletest makes
    // a new fixture for each test.
    QTemporaryDir tmp;
    QString clubFile, regionFile;
};

TEST_F(ClubJobsTest, CheckingNamesReportsSuccessOnlyWhenEveryClubIsFound)
{
    // Every club found: region and district come from the list, the success message follows.
    ui.ExpectBox(Expect::Id(IDS_CV_CHECK_OK));
    ClubRun run = commands().CheckNames({1, 2});
    EXPECT_TRUE(run.allFound);
    EXPECT_TRUE(run.deselected.isEmpty());
    EXPECT_EQ(run.changed, QList<long>{2}) << "club 1 is as the list has it";
    EXPECT_EQ(club(2, "Region"), u("Oberland"));
    EXPECT_EQ(club(2, "District"), u("Süd"));

    // One unknown club suppresses it, even when the user corrects it.
    ui.AnswerDialog<CorrectClubRequest>(IDOK, [](CorrectClubRequest& r) {
        // The entry has the file's column order: name, city, region, district. The last two are
        // empty because club 4 has neither.
        EXPECT_EQ(r.entry, u("TSV Bergheim 1921;Bergheim;;"));
        // indexOf gives -1 for a row that was not offered. The assertion below then prints the
        // candidates, but it leaves just this lambda, not the test.
        r.chosen = int(r.candidates.indexOf(u("TSV Bergheim 1920;Bergheim;Unterland;Ost")));
        ASSERT_GE(r.chosen, 0) << r.candidates.join(u'|').toStdString();
    });
    run = commands().CheckNames({1, 4});
    EXPECT_FALSE(run.allFound);
    EXPECT_EQ(club(4, "Name"), u("TSV Bergheim 1920"));
    EXPECT_EQ(club(4, "City"), u("Bergheim"));
    EXPECT_EQ(club(4, "District"), u("Ost"));
    // Boxes of both runs are kept together: a success message after the second check would make
    // the count 2.
    int successes = 0;
    for (const zortest::ScriptedUiPort::Box& box : ui.Boxes())
        successes += box.text.contains(u("erfolgreich")) ? 1 : 0;
    EXPECT_EQ(successes, 1) << "only the first check succeeded";
}

TEST_F(ClubJobsTest, ACorrectionToANameAnotherClubHasIsRefusedAndStopEndsTheCheck)
{
    // This name is not in the club file, so the check has to ask. The correction chosen below is
    // the name of club 1, which is outside the selection but still counts as taken.
    Club(5, "TTC Neustadt 1950");
    Set("Clubs", 5, {{"Federation", T("NdTTV")}});
    // "Ja" with another club's name (in another letter case in the file): 16405, the row leaves the selection.
    Set("Clubs", 1, {{"Name", T("ttc neustadt")}});
    ui.AnswerDialog<CorrectClubRequest>(IDOK, [](CorrectClubRequest& r) {
        r.chosen = int(r.candidates.indexOf(u("TTC Neustadt;Neustadt;Oberland;Nord")));
    });
    ui.ExpectBox(Expect::Text(u("Der Verein 'TTC Neustadt' ist bereits vorhanden.")));
    // "Abbrechen" at the next unknown club: the rest is not visited.
    ui.AnswerDialog<CorrectClubRequest>(CorrectClubRequest::Stop);
    // The order matters: club 5 uses up the first dialog answer and club 4 the second, the stop.
    // Club 3 is in the list and would get its region if it were reached, so its NULL region shows
    // that the run ended before it.
    const ClubRun run = commands().CheckNames({5, 4, 3});
    // Stopping at club 4 does not take it out of the selection; the refused club 5 is the one that
    // leaves it.
    EXPECT_EQ(run.deselected, QList<long>{5});
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(club(5, "Name"), u("TTC Neustadt 1950"));
    EXPECT_EQ(club(3, "Region"), u("<null>")) << "not visited after Abbrechen";
}

// Mended: full names from club numbers went past the duplicate check and left
// the entry names behind; now a clash is refused and the row deselected.
TEST_F(ClubJobsTest, FullNamesKeepNamesUniqueAndRewriteTheEntryNames)
{
    Class(10, "Herren");
    Comp(20, "Herren-Einzel", 0, 10);
    Person(101, "Albers", "Anna", 4, 10);
    // The entry holds its own copy of the player's name with the club in brackets, so a renamed
    // club must be rewritten here as well.
    Row("CompPlayers", 201, 20, 101, 0, {{"Name", T("Albers, Anna (TSV Bergheim 1921)")}});
    // Number 104 stands for "TSV Bergheim 1920" in the club file. With number and region set and
    // no other club of that name, club 4 can be renamed.
    Set("Clubs", 4, {{"ClubNum", T("104")}, {"Region", T("Unterland")}});
    Set("Clubs", 2, {{"ClubNum", T("101")}, {"Region", T("Oberland")}});  // the list's 101 is club 1's name
    Set("Clubs", 3, {{"ClubNum", T("103")}});                             // no region
    ui.ExpectBox(Expect::Text(u("Der Verein 'TTC Neustadt' ist bereits vorhanden.")));
    // Club 2 clashes with club 1 and brings up the one box. Club 3 has a valid number but no
    // region and is deselected without a message; a second box is not scripted.
    const ClubRun run = commands().FullNames({4, 2, 3});
    EXPECT_EQ(run.changed, QList<long>{4});
    EXPECT_EQ(run.deselected, (QList<long>{2, 3}));
    EXPECT_EQ(club(4, "Name"), u("TSV Bergheim 1920"));
    EXPECT_EQ(club(2, "Name"), u("SV Blau-Weiß Altdorf"));
    EXPECT_EQ(Get("CompPlayers", 201, "Name").ToString(), u("Albers, Anna (TSV Bergheim 1920)"));
}

// Mended: names reached the criteria unquoted; a name with quotes is found
// by its text, whatever its letter case, and never breaks the look-up.
TEST_F(ClubJobsTest, NamesWithQuotesAreComparedWithoutRegardToLetterCase)
{
    // The name has both an apostrophe and double quotes, so choosing the other quote character for
    // the criteria would not be enough to carry it.
    Club(7, "TTC Kids' Cup \"Nord\"");
    CClubRecords records(*doc);
    // The second argument is the row to leave out, 0 for none. The result is the id of the club
    // found, or 0.
    EXPECT_EQ(records.FindOtherByName(u("ttc kids' cup \"nord\""), 0), 7);
    EXPECT_EQ(records.FindOtherByName(u("TTC KIDS' CUP \"NORD\" "), 7), 0) << "its own row does not count";
    // Pasted into the criteria as it stands, this text would turn the comparison into one that is
    // true for any row. The result 0 shows that it is compared as a name.
    EXPECT_EQ(records.FindOtherByName(u("x' Or '1'='1"), 0), 0);
    // 0 means that nothing uses the club; otherwise the result is the string id of the table that
    // does, here the participants once person 101 belongs to club 7.
    EXPECT_EQ(records.UsedBy(7, false), 0u);
    Class(10, "Herren");
    Person(101, "Albers", "Anna", 7, 10);
    EXPECT_EQ(records.UsedBy(7, false), unsigned(IDS_TABLE_PARTICIPANTS));
}

TEST_F(ClubJobsTest, ClearingALevelEmptiesTheLevelsBelowIt)
{
    // Fills the levels of club 2 around the district, so that the test sees both what clearing the
    // district takes along (the club number) and what it leaves (region and federation).
    Set("Clubs", 2, {{"Region", T("Oberland")}, {"District", T("Süd")}, {"ClubNum", T("102")}});
    commands().Clear({1}, ClubLevel::Federation);
    commands().Clear({2}, ClubLevel::District);
    EXPECT_EQ(club(1, "Federation"), u("<null>"));
    EXPECT_EQ(club(1, "Region"), u("<null>"));
    EXPECT_EQ(club(2, "District"), u("<null>"));
    EXPECT_EQ(club(2, "ClubNum"), u("<null>"));
    EXPECT_EQ(club(2, "Region"), u("Oberland")) << "the district's clearing keeps region and federation";
    EXPECT_EQ(club(2, "Federation"), u("NdTTV"));
}

TEST_F(ClubJobsTest, ARegionIsSetOnlyForClubsOfTheCurrentRuleSet)
{
    // Club 3 moves to another federation than the scope's rule set, so it is passed over and
    // deselected although the user selected it.
    Set("Clubs", 3, {{"Federation", T("SaTTV")}});
    ui.AnswerDialog<SelectComboboxRequest>(IDOK, [](SelectComboboxRequest& r) {
        EXPECT_EQ(r.templateId, int(IDD_PICK_REGION));
        r.text = u("Unterland");
    });
    CClubCommands::SetScope scope;
    scope.items = {u("Oberland"), u("Unterland")};
    scope.ruleSet = u("NdTTV");
    // Club 1 goes from Oberland to Unterland. Its district Nord belongs to Oberland and would not
    // fit the new region, so it is emptied.
    const ClubRun run = commands().Set({1, 3}, ClubLevel::Region, scope);
    EXPECT_EQ(run.changed, QList<long>{1});
    EXPECT_EQ(run.deselected, QList<long>{3});
    EXPECT_EQ(club(1, "Region"), u("Unterland"));
    EXPECT_EQ(club(1, "District"), u("<null>")) << "another region empties the district";
    EXPECT_EQ(club(3, "Region"), u("<null>"));
}

TEST_F(ClubJobsTest, SavingFederationOptionsWritesOnlyWhatChanged)
{
    CTTFederationList federations;
    CFederationOptions options(doc.get(), federations);
    // The profile holds "NdTTV"; the values carry the full name, looked up in the federation list.
    const FederationValues initial = options.ReadProfile();
    EXPECT_EQ(initial.federation, u("Norddeutscher Verband"));
    // Save compares its first argument, the new values, with the second, the old ones, and returns
    // the update hint for what differs.
    EXPECT_EQ(options.Save(initial, initial), 0) << "nothing changed: no hint";
    CRegistry reg;
    // -7 is the default handed in: getting it back means that the entry does not exist.
    // GetProfileInt returns unsigned, hence the cast.
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("FederationStructure"), -7), unsigned(-7))
        << "nothing written";

    FederationValues now = initial;
    now.federation = u("Saarländischer Verband");
    EXPECT_EQ(options.Save(now, initial), 0x40400);
    EXPECT_EQ(reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO")), u("SaTTV"));
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("FederationStructure"), -7), unsigned(-7))
        << "the structure did not change and is not written";
    // The club choice is the same in both sets of values, so its entry is not written either.
    EXPECT_EQ(reg.GetProfileInt(QStringLiteral("ViewClubs"), QStringLiteral("GetClubList"), -7), unsigned(-7));

    // The own club file alone drops the cached club lists but needs no hint.
    FederationValues own = now;
    own.clubChoice = 1;
    own.clubFile = clubFile;
    EXPECT_EQ(options.Save(own, now), 0);
    EXPECT_EQ(reg.GetProfileString(QStringLiteral("ViewClubs"), QStringLiteral("ClubList")), clubFile);

    // Reset keeps the rule set.
    const FederationValues reset = options.Reset();
    EXPECT_EQ(reset.clubChoice, 0);
    EXPECT_EQ(reset.ruleSet, u("SaTTV"));
}

TEST_F(ClubJobsTest, ARegionFileIsMadeFromAClubFile)
{
    const QString made = tmp.path() + QStringLiteral("/own.rgn");
    // The four clubs have four different pairs (Oberland with Nord and Süd, Unterland with West
    // and Ost), and the heading line is not counted.
    ASSERT_TRUE(CFederationOptions::CreateRegionFile(clubFile, made));
    CTTRegionList regions;
    ASSERT_TRUE(regions.Read(made));
    EXPECT_EQ(regions.GetCount(), 4) << "the distinct region/district pairs";
}

TEST_F(ClubJobsTest, AFederationWithoutDistrictsCopiesTheRegionToTheDistrictOnOk)
{
    CTTFederationList federations;
    CClubParams params(doc.get(), federations);
    EXPECT_EQ(params.Federations(), (QStringList{u("Norddeutscher Verband"), u("Saarländischer Verband")}));
    // Regions and districts depend on the chosen federation, so the choice has to come before they
    // are asked for.
    params.ChooseFederation(u("Norddeutscher Verband"));
    EXPECT_TRUE(params.HasDistricts());
    // Oberland stands in two rows of the region file but is offered once.
    EXPECT_EQ(params.Regions(), (QStringList{u("Oberland"), u("Unterland")}));
    EXPECT_EQ(params.Districts(u("Oberland")), (QStringList{u("Nord"), u("Süd")}));
    // Finish takes the federation's full name, as the user sees it, and returns the short one that
    // the club rows store.
    ClubParamResult r = params.Finish(u("Norddeutscher Verband"), u("Oberland"), u("Süd"));
    EXPECT_EQ(r.federation, u("NdTTV"));
    EXPECT_EQ(r.district, u("Süd"));

    params.ChooseFederation(u("Saarländischer Verband"));
    EXPECT_FALSE(params.HasDistricts()) << "structure 1 hides the district";
    // No district is passed in; "Saar" is given as the region and comes back as the district too.
    r = params.Finish(u("Saarländischer Verband"), u("Saar"), QString());
    EXPECT_EQ(r.federation, u("SaTTV"));
    EXPECT_EQ(r.district, u("Saar"));

    r = params.Finish(u("Unbekannter Verband"), u("X"), u("Y"));
    EXPECT_EQ(r.federation, QString()) << "a full name not in the list";
}

}  // namespace
