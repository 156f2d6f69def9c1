/*
 * Measures and draws the team match sheet on a canvas, from texts that are already final. Page
 * planning is plain arithmetic: the sheet height decides how many sheets a page takes, its
 * orientation and the number of pages. Text goes through two stages: FitSheet breaks names into
 * lines and adds up the row heights, which FitSheets repeats for several sizes and widths, and
 * DrawSheet then places the stored lines without breaking them again. Both stages share
 * MslGeometry and have to set the same fonts, since the canvas measures in its current font.
 */
#include "games/print/MatchSheetLayout.h"

#include "canvas/ReadableSizes.h"
#include "printing/NameLines.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/games.h"
#include "stringids/printsheet.h"

#include <algorithm>

namespace sheetprint {

namespace pp = players::print;

namespace {

constexpr int kMslRow = 60;          // a line-up or game row
constexpr int kMslLineupTop = 270;   // first line-up row line
constexpr int kMslLabelWidth = 230;  // label column of the line-ups, number and positions of the games
constexpr int kMslTeamsWidth = 1340;

// Counts the steps size, 2 size + gap, ... that stay below limit.
int mslSteps(int limit, int size)
{
    // The comparison is strict: with size 950 and gap 50 the edges are 950 and 1950, so a limit of
    // 1951 gives 2 and a limit of 1950 gives 1. The callers rule out sizes of 0 or less first.
    int steps = 0;
    for (int edge = size; edge < limit; edge += size + kSheetGap)
        ++steps;
    return steps;
}

QString mslCut(zor::canvas::ICanvas& c, const QString& text, int width)
{
    return pp::FitToWidth(c, text, width);
}

QString mslNumbered(const QString& pattern, int n)
{
    QString text = pattern;
    return text.replace(QStringLiteral("%d"), QString::number(n));
}

}  // namespace

// The 410 is what FitSheet adds up when no text needs a second line: head 210, team headings 60,
// gap 20, games' heading 60, final result 60. Both sums have to change together. Four singles, two
// doubles and ten games give 16 * 60 + 410 = 1370.
int SheetHeight(int singles, int doubles, int mixed, int games)
{
    return (singles + doubles + mixed + games) * kMslRow + 410;
}

int CountSheets(int width, int height, int sheetHeight)
{
    if (sheetHeight <= 0)
        return 0;
    // Closed form of mslSteps for kSheetWidth: 1940 holds no column, 1941 to 3930 hold one, 3931
    // holds two (1990 / 1990 + 1). The tolerance that LayOutSheets grants is not applied here.
    const int columns = width <= kSheetWidth ? 0 : (width - kSheetWidth - 1) / (kSheetWidth + kSheetGap) + 1;
    return columns * mslSteps(height, sheetHeight);
}

SheetGrid LayOutSheets(int printWidth, int printHeight, int sheetHeight, int sheetWidth)
{
    SheetGrid grid;
    if (sheetHeight <= 0 || sheetWidth <= 0)
        return grid;
    grid.columns = mslSteps(printWidth, sheetWidth);
    // The last column has no gap after it. With no columns this gives -50, which is replaced below
    // by the tolerated single column or by the reset at the end.
    grid.right = grid.columns * (sheetWidth + kSheetGap) - kSheetGap;
    // No columns means that the sheet is at least as wide as the area. For a sheet of 1940, an
    // area of 1891 lacks 49 and still takes one column, while 1890 lacks 50 and takes none.
    if (grid.columns == 0 && sheetWidth - printWidth < kSheetGap) {
        grid.columns = 1;
        grid.right = sheetWidth;
    }
    grid.rows = mslSteps(printHeight, sheetHeight);
    grid.bottom = grid.rows * (sheetHeight + kSheetGap) - kSheetGap;
    if (grid.rows == 0 && sheetHeight - printHeight < kSheetGap) {
        grid.rows = 1;
        grid.bottom = sheetHeight;
    }
    if (grid.columns == 0 || grid.rows == 0)
        grid = SheetGrid();
    return grid;
}

// Landscape is the same area with width and height exchanged. On 2000 by 2870 a sheet 1310 high
// fits twice in portrait (2670 < 2870) and once in landscape, so the answer is false. If neither
// holds a sheet, 0 against 0 is a tie and gives true.
bool PrefersLandscape(int portraitWidth, int portraitHeight, int sheetHeight)
{
    return !(CountSheets(portraitHeight, portraitWidth, sheetHeight) <
             CountSheets(portraitWidth, portraitHeight, sheetHeight));
}

// The empty grid is tested first, so even blank sheets give 0 pages when nothing fits, and the
// division is spared a 0. Matches round up: 5 at 2 a page give 4 / 2 + 1 = 3.
int SheetPages(int teamMatches, const SheetGrid& grid, bool blank)
{
    if (grid.PerPage() <= 0)
        return 0;
    if (blank)
        return 1;
    if (teamMatches <= 0)
        return 0;
    return (teamMatches - 1) / grid.PerPage() + 1;
}

// For 2, 3 and 4 winning sets the two widths balance so that the games table fills kSheetWidth to
// within 3 units: 3 winning sets give 230 + 2 * 370 + 7 * 139 = 1943, 4 give 230 + 2 * 301 + 9 *
// 123 = 1939. Changing one width means changing the other.
SheetColumns ColumnsFor(int winSets)
{
    switch (winSets) {
    case 2: return {509, 139};
    case 4: return {301, 123};
    default: return {370, 139};
    }
}

SheetWords SheetWords::FromStrings()
{
    SheetWords w;
    w.table = zor::LoadString(IDS_SHEET_TABLE_N);
    w.team = zor::LoadString(IDS_TEAM);
    w.game = zor::LoadString(IDS_GL_COL_GAME);
    w.setN = zor::LoadString(IDS_SHEET_SET_N);
    w.sets = zor::LoadString(IDS_GL_COL_SETS);
    w.games = zor::LoadString(IDS_TABLE_GAMES);
    w.result = zor::LoadString(IDS_SHEET_FINAL_RESULT);
    w.balls = zor::LoadString(IDS_SHEET_BALLS);
    return w;
}

namespace {

// Lines of a text in a column, shortened to one line when a word alone is wider.
QStringList mslLines(zor::canvas::ICanvas& c, const QString& text, int width, bool& whole)
{
    QStringList lines = zor::printing::BreakIntoLines(c, text, width);
    if (lines.isEmpty()) {
        // The flag is lowered here but not raised again, so one flag can collect the outcome of a
        // sheet's texts.
        whole = false;
        lines = {mslCut(c, text, width)};
    }
    return lines;
}

// A row of lines: one line keeps the row's 6 mm.
int mslRowHeight(int lines, int lineHeight)
{
    // With a line height of 40, one line needs 55 and the row stays at 60; two lines need 95. The
    // 15 covers the 10 that DrawSheet keeps above the first line.
    return std::max(kMslRow, lines * lineHeight + 15);
}

constexpr int kMslPerMm = 10;                    // the sheet's units are 0.1 mm
constexpr int kMslTeamsLeft = 64 * kMslPerMm;    // right of the competition texts
constexpr int kMslTeamsRight = 164 * kMslPerMm;  // left of the table boxes
const QString kMslDash = QStringLiteral("   -   ");

// The places across a sheet of a width: what a sheet wider than kSheetWidth adds goes to both halves
// of the line-ups and to the games' two name columns; the set columns keep theirs.
struct MslGeometry
{
    explicit MslGeometry(int sheetWidth)
        : width(sheetWidth), extra(sheetWidth - kSheetWidth), middle(sheetWidth / 2),
          teamsWidth(kMslTeamsWidth + extra), teamsRight(kMslTeamsRight + extra)
    {}
    SheetColumns Columns(int winSets) const
    {
        SheetColumns col = ColumnsFor(winSets);
        // Each of the two name columns takes half, so the set columns move right by the whole
        // extra and stay at the right edge: a sheet 100 wider gives each name column 50 more.
        col.name += extra / 2;
        return col;
    }
    int width;
    int extra;
    int middle;
    int teamsWidth;  // the head's teams on one line
    int teamsRight;  // left of the table boxes
};

}  // namespace

SheetFit FitSheet(zor::canvas::ICanvas& c, const SheetContent& s, const SheetWords& w, int nameSize, bool oneLine,
                  int width)
{
    // Hides the function of the same name, so the calls below follow oneLine without testing it.
    // In that mode a text counts as whole only if the cut left it unchanged.
    const auto mslLines = [&c, oneLine](const QString& text, int width, bool& whole) {
        if (!oneLine)
            return sheetprint::mslLines(c, text, width, whole);
        const QString cut = mslCut(c, text, width);
        whole = whole && cut == text;
        return QStringList{cut};
    };
    SheetFit f;
    f.nameSize = nameSize;
    f.width = std::max(width, kSheetWidth);
    const MslGeometry at(f.width);
    const SheetColumns col = at.Columns(s.winSets);
    if (!s.blank) {
        c.SetFont(100, true);
        const QString teams = s.teams[0] + kMslDash + s.teams[1];
        if (c.TextWidth(teams) <= at.teamsWidth) {
            f.teams = {teams};
        } else if (oneLine) {
            const int each = (at.teamsWidth - c.TextWidth(kMslDash)) / 2;
            f.teams = {mslCut(c, s.teams[0], each) + kMslDash + mslCut(c, s.teams[1], each)};
            f.whole = false;
        } else {
            f.teamsBroken = true;
            const int room = at.teamsRight - kMslTeamsLeft;
            f.teams = mslLines(s.teams[0] + QStringLiteral(" -"), room, f.whole) + mslLines(s.teams[1], room, f.whole);
            // The teams start at 110 and keep 10 above the line: with a line height of 50, two
            // lines end at 210 and push the line to 220, while a single line needs 170 and leaves
            // it at 210.
            f.headLow = std::max(210, 110 + int(f.teams.size()) * c.TextHeight() + 10);
        }
        c.SetFont(100, false);
        const QString letters[2] = {QStringLiteral(" A: "), QStringLiteral(" B: ")};
        int lines = 1;
        for (int side = 0; side < 2; ++side) {
            f.headings[side] = mslLines(w.team + letters[side] + s.teams[side], at.middle - 40, f.whole);
            lines = std::max(lines, int(f.headings[side].size()));
        }
        f.headingRow = mslRowHeight(lines, c.TextHeight());
    }
    c.SetFont(nameSize, false);
    const int line = c.TextHeight();
    const int rows = int(std::max(s.labels[0].size(), s.labels[1].size()));
    for (int r = 0; r < rows; ++r) {
        int lines = 1;
        for (int side = 0; side < 2; ++side) {
            // A row can have a label but no name, or exist on one side only; the empty text keeps
            // the index in f.lineup equal to the row number.
            const QString name = r < s.lineup[side].size() ? s.lineup[side][r] : QString();
            f.lineup[side] << mslLines(name, at.middle - kMslLabelWidth - 40, f.whole);
            lines = std::max(lines, int(f.lineup[side].last().size()));
        }
        f.lineupRows << mslRowHeight(lines, line);
    }
    for (const SheetGame& g : s.games) {
        int lines = 1;
        for (int side = 0; side < 2; ++side) {
            f.names[side] << mslLines(g.names[side], col.name - 40, f.whole);
            lines = std::max(lines, int(f.names[side].last().size()));
        }
        f.gameRows << mslRowHeight(lines, line);
    }
    // Head, team headings, the line-ups, the gap, the games' heading, the games, the final result.
    f.height = f.headLow + f.headingRow + 20 + kMslRow + kMslRow;
    for (int h : f.lineupRows + f.gameRows)
        f.height += h;
    return f;
}

SheetSetting FitSheets(zor::canvas::ICanvas& c, const QList<SheetContent>& sheets, const SheetWords& words,
                       int maxWidth, int maxHeight)
{
    constexpr int kWidthStep = 10 * kMslPerMm;
    QList<int> widths = {kSheetWidth};
    // The steps stay below maxWidth, which is added last, so no width repeats: 2150 gives 1940,
    // 2040, 2140 and 2150. A maxWidth of 1940 or less leaves kSheetWidth alone.
    for (int w = kSheetWidth + kWidthStep; w < maxWidth; w += kWidthStep)
        widths << w;
    if (maxWidth > kSheetWidth)
        widths << maxWidth;
    const auto fits = [&](int size, int width) {
        return std::all_of(sheets.cbegin(), sheets.cend(), [&](const SheetContent& sheet) {
            const SheetFit f = FitSheet(c, sheet, words, size, false, width);
            return f.whole && (maxHeight <= 0 || f.height <= maxHeight);
        });
    };
    // Size is the outer loop, so a wider sheet is preferred to smaller names. The first setting
    // that suits all the sheets is taken. Each try runs FitSheet again, which leaves another font
    // set on the canvas.
    for (int size = 100; size >= zor::canvas::kSmallestNameSize; size -= 5)
        for (int width : widths)
            if (fits(size, width))
                return {size, width, true};
    return {zor::canvas::kSmallestNameSize, widths.last(), false};
}

void DrawSheet(zor::canvas::ICanvas& c, int left, int top, int height, const SheetContent& s, const SheetWords& w)
{
    DrawSheet(c, left, top, height, s, w, FitSheet(c, s, w, 100));
}

// The fit has to come from the same content: lines, row heights and width are taken from it,
// labels and scores from s.
void DrawSheet(zor::canvas::ICanvas& c, int left, int top, int height, const SheetContent& s, const SheetWords& w,
               const SheetFit& f)
{
    // Sheet coordinates (y downward) onto the canvas (y upward).
    const auto X = [left](int x) { return left + x; };
    const auto Y = [top](int y) { return top - y; };
    const auto text = [&](int x, int y, const QString& t) { c.Text(X(x), Y(y), t); };
    const auto centred = [&](int x, int y, const QString& t) { c.TextCentred(X(x), Y(y), t); };
    const auto line = [&](int x1, int y1, int x2, int y2) { c.Line(X(x1), Y(y1), X(x2), Y(y2)); };
    const auto box = [&](int l, int t, int r, int b) { c.Rectangle(X(l), Y(t), X(r), Y(b), zor::canvas::kWhite); };
    // Lines of a cell, one below the other from y.
    const auto lines = [&](int x, int y, const QStringList& ls, bool centre) {
        const int step = c.TextHeight();
        for (const QString& l : ls) {
            if (centre)
                centred(x, y, l);
            else
                text(x, y, l);
            y += step;
        }
    };

    const int rows = int(std::max(s.labels[0].size(), s.labels[1].size()));
    const int games = int(s.games.size());
    const int n = 2 * s.winSets - 1;
    const MslGeometry at(f.width);
    const int W = at.width, middle = at.middle;
    const SheetColumns col = at.Columns(s.winSets);
    // A slot taller than the fit gives its surplus to the final result row, which runs from B to
    // the bottom edge; a smaller one is raised so that the rows stay inside the frame.
    height = std::max(height, f.height);

    box(0, 0, W, height);

    // Head: tournament, competition, tables, teams.
    c.SetFont(100, true);
    centred(middle, 10, mslCut(c, s.title, W - 20));
    c.SetFont(100, false);
    if (!s.blank) {
        text(20, 60, mslCut(c, s.competition, W - 320));
        text(20, 110, mslCut(c, s.subName, 600));
    }
    const int tableCentres[2] = {W - 220, W - 80};
    for (int t = 0; t < 2; ++t) {
        centred(tableCentres[t], 60, mslNumbered(w.table, t + 1));
        box(tableCentres[t] - 60, 110, tableCentres[t] + 60, 195);
    }
    if (!s.blank) {
        c.SetFont(80, false);
        text(20, 160, mslCut(c, s.roundText, 600));
        c.SetFont(160, false);
        for (int t = 0; t < 2; ++t)
            if (!s.tables[t].isEmpty())
                centred(tableCentres[t], 121, s.tables[t]);
        c.SetFont(100, true);
        lines(f.teamsBroken ? (kMslTeamsLeft + at.teamsRight) / 2 : middle, 110, f.teams, true);
    }

    // Line-ups.
    const int headLow = f.headLow;
    const int lineupTop = headLow + f.headingRow;
    int lineupBottom = lineupTop;
    for (int h : f.lineupRows)
        lineupBottom += h;
    line(0, headLow, W, headLow);
    line(0, lineupTop, W, lineupTop);
    for (int r = 0, y = lineupTop; r < rows; ++r) {
        y += f.lineupRows.value(r, kMslRow);
        line(0, y, W, y);
    }
    line(middle, headLow, middle, lineupBottom);
    line(kMslLabelWidth, lineupTop, kMslLabelWidth, lineupBottom);
    line(middle + kMslLabelWidth, lineupTop, middle + kMslLabelWidth, lineupBottom);
    const QString letters[2] = {QStringLiteral(" A"), QStringLiteral(" B")};
    for (int side = 0; side < 2; ++side) {
        const int base = side * middle;
        c.SetFont(100, false);
        if (s.blank)
            text(base + 20, headLow + 10, mslCut(c, w.team + letters[side] + QStringLiteral(":"), middle - 40));
        else
            lines(base + middle / 2, headLow + 10, f.headings[side], true);
        // The fonts alternate within a row: labels print at 100, names at the size for which
        // FitSheet broke them.
        for (int r = 0, y = lineupTop + 10; r < s.labels[side].size(); y += f.lineupRows.value(r, kMslRow), ++r) {
            c.SetFont(100, false);
            centred(base + kMslLabelWidth / 2, y, mslCut(c, s.labels[side][r], kMslLabelWidth - 10));
            c.SetFont(f.nameSize, false);
            if (r < f.lineup[side].size())
                lines(base + 250, y, f.lineup[side][r], false);
        }
    }

    // Games.
    const int T = lineupBottom + 20;
    int B = T + kMslRow;
    for (int h : f.gameRows)
        B += h;
    line(0, T, W, T);
    // Draws one line more than there are games: the first closes the heading row, the last falls
    // on B.
    for (int j = 0, y = T + kMslRow; j <= games; y += f.gameRows.value(j, kMslRow), ++j)
        line(0, y, W, y);
    const int names = kMslLabelWidth;
    const int setsLeft = names + 2 * col.name;
    line(60, T + kMslRow, 60, B);
    line(names, T, names, B);
    line(names + col.name, T, names + col.name, B);
    line(setsLeft, T, setsLeft, B);
    for (int k = 1; k <= n + 1; ++k)
        line(setsLeft + k * col.set, T, setsLeft + k * col.set, B);
    const auto setCentre = [&](int column) { return setsLeft + column * col.set + col.set / 2; };
    c.SetFont(100, false);
    centred(names / 2, T + 10, w.game);
    centred(names + col.name / 2, T + 10, w.team + letters[0]);
    centred(names + col.name + col.name / 2, T + 10, w.team + letters[1]);
    for (int k = 0; k < n; ++k)
        centred(setCentre(k), T + 10, mslCut(c, mslNumbered(w.setN, k + 1), col.set - 6));
    centred(setCentre(n), T + 10, mslCut(c, w.sets, col.set - 6));
    centred(setCentre(n + 1), T + 10, mslCut(c, w.games, col.set - 6));
    for (int g = 0, y = T + 70; g < games; y += f.gameRows.value(g, kMslRow), ++g) {
        const SheetGame& game = s.games[size_t(g)];
        c.SetFont(100, false);
        centred(30, y, QString::number(g + 1));
        centred(145, y, mslCut(c, game.positions, 160));
        for (int k = 0; k < n && k < game.sets.size(); ++k)
            centred(setCentre(k), y, game.sets[k]);
        centred(setCentre(n), y, game.setsText);
        centred(setCentre(n + 1), y, game.gamesText);
        c.SetFont(f.nameSize, false);
        if (g < f.names[0].size()) {
            lines(names + 20, y, f.names[0][g], false);
            lines(names + col.name + 20, y, f.names[1][g], false);
        }
    }

    // Final result.
    const int S = setsLeft + (n - 2) * col.set;
    for (int x : {S, S + 2 * col.set, S + 3 * col.set})
        line(x, B, x, height);
    c.SetFont(100, true);
    centred(S + col.set, B + 10, w.result);
    centred(setCentre(n), B + 10, s.finalSets);
    centred(setCentre(n + 1), B + 10, s.finalGames);
    // Uses the set columns left of the label: with n = 5 the word takes the first and the score is
    // centred across the next two.
    if (!s.balls.isEmpty()) {
        line(setsLeft, B, setsLeft, height);
        line(setsLeft + col.set, B, setsLeft + col.set, height);
        centred(setCentre(0), B + 10, mslCut(c, w.balls, col.set - 6));
        centred(setsLeft + 2 * col.set, B + 10, s.balls);
    }
}

}  // namespace sheetprint
