#pragma once
// The participant list of the players views as a printout: the view's rows
// with its visible columns. The layout (nominal widths scaled to the page,
// the orientation sum, one 4 mm line a person, texts cut with "..." to their
// column) is plain arithmetic in 0.1 mm; drawing goes through
// the canvas (zor::canvas::ICanvas). The view hands in what its list shows.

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
// Pages for listRows (with the append row); 0 when not a single line fits:
// then the command ends without a printout.
int PageCount(int listRows, int linesPerPage);

// Widths of the visible columns in order, scaled to fill width.
QList<int> ScaledWidths(const ParticipantListInput& input, int width);
// Whether the list, its orientation automatic, turns landscape on an upright page of width.
bool TurnsLandscape(const ParticipantListInput& input, int width);
// The header text of a column for the page (may depend on its width).
QString HeaderText(zor::canvas::ICanvas& canvas, int column, int width, const ParticipantListInput& input);

// Draws page (1-based) of the list below the frame's header.
void DrawParticipantPage(zor::canvas::ICanvas& canvas, const PageFrame& frame, const ParticipantListInput& input,
                         int linesPerPage);

}  // namespace players::print
