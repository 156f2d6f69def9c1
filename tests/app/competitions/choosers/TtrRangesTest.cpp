// The TTR ranges of a rule set: what typed values become, which are refused,
// and how the table reaches the machine-wide settings (renames, removals,
// deleting all, a settings file that may not be written).

#include "competitions/ttr/TtrRanges.h"

#include "foundation/util/Registry.h"
#include "registry/RegStore.h"
#include "runtime/SystemErrors.h"
#include "port/StringTable.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "stringids/choosers.h"
#include "stringids/common.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

using namespace zor::ttr;
using zortest::Expect;

namespace {

// The tests prepare and check the settings through this store directly, so a mistake in the
// table's own reading cannot hide one in its writing.
zor::RegStore& Machine()
{
    return zor::RegStore::Hive(zor::RegHive::LocalMachine);
}

// The stored data of the rule set's class value; "-" when there is none.
QString Stored(const QString& shortName, const QString& name)
{
    // "-" keeps a missing value apart from one stored with empty data. Any failed query gives "-",
    // a missing key included.
    zor::RegValue v;
    return Machine().QueryValue(CTtrRangeTable::ClassesKey(shortName), name, v) == ERROR_SUCCESS ? v.text
                                                                                                 : QStringLiteral("-");
}

// Data is "minimum;maximum", or the minimum alone. An ASSERT in a helper ends only the helper: the
// calling test runs on after a failure here, which is still reported. ASSERT also requires the
// void return type.
void Store(const QString& shortName, const QString& name, const QString& data)
{
    const QString key = CTtrRangeTable::ClassesKey(shortName);
    // Creating a key that exists must succeed too, since tests store several classes under one
    // rule set.
    ASSERT_EQ(Machine().CreateKey(key), ERROR_SUCCESS);
    ASSERT_EQ(Machine().SetValue(key, zor::RegValue::String(name, data)), ERROR_SUCCESS);
}

class TtrRangesTest : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override
    {
        // ReadOnlySettingsFileGivesTheRightsMessage takes away the write permission. TearDown also
        // runs after a failed ASSERT, so the file becomes writable again here, before the reset
        // that follows and before the next test.
        QFile::setPermissions(Machine().FilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        zortest::ResetSettings();
    }
    zortest::ScriptedUiPort ui;
};

}  // namespace

TEST(TtrValues, MinimumAndMaximum)
{
    // "other" is the opposite end of the range, which the typed value is compared with; "becomes"
    // is the text left in the field afterwards.
    struct Case
    {
        const char* typed;
        const char* other;
        const char* becomes;
        unsigned refused;  // 0 accepted
    };
    // An empty minimum becomes 0, and outer blanks and leading zeros go: "  0120 " ends as 120.
    // The minimum must be strictly below the maximum, so 1499 passes against 1500 and 1500 does
    // not. An empty or "max" maximum sets no limit.
    const Case minimums[] = {
        {"", "", "0", 0},
        {"  0120 ", "max", "120", 0},
        {"1200", "", "1200", 0},
        {"1499", "1500", "1499", 0},
        {"1500", "1500", "1500", IDS_TTR_MIN_NOT_BELOW},
        {"1600", "1500", "1600", IDS_TTR_MIN_NOT_BELOW},
        {"12a", "max", "12a", IDS_TTR_BAD_MIN},
        {"-5", "max", "-5", IDS_TTR_BAD_MIN},
    };
    for (const Case& c : minimums) {
        QString text = QString::fromUtf8(c.typed);
        // The check rewrites its argument in place, hence the local copy, which is compared
        // afterwards even when the value was refused.
        const Verdict v = CheckMinimum(text, QString::fromUtf8(c.other));
        EXPECT_EQ(v.id, c.refused) << c.typed;
        EXPECT_EQ(text, QString::fromUtf8(c.becomes)) << c.typed;
    }
    // Nothing typed, or a beginning of "max", is completed to "max", which passes against any
    // minimum listed, even 9999. "maxi" goes beyond the word and is refused, as is a blank inside
    // a number. Leading zeros go before the result is stored: "01600" becomes 1600.
    const Case maximums[] = {
        {"ma", "1200", "max", 0},
        {"m", "", "max", 0},
        {"", "1200", "max", 0},
        {"max", "9999", "max", 0},
        {"01600", "1500", "1600", 0},
        {"1500", "1500", "1500", IDS_TTR_MAX_NOT_ABOVE},
        {"maxi", "", "maxi", IDS_TTR_BAD_MAX},
        {"1 500", "", "1 500", IDS_TTR_BAD_MAX},
    };
    for (const Case& c : maximums) {
        QString text = QString::fromUtf8(c.typed);
        const Verdict v = CheckMaximum(text, QString::fromUtf8(c.other));
        EXPECT_EQ(v.id, c.refused) << c.typed;
        EXPECT_EQ(text, QString::fromUtf8(c.becomes)) << c.typed;
    }
}

TEST(TtrValues, FinishedRows)
{
    // A row is class, minimum and maximum separated by tabs. The first case trims the class name,
    // turns the empty minimum into 0 and completes "ma" to "max", all in one pass.
    struct Case
    {
        const char* row;
        const char* becomes;
        unsigned refused;
    } cases[] = {
        {" Herren A \t\tma", "Herren A\t0\tmax", 0},
        {"Herren B\t1200\tmax", "Herren B\t1200\tmax", 0},
        {"Herren C\t0900\t1400", "Herren C\t900\t1400", 0},
        // Both fields are checked against each other in a row as in the editors.
        {"Herren D\t1500\t1500", "Herren D\t1500\t1500", IDS_TTR_MIN_NOT_BELOW},
        {"Herren E\tx\tmax", "Herren E\tx\tmax", IDS_TTR_BAD_MIN},
        {"\t100\t200", "\t100\t200", 0},  // no class: nothing to check
    };
    for (const Case& c : cases) {
        QString row = QString::fromUtf8(c.row);
        // Only one verdict comes back for a row. With 1500 at both ends either field could be
        // refused, and it is the minimum's message that is reported.
        EXPECT_EQ(CheckRow(row).id, c.refused) << c.row;
        EXPECT_EQ(row, QString::fromUtf8(c.becomes)) << c.row;
    }
}

TEST_F(TtrRangesTest, SavingRenamingAndRemoving)
{
    // Stored out of name order on purpose: the rows must come back as Damen, Herren A, Herren B,
    // and the row numbers below depend on that.
    Store("BaTTV", "Herren B", "1200;max");
    Store("BaTTV", "Herren A", "1500");
    Store("BaTTV", "Damen", "0;1400");

    CTtrRangeTable table;
    table.Load(QStringLiteral("BaTTV"));
    ASSERT_EQ(table.Rows().size(), 3);
    EXPECT_EQ(table.Rows()[0].name, QStringLiteral("Damen"));
    EXPECT_EQ(table.Rows()[1].name, QStringLiteral("Herren A"));
    EXPECT_EQ(table.Rows()[1].minimum, QStringLiteral("1500"));
    EXPECT_EQ(table.Rows()[1].maximum, QString());  // no ";": minimum only
    EXPECT_FALSE(table.IsModified());

    // Rename "Damen", add a class and remove it again, remove "Herren A", add "Senioren".
    table.SetRow(0, QStringLiteral("Damen A"), QStringLiteral("0"), QStringLiteral("1400"));
    // Row 3 is one past the last row, so SetRow appends. Removing rows 3 and then 1 leaves Damen A
    // and Herren B, which makes 2 the appending position for Senioren.
    table.SetRow(3, QStringLiteral("Jugend"), QStringLiteral("0"), QStringLiteral("max"));
    table.RemoveRow(3);
    table.RemoveRow(1);
    table.SetRow(2, QStringLiteral("Senioren"), QStringLiteral("1200"), QStringLiteral("max"));
    EXPECT_TRUE(table.IsModified());
    // The old name "Damen" is not listed here either, although saving has to remove its value as
    // well: a rename is tracked apart from the deletions.
    EXPECT_EQ(table.Deleted(), QStringList{QStringLiteral("Herren A")});  // never stored: not deleted

    ASSERT_TRUE(table.Save());  // no message: nothing failed
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_FALSE(table.IsModified());
    // After a rename the data must exist under the new name only; a leftover "Damen" would come
    // back as an extra row on the next load.
    EXPECT_EQ(Stored("BaTTV", "Damen"), QStringLiteral("-"));
    EXPECT_EQ(Stored("BaTTV", "Damen A"), QStringLiteral("0;1400"));
    EXPECT_EQ(Stored("BaTTV", "Herren A"), QStringLiteral("-"));
    EXPECT_EQ(Stored("BaTTV", "Herren B"), QStringLiteral("1200;max"));
    EXPECT_EQ(Stored("BaTTV", "Senioren"), QStringLiteral("1200;max"));
    EXPECT_EQ(Stored("BaTTV", "Jugend"), QStringLiteral("-"));

    // A removed class added again under its name before saving keeps its value.
    table.RemoveRow(0);
    // Damen A is now both removed and present. Saving must not let the pending deletion win over
    // the new row, or the class would be lost; the changed minimum of 100 shows that the new data
    // was written.
    table.SetRow(2, QStringLiteral("Damen A"), QStringLiteral("100"), QStringLiteral("1400"));
    ASSERT_TRUE(table.Save());
    EXPECT_EQ(Stored("BaTTV", "Damen A"), QStringLiteral("100;1400"));

    // A rule set without a key is created on saving.
    CTtrRangeTable fresh;
    // Loading a rule set that has no key yet is no error and gives an empty table.
    fresh.Load(QStringLiteral("WTTV"));
    EXPECT_TRUE(fresh.Rows().isEmpty());
    fresh.SetRow(0, QStringLiteral("Herren"), QStringLiteral("1200"), QStringLiteral("max"));
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(Stored("WTTV", "Herren"), QStringLiteral("1200;max"));
}

TEST_F(TtrRangesTest, ClassNames)
{
    Store("BaTTV", "Herren A", "1500;max");
    Store("BaTTV", "Damen", "0;1400");
    CTtrRangeTable table;
    table.Load(QStringLiteral("BaTTV"));  // Damen, Herren A
    // Loaded once, rows 0 and 1 are Damen and Herren A, and 2 is the empty row for a new class. A
    // name is compared with the other rows only, ignoring case and outer blanks: "herren a " in
    // row 2 clashes with row 1, while row 1 may keep "Herren A".
    struct Case
    {
        const char* name;
        int row;
        const char* typed;
        unsigned refused;
    } cases[] = {
        {"a new class", 2, "Jugend", 0},
        {"the empty last row left empty", 2, "  ", 0},
        {"a stored row emptied would lose its value", 0, "", IDS_TTR_CLASS_MISSING},
        {"a class listed twice would overwrite the other", 2, "herren a ", IDS_TTR_CLASS_TWICE},
        {"renamed onto another row", 0, "Herren A", IDS_TTR_CLASS_TWICE},
        {"a row keeps its own name", 1, "Herren A", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.CheckName(c.row, QString::fromUtf8(c.typed)).id, c.refused) << c.name;
}

TEST_F(TtrRangesTest, DeletingAllRemovesTheClassesKeyOnly)
{
    Store("BaTTV", "Herren", "1200;max");
    CRegistry reg;
    // Puts a setting of the same rule set outside the classes key, to show that deleting all
    // classes leaves the rule set's other settings in place.
    ASSERT_EQ(reg.CreateAppKey(QStringLiteral("WO\\BaTTV"), HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    ASSERT_TRUE(reg.RegSetString(QStringLiteral("ClubList"), QStringLiteral("/data/vereine.txt")));

    CTtrRangeTable table;
    table.Load(QStringLiteral("BaTTV"));
    ASSERT_TRUE(table.DeleteAll());
    EXPECT_TRUE(table.Rows().isEmpty());
    // The key itself has to go, not just the values in it.
    EXPECT_FALSE(Machine().KeyExists(CTtrRangeTable::ClassesKey(QStringLiteral("BaTTV"))));
    EXPECT_EQ(reg.RegGetString(QStringLiteral("ClubList"), QString()), QStringLiteral("/data/vereine.txt"));
    // Nothing left to delete counts as deleted.
    EXPECT_TRUE(table.DeleteAll());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(TtrRangesTest, ReadOnlySettingsFileGivesTheRightsMessage)
{
    Store("BaTTV", "Herren", "1200;max");
    CTtrRangeTable table;
    table.Load(QStringLiteral("BaTTV"));
    // Leaves two kinds of unsaved work, a stored class to delete and a new class to write. The
    // 1300 is given up again with the row and must never reach the file.
    table.SetRow(0, QStringLiteral("Herren"), QStringLiteral("1300"), QStringLiteral("max"));
    table.RemoveRow(0);
    table.SetRow(0, QStringLiteral("Damen"), QStringLiteral("0"), QStringLiteral("1400"));
    // Must follow Store and Load, since Store itself needs to write to the file.
    ASSERT_TRUE(QFile::setPermissions(Machine().FilePath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    struct Case
    {
        const char* name;
        // Both actions run on the same table, one after the other, so the failed save must leave
        // it fit for the next attempt.
        std::function<bool()> run;
    } cases[] = {
        {"save", [&] { return table.Save(); }},
        {"delete all", [&] { return table.DeleteAll(); }},
    };
    for (const Case& c : cases) {
        // The answer is queued before the call that opens the box. VerifyAllUsed then proves that
        // the box really appeared, so a silent failure would not pass.
        ui.Answer(IDOK, Expect::Text(QStringLiteral("keine Berechtigung")));
        EXPECT_FALSE(c.run()) << c.name;
        ui.VerifyAllUsed();
        EXPECT_TRUE(ui.Texts().last().contains(zor::LoadString(IDS_PRESS_F1))) << c.name;
    }
    // Nothing was written, and the table still holds what is to be saved.
    EXPECT_EQ(Stored("BaTTV", "Herren"), QStringLiteral("1200;max"));
    // Neither half of the save went through: Herren was not deleted and Damen was not written. The
    // one remaining row is Damen, which the failed DeleteAll must not drop from the table.
    EXPECT_EQ(Stored("BaTTV", "Damen"), QStringLiteral("-"));
    EXPECT_TRUE(table.IsModified());
    EXPECT_EQ(table.Rows().size(), 1);
}
