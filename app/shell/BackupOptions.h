#pragma once
// The backup settings of the user's profile (section "Backup") as the backup
// options page edits them, and the hook that re-arms the main window's backup
// timer after they change.

#include "foundation/document/VersionInfo.h"

class CTourneySet;

namespace zor::shell {

struct BackupOptions
{
    static constexpr int kMin = 1;
    static constexpr int kMax = 100;
    static constexpr int kDefault = 10;

    bool beforeImport = true;  // "BackupBeforeImport"
    bool timed = true;         // "BackupTimeIntval": backups at intervals
    int interval = kDefault;   // "TimeIntval", minutes
    int maxCount = kDefault;   // "MaxBackupCnt"

    // The profile's values with their defaults; numbers outside 1..100 (an
    // edited profile) are brought into that range.
    static BackupOptions FromProfile();
    // The values a tournament file carries (version 10.3 or later); false
    // leaves options unchanged.
    static bool FromTourneySet(CTourneySet* set, const VersionInfo& version, BackupOptions& options);
    // Writes the values that differ from before.
    void WriteChanged(const BackupOptions& before) const;
    // Deletes the "Backup" section, so the defaults apply again.
    static void ResetProfile();

    friend bool operator==(const BackupOptions&, const BackupOptions&) = default;
};

int ClampBackupValue(long value);

// The main window's backup timer: on = a backup every interval minutes.
class IBackupTimer
{
public:
    virtual ~IBackupTimer() = default;
    virtual void SetBackupTimer(bool on, int minutes) = 0;
};

// Re-arms the timer the frame hands to the program (ProgramPart<IBackupTimer>).
// Restarting without one is a service not built yet and says so.
void RestartBackupTimer(bool on, int minutes);

}  // namespace zor::shell
