#pragma once
// The team match sheet on paper without a device: the size of a sheet for a
// play system, how many sheets a page holds (and whether landscape holds
// more), and the drawing of one sheet from its texts through the canvas of
// the players' printouts. What a sheet shows is gathered by
// CMatchSheetSource; this file only places it. Units are 0.1 mm; the sheet's
// own coordinates run from its top-left corner, y downward.

#include "printing/PageFrame.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sheetprint {

constexpr int kSheetWidth = 1940;
// Space between sheets and the tolerance a paper may lack.
constexpr int kSheetGap = 50;

// Height of a sheet of a play system with these counts.
int SheetHeight(int singles, int doubles, int mixed, int games);

// Sheets of the height that fit an area (columns x rows).
int CountSheets(int width, int height, int sheetHeight);

// The sheets of one page: columns and rows, and the right and bottom edge
// of the last ones (the block is centred on the page).
struct SheetGrid
{
    int columns = 0;
    int rows = 0;
    int right = 0;
    int bottom = 0;

    int PerPage() const { return columns * rows; }
};
// On the printable area; a sheet up to kSheetGap larger than the area still
// takes one column or row (it runs into the margin). sheetWidth: a sheet
// widened to the page (FitSheets).
SheetGrid LayOutSheets(int printWidth, int printHeight, int sheetHeight, int sheetWidth = kSheetWidth);
// Automatic orientation: landscape unless it holds fewer sheets (a tie turns).
bool PrefersLandscape(int portraitWidth, int portraitHeight, int sheetHeight);
// Pages for the team matches; blank sheets fill one page.
int SheetPages(int teamMatches, const SheetGrid& grid, bool blank);

// The widths of the name and set columns for the winning sets.
struct SheetColumns
{
    int name = 370;
    int set = 139;
};
SheetColumns ColumnsFor(int winSets);

// One game row as printed, team A first.
struct SheetGame
{
    QString positions;  // "A1-B2"
    QString names[2];
    QStringList sets;   // one text per set column ("11 : 5" or empty)
    QString setsText;   // "3 : 1"
    QString gamesText;  // "1 : 0"
};

// Everything a sheet shows; texts are final (exchanged sides already turned).
struct SheetContent
{
    bool blank = false;
    QString title;        // the tournament
    QString competition;  // name, stage, part
    QString subName;
    QString roundText;
    QString tables[2];  // numbers, empty when none
    QString teams[2];
    QStringList labels[2];  // line-up rows
    QStringList lineup[2];  // players of the rows
    int winSets = 3;
    std::vector<SheetGame> games;
    QString finalSets;
    QString finalGames;
    QString balls;  // "198 : 90" when the ball line prints
};

// The words the sheet prints (from the string table in the program).
struct SheetWords
{
    QString table;   // "Tisch %d"
    QString team;    // "Mannschaft"
    QString game;    // "Spiel"
    QString setN;    // "%d.Satz"
    QString sets;    // "Sätze"
    QString games;   // "Spiele"
    QString result;  // "Endergebnis"
    QString balls;   // "Bälle"

    static SheetWords FromStrings();
};

// How a sheet's names and teams are set so that each is whole: on more lines
// of its row (printing/NameLines.h: a pair's partner, a first name on a line
// of its own), the row as high as its lines; the teams of the head, too wide
// for their line, each on lines of their own beside the competition texts, the
// head growing; the line-ups' and the games' names in one size (nameSize).
struct SheetFit
{
    int nameSize = 100;
    QStringList teams;             // the head's teams, one line or more (bold)
    bool teamsBroken = false;      // on lines of their own right of the competition texts
    QStringList headings[2];       // "Mannschaft A: ..." on its lines
    QList<QStringList> lineup[2];  // each line-up row's names
    QList<QStringList> names[2];   // each game's names
    QList<int> lineupRows;         // row heights
    QList<int> gameRows;
    int headLow = 210;  // the line below the head
    int headingRow = 60;
    bool whole = true;        // nothing shortened
    int height = 0;           // the sheet's height for these lines
    int width = kSheetWidth;  // the sheet's width: the games' name columns take what it adds
};
// The lines at a size (a name that does not break into its column is shortened there, whole false);
// oneLine: every name and team on one line, shortened (a sheet the paper cannot hold whole).
SheetFit FitSheet(zor::canvas::ICanvas& canvas, const SheetContent& sheet, const SheetWords& words, int nameSize,
                  bool oneLine = false, int width = kSheetWidth);
// The names' size and the width the sheets of one print share.
struct SheetSetting
{
    int nameSize = 100;
    int width = kSheetWidth;
    bool whole = true;  // false: no setting holds them whole within the height
};
// For the sheets of one print on a page of maxWidth by maxHeight (0: any height): the largest size
// from 10 pt down to the names' floor, half a point a step, at which every sheet is whole and at most
// maxHeight high; at each size the sheets first widen, a centimetre a step up to maxWidth, into room
// the page leaves beside them (a page of one column of sheets) before the names are set smaller.
SheetSetting FitSheets(zor::canvas::ICanvas& canvas, const QList<SheetContent>& sheets, const SheetWords& words,
                       int maxWidth, int maxHeight);

// Draws one sheet with its top-left corner at (left, top) of the canvas
// (whose y points up, so rows below the top have smaller y); height: its
// slot, at least the fit's.
void DrawSheet(zor::canvas::ICanvas& canvas, int left, int top, int height, const SheetContent& sheet,
               const SheetWords& words);
void DrawSheet(zor::canvas::ICanvas& canvas, int left, int top, int height, const SheetContent& sheet,
               const SheetWords& words, const SheetFit& fit);

}  // namespace sheetprint
