#pragma once
// The teams view's printouts as layouts in 0.1 mm on the canvas (y up, rows
// below the top at negative y): the team list (the view's rows with its
// visible columns; landscape when the columns need more than the upright
// page) and the team and player list (classes, their teams and each team's
// players, a page ending with its last whole team).

#include "printing/PageFrame.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zor::clubs {

struct TeamListInput
{
    QList<int> columns;       // visible columns in display order (the second unit is never printed)
    QList<QStringList> rows;  // team rows, cells by column index (ColumnCount entries)
    QString unitWord;         // "Verein", "Kreis" or "Bezirk"
    QString classText;        // the class bar's class, empty for all
    QString filterWord;       // TeamFilterWord of the filter flags
};

// Nominal width of a printed column (0 for the second unit).
int TeamPrintWidth(int column);
// The width the printed columns need: 1350 plus the optional columns shown.
int TeamListRequiredWidth(const QList<int>& columns);
// Rows per page and pages of the list (rows without the append row).
int TeamListLinesPerPage(int pageHeight, int extraHeader);
int TeamListPages(int teams, int linesPerPage);
void DrawTeamListPage(zor::canvas::ICanvas& canvas, const players::print::PageFrame& frame, const TeamListInput& input,
                      int linesPerPage);

struct PrintedTeam
{
    QString name;
    QStringList players;  // "Name, Vorname (Verein)"
};
struct PrintedClass
{
    QString name;
    QList<PrintedTeam> teams;
};
// Where a page of the team and player list starts: class and team index.
struct TeamPageStart
{
    int classIndex = 0;
    int teamIndex = 0;
};
// The pages: a page ends with the last team whose players all fit.
QList<TeamPageStart> TeamPlayerPages(const QList<PrintedClass>& classes, int pageHeight, int extraHeader);
void DrawTeamPlayerListPage(zor::canvas::ICanvas& canvas, const players::print::PageFrame& frame,
                            const QList<PrintedClass>& classes, const QList<TeamPageStart>& pages);

}  // namespace zor::clubs
