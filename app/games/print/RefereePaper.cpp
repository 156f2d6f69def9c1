#include "games/print/RefereePaper.h"

#include "games/GameRowText.h"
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

constexpr zor::canvas::Colour kRpYellow = 0x00FFFF;
constexpr zor::canvas::Colour kRpLightRed = 0x8080FF;
constexpr zor::canvas::Colour kRpGrey = 0xDCDCDC;
constexpr int kRpRoundDoubleKoFinal = 101;

// Count of positions d = size, size + pitch, ... below limit.
int rpSteps(int limit, int size, int pitch)
{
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
    if (count == 0 && size - limit < kTolerance)
        return {1, size};
    return {count, edge};
}

// A paper's drawing: relative coordinates, y downwards.
struct RpPen
{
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
    for (int i = 0; i < 5; ++i)
        pen.rect(l + i, t + i, r - i, b - i);
}

const QList<FontChoice>& rpSingleFonts()
{
    static const QList<FontChoice> fonts = {{110, true}, {100, true}, {90, true}, {80, true}, {80, false}};
    return fonts;
}

const QList<FontChoice>& rpPairFonts()
{
    static const QList<FontChoice> fonts = {{100, true}, {90, true}, {80, true}, {80, false}};
    return fonts;
}

// Clubs are set smaller down to the floor of secondary text before they are cut.
const QList<FontChoice>& rpClubFonts()
{
    static const QList<FontChoice> fonts = {{80, false}, {75, false}, {70, false}, {65, false}};
    return fonts;
}

// A single's name may use the whole column between the upright lines, less half a millimetre each side.
constexpr int kRpSingleNameWidth = 410;
// A single's name lines start just below the band's line; they and the club below them end above the
// set grid (or the extended paper's service boxes).
constexpr int kRpNameTop = 212;
constexpr int kRpClubGap = 5;

// The height a single's name lines may take: the band less the club's line.
int rpNameHeight(RpPen& pen)
{
    pen.font(rpClubFonts().first().tenths, rpClubFonts().first().bold);
    return 360 - kRpNameTop - kRpClubGap - pen.canvas.TextHeight();
}

// The font both sides of a paper are set in: the smallest either needs, so that both read alike.
int rpCommonFont(RpPen& pen, const Side& a, const Side& b)
{
    int font = 0;
    if (!a.pair && !b.pair) {
        const int height = rpNameHeight(pen);
        for (const Side* side : {&a, &b})
            font =
                std::max(font, FitNameLines(pen.canvas, side->name, kRpSingleNameWidth, height, rpSingleFonts()).font);
        return font;
    }
    const QList<FontChoice>& fonts = rpPairFonts();
    for (const QString* name : {&a.name, &a.partner, &b.name, &b.partner}) {
        int k = 0;
        for (; k < int(fonts.size()) - 1; ++k) {
            pen.font(fonts[k].tenths, fonts[k].bold);
            if (FitNameKeepSuffix(pen.canvas, *name, 400) == *name)
                break;
        }
        font = std::max(font, k);
    }
    return font;
}

void rpSide(RpPen& pen, int centre, const Side& side, bool extended, int font)
{
    const int shift = extended ? 50 : 0;
    if (!side.pair) {
        const int height = rpNameHeight(pen);
        const NameLines fitted =
            FitNameLines(pen.canvas, side.name, kRpSingleNameWidth, height, rpSingleFonts().mid(font));
        const QStringList& lines = fitted.lines;
        int clubY = 285;
        if (lines.size() == 1) {
            pen.centred(centre, 235 + shift, lines.first());
        } else {
            // The lines from just below the band's line; the club below them.
            const int line = pen.canvas.TextHeight();
            for (int k = 0; k < lines.size(); ++k)
                pen.centred(centre, kRpNameTop + k * line + shift, lines[k]);
            clubY = std::max(clubY, kRpNameTop + int(lines.size()) * line + kRpClubGap);
        }
        pen.centred(centre, clubY + shift, FitWithFonts(pen.canvas, side.club, 400, rpClubFonts()));
        return;
    }
    const QList<FontChoice> fonts = rpPairFonts().mid(font);
    pen.centred(centre, 200 + shift, FitWithFonts(pen.canvas, side.name, 400, fonts));
    pen.centred(centre, 240 + shift, FitWithFonts(pen.canvas, side.club, 400, rpClubFonts()));
    pen.centred(centre, 280 + shift, FitWithFonts(pen.canvas, side.partner, 400, fonts));
    pen.centred(centre, 320 + shift, FitWithFonts(pen.canvas, side.partnerClub, 400, rpClubFonts()));
}

void rpExtendedBoxes(RpPen& pen)
{
    pen.rect(0, 245, 120, 410, kRpGrey);
    pen.line(0, 410, kPaperWidth, 410);
    pen.font(80);
    for (int base : {140, 560}) {
        rpCheckSquare(pen, base, 435);
        rpCheckSquare(pen, base, 475);
        pen.text(base + 30, 430, zor::LoadString(IDS_RP_SERVE));
        pen.text(base + 30, 470, zor::LoadString(IDS_RP_RETURN));
    }
    for (int base : {350, 770}) {
        rpCheckSquare(pen, base, 435);
        rpCheckSquare(pen, base, 475);
        pen.text(base + 30, 430, zor::LoadString(IDS_RP_TIME_OUT));
        rpCardBox(pen, base + 30, 470, kRpYellow, kRpYellow);
        rpCheckSquare(pen, base + 65, 475);
        rpCardBox(pen, base + 95, 470, kRpYellow, kRpLightRed);
        rpCheckSquare(pen, base + 130, 475);
        rpCardBox(pen, base + 160, 470, kRpYellow, kRpLightRed);
    }
    pen.line(0, 1200, kPaperWidth, 1200);
    pen.line(420, 1200, 420, kHeightExtended);
    pen.line(840, 1200, 840, kHeightExtended);
    pen.text(20, 1220, zor::LoadString(IDS_RP_REFEREE));
    pen.text(440, 1220, zor::LoadString(IDS_RP_SIGNATURE));
    pen.text(860, 1220, zor::LoadString(IDS_RP_INITIALS));
}

void rpSetGrid(RpPen& pen, const Paper& paper, bool extended)
{
    const int top = extended ? 520 : 360;
    const int bottom = extended ? 1110 : 840;
    const int band = extended ? 245 : 195;
    const int s = paper.sets;
    const int rowHeight = (bottom - top) / (s + 1);
    for (int k = 0; k <= s; ++k)
        pen.line(0, top + k * rowHeight, kPaperWidth, top + k * rowHeight);
    pen.line(0, bottom, kPaperWidth, bottom);
    pen.line(120, band, 120, bottom);
    pen.line(540, band, 540, bottom);
    int y = paper.winSets == 3 ? 380 : paper.winSets == 4 ? 370 : 395;
    if (extended)
        y += paper.winSets == 3 ? 165 : paper.winSets == 4 ? 165 : 170;
    pen.font(120);
    for (int k = 1; k <= s; ++k, y += rowHeight)
        pen.centred(60, y, QString::number(k));
    pen.font(100, true);
    pen.centred(60, y, zor::LoadString(IDS_RP_SETS) + QStringLiteral(":"));
}

}  // namespace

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
    return (games - 1) / grid.PerPage() + 1;
}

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
    if (playMode != PLAY_MODE_GROUPS || partCompetition.isEmpty())
        return subName;
    if (groupCnt == 1)
        return partCompetition;
    QString text = zor::FormatString(IDS_RP_GROUP_SHORT, partCompetition, groupNum);
    text.replace(QStringLiteral("Platz"), QStringLiteral("Pl."));
    return text;
}

QString RoundText(int playMode, int round, int participCnt, int firstPlace, int prevOffset, std::optional<int> matchNum)
{
    int show = 1;
    QString text;
    switch (playMode) {
    case PLAY_MODE_KO: text = CKoField::GetRoundTitle(round, participCnt, firstPlace, prevOffset, &show); break;
    case PLAY_MODE_DOUBLE_KO:
        text = CDoubleKoField::GetRoundName(round, participCnt, &show);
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
    side.club = club1;
    if (!entryNull && entryID > 0) {
        CCompPlayersSet entry(doc, doc->GetDatabase());
        entry.m_strFilter = QStringLiteral("ID = %1").arg(entryID);
        entry.Open();
        if (!entry.IsEOF()) {
            const bool hasFirst = !entry.IsFieldNull(&entry.m_PartID1) && entry.m_PartID1 > 0;
            const bool hasSecond = !entry.IsFieldNull(&entry.m_PartID2) && entry.m_PartID2 > 0;
            const long first = entry.m_PartID1;
            const long second = entry.m_PartID2;
            entry.Close();
            if (hasFirst)
                side.name = rpPersonName(doc, first);
            if (hasSecond) {
                side.pair = true;
                side.partner = rpPersonName(doc, second);
                side.partnerClub = club2;
            }
        }
    }
    if (side.name.isEmpty()) {
        const int open = sideName.indexOf(QStringLiteral(" ("));
        side.name = open > 0 ? sideName.left(open) : sideName;
    }
    return side;
}

}  // namespace

std::optional<Paper> ReadPaper(CZorDoc* doc, long gameID)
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
    if (row.table1)
        p.table = QString::number(*row.table1);
    else if (row.plannedTable1)
        p.table = QString::number(*row.plannedTable1);
    if (!game.IsFieldNull(&game.m_StartTime))
        p.startTime = game.m_StartTime.Format(QStringLiteral("%a, %d.%m.%Y %H:%M"));
    p.winSets = qBound(1, game.GetWinSets(), 4);
    p.sets = 2 * p.winSets - 1;
    const long ref1 = game.m_RefID1;
    const long ref2 = game.m_RefID2;
    const bool ref1Null = game.IsFieldNull(&game.m_RefID1);
    const bool ref2Null = game.IsFieldNull(&game.m_RefID2);
    game.Close();
    p.a = rpReadSide(doc, ref1, ref1Null, row.name1);
    p.b = rpReadSide(doc, ref2, ref2Null, row.name2);
    return p;
}

Paper BlankPaper(const QString& title, int maxSets)
{
    Paper p;
    p.blank = true;
    p.title = title;
    p.sets = (maxSets == 3 || maxSets == 7) ? maxSets : 5;
    p.winSets = p.sets / 2 + 1;
    return p;
}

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

namespace {

// The best break of text into two lines (after a space or a hyphen, the suffix " (n)" kept on the
// second): the one whose wider line is narrowest. Empty when text has no break.
QStringList rpBestBreak(zor::canvas::ICanvas& canvas, const QString& text, int& wider)
{
    const qsizetype suffixAt = text.lastIndexOf(QStringLiteral(" ("));
    const qsizetype last = suffixAt > 0 && text.endsWith(QLatin1Char(')')) ? suffixAt : text.size();
    QStringList best;
    wider = INT_MAX;
    for (qsizetype i = 1; i < last; ++i) {
        const QChar c = text.at(i - 1);
        if (c != QLatin1Char(' ') && c != QLatin1Char('-'))
            continue;
        const QString first = text.left(i).trimmed();
        const QString second = text.mid(i).trimmed();
        if (first.isEmpty() || second.isEmpty())
            continue;
        const int w = std::max(canvas.TextWidth(first), canvas.TextWidth(second));
        if (w < wider) {
            wider = w;
            best = QStringList{first, second};
        }
    }
    return best;
}

}  // namespace

namespace {

// The text broken after spaces and hyphens into lines no wider than width (the suffix " (n)" whole on
// the last); empty when a piece alone is wider.
QStringList rpWrap(zor::canvas::ICanvas& canvas, const QString& text, int width)
{
    const qsizetype suffixAt = text.lastIndexOf(QStringLiteral(" ("));
    const qsizetype last = suffixAt > 0 && text.endsWith(QLatin1Char(')')) ? suffixAt : text.size();
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype i = 0; i < last; ++i)
        if (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('-')) {
            pieces << text.mid(from, i + 1 - from);
            from = i + 1;
        }
    pieces << text.mid(from);
    QStringList lines;
    QString line;
    for (const QString& piece : pieces) {
        if (!line.isEmpty() && canvas.TextWidth((line + piece).trimmed()) > width) {
            lines << line.trimmed();
            line.clear();
        }
        line += piece;
    }
    lines << line.trimmed();
    for (const QString& l : lines)
        if (canvas.TextWidth(l) > width)
            return {};
    return lines;
}

}  // namespace

NameLines FitNameLines(zor::canvas::ICanvas& canvas, const QString& text, int width, int height,
                       const QList<FontChoice>& fonts)
{
    for (int k = 0; k < fonts.size(); ++k) {
        canvas.SetFont(fonts[k].tenths, fonts[k].bold);
        if (canvas.TextWidth(text) <= width)
            return {{text}, k};
        int wider = 0;
        const QStringList lines = rpBestBreak(canvas, text, wider);
        if (!lines.isEmpty() && wider <= width)
            return {lines, k};
    }
    for (int k = 0; k < fonts.size(); ++k) {
        canvas.SetFont(fonts[k].tenths, fonts[k].bold);
        if (3 * canvas.TextHeight() > height)
            continue;
        const QStringList lines = rpWrap(canvas, text, width);
        if (!lines.isEmpty() && lines.size() <= 3)
            return {lines, k};
    }
    // Too long at the smallest font: last name and first name each on a line of their own, shortened.
    const int k = int(fonts.size()) - 1;
    canvas.SetFont(fonts[k].tenths, fonts[k].bold);
    const qsizetype comma = text.indexOf(QStringLiteral(", "));
    if (comma <= 0)
        return {{FitNameKeepSuffix(canvas, text, width)}, k};
    return {
        {pp::FitToWidth(canvas, text.left(comma + 1), width), FitNameKeepSuffix(canvas, text.mid(comma + 2), width)},
        k};
}

void DrawPaper(zor::canvas::ICanvas& canvas, int left, int top, const Paper& paper, bool extended)
{
    RpPen pen{canvas, left, top};
    const int height = PaperHeight(extended);
    const bool timed = !paper.blank && !paper.startTime.isEmpty();
    pen.rect(0, 0, kPaperWidth, height);
    pen.centred(480, 10, FitWithFonts(canvas, paper.title, 940, {{100, false}, {90, false}, {80, false}}));

    const int lineY = extended ? 245 : 195;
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
    pen.centred(60, extended ? 445 : 255, zor::LoadString(IDS_RP_SET));
    if (paper.blank) {
        pen.font(80);
        const int y = extended ? 250 : 200;
        pen.centred(330, y, zor::FormatString(IDS_RP_PLAYER_N, 1));
        pen.centred(750, y, zor::FormatString(IDS_RP_PLAYER_N, 2));
    } else {
        const int font = rpCommonFont(pen, paper.a, paper.b);
        rpSide(pen, 330, paper.a, extended, font);
        rpSide(pen, 750, paper.b, extended, font);
    }
    if (extended)
        rpExtendedBoxes(pen);
    rpSetGrid(pen, paper, extended);

    const int boxTop = extended ? 1130 : 850;
    rpWideSquare(pen, 310, boxTop, 350, boxTop + 40);
    rpWideSquare(pen, 730, boxTop, 770, boxTop + 40);
    pen.font(90, true);
    pen.centred(540, boxTop, zor::LoadString(IDS_RP_MARK_WINNER));
}

}  // namespace refpaper
