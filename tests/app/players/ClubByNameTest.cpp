// A club typed into the players list: a tournament club (also with an
// apostrophe) is taken without a dialog, a club of the default rule set's
// list is created with the list's data without a dialog, a typo is offered
// the similar names, and an unknown name is created only when the user
// agrees.

#include "players/ClubByName.h"

#include "players/PlayerDataRequests.h"

#include "app/competitions/EntriesTestUtil.h"

#include "dao/JetSql.h"
#include "docview/ViewBase.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "strings/StringUtil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace entriestest;
using namespace players;
using zortest::Expect;

class ClubByNameTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        AddRow(db, "Clubs",
               {{"ID", L(1)}, {"Name", T("TTC Kids' Cup")}, {"District", T("Mitte")}, {"Region", T("Nord")}});
        AddRow(db, "Clubs", {{"ID", L(2)}, {"Name", T("TSV \"Blau\" Musterstadt")}});
        AddRow(db, "Clubs", {{"ID", L(3)}, {"Name", T("TTC Kids Cup")}, {"District", T("Falsch")}});
        const QString file = tmp.path() + QStringLiteral("/testwo.zev");
        EXPECT_TRUE(zor::WriteTextFileLines(file, {"Verein;Ortsname;Bezirk;Kreis;VereinsNr",
                                                   "SV Blau-Weiß Hafenstadt;Hafenstadt;Küste;Hafen;4711",
                                                   "TTF Bergdorf;Bergdorf;Gebirge;Tal;815"}));
        SetMachineString("WO\\TestWO", "ClubList", file);
        SetProfileString("Settings", "DefaultWO", "TestWO");
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    QString ClubField(const QString& name, const char* field)
    {
        return FieldOf(db, "Clubs", QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(name)), field).ToString();
    }
    QTemporaryDir tmp;
};

TEST_F(ClubByNameTest, TournamentClubsAreFoundExactlyWithoutADialog)
{
    struct Case
    {
        const char* typed;
        long club;
        const char* district;
    } cases[] = {
        {"TTC Kids' Cup", 1, "Mitte"},  // the apostrophe stays in the name
        {"  TTC Kids' Cup ", 1, "Mitte"},
        {"TSV \"Blau\" Musterstadt", 2, ""},  // double quotes in a double-quoted criteria
        {"TTC Kids Cup", 3, "Falsch"},        // no apostrophe: the other club
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const ClubEntry e = CClubByName(doc.get()).SetClubByName(QString::fromUtf8(c.typed));
        EXPECT_EQ(e.result, 0);
        EXPECT_EQ(e.clubID, c.club);
        EXPECT_EQ(e.district, QString::fromUtf8(c.district));
        EXPECT_FALSE(e.created);
    }
    EXPECT_EQ(CountRows(db, "Clubs"), 3);
    EXPECT_TRUE(ui.DialogsAsked().isEmpty());
}

TEST_F(ClubByNameTest, AClubOfTheDefaultListIsCreatedWithItsDataWithoutADialog)
{
    const ClubEntry e = CClubByName(doc.get()).SetClubByName(QStringLiteral("SV Blau-Weiß Hafenstadt"));
    EXPECT_EQ(e.result, 0);
    EXPECT_TRUE(e.created);
    EXPECT_GT(e.clubID, 0);
    EXPECT_EQ(e.region, "Küste");
    EXPECT_EQ(e.district, "Hafen");
    EXPECT_EQ(ClubField(e.text, "ClubNum"), "4711");
    EXPECT_EQ(ClubField(e.text, "Federation"), "TestWO");
    EXPECT_EQ(ClubField(e.text, "City"), "Hafenstadt");
    EXPECT_TRUE(ui.DialogsAsked().isEmpty());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ClubByNameTest, ATypoIsOfferedTheSimilarNames)
{
    struct Case
    {
        const char* what;
        int result;
        bool useChosen;
        int expected;        // SetClubByName's result
        const char* stored;  // the text stored
        long clubs;          // clubs afterwards
    } cases[] = {
        {"Cancel refuses the text", IDCANCEL, false, -1, "Bergdorff", 3},
        {"the list's club is taken and created", IDOK, true, 0, "TTF Bergdorf", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        ui.AnswerDialog<SimilarClubRequest>(c.result, [&](SimilarClubRequest& r) {
            r.useChosen = c.useChosen;
            r.chosen = QStringLiteral("TTF Bergdorf");
        });
        // The place typed with one letter too many.
        const ClubEntry e = CClubByName(doc.get()).SetClubByName(QStringLiteral("Bergdorff"));
        EXPECT_EQ(e.result, c.expected);
        EXPECT_EQ(e.text, QString::fromUtf8(c.stored));
        EXPECT_EQ(CountRows(db, "Clubs"), c.clubs);
        ASSERT_EQ(ui.Asked<SimilarClubRequest>().size(), 1);
        EXPECT_TRUE(ui.Asked<SimilarClubRequest>()[0].names.contains(QStringLiteral("TTF Bergdorf")));
    }
    EXPECT_EQ(ClubField("TTF Bergdorf", "ClubNum"), "815");

    // A typo of a tournament club's place: choosing it stores that club and creates nothing.
    ui.Clear();
    ui.AnswerDialog<SimilarClubRequest>(IDOK, [](SimilarClubRequest& r) {
        r.useChosen = true;
        r.chosen = r.names.value(int(r.names.indexOf(QStringLiteral("TTF Bergdorf"))));
    });
    const ClubEntry e = CClubByName(doc.get()).SetClubByName(QStringLiteral("TTF Berkdorf"));
    EXPECT_EQ(e.result, 0);
    EXPECT_FALSE(e.created);
    EXPECT_EQ(CountRows(db, "Clubs"), 4);
}

TEST_F(ClubByNameTest, AnUnknownNameIsCreatedOnlyWhenTheUserAgrees)
{
    ui.Answer(IDNO, Expect::Text("Verein 'Zzyzx Qwv' nicht in Liste gefunden."));
    EXPECT_EQ(CClubByName(doc.get()).SetClubByName(QStringLiteral("Zzyzx Qwv")).result, -1);
    EXPECT_EQ(CountRows(db, "Clubs"), 3);

    ui.Answer(IDYES);
    ui.AnswerDialog<ClubParamRequest>(IDOK, [](ClubParamRequest& r) {
        r.federation = QStringLiteral("TestWO");
        r.region = QStringLiteral("Ost");
        r.district = QStringLiteral("Rand");
    });
    const ClubEntry e = CClubByName(doc.get()).SetClubByName(QStringLiteral("Zzyzx Qwv"));
    EXPECT_TRUE(e.created);
    EXPECT_EQ(e.region, "Ost");
    EXPECT_EQ(ClubField("Zzyzx Qwv", "Federation"), "TestWO");
    EXPECT_EQ(ui.Asked<ClubParamRequest>()[0].name, "Zzyzx Qwv");
}

// In a mini championship the cell holds a place: a place of the list becomes a club with the list's region and
// district and the default rule set as federation, without a dialog; an unknown place is asked about as a place.
TEST_F(ClubByNameTest, AMiniChampionshipEntersPlacesByTheListsCities)
{
    doc->SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
    const ClubEntry e = CClubByName(doc.get()).SetClubByName(QStringLiteral("Bergdorf"));
    EXPECT_EQ(e.result, 0);
    EXPECT_TRUE(e.created);
    EXPECT_EQ(ClubField("Bergdorf", "Region"), "Gebirge");
    EXPECT_EQ(ClubField("Bergdorf", "District"), "Tal");
    EXPECT_EQ(ClubField("Bergdorf", "Federation"), "TestWO");
    EXPECT_TRUE(ui.DialogsAsked().isEmpty());

    ui.Answer(IDNO, Expect::Text("Ortsname 'Zzyzx Qwv' nicht in Liste gefunden."));
    EXPECT_EQ(CClubByName(doc.get()).SetClubByName(QStringLiteral("Zzyzx Qwv")).result, -1);
    EXPECT_EQ(CountRows(db, "Clubs"), 4);
}

}  // namespace
