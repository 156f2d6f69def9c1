/*
 * Turns the games and the grid of a time plan into pages and draws one page at a time on a canvas.
 * For the plan, OrderedGames makes one block per competition, PaginatePlan adds up heights to find
 * each page's index range, and DrawPlanPage walks the same list again; heading rules and heights
 * changed in one must change in the other. For the matrix, MeasureMatrix gives the column widths,
 * PaginateMatrix turns them into bands and horizontal pages, and DrawMatrixPage needs both results
 * unchanged.
 */
#include "timeplan/TimePlanPrintLayout.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "printing/PageFrame.h"
#include "stringids/common.h"
#include "stringids/doubleko.h"
#include "stringids/kofield.h"
#include "stringids/listview.h"
#include "stringids/printlists.h"
#include "stringids/timeplan.h"
#include "stringids/printsheet.h"
#include "stringids/drawsheets.h"
#include "stringids/tournament.h"
#include "strings/StringUtil.h"

#include <algorithm>

namespace tpprint {

namespace {
constexpr int kLine = 80;  // a game's two lines
constexpr int kMatrixRow = 50;
constexpr int kPlanHeadSpace = 320;

// PaginatePlan counts no heading height for such a game, while DrawPlanPage goes by an empty
// RoundTitle, so the two conditions have to agree.
bool NoRoundHeading(const ListedGame& g)
{
    return g.playMode == PLAY_MODE_KO && g.round == 1 && g.participCnt == 2 && g.fieldSize == 4;
}

// The range of games of one competition in the ordered list.
int CompetitionEnd(const QList<ListedGame>& ordered, int first)
{
    // Each competition must lie in one block. For a valid first the result is at least first + 1,
    // which lets the callers' loops advance.
    int end = first;
    while (end < ordered.size() && ordered.at(end).compID == ordered.at(first).compID)
        ++end;
    return end;
}

void TextAt(zor::canvas::ICanvas& canvas, int x, int y, const QString& text)
{
    canvas.Text(x, -y, text);
}

// Where the line's texts stand: both sides' names with the dash between them, their clubs below, each
// shortened with "..." to its width.
constexpr int kSideA = 300;
constexpr int kSideWidth = 700;
// The dash 5 mm after side A's room, side B 2 mm after the dash.
constexpr int kDash = kSideA + kSideWidth + 50;
constexpr int kSideB = kDash + 20;
constexpr int kNameSize = 90;
constexpr int kSmallSize = 70;
constexpr int kHalfLine = 40;
}  // namespace

// Round 0 has to stay out: PaginatePlan and DrawPlanPage use 0 as the mark for "no round heading
// yet", so such games would get none.
QString PlanFilter()
{
    return QStringLiteral("OnlyForClickTT = No And Round <> 0");
}

// Group and first place come before the round so that each section is one run of games, since a
// change of value sets a heading. The two round terms put rounds 1, 2, 3 before -1, -2.
QString PlanSort()
{
    return QStringLiteral("CompName Asc, GroupNum Asc, FirstPlace Asc, Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc");
}

// Within a competition the order of the input stays, so the input should already be sorted by
// PlanSort. An id listed twice adds its games twice.
QList<ListedGame> OrderedGames(const QList<ListedGame>& all, const QList<long>& compIds)
{
    QList<ListedGame> ordered;
    for (const long id : compIds) {
        for (const ListedGame& g : all) {
            if (g.compID == id)
                ordered << g;
        }
    }
    return ordered;
}

// Paginating and drawing both ask this, so a skipped game takes no lines in either. With 9
// participants there are 4 Swiss pairs, and the bye is match 9 / 2 + 1 = 5.
bool IsSkipped(const ListedGame& g)
{
    const bool oneSideMissing = !g.side1Known || !g.side2Known;
    if (oneSideMissing && g.hasResult && (g.round == 1 || g.round == -1 || g.playMode == PLAY_MODE_SWISS))
        return true;
    // The Swiss bye game: no sides, no result, numbered after the pairs.
    return g.playMode == PLAY_MODE_SWISS && !g.side1Known && !g.side2Known && !g.hasResult &&
           g.matchNum == g.participCnt / 2 + 1;
}

int PlanCapacity(int printableHeight, int extraHeader)
{
    return printableHeight - extraHeader - kPlanHeadSpace;
}

// b is the height used on the current page; s and r are the section and round whose headings are
// already counted, 0 meaning none. With capacity 500, a group competition uses 80 for its name, 80
// for the group and 60 for the round, so its games start at 220, 300, 380 and 460; the fifth would
// start at 540 and opens a new page.
QList<PageSpan> PaginatePlan(const QList<ListedGame>& ordered, int capacity)
{
    QList<PageSpan> pages;
    if (ordered.isEmpty() || capacity <= 0)
        return pages;
    int b = 0;
    int lastPlaced = -1;
    // lastPlaced runs on across pages and may still point to an earlier one, so it is stored only
    // if it belongs to the current page.
    auto endPage = [&] {
        if (!pages.isEmpty() && lastPlaced >= pages.last().first)
            pages.last().last = lastPlaced;
    };
    auto beginPage = [&](int game) {
        endPage();
        // A page on which nothing was placed is taken over by the next.
        if (!pages.isEmpty() && lastPlaced < pages.last().first)
            pages.last().first = game;
        else
            pages << PageSpan{game, game};
    };
    for (int first = 0; first < ordered.size();) {
        const int end = CompetitionEnd(ordered, first);
        if (pages.isEmpty())
            pages << PageSpan{first, first};
        b = (b > 0 ? b + 40 : b) + 80;
        if (capacity < b) {
            beginPage(first);
            b = 0;
        }
        int s = 0, r = 0;
        bool freshPage = false;
        for (int i = first; i < end;) {
            const ListedGame& g = ordered.at(i);
            const int before = b;
            // Worked out before s changes, because the extra 20 depends on whether this
            // competition already has a section on this page.
            const int h = s <= 0 ? b + 80 : b + 100;
            if (g.playMode == PLAY_MODE_GROUPS) {
                if (g.groupNum != s) {
                    s = g.groupNum;
                    b = h;
                    // A new section repeats its round heading even if the round number is the same
                    // as in the section before.
                    r = 0;
                }
                if (g.round != r) {
                    b += r < 1 ? 60 : 80;
                    r = g.round;
                }
            } else {
                if (g.playMode == PLAY_MODE_KO && g.firstPlace != s) {
                    s = g.firstPlace;
                    r = 0;
                    // Only a sub name that starts with a number above 0 takes heading height, but
                    // s and r change either way, so the rounds start anew.
                    if (zor::LeadingDigitsValue(g.subName) > 0)
                        b = h;
                }
                if (g.round != r) {
                    if (!NoRoundHeading(g))
                        b += r == 0 ? 60 : 80;
                    r = g.round;
                }
            }
            // Without freshPage, a game whose headings alone exceed the capacity would be moved on
            // for ever: with capacity 100, group and round headings take 80 + 60 = 140 on an empty
            // page too.
            if (capacity < b && !freshPage) {
                // The game and its headings go to the top of a new page.
                beginPage(i);
                // With s and r cleared, the second pass over the same game counts its section and
                // round headings again, as DrawPlanPage repeats them at the top of a page.
                b = 0;
                s = 0;
                r = 0;
                freshPage = true;
                Q_UNUSED(before);
                continue;
            }
            // A game that does not fit even an empty page stands alone on it.
            freshPage = false;
            if (!IsSkipped(g)) {
                lastPlaced = i;
                b += kLine;
            }
            ++i;
        }
        first = end;
    }
    // Closes the final page, which no later beginPage does. A page without a placed game still has
    // the last index it was created with, either before its first or naming a skipped game; the
    // filter below finds it by that.
    endPage();
    // Pages that hold nothing (only skipped games) are no pages.
    pages.erase(std::remove_if(pages.begin(), pages.end(),
                               [&](const PageSpan& p) { return p.last < p.first || IsSkipped(ordered.at(p.last)); }),
                pages.end());
    return pages;
}

namespace {

QString SideText(const ListedGame& g, int side, const PlanTexts& texts)
{
    const QString name = side == 1 ? g.entry1 : g.entry2;
    return name.isEmpty() && texts.placeholder ? texts.placeholder(g, side) : name;
}

}  // namespace

// Walks the list from the start and draws nothing until it meets page.first. As s and r are still
// 0 there, the competition, section and round headings are repeated on a page that starts in
// mid-round.
void DrawPlanPage(zor::canvas::ICanvas& canvas, const QList<ListedGame>& ordered, const PageSpan& page,
                  const PlanTexts& texts, int top)
{
    int y = top;
    bool printing = false;
    auto competitionHeading = [&](const ListedGame& g) {
        canvas.SetFont(120, false);
        if (y > top)
            y += 40;
        TextAt(canvas, 0, y, texts.competitionName ? texts.competitionName(g.compID) : g.compName);
        y += 80;
    };
    for (int first = 0; first < ordered.size() && first <= page.last;) {
        const int end = CompetitionEnd(ordered, first);
        if (printing)
            competitionHeading(ordered.at(first));
        int s = 0, r = 0;
        for (int i = first; i < end && i <= page.last; ++i) {
            const ListedGame& g = ordered.at(i);
            if (!printing) {
                if (i != page.first)
                    continue;
                printing = true;
                competitionHeading(g);
            }
            // Section and round headings.
            if (g.playMode == PLAY_MODE_KO && g.firstPlace != s) {
                const QString sub = zor::LeadingDigitsValue(g.subName) == 0 ? QString() : g.subName;
                if (!sub.isEmpty()) {
                    canvas.SetFont(110, false);
                    if (s > 0)
                        y += 20;
                    TextAt(canvas, 0, y, sub);
                    y += 80;
                }
                s = g.firstPlace;
                r = 0;
            }
            if ((g.playMode == PLAY_MODE_KO || g.playMode == PLAY_MODE_DOUBLE_KO) && g.round != r) {
                const QString title = matchlists::RoundTitle(g);
                if (!title.isEmpty()) {
                    canvas.SetFont(100, false);
                    if (r != 0)
                        y += 20;
                    TextAt(canvas, 0, y, title);
                    y += 60;
                }
                r = g.round;
            }
            if (g.playMode == PLAY_MODE_GROUPS && g.groupNum != s) {
                canvas.SetFont(110, false);
                if (s > 0)
                    y += 20;
                TextAt(canvas, 0, y,
                       QStringLiteral("%1 %2:").arg(zor::LoadString(IDS_LISTSORT_GROUP), QString::number(g.groupNum)));
                y += 80;
                s = g.groupNum;
                r = 0;
            }
            if ((g.playMode == PLAY_MODE_GROUPS || g.playMode == PLAY_MODE_SWISS) && g.round != r) {
                canvas.SetFont(100, false);
                if (r >= 1)
                    y += 20;
                TextAt(canvas, 0, y,
                       QStringLiteral("%1 %2:").arg(zor::LoadString(IDS_ML_ROUND), QString::number(g.round)));
                y += 60;
                r = g.round;
            }
            // Comes after the headings, so a skipped game can still open a section or round, just
            // as PaginatePlan counts it.
            if (IsSkipped(g))
                continue;

            // Two lines a game: time and names, then game number, tables and the names' rests.
            canvas.SetFont(kNameSize, false);
            canvas.SetTextColour(g.takenOver ? matchlists::kGrey : matchlists::kBlack);
            TextAt(canvas, 0, y, g.startTime);
            TextAt(canvas, kSideA, y, players::print::FitToWidth(canvas, SideText(g, 1, texts), kSideWidth));
            TextAt(canvas, kDash, y, QStringLiteral("-"));
            TextAt(canvas, kSideB, y, players::print::FitToWidth(canvas, SideText(g, 2, texts), kSideWidth));
            // With a start time the game number goes below it on the second line; without one it
            // moves up to the first. Just one of the two conditional steps runs, so a game takes
            // 40 + 40 = kLine either way.
            const bool timed = !g.startTime.isEmpty();
            if (timed)
                y += kHalfLine;
            canvas.SetFont(kSmallSize, false);
            if (g.matchNum > 0)
                TextAt(canvas, 0, y, zor::FormatString(IDS_PLAN_GAME_N, g.matchNum));
            if (g.plannedTable1 > 0) {
                QString table = zor::FormatString(IDS_SHEET_TABLE_N, int(g.plannedTable1));
                if (texts.twoTablesPerMatch && g.plannedTable2 > 0)
                    table += zor::FormatString(IDS_TP_TABLE_MORE, int(g.plannedTable2));
                TextAt(canvas, 100, y, table);
            }
            if (!timed)
                y += kHalfLine;
            TextAt(canvas, kSideA, y, players::print::FitToWidth(canvas, g.rest1, kSideWidth));
            TextAt(canvas, kSideB, y, players::print::FitToWidth(canvas, g.rest2, kSideWidth));
            y += kHalfLine;
            // The headings set no colour of their own, so the grey of a taken-over game has to be
            // undone here.
            canvas.SetTextColour(matchlists::kBlack);
        }
        first = end;
    }
}

// Measures with the fonts DrawMatrixPage draws with, size 90 for times and table numbers, Arial
// Narrow 80 for cells; a font changed in one place only could make texts overrun their columns.
MatrixMeasures MeasureMatrix(zor::canvas::ICanvas& canvas, const MatrixGrid& grid)
{
    MatrixMeasures m;
    canvas.SetFont(90, false);
    m.timeWidth = canvas.TextWidth(zor::LoadString(IDS_OVERVIEW_START_TIME));
    for (const QString& t : grid.times)
        m.timeWidth = std::max(m.timeWidth, canvas.TextWidth(t));
    m.timeWidth += 20;
    const int largest = grid.tables.isEmpty() ? 0 : *std::max_element(grid.tables.begin(), grid.tables.end());
    m.tableWidth = canvas.TextWidth(QString::number(largest));
    canvas.SetFont(80, false, QStringLiteral("Arial Narrow"));
    for (const QStringList& row : grid.cells)
        for (const QString& cell : row)
            m.tableWidth = std::max(m.tableWidth, canvas.TextWidth(cell));
    m.tableWidth += 20;
    return m;
}

// At least six lines because the KO codes beside the competitions take six: up to 6 competitions
// need 390, 8 need 470.
int LegendHeight(int competitions)
{
    return 40 * std::max(competitions, 6) + 150;
}

MatrixPages PaginateMatrix(int printableWidth, int printableHeight, int extraHeader, int rows, int columns,
                           const MatrixMeasures& m, int competitions)
{
    MatrixPages p;
    p.rowsPerPage = std::max(1, (printableHeight - kPlanHeadSpace) / kMatrixRow);
    Q_UNUSED(extraHeader);
    const int n = p.rowsPerPage;
    if (rows <= 0) {
        p.bands << qMakePair(0, 0);
    } else {
        for (int first = 0; first < rows; first += n)
            p.bands << qMakePair(first, std::min(first + n, rows));
    }
    const int perPage = std::max(1, (printableWidth - m.timeWidth) / std::max(1, m.tableWidth));
    // columns includes the start-time column, so this rounds (columns - 1) / perPage up: with 4
    // tables a page, 8 tables give 7 / 4 + 1 = 2 pages and 9 give 8 / 4 + 1 = 3.
    p.horizontal = std::max(0, columns - 2) / perPage + 1;
    p.count = p.horizontal * int(p.bands.size());
    // The rows all bands together could hold. With 40 a page, 70 rows leave 10 free, or 500,
    // enough for a legend of 390; 75 rows leave 250, and the legend gets a page of its own.
    const int covered = std::max(n, ((rows + n - 1) / n) * n);
    p.legendFits = (covered - rows) * kMatrixRow >= LegendHeight(competitions);
    if (!p.legendFits)
        ++p.count;
    return p;
}

bool MatrixPrefersLandscape(int portraitWidth, int portraitHeight, int extraHeader, int rows, int columns,
                            const MatrixMeasures& m, int competitions)
{
    // Repeats the page arithmetic of PaginateMatrix, so a change there belongs here too. On a tie
    // portrait wins.
    auto pagesFor = [&](int width, int rowsPerPage) {
        const int n = std::max(1, rowsPerPage);
        const int bands = rows <= n ? 1 : (rows + n - 1) / n;
        const int free = bands * n - rows;
        const int perPage = std::max(1, (width - m.timeWidth) / std::max(1, m.tableWidth));
        const int horizontal = std::max(0, columns - 2) / perPage + 1;
        return horizontal * bands + (free * kMatrixRow < LegendHeight(competitions) ? 1 : 0);
    };
    const int portrait = pagesFor(portraitWidth, (portraitHeight - extraHeader - kPlanHeadSpace) / kMatrixRow);
    const int landscape = pagesFor(portraitHeight, (portraitWidth - kPlanHeadSpace) / kMatrixRow);
    return landscape < portrait;
}

void DrawMatrixPage(zor::canvas::ICanvas& canvas, const MatrixGrid& grid, const MatrixMeasures& m,
                    const MatrixPages& pages, int page, int printableWidth, int printableHeight, int extraHeader,
                    const QList<LegendEntry>& legend, int top)
{
    const bool portrait = printableWidth < printableHeight;
    const int tableColumns = int(grid.tables.size());
    // Spreads the tables evenly instead of filling the first pages: 9 tables on 2 pages become 5
    // and 4, even if 7 would fit.
    const int perPage = (tableColumns + pages.horizontal - 1) / std::max(1, pages.horizontal);
    // Pages run across a band before going down: with 2 horizontal pages, page 3 is band 1, across
    // 0. The added legend page comes out as a band past the end.
    const int band = (page - 1) / pages.horizontal;
    const int across = (page - 1) % pages.horizontal;
    // Uses the full share of columns even on a page with fewer, so that the grid starts at the
    // same x on each page.
    const int blockWidth = m.timeWidth + perPage * m.tableWidth;
    const int x0 = std::max(0, (printableWidth - blockWidth) / 2);
    const int gridTop = top + extraHeader;
    if (band >= pages.bands.size()) {
        DrawLegend(canvas, x0, gridTop, legend, portrait);
        return;
    }
    const int firstCol = across * perPage;                               // index into tables
    const int lastCol = std::min((across + 1) * perPage, tableColumns);  // exclusive
    const auto [firstRow, endRow] = pages.bands.at(band);
    const int rows = endRow - firstRow;
    const int bottom = gridTop + (rows + 1) * kMatrixRow;
    const int right = x0 + m.timeWidth + (lastCol - firstCol) * m.tableWidth;

    canvas.SetPen(zor::canvas::Pen{});
    canvas.Line(x0, -gridTop, x0, -bottom);
    for (int c = 0; c <= lastCol - firstCol; ++c) {
        const int x = x0 + m.timeWidth + c * m.tableWidth;
        canvas.Line(x, -gridTop, x, -bottom);
    }
    for (int j = 0; j <= rows + 1; ++j)
        canvas.Line(x0, -(gridTop + j * kMatrixRow), right, -(gridTop + j * kMatrixRow));

    canvas.SetFont(90, false);
    const int timeCentre = x0 + m.timeWidth / 2;
    canvas.TextCentred(timeCentre, -(gridTop + 5), zor::LoadString(IDS_OVERVIEW_START_TIME));
    for (int c = firstCol; c < lastCol; ++c)
        canvas.TextCentred(x0 + m.timeWidth + (c - firstCol) * m.tableWidth + m.tableWidth / 2, -(gridTop + 5),
                           QString::number(grid.tables.at(c)));
    for (int j = 0; j < rows; ++j) {
        const int rowTop = gridTop + (j + 1) * kMatrixRow + 5;
        canvas.SetFont(90, false);
        canvas.TextCentred(timeCentre, -rowTop, grid.times.value(firstRow + j));
        canvas.SetFont(80, false, QStringLiteral("Arial Narrow"));
        // value() gives an empty text past the end, so a short row leaves blank cells.
        const QStringList cells = grid.cells.value(firstRow + j);
        for (int c = firstCol; c < lastCol; ++c)
            canvas.TextCentred(x0 + m.timeWidth + (c - firstCol) * m.tableWidth + m.tableWidth / 2, -rowTop,
                               cells.value(c));
    }
    // Each horizontal page of the last band gets the legend, starting 55 below the grid's bottom
    // line.
    if (band == pages.bands.size() - 1 && pages.legendFits)
        DrawLegend(canvas, x0, gridTop + 5 + rows * kMatrixRow + 100, legend, portrait);
}

void DrawLegend(zor::canvas::ICanvas& canvas, int x, int y, const QList<LegendEntry>& legend, bool portrait)
{
    // In portrait the legend may start left of a narrow centred grid, because its last texts begin
    // 1380 to the right of x.
    if (portrait && x > 100)
        x = 100;
    canvas.SetFont(90, false);
    auto at = [&](int dx, int dy, const QString& text) { TextAt(canvas, x + dx, y + dy, text); };
    const QString round = zor::LoadString(IDS_ML_ROUND);
    at(0, 0, zor::LoadString(IDS_TP_LEGEND));
    at(0, 50, zor::LoadString(IDS_TABLE_COMPETITIONS));
    at(900, 50, zor::LoadString(IDS_KO_SYSTEM_NAME));
    at(1300, 50, zor::LoadString(IDS_TP_GROUP_SYSTEM));
    int line = 100;
    for (const LegendEntry& e : legend) {
        at(0, line, e.abbreviation);
        at(200, line, e.name);
        line += 40;
    }
    const std::pair<const char*, QString> ko[] = {
        {"Rx", round + QStringLiteral(" x")},
        {"AF", zor::LoadString(IDS_ROUND_EIGHTH_FINAL)},
        {"VF", zor::LoadString(IDS_ROUND_QUARTER_FINAL)},
        {"HF", zor::LoadString(IDS_ROUND_SEMI_FINAL)},
        {"F", zor::LoadString(IDS_ROUND_FINAL)},
        {"Sx", zor::LoadString(IDS_TP_PLACE_X)},
    };
    int dy = 100;
    for (const auto& [code, meaning] : ko) {
        at(900, dy, QString::fromLatin1(code));
        at(980, dy, meaning);
        dy += 40;
    }
    at(1300, 100, QStringLiteral("n-Rx"));
    at(1380, 100, QStringLiteral("%1 n, %2 x").arg(zor::LoadString(IDS_LISTSORT_GROUP), round));
    at(1300, 170, zor::LoadString(IDS_DKO_SYSTEM_NAME));
    const std::pair<const char*, QString> dko[] = {
        {"Hx", zor::LoadString(IDS_ROUND_MAIN) + QStringLiteral(" x")},
        {"Tx", zor::LoadString(IDS_ROUND_CONSOLATION) + QStringLiteral(" x")},
        {"Fx", zor::LoadString(IDS_ROUND_FINAL) + QStringLiteral(" x")},
    };
    dy = 220;
    for (const auto& [code, meaning] : dko) {
        at(1300, dy, QString::fromLatin1(code));
        at(1380, dy, meaning);
        dy += 40;
    }
}

}  // namespace tpprint
