/*
 * Moves the draw sheet options between the user's registry section, the tournament file's settings
 * and a plain value struct. ReadProfile fills the struct from the registry, LoadFile overlays what
 * a file of a given version holds, and Save writes back only what differs from the initial values.
 * Save's result is the hint word for the change, 0 when no sheet is affected. Reset deletes the
 * stored values, so the next ReadProfile returns its defaults.
 */
#include "drawsheets/MatchPlanOptions.h"

#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/UpdateHints.h"
#include "runtime/SystemErrors.h"

#include <tuple>

namespace zor::drawsheets {

namespace {

const QString kMoSection = QStringLiteral("ViewMatchPlan");
// Reset deletes exactly these names; an option added to ReadProfile and Save must be added here
// too, or it survives a reset.
const char* const kMoNames[] = {"ShowGamesBelow", "ShowGamesLimit",  "SortForRanks",
                                "SuppressTables", "SkipEmptyPages",  "ShowStartTimes",
                                "UseWinChance",   "WinChanceDegree", "MethodSquareRoot"};

int moInt(CRegistry& reg, const char* name, int def)
{
    return int(reg.GetProfileInt(kMoSection, QString::fromLatin1(name), def));
}

bool moAbove(const VersionInfo& v, int major, int minor, int build)  // newer than major.minor.build
{
    return std::tie(v.major, v.minor, v.build) > std::tie(major, minor, build);
}

}  // namespace

MatchPlanOptionValues CMatchPlanOptions::ReadProfile()
{
    CRegistry reg;
    MatchPlanOptionValues v;
    // Any stored number but 0 counts as on; the last argument applies when nothing is stored.
    v.showGamesBelow = moInt(reg, "ShowGamesBelow", 0) != 0;
    v.showGamesLimit = moInt(reg, "ShowGamesLimit", 10);
    v.sortForRanks = moInt(reg, "SortForRanks", 0) != 0;
    v.suppressTables = moInt(reg, "SuppressTables", 1) != 0;
    v.skipEmptyPages = moInt(reg, "SkipEmptyPages", 1) != 0;
    v.showStartTimes = moInt(reg, "ShowStartTimes", 1) != 0;
    v.useWinChance = moInt(reg, "UseWinChance", 0) != 0;
    v.winChanceDegree = moInt(reg, "WinChanceDegree", 10);
    v.methodSquareRoot = moInt(reg, "MethodSquareRoot", 0) != 0 ? 1 : 0;
    return v;
}

long CMatchPlanOptions::Save(const MatchPlanOptionValues& shown, const MatchPlanOptionValues& initial,
                             bool sortDiffersFromView)
{
    CRegistry reg;
    long hintWord = 0;
    constexpr long kSheets = hint::sender::MatchPlan | hint::Options;
    auto write = [&](const char* name, int now, int before, long bits) {
        // An unchanged value is not written, so one that was never stored stays absent and goes on
        // following the default.
        if (now == before)
            return;
        reg.WriteProfileInt(kMoSection, QString::fromLatin1(name), now);
        hintWord |= bits;
    };
    write("ShowGamesBelow", shown.showGamesBelow, initial.showGamesBelow, kSheets);
    write("ShowGamesLimit", shown.showGamesLimit, initial.showGamesLimit, kSheets);
    // Gives no hint bits here, because the sorting is judged against the view through
    // sortDiffersFromView below.
    write("SortForRanks", shown.sortForRanks, initial.sortForRanks, 0);
    write("SuppressTables", shown.suppressTables, initial.suppressTables, kSheets);
    write("SkipEmptyPages", shown.skipEmptyPages, initial.skipEmptyPages, kSheets);
    write("ShowStartTimes", shown.showStartTimes, initial.showStartTimes, kSheets);
    write("UseWinChance", shown.useWinChance, initial.useWinChance, 0);
    write("WinChanceDegree", shown.winChanceDegree, initial.winChanceDegree, 0);
    write("MethodSquareRoot", shown.methodSquareRoot, initial.methodSquareRoot, 0);
    if (sortDiffersFromView)
        hintWord |= kSheets;
    return hintWord;
}

void CMatchPlanOptions::LoadFile(const CTourneySet& set, const VersionInfo& version, MatchPlanOptionValues& values)
{
    // Null flags count as 0 and switch off every option read from them.
    const long flags = set.IsFieldNull(&set.m_Flags1) ? 0 : set.m_Flags1;
    values.showGamesBelow = (flags & kShowGamesBelow) != 0;
    // A null limit keeps the value passed in.
    if (!set.IsFieldNull(&set.m_ShowGamesLimit))
        values.showGamesLimit = set.m_ShowGamesLimit;
    values.suppressTables = (flags & kSuppressTables) != 0;
    // Options that the file's version does not cover keep the values passed in, so the struct must
    // be filled before the call. A 10.2 file sets sortForRanks but leaves skipEmptyPages and the
    // win chance values alone.
    if (!version.IsBelow(10, 3))
        values.skipEmptyPages = (flags & kSkipEmptyPages) != 0;
    values.showStartTimes = (flags & kShowStartTimes) != 0;
    if (version.IsBelow(10, 1))
        return;
    values.sortForRanks = (flags & kSortForRanks) != 0;
    if (!moAbove(version, 11, 7, 1))
        return;
    values.useWinChance = (flags & kUseWinChance) != 0;
    values.methodSquareRoot = (flags & kMethodSquareRoot) != 0 ? 1 : 0;
    // A null degree becomes 5 here, whereas ReadProfile falls back to 10.
    values.winChanceDegree = set.IsFieldNull(&set.m_WinChanceDegree) ? 5 : set.m_WinChanceDegree;
}

void CMatchPlanOptions::Reset()
{
    CRegistry reg;
    if (reg.OpenAppKey(true, kMoSection, HKEY_CURRENT_USER) == ERROR_SUCCESS)
        for (const char* name : kMoNames)
            reg.RegDeleteValue(QString::fromLatin1(name));
    reg.CloseKey();
}

}  // namespace zor::drawsheets
