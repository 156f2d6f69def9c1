#pragma once
// The round pairings on the screen without a widget: the scrollable list of
// the draw-sheet window (its title line, the message when a round has no
// games yet, the rectangles a click is resolved by) and the monitor's
// display pages, games cut into screen columns with competition,
// sub-competition and round headings, shown a screen of columns at a time.
// Coordinates are pixels, y down. The windows are CMatchPlanDisplayView and
// CMatchPlanMonitorView; the printout is games/print/ui/MatchesPrint.h.

#include "games/print/PairingsLayout.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace pairings {

// --- The draw-sheet window ----------------------------------------------------------

struct ScreenList
{
    PairingsLayout layout;
    int setColumns = 5;
    int lineWidth = 0;
    int x0 = 0;     // left edge of the title and the games
    QPoint origin;  // of the games: (x0, top margin + competition heading)
    QSize extent;   // what the window scrolls over
};
// The list's layout on a window displayWidth wide: kind 0 at zoom, centred
// when the line is narrower; the extent is the line's width by the height of
// every game, the top margin, the title and the group headings.
ScreenList ScreenListOf(const QList<ListedGame>& games, int tourneyKind, int zoom, int displayWidth, bool groupMode);

struct ScreenTitle
{
    QString compTitle;   // the sheet's title
    bool swiss = false;  // a Swiss sheet has its own message for a round not drawn
    bool groupMode = false;
    int roundFilter = 0;
};
// The title line: the competition, the first game's group in group mode and
// its round (a KO round by its title); without games the chosen round.
QString ScreenTitleText(const ScreenTitle& title, const QList<ListedGame>& games);

// Draws the title, the message when there are no games, and the games; hits
// (cleared first) describe this drawing afterwards.
void DrawScreenList(zor::canvas::ICanvas& canvas, const ScreenList& list, const ScreenTitle& title,
                    const QList<ListedGame>& games, const LineOptions& options, PairingHits* hits);

struct PairingHit
{
    long participant = 0;
    long game = 0;
};
// What lies under point (window coordinates) of the list drawn with origin:
// a name's entry first, then the game of a result or of the dash. False and
// both 0 when nothing is.
bool HitTest(const PairingHits& hits, QPoint origin, QPoint point, PairingHit& hit);

// --- The monitor ------------------------------------------------------------------

// Headings of the monitor: empty when the game's sub-competition or round has none.
QString MonitorCompHeading(const ListedGame& g);
QString MonitorSubHeading(const ListedGame& g);
QString MonitorRoundHeading(const ListedGame& g);

struct MonitorColumns
{
    PairingsLayout layout;
    int setColumns = 5;
    int perScreen = 1;
    QSize display;
    QList<matchlists::PageSpan> columns;

    // Screens of perScreen columns; 1 without columns.
    int Screens() const;
};

// The display pages of games on a monitor of size display: as many columns a
// screen as lines fit (the name column grows to fill them; where not one line
// fits, it shrinks, to a third at the least), each column as
// many games as fit below its headings. Every competition starts a column; a
// round that began in a column and does not fit moves whole to the next one
// unless the column started with it; a game taller than a column stands alone.
MonitorColumns CalcDisplayPages(const QList<ListedGame>& games, int tourneyKind, int zoom, QSize display);

// Draws the columns first .. first + perScreen - 1 side by side.
void DrawMonitorColumns(zor::canvas::ICanvas& canvas, const MonitorColumns& columns, const QList<ListedGame>& games,
                        const LineOptions& options, int first);
// A competition without games: its title and "Noch keine Auslosung durchgeführt".
void DrawMonitorNoGames(zor::canvas::ICanvas& canvas, const MonitorColumns& columns, const QString& compTitle,
                        int zoom);

}  // namespace pairings
