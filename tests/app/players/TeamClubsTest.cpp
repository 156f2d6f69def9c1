// The clubs of a team's members: a club team offers its one or two clubs, a
// district or region team the clubs of its district or region without the
// placeholders; a typed unknown club renames the placeholder or becomes new.

#include "players/TeamClubs.h"

#include "TeamTestUtil.h"
#include "stringids/teamplayers.h"

#include <gtest/gtest.h>

namespace {

using namespace teamtest;
using namespace players::team;
using zortest::Expect;

class TeamClubsTest : public TeamTourneyTest
{
protected:
    void SetUp() override
    {
        TeamTourneyTest::SetUp();
        AddRow(db, "Districts", {{"ID", L(1)}, {"District", T("Nord")}});
        AddRow(db, "Districts", {{"ID", L(2)}, {"District", T("Süd")}});
        AddRow(db, "Regions", {{"ID", L(1)}, {"Region", T("Oben")}});
        Team(60, "Nord I", 10, 1, 1);  // district team: ClubID names the district record
        Team(61, "Doppel", 10, 1, 3);  // club team of two clubs
    }
    QStringList names(long team)
    {
        QStringList out;
        for (const ClubChoice& c : CTeamClubs(doc.get()).ClubsOfTeam(team))
            out << c.name;
        return out;
    }
};

TEST_F(TeamClubsTest, ClubsOfferedByTeamKind)
{
    EXPECT_EQ(names(50), QStringList{QStringLiteral("TTC Nord")});
    EXPECT_EQ(names(61), (QStringList{QStringLiteral("TTC Nord"), QStringLiteral("TSV Süd")}));
    EXPECT_TRUE(names(999).isEmpty());
    SetTeamKind(TEAM_KIND_DISTRICTS);
    EXPECT_EQ(names(60), (QStringList{QStringLiteral("SV Nord"), QStringLiteral("TTC Nord")}));
    SetTeamKind(TEAM_KIND_REGIONS);
    EXPECT_EQ(names(60), (QStringList{QStringLiteral("SV Nord"), QStringLiteral("TTC Nord")}));
}

TEST_F(TeamClubsTest, TypedClubsOfAClubTeam)
{
    CTeamClubs clubs(doc.get());
    EXPECT_EQ(clubs.ClubForTypedName(QStringLiteral("TSV Süd"), 50), 3);
    ui.Answer(IDOK, Expect::Id(IDS_TP_NO_CLUB));
    EXPECT_EQ(clubs.ClubForTypedName(QString(), 50), 0);
    ui.Answer(IDOK, Expect::Text(QStringLiteral("Verein 'TTC Neu' nicht gefunden.")));
    EXPECT_EQ(clubs.ClubForTypedName(QStringLiteral("TTC Neu"), 50), 0);
    EXPECT_EQ(CountRows(db, "Clubs"), 4);
}

TEST_F(TeamClubsTest, ADistrictTeamRenamesItsPlaceholder)
{
    SetTeamKind(TEAM_KIND_DISTRICTS);
    CTeamClubs clubs(doc.get());
    ui.Answer(IDNO, Expect::Id(IDS_TP_ADD_CLUB));
    EXPECT_EQ(clubs.ClubForTypedName(QStringLiteral("TTC Neu"), 60), 0);
    ui.Answer(IDYES, Expect::Id(IDS_TP_ADD_CLUB));
    EXPECT_EQ(clubs.ClubForTypedName(QStringLiteral("TTC Neu"), 60), 4);
    EXPECT_EQ(Get("Clubs", 4, "Name").ToString(), QStringLiteral("TTC Neu"));
    EXPECT_EQ(CountRows(db, "Clubs"), 4);
    // No placeholder left: a new club of the district and its region.
    ui.Answer(IDYES, Expect::Id(IDS_TP_ADD_CLUB));
    const long id = clubs.ClubForTypedName(QStringLiteral("SC Weiter"), 60);
    ASSERT_GT(id, 4);
    EXPECT_EQ(Get("Clubs", id, "District").ToString(), QStringLiteral("Nord"));
    EXPECT_EQ(Get("Clubs", id, "Region").ToString(), QStringLiteral("Oben"));
}

TEST_F(TeamClubsTest, AClubMadeWhileAskedIsTakenNotMadeTwice)
{
    SetTeamKind(TEAM_KIND_REGIONS);
    CTeamClubs clubs(doc.get());
    // While the question is open another computer makes the club.
    ui.AnswerAfter(IDYES, Expect::Id(IDS_TP_ADD_CLUB), [this] {
        AddRow(db, "Clubs", {{"ID", L(90)}, {"Name", T("SC Weiter")}});
    });
    EXPECT_EQ(clubs.ClubForTypedName(QStringLiteral("SC Weiter"), 60), 90);
    EXPECT_EQ(CountRows(db, "Clubs"), 5) << "no second club of the name, no placeholder renamed";
}

}  // namespace
