#pragma once
// The tabular list printouts of the classes, clubs and competitions views
// without a device: which column kinds each list prints with their titles,
// base widths and alignment, the width the visible columns need, the
// scaled widths, rows per page and pages, and the drawing of one page
// through the canvas (zor::canvas::ICanvas). The view hands over what its list shows as
// plain data (ListPrintData), so all of this is testable without a view.

#include "ResourceIds.h"

#include "printing/PageFrame.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace listprint {

enum class ListKind { Classes, Clubs, Competitions };

enum class CellAlign { Left, Centre };

// The column kinds of the clubs list (the classes and competitions lists use
// the kinds of their views: classview::Column, compview::Column).
enum ClubKind : int {
    ClubName = 0,
    ClubPlace,
    ClubDistrict,
    ClubCounty,
    ClubAssociation,
    ClubNumber,
    ClubShortName,
    ClubKindCount
};

// One column kind of a list printout; titleId 0 when the list has no such kind.
struct ListColumnLayout
{
    unsigned titleId = 0;
    int baseWidth = 0;  // 0.1 mm
    CellAlign titleAlign = CellAlign::Left;
    CellAlign cellAlign = CellAlign::Left;
    bool checkBox = false;  // cell "1" is a ticked box, anything else an empty one
};

// What the view's list shows.
struct ListPrintData
{
    ListKind kind = ListKind::Classes;
    bool team = false;        // a team tournament (competitions list)
    bool mini = false;        // a mini championship (clubs list)
    unsigned hidden = 0;      // bit k set: column kind k is hidden
    QList<int> kinds;         // the column kinds in display order
    QList<QStringList> rows;  // printable rows in list order (not the append row); cells by kind
    // The list's rows including its append row.
    int ListRows() const { return int(rows.size()) + 1; }
};

ListColumnLayout ColumnLayoutOf(const ListPrintData& data, int kind);
// A kind is printed when the list has it and the mask does not hide it.
bool IsPrintedKind(const ListPrintData& data, int kind);
// Sum of the base widths of the printed kinds.
int NeededWidth(const ListPrintData& data);
// Automatic orientation turns the page when the columns need more than the upright page.
inline bool TurnsLandscape(int neededWidth, int printableWidth)
{
    return neededWidth > printableWidth;
}
// One width per entry of data.kinds (hidden ones included), scaled so the
// printed ones fill printableWidth; base widths when nothing is printed.
QList<int> ScaledColumnWidths(const ListPrintData& data, int printableWidth);
// The widths the page prints with: each printed column first gets the room its
// title and widest cell need in the canvas's current font (plus the gap between
// columns), what the page leaves over is shared by the base widths; only when
// the needs exceed the page are the widest columns narrowed, all to the same
// width, so that a text is cut only where the page has no room left for it
// (printing/ColumnFit.h: ShareWidth).
QList<int> FittedColumnWidths(zor::canvas::ICanvas& canvas, const ListPrintData& data, int printableWidth);
// The size the title row and rows are set in: 9 point, smaller down to the
// readable floor of 8 while the columns' needs exceed the page (the list
// printouts' one rule, printing/ColumnFit.h); then FittedColumnWidths in it.
constexpr int kListFont = 90;
int FittedListSize(zor::canvas::ICanvas& canvas, const ListPrintData& data, int printableWidth);
// Rows a page holds below the header; 0 or less when the paper is too small.
int ListRowsPerPage(int printableHeight, int extraHeader);
// Pages for the list (1 for an empty list); 0 when not a single row fits.
int ListPageCount(int listRows, int rowsPerPage);
// The first and one past the last row index of data.rows on page (1-based).
std::pair<int, int> RowsOfPage(int listRows, int rowsPerPage, int page);

QString ListTitle(const ListPrintData& data);
// The print commands of the lists (their print functions: shell/ListPrintLayout.h).
namespace cmd {
constexpr unsigned PrintClubsList = ID_PRINT_CLUBS;
constexpr unsigned PrintPlacesList = ID_PRINT_TOWNS;  // the clubs list of a mini championship
}  // namespace cmd
unsigned PrintCommandOf(ListKind kind, bool mini);
// The title of the print command (dialog titles and the paper message).
unsigned PrintCommandTitleId(ListKind kind, bool mini);
QString PrintoutClassName(ListKind kind);

// Layout of the page below the header (0.1 mm below the top margin).
constexpr int kTitleOffset = 100;
constexpr int kTitleRowOffset = 180;
constexpr int kFirstRowOffset = 240;
constexpr int kRowHeight = 40;
// Header, title, title row and footer together.
constexpr int kReservedHeight = 340;

// Draws the page's title, title row and rows below frame (DrawPageFrame is the caller's).
void DrawListBody(zor::canvas::ICanvas& canvas, const players::print::PageFrame& frame, const ListPrintData& data,
                  int rowsPerPage);

}  // namespace listprint
