/*
 * Finds what lies under a point by walking the layout's recorded rectangles and looking up the ID
 * or opponent at the same index. The first rectangle holding the point ends the search, even when
 * its slot turns out to be empty.
 */
#include "drawsheets/SheetHitTest.h"

namespace zor::drawsheets {

namespace {

bool hitHolds(const QRect& rect, QPoint point)
{
    // Rectangles drawn upwards (a printing canvas) are recorded with top below bottom.
    return !rect.isNull() && rect.normalized().contains(point);
}

}  // namespace

SheetHit HitTestSheet(const CSheetLayout& layout, const CMatchPlanData& d, QPoint point)
{
    SheetHit hit;
    for (int i = 0; i < layout.m_PosRects.size(); ++i) {
        if (!hitHolds(layout.m_PosRects[i], point))
            continue;
        const long id = layout.m_PartIDs.value(i);
        if (id != 0) {
            hit.kind = SheetHit::Participant;
            hit.id = id;
        }
        return hit;
    }
    for (int j = 0; j < layout.m_GameRects.size(); ++j) {
        if (!hitHolds(layout.m_GameRects[j], point))
            continue;
        const long id = layout.m_GameIDs.value(j);
        if (id != 0) {
            hit.kind = SheetHit::Game;
            hit.id = id;
        }
        return hit;
    }
    if (d.facts.m_PlayMode != kSwissPlan)
        return hit;
    for (int j = 0; j < layout.m_RowRects.size(); ++j) {
        if (!hitHolds(layout.m_RowRects[j], point))
            continue;
        // The cell names its opponent by position, not by slot index, so the slots are searched
        // for that position. Zero or less means no opponent, and a position found in no slot
        // leaves the hit at Nothing.
        const int opponent = d.facts.Cell(j).Opponent;
        if (opponent <= 0)
            return hit;
        for (int k = 0; k < d.facts.m_Slots.size(); ++k) {
            if (d.facts.m_Slots[k].Position != opponent)
                continue;
            hit.kind = SheetHit::Opponent;
            hit.name = d.facts.Slot(k).Name;
            hit.club = d.facts.Slot(k).PosText;
            break;
        }
        return hit;
    }
    return hit;
}

}  // namespace zor::drawsheets
