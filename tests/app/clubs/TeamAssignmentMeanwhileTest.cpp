// The team assignment dialog while another computer writes: the dialog shows
// the free players of a class and the user ticks two for a new team; before
// "OK" the other computer deletes a club or the class the new team names,
// deletes ticked players, or makes a team of the new team's name. The store
// runs as the dialog's button runs it (a command). Afterwards the file holds
// no reference to nothing and no second name; a refused store is told once in
// German and writes nothing, else the team is what the file now allows.

#include "app/players/TeamTestUtil.h"

#include "clubs/PlayerAssignment.h"

#include "support/FileIntegrity.h"
#include "support/RawSql.h"
#include "ui/CommandGuard.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace teamtest;
using namespace zor::clubs;
using zortest::Expect;

struct AssignCase
{
    const char* name;
    const char* other;  // the other computer's SQL while the dialog is open
    const char* told;   // the one message (null: none)
    const char* teams;  // the names of class 10's teams afterwards, by ID
    const char* free;   // the team of 120 and 121 afterwards ("-": none, "new": the new one)
};

void PrintTo(const AssignCase& c, std::ostream* os)
{
    *os << c.name;
}

class TeamAssignmentMeanwhileTest : public TeamTourneyTest, public ::testing::WithParamInterface<AssignCase>
{};

TEST_P(TeamAssignmentMeanwhileTest, TheNewTeamIsWhatTheFileAllowsOrNothingAndTheUserHearsOnce)
{
    const AssignCase& c = GetParam();
    CPlayerAssignment assignment(doc.get());
    QList<AssignRow> rows = assignment.Load(0, 10, false, 0);
    ASSERT_EQ(rows.size(), 2) << "Frei (TTC Nord) and Offen (TSV Süd)";
    for (AssignRow& r : rows)
        r.checked = true;

    zortest::ExecRaw(path, QString::fromUtf8(c.other));
    if (c.told)
        ui.ExpectBox(Expect::Text(QString::fromUtf8(c.told)));
    const qsizetype boxes = ui.Boxes().size();
    long team = 0;
    const bool ran = zor::RunCommand([&] { team = assignment.Store(0, 10, 0, rows); });
    ui.VerifyAllUsed();

    EXPECT_EQ(ui.Boxes().size(), boxes + (c.told ? 1 : 0));
    EXPECT_EQ(ran, !c.told);
    EXPECT_EQ(zortest::ReferencesToNothing(path), QStringList());
    EXPECT_EQ(zortest::SecondNames(path), QStringList());
    EXPECT_EQ(zortest::QueryRawText(path, "SELECT group_concat(Name, ',') FROM (SELECT Name FROM Teams "
                                          "WHERE ClassID = 10 ORDER BY ID)"),
              QString::fromUtf8(c.teams));
    const QString teamOf =
        zortest::QueryRawText(path, "SELECT group_concat(ifnull(TeamID, '-'), ',') FROM (SELECT TeamID FROM Persons "
                                    "WHERE ID IN (120, 121) ORDER BY ID)");
    EXPECT_EQ(teamOf, QString::fromUtf8(c.free).replace(QStringLiteral("new"), QString::number(team)));
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, TeamAssignmentMeanwhileTest,
    ::testing::Values(
        AssignCase{"Nothing", "SELECT 1", nullptr, "TTC Nord I,TTC Nord II,TTC Nord / TSV Süd", "new,new"},
        // TSV Süd's players move to SV Nord, then the club goes: the club the dialog showed is gone.
        AssignCase{"SecondClubGone", "UPDATE Persons SET ClubID = 2 WHERE ClubID = 3; DELETE FROM Clubs WHERE ID = 3",
                   "(Verein)", "TTC Nord I,TTC Nord II", "-,-"},
        AssignCase{"ClassGone",
                   "UPDATE Persons SET ClassID = 11 WHERE ClassID = 10; UPDATE Teams SET ClassID = 11 WHERE "
                   "ClassID = 10; DELETE FROM Classes WHERE ID = 10",
                   "(Klasse)", "", "-,-"},
        AssignCase{"OneTickedPlayerGone", "DELETE FROM Persons WHERE ID = 121", nullptr,
                   "TTC Nord I,TTC Nord II,TTC Nord", "new"},
        AssignCase{"EveryTickedPlayerGone", "DELETE FROM Persons WHERE ID IN (120, 121)", "(Spieler)",
                   "TTC Nord I,TTC Nord II", ""},
        AssignCase{"NamesakeMade",
                   "INSERT INTO Teams (ID, Name, ClassID, ClubID) VALUES (77, 'TTC Nord / TSV Süd', 10, 1)", nullptr,
                   // Made as "B" beside the namesake become "A"; stored, it is named after its clubs made unique.
                   "TTC Nord I,TTC Nord II,TTC Nord / TSV Süd A,TTC Nord / TSV Süd", "new,new"}),
    [](const ::testing::TestParamInfo<AssignCase>& info) { return std::string(info.param.name); });

}  // namespace
