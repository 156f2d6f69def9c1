// The two resets of the user's profile: what goes and what stays.

#include "shell/ProfileReset.h"

#include "foundation/util/Registry.h"
#include "support/TestEnv.h"

#include <QCoreApplication>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

void Put(const QString& section, const QString& name, int value)
{
    CRegistry().WriteProfileInt(section, name, value);
}

// Looks for the name among the section's values instead of reading it, so a stored 0 counts as
// present. A section that cannot be opened gives false.
bool Has(const QString& section, const QString& name)
{
    CRegistry reg;
    QStringList names;
    if (reg.OpenAppKey(false, section, HKEY_CURRENT_USER) != 0 || !reg.RegGetValueNames(names))
        return false;
    return names.contains(name);
}

// Unlike Has, this is also true for a section that exists without any values, so it tells a
// removed section from one that was only emptied.
bool HasSection(const QString& section)
{
    CRegistry reg;
    return reg.OpenAppKey(false, section, HKEY_CURRENT_USER) == 0;
}

// A profile with a bit of everything; monitor slot 1 belongs to a running
// process (pid 4242), slot 2 to an ended one.
void FillProfile()
{
    // Starts from an empty profile, so nothing written by an earlier test can pass for a survivor
    // of the reset.
    zortest::ResetSettings();
    CRegistry().WriteProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"),
                                   QStringLiteral("/daten/zor"));
    Put(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), 3);
    Put(QStringLiteral("Settings"), QStringLiteral("UsedOptions"), 1);
    Put(QStringLiteral("Communication"), QStringLiteral("Port"), 5000);
    Put(QStringLiteral("Backup"), QStringLiteral("MaxBackupCnt"), 20);
    // The column values describe the window, ShowDistricts is an option. They share a section, so
    // the window reset has to choose by value name and cannot drop the section as a whole.
    Put(QStringLiteral("ViewClubs"), QStringLiteral("ColWidth[1]"), 80);
    Put(QStringLiteral("ViewClubs"), QStringLiteral("HiddenColumns"), 2);
    Put(QStringLiteral("ViewClubs"), QStringLiteral("ShowDistricts"), 1);
    Put(QStringLiteral("ViewPlayers"), QStringLiteral("ColWidth[0]"), 90);
    Put(QStringLiteral("ViewMatchPlan"), QStringLiteral("PlanSizeDisplay"), 120);
    Put(QStringLiteral("ViewMatchPlan"), QStringLiteral("ShowTables"), 1);
    // A section below ViewMatchPlan; the window reset removes its content while ShowTables in the
    // parent stays.
    Put(QStringLiteral("ViewMatchPlan\\Comp12"), QStringLiteral("Zoom"), 3);
    Put(QStringLiteral("DialogRestoreDB"), QStringLiteral("PosLeft"), 10);
    Put(QStringLiteral("MainFrame"), QStringLiteral("PosLeft"), 10);
    // The stored process number decides whether a slot is kept: a running monitor must not lose
    // its settings.
    Put(QStringLiteral("ViewMonitor\\Instance1"), QStringLiteral("ProcessID"), 4242);
    Put(QStringLiteral("ViewMonitor\\Instance1"), QStringLiteral("Monitor"), 2);
    Put(QStringLiteral("ViewMonitor\\Instance2"), QStringLiteral("ProcessID"), 4243);
}

// Passed to the resets in place of a real process query, so the outcome does not depend on which
// processes exist on the machine.
bool Only4242Runs(long long pid)
{
    return pid == 4242;
}

TEST(ProfileReset, ForAllParametersKeepsTheComputersIdentityAndResetsItsChannel)
{
    FillProfile();
    ASSERT_TRUE(zor::shell::ResetAllParameters(Only4242Runs));
    EXPECT_EQ(CRegistry().GetProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath")),
              QStringLiteral("/daten/zor"));
    // The default of 1 differs from the stored 3, so a lost number would be noticed.
    EXPECT_EQ(CRegistry().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), 1), 3u);
    EXPECT_FALSE(Has(QStringLiteral("Communication"), QStringLiteral("Port")))
        << "the channel's settings are parameters";
    // Even the full reset spares slot 1, as its process counts as running; slot 2 is in the list
    // below.
    EXPECT_TRUE(Has(QStringLiteral("ViewMonitor\\Instance1"), QStringLiteral("Monitor")));
    const struct
    {
        const char* section;
        const char* value;
    } gone[] = {{"Settings", "UsedOptions"},
                {"Backup", "MaxBackupCnt"},
                {"ViewClubs", "ShowDistricts"},
                {"ViewPlayers", "ColWidth[0]"},
                {"ViewMatchPlan", "ShowTables"},
                {"MainFrame", "PosLeft"},
                {"ViewMonitor\\Instance2", "ProcessID"}};
    for (const auto& g : gone)
        EXPECT_FALSE(Has(QString::fromLatin1(g.section), QString::fromLatin1(g.value))) << g.section << "/" << g.value;
}

TEST(ProfileReset, ForAllWindowsRemovesLayoutsAndKeepsOptions)
{
    FillProfile();
    ASSERT_TRUE(zor::shell::ResetWindowSettings(Only4242Runs));
    // kept is the expected answer of Has after the reset. Options, the computer's number, the
    // channel and the running monitor stay; layouts and the ended monitor go. ColWidth[0] of
    // ViewPlayers stays although ColWidth[1] of ViewClubs goes.
    const struct
    {
        const char* section;
        const char* value;
        bool kept;
    } cases[] = {
        {"ViewClubs", "ColWidth[1]", false},
        {"ViewClubs", "HiddenColumns", false},
        {"ViewClubs", "ShowDistricts", true},
        {"ViewPlayers", "ColWidth[0]", true},
        {"ViewMatchPlan", "PlanSizeDisplay", false},
        {"ViewMatchPlan", "ShowTables", true},
        {"ViewMatchPlan\\Comp12", "Zoom", false},
        {"DialogRestoreDB", "PosLeft", false},
        {"MainFrame", "PosLeft", false},
        {"Settings", "UsedOptions", true},
        {"Settings", "ComputerNumber", true},
        {"Backup", "MaxBackupCnt", true},
        {"Communication", "Port", true},
        {"ViewMonitor\\Instance1", "Monitor", true},
        {"ViewMonitor\\Instance2", "ProcessID", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Has(QString::fromLatin1(c.section), QString::fromLatin1(c.value)), c.kept)
            << c.section << "/" << c.value;
    // The dialog's section itself is gone, not only the values in it.
    EXPECT_FALSE(HasSection(QStringLiteral("DialogRestoreDB")));
}

// With no slot in use, the parent section goes together with both instances.
TEST(ProfileReset, MonitorSectionGoesWhenNoInstanceRuns)
{
    FillProfile();
    ASSERT_TRUE(zor::shell::ResetWindowSettings([](long long) { return false; }));
    EXPECT_FALSE(HasSection(QStringLiteral("ViewMonitor")));
}

TEST(ProfileReset, ThisProcessCountsAsRunning)
{
    EXPECT_TRUE(zor::shell::IsProcessRunning(QCoreApplication::applicationPid()));
    // 0 and -1 name no single process. On POSIX, kill() takes them as the caller's group and as
    // all processes it may signal, so a plain signal probe would report them as running.
    EXPECT_FALSE(zor::shell::IsProcessRunning(0));
    EXPECT_FALSE(zor::shell::IsProcessRunning(-1));
}

}  // namespace
