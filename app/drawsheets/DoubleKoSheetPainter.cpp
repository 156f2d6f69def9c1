/*
 * Draws a double-elimination bracket, as a whole on the screen or as the part chosen for a printed
 * or monitor page. Draw settles the page and the row height first, then paints the main bracket,
 * the finals and the losers' bracket, in that order because each later part uses coordinates the
 * earlier ones return. Slots and game cells are found by arithmetic that must match the order in
 * which the loader filled them. The main bracket grows to the right and the losers' bracket to the
 * left. While drawing, the hit rectangles of positions and games are recorded under the same
 * indexes.
 */
#include "drawsheets/DoubleKoSheetPainter.h"

#include "drawsheets/BracketTexts.h"
#include "drawsheets/SheetDrawing.h"
#include "drawsheets/SheetFit.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetLayout.h"
#include "drawsheets/SheetPages.h"
#include "port/StringTable.h"
#include "strings/Sprintf.h"
#include "stringids/drawsheets.h"
#include "stringids/drawsheets-ko.h"
#include "stringids/tournament.h"

#include <algorithm>
#include <climits>

namespace zor::drawsheets {

using zor::canvas::HAlign;
using zor::canvas::VAlign;

namespace {

// An index outside the list is ignored, so the callers need no range check.
void dkoSetRect(QList<QRect>& rects, int index, const QRect& rect)
{
    if (index >= 0 && index < rects.size())
        rects[index] = rect;
}

class DoubleKoPainter
{
public:
    explicit DoubleKoPainter(CSheetDrawing& sheet)
        : m_s(sheet), m_d(sheet.Data()), m_sheetPage(sheet.Page()), m_p(sheet.Param()), m_f(sheet.Fonts()), m_t(sheet),
          m_F(m_d.facts.m_FieldSize), m_R(m_d.facts.m_RoundCnt), m_L(m_d.facts.m_LoserRoundCnt)
    {}

    void Draw(const QString& title);

private:
    // First slot of main column r, counted from 0. F = 8 gives 0, 8, 12 and 14, the last being the
    // bracket's winner.
    int mainStart(int r) const
    {
        int start = 0;
        for (int i = 0; i < r; ++i)
            start += m_F >> i;
        return start;
    }
    // Positions in loser column t, counted from 0. Columns come in pairs of equal size, because
    // the winners of an even column meet as many newcomers from the main bracket: F = 8 gives 4,
    // 4, 2, 2, 1.
    int loserCount(int t) const { return m_F >> (t / 2 + 1); }
    // The loser slots follow the 2F - 1 main slots: F = 8 gives 15, 19, 23, 25, 27.
    int loserStart(int t) const
    {
        int start = 2 * m_F - 1;
        for (int u = 0; u < t; ++u)
            start += loserCount(u);
        return start;
    }
    QString nameOf(int slot) const { return m_d.facts.Slot(slot).Name; }

    // A position: line, name and below it the club (first round) or the
    // result; the y below the result, y itself without one.
    int position(int slot, int left, int width, int y, int offset, bool club, bool result);
    // A label in the Add font at yAddOfs below `under` in the column from
    // left over width (opaque: on white over the width); the y below it.
    int labelBelow(int left, int width, int under, const QString& text, bool opaque = false);
    // The start time is tried only when no table mark was drawn.
    void marks(int form, int game, int x, int y)
    {
        if (!m_s.DrawTableMark(form, m_d.facts.Cell(game).Table, x, y))
            m_s.DrawStartMark(form, m_d.facts.Cell(game).StartTime, x, y);
    }

    void mainBracket(bool paged, int& x, int& y, int& B, int& P);
    void finals(bool paged, int x, int y, int B, int P, int s);
    void loserBracket(bool paged, int B);
    // Runs the loser columns; with draw false it only finds the lowest position.
    int loserColumns(bool draw, int x, int y, int s, int count, int firstPos, int B);
    // The first main round at the right of a printed losers' page, its
    // first position at y, s rows between positions.
    void repeatedFirstRound(int x, int y, int s);
    void placementGames(int x, int firstYOfColumn);

    CSheetDrawing& m_s;
    const CMatchPlanData& m_d;
    CSheetPage& m_sheetPage;  // the page laid out, chosen here on the screen and a monitor
    const CMatchplanParam& m_p;
    CSheetFonts& m_f;
    CBracketTexts m_t;
    const int m_F, m_R, m_L;
    int m_h = 0;           // the row height, once the page is fitted
    int m_labelBlock = 0;  // a label with its offset below a line
    DoubleKoPrint m_page;
    // Height of a name block; a loser column shows results and game labels only where the
    // positions of a game stand at least this far apart.
    int m_M = 0;
    // The row spacing after the last main column, handed on to the finals.
    int m_mainS = 1;
    int m_placementRoom = 0;  // V: the room the placement games need, 0 without them
    int m_placementX = 0;     // left edge of loser column L - 1
    int m_placementY = -1;    // y of the first position of loser column L - 1
};

// With club set, PosText is taken as the club and no result is drawn, so the returned y is the
// line itself. Otherwise the next label can be placed below the returned y without covering the
// result.
int DoubleKoPainter::position(int slot, int left, int width, int y, int offset, bool club, bool result)
{
    m_t.NameLine(slot, left, y, width, offset);
    if (club)
        m_t.ClubLine(left + offset, y, m_d.facts.Slot(slot).PosText, width - offset);
    if (club || !result)
        return y;
    const int height = m_t.ResultLine(slot, left + offset, y, width - offset);
    return height > 0 ? y + m_p.m_yResultOfs + height : y;
}

int DoubleKoPainter::labelBelow(int left, int width, int under, const QString& text, bool opaque)
{
    const int top = under + m_p.m_yAddOfs;
    if (opaque)
        m_s.Fill(left, top, left + width, top + m_s.Height(m_f.Add, text), zor::canvas::kWhite);
    return top + m_t.AddLine(left + m_p.m_xNameOfs, top, text, width - m_p.m_xNameOfs);
}

void DoubleKoPainter::Draw(const QString& title)
{
    const bool printing = m_s.Printing();
    const bool monitor = !printing && m_d.device.m_bFitToWindow;
    // Each range ends at -1, before its start, so none of the three parts is drawn. A monitor page
    // number outside the list gets this and ends in the "not drawn" text.
    const DoubleKoPrint empty{0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0};
    if (monitor) {
        const int shown = m_sheetPage.monitorPage;
        m_sheetPage.doubleKo =
            shown >= 0 && shown < m_d.device.m_DoubleKoPages.size() ? m_d.device.m_DoubleKoPages[shown] : empty;
        CSheetFit(m_d, m_sheetPage).FitDoubleKoPage();
    } else if (!printing) {
        // The whole bracket: main rounds 0 to R - 1, loser columns 0 to L and all finals. The main
        // winner's slot is left to finals(), so round R is not in the range.
        m_sheetPage.doubleKo = DoubleKoPrint{0, m_R - 1, 0, m_F, 0, m_L, 0, m_F, 0, 2, 0, 0};
    } else if (m_p.m_PageFit) {
        CSheetFit(m_d, m_sheetPage).FitDoubleKoPage();
    }
    // Row height and page are read only now, after the fitting above.
    m_h = m_p.m_yHeight;
    m_page = m_sheetPage.doubleKo;
    m_sheetPage.ko = KoPrint{m_page.FirstRound, m_page.LastRound, m_page.FirstPos, m_page.PosCount};

    if (!printing) {
        // On the full screen sheet the title is centred over the first main column, which has L +
        // 1 loser columns to its left.
        const int centre = m_F > 0 && !monitor ? (m_L + 1) * m_p.m_xWidth + m_p.m_xNameWidth / 2 + m_p.m_xLeftOfs
                                               : m_d.device.m_PageWidth / 2;
        m_s.DrawTitle(title, centre, m_p.m_yTopOfs);
        if (m_F == 0 || !m_d.facts.m_HasStatus ||
            (m_page.LastRound < 0 && m_page.LastLoserRound < 0 && m_page.LastFinal < 0)) {
            m_s.DrawNotDrawn(centre, m_p.m_yTopOfs + m_p.m_yTitleHeight);
            return;
        }
        // Loser columns are drawn at negative x on the full screen sheet, so the origin moves
        // right by their L + 1 widths. A monitor page starts at its left margin.
        m_s.SetOrigin(monitor ? m_p.m_xLeftOfs : (m_L + 1) * m_p.m_xWidth + m_p.m_xLeftOfs,
                      m_p.m_yTopOfs + m_p.m_yTitleHeight);
    } else if (m_F == 0 || !m_d.facts.m_HasStatus) {
        return;
    }
    // Both heights have to be set before loserBracket, which measures with them.
    m_M = m_s.GetNameBlockHeight();
    m_labelBlock = m_s.Height(m_f.Add, QStringLiteral("Xg")) + m_p.m_yAddOfs;

    const bool paged = printing || monitor;
    int x = 0, y = 0, B = 0, P = 0;
    mainBracket(paged, x, y, B, P);
    if (m_F > 1)
        finals(paged, x, y, B, P, m_mainS);
    loserBracket(paged, B);
    // Comes after all three parts, since each of them hands its texts to m_t.
    m_t.PlaceWaitingLabels(paged ? CSheetFit(m_d, m_sheetPage).UsableWidth(0) : INT_MIN);
}

void DoubleKoPainter::mainBracket(bool paged, int& x, int& y, int& B, int& P)
{
    int s = 1;
    y = 0;
    x = 0;
    if (paged && m_page.LastRound >= 0 && m_page.PosCount > 0) {
        if (m_p.m_PageFit) {
            // Spreads the positions over the page and centres them: 16 rows for 8 positions give s
            // = 2, and of the 15 row steps 14 are used, so y starts half a row down.
            s = std::max(m_p.m_curPosPerPage / m_page.PosCount, 1);
            y = (m_p.m_curPosPerPage - 1 - (m_page.PosCount - 1) * s) * (m_h / 2);
        } else if (m_page.FirstRound >= 1 && m_page.LastRound >= m_page.FirstRound) {
            s = 2;
        }
    }
    // B is the lowest y of the main bracket. Without positions the product is negative, and one
    // row height stands in for it.
    B = (m_page.PosCount - 1) * m_h * s;
    if (B < 0)
        B = m_h;
    P = B;
    // The first column is indented by the width of its largest number, F, so that all names start
    // at the same x.
    const int n0 =
        m_p.m_xNameOfs + m_p.m_xPosOfs + m_s.Extent(m_f.Pos, zor::Sprintf(QStringLiteral("%d"), m_F)).width();
    int count = m_page.PosCount;
    int firstPos = m_page.FirstPos;
    const bool finalsOnPage = m_page.LastFinal >= m_page.FirstFinal && m_page.LastFinal >= 0;
    for (int r = m_page.FirstRound; r <= m_page.LastRound && r <= m_R; ++r) {
        const int w = r == 0 ? m_p.m_xNameWidth : m_p.m_xWidth;
        const int n = r == 0 ? n0 : m_p.m_xNameOfs;
        const int step = m_h * s;
        const int first = mainStart(r) + firstPos;
        int yy = y;
        for (int k = 0; k < count; ++k, yy += step) {
            const int slot = first + k;
            position(slot, x, w, yy, n, r == 0, true);
            if (r == 0)
                m_s.Text(m_f.Pos, x + m_p.m_xPosOfs, yy, zor::Sprintf(QStringLiteral("%d"), slot + 1), HAlign::Left,
                         VAlign::Bottom);
            // At single spacing the rectangle is halved, which keeps neighbouring positions apart.
            const int q = s == 1 ? m_h / 4 : m_h / 2;
            dkoSetRect(m_s.Hits().m_PosRects, slot, m_s.HitRect(x, yy - q, x + w, yy + q));
            B = std::max(B, yy);
            // P ends as the lowest position of the last column that holds at least one pair;
            // finals() uses it to place the second side on a page.
            if (count >= 2)
                P = yy;
            if (k % 2 == 0)
                continue;
            m_s.Line(x + w, yy - step, x + w, yy);
            // On the full sheet the first round is also closed on the left, where its losers leave
            // for the losers' bracket.
            if (r == 0 && !paged)
                m_s.Line(x, yy - step, x, yy);
            const int mid = yy - s * (m_h / 2);
            if (r > 0) {
                // Numbers the game within its whole round, not within the page: with firstPos 8,
                // the pair ending at k = 3 is game 4 + 1 + 1 = 6.
                const QString label = zor::FormatString(IDS_PLAN_ROUND_GAME, zor::LoadString(IDS_ROUND_MAIN), r + 1) +
                                      zor::FormatString(IDS_PLAN_GAME_N, firstPos / 2 + k / 2 + 1);
                m_t.GameLabel(x + w - m_p.m_xGameOfs, mid, label, w - m_p.m_xGameOfs, HAlign::Right);
            }
            // Two slots make a game, in the loader's order: for F = 8, slots 8 and 9 of the second
            // round give cell 4.
            const int game = slot / 2;
            // The mark stands on the line to the next column, so it is left out when nothing
            // follows on this page.
            if (r < m_page.LastRound || finalsOnPage)
                marks(0, game, x + w, mid);
            dkoSetRect(m_s.Hits().m_GameRects, game, m_s.HitRect(x, yy - step, x + w, yy));
        }
        // The next column starts midway between the first two positions, at double spacing. After
        // a single position on a page nothing moves, so finals() starts at that very spot.
        if (count > 1 || !paged) {
            x += w;
            y += s * (m_h / 2);
            s *= 2;
        }
        count /= 2;
        firstPos /= 2;
    }
    m_mainS = s;
}

void DoubleKoPainter::finals(bool paged, int x, int y, int B, int P, int s)
{
    const int w = m_p.m_xWidth;
    const int q = s == 1 ? m_h / 4 : m_h / 2;
    const QString winner = zor::LoadString(IDS_PLAN_WINNER);
    const QString finale = zor::LoadString(IDS_ROUND_FINAL);
    for (int Z = std::max(m_page.FirstFinal, 0); Z <= m_page.LastFinal && Z <= 2; ++Z) {
        // Without a second final the winner of the first one ends the drawing; no opponent is
        // drawn for it.
        const bool last = Z == 2 || (Z == 1 && !m_d.facts.m_bSecondFinal);
        // On the full sheet the second side stands below the whole bracket, one row lower for each
        // final. A page has no such room, so it goes between P and B, or at B.
        int y2 = B + (Z + 1) * m_h;
        if (paged && P != B)
            y2 = Z == 0 ? (P + B) / 2 : B;
        // For F = 8 these are slot 14, the main winner, slot 29, the winner of the first final,
        // and slot 31, the winner of the second.
        const int first = Z == 0 ? 2 * m_F - 2 : Z == 1 ? 4 * m_F - 3 : 4 * m_F - 1;
        const int under = position(first, x, w, y, m_p.m_xNameOfs, false, true);
        dkoSetRect(m_s.Hits().m_PosRects, first, m_s.HitRect(x, y - q, x + w, y + q));
        if (Z == 0)
            labelBelow(x, w, under, winner + QLatin1Char(' ') + zor::LoadString(IDS_ROUND_MAIN));
        else if (Z == 1)
            labelBelow(x, w, under,
                       winner + (m_d.facts.m_bSecondFinal ? QStringLiteral(" 1. ") : QStringLiteral(" ")) + finale);
        else
            labelBelow(x, w, under, winner + QStringLiteral(" 2. ") + finale);
        if (last)
            break;

        m_s.Line(x, y2, x + w, y2);
        m_s.Line(x + w, y2, x + w, y);
        const int second = Z == 0 ? 4 * m_F - 4 : 4 * m_F - 2;
        const int under2 = position(second, x, w, y2, m_p.m_xNameOfs, false, true);
        dkoSetRect(m_s.Hits().m_PosRects, second, m_s.HitRect(x, y2 - m_h / 2, x + w, y2 + m_h / 2));
        labelBelow(x, w, under2,
                   Z == 0 ? winner + QLatin1Char(' ') + zor::LoadString(IDS_ROUND_CONSOLATION)
                          : zor::LoadString(IDS_PLAN_LOSER) + QStringLiteral(" 1. ") + finale);
        // The finals follow the F - 1 main and F - 2 loser games: for F = 8 the first one is cell
        // 13.
        const int game = 2 * m_F - 3 + Z;
        if (Z != m_page.LastFinal)
            marks(0, game, x + w, y2 - (y2 - y) / 2);
        dkoSetRect(m_s.Hits().m_GameRects, game, m_s.HitRect(x, y, x + w, y2));
        x += w;
        y = (y + y2) / 2;
    }
}

void DoubleKoPainter::loserBracket(bool paged, int B)
{
    if (m_page.LastLoserRound < 0 || m_page.LastLoserRound < m_page.FirstLoserRound)
        return;
    // Lower limits of 1 keep the column count usable and the divisions below away from zero.
    const int RP = std::max(m_p.m_curRndPerPage, 1);
    const int PP = m_p.m_curPosPerPage;
    const int LP = std::max(m_page.LoserPosCount, 1);
    int x = 0;
    int s = 2;
    int y = m_h / 2;
    int count = m_page.LoserPosCount;
    int firstPos = m_page.FirstLoserPos;
    int repeatedAt = -1;
    if (paged && m_F > 2) {
        // A later page fills all its columns from the right edge; the first one gives up its
        // rightmost column to the repeated first round.
        if (m_page.FirstLoserRound > 0) {
            x = m_p.m_xWidth * RP;
            y = m_page.FirstLoserRound % 2 == 1 ? m_h / 2 : 0;
            if (m_p.m_PageFit) {
                s = std::max(PP / LP, 1);
                y += (PP - 1 - s * (LP - 1)) * (m_h / 2);
            }
        } else {
            x = m_p.m_xWidth * (RP - 1);
            repeatedAt = x;
            if (m_p.m_PageFit) {
                // Loser slots stand twice as far apart as the first-round positions, because each
                // is fed by a game of two.
                s = std::max(PP / LP, 1) * 2;
                y += (PP - 1 - (PP / LP) * (LP - 1)) * m_h;
            }
        }
    }
    // On a page that starts with column 0 the counts refer to first-round positions; two of them
    // give one loser slot.
    if (m_page.FirstLoserRound == 0) {
        count /= 2;
        firstPos /= 2;
    }
    // The placement games need room above the loser bracket's last columns.
    m_placementRoom = 0;
    if (m_d.facts.m_bPlacementGames && m_page.LastLoserRound >= m_L && m_page.FirstLoserRound <= m_L && m_F > 4) {
        m_placementRoom = m_p.m_yNameOfs + m_s.Height(m_f.Name, QStringLiteral("XXXX")) + 2 * m_p.m_yAddOfs +
                          2 * m_s.Height(m_f.Add, QStringLiteral("XXXX"));
        if (paged) {
            // This run draws nothing and only measures. Its result shifts the bracket down until
            // the lowest position rests above the space kept at the bottom, which frees the top
            // for the placement games.
            const int lowest = loserColumns(false, x, y, s, count, firstPos, B);
            // Below the lowest position stand its result line and up to two labels.
            const int under = m_p.m_yResultOfs + m_s.Height(m_f.Result, QStringLiteral("Xg")) + 2 * m_labelBlock;
            int bottom =
                m_d.device.m_PageHeight - m_p.m_yFootHeight - m_p.m_yTitleHeight - std::max(m_placementRoom, under);
            if (m_d.device.m_bFitToWindow)
                bottom -= m_p.m_yBottomOfs + m_p.m_yTopOfs;
            y += bottom - lowest;
        }
    }
    // The repeated first round moves with the loser bracket: each game's
    // middle stands level with the loser slot it feeds.
    if (repeatedAt >= 0)
        repeatedFirstRound(repeatedAt, y - (s / 2) * (m_h / 2), s / 2);
    // Sets the placement coordinates again, now with the shifted y.
    loserColumns(true, x, y, s, count, firstPos, B);
    // m_placementY is still -1 when column L - 1 is not on this page, and then the games are left
    // out.
    if (m_placementRoom > 0 && m_placementY >= 0)
        placementGames(m_placementX, m_placementY);
}

// Works leftwards from x, each column taking x - w to x. Even columns are evenly spaced; in odd
// ones each winner from the column before stands level with its game's middle, and the newcomer
// from the main bracket stands e below it. The return value is the largest y of a position, or
// INT_MIN if there was none.
int DoubleKoPainter::loserColumns(bool draw, int x, int y, int s, int count, int firstPos, int B)
{
    const int w = m_p.m_xWidth;
    int d = s * (m_h / 2);
    int lowest = INT_MIN;
    int start = y;
    int lastStart = y;
    const int lastColumn = std::min(m_page.LastLoserRound, m_L);
    for (int t = std::max(m_page.FirstLoserRound, 0); t <= lastColumn; ++t) {
        const bool odd = t % 2 == 1;
        lastStart = y;
        // The distance between the two sides of a game. With a row height of 20 and s = 2, column
        // 0 has 40; d is then 20, and column 1 gets 20 + 10 = 30.
        const int e = odd ? s * (m_h / 2) + d / 2 : m_h * s;
        const int first = loserStart(t) + firstPos;
        // A page may reserve more positions than the column has left from firstPos on.
        const int n = std::min(count, loserCount(t) - firstPos);
        const bool results = e >= m_M;
        if (t == m_L - 1) {
            m_placementX = x - w;
            m_placementY = y;
        }
        int yy = y;
        int i = 0;
        for (int k = 0; k < n; ++k) {
            const int slot = first + k;
            lowest = std::max(lowest, yy);
            if (draw) {
                int under = position(slot, x - w, w, yy, m_p.m_xNameOfs, false, results);
                dkoSetRect(m_s.Hits().m_PosRects, slot, m_s.HitRect(x - w, yy - m_h / 2, x, yy + m_h / 2));
                if (t == m_L)
                    under = labelBelow(x - w, w, under,
                                       zor::LoadString(IDS_PLAN_WINNER) + QLatin1Char(' ') +
                                           zor::LoadString(IDS_ROUND_CONSOLATION));
                if (k % 2 == 1) {
                    m_s.Line(x - w, yy - e, x - w, yy);
                    const int mid = yy - e / 2;
                    if (results) {
                        const QString label =
                            zor::FormatString(IDS_PLAN_ROUND_GAME, zor::LoadString(IDS_ROUND_CONSOLATION), t + 1) +
                            zor::FormatString(IDS_PLAN_GAME_N, firstPos / 2 + k / 2 + 1);
                        m_t.GameLabel(x - w + m_p.m_xGameOfs, mid, label, w - m_p.m_xGameOfs, HAlign::Left);
                    }
                    if (odd) {
                        // Entrants from the main bracket cross over within pairs of games.
                        const int game = n > 2 ? (i ^ 1) : i;
                        // Column 1 takes the losers of main round 2, column 3 those of main round
                        // 3, hence t / 2 + 2.
                        const QString from =
                            zor::FormatString(IDS_PLAN_LOSER_ROUND_GAME, zor::LoadString(IDS_PLAN_LOSER),
                                              zor::LoadString(IDS_ROUND_MAIN), t / 2 + 2) +
                            zor::FormatString(IDS_PLAN_GAME_N, firstPos / 2 + game + 1);
                        under = labelBelow(x - w, w, under, from);
                        ++i;
                    }
                    // The main bracket has an odd number of slots, so pairs here start at an odd
                    // one: for F = 8, slots 15 and 16 give cell 7.
                    const int gameSlot = (slot - 1) / 2;
                    if (t != m_page.LastLoserRound)
                        marks(2, gameSlot, x - w, mid);
                    dkoSetRect(m_s.Hits().m_GameRects, gameSlot, m_s.HitRect(x - w, yy - m_h * s, x, yy));
                }
                if (m_L >= 2 && (t == m_L - 2 || t == m_L - 1)) {
                    // Below the origin label: the place the loser of this game gets.
                    const QString next = nameOf(loserStart(t + 1));
                    // The next column's first slot holds the winner of this game, so the side with
                    // another name is the loser; while that slot is empty no place is shown.
                    // Column L - 1 gives place 3 and column L - 2 place 4.
                    if (!next.isEmpty() && next != nameOf(slot))
                        labelBelow(x - w, w, under, zor::FormatString(IDS_PLAN_PLACE, m_L - t + 2), true);
                }
            }
            // Continuing the numbers above, column 0 stands at 10, 50, 90, 130. Column 1 starts at
            // 30 and steps by 30, 50, 30 to 60, 110, 140, so its even positions meet the middles
            // 30 and 110.
            if (!odd)
                yy += m_h * s;
            else if (k % 2 == 0)
                yy += d / 2 + s * (m_h / 2);
            else
                yy += m_h * s * 3 / 2 - d / 2;
        }
        x -= w;
        if (odd) {
            // d becomes the distance just used between the sides, and half of it leads to the
            // middle of the game: 30 + 15 = 45 for column 2. The order matters, since start needs
            // the new d and d the old s.
            d = s * (m_h / 2) + d / 2;
            start += d / 2;
            s *= 2;
            count /= 2;
            firstPos /= 2;
        } else {
            start += s * (m_h / 2);
        }
        y = start;
    }
    if (draw && !m_s.Printing() && !m_d.device.m_bFitToWindow) {
        // The loser bracket's winner goes on to the finals below the main bracket.
        m_s.Line(x, lastStart, x, B + m_h);
        // x is now -(L + 1) widths, so the line ends at R - 1 widths plus the name column, exactly
        // where the finals begin.
        m_s.Line(x, B + m_h, x + (m_L + m_R) * w + m_p.m_xNameWidth, B + m_h);
    }
    return lowest;
}

// The caller passes half the loser spacing and a y half such a step above the first loser slot.
// For a loser slot at y = 10 with s = 2 and rows of 20, the positions stand at 0 and 20, with
// their middle at 10. Hit rectangles are not set for these repeated positions.
void DoubleKoPainter::repeatedFirstRound(int x, int y, int s)
{
    s = std::max(s, 1);
    const int w = m_p.m_xNameWidth;
    const int n = m_p.m_xNameOfs + m_p.m_xPosOfs + m_s.Extent(m_f.Pos, zor::Sprintf(QStringLiteral("%d"), m_F)).width();
    const int step = m_h * s;
    for (int k = 0; k < m_page.LoserPosCount; ++k, y += step) {
        const int slot = m_page.FirstLoserPos + k;
        // A page may hold more positions than the first round has.
        if (slot >= m_F)
            break;
        position(slot, x, w, y, n, true, false);
        m_s.Text(m_f.Pos, x + m_p.m_xPosOfs, y, zor::Sprintf(QStringLiteral("%d"), slot + 1), HAlign::Left,
                 VAlign::Bottom);
        if (k % 2 == 1) {
            m_s.Line(x, y - step, x, y);
            marks(2, slot / 2, x, y - step / 2);
        }
    }
}

// Stacks the games at the top of the sheet, above loser column L - 1, with the sides in that
// column and the winner one column further left.
void DoubleKoPainter::placementGames(int x, int firstY)
{
    const int V = m_placementRoom;
    // The two games and the gap between them take 3v, so a quarter of firstY at most keeps them
    // above the column: with firstY 400 they reach from 0 to 100 and from 200 to 300.
    const int v = std::min(V * 3 / 2, firstY / 4);
    const int w = m_p.m_xWidth;
    const int games = int(m_d.facts.m_Cells.size());
    int y = 0;
    // Up to 6 entrants only the game for place 5 is drawn, matching the loader, which fills no
    // slots for place 7 then.
    for (int g = m_d.facts.m_MaxGroupSize <= 6 ? 1 : 0; g < 2; ++g) {
        const int first = 4 * m_F + 3 * g;
        // The loser round the sides come from: for L = 4, round 1 for place 7 and round 2 for
        // place 5.
        const int u = m_L - 3 + g;
        for (int side = 0; side < 2; ++side) {
            const int line = y + side * v;
            const int width = 9 * w / 10;
            const int under = position(first + side, x, width, line, m_p.m_xNameOfs, false, true);
            labelBelow(x, width, under, zor::FormatString(IDS_PLAN_LOSER_CONSOLATION_GAME, u, side + 1));
            dkoSetRect(m_s.Hits().m_PosRects, first + side, m_s.HitRect(x, line - v / 4, x + w, line + v / 4));
        }
        m_s.Line(x, y, x, y + v);
        // The placement games always hold the last two cells, whether or not a second final was
        // read.
        const int game = games - 2 + g;
        marks(2, game, x, y + v / 2);
        dkoSetRect(m_s.Hits().m_GameRects, game, m_s.HitRect(x, y, x + w, y + v));
        // Together with the v / 2 added below, this makes exactly v even when v is odd.
        const int line = y + v - v / 2;
        const int under = position(first + 2, x - w, w, line, m_p.m_xNameOfs, false, true);
        labelBelow(x - w, w, under, zor::FormatString(IDS_PLAN_PLACE, 7 - 2 * g));
        dkoSetRect(m_s.Hits().m_PosRects, first + 2, m_s.HitRect(x - w, line - v / 4, x, line + v / 4));
        y = line + v / 2 + v;
    }
}

}  // namespace

void DrawDoubleKoPlan(CSheetDrawing& sheet, const QString& title)
{
    DoubleKoPainter(sheet).Draw(title);
}

// Returns where to scroll after a draw, or nothing if the view should stay. Without a pending
// restore the current position is remembered for the next one.
std::optional<QPoint> CDoubleKoScroll::AfterDraw(const CMatchPlanData& d, QPoint current)
{
    std::optional<QPoint> target;
    if (m_bRestoreScroll) {
        if (d.device.m_SheetWidth > d.device.m_PageWidth) {
            // A negative m_ScrollX means that no position has been stored yet. The view then opens
            // near the first main round, past the loser columns: for R = 3, L = 4 and 900 units of
            // overhang, 900 * 5 / 8 = 562.
            if (m_ScrollX < 0) {
                const int R = d.facts.m_RoundCnt;
                const int L = d.facts.m_LoserRoundCnt;
                m_ScrollX = (d.device.m_SheetWidth - d.device.m_PageWidth) * (L + 1) / std::max(R + L + 1, 1);
                m_ScrollY = 0;
            }
            target = QPoint(m_ScrollX, m_ScrollY);
        }
    } else {
        m_ScrollX = current.x();
        m_ScrollY = current.y();
    }
    // The request is used up even when the sheet fits the page and no target was set.
    m_bRestoreScroll = false;
    return target;
}

}  // namespace zor::drawsheets
