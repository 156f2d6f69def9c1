/*
 * Keeps the state of a print preview: the leftmost page shown, how many pages stand side by side,
 * and the zoom step. Changes to the page count, the two-page switch and zooming out end in clamp,
 * which keeps the current page in range.
 */
#include "printing/PreviewNavigator.h"

#include <algorithm>

namespace zor::printing {

CPreviewNavigator::CPreviewNavigator(int pages, bool onePageOnly) : m_pages(pages), m_onePageOnly(onePageOnly)
{
    clamp();
}

void CPreviewNavigator::SetPageCount(int pages)
{
    m_pages = pages;
    clamp();
}

void CPreviewNavigator::clamp()
{
    if (m_shown > 1 && m_pages < 2)
        m_shown = 1;
    // Five pages shown in twos allow 4 as the last start. The inner maximum keeps the upper bound
    // at 1 even without pages, as std::clamp needs.
    m_current = std::clamp(m_current, 1, std::max(1, m_pages - PagesShown() + 1));
}

void CPreviewNavigator::First()
{
    m_current = 1;
}

void CPreviewNavigator::Last()
{
    m_current = std::max(1, m_pages - PagesShown() + 1);
}

void CPreviewNavigator::Next()
{
    if (CanNext())
        ++m_current;
}

void CPreviewNavigator::Previous()
{
    if (CanPrevious())
        --m_current;
}

void CPreviewNavigator::ToggleTwoPages()
{
    if (!TwoPagesEnabled())
        return;
    // At the last page the two-page view starts one page earlier, so that
    // the last page stays in sight.
    if (m_shown == 1 && m_current == m_pages && m_current > 1)
        --m_current;
    m_shown = m_shown == 1 ? 2 : 1;
    clamp();
}

void CPreviewNavigator::ZoomIn()
{
    if (m_zoom != ZoomedIn)
        m_zoom = Zoom(m_zoom + 1);
}

void CPreviewNavigator::ZoomOut()
{
    if (m_zoom == ZoomMiddle && m_current == m_pages && m_current > 1 && m_shown == 2)
        --m_current;
    if (m_zoom != ZoomedOut)
        m_zoom = Zoom(m_zoom - 1);
    // Fully zoomed out, PagesShown may rise from 1 to 2, which lowers the last allowed start.
    clamp();
}

bool CPreviewNavigator::TwoPagesEnabled() const
{
    return !m_onePageOnly && m_zoom == ZoomedOut && (m_pages >= 2 || m_shown >= 2);
}

}  // namespace zor::printing
