// The configuration assistant's end while another computer writes: the
// assistant was loaded from the file and its pages answered; before
// "Fertigstellen" the other computer makes a class of a name the assistant
// makes, makes a competition of such a name, or deletes a class the
// assistant would add competitions to. The end, run as the command runs it,
// reads the file under its lock: afterwards the file holds no reference to
// nothing, and the classes and competitions made meanwhile stay beside the
// assistant's own set (it adds a set of its own, namesakes too).

#include "app/competitions/EntriesTestUtil.h"

#include "assistant/ConfigAssState.h"
#include "assistant/ConfigFinish.h"

#include "support/FileIntegrity.h"
#include "support/RawSql.h"
#include "support/TextLiteral.h"
#include "ui/CommandGuard.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace entriestest;
using namespace assistant;

namespace {

struct ConfigCase
{
    const char* name;
    const char* before;  // SQL on the file before the assistant is loaded
    const char* other;   // the other computer's SQL before "Fertigstellen"
    // The classes, then each competition with its class (* the class 9 of the other computer), afterwards.
    const char* value;
};

void PrintTo(const ConfigCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConfigMeanwhileTest : public EntriesTest, public ::testing::WithParamInterface<ConfigCase>
{};

const char* const kFile =
    "SELECT (SELECT group_concat(Name, ',') FROM (SELECT Name FROM Classes ORDER BY ID)) || ' / ' || "
    "(SELECT group_concat(c.Name || ':' || ifnull(k.Name, '-') || iif(k.ID = 9, '*', ''), ',') FROM "
    "(SELECT * FROM Competitions ORDER BY ID) c LEFT JOIN Classes k ON k.ID = c.ClassID)";

TEST_P(ConfigMeanwhileTest, TheEndWritesWhatTheFileAllowsAndUsesWhatWasMadeMeanwhile)
{
    const ConfigCase& c = GetParam();
    zortest::ExecRaw(path, QString::fromUtf8(c.before));
    CConfigAssState state;
    state.LoadFromDocument(*doc);
    state.singles = true;
    state.groups[size_t(kAdults)].chosen = true;
    state.ResetRows(kAdults);
    state.PropagateSexes(kAdults);
    auto& rows = state.groups[kAdults].rows;
    for (size_t i = 1; i < rows.size(); ++i)
        rows[i].chosen = false;  // Herren A / Damen A only

    zortest::ExecRaw(path, QString::fromUtf8(c.other));
    EXPECT_TRUE(zor::RunCommand([&] { CConfigFinish(*doc, state, QDate(2026, 12, 14)).Run(); }));

    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(zortest::ReferencesToNothing(path), QStringList());
    EXPECT_EQ(zortest::SecondNames(path), QStringList());
    EXPECT_EQ(zortest::QueryRawText(path, QString::fromUtf8(kFile)), QString::fromUtf8(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, ConfigMeanwhileTest,
    ::testing::Values(
        ConfigCase{"Nothing", "SELECT 1", "SELECT 1",
                   "Herren A,Damen A / Herren A Einzel:Herren A,Damen A Einzel:Damen A"},
        ConfigCase{"ClassMade", "SELECT 1",
                   "INSERT INTO Classes (ID, Name, GroupCode, Sex, Stage) VALUES (9, 'Herren A', 0, 1, 1)",
                   "Herren A,Herren A,Damen A / Herren A Einzel:Herren A,Damen A Einzel:Damen A"},
        ConfigCase{"ClassOfAnotherKindMade", "SELECT 1",
                   "INSERT INTO Classes (ID, Name, GroupCode, Sex, Stage) VALUES (9, 'Herren A', 3, 0, 5)",
                   "Herren A,Herren A,Damen A / Herren A Einzel:Herren A,Damen A Einzel:Damen A"},
        ConfigCase{
            "CompetitionMade", "SELECT 1",
            "INSERT INTO Classes (ID, Name, GroupCode, Sex, Stage) VALUES (9, 'Herren A', 0, 1, 1); INSERT "
            "INTO Competitions (ID, Name, ClassID, CompType) VALUES (90, 'Herren A Einzel', 9, 0)",
            "Herren A,Herren A,Damen A / Herren A Einzel:Herren A*,Herren A Einzel:Herren A,Damen A Einzel:Damen A"},
        ConfigCase{"ClassGone", "INSERT INTO Classes (ID, Name, GroupCode, Sex, Stage) VALUES (9, 'Herren A', 0, 1, 1)",
                   "DELETE FROM Classes WHERE ID = 9",
                   "Herren A,Damen A / Herren A Einzel:Herren A,Damen A Einzel:Damen A"}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

}  // namespace
