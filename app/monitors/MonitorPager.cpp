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
    const int sheets = m_source.SheetCount();
    if (sheets == 0 || m_index < 0 || m_index >= sheets)
        m_index = sheets == 0 ? 0 : std::clamp(m_index, 0, sheets - 1);
    m_pageCount = std::max(m_source.LoadSheet(sheets == 0 ? -1 : m_index), 1);
    m_page = page >= m_pageCount ? 0 : page < 0 ? m_pageCount - 1 : page;
    m_mode = Sheets;
    m_source.Redraw();
    if (automatic)
        m_timer = true;
}

void CMonitorPager::ShowPairings(int page, bool automatic)
{
    const int comps = m_source.CompetitionCount();
    if (comps == 0 || m_index < 0 || m_index >= comps)
        m_index = comps == 0 ? 0 : std::clamp(m_index, 0, comps - 1);
    m_pageCount = std::max(m_source.LoadPairings(comps == 0 ? -1 : m_index), 1);
    m_page = page >= m_pageCount ? 0 : page < 0 ? m_pageCount - 1 : page;
    m_mode = Pairings;
    m_source.Redraw();
    if (automatic)
        m_timer = true;
}

void CMonitorPager::StartShowing(bool resetMode)
{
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
        if (m_page + 1 < m_pageCount) {
            ++m_page;
            m_source.Redraw();
            if (automatic)
                m_timer = true;
            return;
        }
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

    if (m_page + 1 < m_pageCount) {
        ++m_page;
        m_source.Redraw();
        if (automatic)
            m_timer = true;
        return;
    }
    if (automatic)
        m_timer = false;
    ++m_index;
    if (m_index >= m_source.SheetCount()) {
        m_index = 0;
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
    if (m_page > 0) {
        --m_page;
        m_source.Redraw();
        if (automatic)
            m_timer = true;
        return;
    }
    if (automatic)
        m_timer = false;
    --m_index;
    if (m_mode == Sheets) {
        if (m_index >= 0) {
            ShowSheet(-1, automatic);
        } else if (ShowsPairings()) {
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
