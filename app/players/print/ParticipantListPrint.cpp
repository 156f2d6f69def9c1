#include "players/print/ParticipantListPrint.h"

#include "players/PlayersColumns.h"

#include "canvas/ReadableSizes.h"
#include "printing/NameLines.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/playeropts.h"
#include "stringids/players.h"

#include <algorithm>
#include <numeric>
#include <climits>

namespace players::print {

namespace {

bool plIsCheckColumn(int column)
{
    return column == ColAnnounced || column == ColPresent || column == ColPaid || column == ColSingles ||
           column == ColDoubles || column == ColMixed;
}

bool plIsLeftColumn(int column)
{
    return column == ColName || column == ColPreName || column == ColClub || column == ColClass || column == ColTeam ||
           column == ColDistrict || column == ColRegion;
}

// Whether a column prints empty on every row.
bool plColumnEmpty(const ParticipantListInput& in, int column)
{
    for (const QList<ListCell>& cells : in.rows)
        if (column < cells.size() && !cells[column].text.trimmed().isEmpty())
            return false;
    return true;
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
    const auto cell = [&cells](int c) { return c < cells.size() ? cells[c].text : QString(); };
    if (column != nameColumn)
        return cell(column);
    const QString last = cell(ColName), first = cell(ColPreName);
    if (first.isEmpty())
        return last;
    return nameColumn == ColName ? last + QStringLiteral(", ") + first : first + u' ' + last;
}

constexpr int kPlRowFont = 90;
constexpr int kPlHeadFont = 90;
constexpr int kPlCellGap = 20;
// What a text column without texts keeps when the names need the room: its heading shortened
// to a word's beginning ("Bez.").
constexpr int kPlEmptyColumn = 60;
// A name too wide for its column takes at most this many lines of its row.
constexpr int kPlMostLines = 3;

}  // namespace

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

int OrientationSum(const QList<int>& visible, bool mini, bool fullBirth)
{
    auto shown = [&visible](int c) { return visible.contains(c); };
    int sum = mini ? 600 : 800;
    if (shown(ColStartNum))
        sum += 140;
    for (int c : {ColDistrict, ColRegion})
        if (shown(c))
            sum += 250;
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

int LinesPerPage(int pageHeight, int extraHeader)
{
    const int usable = pageHeight - extraHeader - 340;
    return usable > 0 ? usable / 40 : 0;
}

int PageCount(int listRows, int linesPerPage)
{
    if (linesPerPage <= 0)
        return 0;
    return qMax(0, listRows - 2) / linesPerPage + 1;
}

int PageCountOrComplain(int listRows, int linesPerPage, unsigned titleId)
{
    const int pages = PageCount(listRows, linesPerPage);
    if (pages == 0)
        AfxMessageBox(zor::FormatString(IDS_PO_PAPER_TOO_SMALL, zor::LoadString(titleId)), MB_OK | MB_ICONEXCLAMATION);
    return pages;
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
    if (sum > 0)
        for (int& w : widths)
            w = int(qint64(w) * width / sum);
    return widths;
}

namespace {

// The least width at which every club breaks into the lines a row may take (a club that does not, whole).
int plClubLinesWidth(zor::canvas::ICanvas& canvas, const ParticipantListInput& in, int name, int least)
{
    QList<QPair<int, QString>> clubs;
    for (const QList<ListCell>& cells : in.rows) {
        const QString club = plCellText(cells, ColClub, name);
        clubs << qMakePair(canvas.TextWidth(club), club);
    }
    std::sort(clubs.begin(), clubs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int need = least;
    for (const auto& [whole, club] : clubs) {
        if (whole <= need)
            break;  // the rest fit on one line
        int lo = need + 1, hi = whole;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const QStringList lines = zor::printing::BreakIntoLines(canvas, club, mid);
            if (!lines.isEmpty() && lines.size() <= kPlMostLines)
                hi = mid;
            else
                lo = mid + 1;
        }
        need = hi;
    }
    return need;
}

}  // namespace

zor::printing::ColumnFit FittedWidths(zor::canvas::ICanvas& canvas, const ParticipantListInput& in, int width)
{
    const int name = plNameColumn(in.columns);
    QList<int> heads, weights;
    canvas.Save();
    canvas.SetFont(kPlHeadFont, true);
    for (int c : in.columns) {
        const bool skipped = (c == ColName || c == ColPreName) && c != name;
        const int nominal = skipped ? 0 : NominalWidth(c, in.miniChampionship, in.fullBirthDates);
        weights << nominal;
        heads << (skipped ? 0 : canvas.TextWidth(HeaderText(canvas, c, nominal, in)));
    }
    // A text column printing empty gives its room to the others when they need it: its heading shortened.
    bool narrowEmpty = false;
    // Columns printing empty give their room before a club takes more lines.
    const bool anyEmpty = std::any_of(in.columns.begin(), in.columns.end(), [&in](int c) {
        return !plIsCheckColumn(c) && c != ColName && c != ColPreName && plColumnEmpty(in, c);
    });
    const auto needsAt = [&](int tenths) {
        canvas.SetFont(tenths, false);
        QList<int> needs;
        for (int i = 0; i < in.columns.size(); ++i) {
            const int c = in.columns[i];
            if (weights[i] == 0) {
                needs << 0;
                continue;
            }
            if (plIsCheckColumn(c)) {
                // A check box keeps its nominal width, widened to its heading.
                needs << std::max(weights[i], heads[i] + kPlCellGap);
                continue;
            }
            if (narrowEmpty && plColumnEmpty(in, c)) {
                needs << std::min(heads[i], kPlEmptyColumn) + kPlCellGap;
                continue;
            }
            int widest = heads[i];
            for (const QList<ListCell>& cells : in.rows)
                widest = std::max(widest, canvas.TextWidth(plCellText(cells, c, name)));
            needs << widest + kPlCellGap;
        }
        // Clubs too wide for what the others leave go on more lines of their rows before the size is
        // made smaller: the club column needs no more than that room, at least its clubs' lines.
        const qsizetype clubAt = in.columns.indexOf(ColClub);
        const int sum = std::accumulate(needs.begin(), needs.end(), 0);
        if (clubAt >= 0 && needs[clubAt] > 0 && sum > width && (narrowEmpty || !anyEmpty) &&
            !plColumnEmpty(in, ColClub))
            needs[clubAt] =
                std::max(plClubLinesWidth(canvas, in, name, heads[clubAt]) + kPlCellGap, needs[clubAt] - (sum - width));
        return needs;
    };
    // The name column whole before any other text column: the club gives first, down to its heading;
    // another text column keeps its texts whole (an empty one 6 mm), its heading shortened; a check
    // box keeps its width.
    QList<int> least;
    int first = -1;
    canvas.SetFont(zor::canvas::kSmallestNameSize, false);
    for (int i = 0; i < in.columns.size(); ++i) {
        const int c = in.columns[i];
        if (weights[i] > 0 && c == name)
            first = i;
        if (plIsCheckColumn(c)) {
            least << std::max(weights[i], heads[i] + kPlCellGap);
        } else if (c == ColClub || c == name) {
            least << heads[i] + kPlCellGap;
        } else {
            int widest = 0;
            for (const QList<ListCell>& cells : in.rows)
                widest = std::max(widest, canvas.TextWidth(plCellText(cells, c, name)));
            least << std::max(widest, kPlEmptyColumn) + kPlCellGap;
        }
    }
    zor::printing::ColumnFit fit =
        zor::printing::FitColumns(needsAt, weights, width, kPlRowFont, zor::canvas::kSmallestNameSize, first, least);
    bool short_ = fit.tenths < kPlRowFont;
    for (int i = 0; i < fit.widths.size() && !short_; ++i)
        short_ = !plIsCheckColumn(in.columns[i]) && fit.widths[i] < fit.needs.value(i);
    if (short_ && std::any_of(in.columns.begin(), in.columns.end(), [&in](int c) {
            return !plIsCheckColumn(c) && c != ColName && c != ColPreName && plColumnEmpty(in, c);
        })) {
        // Before a smaller size or a shortened text, the columns printing empty go narrow.
        narrowEmpty = true;
        fit = zor::printing::FitColumns(needsAt, weights, width, kPlRowFont, zor::canvas::kSmallestNameSize, first,
                                        least);
    }
    canvas.Restore();
    return fit;
}

bool NamesFitWhole(zor::canvas::ICanvas& canvas, const ParticipantListInput& in, int width)
{
    const zor::printing::ColumnFit fit = FittedWidths(canvas, in, width);
    const qsizetype at = in.columns.indexOf(plNameColumn(in.columns));
    return at < 0 || at >= fit.widths.size() || fit.widths[at] >= fit.needs.value(at);
}

bool TurnsLandscape(zor::canvas::ICanvas& canvas, const ParticipantListInput& in, int width)
{
    return NeedsLandscape(width, OrientationSum(in.columns, in.miniChampionship, in.fullBirthDates)) ||
           !NamesFitWhole(canvas, in, width);
}

namespace {

// A name too wide for its column on two lines: broken after the last name's comma, else after the
// space or hyphen that leaves the narrower wider line; failing that on three, filled line by line;
// empty when no break fits.
QStringList plNameLines(zor::canvas::ICanvas& canvas, const QString& name, int width)
{
    QStringList best;
    int wider = INT_MAX;
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype i = 1; i < name.size(); ++i) {
        const QChar c = name.at(i - 1);
        if (c != QLatin1Char(' ') && c != QLatin1Char('-'))
            continue;
        pieces << name.mid(from, i - from);
        from = i;
        const QString first = name.left(i).trimmed(), second = name.mid(i).trimmed();
        if (first.isEmpty() || second.isEmpty())
            continue;
        const int w = std::max(canvas.TextWidth(first), canvas.TextWidth(second));
        // The comma's break first: the first name stays whole on its line.
        const bool comma = first.endsWith(QLatin1Char(','));
        if (w <= width && (comma || best.isEmpty() || w < wider)) {
            wider = w;
            best = {first, second};
            if (comma)
                break;
        }
    }
    if (!best.isEmpty())
        return best;
    pieces << name.mid(from);
    QStringList lines;
    QString line;
    for (const QString& piece : std::as_const(pieces)) {
        if (!line.isEmpty() && canvas.TextWidth((line + piece).trimmed()) > width) {
            lines << line.trimmed();
            line.clear();
        }
        line += piece;
    }
    lines << line.trimmed();
    if (lines.size() > kPlMostLines)
        return {};
    for (const QString& l : lines)
        if (canvas.TextWidth(l) > width)
            return {};
    return lines;
}

// A club too wide for its column at its size on more lines of its row (as many as a name may take);
// empty when it does not break so: it is shortened.
QStringList plClubLines(zor::canvas::ICanvas& canvas, const QString& club, int width)
{
    if (canvas.TextWidth(club) <= width)
        return {};
    const QStringList lines = zor::printing::BreakIntoLines(canvas, club, width);
    return lines.size() > kPlMostLines ? QStringList() : lines;
}

// The clubs' size: the rows' while every club fits its column on the lines a row may take, only then
// smaller, down to the names' floor (another line before a smaller size).
int plClubSize(zor::canvas::ICanvas& canvas, const ParticipantListInput& in, int name, int width, int tenths)
{
    const int floor = zor::canvas::kSmallestNameSize;
    for (int size = tenths; size > floor; size -= 5) {
        canvas.SetFont(size, false);
        const bool fits = std::all_of(in.rows.cbegin(), in.rows.cend(), [&](const QList<ListCell>& cells) {
            const QString club = plCellText(cells, ColClub, name);
            return canvas.TextWidth(club) <= width || !plClubLines(canvas, club, width).isEmpty();
        });
        if (fits)
            return size;
    }
    return floor;
}

// The size of each column's texts: the rows' size, a text column other than the name's set smaller
// as one, down to its floor, until its widest text fits (one size a column); the clubs by plClubSize.
QList<int> plColumnSizes(zor::canvas::ICanvas& canvas, const ParticipantListInput& in,
                         const zor::printing::ColumnFit& fit)
{
    const int name = plNameColumn(in.columns);
    QList<int> sizes;
    canvas.Save();
    for (int i = 0; i < in.columns.size(); ++i) {
        const int c = in.columns[i];
        if (c == name || plIsCheckColumn(c) || fit.widths.value(i) <= 0) {
            sizes << fit.tenths;
            continue;
        }
        if (c == ColClub) {
            sizes << plClubSize(canvas, in, name, fit.widths[i] - kPlCellGap, fit.tenths);
            continue;
        }
        sizes << zor::printing::FittingSize(
            [&](int tenths) {
                canvas.SetFont(tenths, false);
                int widest = 0;
                for (const QList<ListCell>& cells : in.rows)
                    widest = std::max(widest, canvas.TextWidth(plCellText(cells, c, name)));
                return widest;
            },
            fit.widths[i] - kPlCellGap, fit.tenths, zor::canvas::kSmallestTextSize);
    }
    canvas.Restore();
    return sizes;
}

// The lines each row takes: more for a name or a club its column holds only on more.
QList<int> plRowLines(zor::canvas::ICanvas& canvas, const ParticipantListInput& in, const zor::printing::ColumnFit& fit)
{
    const int name = plNameColumn(in.columns);
    const qsizetype at = in.columns.indexOf(name);
    const qsizetype clubAt = in.columns.indexOf(ColClub);
    const int clubSize = plColumnSizes(canvas, in, fit).value(clubAt, fit.tenths);
    QList<int> lines;
    canvas.Save();
    for (const QList<ListCell>& cells : in.rows) {
        int count = 1;
        if (at >= 0 && at < fit.widths.size()) {
            canvas.SetFont(fit.tenths, false);
            const QString text = plCellText(cells, name, name);
            const int room = fit.widths[at] - kPlCellGap;
            if (canvas.TextWidth(text) > room)
                count = std::max(1, int(plNameLines(canvas, text, room).size()));
        }
        if (clubAt >= 0 && clubAt < fit.widths.size() && fit.widths[clubAt] > 0) {
            canvas.SetFont(clubSize, false);
            const QStringList club =
                plClubLines(canvas, plCellText(cells, ColClub, name), fit.widths[clubAt] - kPlCellGap);
            count = std::max(count, int(club.size()));
        }
        lines << count;
    }
    canvas.Restore();
    return lines;
}

// The first row of each page, and the end.
QList<int> plPageStarts(const QList<int>& rowLines, int linesPerPage)
{
    QList<int> starts{0};
    int used = 0;
    for (int r = 0; r < rowLines.size(); ++r) {
        if (used > 0 && used + rowLines[r] > linesPerPage) {
            starts << r;
            used = 0;
        }
        used += rowLines[r];
    }
    starts << int(rowLines.size());
    return starts;
}

}  // namespace

int ParticipantPageCount(zor::canvas::ICanvas& canvas, const ParticipantListInput& in, int width, int linesPerPage)
{
    if (linesPerPage <= 0)
        return 0;
    const QList<int> lines = plRowLines(canvas, in, FittedWidths(canvas, in, width));
    return std::max(1, int(plPageStarts(lines, linesPerPage).size()) - 1);
}

int ParticipantPageCountOrComplain(zor::canvas::ICanvas& canvas, const ParticipantListInput& in, int width,
                                   int linesPerPage, unsigned titleId)
{
    const int pages = ParticipantPageCount(canvas, in, width, linesPerPage);
    if (pages == 0)
        AfxMessageBox(zor::FormatString(IDS_PO_PAPER_TOO_SMALL, zor::LoadString(titleId)), MB_OK | MB_ICONEXCLAMATION);
    return pages;
}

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
    const int titleWidth = canvas.TextWidth(title);
    canvas.SetFont(90, false);
    const QString count = zor::FormatString(IDS_PV_COUNT, int(in.rows.size()));
    QString filter = zor::LoadString(IDS_PO_FILTER);
    if (!in.classText.isEmpty())
        filter += in.classText + QStringLiteral(", ");
    filter += in.filterText;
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
    const zor::printing::ColumnFit fit = FittedWidths(canvas, in, frame.width);
    const QList<int>& widths = fit.widths;
    const int nameColumn = plNameColumn(in.columns);
    canvas.SetFont(kPlHeadFont, true);
    int x = 0;
    for (int i = 0; i < in.columns.size(); ++i) {
        const int c = in.columns[i], w = widths[i];
        if ((c == ColName || c == ColPreName) && c != nameColumn)
            continue;
        // Every column is as wide as its heading needs, unless the page is too narrow for all of them; a column
        // printing empty that gave its room has its heading shortened to its beginning with a full stop.
        const QString whole = HeaderText(canvas, c, w, in);
        QString head = FitToWidth(canvas, whole, w - kPlCellGap);
        if (head != whole && !plIsCheckColumn(c) && plColumnEmpty(in, c))
            for (qsizetype n = whole.size() - 1; n >= 1; --n) {
                head = whole.left(n) + u'.';
                if (canvas.TextWidth(head) <= w - kPlCellGap || n == 1)
                    break;
            }
        if (plIsLeftColumn(c))
            canvas.Text(x, y, head);
        else
            canvas.TextCentred(x + w / 2, y, head);
        x += w;
    }
    canvas.Line(0, y - canvas.TextHeight(), frame.width, y - canvas.TextHeight());
    // Rows of the page.
    y -= 20;
    const qsizetype nameAt = in.columns.indexOf(nameColumn);
    const QList<int> starts = plPageStarts(plRowLines(canvas, in, fit), std::max(linesPerPage, 1));
    const QList<int> sizes = plColumnSizes(canvas, in, fit);
    canvas.SetFont(fit.tenths, false);
    const int first = starts.value(frame.page - 1, int(in.rows.size()));
    const int end = std::max(first, starts.value(frame.page, int(in.rows.size())));
    for (int r = first; r < end; ++r) {
        y -= 40;
        int below = 0;  // the second line of a name on two
        const QList<ListCell>& cells = in.rows[r];
        auto cell = [&cells](int c) { return c < cells.size() ? cells[c] : ListCell(); };
        x = 0;
        for (int i = 0; i < in.columns.size(); ++i) {
            const int c = in.columns[i], w = widths[i];
            if ((c == ColName || c == ColPreName) && c != nameColumn)
                continue;
            const ListCell here = cell(c);
            if (plIsCheckColumn(c)) {
                DrawCheckBox(canvas, x + w / 2, y, here.text == QLatin1String("1"), here.background, true);
            } else {
                // A text column other than the name's is set smaller as one, down to its floor, before its
                // texts are shortened; a name too wide for its column goes on more lines of its row.
                const QString whole = plCellText(cells, c, nameColumn);
                const QStringList lines = i == nameAt && canvas.TextWidth(whole) > w - kPlCellGap
                                              ? plNameLines(canvas, whole, w - kPlCellGap)
                                              : QStringList();
                // A text on more lines of its row, each on the cell's colour.
                auto drawLines = [&](const QStringList& texts) {
                    for (int k = 0; k < texts.size(); ++k) {
                        if (here.background != zor::canvas::kWhite)
                            canvas.TextOnColour(x, y - 40 * k, texts[k], here.background);
                        else
                            canvas.Text(x, y - 40 * k, texts[k]);
                    }
                    below = std::max(below, 40 * (int(texts.size()) - 1));
                };
                if (!lines.isEmpty()) {
                    drawLines(lines);
                    x += w;
                    continue;
                }
                const bool smaller = sizes.value(i, fit.tenths) != fit.tenths;
                if (smaller)
                    canvas.SetFont(sizes.value(i), false);
                // A club too wide at its size goes on more lines of its row, as a name does.
                const QStringList clubLines = c == ColClub ? plClubLines(canvas, whole, w - kPlCellGap) : QStringList();
                if (!clubLines.isEmpty()) {
                    drawLines(clubLines);
                    if (smaller)
                        canvas.SetFont(fit.tenths, false);
                    x += w;
                    continue;
                }
                const QString text = FitToWidth(canvas, whole, w - kPlCellGap);
                if (here.background != zor::canvas::kWhite)
                    canvas.TextOnColour(x, y, text, here.background);
                else
                    canvas.Text(x, y, text);
                if (smaller)
                    canvas.SetFont(fit.tenths, false);
            }
            x += w;
        }
        y -= below;
    }
}

}  // namespace players::print
