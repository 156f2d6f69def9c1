// Splitting a class or a competition while another computer writes: the
// split dialog is open when the other computer deletes the class, the
// competition or a player who would be moved, or makes a class of a name the
// split gives a new class. Afterwards the file holds no reference to nothing
// and no second name; the split is done with what the file holds, or refused
// once in German with nothing of it written.

#include "app/competitions/EntriesTestUtil.h"

#include "assistant/ClassSplitCommand.h"
#include "assistant/ClassSplitPlan.h"
#include "assistant/ClassSplitRequest.h"
#include "assistant/CompSplit.h"
#include "assistant/CompSplitRequest.h"

#include "support/FileIntegrity.h"
#include "support/RawSql.h"
#include "support/TextLiteral.h"
#include "ui/CommandGuard.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace entriestest;
using namespace assistant;
using zortest::Expect;
using zortest::u;

namespace {

struct SplitCase
{
    const char* name;
    bool classSplit;    // the class's split (else the competition's)
    const char* other;  // the other computer's SQL while the dialog is open
    const char* told;   // the one message (null: none)
    const char* value;  // the classes and where the persons are afterwards
    // References to nothing the other computer itself left (as FileIntegrity lists them); the split adds none.
    const char* left = nullptr;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitMeanwhileTest : public EntriesTest, public ::testing::WithParamInterface<SplitCase>
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren", true, false, false);
        Set("Classes", 1, {{"GroupCode", S(0)}, {"Sex", S(1)}});
        Club(1, "TTC Nord");
        Comp(100, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(1)}, {"WinSets", S(3)}, {"GroupCnt", S(1)}, {"Sex", T("männlich")}});
        const int ttr[] = {1700, 1650, 1500, 1400};
        const char* names[] = {"Adler", "Bauer", "Clemens", "Dorn"};
        Sub(11, 100, "Gruppe 1", {{"GroupNum", S(1)}, {"Status", S(1)}});
        for (int i = 0; i < 4; ++i) {
            Person(i + 1, names[i], "X", 1, 1, {{"TTRValue", S(ttr[i])}});
            Row("CompPlayers", 101 + i, 100, i + 1, 0,
                {{"SubCompID", L(11)}, {"Position", S(i + 1)}, {"OnWaitingList", Yes(false)}});
        }
    }
};

// The classes by ID, then each person's class.
const char* const kFile =
    "SELECT (SELECT group_concat(Name, ',') FROM (SELECT Name FROM Classes ORDER BY ID)) || ' / ' || "
    "(SELECT group_concat(p.Name || ':' || ifnull(k.Name, '-'), ',') FROM (SELECT * FROM Persons ORDER BY ID) p "
    "LEFT JOIN Classes k ON k.ID = p.ClassID)";

TEST_P(SplitMeanwhileTest, TheSplitWritesWhatTheFileHoldsOrNothingAndTheUserHearsOnce)
{
    const SplitCase& c = GetParam();
    const QString other = QString::fromUtf8(c.other);
    if (c.classSplit) {
        ui.AnswerDialog<ClassSplitRequest>(IDOK, [&](ClassSplitRequest& r) {
            ClassSplitPlan plan;
            plan.kind = kSplitPerformanceClasses;
            plan.rows = {{u("Herren [1600 - max]"), u("Herren"), u("1600"), QString()},
                         {u("Herren [0 - 1599]"), u("Herren"), QString(), u("1599")}};
            r.SetPlan(plan);
            zortest::ExecRaw(path, other);
        });
    } else {
        ui.AnswerDialog<CompSplitRequest>(IDOK, [&](CompSplitRequest& r) {
            r.byTTR = true;
            r.oldName = u("Herren Einzel");
            r.oldClass = u("Herren");
            r.classes = {u("Herren A"), u("Herren B")};
            r.names = {u("Herren A Einzel"), u("Herren B Einzel")};
            r.lows = {u("1600"), QString()};
            r.highs = {QString(), u("1599")};
            zortest::ExecRaw(path, other);
        });
    }
    if (c.told)
        ui.ExpectBox(Expect::Text(QString::fromUtf8(c.told)));
    const qsizetype boxes = ui.Boxes().size();
    zor::RunCommand([&] {
        if (c.classSplit)
            SplitClassCommand(*doc, 1, nullptr);
        else
            SplitCompetitionCommand(*doc, 100, u("Herren Einzel"), nullptr);
    });
    ui.VerifyAllUsed();

    EXPECT_EQ(ui.Boxes().size(), boxes + (c.told ? 1 : 0));
    EXPECT_EQ(zortest::ReferencesToNothing(path), c.left ? QStringList{QString::fromUtf8(c.left)} : QStringList());
    EXPECT_EQ(zortest::SecondNames(path), QStringList());
    EXPECT_EQ(zortest::QueryRawText(path, QString::fromUtf8(kFile)), QString::fromUtf8(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, SplitMeanwhileTest,
    ::testing::Values(
        SplitCase{"ClassNothing", true, "SELECT 1", nullptr,
                  "Herren [1600 - max],Herren [0 - 1599] / Adler:Herren [1600 - max],Bauer:Herren [1600 - max],"
                  "Clemens:Herren [0 - 1599],Dorn:Herren [0 - 1599]"},
        SplitCase{"ClassGone", true,
                  "DELETE FROM CompPlayers; DELETE FROM SubCompetitions; DELETE FROM Competitions; "
                  "DELETE FROM Persons; DELETE FROM Classes",
                  "Die Klasse ist nicht mehr vorhanden", ""},
        SplitCase{"ClassPlayerGone", true,
                  "DELETE FROM CompPlayers WHERE PartID1 = 1; DELETE FROM Persons WHERE ID = 1", nullptr,
                  "Herren [1600 - max],Herren [0 - 1599] / Bauer:Herren [1600 - max],Clemens:Herren [0 - 1599],"
                  "Dorn:Herren [0 - 1599]"},
        // A target class of the row's name is taken, as one the file held before.
        SplitCase{"ClassNamesakeMade", true,
                  "INSERT INTO Classes (ID, Name, SingleCompetition) VALUES (9, 'Herren [0 - 1599]', 1)", nullptr,
                  "Herren [0 - 1599],Herren [1600 - max] / Adler:Herren [1600 - max],Bauer:Herren [1600 - max],"
                  "Clemens:Herren [0 - 1599],Dorn:Herren [0 - 1599]"},
        // Adler is entered for mixed elsewhere, so the split copies him for the singles; the copy would name
        // his club, deleted meanwhile: the file refuses, the user hears the refusal once, nothing is split.
        SplitCase{"ClassPlayersClubGone", true, "UPDATE Persons SET PlaysMixed = 1 WHERE ID = 1; DELETE FROM Clubs",
                  "(Verein), inzwischen an einem anderen Computer gelöscht worden",
                  "Herren / Adler:Herren,Bauer:Herren,Clemens:Herren,Dorn:Herren", "Persons.ClubID = 1,1,1,1"},
        // The competition's split copies the players into the target classes; the source stays.
        SplitCase{"CompetitionNothing", false, "SELECT 1", "erfolgreich gesplittet",
                  "Herren,Herren A,Herren B / Adler:Herren,Bauer:Herren,Clemens:Herren,Dorn:Herren,Adler:Herren A,"
                  "Bauer:Herren A,Clemens:Herren B,Dorn:Herren B"},
        SplitCase{"CompetitionGone", false,
                  "DELETE FROM CompPlayers; DELETE FROM SubCompetitions; DELETE FROM Competitions",
                  "fehlerhaft abgebrochen", "Herren / Adler:Herren,Bauer:Herren,Clemens:Herren,Dorn:Herren"},
        SplitCase{"CompetitionPlayerGone", false,
                  "DELETE FROM CompPlayers WHERE PartID1 = 1; DELETE FROM Persons WHERE ID = 1",
                  "erfolgreich gesplittet",
                  "Herren,Herren A,Herren B / Bauer:Herren,Clemens:Herren,Dorn:Herren,Bauer:Herren A,Clemens:Herren B,"
                  "Dorn:Herren B"},
        // The copies of the players would name their club, deleted meanwhile: the file refuses, and the
        // user hears the refusal naming the kind of record, not a vague failure.
        SplitCase{"CompetitionPlayersClubGone", false, "DELETE FROM Clubs WHERE ID = 1",
                  "(Verein), inzwischen an einem anderen Computer gelöscht worden",
                  "Herren / Adler:Herren,Bauer:Herren,Clemens:Herren,Dorn:Herren", "Persons.ClubID = 1,1,1,1"},
        SplitCase{"CompetitionNamesakeMade", false,
                  "INSERT INTO Classes (ID, Name, SingleCompetition) VALUES (9, 'Herren B', 1)",
                  "erfolgreich gesplittet",
                  "Herren,Herren B,Herren A / Adler:Herren,Bauer:Herren,Clemens:Herren,Dorn:Herren,Adler:Herren A,"
                  "Bauer:Herren A,Clemens:Herren B,Dorn:Herren B"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

}  // namespace
