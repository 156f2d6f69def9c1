/*
 * Turns listed games into pairings lists for screen, print or monitor: it supplies zoomed measures
 * and fonts, the query's filter and sort text, page breaks and the drawing itself. LayoutOf yields
 * the measures, which FitLineToWidth and FitNamesToWidth then change in place, so both belong
 * before heights are taken or lines drawn. ExtraHeights feeds BreakPages, whose spans DrawGames
 * draws through DrawGameLine. Heights and drawn text agree only when these steps get the same
 * layout, LineOptions and text measuring, because they all break names through plLinesOf. Nothing
 * is kept between calls; hit areas gather in the caller's PairingHits.
 */
#include "games/print/PairingsLayout.h"

#include "drawfields/KoField.h"
#include "foundation/vocab/Kinds.h"

#include "canvas/ReadableSizes.h"
#include "port/StringTable.h"
#include "printing/ColumnFit.h"
#include "stringids/listview.h"
#include "stringids/printlists.h"

#include <algorithm>
#include <utility>

namespace pairings {

namespace pp = players::print;
using matchlists::PageSpan;
using zor::canvas::ICanvas;

namespace {

// Zoom is a percentage and the division drops the remainder: 55 at zoom 90 gives 49.
int plScale(int value, int zoom)
{
    return zoom * value / 100;
}

QString plScore(int a, int b, const char* between)
{
    return QString::number(a) + QString::fromLatin1(between) + QString::number(b);
}

}  // namespace

PairingsLayout LayoutOf(int kind, int zoom, bool singleLineEntries)
{
    PairingsLayout l;
    l.kind = kind;
    // An unknown kind returns with only kind set; the measures keep the struct's defaults.
    if (kind < KindScreen || kind > KindMonitor)
        return l;
    // Columns: screen, print, monitor.
    const auto pick = [kind](int screen, int print, int monitor) {
        return kind == KindScreen ? screen : kind == KindPrint ? print : monitor;
    };
    l.shortenNames = true;
    l.centre = kind != KindMonitor;
    l.leftMargin = pick(20, 150, 50);
    l.rightMargin = pick(20, 100, 50);
    l.topMargin = pick(20, 100, 20);
    l.bottomMargin = pick(20, 100, 20);
    l.compHeading = pick(44, 200, 44);
    l.subHeading = pick(40, 100, 40);
    l.roundHeading = pick(40, 100, 30);
    l.firstLine = pick(20, 50, 20);
    l.secondLine = pick(20, 50, 20);
    l.singleLine = pick(40, 100, 25);
    l.nameColumn = pick(300, 600, 300);
    l.gap = pick(20, 50, 20);
    l.resultColumn = pick(55, 140, 55);
    l.setColumn = pick(55, 140, 55);
    l.severalColumns = true;
    // The single-line choice changes the height on the monitor only: 25 instead of 20 + 20. On
    // screen (40) and in print (100) both ways give the same height.
    l.gameLine = singleLineEntries ? l.singleLine : l.firstLine + l.secondLine;
    // Margins are left out and stay the same at each zoom. gameLine is scaled from its own sum, so
    // rounding can part it from its halves: in print at zoom 85 it is 85, while firstLine and
    // secondLine are 42 each.
    if (zoom != 100) {
        for (int* v : {&l.compHeading, &l.subHeading, &l.roundHeading, &l.firstLine, &l.secondLine, &l.singleLine,
                       &l.gameLine, &l.nameColumn, &l.gap, &l.resultColumn, &l.setColumn})
            *v = plScale(*v, zoom);
    }
    return l;
}

// The table is indexed directly, so its rows must keep the order of FontRole and its columns the
// order screen, print, monitor. A kind or role outside the table gives a default PairingsFont.
PairingsFont FontOf(int kind, FontRole role, int zoom)
{
    static const PairingsFont fonts[FontRoleCount][3] = {
        {{160, 400}, {160, 400}, {180, 400}},  // title
        {{90, 700}, {90, 400}, {90, 700}},     // small
        {{160, 400}, {160, 400}, {160, 400}},  // sub-heading
        {{160, 400}, {160, 400}, {140, 400}},  // round heading
        {{110, 700}, {110, 600}, {130, 700}},  // name with second line
        {{110, 700}, {110, 700}, {130, 700}},  // name alone
        {{90, 400}, {90, 400}, {100, 700}},    // second line
        {{140, 400}, {140, 400}, {140, 400}},  // result
    };
    if (kind < KindScreen || kind > KindMonitor || role < 0 || role >= FontRoleCount)
        return {};
    PairingsFont f = fonts[role][kind];
    // Only the size follows the zoom. The weight stays, and the drawing code takes 600 and above
    // as bold.
    f.tenths = plScale(f.tenths, zoom);
    return f;
}

// Builds the condition by appending And terms to a base that wants at least one side filled.
// Competitions 3 and 5 with round 2 add " And (CompID = 3 Or CompID = 5) And Round = 2".
QString FilterText(const PairingsFilter& filter)
{
    QString text = QStringLiteral("(RefID1 Is Not Null Or RefID2 Is Not Null) And OnlyForClickTT = No");
    if (!filter.competitions.isEmpty()) {
        QStringList terms;
        for (long id : filter.competitions)
            terms << QStringLiteral("CompID = ") + QString::number(id);
        // The brackets are needed because And binds tighter than Or; without them the later terms
        // would apply to the last competition only.
        text += QStringLiteral(" And (") + terms.join(QStringLiteral(" Or ")) + QLatin1Char(')');
    }
    // A filter round of 0 means no particular round, yet games stored with round 0 are still left
    // out. Negative rounds pass.
    text += filter.round ? QStringLiteral(" And Round = ") + QString::number(filter.round)
                         : QStringLiteral(" And Round <> 0");
    if (filter.subCompetition)
        text += QStringLiteral(" And SubCompID = ") + QString::number(filter.subCompetition);
    if (!filter.subCompInfo.isEmpty()) {
        QStringList terms;
        for (const auto& info : filter.subCompInfo) {
            // Each sub-competition may bring a condition of its own, bracketed with its ID so that
            // it does not touch the other sub-competitions.
            const QString sub = QStringLiteral("SubCompID = ") + QString::number(info.first);
            // The extra condition is the program's own criteria text, never user input.
            terms << (info.second.isEmpty()
                          ? sub
                          : QStringLiteral("(") + sub + QStringLiteral(" And ") + info.second + QLatin1Char(')'));
        }
        text += QStringLiteral(" And (") + terms.join(QStringLiteral(" Or ")) + QLatin1Char(')');
    }
    return text;
}

// Within a group and first place, positive rounds come before negative ones and each run counts
// away from zero: 1, 2, -1, -2. Games of one group of a competition stay together, which matters
// because BreakPages and DrawGames notice a new group only by a change from the game before.
QString PairingsSort()
{
    return QStringLiteral("CompName Asc, GroupNum Asc, FirstPlace Asc, Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc");
}

// For individual tournaments this is the longest possible match: 3 winning sets need up to 2 * 3 -
// 1 = 5 columns. Team lists need one column, for the set totals. Without a first game or its
// winning sets, 5 is assumed.
int SetColumnsOf(int tourneyKind, const ListedGame* first)
{
    if (tourneyKind == TOURNEY_KIND_TEAM)
        return 1;
    if (tourneyKind == TOURNEY_KIND_INDIVIDUAL && first && first->winSets > 0)
        return 2 * first->winSets - 1;
    return 5;
}

// In print at zoom 100 with 5 set columns this is 140 + 2 * 600 + 50 + 5 * 140 = 2090.
int LineWidth(const PairingsLayout& l, int setColumns)
{
    return l.resultColumn + 2 * l.nameColumn + l.gap + setColumns * l.setColumn;
}

// Only narrows, and takes the excess from the two name columns in equal halves: a line of 2090 on
// a width of 1900 is 190 too wide, so nameColumn goes from 600 to 505.
void FitLineToWidth(PairingsLayout& l, int setColumns, int width)
{
    const int line = LineWidth(l, setColumns);
    if (l.severalColumns && line > width)
        l.nameColumn -= (line - width) / 2;
}

// Looks for one size at which the widest name of the whole list fits, always with the print fonts,
// then widens nameColumn where there is room. The returned size is in tenths like LineOptions'
// nameTenths; drawing has to use it there, or the names will not match the column measured here.
int FitNamesToWidth(zor::canvas::ICanvas& canvas, PairingsLayout& l, int setColumns, int width,
                    const QList<ListedGame>& games, int zoom)
{
    const PairingsFont alone = FontOf(KindPrint, FontNameAlone, zoom);
    const PairingsFont withSecond = FontOf(KindPrint, FontNameWithSecond, zoom);
    const PairingsFont second = FontOf(KindPrint, FontSecondLine, zoom);
    // The widest a name column may become once the other columns have their share. For a width of
    // 2200 with the print measures and 5 set columns: (2200 - 140 - 50 - 700) / 2 = 655.
    const int room = (width - l.resultColumn - l.gap - setColumns * l.setColumn) / 2;
    canvas.Save();
    // The club lines keep their size; only the names shrink.
    canvas.SetFont(second.tenths, second.weight >= 600);
    int clubs = 0;
    for (const ListedGame& g : games)
        clubs =
            std::max({clubs, matchlists::PartnersWidth(canvas, g.rest1), matchlists::PartnersWidth(canvas, g.rest2)});
    // The names' size by the names alone: the club lines do not shrink, so they never make the names smaller.
    const auto needAt = [&](int tenths) {
        int widest = 0;
        for (const ListedGame& g : games)
            for (const auto& [name, rest] : {std::pair(g.entry1, g.rest1), std::pair(g.entry2, g.rest2)}) {
                // Measured in the font the side is drawn with, which depends on whether it has a
                // club line; a candidate size above that font's own does not enlarge it.
                const PairingsFont f = rest.isEmpty() ? alone : withSecond;
                canvas.SetFont(std::min(f.tenths, tenths), f.weight >= 600);
                // A pair's partners each on a line of their own.
                widest = std::max(widest, matchlists::PartnersWidth(canvas, name));
            }
        return widest + l.gap / 2;  // clear of the dash
    };
    const int size = zor::printing::FittingSize(needAt, room, alone.tenths, zor::canvas::kSmallestNameSize);
    // The column grows to the wider of names and club lines, but not beyond room, and it never
    // gets narrower here. From 505 with room 655, a need of 560 gives 560 and a need of 700 gives
    // 655.
    l.nameColumn = std::max(l.nameColumn, std::min(std::max(needAt(size), clubs + l.gap / 2), room));
    canvas.Restore();
    return size;
}

// An estimate from even line heights, without the extra lines of broken names; BreakPages makes
// the real division.
int CountPages(const PairingsLayout& l, int games, int height, bool groupMode, int groupCnt)
{
    if (games <= 0 || l.gameLine <= 0)
        return 0;
    // One game line and one competition heading are set aside on each page. The headings of
    // further groups are also taken off each page, not just the one they fall on, so with several
    // groups the estimate leans high.
    int room = height - l.gameLine - l.compHeading;
    if (groupMode && groupCnt > 1)
        room -= (l.compHeading / 4 + l.compHeading / 2) * (groupCnt - 1);
    const int lines = room / l.gameLine;
    // Also guards the division below when not even one line fits.
    if (lines <= 0)
        return 1;
    // Rounds up: with 14 lines a page, 28 games give 27 / 14 + 1 = 2 pages and 29 games give 3.
    return (games - 1) / lines + 1;
}

// Portrait has to save at least one page; a tie goes to landscape.
bool PortraitWins(int portraitPages, int landscapePages)
{
    return portraitPages < landscapePages;
}

// Fills pages greedily up to limit. The spans hold inclusive indexes, follow each other without
// gaps and cover all games; an empty list gives no page.
QList<PageSpan> BreakPages(const QList<ListedGame>& games, const PairingsLayout& l, int limit, const QList<int>& extra)
{
    QList<PageSpan> pages;
    if (games.isEmpty())
        return pages;
    PageSpan page;
    int sum = 0;
    for (int i = 0; i < games.size(); ++i) {
        // extra runs parallel to games. value() gives 0 beyond its end, so an empty list means no
        // extra heights.
        int h = l.gameLine + extra.value(i);
        // Room for the new group's heading, the same two parts DrawGames adds in print: 100 + 50
        // for a compHeading of 200. Change both together.
        if (i > 0 && games[i].groupNum != games[i - 1].groupNum)
            h += l.compHeading / 2 + l.compHeading / 4;
        // A page takes its first game even when that alone exceeds limit, so no empty page arises.
        // With limit 350 and lines of 100, the fourth game starts a new page.
        if (i > page.first && sum + h > limit) {
            page.last = i - 1;
            pages << page;
            page.first = i;
            sum = 0;
        }
        sum += h;
    }
    page.last = int(games.size()) - 1;
    pages << page;
    return pages;
}

// The group is named only where there are several. Knock-out rounds get a title worked out from
// the field size and place, with firstPlace raised to at least 1 and prevOffset to at least 0;
// other modes show the plain round number.
QString ListTitle(const ListedGame& g)
{
    QString title = matchlists::CompetitionTitle(g);
    if (g.groupCnt > 1)
        title +=
            QStringLiteral(", ") + zor::LoadString(IDS_LISTSORT_GROUP) + QLatin1Char(' ') + QString::number(g.groupNum);
    if (g.playMode != PLAY_MODE_KO)
        title += QStringLiteral(", ") + zor::LoadString(IDS_ML_ROUND) + QLatin1Char(' ') + QString::number(g.round);
    else
        title += QStringLiteral(", ") +
                 CKoField::GetRoundTitle(g.round, g.participCnt, std::max(g.firstPlace, 1), std::max(g.prevOffset, 0));
    return title;
}

namespace {

// nameTenths caps the two name roles only, and 0 means no cap. A print name of 110 becomes 90 with
// a cap of 90 but stays 110 with a cap of 130.
void plSetFont(zor::canvas::ICanvas& canvas, int kind, FontRole role, int zoom, int nameTenths = 0)
{
    const PairingsFont f = FontOf(kind, role, zoom);
    const bool name = role == FontNameAlone || role == FontNameWithSecond;
    canvas.SetFont(name && nameTenths > 0 ? std::min(f.tenths, nameTenths) : f.tenths, f.weight >= 600);
}

// The width is measured on the canvas, so the side's font must be set before the call. An empty
// side reads as a bye only once the game has a result; until then it stays blank.
QString plSide(const PairingsLayout& l, zor::canvas::ICanvas& canvas, const ListedGame& g, const QString& entry,
               int width)
{
    QString name = entry;
    if (name.isEmpty() && g.hasResult)
        name = zor::LoadString(IDS_MP_BYE);
    return l.shortenNames ? pp::FitToWidth(canvas, name, width) : name;
}

// A side's lines in its room: one, shortened as the layout says, unless the options break names.
QStringList plSideLines(const PairingsLayout& l, const LineOptions& o, zor::canvas::ICanvas& canvas,
                        const ListedGame& g, const QString& entry, int width)
{
    if (!o.breakNames)
        return {plSide(l, canvas, g, entry, width)};
    const QString name = entry.isEmpty() && g.hasResult ? zor::LoadString(IDS_MP_BYE) : entry;
    return matchlists::SideLines(canvas, name, width);
}

// The lines of a game's names and of their second lines (clubs).
struct PlLines
{
    QStringList name1, name2, rest1, rest2;
    // The room of the second side, which can be wider than nameColumn.
    int secondWidth = 0;
};

// The one place where a game's texts are shortened or broken; ExtraHeights, DrawGames and
// DrawGameLine all go through it. The fonts it sets for measuring are undone by Save and Restore.
PlLines plLinesOf(zor::canvas::ICanvas& canvas, const PairingsLayout& l, const LineOptions& o, const ListedGame& g)
{
    const int kind = o.layoutKind;
    PlLines k;
    // Nothing after the second name (no result, table or start time): it may use the empty columns.
    const bool nothingAfter =
        !g.hasResult && !(g.table1 && o.showTables) && !(g.plannedTable1 && !g.startTime.isEmpty() && o.showStartTimes);
    // With the print measures and 5 set columns, a free line gives the second name 600 + 140 + 700
    // = 1440. The test above mirrors the branches of DrawGameLine that write after the names; a
    // new branch there needs its condition here too, or long names would run into its text.
    k.secondWidth = l.nameColumn + (nothingAfter && o.setColumns > 0 ? l.resultColumn + o.setColumns * l.setColumn : 0);
    canvas.Save();
    plSetFont(canvas, kind, g.rest1.isEmpty() ? FontNameAlone : FontNameWithSecond, o.zoom, o.nameTenths);
    k.name1 = plSideLines(l, o, canvas, g, g.entry1, l.nameColumn);
    plSetFont(canvas, kind, g.rest2.isEmpty() ? FontNameAlone : FontNameWithSecond, o.zoom, o.nameTenths);
    k.name2 = plSideLines(l, o, canvas, g, g.entry2, k.secondWidth);
    if (!g.rest1.isEmpty() || !g.rest2.isEmpty()) {
        plSetFont(canvas, kind, FontSecondLine, o.zoom);
        if (o.breakNames) {
            k.rest1 = matchlists::SideLines(canvas, g.rest1, l.nameColumn);
            k.rest2 = matchlists::SideLines(canvas, g.rest2, k.secondWidth);
        } else {
            k.rest1 = QStringList{pp::FitToWidth(canvas, g.rest1, l.nameColumn)};
            k.rest2 = QStringList{pp::FitToWidth(canvas, g.rest2, k.secondWidth)};
        }
    }
    canvas.Restore();
    return k;
}

// gameLine already covers the first name line and the first club line, so only further ones count.
// Three name lines and two club lines in print add 2 * 50 + 50 = 150. The lower bound of 0 serves
// games without club lines.
int plExtra(const PairingsLayout& l, const PlLines& k)
{
    const int names = int(std::max(k.name1.size(), k.name2.size()));
    const int rests = int(std::max(k.rest1.size(), k.rest2.size()));
    return l.firstLine * std::max(0, names - 1) + l.secondLine * std::max(0, rests - 1);
}

QString plSets(const ListedGame& g)
{
    // The pairings stop at the first set without both values.
    QStringList sets;
    for (const auto& s : g.sets.mid(0, g.leadingSets))
        sets << plScore(s.first, s.second, ":");
    return QLatin1Char('(') + sets.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace

// Drawing only appends to these lists, so they must be cleared before a redraw or the old areas
// remain.
void PairingHits::Clear()
{
    participants.clear();
    dashes.clear();
    results.clear();
}

// y counts from origin. The text is placed on the canvas with origin added, while the hit areas
// leave it out, so whoever tests a point must first subtract origin.
void DrawGameLine(zor::canvas::ICanvas& canvas, const PairingsLayout& l, const LineOptions& o, const ListedGame& g,
                  QPoint origin, int y, PairingHits* hits)
{
    const int kind = o.layoutKind;
    const int x0 = origin.x();
    const auto at = [&canvas, origin, y](int down) { return canvas.Below(origin.y(), y + down); };
    canvas.SetTextColour(g.takenOver ? matchlists::kGrey : matchlists::kBlack);
    const bool second = !g.rest1.isEmpty() || !g.rest2.isEmpty();
    const int x2 = l.nameColumn + l.gap;
    const PlLines lines = plLinesOf(canvas, l, o, g);
    const int names = int(std::max(lines.name1.size(), lines.name2.size()));
    plSetFont(canvas, kind, g.rest1.isEmpty() ? FontNameAlone : FontNameWithSecond, o.zoom, o.nameTenths);
    for (int k = 0; k < lines.name1.size(); ++k)
        canvas.Text(x0, at(k * l.firstLine), lines.name1.at(k));
    // The dash is drawn without the name cap and keeps its full size beside shrunken names.
    plSetFont(canvas, kind, g.rest1.isEmpty() ? FontNameAlone : FontNameWithSecond, o.zoom);
    canvas.Text(x0 + l.nameColumn, at(0), QStringLiteral("-"));
    plSetFont(canvas, kind, g.rest2.isEmpty() ? FontNameAlone : FontNameWithSecond, o.zoom, o.nameTenths);
    for (int k = 0; k < lines.name2.size(); ++k)
        canvas.Text(x0 + x2, at(k * l.firstLine), lines.name2.at(k));
    if (second) {
        // The second lines below the names' last.
        plSetFont(canvas, kind, FontSecondLine, o.zoom);
        // Counted from the side with more name lines, so the club lines of both sides start at the
        // same height.
        const int top = names * l.firstLine;
        for (int k = 0; k < lines.rest1.size(); ++k)
            canvas.Text(x0, at(top + k * l.secondLine), lines.rest1.at(k));
        for (int k = 0; k < lines.rest2.size(); ++k)
            canvas.Text(x0 + x2, at(top + k * l.secondLine), lines.rest2.at(k));
    }
    const int x3 = x2 + l.nameColumn;
    int extra = 0;  // the width of the set, table or start-time text
    // At most one of three things follows the names: the result, else the table in play, else the
    // planned start.
    if (g.hasResult) {
        plSetFont(canvas, kind, FontResult, o.zoom);
        canvas.Text(x0 + x3, at(0), plScore(g.won, g.lost, " : "));
        QString after;
        if (!o.team && g.leadingSets > 0)
            after = plSets(g);
        else if (o.team && g.hasSetCount)
            after = QLatin1Char('(') + plScore(g.setsWon, g.setsLost, " : ") + QLatin1Char(')');
        if (!after.isEmpty()) {
            canvas.Text(x0 + x3 + l.resultColumn, at(0), after);
            // Measured while the font the text was drawn in is still set; the hit area below
            // depends on it.
            extra = canvas.TextWidth(after);
        }
    } else if (g.table1 && o.showTables) {
        plSetFont(canvas, kind, FontResult, o.zoom);
        const QString text =
            g.table2 ? zor::FormatString(IDS_MP_TABLES_N, zor::LoadString(IDS_MP_TABLES), int(g.table1), int(g.table2))
                     : zor::FormatString(IDS_MP_TABLE_N, zor::LoadString(IDS_MP_TABLE), int(g.table1));
        canvas.SetTextColour(zor::canvas::kWhite);
        canvas.TextOnColour(x0 + x3, at(0), text, matchlists::kBlue);
        canvas.SetTextColour(matchlists::kBlack);
        extra = canvas.TextWidth(text);
    } else if (g.plannedTable1 && !g.startTime.isEmpty() && o.showStartTimes) {
        plSetFont(canvas, kind, FontSmall, o.zoom);
        const QString text = g.plannedTable2
                                 ? zor::FormatString(IDS_MP_PLANNED_TABLES, g.startTime, zor::LoadString(IDS_MP_TABLES),
                                                     int(g.plannedTable1), int(g.plannedTable2))
                                 : zor::FormatString(IDS_MP_PLANNED_TABLE, g.startTime, zor::LoadString(IDS_MP_TABLE),
                                                     int(g.plannedTable1));
        canvas.Text(x0 + x3, at(0), text);
        extra = canvas.TextWidth(text);
    }
    // Back to black, because DrawGames writes its headings without setting a colour and would
    // otherwise take over the grey of a taken-over game.
    canvas.SetTextColour(matchlists::kBlack);
    if (hits) {
        const auto span = [y, &l](int left, int right) {
            // A QRect made from two points includes both corners, hence the - 1: left 0 and right
            // 280 give a width of 280.
            return QRect(QPoint(left, y), QPoint(right - 1, y + l.gameLine - 1));
        };
        // The areas join without overlapping. With the screen measures the first side covers 0 to
        // 279, the dash 280 to 319, the second side 320 to 619, and the result starts at 620.
        hits->participants << HitRect{span(0, l.nameColumn - l.gap), g.ref1}
                           << HitRect{span(x2, x2 + l.nameColumn), g.ref2};
        hits->dashes << HitRect{span(l.nameColumn - l.gap, l.nameColumn + l.gap), g.id};
        hits->results << HitRect{span(x3, x3 + l.resultColumn + extra), g.id};
    }
}

// Draws one page's span and returns the height used. currentGroup is the group whose heading the
// caller needs no more; a game of another group gets a heading in group mode, and a game of round
// -1 gets one in either mode.
int DrawGames(zor::canvas::ICanvas& canvas, const PairingsLayout& l, const LineOptions& o,
              const QList<ListedGame>& games, const PageSpan& span, int currentGroup, QPoint origin, PairingHits* hits)
{
    const int kind = o.layoutKind;
    int y = 0;
    int group = currentGroup;
    for (int i = span.first; i <= span.last && i < games.size(); ++i) {
        const ListedGame& g = games[i];
        const bool printing = kind == KindPrint;
        if ((o.groupMode && g.groupNum != group) || g.round == -1) {
            // Headings are tighter in print: 50 + 100 for a compHeading of 200, against 22 + 44
            // for 44 on screen.
            y += printing ? l.compHeading / 4 : l.compHeading / 2;
            QString text = matchlists::CompetitionTitle(g);
            if (g.playMode == PLAY_MODE_KO) {
                text +=
                    QStringLiteral(", ") + CKoField::GetRoundTitle(g.round, g.participCnt, std::max(g.firstPlace, 1),
                                                                   std::max(g.prevOffset, 0));
            } else {
                group = g.groupNum;
                text += QStringLiteral(", ") + zor::LoadString(IDS_LISTSORT_GROUP) + QLatin1Char(' ') +
                        QString::number(g.groupNum);
                // The heading stands above all the group's games that follow, so it names a round
                // only when the list is filtered to one.
                if (o.roundFilter > 0)
                    text += QStringLiteral(", ") + zor::LoadString(IDS_ML_ROUND) + QLatin1Char(' ') +
                            QString::number(g.round);
            }
            plSetFont(canvas, kind, FontTitle, o.zoom);
            canvas.Text(origin.x(), canvas.Below(origin.y(), y), text);
            y += printing ? l.compHeading / 2 : l.compHeading;
        }
        DrawGameLine(canvas, l, o, g, origin, y, hits);
        // Moves down by the same sum BreakPages counted for the game, so broken names do not run
        // into the next line.
        y += l.gameLine + (o.breakNames ? plExtra(l, plLinesOf(canvas, l, o, g)) : 0);
    }
    return y;
}

// Gives one entry per game, in list order, for BreakPages. The options must already hold the final
// nameTenths, since a smaller size breaks names into fewer lines.
QList<int> ExtraHeights(zor::canvas::ICanvas& canvas, const PairingsLayout& l, const LineOptions& o,
                        const QList<ListedGame>& games)
{
    QList<int> extra;
    for (const ListedGame& g : games)
        extra << (o.breakNames ? plExtra(l, plLinesOf(canvas, l, o, g)) : 0);
    return extra;
}

}  // namespace pairings
