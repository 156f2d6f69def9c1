/*
 * Keeps one word of hidden bits per list and turns it into column positions. ApplyStage sets the
 * bits for a loaded stage, IsShown reads them, and GetColumnIndex, KindAt, ShownCount and
 * DisplayOrder count through IsShown, so their answers agree. An index is valid only until the
 * next change of the bits: showing a lower kind moves the columns above it.
 */
#include "drawview/DrawColumns.h"

#include "foundation/vocab/Kinds.h"

using namespace zor::draw;

namespace zor::drawview {

CDrawColumnChoice::CDrawColumnChoice(unsigned regionDistrictHidden)
{
    // The mask lets only the region and district bits through, so the argument cannot hide any
    // other kind.
    const unsigned areas = regionDistrictHidden & (kRegionBit | kDistrictBit);
    m_hidden[0] = m_hidden[1] = kFieldKinds | areas;
}

bool CDrawColumnChoice::IsShown(int kind, int side) const
{
    // Tested before the bit word, so the name stays shown even when SetHidden has set bit 0.
    if (kind == COL_NAME)
        return true;
    // Must come before Bit, where a negative kind would become a huge shift count.
    if (kind < 0 || kind >= COL_KIND_COUNT)
        return false;
    return (Hidden(side) & Bit(kind)) == 0;
}

void CDrawColumnChoice::Show(int kind, int side, bool show)
{
    if (kind <= COL_NAME || kind >= COL_KIND_COUNT)
        return;
    unsigned& word = m_hidden[side == kEntrantList ? 1 : 0];
    word = show ? (word & ~Bit(kind)) : (word | Bit(kind));
}

void CDrawColumnChoice::ShowBoth(int kind, bool show)
{
    Show(kind, kEntrantList, show);
    Show(kind, kPositionsList, show);
}

// Counts the shown kinds below this one. With kinds 1 and 2 hidden and 3 shown, kind 4 gets index
// 2, after kinds 0 and 3.
int CDrawColumnChoice::GetColumnIndex(int kind, int side)
{
    if (!IsShown(kind, side))
        return -1;
    int index = 0;
    for (int k = 0; k < kind; ++k)
        if (IsShown(k, side))
            ++index;
    return index;
}

void CDrawColumnChoice::SetColumnOrder(IDrawList&, int)
{}

int CDrawColumnChoice::ShownCount(int side) const
{
    int n = 0;
    for (int k = 0; k < COL_KIND_COUNT; ++k)
        if (IsShown(k, side))
            ++n;
    return n;
}

// The inverse of GetColumnIndex: walks the shown kinds upwards until the count reaches the column.
int CDrawColumnChoice::KindAt(int column, int side) const
{
    int index = 0;
    for (int k = 0; k < COL_KIND_COUNT; ++k) {
        if (!IsShown(k, side))
            continue;
        if (index == column)
            return k;
        ++index;
    }
    return -1;
}

QList<int> CDrawColumnChoice::DisplayOrder(int side) const
{
    static const int order[] = {COL_GROUP,      COL_POSITION,  COL_NAME,       COL_REGION,
                                COL_DISTRICT,   COL_PREV_RANK, COL_PREV_GROUP, COL_PREV_POSITION,
                                COL_TOP_PLAYER, COL_WINS,      COL_SEED,       COL_TTR};
    QList<int> columns;
    // GetColumnIndex is not const in the interface, but this implementation only reads, so the
    // cast changes nothing.
    auto* self = const_cast<CDrawColumnChoice*>(this);
    for (int kind : order) {
        const int c = self->GetColumnIndex(kind, side);
        if (c >= 0)
            columns << c;
    }
    return columns;
}

void CDrawColumnChoice::HideFieldKinds()
{
    m_hidden[0] |= kFieldKinds;
    m_hidden[1] |= kFieldKinds;
}

void CDrawColumnChoice::ApplyStage(const StageShape& s)
{
    const int E = kEntrantList;
    const int P = kPositionsList;
    const bool swiss = s.playMode == PLAY_MODE_SWISS;
    // Each branch sets a base first and then overrides it by play mode, so the order of the calls
    // decides the result.
    if (s.followUp) {
        for (int k : {COL_PREV_RANK, COL_PREV_GROUP})
            Show(k, E, true);
        for (int k : {COL_GROUP, COL_PREV_POSITION, COL_WINS})
            Show(k, E, false);
        for (int k : {COL_POSITION, COL_PREV_RANK, COL_PREV_GROUP})
            Show(k, P, true);
        for (int k : {COL_GROUP, COL_PREV_POSITION, COL_WINS})
            Show(k, P, false);
        if (s.playMode == PLAY_MODE_GROUPS)
            Show(COL_GROUP, P, true);
        if (swiss) {
            if (s.hasNextPlayMode)
                for (int k = COL_GROUP; k <= COL_PREV_GROUP; ++k)
                    Show(k, P, true);
            // Takes back the previous rank and group that the loop above may just have shown; from
            // round 2 on the wins stand in for them.
            if (s.shownRound > 1) {
                ShowBoth(COL_WINS, true);
                ShowBoth(COL_PREV_RANK, false);
                ShowBoth(COL_PREV_GROUP, false);
            }
        }
        if (s.playMode == PLAY_MODE_KO && s.seedingMode == 1)
            ShowBoth(COL_PREV_POSITION, true);
    } else {
        for (int k : {COL_GROUP, COL_PREV_RANK, COL_PREV_GROUP, COL_PREV_POSITION, COL_WINS})
            ShowBoth(k, false);
        Show(COL_POSITION, P, true);
        Show(COL_POSITION, E, false);
        if (s.playMode == PLAY_MODE_GROUPS || (swiss && s.hasNextPlayMode)) {
            Show(COL_GROUP, P, true);
            Show(COL_POSITION, P, true);
        }
        if (swiss && s.shownRound > 1)
            ShowBoth(COL_WINS, true);
        if (s.miniAboveFirstLevel)
            ShowBoth(COL_PREV_RANK, true);
    }
    ShowBoth(COL_TTR, s.regardTTR);
    // The field inserts the top-player cells only for first stages.
    Show(COL_TOP_PLAYER, E, s.topPlayersQualified && !s.followUp);
    Show(COL_TOP_PLAYER, P, false);
    const bool noSeeds = s.followUp && (s.playMode == PLAY_MODE_GROUPS || (swiss && s.takesOverResults));
    ShowBoth(COL_SEED, !noSeeds);
    // Has to run last: a mini championship above its first level has switched the previous rank
    // on, and a Swiss round above 1 hides it again. This is also where the entrant list can get
    // its group column.
    if (swiss) {
        Show(COL_GROUP, E, s.hasNextPlayMode && s.shownRound >= 2);
        if (s.shownRound > 1) {
            ShowBoth(COL_WINS, true);
            ShowBoth(COL_PREV_RANK, false);
            ShowBoth(COL_PREV_GROUP, false);
        }
    }
}

}  // namespace zor::drawview
