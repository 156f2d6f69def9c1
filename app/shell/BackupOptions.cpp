/*
 * Moves the backup settings between the user's profile, a tournament file and the options struct,
 * and passes timer changes on to the running program. Numbers from either source go through the
 * same clamp, so a loaded interval or count lies in 1..100. Writing compares with an earlier copy
 * of the settings, which the caller has to keep from before the edit.
 */
#include "shell/BackupOptions.h"

#include "foundation/sets/TourneySet.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "runtime/Program.h"

#include <algorithm>

namespace zor::shell {

namespace {

const QString kSection = QStringLiteral("Backup");

constexpr long kFlagBeforeImport = 0x1000000;
constexpr long kFlagTimed = 0x2000000;

}  // namespace

int ClampBackupValue(long value)
{
    // Clamps as long and narrows afterwards, so a large value cannot wrap: 0 becomes 1 and 500
    // becomes 100.
    return int(std::clamp<long>(value, BackupOptions::kMin, BackupOptions::kMax));
}

BackupOptions BackupOptions::FromProfile()
{
    CRegistry reg;
    BackupOptions o;
    o.beforeImport = reg.GetProfileInt(kSection, QStringLiteral("BackupBeforeImport"), 1) != 0;
    o.timed = reg.GetProfileInt(kSection, QStringLiteral("BackupTimeIntval"), 1) != 0;
    // Read as signed: a negative number in an edited profile is below the range, not huge.
    o.interval = ClampBackupValue(int(reg.GetProfileInt(kSection, QStringLiteral("TimeIntval"), kDefault)));
    o.maxCount = ClampBackupValue(int(reg.GetProfileInt(kSection, QStringLiteral("MaxBackupCnt"), kDefault)));
    return o;
}

bool BackupOptions::FromTourneySet(CTourneySet* set, const VersionInfo& version, BackupOptions& options)
{
    // Both checks come before the first assignment, so a refusal leaves options as they were.
    if (!set || !set->IsOpen() || set->IsEOF())
        return false;
    // 10.2 is refused; 10.3 and 11.0 pass.
    if (version.major < 10 || (version.major == 10 && version.minor < 3))
        return false;
    // Null flags read as 0 and turn both switches off, whereas a missing profile value turns them
    // on.
    const long flags2 = set->IsFieldNull(&set->m_Flags2) ? 0 : set->m_Flags2;
    options.beforeImport = (flags2 & kFlagBeforeImport) != 0;
    options.timed = (flags2 & kFlagTimed) != 0;
    options.interval =
        set->IsFieldNull(&set->m_BackupTimeIntval) ? kDefault : ClampBackupValue(set->m_BackupTimeIntval);
    options.maxCount = set->IsFieldNull(&set->m_MaxBackupCnt) ? kDefault : ClampBackupValue(set->m_MaxBackupCnt);
    return true;
}

void BackupOptions::WriteChanged(const BackupOptions& before) const
{
    CRegistry reg;
    // Unchanged values are not written, so an entry missing from the profile stays missing and
    // keeps following the default.
    if (beforeImport != before.beforeImport)
        reg.WriteProfileInt(kSection, QStringLiteral("BackupBeforeImport"), beforeImport ? 1 : 0);
    if (timed != before.timed)
        reg.WriteProfileInt(kSection, QStringLiteral("BackupTimeIntval"), timed ? 1 : 0);
    if (maxCount != before.maxCount)
        reg.WriteProfileInt(kSection, QStringLiteral("MaxBackupCnt"), maxCount);
    if (interval != before.interval)
        reg.WriteProfileInt(kSection, QStringLiteral("TimeIntval"), interval);
}

void BackupOptions::ResetProfile()
{
    CRegistry reg;
    // Zero means the key was opened; otherwise nothing is deleted.
    if (reg.OpenAppKey(true, QString(), HKEY_CURRENT_USER) == 0)
        reg.DeleteTree(kSection);
}

void RestartBackupTimer(bool on, int minutes)
{
    // Looked up on each call, so no pointer to the timer is kept here.
    IBackupTimer* timer = zor::CProgram::Current().Find<IBackupTimer>();
    if (!timer) {
        zor::ServiceNotBuilt(QStringLiteral("Sicherungs-Timer"));
        return;
    }
    timer->SetBackupTimer(on, minutes);
}

}  // namespace zor::shell
