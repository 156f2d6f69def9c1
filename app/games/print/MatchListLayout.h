#pragma once
// The match and result lists of the game lists without a device: the games
// of the chosen competitions as plain rows, the competition, group,
// sub-competition and round headings above them, the page breaks that keep
// a heading with its first game, the width of a line, and the drawing of a
// page through a canvas. The printouts (printing/ui/MatchesListPrint.h)
// measure and draw with these on the print base; tests use them directly.

#include "printing/PageFrame.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class CZorDoc;

namespace matchlists {

// Which list: all games with both sides, or the finished games with their
// set scores (individual tournaments) or their set count (team tournaments).
enum class ListKind { Games, GameResults, TeamResults };

// One game as a list prints it; the sides of a team match with exchanged
// home and guest are stored the way round they are printed.
struct ListedGame
{
    long id = 0;
    long compID = 0;
    long subCompID = 0;
    QString compName;
    QString commonName;
    QString stageText;
    QString partCompetition;
    QString subName;
    int playMode = 0;
    int groupNum = 0;
    int round = 0;
    int participCnt = 0;
    int fieldSize = 0;
    int firstPlace = 0;
    int prevOffset = 0;
    bool winnerMatchNull = true;
    int winSets = 0;
    int devWinSets = 0;
    QString name1, name2;   // the names the query shows
    QString entry1, rest1;  // entry names up to their bracket, and the bracket part
    QString entry2, rest2;
    bool hasResult = false;
    int won = 0, lost = 0;
    QList<QPair<int, int>> sets;  // the sets with both values, in order
    int leadingSets = 0;          // of them, those before the first set lacking a value
    bool hasSetCount = false;
    int setsWon = 0, setsLost = 0;
    bool takenOver = false;
    // What the round pairings show besides.
    int groupCnt = 0;
    long table1 = 0, table2 = 0;  // 0: none
    long plannedTable1 = 0, plannedTable2 = 0;
    QString startTime;  // formatted; empty when none
    int matchNum = 0;
    bool side1Known = false, side2Known = false;  // RefID1, RefID2 set (as printed, after an exchange)
    long ref1 = 0, ref2 = 0;                      // the entries' IDs as printed; 0: none
};

// The sort all lists share: competition, stage, group, places, main rounds
// before the negative ones, game number.
QString ListSort();
// The filter of the kind's games ("" for none).
QString ListFilter(ListKind kind);

// The games of the kind in list order, of those competitions only whose name
// is among compNames (exact, ignoring case). The match list leaves out games
// neither of whose sides is known yet (later knock-out rounds).
QList<ListedGame> LoadListedGames(CZorDoc* doc, ListKind kind, const QStringList& compNames);
// The games of filter in sort order (all competitions).
QList<ListedGame> LoadGames(CZorDoc* doc, const QString& filter, const QString& sort);

// Set columns of the individual result list: 2 x the largest winning-set
// count of the listed competitions (later rounds' count included) - 1;
// best of five when no competition names one.
int SetColumnsFor(const QList<ListedGame>& games);

// --- Headings ---------------------------------------------------------------------
enum class HeadingLevel { Competition, Group, SubCompetition, Round };

struct Heading
{
    HeadingLevel level = HeadingLevel::Competition;
    QString text;
    int fontTenths = 0;
    int before = 0;   // space above it
    int advance = 0;  // its own height
};

QString CompetitionTitle(const ListedGame& g);
// The round title of a game outside group play; empty when its round has none.
QString RoundTitle(const ListedGame& g);
bool IsGroupPlay(const ListedGame& g);

// Which headings a game needs after the games before it on the same page.
class CHeadingTracker
{
public:
    // The next game opens a page: its headings are all drawn again.
    void StartPage() { *this = CHeadingTracker(); }
    QList<Heading> Next(const ListedGame& g);

private:
    bool m_any = false;
    long m_comp = 0;
    long m_sub = 0;
    int m_group = 0;
    int m_round = 0;
    bool m_groupSeen = false;
    bool m_subSeen = false;
    bool m_roundSeen = false;
};

// --- Geometry ---------------------------------------------------------------------
struct LineLayout
{
    ListKind kind = ListKind::Games;
    int participantWidth = 500;
    int gap = 40;
    int resultColumn = 0;
    int setColumn = 0;
    int setColumns = 0;
    int lineHeight = 50;
    int nameTenths = 90;  // the sides' size (the individual result list's bracket part stays at 7 point)

    static LineLayout For(ListKind kind);
    int LineWidth() const;
};

// The width a side takes: name and bracket part in 9 point (the individual
// result list: the name in 9 and the bracket part in 7 point, the wider); a
// pair's by its widest partner, each on a line of its own.
int ParticipantWidth(zor::canvas::ICanvas& canvas, ListKind kind, const QString& entry, const QString& rest,
                     int nameTenths = 90);
// The widest side of all games.
int WidestParticipant(zor::canvas::ICanvas& canvas, ListKind kind, const QList<ListedGame>& games, int nameTenths = 90);
// The sides' size in participant column c by the list printouts' one rule
// (printing/ColumnFit.h): 9 point, smaller down to 8 before a side is cut.
int FittedNameSize(zor::canvas::ICanvas& canvas, ListKind kind, const QList<ListedGame>& games, int c);

// A text's width with a pair's partners each on a line of its own (" /" ending the first).
int PartnersWidth(zor::canvas::ICanvas& canvas, const QString& text);
// A side in the lines of its column c at the canvas's font: whole on one line, else broken (a
// pair's partner on a line of its own, then the clubs, then the first name); shortened only when a
// word alone is wider.
QStringList SideLines(zor::canvas::ICanvas& canvas, const QString& side, int c);
// What each game takes beyond the layout's line height: its sides' further lines in column c.
QList<int> ExtraHeights(zor::canvas::ICanvas& canvas, const LineLayout& layout, int c, const QList<ListedGame>& games);

// --- Pages ------------------------------------------------------------------------
// Space of a page below the header that the lines may fill.
int PageLimit(int printableHeight, int extraHeader);
// Top of the first heading below the printable area's top.
int BodyTop(int extraHeader);

struct PageSpan
{
    int first = 0;  // indexes into the games
    int last = 0;
};
// Pages: a game (with the headings it needs) that does not fit closes the
// page before it and opens the next one with its headings again; a game that
// does not fit an empty page stands alone on its own. None for no games or
// a limit of 0 or less. extra: what each game takes beyond its line (ExtraHeights).
QList<PageSpan> BreakPages(const QList<ListedGame>& games, int lineHeight, int limit, const QList<int>& extra = {});

// Text colours: grey for games whose result was taken over, white on blue
// for a current game's tables.
constexpr zor::canvas::Colour kBlack = 0x000000;
constexpr zor::canvas::Colour kGrey = 0x808080;
constexpr zor::canvas::Colour kBlue = 0xFF0000;  // 0x00BBGGRR

// The participant column when the line fills printableWidth.
int ParticipantColumn(const LineLayout& layout, int printableWidth);

// Draws the headings and games of span from top (0.1 mm below the printable
// area's top) with participant column c.
void DrawPage(zor::canvas::ICanvas& canvas, const LineLayout& layout, int c, const QList<ListedGame>& games,
              const PageSpan& span, int top);

}  // namespace matchlists
