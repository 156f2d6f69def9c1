#pragma once
// The group draw sheet: every group of the page as a cross table (a row per
// position with number, name and club, a column per position with the
// results, two sum columns and the rank) and, on request, the group's games
// listed below it. Taken-over results are grey; an open game shows its
// table mark or, failing that, its planned start. Screen, monitor and paper
// draw with the same code; on screen and monitor the hit rectangles are
// written, through which the interactive view finds what was clicked.

#include "drawsheets/TableSheetPainter.h"

#include <QList>

namespace zor::drawsheets {

class CGroupSheetPainter : public CTableSheetPainter
{
public:
    using CTableSheetPainter::CTableSheetPainter;

    // Screen: all groups; monitor (m_bFitToWindow): the groups of page
    // Page().monitorPage; printing canvas: the groups of Page() at the origin the
    // caller set. Title and origin on screen and monitor only.
    void DrawGroupPlan(const QString& title);

    // The groups of a monitor page: rows of groups that fit the page height
    // with the margins, title and foot; a row taller than the page stands
    // alone. The page with its first and last group.
    static CSheetPage MonitorPage(const CMatchPlanData& data, const CMatchplanParam& layout, int page);
    static CSheetPage MonitorPage(const CMatchPlanData& data, int page)
    {
        return MonitorPage(data, data.device.m_Param, page);
    }

    // One drawn row of a group: its row slot and the position whose cells
    // it shows.
    struct GroupRow
    {
        int slot = 0;
        int position = 0;
        bool operator==(const GroupRow&) const = default;
    };
    // The rows of group index g as drawn. An empty slot (a withdrawn entry)
    // shows a position no entry of the group holds, so it never reads
    // another row's cells; rows by position stay in position order.
    static QList<GroupRow> GroupRows(const CMatchPlanData& data, int g);

    // Width of the grid of groups first..last (C columns).
    int GridWidth(int first, int last);
    // Whether the game lists are drawn: asked for, and the largest group
    // within the limit.
    bool ShowsGameList() const;

private:
    void resetHitTables();
    void drawGroup(int g, int x0, int y0, int columnWidth);
    void drawGroupHeader(int g, int n, int x0, int y0, int width);
    void drawGroupRow(int g, int n, const GroupRow& row, int x0, int y, int width);
    void drawGameList(int g, int x0, int top, int columnWidth);
};

}  // namespace zor::drawsheets
