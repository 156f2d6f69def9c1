#pragma once
// The two printouts of the time plan, widget-free on the canvas (0.1 mm, y up,
// rows below the top at negative y):
//   the plan ("Zeitplan"): the chosen competitions' games in competition,
//   group or bracket and round order, each with start time, game number,
//   planned table and both sides;
//   the matrix ("Zeitplan-Matrix"): the view's grid, one row per start time,
//   one column per table, in vertical bands and horizontal pages, with the
//   legend of abbreviations and round codes.

#include "canvas/Canvas.h"
#include "games/print/MatchListLayout.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace tpprint {

using matchlists::ListedGame;
using matchlists::PageSpan;

// The games the plan reads, in its print order.
QString PlanFilter();
QString PlanSort();

// The chosen competitions' games, competition by competition in the chooser's order.
QList<ListedGame> OrderedGames(const QList<ListedGame>& all, const QList<long>& compIds);

// A side without a participant whose game has a result in rounds 1 and -1
// (or any Swiss round), and the Swiss bye game: not printed.
bool IsSkipped(const ListedGame& g);

// Space for the games below the page head.
int PlanCapacity(int printableHeight, int extraHeader);

// Pages of the plan: each begins with a game and ends with the last game
// placed on it; a game takes its two lines (names shortened, never wrapped).
// A game that does not fit an empty page stands alone on its page.
QList<PageSpan> PaginatePlan(const QList<ListedGame>& ordered, int capacity);

struct PlanTexts
{
    // The competition's name for its heading.
    std::function<QString(long compId)> competitionName;
    // The placeholder of a side without participant (side 1 or 2).
    std::function<QString(const ListedGame&, int side)> placeholder;
    bool twoTablesPerMatch = false;
    // The printable width (the plan prints upright on A4).
    int width = 1850;
};

// The games of the page; top: the body's distance below the printable area's top.
void DrawPlanPage(zor::canvas::ICanvas& canvas, const QList<ListedGame>& ordered, const PageSpan& page,
                  const PlanTexts& texts, int top);

// --- The matrix ---------------------------------------------------------------------
struct MatrixGrid
{
    QStringList times;         // one per row
    QList<int> tables;         // one per table column
    QList<QStringList> cells;  // per row, one text per table column
};

struct LegendEntry
{
    QString abbreviation;
    QString name;
};

struct MatrixMeasures
{
    int timeWidth = 0;   // W0
    int tableWidth = 0;  // W1
};
MatrixMeasures MeasureMatrix(zor::canvas::ICanvas& canvas, const MatrixGrid& grid);

// The legend's height for that many competitions (at least six lines).
int LegendHeight(int competitions);

struct MatrixPages
{
    int rowsPerPage = 1;
    QList<QPair<int, int>> bands;  // first row, end row (exclusive)
    int horizontal = 1;            // pages side by side per band
    bool legendFits = true;        // the legend below the last band's grid
    int count = 0;
};
// Pages for a printable area of that size (C: grid columns with the start-time column).
MatrixPages PaginateMatrix(int printableWidth, int printableHeight, int extraHeader, int rows, int columns,
                           const MatrixMeasures& m, int competitions);
// Whether landscape needs fewer pages than portrait (portrait sizes given).
bool MatrixPrefersLandscape(int portraitWidth, int portraitHeight, int extraHeader, int rows, int columns,
                            const MatrixMeasures& m, int competitions);

// Page p (from 1): its band's rows and its share of the table columns, the
// legend on the last band when it fits or alone on the added page.
// top: the body's distance below the printable area's top (the grid starts extraHeader below it).
void DrawMatrixPage(zor::canvas::ICanvas& canvas, const MatrixGrid& grid, const MatrixMeasures& m,
                    const MatrixPages& pages, int page, int printableWidth, int printableHeight, int extraHeader,
                    const QList<LegendEntry>& legend, int top);
// The legend with its upper left corner at x and y distance below the printable area's top.
void DrawLegend(zor::canvas::ICanvas& canvas, int x, int y, const QList<LegendEntry>& legend, bool portrait);

}  // namespace tpprint
