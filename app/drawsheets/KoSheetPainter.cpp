/*
 * Draws a single-elimination bracket, or one page of it, from the slot and game tables, and
 * records the hit rectangles for slots and games. Draw chooses the page on screen and monitor,
 * while on paper it takes the page and origin as given. It then goes column by column, carrying
 * row spacing, table offset and top edge from one round to the next so that each winner stands
 * midway between the two players. The third-place game follows below the finalists, at a height
 * noted during that walk. Slot and game numbers are computed rather than looked up, so they rely
 * on the tables being filled round by round with the third-place game last.
 */
#include "drawsheets/KoSheetPainter.h"

#include "drawfields/KoField.h"
#include "drawsheets/BracketTexts.h"
#include "drawsheets/SheetDrawing.h"
#include "drawsheets/SheetFit.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetLayout.h"
#include "drawsheets/SheetPages.h"
#include "port/StringTable.h"
#include "strings/Sprintf.h"
#include "stringids/drawsheets.h"

#include <algorithm>
#include <climits>

namespace zor::drawsheets {

using zor::canvas::HAlign;
using zor::canvas::VAlign;

namespace {

// An index outside the table is ignored, so callers need not check slot and game numbers, even
// when the table is empty.
void koSetRect(QList<QRect>& rects, int index, const QRect& rect)
{
    if (index >= 0 && index < rects.size())
        rects[index] = rect;
}

// One drawing of a single-elimination sheet or page.
class KoPainter
{
public:
    explicit KoPainter(CSheetDrawing& sheet)
        : m_s(sheet), m_d(sheet.Data()), m_page(sheet.Page()), m_p(sheet.Param()), m_f(sheet.Fonts()), m_t(sheet)
    {}

    void Draw(const QString& title);

private:
    void nameLine(int slot, int x, int y, int width, int offset) { m_t.NameLine(slot, x, y, width, offset); }
    int resultLine(int slot, int x, int y, int width) { return m_t.ResultLine(slot, x, y, width); }
    void addLine(int x, int y, const QString& text, int width) { m_t.AddLine(x, y, text, width); }
    // The planned start is tried only when no table mark was drawn, so the two never share the
    // spot.
    void marks(int game, int x, int y)
    {
        if (!m_s.DrawTableMark(0, m_d.facts.Cell(game).Table, x, y))
            m_s.DrawStartMark(0, m_d.facts.Cell(game).StartTime, x, y);
    }
    // The game for third place in the columns from x: the sides sides wide, the winner winner wide.
    void thirdPlace(int x, int yF, int offset, int room, int sides, int winner);
    // Column 0 holds the entrants and has its own width; the later rounds share another.
    int columnWidth(int r) const { return r == 0 ? m_p.m_xNameWidth : m_p.m_xWidth; }

    CSheetDrawing& m_s;
    const CMatchPlanData& m_d;
    CSheetPage& m_page;  // the page laid out, chosen here on the screen and a monitor
    const CMatchplanParam& m_p;
    CSheetFonts& m_f;
    CBracketTexts m_t;
};

void KoPainter::Draw(const QString& title)
{
    const int F = m_d.facts.m_FieldSize;
    const int R = m_d.facts.m_RoundCnt;
    const bool printing = m_s.Printing();
    const bool monitor = !printing && m_d.device.m_bFitToWindow;
    if (!printing) {
        if (monitor) {
            // A monitor page number outside the list yields a page with no positions, which ends
            // in the not-drawn notice below. m_page refers to the sheet's own page, so the choice
            // outlasts this call.
            const int shown = m_page.monitorPage;
            m_page.ko =
                shown >= 0 && shown < m_d.device.m_KoPages.size() ? m_d.device.m_KoPages[shown] : KoPrint{0, -1, 0, 0};
            if (m_p.m_PageFit)
                CSheetFit(m_d, m_page).FitKoPage();
        } else {
            m_page.ko = KoPrint{0, R, 0, F};
        }
        // The title is centred over the page on a monitor or when the sheet is narrower than the
        // page, otherwise over the whole sheet.
        const int centre = (m_d.device.m_SheetWidth < m_d.device.m_PageWidth || monitor ? m_d.device.m_PageWidth
                                                                                        : m_d.device.m_SheetWidth) /
                           2;
        m_s.DrawTitle(title, centre, m_p.m_yTopOfs);
        if (F == 0 || m_page.ko.PosCount == 0 || !m_d.facts.m_HasStatus) {
            m_s.DrawNotDrawn(centre, m_p.m_yTopOfs + m_p.m_yTitleHeight);
            return;
        }
        m_s.SetOrigin(m_p.m_xLeftOfs, m_p.m_yTopOfs + m_p.m_yTitleHeight + m_p.m_yHeight / 4);
    } else if (m_p.m_PageFit) {
        CSheetFit(m_d, m_page).FitKoPage();
    }
    // Paper skips the check above, so an empty or undrawn bracket is stopped here, without a
    // notice.
    if (F == 0 || !m_d.facts.m_HasStatus)
        return;

    const KoPrint page = m_page.ko;
    const int h = m_p.m_yHeight;
    const bool paged = printing || monitor;
    // m is the distance between neighbouring names in row heights, base the table index of the
    // round's first slot, y0 the height of the column's first name.
    int m = 1;
    int base = 0;
    int y0 = 0;
    if (paged) {
        // Skips the slots of the rounds before this page: with F = 16 and FirstRound = 2, base is
        // 16 + 8 = 24.
        for (int j = 0; j < page.FirstRound; ++j)
            base += F >> j;
        if (m_p.m_PageFit && page.PosCount >= 1) {
            // Spreads the names over the page and centres them. With 32 rows and 8 names m is 4;
            // the names span 28 of 31 row steps, so y0 is 3 half rows.
            m = std::max(m_p.m_curPosPerPage / page.PosCount, 1);
            y0 = (h / 2) * (m_p.m_curPosPerPage - 1 - m * (page.PosCount - 1));
        } else if (page.FirstRound > 0) {
            m = 2;
        }
        // On paper the first name stands below the page's head band, not in it.
        if (printing)
            y0 = std::max(y0, m_s.Height(m_f.Name, QStringLiteral("Xg")) + m_p.m_yNameOfs);
    }
    // Width of the highest position number, kept free before every name of the first column so
    // that the names line up.
    const int n = m_s.Extent(m_f.Pos, zor::Sprintf(QStringLiteral("%d"), F)).width();
    const int room = m_s.GetNameBlockHeight();
    const bool mainBracket = m_d.facts.m_FirstPlace < 2;
    int x = 0;
    int P = page.PosCount;
    int firstPos = page.FirstPos;
    int yF = 0;
    // P and firstPos count within the current round, and K adds base to reach the slot table. Both
    // halve with each column, as two slots feed one.
    for (int r = page.FirstRound; r <= page.LastRound && r <= R; ++r) {
        const int s = m * h;
        const int c = columnWidth(r);
        const int o = r == 0 ? m_p.m_xNameOfs + n : m_p.m_xNameOfs;
        const int first = firstPos + base;
        for (int q = 0; q < P; ++q) {
            const int y = y0 + q * s;
            const int K = first + q;
            nameLine(K, x, y, c, o);
            if (r == 0)
                m_s.Text(m_f.Pos, x, y, zor::Sprintf(QStringLiteral("%d"), K + 1), HAlign::Left, VAlign::Bottom);
            // The hit rectangle is centred on the name, except where a place line is written below
            // the winner; there it moves down to that line.
            int yRect = y;
            if (r > 0) {
                const int result = resultLine(K, x + o, y, c - o);
                if (r == R && (m_d.facts.m_bThirdPlace || m_d.facts.m_FirstPlace >= 2)) {
                    yRect = y + m_p.m_yAddOfs + result;
                    addLine(x + o, yRect, zor::FormatString(IDS_PLAN_PLACE, m_d.facts.m_FirstPlace), c - o);
                }
            } else if (mainBracket) {
                m_t.ClubLine(x + o, y, m_d.facts.Slot(K).PosText, c - o);
                // A bracket of one: its entrant is first without a game, said below the club.
                if (R == 0) {
                    const QString club = m_d.facts.Slot(K).PosText;
                    const int below = club.isEmpty() ? 0 : m_p.m_yClubOfs + m_s.Height(m_f.Club, club);
                    addLine(x + o, y + below + m_p.m_yAddOfs, zor::FormatString(IDS_PLAN_PLACE, m_d.facts.m_FirstPlace),
                            c - o);
                }
            } else {
                int under = y;
                // The result lost in the feeding bracket is shown only if the rows are far enough
                // apart; the origin line then moves down below it.
                if (!m_d.facts.Slot(K).PosText.isEmpty() && room < s) {
                    const int result = resultLine(K, x + o, y, c - o);
                    under = y + m_p.m_yResultOfs + result;
                }
                const int origin = m_t.OriginLine(x + o, under + m_p.m_yAddOfs, m_d.facts.Slot(K).Note1, c - o);
                // A bracket of one: its entrant holds the place without a game.
                if (R == 0)
                    addLine(x + o, under + m_p.m_yAddOfs + origin,
                            zor::FormatString(IDS_PLAN_PLACE, m_d.facts.m_FirstPlace), c - o);
            }
            // Single-spaced names take a quarter row to each side, which leaves a gap between
            // neighbouring rectangles; wider spacing allows half a row.
            const int d = m != 1 ? h / 2 : h / 4;
            koSetRect(m_s.Hits().m_PosRects, K, m_s.HitRect(x, yRect - d, x + c, yRect + d));

            // Every second name closes a pair: the line joins it to the name above, and the label
            // belongs to the game of the next round.
            if (q % 2 == 1) {
                m_s.Line(x + c, y - s, x + c, y);
                if (room < s) {
                    int decides = 1;
                    QString label = CKoField::GetRoundName(r + 1, F, &decides);
                    // The number counts within the round across pages: with firstPos = 8, the pair
                    // ending at q = 3 is game 4 + 1 + 1 = 6.
                    if (decides)
                        label += QStringLiteral(", ") + zor::FormatString(IDS_PLAN_GAME_N, firstPos / 2 + q / 2 + 1);
                    m_t.GameLabel(x + c - m_p.m_xGameOfs, y - m * (h / 2), label, c - m_p.m_xGameOfs, HAlign::Right);
                }
                if (r < page.LastRound) {
                    // Each earlier round holds an even number of slots, so halving the slot gives
                    // the game cell: in a field of 8, slots 10 and 11 give game 5. The page's last
                    // column gets neither marks nor a game rectangle.
                    const int g = K / 2;
                    marks(g, x + c, y - s + m * (h / 2));
                    koSetRect(m_s.Hits().m_GameRects, g, m_s.HitRect(x, y - s, x + c, y));
                }
            }
        }
        // Half a spacing below the lower finalist; the third-place game starts there.
        if (r == R - 1)
            yF = y0 + P * s - m * (h / 2);
        x += c;
        // Moves down half the current spacing, to the middle of the first pair, before the spacing
        // doubles. Names at 0 and 40 put their winner at 20, and the next column is spaced by 80.
        // Changing m first would misplace the column.
        y0 += m * (h / 2);
        m *= 2;
        base += F >> r;
        P /= 2;
        firstPos /= 2;
    }
    // x has passed the winner's column by now, so two column widths are taken off to return to the
    // finalists' column.
    if (m_d.facts.m_bThirdPlace && page.LastRound == R && F >= 3)
        thirdPlace(x - columnWidth(R) - columnWidth(R - 1), yF, m_p.m_xNameOfs, room, columnWidth(R - 1),
                   columnWidth(R));
    // Runs last, after both the bracket and the third-place game have added their labels.
    m_t.PlaceWaitingLabels(paged ? CSheetFit(m_d, m_page).UsableWidth(0) : INT_MIN);
}

void KoPainter::thirdPlace(int x, int yF, int o, int room, int sides, int winner)
{
    const int F = m_d.facts.m_FieldSize;
    const int h = m_p.m_yHeight;
    const int c = sides;
    // First slot after the main bracket's winner: in a field of 8, slots 15 and 16 are the sides
    // and 17 is the winner.
    const int t = 2 * F - 1;
    int m = 1;
    // The spacing is worked out from the whole field, not taken from Draw, whose m has doubled
    // with every column by now.
    if ((m_s.Printing() || m_d.device.m_bFitToWindow) && m_p.m_PageFit && F < m_p.m_curPosPerPage)
        m = std::max(m_p.m_curPosPerPage / F, 1);
    const int s = m * h;
    const bool showResults = room < s;
    // Draws one semi-final loser. The line naming the semi-final moves down when a result stands
    // between it and the name.
    auto side = [&](int slot, int y, int number) {
        nameLine(slot, x, y, c, o);
        int below = y;
        if (showResults && !m_d.facts.Slot(slot).PosText.isEmpty())
            below = y + m_p.m_yResultOfs + resultLine(slot, x + o, y, c - o);
        addLine(x + o, below + m_p.m_yAddOfs, zor::FormatString(IDS_PLAN_SEMI_LOSER, number), c - o);
        koSetRect(m_s.Hits().m_PosRects, slot, m_s.HitRect(x, y - h / 4, x + c, y + h / 4));
    };
    side(t, yF, 1);
    m_s.Line(x + c, yF, x + c, yF + s);
    // The loader sorts the third-place game behind all others, so it is always the last cell.
    const int game = int(m_d.facts.m_Cells.size()) - 1;
    marks(game, x + c, yF + m * (h - h / 2));
    koSetRect(m_s.Hits().m_GameRects, game, m_s.HitRect(x, yF + s, x + c, yF));
    side(t + 1, yF + s, 2);

    const int xW = x + c;
    // Midway between the two sides, like the winners in the main bracket.
    const int yM = yF + s - m * h / 2;
    nameLine(t + 2, xW, yM, winner, o);
    const int result = resultLine(t + 2, xW + o, yM, winner - o);
    koSetRect(m_s.Hits().m_PosRects, t + 2, m_s.HitRect(xW, yM - h / 4, xW + winner, yM + h / 4));
    // Two places below the bracket's first: third in the main bracket, eleventh in one that plays
    // for ninth.
    addLine(xW + o, yM + m_p.m_yAddOfs + result, zor::FormatString(IDS_PLAN_PLACE, m_d.facts.m_FirstPlace + 2),
            winner - o);
}

}  // namespace

void DrawKoPlan(CSheetDrawing& sheet, const QString& title)
{
    KoPainter(sheet).Draw(title);
}

}  // namespace zor::drawsheets
