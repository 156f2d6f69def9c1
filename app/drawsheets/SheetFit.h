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

class CSheetFit
{
public:
    // The sheet alone (its extent, the fitting of every group or row), on a
    // page of its own: Layout() is what fitting gave.
    explicit CSheetFit(const CMatchPlanData& data) : m_d(data), m_page(m_ownPage), m_p(m_ownPage.Fitted(data)) {}
    // A page of it: the page's part and its layout are the page's.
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

    const CMatchPlanData& m_d;
    CSheetPage m_ownPage;
    CSheetPage& m_page;
    CMatchplanParam& m_p;  // the page's layout being fitted
};

}  // namespace zor::drawsheets
