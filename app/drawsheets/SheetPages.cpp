#include "drawsheets/SheetPages.h"

#include "drawsheets/SheetFit.h"

#include <algorithm>
#include <cmath>

namespace zor::drawsheets {

int CSheetPages::UsableHeight(int height) const
{
    int h = height ? height : m_d.device.m_PageHeight;
    if (m_d.device.m_bFitToWindow)
        h -= m_d.device.m_Param.m_yTopOfs + m_d.device.m_Param.m_yBottomOfs;
    return h;
}

int CSheetPages::UsableWidth(int width) const
{
    int w = width ? width : m_d.device.m_PageWidth;
    if (m_d.device.m_bFitToWindow)
        w -= m_d.device.m_Param.m_xLeftOfs + m_d.device.m_Param.m_xRightOfs;
    return w;
}

void CSheetPages::SetPageCapacity(int height)
{
    CMatchplanParam& p = m_layout.m_Param;
    const int h = UsableHeight(height);
    if (p.m_PosPerPageFit) {
        // A row height of 0 would divide by zero: no rows fit then.
        const int n = p.m_yHeight > 0 ? (h - p.m_yFootHeight - p.m_yTitleHeight) / p.m_yHeight : 0;
        p.m_curPosPerPage = n < 4 ? 2 : n < 7 ? 4 : n < 14 ? 8 : n < 28 ? 16 : n < 56 ? 32 : 64;
    } else {
        p.m_curPosPerPage = m_d.device.m_Orientation == 1 ? p.m_PosPerPage2 : p.m_PosPerPage1;
    }
    if (p.m_RndPerPageFit)
        p.m_curRndPerPage =
            std::max(int(std::log(double(std::max(p.m_curPosPerPage, 1))) / std::log(2.0) + 0.1) + 1, 2);
    else
        p.m_curRndPerPage = m_d.device.m_Orientation == 1 ? p.m_RndPerPage2 : p.m_RndPerPage1;
    // Stored sets may hold 0 (or less): a page holds at least one pair and one round.
    p.m_curPosPerPage = std::max(p.m_curPosPerPage, 2);
    p.m_curRndPerPage = std::max(p.m_curRndPerPage, 1);
}

int CSheetPages::PrepareKoPages(int positions, int height)
{
    SetPageCapacity(height);
    return BuildKoPages(positions, 0);
}

int CSheetPages::BuildKoPages(int count, int a)
{
    CMatchplanParam& p = m_layout.m_Param;
    const int R = m_d.facts.m_RoundCnt;
    if (m_d.choices.m_SkipEmptyPages && a > 0 && IsRoundEmpty(count, a))
        return 0;
    int b = p.m_curPosPerPage;
    const int pages = std::max(count / b, 1);
    if (count < b)
        b = count;
    int e = std::min(R, a + p.m_curRndPerPage - 1);
    if (a + p.m_curRndPerPage - 1 >= R && pages > 1) {
        // The final's and the winner's columns get a last page of their own.
        p.m_curRndPerPage = R;
        e = R - 1;
    }
    for (int i = 0; i < pages; ++i)
        m_layout.m_KoPages.append(KoPrint{a, e, i * b, b});
    if (e >= R)
        return pages;
    // The next block repeats column e so that the bracket goes on from the
    // winners of this one; with one round per page it starts one further.
    const int next = std::max(e, a + 1);
    for (int k = a; k < next; ++k)
        count /= 2;
    return pages + BuildKoPages(count, next);
}

int CSheetPages::PrepareDoubleKoPages(int positions, int height)
{
    SetPageCapacity(height);
    const int winners = BuildDoubleKoPages(positions, 0);
    return winners + BuildLoserPages(positions, 0);
}

int CSheetPages::BuildDoubleKoPages(int count, int a)
{
    CMatchplanParam& p = m_layout.m_Param;
    const int R = m_d.facts.m_RoundCnt;
    if (m_d.choices.m_SkipEmptyPages && IsRoundEmpty(count, a))
        return 0;
    int b = p.m_curPosPerPage;
    const int pages = std::max(count / b, 1);
    if (count < b)
        b = count;
    const int d = std::min(a + p.m_curRndPerPage - 1, R - 1);
    if (d == R - 1 && pages > 1)
        p.m_curRndPerPage = R;
    for (int i = 0; i < pages; ++i) {
        DoubleKoPrint page;
        page.FirstRound = a;
        page.LastRound = d;
        page.FirstPos = i * b;
        page.PosCount = b;
        m_layout.m_DoubleKoPages.append(page);
    }
    if (d < R - 1) {
        const int next = std::max(d, a + 1);
        for (int k = a; k < next; ++k)
            count /= 2;
        return pages + BuildDoubleKoPages(count, next);
    }
    // The winners' final is reached: finals on the last page when they fit.
    const int f = std::min(p.m_curRndPerPage - (d - a + 1) - 1, 2);
    m_layout.m_DoubleKoPages.last().FirstFinal = 0;
    m_layout.m_DoubleKoPages.last().LastFinal = f;
    const int o = m_d.facts.m_bSecondFinal ? 2 : 1;
    if (f >= o)
        return pages;
    const bool empty = f >= 0 ? IsFinalEmpty(f) : IsRoundEmpty(2, d);
    if (m_d.choices.m_SkipEmptyPages && empty)
        return pages;
    // One more page for the finals: with a finals column on the last page it starts at that final
    // and shows no winners' column, else with the last main round and its winner.
    DoubleKoPrint finals;
    finals.FirstRound = f >= 0 ? R + 1 : R - 1;
    finals.LastRound = R;
    finals.FirstPos = 0;
    finals.PosCount = 2;
    finals.FirstFinal = std::max(f, 0);
    finals.LastFinal = o;
    m_layout.m_DoubleKoPages.append(finals);
    return pages + 1;
}

int CSheetPages::BuildLoserPages(int count, int a)
{
    CMatchplanParam& p = m_layout.m_Param;
    const int L = m_d.facts.m_LoserRoundCnt;
    if (m_d.choices.m_SkipEmptyPages && IsLoserRoundEmpty(count, a))
        return 0;
    int b = p.m_curPosPerPage;
    int pages = count / b;
    if (pages == 0 && L > 0)
        pages = 1;
    if (count < b)
        b = count;
    int c = a + p.m_curRndPerPage - 1;
    if (a == 0)
        --c;
    // One round a page would end the first block before it began.
    c = std::min(std::max(c, a), L);
    for (int i = 0; i < pages; ++i) {
        DoubleKoPrint page;
        page.FirstLoserRound = a;
        page.LastLoserRound = c;
        page.FirstLoserPos = i * b;
        page.LoserPosCount = b;
        m_layout.m_DoubleKoPages.append(page);
    }
    if (c >= L)
        return pages;
    // With two rounds per page the first block ends where it began: go on
    // one column further instead of starting the same block again.
    const int next = std::max(c, a + 1);
    for (int k = a == 0 ? 0 : a + 1; k <= next; ++k)
        if (k % 2 == 0)
            count /= 2;
    return pages + BuildLoserPages(count, next);
}

bool CSheetPages::slotsEmpty(int first, int n) const
{
    for (int i = first; i < first + n; ++i)
        if (i >= 0 && i < m_d.facts.m_Slots.size() && m_d.facts.m_Slots[i].PartID != 0)
            return false;
    return true;
}

bool CSheetPages::IsRoundEmpty(int n, int r) const
{
    const int F = m_d.facts.m_FieldSize;
    int first = 0;
    for (int j = 0; j < r; ++j)
        first += F >> j;
    return slotsEmpty(first, n);
}

bool CSheetPages::IsFinalEmpty(int n) const
{
    const int F = m_d.facts.m_FieldSize;
    if (n == 0)
        return slotsEmpty(2 * F - 2, 1) && slotsEmpty(4 * F - 4, 1);
    return slotsEmpty(4 * F - 4 + 2 * n - 1, 2);
}

bool CSheetPages::IsLoserRoundEmpty(int n, int r) const
{
    const int F = m_d.facts.m_FieldSize;
    int first = 2 * F - 1;
    int c = 2;
    for (int j = 0; j < r; ++j) {
        first += F / c;
        if (j % 2 == 1)
            c *= 2;
    }
    if (!slotsEmpty(first, n))
        return false;
    if (m_d.facts.m_bPlacementGames && m_d.facts.m_LoserRoundCnt == r + 1)
        return slotsEmpty(4 * F, 4);
    return true;
}

int CSheetPages::BuildSwissPages(int width, int height)
{
    const CMatchplanParam& p = m_d.device.m_Param;
    const int W = UsableWidth(width);
    const int H = UsableHeight(height);
    const int rows = int(m_d.facts.m_Slots.size());
    const int R = m_d.facts.m_RoundCnt;

    QList<std::pair<int, int>> rowBlocks;
    int start = 0;
    int h = p.m_yTitleHeight + p.m_yHeight + p.m_yFootHeight;
    for (int i = 0; i < rows; ++i) {
        h += p.m_yHeight;
        // A row that fits on no page stays on its own page rather than making empty ones.
        if (h > H && i > start) {
            rowBlocks.append({start, i});
            start = i;
            h = p.m_yFootHeight + 2 * p.m_yHeight + p.m_yTitleHeight;
        }
    }
    rowBlocks.append({start, rows});

    QList<std::pair<int, int>> columnBlocks;
    start = 0;
    int w = p.m_xRankWidth + 2 * p.m_xSetWidth + p.m_xNameWidth;
    for (int r = 0; r < R; ++r) {
        w += 2 * p.m_xWidth;
        if (w > W && r > start) {
            columnBlocks.append({start, r});
            start = r;
            w = p.m_xRankWidth + 2 * (p.m_xWidth + p.m_xSetWidth) + p.m_xNameWidth;
        }
    }
    columnBlocks.append({start, R});

    int pages = 0;
    for (const auto& c : columnBlocks)
        for (const auto& r : rowBlocks) {
            m_layout.m_KoPages.append(KoPrint{c.first, c.second, r.first, r.second});
            ++pages;
        }
    return pages;
}

int CSheetPages::GetGroupPageCount(int height) const
{
    const CMatchplanParam& p = m_d.device.m_Param;
    const int H = height ? height : m_d.device.m_PageHeight;
    const QList<int> rowHeights = CSheetFit(m_d).GetGroupRowHeights(0, int(m_d.facts.m_GroupSizes.size()) - 1);
    int pages = 1;
    int h = p.m_yTitleHeight + p.m_yFootHeight;
    bool first = true;
    for (int rowHeight : rowHeights) {
        h += p.m_yHeight + rowHeight;
        if (h > H && !first) {
            ++pages;
            h = rowHeight + p.m_yHeight + p.m_yTitleHeight + p.m_yFootHeight;
        }
        first = false;
    }
    return std::min(pages, std::max(m_d.facts.m_GroupCnt, 1));
}

}  // namespace zor::drawsheets
