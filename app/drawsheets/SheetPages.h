#pragma once
// Cutting a draw sheet into pages for printers and monitors: the page
// capacity, the page tables of elimination, double-elimination and Swiss
// sheets, and the number of group pages. Callers empty the page table before
// they build a new one. It writes only the sheet's layout for the device.

#include "drawsheets/MatchPlanData.h"

namespace zor::drawsheets {

class CSheetPages
{
public:
    explicit CSheetPages(CMatchPlanData& data) : m_d(data), m_layout(data.device) {}

    // The usable height (0: the page's); margins off on a monitor.
    int UsableHeight(int height) const;
    int UsableWidth(int width) const;

    // Positions and rounds per page in force for the page height.
    void SetPageCapacity(int height = 0);
    int PrepareKoPages(int positions, int height = 0);
    int PrepareDoubleKoPages(int positions, int height = 0);
    int BuildSwissPages(int width = 0, int height = 0);
    int GetGroupPageCount(int height = 0) const;

    int BuildKoPages(int count, int firstRound);
    int BuildDoubleKoPages(int count, int firstRound);
    int BuildLoserPages(int count, int firstColumn);

    bool IsRoundEmpty(int n, int round) const;
    bool IsFinalEmpty(int n) const;
    bool IsLoserRoundEmpty(int n, int column) const;

private:
    bool slotsEmpty(int first, int n) const;

    const CMatchPlanData& m_d;
    SheetDeviceLayout& m_layout;  // the page capacity and the page tables
};

}  // namespace zor::drawsheets
