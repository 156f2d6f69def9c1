// Commands that write a reference without looking the record up in their
// transaction, after another computer deleted that record: the class or club
// given to the selected players, the players of a class entered into a
// competition. The file itself refuses the write; the command ends where
// commands start, the user hears once, naming the kind of record, and the file
// holds no reference to nothing. The other computer is a plain connection; the
// file's own checks (WriteChecks.h) come with every file opened for writing.

#include "players/ClassClubAssignment.h"

#include "app/competitions/EntriesTestUtil.h"

#include "support/FileIntegrity.h"
#include "support/RawSql.h"
#include "ui/CommandGuard.h"

#include <gtest/gtest.h>

#include <functional>

using namespace entriestest;
using zortest::Expect;

namespace {

class WriteRoadsMeanwhileTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(10, "Herren");
        Class(11, "Senioren");
        Club(1, "TTC Neustadt");
        Club(2, "SV Neuland");
        for (long id = 101; id <= 104; ++id)
            Person(id, qPrintable(QStringLiteral("Spieler%1").arg(id)), "A", 1, 10);
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 10);
    }
};

struct Road
{
    const char* name;
    const char* meanwhile;  // the other computer's SQL
    std::function<void(CZorDoc*)> run;
    const char* told;   // in the one message
    const char* check;  // a query whose first value must be...
    const char* value;  // ...this afterwards
};

TEST_F(WriteRoadsMeanwhileTest, TheFileRefusesAReferenceToARecordDeletedMeanwhileAndTheUserHearsOnce)
{
    const QList<Road> roads = {
        {"class assignment", "DELETE FROM Classes WHERE ID = 11",
         [](CZorDoc* d) {
             CClassClubAssignment(d).SetClass({101, 102}, 11);
         },
         "(Klasse)", "SELECT group_concat(ClassID) FROM Persons WHERE ID IN (101, 102)", "10,10"},
        {"club assignment", "DELETE FROM Clubs WHERE ID = 2",
         [](CZorDoc* d) {
             CClassClubAssignment(d).SetClub({101, 102}, 2);
         },
         "(Verein)", "SELECT group_concat(ClubID) FROM Persons WHERE ID IN (101, 102)", "1,1"},
        {"entering a class's players", "DELETE FROM Competitions WHERE ID = 1",
         [](CZorDoc* d) { CCompEntries(d).EnterParticipants(1, COMP_TYPE_SINGLES, 10, CCompEntries::kNullID, false); },
         "(Wettbewerb)", "SELECT COUNT(*) FROM CompPlayers", "0"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        TearDown();
        SetUp();
        zortest::ExecRaw(path, QString::fromLatin1(road.meanwhile));
        ui.ExpectBox(Expect::Text(QStringLiteral("inzwischen an einem anderen Computer gelöscht worden")));
        const qsizetype boxes = ui.Boxes().size();
        EXPECT_FALSE(zor::RunCommand([&] { road.run(doc.get()); })) << "the file refused the write";
        ui.VerifyAllUsed();
        ASSERT_EQ(ui.Boxes().size(), boxes + 1) << "told once";
        EXPECT_TRUE(ui.Boxes().last().text.contains(QLatin1String(road.told))) << ui.Boxes().last().text.toStdString();
        EXPECT_EQ(zortest::QueryRawText(path, QString::fromLatin1(road.check)), QString::fromLatin1(road.value));
        EXPECT_EQ(zortest::ReferencesToNothing(path), QStringList());
    }
}

}  // namespace
