/*
 * Decides which columns the clubs list offers, and their order, width and heading. The functions
 * keep no state and work on column ids and on masks in which bit n stands for column id n.
 */
#include "clubs/ClubsColumns.h"

#include "port/StringTable.h"
#include "stringids/clubs.h"
#include "stringids/common.h"
#include "stringids/dialogs.h"
#include "stringids/drawfields.h"

namespace zor::clubs {

ClubColumnSets DecideClubColumns(int federationStructure, bool mini)
{
    ClubColumnSets sets;
    unsigned missing = 0;
    if (federationStructure == 1)
        missing |= ClubBit(ClubColDistrict);
    if (mini)
        missing |= kClubMiniMissing;
    // For mini, 0x62 takes out bits 1, 5 and 6: all goes from 0x7F to 0x1D, standard from 0x0F to
    // 0x0D and important from 0x03 to 0x01. The name column, bit 0, is in neither mask and stays.
    sets.all &= ~missing;
    sets.standard &= ~missing;
    sets.important &= ~missing;
    sets.never = missing;
    return sets;
}

QList<int> DefaultClubColumnOrder()
{
    // Position in this list is the display place, not the id: the federation, id 4, stands before
    // the region, id 2.
    return {ClubColName,     ClubColCity,    ClubColFederation, ClubColRegion,
            ClubColDistrict, ClubColClubNum, ClubColShortName};
}

int DefaultClubColumnWidth(int column)
{
    switch (column) {
    case ClubColName: return 200;
    case ClubColClubNum: return 80;
    case ClubColShortName: return 200;
    default: return 150;
    }
}

QString ClubColumnTitle(int column, bool mini)
{
    switch (column) {
    case ClubColName: return zor::LoadString(mini ? IDS_CV_TOWN_NAME : IDS_TABLE_CLUBS);
    case ClubColCity: return zor::LoadString(IDS_CV_TOWN_NAME);
    case ClubColRegion: return zor::LoadString(IDS_DRAWCOL_REGION);
    case ClubColDistrict: return zor::LoadString(IDS_DRAWCOL_DISTRICT);
    case ClubColFederation: return zor::LoadString(IDS_OPTIONS_TAB_FEDERATION);
    case ClubColClubNum: return zor::LoadString(IDS_CV_COL_CLUB_NUM);
    case ClubColShortName: return zor::LoadString(IDS_CV_COL_SHORT_NAME);
    default: return zor::LoadString(IDS_UNKNOWN);
    }
}

}  // namespace zor::clubs
