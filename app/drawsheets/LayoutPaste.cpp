/*
 * Copies layout values member by member from one set to another, after a check that kind and
 * device go together. Margins, title and foot go over for every permitted pair, then a branch for
 * elimination or for group and Swiss sheets adds its own values. Values that only some kinds or
 * devices share have a narrower test around them. What is not listed keeps the target's value, so
 * a new layout member must be added here to be copied.
 */
#include "drawsheets/LayoutPaste.h"

namespace zor::drawsheets {

namespace {

using P = CMatchplanParam;

bool lpKo(int kind)
{
    return kind == P::kKo || kind == P::kDoubleKo;
}

bool lpGroups(int kind)
{
    return kind == P::kGroups || kind == P::kSwiss;
}

}  // namespace

bool CanPasteLayout(const CMatchplanParam& from, const CMatchplanParam& to)
{
    // Only printer or not matters here, so screen and monitor sets may exchange values.
    const bool printerFrom = from.m_device == P::kPrinter;
    const bool printerTo = to.m_device == P::kPrinter;
    if (printerFrom != printerTo)
        return false;
    return (lpKo(from.m_kind) && lpKo(to.m_kind)) || (lpGroups(from.m_kind) && lpGroups(to.m_kind));
}

bool PasteLayout(const CMatchplanParam& from, CMatchplanParam& to)
{
    if (!CanPasteLayout(from, to))
        return false;
    for (int P::*m : {&P::m_xLeftOfs, &P::m_xRightOfs, &P::m_yTopOfs, &P::m_yBottomOfs, &P::m_Truncate,
                      &P::m_yTitleHeight, &P::m_PageFit})
        to.*m = from.*m;
    to.m_Title = from.m_Title;
    to.m_Foot = from.m_Foot;
    if (lpKo(to.m_kind)) {
        for (int P::*m : {&P::m_ShowSets, &P::m_xWidth, &P::m_yHeight, &P::m_xNameOfs, &P::m_yNameOfs, &P::m_xNameWidth,
                          &P::m_yClubOfs, &P::m_yResultOfs, &P::m_yAddOfs, &P::m_xTableOfs})
            to.*m = from.*m;
        for (P::Font P::*f : {&P::m_Pos, &P::m_Name, &P::m_Club, &P::m_Result, &P::m_Table, &P::m_Add})
            to.*f = from.*f;
        // From m_Game only height and weight go over; the target keeps the rest of that font.
        if (from.m_kind == P::kDoubleKo && to.m_kind == P::kDoubleKo) {
            to.m_xPosOfs = from.m_xPosOfs;
            to.m_xGameOfs = from.m_xGameOfs;
            to.m_Game.height = from.m_Game.height;
            to.m_Game.weight = from.m_Game.weight;
        }
        // Page capacities need the very same device: monitor to monitor copies them, screen to
        // monitor leaves the target's.
        if (from.m_device == to.m_device && to.m_device != P::kDisplay) {
            to.m_PosPerPageFit = from.m_PosPerPageFit;
            to.m_RndPerPageFit = from.m_RndPerPageFit;
            to.m_PosPerPage1 = from.m_PosPerPage1;
            to.m_RndPerPage1 = from.m_RndPerPage1;
            if (to.m_device == P::kPrinter) {
                to.m_PosPerPage2 = from.m_PosPerPage2;
                to.m_RndPerPage2 = from.m_RndPerPage2;
            }
        }
    } else {
        // Both sets are groups or Swiss here, since CanPasteLayout refused mixed pairs.
        for (int P::*m : {&P::m_Center, &P::m_xWidth, &P::m_yHeight, &P::m_xPosOfs, &P::m_yPosOfs, &P::m_xNameOfs,
                          &P::m_yNameOfs, &P::m_xNameWidth, &P::m_yClubOfs, &P::m_xSetWidth, &P::m_xRankWidth})
            to.*m = from.*m;
        for (P::Font P::*f : {&P::m_Pos, &P::m_Name, &P::m_Club, &P::m_Result, &P::m_Set, &P::m_Table, &P::m_Rank,
                              &P::m_GrpHL, &P::m_SetHL})
            to.*f = from.*f;
        if (from.m_kind == P::kGroups && to.m_kind == P::kGroups) {
            to.m_GrpColMode = from.m_GrpColMode;
            to.m_GrpColPerPage = from.m_GrpColPerPage;
        }
    }
    return true;
}

}  // namespace zor::drawsheets
