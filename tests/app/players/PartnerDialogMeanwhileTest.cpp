// The partner assignment dialog while another computer writes: the dialog
// lists the doubles players of a class and the user pairs them; before
// "Speichern" the other computer deletes a listed player or the class. The
// store runs as the command runs it. Afterwards the file holds no reference to
// nothing; a refused store is told once in German and writes no pair.

#include "players/AssignPartnersRequest.h"
#include "players/PartnerCommands.h"

#include "app/competitions/EntriesTestUtil.h"

#include "support/FileIntegrity.h"
#include "support/RawSql.h"
#include "ui/CommandGuard.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace entriestest;
using zortest::Expect;

namespace {

struct PairCase
{
    const char* name;
    const char* other;  // the other computer's SQL while the dialog is open
    const char* told;   // the one message (null: none)
    const char* pairs;  // the doubles partners of 101 ... 104 afterwards
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.name;
}

class PartnerDialogMeanwhileTest : public EntriesTest, public ::testing::WithParamInterface<PairCase>
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(10, "Herren");
        Class(11, "Senioren");
        Club(1, "TTC Neustadt");
        for (long id = 101; id <= 104; ++id)
            Person(id, qPrintable(QStringLiteral("Spieler%1").arg(id)), "A", 1, 10);
        Comp(1, "Herren Doppel", COMP_TYPE_DOUBLES, 10);
    }
};

TEST_P(PartnerDialogMeanwhileTest, ThePairsAreStoredWhereTheFileAllowsOrNoneAndTheUserHearsOnce)
{
    const PairCase& c = GetParam();
    ui.AnswerDialog<AssignPartnersRequest>(IDOK, [&](AssignPartnersRequest& r) {
        EXPECT_EQ(r.firstIds, (QList<int>{101, 102, 103, 104}));
        r.pairFirst = {101, 103};
        r.pairSecond = {102, 104};
        zortest::ExecRaw(path, QString::fromUtf8(c.other));
    });
    if (c.told)
        ui.ExpectBox(Expect::Text(QString::fromUtf8(c.told)));
    const qsizetype boxes = ui.Boxes().size();
    zor::RunCommand([&] {
        CPartnerCommands(doc.get()).AssignPartners(COMP_TYPE_DOUBLES, players::PartnerClasses{10, 0}, nullptr, nullptr);
    });
    ui.VerifyAllUsed();

    EXPECT_EQ(ui.Boxes().size(), boxes + (c.told ? 1 : 0));
    EXPECT_EQ(zortest::ReferencesToNothing(path), QStringList());
    EXPECT_EQ(zortest::QueryRawText(path, "SELECT group_concat(ifnull(DoublePartnerID, '-'), ',') FROM "
                                          "(SELECT DoublePartnerID FROM Persons WHERE ID BETWEEN 101 AND 104 "
                                          "ORDER BY ID)"),
              QString::fromUtf8(c.pairs));
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, PartnerDialogMeanwhileTest,
    ::testing::Values(PairCase{"Nothing", "SELECT 1", nullptr, "102,101,104,103"},
                      PairCase{"PairedPlayerGone", "DELETE FROM Persons WHERE ID = 104",
                               "'Spieler104, A (TTC Neustadt)' ist inzwischen an einem anderen Computer gelöscht",
                               "-,-,-"},
                      // The person shown is named, and not exchanged for one of the same name made meanwhile.
                      PairCase{"PairedPlayerGoneNamesakeMade",
                               "DELETE FROM Persons WHERE ID = 104; INSERT INTO Persons (ID, Name, PreName, ClubID, "
                               "ClassID) VALUES (105, 'Spieler104', 'A', 1, 10)",
                               "'Spieler104, A (TTC Neustadt)' ist inzwischen an einem anderen Computer gelöscht",
                               "-,-,-"},
                      PairCase{"ClassGone",
                               "UPDATE Persons SET ClassID = 11 WHERE ClassID = 10; UPDATE Competitions SET ClassID "
                               "= 11 WHERE ClassID = 10; DELETE FROM Classes WHERE ID = 10",
                               "(Klasse)", "-,-,-,-"}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

}  // namespace
