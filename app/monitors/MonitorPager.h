#pragma once
// The page cycle of the monitor view: all pages of all sheets, then all
// pages of the pairings of every competition, as the show flags allow, then
// the lists are read again (when only running competitions are shown or the
// competitions follow a selection mode) and the cycle starts over. Next and
// previous page step by hand or automatically; automatic steps leave the
// paging timer running.

#include "monitors/MonitorPageSource.h"

class CMonitorPager
{
public:
    enum Mode { NotStarted = 0, Sheets = 1, Pairings = 2 };

    explicit CMonitorPager(IMonitorPageSource& source) : m_source(source) {}

    void SetShowFlags(int flags) { m_show = flags; }
    void SetSelectMode(int mode) { m_select = mode; }
    int ShowFlags() const { return m_show; }

    // The start after opening or after new settings: sheets when shown, else pairings, from the current page.
    void StartShowing(bool resetMode);
    void Next(bool automatic);
    void Previous(bool automatic);
    // Back to the first page of the first sheet or competition.
    void Reset();

    Mode CurrentMode() const { return m_mode; }
    int Index() const { return m_index; }
    int Page() const { return m_page; }
    int PageCount() const { return m_pageCount; }
    bool TimerRunning() const { return m_timer; }
    void StopTimer() { m_timer = false; }

    void ShowSheet(int page, bool automatic);
    void ShowPairings(int page, bool automatic);

private:
    // Loads the current sheet or competition's pairings (the index kept in range) and shows page.
    void show(Mode mode, int page, bool automatic);
    // The next or previous page of what is shown; false at its end.
    bool turnPage(int step, bool automatic);
    bool ShowsSheets() const;
    bool ShowsPairings() const;
    bool RebuildsAtEnd() const;

    IMonitorPageSource& m_source;
    int m_show = 1;
    int m_select = -1;
    Mode m_mode = NotStarted;
    int m_index = 0;
    int m_page = 0;
    int m_pageCount = 0;
    bool m_timer = false;
};
