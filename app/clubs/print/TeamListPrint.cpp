/*
 * Computes the page division of the two team printouts and draws one page at a time. Callers first
 * work out the lines or page starts and then pass the same values to the draw function, with
 * frame.page counted from 1. Both lists share the title line, and y falls as the drawing moves
 * down the page. The team list divides by a fixed number of rows, the player list by the height of
 * whole teams.
 */
#include "clubs/print/TeamListPrint.h"

#include "clubs/TeamsColumns.h"

#include "port/StringTable.h"
#include "stringids/playeropts.h"
#include "stringids/teams.h"

namespace zor::clubs {

using players::print::DrawCheckBox;
using players::print::DrawPageFrame;
using players::print::FitToWidth;
using players::print::PageFrame;

namespace {

bool tlIsCheck(int column)
{
    return column == ColAnnounced || column == ColPresent || column == ColPaid;
}

// Title, count and filter below the frame's name; returns the y of the column headers.
int tlTitleLine(zor::canvas::ICanvas& canvas, const PageFrame& frame, const QString& title, int teams,
                const QString& filter)
{
    const int y = DrawPageFrame(canvas, frame) - 100;
    canvas.SetFont(120, true);
    canvas.Text(0, y, title);
    canvas.SetFont(90, false);
    // A negative number of teams leaves out both count and filter, as the player list does.
    if (teams >= 0) {
        const QString count = TeamCountText(teams);
        canvas.TextCentred(frame.width / 2, y, count);
        // The filter gets what is left to the right of the centred count, less a gap of 100. With
        // a width of 1900 and a count 400 wide, that is 950 - 200 - 100 = 650.
        const int room = frame.width / 2 - canvas.TextWidth(count) / 2 - 100;
        canvas.TextRight(frame.width, y, FitToWidth(canvas, filter, room));
    }
    return y;
}

}  // namespace

// A width of 0 marks a column that is not printed; DrawTeamListPage drops such columns.
int TeamPrintWidth(int column)
{
    switch (column) {
    case ColName: return 500;
    case ColUnit: return 600;
    case ColClass: return 250;
    case ColDistrict:
    case ColRegion: return 350;
    case ColTTR: return 120;
    case ColAnnounced:
    case ColPresent:
    case ColPaid: return 70;
    default: return 0;
    }
}

int TeamListRequiredWidth(const QList<int>& columns)
{
    // 1350 is the sum of name 500, unit 600 and class 250, which are therefore skipped in the
    // loop.
    int sum = 1350;
    for (int c : columns)
        if (c != ColName && c != ColUnit && c != ColClass)
            sum += TeamPrintWidth(c);
    return sum;
}

int TeamListLinesPerPage(int pageHeight, int extraHeader)
{
    // 340 is kept for the title and header lines, and each row takes 40: a height of 2770 without
    // extra header leaves 2430 and gives 60 rows.
    const int usable = pageHeight - extraHeader - 340;
    return usable > 0 ? usable / 40 : 0;
}

int TeamListPages(int teams, int linesPerPage)
{
    if (linesPerPage <= 0)
        return 0;
    // An empty list still has one page. With 30 lines, 60 teams give 59 / 30 + 1 = 2 pages and 61
    // teams give 3.
    return qMax(0, teams - 1) / linesPerPage + 1;
}

void DrawTeamListPage(zor::canvas::ICanvas& canvas, const PageFrame& frame, const TeamListInput& in, int linesPerPage)
{
    QString filter = zor::LoadString(IDS_PO_FILTER);
    if (!in.classText.isEmpty())
        filter += in.classText + QStringLiteral(", ");
    filter += in.filterWord;
    int y = tlTitleLine(canvas, frame, zor::LoadString(IDS_TV_TEAM_LIST), int(in.rows.size()), filter) - 80;
    // Column widths scaled from the required width to the page.
    const int required = TeamListRequiredWidth(in.columns);
    QList<int> columns, widths;
    for (int c : in.columns)
        if (TeamPrintWidth(c) > 0) {
            columns << c;
            // Columns are stretched or shrunk in proportion to fill the page. At width 1900 with
            // only name, unit and class, they become 703, 844 and 351. The product is formed in 64
            // bits and rounded down, so the sum does not exceed the page width.
            widths << int(qint64(TeamPrintWidth(c)) * frame.width / required);
        }
    canvas.SetFont(90, true);
    int x = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const int c = columns[i];
        // Kind 0 suffices here, because the unit's header comes from in.unitWord and the other
        // printed titles do not depend on the kind.
        const QString title = c == ColUnit ? in.unitWord : TeamColumnTitle(c, 0);
        if (tlIsCheck(c) || c == ColTTR)
            canvas.TextCentred(x + widths[i] / 2, y, title.left(3));
        else
            canvas.Text(x, y, FitToWidth(canvas, title, widths[i] - 20));
        x += widths[i];
    }
    y -= 20 + canvas.TextHeight();
    canvas.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 2});
    canvas.Line(0, y, frame.width, y);
    canvas.SetPen(zor::canvas::Pen{});
    canvas.SetFont(90, false);
    const int first = (frame.page - 1) * linesPerPage;
    const int end = qMin(int(in.rows.size()), first + linesPerPage);
    for (int r = first; r < end; ++r) {
        y -= 40;
        const QStringList& row = in.rows[r];
        x = 0;
        for (int i = 0; i < columns.size(); ++i) {
            const int c = columns[i];
            // Cells are found by column number, not by display position, so reordered columns
            // still show their own values.
            const QString text = c < row.size() ? row[c] : QString();
            if (tlIsCheck(c))
                DrawCheckBox(canvas, x + widths[i] / 2, y, text == QLatin1String("1"), zor::canvas::kWhite, true);
            else if (c == ColTTR)
                canvas.TextCentred(x + widths[i] / 2, y, text);
            else
                canvas.Text(x, y, FitToWidth(canvas, text, widths[i] - 20));
            x += widths[i];
        }
    }
}

QList<TeamPageStart> TeamPlayerPages(const QList<PrintedClass>& classes, int pageHeight, int extraHeader)
{
    QList<TeamPageStart> pages;
    const int usable = pageHeight - extraHeader - 100;
    int height = 120;
    bool started = false;
    for (int c = 0; c < classes.size(); ++c) {
        height += 100;
        for (int t = 0; t < classes[c].teams.size(); ++t) {
            // A team takes 80 for its name and 40 per player, the same steps
            // DrawTeamPlayerListPage draws with.
            const int teamHeight = 80 + 40 * int(classes[c].teams[t].players.size());
            if (!started) {
                pages << TeamPageStart{c, t};
                started = true;
            } else if (height + teamHeight > usable) {
                pages << TeamPageStart{c, t};
                // A new page starts with 120 for the top and 100 for the class name, which is
                // printed again. With 2600 usable and teams of 10 players (480 each), four teams
                // reach 2140; the fifth would reach 2620 and moves on. A team is not split, even
                // if it is taller than a page.
                height = 220;
            }
            height += teamHeight;
        }
    }
    if (pages.isEmpty())
        pages << TeamPageStart{};
    return pages;
}

void DrawTeamPlayerListPage(zor::canvas::ICanvas& canvas, const PageFrame& frame, const QList<PrintedClass>& classes,
                            const QList<TeamPageStart>& pages)
{
    int y = tlTitleLine(canvas, frame, zor::LoadString(IDS_TV_TEAM_PLAYER_LIST), -1, QString()) - 100;
    const int index = frame.page - 1;
    if (index < 0 || index >= pages.size())
        return;
    const TeamPageStart from = pages[index];
    // The end is exclusive: the start of the next page, or one past the last class on the last
    // page.
    const TeamPageStart to = index + 1 < pages.size() ? pages[index + 1] : TeamPageStart{int(classes.size()), 0};
    for (int c = from.classIndex; c < classes.size() && c <= to.classIndex; ++c) {
        const int firstTeam = c == from.classIndex ? from.teamIndex : 0;
        const int endTeam = c == to.classIndex ? to.teamIndex : int(classes[c].teams.size());
        // Skips classes without teams on this page. When the next page starts with a class's first
        // team, this also keeps that class's name from standing alone at the bottom.
        if (firstTeam >= endTeam)
            continue;
        canvas.SetFont(120, true);
        canvas.Text(0, y, classes[c].name);
        y -= 100;
        for (int t = firstTeam; t < endTeam; ++t) {
            canvas.SetFont(90, true);
            canvas.Text(20, y, classes[c].teams[t].name);
            y -= 80;
            canvas.SetFont(90, false);
            for (const QString& player : classes[c].teams[t].players) {
                canvas.Text(40, y, player);
                y -= 40;
            }
        }
    }
}

}  // namespace zor::clubs
