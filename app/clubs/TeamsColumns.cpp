/*
 * Works out which team columns a tournament can show and supplies the texts for headers, count and
 * filter. Column sets are bit masks with one bit per TeamColumn value, so sets are combined and
 * cut with plain bit operations. The functions keep no state and depend only on their arguments
 * and the string table.
 */
#include "clubs/TeamsColumns.h"

#include "players/PlayersFilter.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/drawfields.h"
#include "stringids/players.h"
#include "stringids/teams.h"

namespace zor::clubs {

TeamColumnSets DecideTeamColumns(int teamKind, int federationStructure, bool secondUnits)
{
    // The sets start from the header's defaults. For club teams with structure 1, all becomes
    // 0x3FF without 0x80, that is 0x37F; for district teams it loses 0x180 and becomes 0x27F.
    TeamColumnSets sets;
    unsigned gone = 0;
    if (teamKind != TEAM_KIND_CLUBS)
        gone = Bit(ColDistrict) | Bit(ColRegion);
    else if (federationStructure == 1)
        gone = Bit(ColDistrict);
    sets.all &= ~gone;
    sets.standard &= ~gone;
    sets.important &= ~gone;
    // Only the standard and important sets follow secondUnits; all keeps the second unit column
    // either way, so it can still be chosen.
    if (secondUnits) {
        sets.standard |= Bit(ColUnit2);
        sets.important |= Bit(ColUnit2);
    } else {
        sets.standard &= ~Bit(ColUnit2);
        sets.important &= ~Bit(ColUnit2);
    }
    return sets;
}

QString UnitWord(int teamKind)
{
    switch (teamKind) {
    case TEAM_KIND_CLUBS: return zor::LoadString(IDS_TABLE_CLUBS);
    case TEAM_KIND_DISTRICTS: return zor::LoadString(IDS_DRAWCOL_DISTRICT);
    case TEAM_KIND_REGIONS: return zor::LoadString(IDS_DRAWCOL_REGION);
    default: return QString();
    }
}

QString TeamColumnTitle(int column, int teamKind)
{
    switch (column) {
    case ColName: return zor::LoadString(IDS_TEAM);
    case ColUnit: return UnitWord(teamKind);
    case ColUnit2: return QStringLiteral("2. ") + UnitWord(teamKind);
    case ColClass: return zor::LoadString(IDS_TABLE_CLASSES);
    case ColAnnounced: return zor::LoadString(IDS_PV_COL_ANNOUNCED);
    case ColPresent: return zor::LoadString(IDS_PV_COL_PRESENT);
    case ColPaid: return zor::LoadString(IDS_PV_COL_PAID);
    case ColDistrict: return zor::LoadString(IDS_DRAWCOL_DISTRICT);
    case ColRegion: return zor::LoadString(IDS_DRAWCOL_REGION);
    case ColTTR: return zor::LoadString(IDS_DRAWCOL_TTR);
    default: return zor::LoadString(IDS_UNKNOWN);
    }
}

QString TeamCountText(int teams)
{
    return zor::FormatString(IDS_TV_COUNT, teams);
}

// The switch compares the whole value, so a word for a single condition appears only when exactly
// that flag is set. Present together with Paid matches no case and gets the word for several.
QString TeamFilterWord(unsigned flags)
{
    using namespace players::filter;
    switch (flags) {
    case 0: return zor::LoadString(IDS_PV_UNFILTERED);
    case NotPresent: return zor::LoadString(IDS_TV_FILTER_NOT_PRESENT);
    case Present: return zor::LoadString(IDS_PV_COL_PRESENT);
    case NotPaid: return zor::LoadString(IDS_TV_FILTER_NOT_PAID);
    case Paid: return zor::LoadString(IDS_PV_COL_PAID);
    case NotAnnounced: return zor::LoadString(IDS_TV_FILTER_NOT_ANNOUNCED);
    case Announced: return zor::LoadString(IDS_PV_COL_ANNOUNCED);
    case Club: return zor::LoadString(IDS_TABLE_CLUBS);
    case TTRRange: return zor::LoadString(IDS_TV_FILTER_TTR);
    default: return zor::LoadString(IDS_TV_FILTER_SEVERAL);
    }
}

}  // namespace zor::clubs
