/*
 * Turns a game into the texts of a referee's paper, arranges papers on a printed page and draws
 * them. ReadPaper or BlankPaper fills a Paper, LayOut and PageCount give the grid and the pages,
 * PageFonts picks one set of fonts for the papers of a page, and DrawPaper draws a paper at its
 * corner. Long names and clubs break into lines and push the set grid down, while the grid's
 * bottom stays fixed and its rows get lower. rpSideLines serves both the measuring and the
 * drawing, so both must get the same fonts for the lines to fit the shifted grid.
 */
#include "games/print/RefereePaper.h"

#include "canvas/ReadableSizes.h"

#include "games/GameRowText.h"
#include "printing/NameLines.h"
#include "printing/PageFrame.h"

#include "document/ZorDoc.h"
#include "drawfields/DoubleKoField.h"
#include "drawfields/KoField.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/PersonsSet.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/games.h"
#include "stringids/listview.h"
#include "stringids/printref.h"

#include <algorithm>
#include <climits>

namespace pp = players::print;

namespace refpaper {

namespace {

// Red stands in the lowest byte: 0x00FFFF is full red and full green, which makes yellow.
constexpr zor::canvas::Colour kRpYellow = 0x00FFFF;
constexpr zor::canvas::Colour kRpLightRed = 0x8080FF;
constexpr zor::canvas::Colour kRpGrey = 0xDCDCDC;
constexpr int kRpRoundDoubleKoFinal = 101;

// Count of positions d = size, size + pitch, ... below limit.
int rpSteps(int limit, int size, int pitch)
{
    // With limit 2000, size 900 and pitch 1000 the positions are 900 and 1900, and 1099 / 1000 + 1
    // = 2. A position equal to the limit does not count: limit 1900 gives 999 / 1000 + 1 = 1.
    return limit <= size ? 0 : (limit - size - 1) / pitch + 1;
}

// Steps of the layout: like rpSteps, but one step still when the paper
// sticks out by less than the tolerance. Returns the count and the far edge.
QPair<int, int> rpFit(int limit, int size, int pitch)
{
    int count = 0;
    int edge = 0;
    for (int x = size; x < limit; x += pitch) {
        ++count;
        edge = x;
    }
    // The tolerance helps just the first paper, so that a page slightly too small still takes one.
    // A second paper has to fit fully.
    if (count == 0 && size - limit < kTolerance)
        return {1, size};
    return {count, edge};
}

// A paper's drawing: relative coordinates, y downwards.
struct RpPen
{
    // The paper's coordinates count down from its top left corner while the canvas counts up, so
    // the pen negates y in one place. Text widths depend on the font set last: set it before
    // centred or cut.
    zor::canvas::ICanvas& canvas;
    int left;
    int top;

    void font(int tenths, bool bold = false) { canvas.SetFont(tenths, bold); }
    void text(int x, int y, const QString& s) { canvas.Text(left + x, -(top + y), s); }
    void centred(int cx, int y, const QString& s) { text(cx - canvas.TextWidth(s) / 2, y, s); }
    void line(int x1, int y1, int x2, int y2) { canvas.Line(left + x1, -(top + y1), left + x2, -(top + y2)); }
    void rect(int l, int t, int r, int b, zor::canvas::Colour fill = zor::canvas::kWhite)
    {
        canvas.Rectangle(left + l, -(top + t), left + r, -(top + b), fill);
    }
    QString cut(const QString& s, int width) { return pp::FitToWidth(canvas, s, width); }
};

void rpCheckSquare(RpPen& pen, int x, int y)
{
    pen.rect(x, y, x + 20, y + 20);
}

// A card 15 x 30: one colour, or an upper and a lower half.
void rpCardBox(RpPen& pen, int x, int y, zor::canvas::Colour upper, zor::canvas::Colour lower)
{
    // The colours choose the form, so a caller asks for a plain card by passing the same colour
    // twice.
    if (upper == lower) {
        pen.rect(x, y, x + 15, y + 30, upper);
        return;
    }
    pen.rect(x, y, x + 15, y + 15, upper);
    pen.rect(x, y + 15, x + 15, y + 30, lower);
    pen.rect(x, y, x + 15, y + 30);
}

// A square drawn with a pen of width 5.
void rpWideSquare(RpPen& pen, int l, int t, int r, int b)
{
    // Drawn from the outside in, because a rectangle is filled: a larger one drawn later would
    // cover the smaller ones. The five outlines side by side make the thick edge.
    for (int i = 0; i < 5; ++i)
        pen.rect(l + i, t + i, r - i, b - i);
}

// The names' fonts of a page, largest first; a page with a pair starts at the second.
const QList<FontChoice>& rpNameFonts()
{
    // PaperFonts::name is an index into this list. The last entry keeps the size of the one before
    // and gives up bold, which is narrower still.
    static const QList<FontChoice> fonts = {{110, true}, {100, true}, {90, true}, {80, true}, {80, false}};
    return fonts;
}

// Clubs are held to the names' floor: on more lines of their side rather than smaller.
const QList<int>& rpClubSizes()
{
    // With a single size the innermost loop of PageFonts runs once per name font.
    static const QList<int> sizes = {zor::canvas::kSmallestNameSize};
    return sizes;
}

// A side's column between the upright lines, less half a millimetre each side.
constexpr int kRpNameWidth = 410;
// A single's name lines start just below the band's line; a pair's a little higher.
constexpr int kRpNameTop = 212;
constexpr int kRpPairTop = 200;
constexpr int kRpClubGap = 5;
// The set grid's top (standard; the extended format's service boxes) below the band.
constexpr int kRpGridTop = 360;
constexpr int kRpBoxesTop = 410;
// A set row keeps at least this height when the band above grows.
constexpr int kRpLeastSetRow = 50;

// The club flag tells the drawing which of the two fonts a line was measured in.
struct RpText
{
    int y;
    QString text;
    bool club;
};

// The lines of a side (y from the paper's top, standard format) in the page's fonts; whole false
// when a word was too wide and the text was shortened.
QList<RpText> rpSideLines(zor::canvas::ICanvas& canvas, const Side& side, const PaperFonts& fonts, bool& whole,
                          int& bottom, int mostLines = 0)
{
    // An index outside the list falls back to the last font.
    const FontChoice name = rpNameFonts().value(fonts.name, rpNameFonts().last());
    // Sets the font before breaking, since both the breaks and the returned line height are
    // measured in it. The result is the lines and the height of one line.
    const auto lines = [&](const QString& text, bool club) {
        if (club)
            canvas.SetFont(fonts.club, false);
        else
            canvas.SetFont(name.tenths, name.bold);
        const int width = club ? 400 : kRpNameWidth;
        QStringList broken = zor::printing::BreakIntoLines(canvas, text, width);
        // Just marks the result as not whole for PageFonts; the lines themselves are kept. A
        // mostLines of 0 sets no bound.
        if (mostLines > 0 && !club && broken.size() > mostLines)
            whole = false;  // readable in fewer lines at a smaller size
        if (club && fonts.clubLines > 0 && broken.size() > fonts.clubLines) {
            // No room for the club whole: its lines kept, the last shortened.
            QString rest;
            // The lines from the last permitted one on are joined again before shortening. With
            // clubLines 2 and four lines, the first stays and the other three become one shortened
            // line. A part that ends in a hyphen is joined without a space. The flag whole is left
            // alone, because PageFonts chooses a line limit for clubs knowingly.
            for (const QString& part : broken.mid(fonts.clubLines - 1))
                rest += (rest.isEmpty() || rest.endsWith(QLatin1Char('-')) ? QString() : QStringLiteral(" ")) + part;
            broken = broken.mid(0, fonts.clubLines - 1) << FitNameKeepSuffix(canvas, rest, width);
        }
        // No lines came back, so the text goes on one line, shortened, and the caller learns of it
        // through whole.
        if (broken.isEmpty()) {
            whole = false;
            broken = {FitNameKeepSuffix(canvas, text, width)};
        }
        return std::make_pair(broken, canvas.TextHeight());
    };
    QList<RpText> out;
    int y = side.pair ? kRpPairTop : kRpNameTop;
    const auto add = [&](const QString& text, bool club) {
        if (club)
            y += kRpClubGap;
        const auto [broken, height] = lines(text, club);
        for (const QString& l : broken) {
            out << RpText{y, l, club};
            y += height;
        }
    };
    if (!side.pair) {
        // Both texts are broken once beforehand, because the fixed places can be used just when
        // name and club take one line each.
        const QStringList nameLines = lines(side.name, false).first;
        const auto club = lines(side.club, true);
        if (nameLines.size() == 1 && club.first.size() == 1) {
            // One line each: where the paper has always had them.
            out << RpText{235, nameLines.first(), false} << RpText{285, club.first.first(), true};
            bottom = 285 + club.second;
            return out;
        }
        add(side.name, false);
        // Keeps the club at 285 or below. One name line of height 40 ends at 252, and the club
        // still stands at 285; two end at 292, and it moves to 297. The gap is taken off here
        // because add puts it on again.
        y = std::max(y, 285 - kRpClubGap);
        add(side.club, true);
    } else if (side.club == side.partnerClub) {
        // Partners of one club: the club once, below both.
        add(side.name, false);
        add(side.partner, false);
        add(side.club, true);
    } else {
        add(side.name, false);
        add(side.club, true);
        add(side.partner, false);
        add(side.partnerClub, true);
    }
    // The y below the last line, without a gap; rpShift adds that.
    bottom = y;
    return out;
}

// How far the band above the set grid grows for the sides, and whether they are whole.
int rpShift(zor::canvas::ICanvas& canvas, const Paper& paper, bool extended, const PaperFonts& fonts, bool& whole,
            int mostLines = 0)
{
    // The deeper of the two sides decides, since the set grid runs across both. The flag whole is
    // shared as well: one shortened side makes the paper count as not whole.
    int bottom = 0;
    for (const Side* side : {&paper.a, &paper.b}) {
        int b = 0;
        rpSideLines(canvas, *side, fonts, whole, b, mostLines);
        bottom = std::max(bottom, b);
    }
    const int limit = extended ? kRpBoxesTop - 50 : kRpGridTop;
    return std::max(0, bottom + kRpClubGap - limit);
}

// The largest shift that leaves the set rows and the totals row their least height. The standard
// format with 5 sets has 840 - 360 = 480, less 6 rows of 50, so 180; with 7 sets it is 80.
int rpMostShift(const Paper& paper, bool extended)
{
    const int grid = extended ? 1110 - 520 : 840 - kRpGridTop;
    return std::max(0, grid - kRpLeastSetRow * (paper.sets + 1));
}

// Breaks the side again with the fonts the shift was measured with, so the lines are the same. The
// flag and the bottom are not needed any more, and no mostLines is passed because it does not
// change the lines.
void rpSide(RpPen& pen, int centre, const Side& side, bool extended, const PaperFonts& fonts)
{
    const int down = extended ? 50 : 0;
    bool whole = true;
    int bottom = 0;
    const FontChoice name = rpNameFonts().value(fonts.name, rpNameFonts().last());
    // The font is set anew for each line: breaking left the canvas on the font measured last, and
    // centring measures the text again.
    for (const RpText& t : rpSideLines(pen.canvas, side, fonts, whole, bottom)) {
        if (t.club)
            pen.font(fonts.club);
        else
            pen.font(name.tenths, name.bold);
        pen.centred(centre, t.y + down, t.text);
    }
}

// Everything down to the cards moves by the shift; the signature fields at 1200 keep their place,
// because the set grid between them takes up the difference.
void rpExtendedBoxes(RpPen& pen, int shift)
{
    const int d = shift;
    pen.rect(0, 245, 120, kRpBoxesTop + d, kRpGrey);
    pen.line(0, kRpBoxesTop + d, kPaperWidth, kRpBoxesTop + d);
    pen.font(80);
    // The second base lies 420 to the right of the first, the distance between the upright lines
    // at 120 and 540, so both players get the same boxes.
    for (int base : {140, 560}) {
        rpCheckSquare(pen, base, 435 + d);
        rpCheckSquare(pen, base, 475 + d);
        pen.text(base + 30, 430 + d, zor::LoadString(IDS_RP_SERVE));
        pen.text(base + 30, 470 + d, zor::LoadString(IDS_RP_RETURN));
    }
    for (int base : {350, 770}) {
        rpCheckSquare(pen, base, 435 + d);
        rpCheckSquare(pen, base, 475 + d);
        pen.text(base + 30, 430 + d, zor::LoadString(IDS_RP_TIME_OUT));
        rpCardBox(pen, base + 30, 470 + d, kRpYellow, kRpYellow);
        rpCheckSquare(pen, base + 65, 475 + d);
        rpCardBox(pen, base + 95, 470 + d, kRpYellow, kRpLightRed);
        rpCheckSquare(pen, base + 130, 475 + d);
        rpCardBox(pen, base + 160, 470 + d, kRpYellow, kRpLightRed);
    }
    pen.line(0, 1200, kPaperWidth, 1200);
    pen.line(420, 1200, 420, kHeightExtended);
    pen.line(840, 1200, 840, kHeightExtended);
    pen.text(20, 1220, zor::LoadString(IDS_RP_REFEREE));
    pen.text(440, 1220, zor::LoadString(IDS_RP_SIGNATURE));
    pen.text(860, 1220, zor::LoadString(IDS_RP_INITIALS));
}

void rpSetGrid(RpPen& pen, const Paper& paper, bool extended, int shift)
{
    // The shift moves just the top. The bottom is fixed, so what stands below the grid needs no
    // shift.
    const int top = (extended ? 520 : kRpGridTop) + shift;
    const int bottom = extended ? 1110 : 840;
    const int band = extended ? 245 : 195;
    const int s = paper.sets;
    // One row more than sets, for the totals. The standard format with 5 sets has rows of 480 / 6
    // = 80, and at the largest shift of 180 rows of 300 / 6 = 50.
    const int rowHeight = (bottom - top) / (s + 1);
    for (int k = 0; k <= s; ++k)
        pen.line(0, top + k * rowHeight, kPaperWidth, top + k * rowHeight);
    // Drawn on its own because the division can leave a remainder: 590 / 8 = 73 for 7 extended
    // sets, and eight such rows end 6 above the bottom.
    pen.line(0, bottom, kPaperWidth, bottom);
    // The upright lines start at the line under the heading, so band has to agree with lineY in
    // DrawPaper.
    pen.line(120, band, 120, bottom);
    pen.line(540, band, 540, bottom);
    // The first number's place without a shift, by the row height that goes with winSets. Three
    // winning sets start at 380, or at 380 + 165 = 545 on the extended format.
    int y = paper.winSets == 3 ? 380 : paper.winSets == 4 ? 370 : 395;
    if (extended)
        y += paper.winSets == 3 ? 165 : paper.winSets == 4 ? 165 : 170;
    pen.font(120);
    if (shift > 0)  // smaller rows: the numbers in their middle
        y = top + (rowHeight - pen.canvas.TextHeight()) / 2;
    // After the loop y has moved on to the row below the last set, where the totals label goes.
    for (int k = 1; k <= s; ++k, y += rowHeight)
        pen.centred(60, y, QString::number(k));
    pen.font(100, true);
    pen.centred(60, y, zor::LoadString(IDS_RP_SETS) + QStringLiteral(":"));
}

}  // namespace

// Counts strictly, without the tolerance LayOut grants: a width or height just equal to the
// paper's gives 0.
int CountPapers(int w, int h, bool extended)
{
    const int columns = w <= kPaperWidth ? 0 : (w - kPaperWidth - 1) / (kPaperWidth + kPaperGap) + 1;
    const int height = PaperHeight(extended);
    return columns * rpSteps(h, height, height + kPaperGap);
}

Grid LayOut(int printWidth, int printHeight, bool extended)
{
    Grid g;
    const auto [columns, right] = rpFit(printWidth, kPaperWidth, kPaperWidth + kPaperGap);
    const int height = PaperHeight(extended);
    const auto [rows, bottom] = rpFit(printHeight, height, height + kPaperGap);
    // If one direction holds no paper, the default Grid is returned, without a half-filled result.
    // PageCount answers 0 pages for a grid with no places.
    if (columns == 0 || rows == 0)
        return g;
    g.columns = columns;
    g.right = right;
    g.rows = rows;
    g.bottom = bottom;
    return g;
}

int PageCount(const Grid& grid, int mode, int games)
{
    if (grid.PerPage() == 0)
        return 0;
    if (mode == Blank)
        return 1;
    if (games <= 0)
        return 0;
    // Rounded up: with 4 papers a page, 8 games give 7 / 4 + 1 = 2 pages and 9 games give 3.
    return (games - 1) / grid.PerPage() + 1;
}

// Takes what stands between the first opening and the last closing bracket, so brackets within a
// club's name stay in it. "A / B (X / Y)" gives X and Y, "A (X)" gives X twice, and a text without
// brackets gives two empty clubs. If the closing bracket is missing, the rest of the text counts.
QPair<QString, QString> SplitClubs(const QString& sideName)
{
    const int open = sideName.indexOf(QLatin1Char('('));
    if (open < 0)
        return {};
    const int close = sideName.lastIndexOf(QLatin1Char(')'));
    const QString inner = close > open ? sideName.mid(open + 1, close - open - 1) : sideName.mid(open + 1);
    const int slash = inner.indexOf(QStringLiteral(" / "));
    if (slash < 0)
        return {inner, inner};
    return {inner.left(slash), inner.mid(slash + 3)};
}

QString StageText(int playMode, const QString& subName, const QString& partCompetition, int groupCnt, int groupNum)
{
    // Other play modes, and groups without a part name, show the sub-competition's name alone.
    if (playMode != PLAY_MODE_GROUPS || partCompetition.isEmpty())
        return subName;
    if (groupCnt == 1)
        return partCompetition;
    QString text = zor::FormatString(IDS_RP_GROUP_SHORT, partCompetition, groupNum);
    // Shortened because DrawPaper cuts the stage at a width of 520.
    text.replace(QStringLiteral("Platz"), QStringLiteral("Pl."));
    return text;
}

QString RoundText(int playMode, int round, int participCnt, int firstPlace, int prevOffset, std::optional<int> matchNum)
{
    // The KO calls get a pointer to show and can clear it to keep the game number off. It starts
    // at 1, so the plain rounds show the number whenever there is one.
    int show = 1;
    QString text;
    switch (playMode) {
    case PLAY_MODE_KO: text = CKoField::GetRoundTitle(round, participCnt, firstPlace, prevOffset, &show); break;
    case PLAY_MODE_DOUBLE_KO:
        text = CDoubleKoField::GetRoundName(round, participCnt, &show);
        // The double KO final's name loses its first three characters, as on the monitor when no
        // second final is marked there.
        if (round == kRpRoundDoubleKoFinal)
            text = text.mid(3);
        break;
    default: text = zor::LoadString(IDS_GL_COL_ROUND) + QLatin1Char(' ') + QString::number(round); break;
    }
    if (matchNum && show)
        text += QStringLiteral(", ") + zor::LoadString(IDS_RP_GAME) + QLatin1Char(' ') + QString::number(*matchNum);
    return text;
}

namespace {

// "Name, PreName (StartNum)" of a person; empty when not found.
QString rpPersonName(CZorDoc* doc, long personID)
{
    CPersonsSet persons(doc, doc->GetDatabase());
    persons.m_strFilter = QStringLiteral("ID = %1").arg(personID);
    persons.Open();
    if (persons.IsEOF())
        return QString();
    QString name = persons.GetLastName();
    const QString first = persons.GetFirstName();
    if (!first.isEmpty())
        name += QStringLiteral(", ") + first;
    if (!persons.IsFieldNull(&persons.m_StartNum))
        name += QStringLiteral(" (") + QString::number(persons.m_StartNum) + QLatin1Char(')');
    return name;
}

// The side of entry entryID; the query's side text names it when the entry has no persons.
Side rpReadSide(CZorDoc* doc, long entryID, bool entryNull, const QString& sideName)
{
    Side side;
    const auto [club1, club2] = SplitClubs(sideName);
    // The club comes from the query's text even when the entry is found, since the persons read
    // here supply names and start numbers.
    side.club = club1;
    if (!entryNull && entryID > 0) {
        CCompPlayersSet entry(doc, doc->GetDatabase());
        entry.m_strFilter = QStringLiteral("ID = %1").arg(entryID);
        entry.Open();
        if (!entry.IsEOF()) {
            const bool hasFirst = !entry.IsFieldNull(&entry.m_PartID1) && entry.m_PartID1 > 0;
            const bool hasSecond = !entry.IsFieldNull(&entry.m_PartID2) && entry.m_PartID2 > 0;
            // The IDs are copied before Close, as rpPersonName opens a set of its own for each
            // person.
            const long first = entry.m_PartID1;
            const long second = entry.m_PartID2;
            entry.Close();
            if (hasFirst)
                side.name = rpPersonName(doc, first);
            // A second person makes the side a pair even if that person is not found; partner is
            // then empty.
            if (hasSecond) {
                side.pair = true;
                side.partner = rpPersonName(doc, second);
                side.partnerClub = club2;
            }
        }
    }
    // Also reached when the entry's first person is not found. The text before the first " (" is
    // taken; a text that has none, or starts with it, is used whole.
    if (side.name.isEmpty()) {
        const int open = sideName.indexOf(QStringLiteral(" ("));
        side.name = open > 0 ? sideName.left(open) : sideName;
    }
    return side;
}

}  // namespace

// Gives no paper when the document, its database or the game is missing. With callable false the
// paper keeps its title, competition, stage and round, but table, start time and both sides stay
// empty.
std::optional<Paper> ReadPaper(CZorDoc* doc, long gameID, bool callable)
{
    if (!doc || !doc->GetDatabase())
        return std::nullopt;
    CMatchesExSet game(doc, doc->GetDatabase());
    game.m_strFilter = QStringLiteral("ID = %1").arg(gameID);
    game.Open();
    if (game.IsEOF())
        return std::nullopt;
    const gamelist::GameRow row = gamelist::ReadGameRow(game, nullptr);
    Paper p;
    p.title = doc->ConstructTourneyName();
    p.competition = gamelist::CompetitionText(row);
    p.stage = StageText(row.playMode, row.subName, row.partCompetition, row.groupCnt, row.groupNum);
    p.round = RoundText(row.playMode, row.round, row.participCnt, row.firstPlace, row.prevOffset, row.matchNum);
    // The table the game is on goes before the planned one; with neither, the box stays empty.
    if (callable && row.table1)
        p.table = QString::number(*row.table1);
    else if (callable && row.plannedTable1)
        p.table = QString::number(*row.plannedTable1);
    if (callable && !game.IsFieldNull(&game.m_StartTime))
        p.startTime = game.m_StartTime.Format(QStringLiteral("%a, %d.%m.%Y %H:%M"));
    // Held to 1 to 4, so the set count is 1, 3, 5 or 7, and the division by sets + 1 in the grid
    // is defined.
    p.winSets = qBound(1, game.GetWinSets(), 4);
    p.sets = 2 * p.winSets - 1;
    // Read before Close, because the sides are looked up after the set is closed.
    const long ref1 = game.m_RefID1;
    const long ref2 = game.m_RefID2;
    const bool ref1Null = game.IsFieldNull(&game.m_RefID1);
    const bool ref2Null = game.IsFieldNull(&game.m_RefID2);
    game.Close();
    if (callable) {
        p.a = rpReadSide(doc, ref1, ref1Null, row.name1);
        p.b = rpReadSide(doc, ref2, ref2Null, row.name2);
    }
    return p;
}

Paper BlankPaper(const QString& title, int maxSets)
{
    Paper p;
    p.blank = true;
    p.title = title;
    // Other counts than 3 and 7 become 5. The winning sets follow by whole division: 3 gives 2, 5
    // gives 3 and 7 gives 4.
    p.sets = (maxSets == 3 || maxSets == 7) ? maxSets : 5;
    p.winSets = p.sets / 2 + 1;
    return p;
}

// Shortens the part before the last " (" so that the start number or club in brackets stays
// readable. With a width of 400 and a suffix of 100, the name gets 300. A text without such an
// ending is shortened as a whole. Measures in the canvas's current font.
QString FitNameKeepSuffix(zor::canvas::ICanvas& canvas, const QString& text, int width)
{
    const int at = text.lastIndexOf(QStringLiteral(" ("));
    if (at <= 0 || !text.endsWith(QLatin1Char(')')))
        return pp::FitToWidth(canvas, text, width);
    const QString suffix = text.mid(at);
    if (canvas.TextWidth(text) <= width)
        return text;
    return pp::FitToWidth(canvas, text.left(at), width - canvas.TextWidth(suffix)) + suffix;
}

// Leaves the canvas on the font the result was fitted in, so the caller can draw at once. If the
// text fits in none, the result is the one shortened in the last font; without fonts the text
// comes back as it is.
QString FitWithFonts(zor::canvas::ICanvas& canvas, const QString& text, int width, const QList<FontChoice>& fonts)
{
    QString fitted = text;
    for (const FontChoice& f : fonts) {
        canvas.SetFont(f.tenths, f.bold);
        fitted = FitNameKeepSuffix(canvas, text, width);
        if (fitted == text)
            return fitted;
    }
    return fitted;
}

PaperFonts PageFonts(zor::canvas::ICanvas& canvas, const QList<Paper>& papers, bool extended)
{
    // One pair on the page is enough to start all its papers at the second font, so that the sides
    // look alike.
    const bool pairs =
        std::any_of(papers.cbegin(), papers.cend(), [](const Paper& p) { return !p.blank && (p.a.pair || p.b.pair); });
    // A name on two lines (its last and its first name) at a smaller size before it takes three; a club
    // whole before it keeps fewer lines.
    for (int clubLines : {0, 2, 1})
        for (int mostLines : {2, 3, 0})
            for (int name = pairs ? 1 : 0; name < rpNameFonts().size(); ++name)
                for (int club : rpClubSizes()) {
                    // The first combination that suits the whole page wins, so the order of the
                    // loops is the order of preference. For a bound of two name lines the sizes
                    // are tried down to the smallest before three lines are allowed, and clubs are
                    // limited after that. A 0 means no limit.
                    const PaperFonts fonts{name, club, clubLines};
                    bool fits = true;
                    for (const Paper& p : papers) {
                        if (p.blank)
                            continue;
                        bool whole = true;
                        // The flag is read after rpShift has set it, so the order of these
                        // conditions matters. After one paper fails, the others are not measured
                        // for this combination.
                        fits = fits &&
                               rpShift(canvas, p, extended, fonts, whole, mostLines) <= rpMostShift(p, extended) &&
                               whole;
                    }
                    if (fits)
                        return fonts;
                }
    // Nothing fits whole: the smallest names and clubs on one line. DrawPaper then caps the shift,
    // so the set rows keep their height even here.
    return PaperFonts{int(rpNameFonts().size()) - 1, rpClubSizes().last(), 1};
}

void DrawPaper(zor::canvas::ICanvas& canvas, int left, int top, const Paper& paper, bool extended)
{
    // The fonts suit this paper alone; for papers side by side, pass the result of PageFonts for
    // the page so they match.
    DrawPaper(canvas, left, top, paper, extended, PageFonts(canvas, {paper}, extended));
}

void DrawPaper(zor::canvas::ICanvas& canvas, int left, int top, const Paper& paper, bool extended,
               const PaperFonts& fonts)
{
    RpPen pen{canvas, left, top};
    bool whole = true;
    // Capped because fonts from the fallback may ask for more room than the grid can give. A blank
    // paper has no names to make room for.
    const int shift =
        paper.blank ? 0 : std::min(rpShift(canvas, paper, extended, fonts, whole), rpMostShift(paper, extended));
    const int height = PaperHeight(extended);
    const bool timed = !paper.blank && !paper.startTime.isEmpty();
    // The frame comes first, since it is filled and would cover whatever was drawn before it.
    pen.rect(0, 0, kPaperWidth, height);
    // FitWithFonts leaves its font on the canvas, and centred then measures and draws in that one.
    pen.centred(480, 10, FitWithFonts(canvas, paper.title, 940, {{100, false}, {90, false}, {80, false}}));

    const int lineY = extended ? 245 : 195;
    // The start time needs a line of its own. On the standard format the stage therefore moves up
    // from 135 to 105 and the competition from 70 to 55, with the time at 150; the extended format
    // has room for it at 200.
    const int stageY = extended || !timed ? 135 : 105;
    if (paper.blank) {
        pen.font(80);
        pen.text(20, 70, zor::LoadString(IDS_TABLE_COMPETITIONS));
        pen.text(20, 135,
                 zor::FormatString(IDS_RP_GROUP_ROUND, zor::LoadString(IDS_LISTSORT_GROUP),
                                   zor::LoadString(IDS_GL_COL_ROUND)));
    } else {
        pen.font(120, true);
        pen.text(20, extended || !timed ? 70 : 55, pen.cut(paper.competition, 790));
        pen.font(110);
        pen.text(20, stageY, pen.cut(paper.stage, 520));
        pen.centred(540, stageY, paper.round);
        if (timed) {
            pen.font(80);
            pen.text(20, extended ? 200 : 150, paper.startTime);
        }
    }
    pen.font(100);
    pen.centred(890, 55, zor::LoadString(IDS_RP_TABLE));
    pen.rect(830, 100, 950, 180);
    if (!paper.blank && !paper.table.isEmpty()) {
        pen.font(160);
        pen.centred(890, 108, paper.table);
    }
    pen.line(0, lineY, kPaperWidth, lineY);
    pen.font(120);
    // On the extended format the label stands beside the service boxes and moves with them; on the
    // standard one it is above the grid and stays.
    pen.centred(60, extended ? 445 + shift : 255, zor::LoadString(IDS_RP_SET));
    if (paper.blank) {
        pen.font(80);
        const int y = extended ? 250 : 200;
        pen.centred(330, y, zor::FormatString(IDS_RP_PLAYER_N, 1));
        pen.centred(750, y, zor::FormatString(IDS_RP_PLAYER_N, 2));
    } else {
        rpSide(pen, 330, paper.a, extended, fonts);
        rpSide(pen, 750, paper.b, extended, fonts);
    }
    if (extended)
        rpExtendedBoxes(pen, shift);
    rpSetGrid(pen, paper, extended, shift);

    // Just below the grid's fixed bottom, 840 or 1110, so no shift is added here.
    const int boxTop = extended ? 1130 : 850;
    // The squares are 40 wide around 330 and 750, the centres the two sides' names are drawn on.
    rpWideSquare(pen, 310, boxTop, 350, boxTop + 40);
    rpWideSquare(pen, 730, boxTop, 770, boxTop + 40);
    pen.font(90, true);
    pen.centred(540, boxTop, zor::LoadString(IDS_RP_MARK_WINNER));
}

}  // namespace refpaper
