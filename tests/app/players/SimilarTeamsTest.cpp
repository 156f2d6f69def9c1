// A typed team name that names no team: the teams of clubs with a similar
// name are offered (in the row's class when known); the answer takes one of
// them, adds the typed team or refuses the cell.

#include "players/SimilarTeams.h"

#include "app/competitions/EntriesTestUtil.h"
#include "stringids/teamplayers.h"

#include <gtest/gtest.h>

namespace {

using namespace entriestest;
using zortest::Expect;

// Clubs 1 and 2 own the four teams between them, spread over classes 10 and 11. Team 33 belongs to
// both clubs, with club 1 as its second one, so it shows that ClubID2 counts as well as ClubID
// when teams are looked up by club.
class SimilarTeamsTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(1, "TTC Neustadt");
        Club(2, "SV Altdorf");
        Class(10, "Herren");
        Class(11, "Damen");
        team(31, "TTC Neustadt I", 10, 1);
        team(32, "TTC Neustadt II", 11, 1);
        team(33, "SG Altdorf/Neustadt", 10, 2, 1);
        team(34, "SV Altdorf I", 11, 2);
    }
    void TearDown() override
    {
        // Checked while the base fixture still stands: an answer prepared by a test but not asked
        // for means that an expected question did not come.
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    void team(long id, const char* name, long cls, long club, long club2 = 0)
    {
        // A club2 of 0 is written as Null, so a team of one club has no second club rather than a
        // club with the ID 0.
        AddRow(db, "Teams",
               {{"ID", L(id)},
                {"Name", T(name)},
                {"ClassID", L(cls)},
                {"ClubID", L(club)},
                {"ClubID2", club2 ? L(club2) : N()}});
    }
};

TEST_F(SimilarTeamsTest, TheTeamsOfSimilarClubsAreOffered)
{
    struct Case
    {
        const char* typed;
        long cls;
        QStringList names;
    };
    // Class 0 means that the class is not known and does not filter. "Neustadt 3" then finds the
    // three teams of club 1, team 33 among them through its second club. With class 10 team 32
    // drops out, as it is in class 11; for "Altdorf" in class 11 team 33 drops out and team 34 is
    // left.
    const Case cases[] = {
        {"Neustadt 3", 0, {"SG Altdorf/Neustadt", "TTC Neustadt I", "TTC Neustadt II"}},
        {"Neustadt 3", 10, {"SG Altdorf/Neustadt", "TTC Neustadt I"}},
        {"Altdorf", 11, {"SV Altdorf I"}},
        {"Bergheim", 0, {}},
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " in class " << c.cls);
        EXPECT_EQ(players::team::SimilarTeamNames(doc.get(), QString::fromUtf8(c.typed), c.cls), c.names);
    }
}

// The offered teams stand in German order whatever the system's locale.
TEST_F(SimilarTeamsTest, TheOfferedTeamsSortInGermanOrder)
{
    // A class of its own keeps the teams of SetUp, which are in classes 10 and 11, out of the
    // expected list.
    Class(12, "Jugend");
    long id = 40;
    for (const char* name : {"Zander", "Äpfel", "Öhler", "apfel", "Ober"})
        team(++id, name, 12, 1);
    // A plain comparison of character codes would put "Ober" and "Zander" before "apfel" and the
    // umlauts at the end. Here an umlaut stands beside its base letter, and "apfel" comes before
    // "Äpfel".
    const QStringList expected = {QString::fromUtf8("apfel"), QString::fromUtf8("Äpfel"), QString::fromUtf8("Ober"),
                                  QString::fromUtf8("Öhler"), QString::fromUtf8("Zander")};
    EXPECT_EQ(players::team::SimilarTeamNames(doc.get(), QStringLiteral("Neustadt 3"), 12), expected);
}

TEST_F(SimilarTeamsTest, TheAnswerTakesAddsOrRefuses)
{
    struct Case
    {
        const char* what;
        const char* typed;
        bool similar;  // the similar-team question, else the Yes/No question
        int answer;
        bool useChosen;
        bool accepted, create;
        const char* text;
    };
    const Case cases[] = {
        {"a similar team taken", "Neustadt 3", true, IDOK, true, true, false, "TTC Neustadt I"},
        {"the typed team added", "Neustadt 3", true, IDOK, false, true, true, "Neustadt 3"},
        {"cancelled", "Neustadt 3", true, IDCANCEL, false, false, false, "Neustadt 3"},
        {"nothing similar, Yes", "Bergheim", false, IDYES, false, true, true, "Bergheim"},
        {"nothing similar, No", "Bergheim", false, IDNO, false, false, false, "Bergheim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.similar)
            ui.AnswerDialog<SimilarTeamRequest>(c.answer, [&](SimilarTeamRequest& r) {
                // This runs while AskUnknownTeam waits for its answer, so it sees the request as
                // filled for the row and plays the user by writing the choice back into it. Class
                // 10 leaves two of the three Neustadt teams.
                EXPECT_EQ(r.typed, QString::fromUtf8(c.typed));
                EXPECT_EQ(r.names,
                          (QStringList{QStringLiteral("SG Altdorf/Neustadt"), QStringLiteral("TTC Neustadt I")}));
                r.useChosen = c.useChosen;
                // Set even when useChosen is false: the second case then proves that a chosen name
                // is ignored and the typed one is kept.
                r.chosen = QStringLiteral("TTC Neustadt I");
            });
        else
            ui.Answer(c.answer, Expect::Id(IDS_TP_ADD_TEAM));
        const players::team::UnknownTeamAnswer a =
            players::team::AskUnknownTeam(doc.get(), QString::fromUtf8(c.typed), 10);
        EXPECT_EQ(a.accepted, c.accepted);
        EXPECT_EQ(a.create, c.create);
        EXPECT_EQ(a.text, QString::fromUtf8(c.text));
    }
}

}  // namespace
