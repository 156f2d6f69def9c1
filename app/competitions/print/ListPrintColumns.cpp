/*
 * Turns the plain data of a list into column layouts, page counts and drawn pages, with all
 * lengths in 0.1 mm. A column kind is both the key into the list's layout table and the index of
 * its cell in a row, while data.kinds gives only the display order; the width lists run parallel
 * to data.kinds. Rows per page and the page count are settled before drawing, since DrawListBody
 * takes rowsPerPage as given. It then picks the font size, fits the widths in that font and walks
 * the printed columns for the titles and again for each row.
 */
#include "competitions/print/ListPrintColumns.h"
#include "ResourceIds.h"

#include "competitions/classes/ClassColumns.h"
#include "competitions/view/CompViewColumns.h"
#include "canvas/ReadableSizes.h"
#include "printing/ColumnFit.h"
#include "printing/PageFrame.h"

#include "port/StringTable.h"
#include "stringids/listprint.h"

#include <algorithm>
#include <numeric>

namespace listprint {

namespace pp = players::print;

namespace {

constexpr CellAlign kLpLeft = CellAlign::Left;
constexpr CellAlign kLpCentre = CellAlign::Centre;
// Room kept free between a column's text and the next column (0.1 mm).
constexpr int kColumnGap = 20;

// Each entry gives title, base width, title alignment, cell alignment and, where set, the check
// box flag. A kind without a case gets an empty layout, whose titleId 0 makes IsPrintedKind skip
// it.
ListColumnLayout lpClassColumn(int kind)
{
    using namespace classview;
    switch (kind) {
    case Name: return {IDS_LP_CLASS, 450, kLpLeft, kLpLeft};
    case Group: return {IDS_LP_GROUP, 200, kLpLeft, kLpLeft};
    case Stage: return {IDS_LP_STAGE, 100, kLpCentre, kLpCentre};
    case Single: return {IDS_LP_SINGLES, 120, kLpCentre, kLpCentre, true};
    case Double: return {IDS_LP_DOUBLES, 120, kLpCentre, kLpCentre, true};
    case Mixed: return {IDS_LP_MIXED, 120, kLpCentre, kLpCentre, true};
    case Lower: return {IDS_LP_YOUNGER, 200, kLpCentre, kLpCentre};
    case Upper: return {IDS_LP_OLDER, 200, kLpCentre, kLpCentre};
    case TtrMin: return {IDS_LP_TTR_MIN, 170, kLpCentre, kLpCentre};
    case TtrMax: return {IDS_LP_TTR_MAX, 170, kLpCentre, kLpCentre};
    case Age: return {IDS_LP_AGE, 100, kLpCentre, kLpCentre};
    case Sex: return {IDS_LP_SEX, 180, kLpLeft, kLpLeft};
    default: return {};
    }
}

ListColumnLayout lpClubColumn(int kind, bool mini)
{
    switch (kind) {
    // In a mini championship only the title changes; the kind, its cell index and its width stay
    // the same.
    case ClubName: return {mini ? IDS_LP_PLACE_NAME : IDS_LP_CLUB, 450, kLpLeft, kLpLeft};
    case ClubPlace: return {IDS_LP_PLACE_NAME, 250, kLpLeft, kLpLeft};
    case ClubDistrict: return {IDS_LP_DISTRICT, 250, kLpLeft, kLpLeft};
    case ClubCounty: return {IDS_LP_COUNTY, 250, kLpLeft, kLpLeft};
    case ClubAssociation: return {IDS_LP_ASSOCIATION, 200, kLpLeft, kLpLeft};
    case ClubNumber: return {IDS_LP_CLUB_NUMBER, 200, kLpLeft, kLpLeft};
    case ClubShortName: return {IDS_LP_CLUB_SHORT, 400, kLpLeft, kLpLeft};
    default: return {};
    }
}

ListColumnLayout lpCompColumn(int kind, bool team)
{
    using namespace compview;
    switch (kind) {
    case Name: return {IDS_LP_COMPETITION, 600, kLpLeft, kLpLeft};
    case Class: return {IDS_LP_CLASS, 350, kLpLeft, kLpLeft};
    case Class2: return {IDS_LP_CLASS2, 350, kLpLeft, kLpLeft};
    // The team variant needs three times the room, 450 against 150, because the column then
    // carries the play system instead of the short type.
    case Type:
        return team ? ListColumnLayout{IDS_LP_PLAY_SYSTEM, 450, kLpLeft, kLpLeft}
                    : ListColumnLayout{IDS_LP_TYPE, 150, kLpLeft, kLpLeft};
    case PlayMode: return {IDS_LP_PLAY_MODE, 200, kLpLeft, kLpLeft};
    case WinSets: return {IDS_LP_SETS, 120, kLpLeft, kLpLeft};
    case Participants: return {team ? IDS_LP_TEAM_COUNT : IDS_LP_PARTICIPANTS, 120, kLpCentre, kLpCentre};
    case Start: return {IDS_LP_START, 180, kLpCentre, kLpCentre};
    case End: return {IDS_LP_END, 180, kLpCentre, kLpCentre};
    case Fee: return {IDS_LP_FEE, 180, kLpCentre, kLpCentre};
    case Part: return {IDS_LP_PART, 300, kLpLeft, kLpCentre};
    case Stage: return {IDS_LP_TOURNEY_STAGE, 150, kLpCentre, kLpCentre};
    case Limit: return {IDS_LP_LIMIT, 120, kLpCentre, kLpCentre};
    case Sex: return {IDS_LP_SEX, 180, kLpLeft, kLpLeft};
    default: return {};
    }
}

// Text at x (left) or centred on x.
void lpAlignedText(zor::canvas::ICanvas& canvas, CellAlign align, int x, int y, const QString& text)
{
    if (align == CellAlign::Centre)
        canvas.TextCentred(x, y, text);
    else
        canvas.Text(x, y, text);
}

}  // namespace

// The kind numbers of the three lists overlap, so a number has a meaning only together with
// data.kind, which selects the table.
ListColumnLayout ColumnLayoutOf(const ListPrintData& data, int kind)
{
    switch (data.kind) {
    case ListKind::Classes: return lpClassColumn(kind);
    case ListKind::Clubs: return lpClubColumn(kind, data.mini);
    case ListKind::Competitions: return lpCompColumn(kind, data.team);
    }
    return {};
}

bool IsPrintedKind(const ListPrintData& data, int kind)
{
    // The range check has to come before the shift: the mask is treated as 32 bits, and shifting
    // by a negative or larger count is undefined. With hidden = 5 (bits 0 and 2), kinds 0 and 2
    // are left out.
    if (kind < 0 || kind >= 32 || (data.hidden & (1u << kind)))
        return false;
    return ColumnLayoutOf(data, kind).titleId != 0;
}

int NeededWidth(const ListPrintData& data)
{
    int sum = 0;
    QList<int> counted;
    // A kind listed twice counts once. A classes list showing Name and Group needs 450 + 200 =
    // 650, which is 65 mm.
    for (int kind : data.kinds)
        if (IsPrintedKind(data, kind) && !counted.contains(kind)) {
            counted << kind;
            sum += ColumnLayoutOf(data, kind).baseWidth;
        }
    return sum;
}

// Base widths 450 and 200 on a width of 1300 become 900 and 400. A hidden kind gets a scaled width
// too, which keeps the indexes aligned with data.kinds; it comes on top of the printable width and
// is skipped when drawing.
QList<int> ScaledColumnWidths(const ListPrintData& data, int printableWidth)
{
    const int needed = NeededWidth(data);
    QList<int> widths;
    for (int kind : data.kinds) {
        const int base = ColumnLayoutOf(data, kind).baseWidth;
        // The product is formed in 64 bits so that it cannot overflow an int, and the test for
        // needed avoids a division by zero. The division rounds down, so the columns may end a few
        // units short of the page width.
        widths << (needed > 0 ? int(qint64(printableWidth) * base / needed) : base);
    }
    return widths;
}

namespace {

// What each column needs in the canvas's current font (0: not printed), and its base width.
QList<int> lpColumnNeeds(zor::canvas::ICanvas& canvas, const ListPrintData& data, QList<int>* weights = nullptr)
{
    // Both lists keep one entry per element of data.kinds. Columns that are not printed stay at 0,
    // which the callers read as "takes no room".
    QList<int> need(data.kinds.size(), 0);
    if (weights)
        *weights = QList<int>(data.kinds.size(), 0);
    for (int i = 0; i < data.kinds.size(); ++i) {
        const int kind = data.kinds[i];
        if (!IsPrintedKind(data, kind))
            continue;
        const ListColumnLayout col = ColumnLayoutOf(data, kind);
        int w = canvas.TextExtent(zor::LoadString(col.titleId)).width();
        // A box is drawn, not written, so its "1" or other cell text is not measured. Taking the
        // gap off here cancels the gap added below: a base width of 120 gives 100 + 20 = 120, and
        // more only if the title is wider.
        if (col.checkBox)
            w = std::max(w, col.baseWidth - kColumnGap);
        else
            for (const QStringList& cells : data.rows)
                if (kind < cells.size())
                    w = std::max(w, canvas.TextExtent(cells[kind]).width());
        // The gap makes the need of a printed column positive even when its title and cells are
        // empty, so 0 stays reserved for columns that are not printed.
        need[i] = w + kColumnGap;
        if (weights)
            (*weights)[i] = col.baseWidth;
    }
    return need;
}

}  // namespace

// Measures in the font that is set on the canvas, so the caller must select the printing font
// first. The scaled widths serve as a start: printed columns are overwritten with their share,
// hidden ones keep the scaled value.
QList<int> FittedColumnWidths(zor::canvas::ICanvas& canvas, const ListPrintData& data, int printableWidth)
{
    QList<int> widths = ScaledColumnWidths(data, printableWidth);
    QList<int> weight;
    const QList<int> need = lpColumnNeeds(canvas, data, &weight);
    const QList<int> shared = zor::printing::ShareWidth(need, weight, printableWidth);
    for (int i = 0; i < widths.size(); ++i)
        if (need[i] > 0)
            widths[i] = shared[i];
    return widths;
}

// Only finds the size. The trial fonts are undone by Save and Restore, so the caller still has to
// set the returned size itself.
int FittedListSize(zor::canvas::ICanvas& canvas, const ListPrintData& data, int printableWidth)
{
    canvas.Save();
    const int size = zor::printing::FittingSize(
        [&](int tenths) {
            // For each size tried, the columns are measured again in that font and their needs
            // added up, which gives the total to hold against the printable width.
            canvas.SetFont(tenths, false);
            const QList<int> need = lpColumnNeeds(canvas, data);
            return std::accumulate(need.begin(), need.end(), 0);
        },
        printableWidth, kListFont, zor::canvas::kSmallestNameSize);
    canvas.Restore();
    return size;
}

// A height of 2770 without extra header leaves 2770 - 340 = 2430, which holds 60 rows of 40; the
// remaining part of a row is dropped.
int ListRowsPerPage(int printableHeight, int extraHeader)
{
    const int usable = printableHeight - extraHeader - kReservedHeight;
    return usable > 0 ? usable / kRowHeight : 0;
}

int ListPageCount(int listRows, int rowsPerPage)
{
    if (rowsPerPage <= 0)
        return 0;
    // listRows includes the append row, so the printable rows are listRows - 1 and this is their
    // count divided by rowsPerPage, rounded up. At 60 per page, 60 rows (listRows 61) give 59 / 60
    // + 1 = 1 page and 61 rows give 2. The max keeps an empty list (listRows 1) at one page, which
    // still shows the titles.
    return std::max(0, listRows - 2) / rowsPerPage + 1;
}

std::pair<int, int> RowsOfPage(int listRows, int rowsPerPage, int page)
{
    const int first = rowsPerPage * (page - 1);
    // The append row is taken off here as well. For 130 rows at 60 per page, page 3 gets {120,
    // 130}.
    const int end = std::min(rowsPerPage * page, listRows - 1);
    // A page past the end gets an empty range instead of one running backwards: page 4 of that
    // list yields {180, 180}.
    return {first, std::max(first, end)};
}

QString ListTitle(const ListPrintData& data)
{
    switch (data.kind) {
    case ListKind::Classes: return zor::LoadString(IDS_LP_CLASSES_TITLE);
    case ListKind::Clubs: return zor::LoadString(data.mini ? IDS_LP_PLACES_TITLE : IDS_LP_CLUBS_TITLE);
    case ListKind::Competitions: return zor::LoadString(IDS_LP_COMPETITIONS_TITLE);
    }
    return {};
}

// Only the clubs list has a second command for mini championships; for the other lists the flag
// has no effect. PrintCommandTitleId makes the same distinctions, so a change here usually
// concerns both.
unsigned PrintCommandOf(ListKind kind, bool mini)
{
    switch (kind) {
    case ListKind::Classes: return ID_CL_PRINT;
    case ListKind::Clubs: return mini ? cmd::PrintPlacesList : cmd::PrintClubsList;
    case ListKind::Competitions: return ID_CV_PRINT;
    }
    return 0;
}

unsigned PrintCommandTitleId(ListKind kind, bool mini)
{
    switch (kind) {
    case ListKind::Classes: return IDS_LP_CLASSES_PRINT;
    case ListKind::Clubs: return mini ? IDS_LP_PLACES_PRINT : IDS_LP_CLUBS_PRINT;
    case ListKind::Competitions: return IDS_LP_COMPETITIONS_PRINT;
    }
    return 0;
}

// These strings equal what GetClassName returns in the three CListPrint subclasses, and the two
// places must be kept the same.
QString PrintoutClassName(ListKind kind)
{
    switch (kind) {
    case ListKind::Classes: return QStringLiteral("CClassesPrint");
    case ListKind::Clubs: return QStringLiteral("CClubsPrint");
    case ListKind::Competitions: return QStringLiteral("CCompetitionsPrint");
    }
    return {};
}

// Offsets are counted downwards from the top margin and negated at each drawing call, since y
// grows upwards on this canvas.
void DrawListBody(zor::canvas::ICanvas& canvas, const pp::PageFrame& frame, const ListPrintData& data, int rowsPerPage)
{
    const int top = frame.extraHeader;
    canvas.SetFont(120, false);
    canvas.Text(0, -(top + kTitleOffset), ListTitle(data));

    // The font must be set before the widths are fitted, because the fitting measures in the
    // current font; the titles and rows below are then drawn in that same font.
    canvas.SetFont(FittedListSize(canvas, data, frame.width), false);
    const QList<int> widths = FittedColumnWidths(canvas, data, frame.width);
    int x = 0;
    for (int i = 0; i < data.kinds.size(); ++i) {
        const int kind = data.kinds[i];
        if (!IsPrintedKind(data, kind))
            continue;
        const ListColumnLayout col = ColumnLayoutOf(data, kind);
        const int w = widths[i];
        // Centred text is placed by its middle, left-aligned text by its left edge, so the
        // reference point depends on the alignment.
        const int at = col.titleAlign == CellAlign::Centre ? x + w / 2 : x;
        // Titles are shortened like the cells, so that narrow columns do not run into each other.
        lpAlignedText(canvas, col.titleAlign, at, -(top + kTitleRowOffset),
                      pp::FitToWidth(canvas, zor::LoadString(col.titleId), w - kColumnGap));
        // The position moves on by the full width although the text was held to w - kColumnGap;
        // that difference is the free space before the next column.
        x += w;
    }

    const auto [first, end] = RowsOfPage(data.ListRows(), rowsPerPage, frame.page);
    int y = top + kFirstRowOffset;
    for (int row = first; row < end && row < data.rows.size(); ++row, y += kRowHeight) {
        const QStringList& cells = data.rows[row];
        x = 0;
        for (int i = 0; i < data.kinds.size(); ++i) {
            const int kind = data.kinds[i];
            if (!IsPrintedKind(data, kind))
                continue;
            const ListColumnLayout col = ColumnLayoutOf(data, kind);
            const int w = widths[i];
            // A row with fewer cells than the kind's index prints a blank cell rather than reading
            // past its end.
            const QString text = kind < cells.size() ? cells[kind] : QString();
            const int at = col.cellAlign == CellAlign::Centre ? x + w / 2 : x;
            if (col.checkBox)
                pp::DrawCheckBox(canvas, at, -y, text == QLatin1String("1"), zor::canvas::kWhite, true);
            else
                lpAlignedText(canvas, col.cellAlign, at, -y, pp::FitToWidth(canvas, text, w - kColumnGap));
            x += w;
        }
    }
}

}  // namespace listprint
