#pragma once
// The participant list of the players views as a printout: the view's rows
// with its visible columns. The layout (nominal widths, the orientation
// sum, lines and pages) is plain arithmetic in 0.1 mm; drawing goes through
// the canvas (zor::canvas::ICanvas). The view hands in what its list shows.

#include "printing/ColumnFit.h"
#include "printing/PageFrame.h"

#include <QList>
#include <QString>

namespace players::print {

struct ListCell
{
    QString text;
    zor::canvas::Colour background = zor::canvas::kWhite;
};

struct ParticipantListInput
{
    QList<int> columns;           // visible players:: columns in the view's display order
    QList<QList<ListCell>> rows;  // person rows (without the append row), cells by column index
    bool miniChampionship = false;
    bool fullBirthDates = false;
    QString classText;   // the class bar's text, empty for none
    QString filterText;  // the filter description ("Ungefiltert" without a filter)
    int filterConditions = 0;
    // The list's rows including the append row.
    int ListRows() const { return int(rows.size()) + 1; }
};

// Nominal width of a column; the two name columns share one (the first in
// the order takes 350, the other 0).
int NominalWidth(int column, bool miniChampionship, bool fullBirthDates);
// The width the visible columns need upright; wider than the page means landscape.
int OrientationSum(const QList<int>& visible, bool miniChampionship, bool fullBirthDates);
// Whether the list turns landscape on a page of portraitWidth.
inline bool NeedsLandscape(int portraitWidth, int orientationSum)
{
    return portraitWidth < orientationSum;
}
// Rows that fit a page of the given printable height.
int LinesPerPage(int pageHeight, int extraHeader);
// Pages for listRows (with the append row); 0 when not a single line fits.
int PageCount(int listRows, int linesPerPage);
// The page count, or 0 after telling the user that the paper is too small
// for the printout of titleId.
int PageCountOrComplain(int listRows, int linesPerPage, unsigned titleId);

// Widths of the visible columns in order, scaled to fill width.
QList<int> ScaledWidths(const ParticipantListInput& input, int width);
// The widths the page prints with (one per visible column, 0 for the name
// column left out) and the size of the rows: the list printouts' one rule
// (printing/ColumnFit.h) over what each column's header and widest cell need,
// the nominal widths sharing what is left; rows from 9 pt down to 8 pt before
// a name is shortened; the name column whole before any other text column.
zor::printing::ColumnFit FittedWidths(zor::canvas::ICanvas& canvas, const ParticipantListInput& input, int width);
// Whether the name column holds every name whole on a page of width.
bool NamesFitWhole(zor::canvas::ICanvas& canvas, const ParticipantListInput& input, int width);
// Pages of the list on a page of width holding linesPerPage lines: a row whose name its column holds
// only on two lines takes two (0 when no line fits); ...OrComplain tells the user so.
int ParticipantPageCount(zor::canvas::ICanvas& canvas, const ParticipantListInput& input, int width, int linesPerPage);
int ParticipantPageCountOrComplain(zor::canvas::ICanvas& canvas, const ParticipantListInput& input, int width,
                                   int linesPerPage, unsigned titleId);
// Whether the list, its orientation automatic, turns landscape on an upright page of width: its
// columns' nominal widths exceed it, or its names do not fit whole.
bool TurnsLandscape(zor::canvas::ICanvas& canvas, const ParticipantListInput& input, int width);
// The header text of a column for the page (may depend on its width).
QString HeaderText(zor::canvas::ICanvas& canvas, int column, int width, const ParticipantListInput& input);

// Draws page (1-based) of the list below the frame's header.
void DrawParticipantPage(zor::canvas::ICanvas& canvas, const PageFrame& frame, const ParticipantListInput& input,
                         int linesPerPage);

}  // namespace players::print
