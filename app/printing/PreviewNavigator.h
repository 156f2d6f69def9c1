#pragma once
// Paging in the print preview: the current page, one or two pages shown,
// the zoom step, and the tool bar's rules for first and last page, the
// one/two-page switch and zooming out at the end of the printout.

namespace zor::printing {

class CPreviewNavigator
{
public:
    enum Zoom { ZoomedOut = 0, ZoomMiddle = 1, ZoomedIn = 2 };

    // onePageOnly: the printout is shown a page at a time (no two-page view).
    explicit CPreviewNavigator(int pages = 0, bool onePageOnly = false);

    void SetPageCount(int pages);
    void First();
    void Last();
    void Next();
    void Previous();
    void ToggleTwoPages();
    void ZoomIn();
    void ZoomOut();

    int CurrentPage() const { return m_current; }
    int PageCount() const { return m_pages; }
    // Pages side by side now (1 while zoomed in).
    int PagesShown() const { return m_zoom == ZoomedOut ? m_shown : 1; }
    Zoom ZoomState() const { return m_zoom; }
    bool CanNext() const { return m_current + PagesShown() - 1 < m_pages; }
    bool CanPrevious() const { return m_current > 1; }
    bool CanZoomIn() const { return m_zoom != ZoomedIn; }
    bool CanZoomOut() const { return m_zoom != ZoomedOut; }
    // The switch offers two pages (true) or one page (false).
    // The one-page-only preview always shows the one-page face.
    bool OffersTwoPages() const { return !m_onePageOnly && m_shown == 1; }
    bool TwoPagesEnabled() const;
    // A printout of one page prints at once, without the print dialog.
    bool PrintsDirectly() const { return m_pages == 1; }

private:
    void clamp();

    int m_pages = 0;
    int m_current = 1;
    int m_shown = 1;  // pages shown when zoomed out
    Zoom m_zoom = ZoomedOut;
    bool m_onePageOnly = false;
};

}  // namespace zor::printing
