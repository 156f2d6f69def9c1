/*
 * Steps through the pages of sheets and pairings with three values: the mode, the index within
 * that mode's list and the page. Next and Previous first try turnPage, which stays within the
 * loaded item; at its end they move the index, change mode if the flags allow it, and load through
 * show. The view behind IMonitorPageSource does the loading and drawing.
 */
#include "monitors/MonitorPager.h"

#include "monitors/MonitorMessages.h"

#include <algorithm>

using namespace zor::monitors;

bool CMonitorPager::ShowsSheets() const
{
    return (m_show & kShowSheets) != 0;
}

bool CMonitorPager::ShowsPairings() const
{
    return (m_show & kShowPairings) != 0;
}

bool CMonitorPager::RebuildsAtEnd() const
{
    return (m_show & kOnlyRunning) != 0 || m_select >= 0;
}

void CMonitorPager::Reset()
{
    m_index = 0;
    m_page = 0;
}

void CMonitorPager::ShowSheet(int page, bool automatic)
{
    show(Sheets, page, automatic);
}

void CMonitorPager::ShowPairings(int page, bool automatic)
{
    show(Pairings, page, automatic);
}

// Loading comes before the page is settled, because only the load tells the page count. With 3
// pages, page 3 becomes 0 and -1 becomes 2, which is how Previous asks for the last page. An empty
// list loads index -1 while m_index stays 0.
void CMonitorPager::show(Mode mode, int page, bool automatic)
{
    const bool sheets = mode == Sheets;
    const int count = sheets ? m_source.SheetCount() : m_source.CompetitionCount();
    m_index = count == 0 ? 0 : std::clamp(m_index, 0, count - 1);
    const int index = count == 0 ? -1 : m_index;
    m_pageCount = std::max(sheets ? m_source.LoadSheet(index) : m_source.LoadPairings(index), 1);
    m_page = page >= m_pageCount ? 0 : page < 0 ? m_pageCount - 1 : page;
    m_mode = mode;
    m_source.Redraw();
    if (automatic)
        m_timer = true;
}

// Moves only within the pages already counted and loads nothing; on false the state is unchanged.
bool CMonitorPager::turnPage(int step, bool automatic)
{
    const int page = m_page + step;
    if (page < 0 || page >= m_pageCount)
        return false;
    m_page = page;
    m_source.Redraw();
    if (automatic)
        m_timer = true;
    return true;
}

void CMonitorPager::StartShowing(bool resetMode)
{
    // With neither flag set the mode falls back to sheets.
    if (resetMode || m_mode == NotStarted)
        m_mode = ShowsSheets() ? Sheets : ShowsPairings() ? Pairings : Sheets;
    if (m_mode == Pairings) {
        ShowPairings(m_page, true);
        return;
    }
    if (m_index >= m_source.SheetCount())
        m_index = 0;
    ShowSheet(m_page, true);
}

void CMonitorPager::Next(bool automatic)
{
    if (m_mode == Pairings) {
        if (turnPage(1, automatic))
            return;
        // Off while the next item is loaded or the lists are rebuilt; show turns it on again for
        // an automatic step.
        if (automatic)
            m_timer = false;
        ++m_index;
        if (m_index < m_source.CompetitionCount()) {
            ShowPairings(0, automatic);
            return;
        }
        m_index = 0;
        if (RebuildsAtEnd())
            m_source.RebuildLists();
        if (ShowsSheets())
            ShowSheet(0, automatic);
        else
            ShowPairings(0, automatic);
        return;
    }

    if (turnPage(1, automatic))
        return;
    if (automatic)
        m_timer = false;
    ++m_index;
    if (m_index >= m_source.SheetCount()) {
        m_index = 0;
        // When pairings follow, the lists are not rebuilt here but after the last competition, so
        // once per cycle.
        if (ShowsPairings()) {
            ShowPairings(0, automatic);
            return;
        }
        if (RebuildsAtEnd())
            m_source.RebuildLists();
    }
    ShowSheet(0, automatic);
}

void CMonitorPager::Previous(bool automatic)
{
    if (m_mode == NotStarted)
        return;
    if (turnPage(-1, automatic))
        return;
    if (automatic)
        m_timer = false;
    --m_index;
    if (m_mode == Sheets) {
        if (m_index >= 0) {
            ShowSheet(-1, automatic);
        } else if (ShowsPairings()) {
            // An empty list would give -1, so the index is held at 0.
            m_index = std::max(m_source.CompetitionCount() - 1, 0);
            ShowPairings(-1, automatic);
        } else {
            m_index = std::max(m_source.SheetCount() - 1, 0);
            ShowSheet(-1, automatic);
        }
        return;
    }
    if (m_index >= 0) {
        ShowPairings(-1, automatic);
    } else if (ShowsSheets()) {
        m_index = std::max(m_source.SheetCount() - 1, 0);
        ShowSheet(-1, automatic);
    } else {
        m_index = std::max(m_source.CompetitionCount() - 1, 0);
        ShowPairings(-1, automatic);
    }
}
