// Merging classes or competitions while another computer writes: the merge
// dialog is open when the other computer deletes a class or competition the
// user ticked, deletes a player who would be moved, or makes a class of the
// name the user gives the merged class. Afterwards the file holds no
// reference to nothing and no second name; the merge is done with what the
// file holds, or refused once in German with nothing of it written.

#include "app/competitions/EntriesTestUtil.h"

#include "assistant/ClassMerge.h"
#include "assistant/CompMerge.h"
#include "assistant/PutTogetherRequest.h"

#include "support/FileIntegrity.h"
#include "support/RawSql.h"
#include "support/TextLiteral.h"
#include "ui/CommandGuard.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace entriestest;
using namespace assistant;
using zortest::Expect;

namespace {

struct MergeCase
{
    const char* name;
    bool classes;              // the classes' merge (else the competitions')
    const char* name2;         // the merged record's name the user gives
    const char* other;         // the other computer's SQL while the dialog is open
    const char* told;          // the one message (null: none)
    const char* after;         // a query over the file afterwards ...
    const char* value;         // ... and its value
    bool dialogAgain = false;  // the dialog comes back after the message (then cancelled)
    bool namesakes = false;    // the file holds two of a name afterwards
};

void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.name;
}

class MergeMeanwhileTest : public EntriesTest, public ::testing::WithParamInterface<MergeCase>
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(10, "TTC Nord");
        Cls(1, "Herren A", 1);
        Cls(2, "Herren B", 2);
        Competition(100, "Herren A Einzel", 1);
        Competition(101, "Herren B Einzel", 2);
        Person(1, "Adler", "Arno", 10, 1);
        Person(2, "Bauer", "Bert", 10, 2);
        Person(3, "Clemens", "Carl", 10, 2);
        Row("CompPlayers", 300, 100, 1);
        Row("CompPlayers", 301, 101, 2);
        Row("CompPlayers", 302, 101, 3);
    }
    void Cls(long id, const char* name, int stage)
    {
        Class(id, name, true, false, false);
        Set("Classes", id, {{"GroupCode", S(0)}, {"Sex", S(1)}, {"Stage", S(stage)}});
    }
    void Competition(long id, const char* name, long cls)
    {
        Comp(id, name, COMP_TYPE_SINGLES, cls, {{"CommonName", T(name)}, {"Sex", T("männlich")}});
    }
};

TEST_P(MergeMeanwhileTest, TheMergeWritesWhatTheFileHoldsOrNothingAndTheUserHearsOnce)
{
    const MergeCase& c = GetParam();
    ui.AnswerDialog<PutTogetherRequest>(IDOK, [&](PutTogetherRequest& r) {
        r.sexMode = PutTogetherRequest::Same;
        r.checkedIds = c.classes ? QList<int>{1, 2} : QList<int>{100, 101};
        r.name = zortest::u(c.name2);
        r.keepEmpty = false;
        zortest::ExecRaw(path, QString::fromUtf8(c.other));
    });
    if (c.told)
        ui.ExpectBox(Expect::Text(QString::fromUtf8(c.told)));
    if (c.dialogAgain)
        ui.AnswerDialog<PutTogetherRequest>(IDCANCEL);
    const qsizetype boxes = ui.Boxes().size();
    zor::RunCommand([&] {
        if (c.classes)
            CClassMerge(*doc, 1).Run();
        else
            CCompMerge(*doc, 100).Run();
    });
    ui.VerifyAllUsed();

    EXPECT_EQ(ui.Boxes().size(), boxes + (c.told ? 1 : 0));
    EXPECT_EQ(zortest::ReferencesToNothing(path), QStringList());
    if (!c.namesakes) {
        EXPECT_EQ(zortest::SecondNames(path), QStringList());
    }
    EXPECT_EQ(zortest::QueryRawText(path, QString::fromUtf8(c.after)), QString::fromUtf8(c.value));
}

// The classes, their persons, and the competitions with their entries, as the file holds them.
const char* const kClasses = "SELECT group_concat(Name, ',') FROM (SELECT Name FROM Classes ORDER BY ID)";
const char* const kEntries =
    "SELECT (SELECT group_concat(Name, ',') FROM Competitions) || ' / ' || (SELECT group_concat(p.Name || ':' || "
    "k.Name, ',') FROM (SELECT * FROM Persons ORDER BY ID) p JOIN Classes k ON k.ID = p.ClassID)";

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, MergeMeanwhileTest,
    ::testing::Values(
        MergeCase{"ClassesNothing", true, "Herren", "SELECT 1", nullptr, kClasses, "Herren"},
        MergeCase{"ClassesTickedClassGone", true, "Herren",
                  "DELETE FROM CompPlayers WHERE CompID = 101; DELETE FROM Competitions WHERE ID = 101; "
                  "DELETE FROM Persons WHERE ClassID = 2; DELETE FROM Classes WHERE ID = 2",
                  nullptr, kClasses, "Herren"},
        MergeCase{"ClassesPlayerGone", true, "Herren",
                  "DELETE FROM CompPlayers WHERE PartID1 = 3; DELETE FROM Persons WHERE ID = 3", nullptr,
                  "SELECT group_concat(Name, ',') FROM (SELECT Name FROM Persons WHERE ClassID = 1 ORDER BY Name)",
                  "Adler,Bauer"},
        // Within one sex a namesake made meanwhile is no refusal: the file then holds two of that name.
        MergeCase{"ClassesNamesakeMade", true, "Herren",
                  "INSERT INTO Classes (ID, Name, SingleCompetition) VALUES (9, 'Herren', 1)", nullptr, kClasses,
                  "Herren,Herren", false, true},
        MergeCase{"CompetitionsNothing", false, "Herren Einzel", "SELECT 1", nullptr, kEntries,
                  "Herren Einzel / Adler:Herren A,Bauer:Herren A,Clemens:Herren A"},
        MergeCase{"CompetitionsTickedCompetitionGone", false, "Herren Einzel",
                  "DELETE FROM CompPlayers WHERE CompID = 101; DELETE FROM Competitions WHERE ID = 101", nullptr,
                  kEntries, "Herren Einzel / Adler:Herren A,Bauer:Herren B,Clemens:Herren B"},
        MergeCase{"CompetitionsPlayerGone", false, "Herren Einzel",
                  "DELETE FROM CompPlayers WHERE PartID1 = 3; DELETE FROM Persons WHERE ID = 3", nullptr, kEntries,
                  "Herren Einzel / Adler:Herren A,Bauer:Herren A"},
        MergeCase{"CompetitionsNamesakeMade", false, "Herren Einzel",
                  "INSERT INTO Classes (ID, Name, SingleCompetition) VALUES (9, 'Senioren', 1); INSERT INTO "
                  "Competitions (ID, Name, ClassID, CompType) VALUES (109, 'Herren Einzel', 9, 0)",
                  nullptr, kEntries, "Herren Einzel,Herren Einzel / Adler:Herren A,Bauer:Herren A,Clemens:Herren A",
                  false, true}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

}  // namespace
