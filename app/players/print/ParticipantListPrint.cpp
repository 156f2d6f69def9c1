/*
 * Prints the participant list as a table of the visible columns, one line per row. OrientationSum
 * and TurnsLandscape judge the paper direction, LinesPerPage and PageCount work out the paging,
 * and DrawParticipantPage draws the page that frame.page names. ScaledWidths returns one width per
 * entry of in.columns, so headings and rows walk both lists by the same index and stay aligned.
 * The two name columns are merged: whichever comes first in the order carries both names, and the
 * other is skipped with width 0.
 */
#include "players/print/ParticipantListPrint.h"

#include "players/PlayersColumns.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/playeropts.h"
#include "stringids/players.h"

#include <algorithm>

namespace players::print {

namespace {

// Cells of these columns are drawn as check boxes, ticked when the cell text is "1".
bool plIsCheckColumn(int column)
{
    return column == ColAnnounced || column == ColPresent || column == ColPaid || column == ColSingles ||
           column == ColDoubles || column == ColMixed;
}

// Decides on headings only: these stand at the left edge, the others are centred over their
// column.
bool plIsLeftColumn(int column)
{
    return column == ColName || column == ColPreName || column == ColClub || column == ColClass || column == ColTeam ||
           column == ColDistrict || column == ColRegion;
}

// Index of the first name column in the order, the other one is skipped.
int plNameColumn(const QList<int>& columns)
{
    for (int c : columns)
        if (c == ColName || c == ColPreName)
            return c;
    return -1;
}

// The text of a column's cell: the name column joins last and first name in its order.
QString plCellText(const QList<ListCell>& cells, int column, int nameColumn)
{
    // Cells are indexed by column number, not by position in the order; a row too short for the
    // column gives an empty text.
    const auto cell = [&cells](int c) { return c < cells.size() ? cells[c].text : QString(); };
    if (column != nameColumn)
        return cell(column);
    const QString last = cell(ColName), first = cell(ColPreName);
    if (first.isEmpty())
        return last;
    // "Last, First" when the last name column leads, otherwise "First Last".
    return nameColumn == ColName ? last + QStringLiteral(", ") + first : first + u' ' + last;
}

constexpr int kPlRowFont = 90;
constexpr int kPlHeadFont = 90;
constexpr int kPlCellGap = 20;

}  // namespace

// These are proportions which ScaledWidths brings to the page width; a column without a case gets
// 0 and so no room.
int NominalWidth(int column, bool mini, bool fullBirth)
{
    switch (column) {
    case ColName:
    case ColPreName: return 350;
    case ColClub: return mini ? 250 : 450;
    case ColClass:
    case ColPrevOrganizer:
    case ColDistrict:
    case ColRegion: return 250;
    case ColAnnounced:
    case ColPresent:
    case ColPaid:
    case ColPrevRank:
    case ColSingles:
    case ColDoubles:
    case ColMixed: return 70;
    case ColBirth: return fullBirth ? 220 : 180;
    case ColTTR: return 120;
    case ColLicense: return 200;
    case ColStartNum: return 140;
    case ColTeam: return 500;
    case ColSex: return 180;
    default: return 0;
    }
}

// An estimate kept apart from NominalWidth: the base of 800 or 600 stands for name and club (350 +
// 450, or 350 + 250 for a mini championship), and organiser and team count 20 more than their
// nominal width. Name, club, year of birth and TTR give 800 + 180 + 120 = 1100.
int OrientationSum(const QList<int>& visible, bool mini, bool fullBirth)
{
    auto shown = [&visible](int c) { return visible.contains(c); };
    int sum = mini ? 600 : 800;
    if (shown(ColStartNum))
        sum += 140;
    for (int c : {ColDistrict, ColRegion})
        if (shown(c))
            sum += 250;
    // 320 is 250 for the class and 70 for the singles box.
    if (shown(ColClass))
        sum += shown(ColSingles) ? 320 : 250;
    for (int c : {ColDoubles, ColMixed, ColAnnounced, ColPresent, ColPaid, ColPrevRank})
        if (shown(c))
            sum += 70;
    if (shown(ColSex))
        sum += 180;
    if (shown(ColBirth))
        sum += fullBirth ? 220 : 180;
    if (shown(ColTTR))
        sum += 120;
    if (shown(ColLicense))
        sum += 200;
    if (shown(ColPrevOrganizer))
        sum += 270;
    if (shown(ColTeam))
        sum += 520;
    return sum;
}

// A height of 1900 with an extra header of 60 leaves 1500, which is 37 lines of 40. The result is
// 0 when nothing fits.
int LinesPerPage(int pageHeight, int extraHeader)
{
    const int usable = pageHeight - extraHeader - 340;
    return usable > 0 ? usable / 40 : 0;
}

// With 37 lines, 38 list rows give 36 / 37 + 1 = 1 page and 39 give 37 / 37 + 1 = 2. An empty list
// still has one page, while 0 lines per page give no page.
int PageCount(int listRows, int linesPerPage)
{
    if (linesPerPage <= 0)
        return 0;
    return qMax(0, listRows - 2) / linesPerPage + 1;
}

QList<int> ScaledWidths(const ParticipantListInput& in, int width)
{
    const int name = plNameColumn(in.columns);
    QList<int> widths;
    int sum = 0;
    for (int c : in.columns) {
        const bool skipped = (c == ColName || c == ColPreName) && c != name;
        const int w = skipped ? 0 : NominalWidth(c, in.miniChampionship, in.fullBirthDates);
        widths << w;
        sum += w;
    }
    // Name 350 and club 450 on a width of 1600 become 700 and 900. The division rounds down, so
    // the columns together do not exceed the width; qint64 keeps the product from overflowing, and
    // the test avoids dividing by 0.
    if (sum > 0)
        for (int& w : widths)
            w = int(qint64(w) * width / sum);
    return widths;
}

bool TurnsLandscape(const ParticipantListInput& in, int width)
{
    return NeedsLandscape(width, OrientationSum(in.columns, in.miniChampionship, in.fullBirthDates));
}

// Some headings are measured with the font currently set on the canvas, so the heading font must
// be set before the call; width is the scaled width of the column.
QString HeaderText(zor::canvas::ICanvas& canvas, int column, int width, const ParticipantListInput& in)
{
    switch (column) {
    case ColName:
    case ColPreName: return zor::LoadString(IDS_PO_HEAD_NAME);
    case ColClub: return zor::LoadString(in.miniChampionship ? IDS_PV_COL_TOWN : IDS_PV_COL_CLUB);
    case ColClass: return zor::LoadString(IDS_PV_COL_CLASS);
    case ColAnnounced: return zor::LoadString(IDS_PV_COL_ANNOUNCED).left(3);
    case ColPresent: return zor::LoadString(IDS_PV_COL_PRESENT).left(3);
    case ColPaid: return zor::LoadString(IDS_PV_COL_PAID).left(3);
    case ColBirth: return zor::LoadString(in.fullBirthDates ? IDS_PV_COL_BIRTHDATE : IDS_PV_COL_BIRTHYEAR);
    case ColTTR: return zor::LoadString(IDS_PV_COL_TTR).left(3);
    case ColLicense: {
        const QString t = zor::LoadString(IDS_PV_COL_LICENSE);
        return t.left(8) + t.right(4);
    }
    case ColStartNum: return zor::LoadString(IDS_PV_COL_STARTNUM);
    case ColPrevRank: return zor::LoadString(IDS_PO_HEAD_RANK);
    case ColPrevOrganizer: return zor::LoadString(IDS_PO_HEAD_PREV_ORGANIZER);
    case ColTeam: return zor::LoadString(IDS_PV_COL_TEAM);
    case ColDistrict: return zor::LoadString(IDS_PV_COL_DISTRICT);
    case ColRegion: return zor::LoadString(IDS_PV_COL_REGION);
    case ColSex: return zor::LoadString(IDS_PV_COL_SEX);
    case ColSingles: return zor::LoadString(IDS_PV_COL_SINGLES);
    case ColDoubles: {
        const QString t = zor::LoadString(IDS_PV_COL_DOUBLES);
        return canvas.TextWidth(t) > width - 20 ? t.left(4) : t;
    }
    case ColMixed: {
        const QString t = zor::LoadString(IDS_PV_COL_MIXED);
        return canvas.TextWidth(t) > width - 20 ? t.left(3) : t;
    }
    default: return QString();
    }
}

void DrawParticipantPage(zor::canvas::ICanvas& canvas, const PageFrame& frame, const ParticipantListInput& in,
                         int linesPerPage)
{
    const int nameLine = DrawPageFrame(canvas, frame);
    // Title line: title, count and filter.
    int y = nameLine - 100;
    canvas.SetFont(120, true);
    const QString title = zor::LoadString(IDS_PO_PARTICIPANT_LIST);
    canvas.Text(0, y, title);
    // Measured before the font changes, because the width holds for the title's font only.
    const int titleWidth = canvas.TextWidth(title);
    canvas.SetFont(90, false);
    const QString count = zor::FormatString(IDS_PV_COUNT, int(in.rows.size()));
    QString filter = zor::LoadString(IDS_PO_FILTER);
    if (!in.classText.isEmpty())
        filter += in.classText + QStringLiteral(", ");
    filter += in.filterText;
    // With several conditions the count moves next to the title and the filter gets the rest of
    // the line. Otherwise the count is centred and the filter stands right: on a width of 1900
    // with a count 200 wide it has 950 - 100 - 100 = 750.
    if (in.filterConditions > 1) {
        const int countX = titleWidth + 100;
        canvas.Text(countX, y, count);
        const int filterX = countX + canvas.TextWidth(count) + 100;
        canvas.Text(filterX, y, FitToWidth(canvas, filter, frame.width - filterX));
    } else {
        canvas.TextCentred(frame.width / 2, y, count);
        const int room = frame.width / 2 - canvas.TextWidth(count) / 2 - 100;
        canvas.TextRight(frame.width, y, FitToWidth(canvas, filter, room));
    }
    // Column headers.
    y -= 80;
    const QList<int> widths = ScaledWidths(in, frame.width);
    const int nameColumn = plNameColumn(in.columns);
    canvas.SetFont(kPlHeadFont, true);
    int x = 0;
    for (int i = 0; i < in.columns.size(); ++i) {
        const int c = in.columns[i], w = widths[i];
        // The skipped name column has width 0, so x needs no step here.
        if ((c == ColName || c == ColPreName) && c != nameColumn)
            continue;
        // A heading wider than its column would run into the next one.
        const QString head = FitToWidth(canvas, HeaderText(canvas, c, w, in), w - kPlCellGap);
        if (plIsLeftColumn(c))
            canvas.Text(x, y, head);
        else
            canvas.TextCentred(x + w / 2, y, head);
        x += w;
    }
    // Rows of the page, one line each.
    y -= 20;
    canvas.SetFont(kPlRowFont, false);
    // Pages count from 1: with 37 lines, page 2 draws the row indexes 37 to 73. A page beyond the
    // list gets first equal to end and draws no row.
    const int lines = std::max(linesPerPage, 1);
    const int first = std::min(int(in.rows.size()), lines * (frame.page - 1));
    const int end = std::min(int(in.rows.size()), lines * frame.page);
    for (int r = first; r < end; ++r) {
        y -= 40;
        const QList<ListCell>& cells = in.rows[r];
        x = 0;
        for (int i = 0; i < in.columns.size(); ++i) {
            const int c = in.columns[i], w = widths[i];
            if ((c == ColName || c == ColPreName) && c != nameColumn)
                continue;
            const ListCell here = c < cells.size() ? cells[c] : ListCell();
            if (plIsCheckColumn(c)) {
                DrawCheckBox(canvas, x + w / 2, y, here.text == QLatin1String("1"), here.background, true);
            } else {
                // The whole row is passed on, because the name cell is joined from two columns.
                const QString text = FitToWidth(canvas, plCellText(cells, c, nameColumn), w - kPlCellGap);
                if (here.background != zor::canvas::kWhite)
                    canvas.TextOnColour(x, y, text, here.background);
                else
                    canvas.Text(x, y, text);
            }
            x += w;
        }
    }
}

}  // namespace players::print
