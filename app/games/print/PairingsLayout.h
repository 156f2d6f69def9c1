#pragma once
// The round pairings without a device: the layout record of the three
// outputs (draw-sheet window, print, monitor) with its zoom, the games'
// filter, the width of a pairing line and its fitting, the page count of a
// page shape, the page breaks, and the drawing of the pairing lines with
// their group and third-place headings through a canvas. The printout is
// printing/ui/MatchesPrint.h.

#include "games/print/MatchListLayout.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace pairings {

using matchlists::ListedGame;

// The three outputs' layouts.
enum LayoutKind { KindScreen = 0, KindPrint = 1, KindMonitor = 2 };

struct PairingsLayout
{
    int kind = 0;
    bool shortenNames = false;
    bool centre = false;
    int leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
    int compHeading = 0;
    int subHeading = 0;
    int roundHeading = 0;
    int firstLine = 0;
    int secondLine = 0;
    int singleLine = 0;
    int gameLine = 0;
    int nameColumn = 0;
    int gap = 0;
    int resultColumn = 0;
    int setColumn = 0;
    bool severalColumns = false;
};

// One font of the layout: tenths of a point and weight.
struct PairingsFont
{
    int tenths = 0;
    int weight = 0;
};
enum FontRole {
    FontTitle,
    FontSmall,
    FontSubHeading,
    FontRoundHeading,
    FontNameWithSecond,
    FontNameAlone,
    FontSecondLine,
    FontResult,
    FontRoleCount
};

// The layout of kind (other kinds: zeros but the kind) with the game line of
// single-line entries or of two lines, scaled by zoom percent (margins and
// flags excepted).
PairingsLayout LayoutOf(int kind, int zoom, bool singleLineEntries);
PairingsFont FontOf(int kind, FontRole role, int zoom);

// What the games are chosen by.
struct PairingsFilter
{
    QList<long> competitions;
    int round = 0;  // 0: every round but 0
    long subCompetition = 0;
    QList<QPair<long, QString>> subCompInfo;  // sub-competition and an extra condition (may be empty)
};
QString FilterText(const PairingsFilter& filter);
QString PairingsSort();

// Line width: result + 2 names + gap + k set columns (k: 2 x winning sets - 1
// of the first game in individual tournaments, 5 without; 1 in team
// tournaments; 5 otherwise).
int SetColumnsOf(int tourneyKind, const ListedGame* first);
int LineWidth(const PairingsLayout& l, int setColumns);
// With several columns allowed, a line wider than width shrinks its name column by half the excess.
void FitLineToWidth(PairingsLayout& l, int setColumns, int width);
// The printed names' room, by the list printouts' one rule (printing/ColumnFit.h):
// both sides get one column, as wide as the widest name (or its club line)
// needs -- at least the layout's, at most what the line leaves of width --
// the names set smaller down to 8 pt before they are cut. Sets l.nameColumn;
// returns the names' size in tenths of a point.
int FitNamesToWidth(zor::canvas::ICanvas& canvas, PairingsLayout& l, int setColumns, int width,
                    const QList<ListedGame>& games, int zoom);
// Pages of the games for a page shape (1 when not a line fits).
int CountPages(const PairingsLayout& l, int games, int height, bool groupMode, int groupCnt);
// Whether portrait is the automatic choice: strictly fewer pages than landscape.
bool PortraitWins(int portraitPages, int landscapePages);

// Page breaks: each group change adds half plus a quarter of the competition
// heading; a game that exceeds the limit opens the next page.
// extra: what each game takes beyond its line (ExtraHeights).
QList<matchlists::PageSpan> BreakPages(const QList<ListedGame>& games, const PairingsLayout& l, int limit,
                                       const QList<int>& extra = {});

// The list title of a page: competition, group (when there are several) and round.
QString ListTitle(const ListedGame& g);

// What the lines show.
struct LineOptions
{
    bool team = false;
    bool showTables = false;  // current games' tables (never when printing by default)
    bool showStartTimes = true;
    bool groupMode = false;
    int roundFilter = 0;
    int zoom = 100;
    int layoutKind = KindPrint;
    int setColumns = 0;  // printing: the line's set columns, which a game without a result leaves to its second name
    int nameTenths = 0;  // printing: the names' size as fitted (0: the layout's)
    // printing: a side too wide for its room goes on more lines of its game (a pair's partner on a line
    // of its own) rather than being shortened.
    bool breakNames = false;
};

// What each game's line takes beyond the layout's game line: its sides' further lines.
QList<int> ExtraHeights(zor::canvas::ICanvas& canvas, const PairingsLayout& l, const LineOptions& o,
                        const QList<ListedGame>& games);

// What a screen drawing leaves for clicks, in list coordinates (x right, y
// down from the list's origin): the names with their entries' IDs, the dash
// and the result (or table) text with the game's ID.
struct HitRect
{
    QRect rect;
    long id = 0;
};
struct PairingHits
{
    QList<HitRect> participants;
    QList<HitRect> dashes;
    QList<HitRect> results;
    void Clear();
};

// Draws one pairing line with its top y below origin (y counted down the page
// whichever way the canvas points) and records its rectangles in hits when given.
void DrawGameLine(zor::canvas::ICanvas& canvas, const PairingsLayout& l, const LineOptions& o, const ListedGame& g,
                  QPoint origin, int y, PairingHits* hits);

// Draws the games of span from y = 0 below origin and returns the y after the
// last; the heading state starts with group currentGroup.
int DrawGames(zor::canvas::ICanvas& canvas, const PairingsLayout& l, const LineOptions& o,
              const QList<ListedGame>& games, const matchlists::PageSpan& span, int currentGroup,
              QPoint origin = QPoint(), PairingHits* hits = nullptr);

}  // namespace pairings
