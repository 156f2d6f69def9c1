#pragma once
// The extent of a whole draw sheet and the fitting of a sheet or a page into
// the room it has: stretching a small elimination sheet to a window,
// shrinking widths, heights and fonts of a page, and choosing how many
// groups stand side by side. Fits a page's layout (CSheetPage::fitted), begun
// from the sheet's parameters; the sheet's data is only read.

#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetPage.h"

#include <QList>
#include <QSize>

namespace zor::drawsheets {

// What a group page's columns beside the names need for their texts at their
// own size (sheet units, with the room kept clear at their lines); a column
// whose texts cannot be measured (table and start marks) needs its width.
struct GroupColumnNeeds
{
    int game = 0;  // a column of results, headed by a position's number
    int sum = 0;   // "Sätze" or "Spiele" and the sums below
    int rank = 0;  // "Rang" and the ranks
};

class CSheetFit
{
public:
    // The sheet alone (its extent, the fitting of every group or row), on a
    // page of its own: Layout() is what fitting gave.
    explicit CSheetFit(const CMatchPlanData& data) : m_d(data), m_page(m_ownPage), m_p(m_ownPage.Fitted(data)) {}
    // A page of it: the page's part, its layout and its columns' widths are the page's.
    CSheetFit(const CMatchPlanData& data, CSheetPage& page) : m_d(data), m_page(page), m_p(page.Fitted(data)) {}
    // Measures of a layout given (fitting then changes only the fit's own copy).
    CSheetFit(const CMatchPlanData& data, const CMatchplanParam& layout)
        : m_d(data), m_ownPage(pageWith(layout)), m_page(m_ownPage), m_p(*m_ownPage.fitted)
    {}
    CSheetFit(const CSheetFit&) = delete;
    CSheetFit& operator=(const CSheetFit&) = delete;

    // The layout in force after the fitting done so far.
    const CMatchplanParam& Layout() const { return m_p; }

    // The sheet's width and height for the loaded plan type, fitting the
    // layout where the plan type asks for it (on a monitor: to the page).
    QSize ComputeSheetExtent();
    // The room of the page (0: the sheet's page size); margins off on a monitor.
    int UsableWidth(int width = 0) const;
    int UsableHeight(int height = 0) const;

    void FitKoPage();
    // The columns of the page widened in their ratio to fill the page's
    // width when they take less of it (a page of the last rounds): names and
    // results use the room the page gives them.
    void WidenKoPage();
    void FitDoubleKoPage();
    // A sheet of the extent smaller than the window grows to it.
    void StretchKoSheet(QSize sheet);
    // 0, or -1 when the groups do not fit even at the fewest columns.
    int FitGroupsToPage(int width = 0, int height = 0);
    int FitGroupsToWindow();
    void FitSwissToPage(int height = 0);

    // Groups first..last (indexes), C = GrpColPerPage columns.
    QList<int> GetGroupColumnWidths(int first, int last) const;
    QList<int> GetGroupRowHeights(int first, int last) const;
    int GetGroupSheetWidth() const;
    int GetGroupSheetHeight() const;
    int GetSwissWidth() const;
    int GetSwissHeight() const;

    // Every vertical measure and every font height to percent.
    void ShrinkHeights(int percent);

    // The printed page part (the page's groups, elimination or double-elimination part)
    // gives its name column the room its names need (need: the widest name or
    // club with its offsets) before any of them is set smaller: the room the
    // page leaves beside the sheet (a group sheet's shared among the groups
    // side by side) and, on an elimination page, room of the later columns,
    // each keeping at least two thirds of its width and what its own texts
    // need at the floor (later, by column). A double-elimination page's later
    // columns share one width and keep whatever of their needs it holds. A
    // single-elimination page's columns (the page's laterWidths) share the page so
    // that first every column holds its texts at the floor (the name column's
    // at needAtFloor, ahead of the others), then the name column its names at
    // their own size. The name column never gets narrower; the page's width
    // is not exceeded.
    void WidenNameColumn(int need, const QList<QList<int>>& later = {}, int needAtFloor = 0);
    // A group page's name column takes, after the room the page leaves, the
    // room its game, sum and rank columns can spare down to what their texts
    // need (others): a group keeps its width, only its columns' share changes.
    void WidenGroupNameColumn(int need, const GroupColumnNeeds& others);

private:
    static CSheetPage pageWith(const CMatchplanParam& layout)
    {
        CSheetPage page;
        page.fitted = layout;
        return page;
    }
    int columns() const;
    // Steps shared by the page and the window: the column count in its
    // range, then widths cut by up to a tenth; -1 when nothing fits.
    int fitGroupColumns(int width, int height, bool margins, int& lowest);
    // The width the page part takes, how many name columns stand side by side
    // in it and how many later columns of the bracket could give room.
    void pageWidths(int& used, int& nameColumns, int& later) const;
    // The double-elimination page part shows a name column (the first round, or it repeated beside the losers).
    bool doubleKoNameColumn() const;
    // A single-elimination page's columns sharing the page (WidenNameColumn).
    void shareKoColumns(int need, const QList<QList<int>>& later, int needAtFloor, int spare, int count);

    const CMatchPlanData& m_d;
    CSheetPage m_ownPage;
    CSheetPage& m_page;
    CMatchplanParam& m_p;  // the page's layout being fitted
};

}  // namespace zor::drawsheets
