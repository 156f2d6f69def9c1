#pragma once
// The two resets of the user's profile offered by the extended options page.
// Both keep what identifies this computer and its running monitor instances.

#include <functional>

namespace zor::shell {

// Whether a process id names a running process (tests pass their own).
using ProcessRunning = std::function<bool(long long pid)>;
bool IsProcessRunning(long long pid);

// "Für alle Fenster und Dialoge": column and layout values of "ViewClubs" and
// "ViewEvaluation", the subkeys of "ViewMatches", "ViewMatchPlan" and
// "ViewTeamMatches" (with three plan values), and every other section named
// "...Dialog...", "...Frame..." or "...View..." go; "ViewPlayers" stays, and so
// do the slots of monitor instances ("ViewMonitor\Instance<n>") whose process
// still runs. False when the sections could not be listed.
bool ResetWindowSettings(const ProcessRunning& running = IsProcessRunning);

// "Für alle Parameter": every section goes except "Settings"/"ZorLocalPath",
// "Settings"/"ComputerNumber" (another computer may share the file: its
// record identifiers depend on the number) and the slots of running monitor
// instances. False when the sections could not
// be listed.
bool ResetAllParameters(const ProcessRunning& running = IsProcessRunning);

}  // namespace zor::shell
