#pragma once
// The draw-sheet settings of the options sheet's "Spielplan" tab (profile
// section "ViewMatchPlan"): the game list below the group grid and its group
// size limit, rows by placings, table numbers and empty pages on printouts,
// start marks from the time plan, and the result simulation's settings.
// Where a tournament file keeps them (the configuration record's Flags1 word
// and two fields) depends on the file's version.

#include "foundation/document/VersionInfo.h"

class CTourneySet;

namespace zor::drawsheets {

struct MatchPlanOptionValues
{
    bool showGamesBelow = false;
    int showGamesLimit = 10;
    bool sortForRanks = false;
    bool suppressTables = true;
    bool skipEmptyPages = true;
    bool showStartTimes = true;
    bool useWinChance = false;
    int winChanceDegree = 10;
    int methodSquareRoot = 0;  // 0 random, 1 close results preferred

    bool operator==(const MatchPlanOptionValues&) const = default;
};

class CMatchPlanOptions
{
public:
    static constexpr int kMinGamesLimit = 3;
    static constexpr int kMaxGamesLimit = 18;

    // Flags1 bits of the configuration record.
    static constexpr long kShowGamesBelow = 1L << 20;
    static constexpr long kSuppressTables = 1L << 21;
    static constexpr long kShowStartTimes = 1L << 22;
    static constexpr long kSortForRanks = 1L << 23;
    static constexpr long kSkipEmptyPages = 1L << 24;
    static constexpr long kUseWinChance = 1L << 30;
    static constexpr long kMethodSquareRoot = long(1UL << 31);

    static MatchPlanOptionValues ReadProfile();
    // Writes the values that differ from initial; the hint word the options
    // sheet is to publish. sortDiffersFromView: the open draw-sheet view sorts
    // otherwise than shown.sortForRanks.
    static long Save(const MatchPlanOptionValues& shown, const MatchPlanOptionValues& initial,
                     bool sortDiffersFromView);
    // The values the file of that version holds; the others stay as they are.
    static void LoadFile(const CTourneySet& set, const VersionInfo& version, MatchPlanOptionValues& values);
    // Deletes the nine values of the profile.
    static void Reset();
};

}  // namespace zor::drawsheets
