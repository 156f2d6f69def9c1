/*
 * Measures lists of games in pixels and draws them through a canvas, for a scrolling window and
 * for a monitor cut into columns. For the window, ScreenListOf fixes the layout and the scroll
 * extent, DrawScreenList draws from that result and fills the click rectangles, and HitTest looks
 * a point up in them. For the monitor, CalcDisplayPages cuts the games into spans and
 * DrawMonitorColumns draws a screen of them. Both run the same CColumnWalk, so a heading is drawn
 * where it was measured. The spans are indices, so drawing needs the list of games the pages were
 * calculated from.
 */
#include "games/print/PairingsScreen.h"

#include "drawfields/DoubleKoField.h"
#include "drawfields/KoField.h"
#include "foundation/vocab/KoFieldSize.h"
#include "foundation/vocab/Kinds.h"

#include "port/StringTable.h"
#include "stringids/kofield.h"
#include "stringids/listview.h"
#include "stringids/matchplanview.h"
#include "stringids/printlists.h"
#include "stringids/tournament.h"

#include <algorithm>

namespace pairings {

using matchlists::PageSpan;
using zor::canvas::ICanvas;

namespace {

constexpr zor::canvas::Colour kMessageBlue = zor::canvas::Rgb(0, 0, 255);

// The canvas knows just bold or not bold, so a weight from 600 up becomes bold.
void psFont(ICanvas& canvas, int kind, FontRole role, int zoom)
{
    const PairingsFont f = FontOf(kind, role, zoom);
    canvas.SetFont(f.tenths, f.weight >= 600);
}

// A KO round goes by its title, other modes by the round number. The place values are held to
// their lowest sensible start: a firstPlace of 0 goes in as 1 and a negative prevOffset as 0.
QString psGroupAndRound(const QString& head, const ListedGame& g, bool groupMode)
{
    QString text = head;
    if (groupMode)
        text +=
            QStringLiteral(", ") + zor::LoadString(IDS_LISTSORT_GROUP) + QLatin1Char(' ') + QString::number(g.groupNum);
    if (g.playMode != PLAY_MODE_KO)
        text += QStringLiteral(", ") + zor::LoadString(IDS_ML_ROUND) + QLatin1Char(' ') + QString::number(g.round);
    else
        text += QStringLiteral(", ") +
                CKoField::GetRoundTitle(g.round, g.participCnt, std::max(g.firstPlace, 1), std::max(g.prevOffset, 0));
    return text;
}

// Whether a game of the screen list gets a heading line of its own (a new
// group in group mode, the game for third place).
bool psHeadedOnScreen(const ListedGame& g, bool groupMode, int& group)
{
    // The game with round -1 is headed in group mode and outside it.
    const bool headed = (groupMode && g.groupNum != group) || g.round == -1;
    // A KO game leaves group as it was, so the next game is compared with the last group met
    // outside KO.
    if (headed && g.playMode != PLAY_MODE_KO)
        group = g.groupNum;
    return headed;
}

}  // namespace

// --- The draw-sheet window ----------------------------------------------------------

ScreenList ScreenListOf(const QList<ListedGame>& games, int tourneyKind, int zoom, int displayWidth, bool groupMode)
{
    ScreenList list;
    // The first game decides for the whole list; without games the two-line layout is taken.
    const bool single = !games.isEmpty() && games.front().rest1.isEmpty() && games.front().rest2.isEmpty();
    list.layout = LayoutOf(KindScreen, zoom, single);
    const PairingsLayout& l = list.layout;
    list.setColumns = SetColumnsOf(tourneyKind, games.isEmpty() ? nullptr : &games.front());
    list.lineWidth = LineWidth(l, list.setColumns);
    // A line of 800 on a display of 1000 starts at 100. A line as wide as the display or wider
    // starts at the left margin and is reached by scrolling.
    list.x0 = l.centre && list.lineWidth < displayWidth ? (displayWidth - list.lineWidth) / 2 : l.leftMargin;
    list.origin = QPoint(list.x0, l.topMargin + l.compHeading);
    // Every heading line the drawing will put between the games counts, the game for third place's too.
    int height = list.origin.y() + int(games.size()) * l.gameLine + l.bottomMargin;
    // Starts from the same group DrawScreenList hands to DrawGames, so the heading the title
    // already covers is not counted here either.
    int group = groupMode && !games.isEmpty() ? games.front().groupNum : 0;
    // A heading costs one and a half times compHeading: with 40, it adds 60 to the height.
    for (const ListedGame& g : games)
        if (psHeadedOnScreen(g, groupMode, group))
            height += l.compHeading / 2 + l.compHeading;
    // The extent is at least the display's width, so a narrow list does not make the scrolled area
    // smaller than the window.
    list.extent = QSize(std::max(list.x0 + list.lineWidth + l.rightMargin, displayWidth), height);
    return list;
}

// Without games the group cannot be named; a roundFilter of 0 leaves the title alone.
QString ScreenTitleText(const ScreenTitle& title, const QList<ListedGame>& games)
{
    if (!games.isEmpty())
        return psGroupAndRound(title.compTitle, games.front(), title.groupMode);
    if (title.roundFilter > 0)
        return title.compTitle + QStringLiteral(", ") + zor::LoadString(IDS_ML_ROUND) + QLatin1Char(' ') +
               QString::number(title.roundFilter);
    return title.compTitle;
}

void DrawScreenList(ICanvas& canvas, const ScreenList& list, const ScreenTitle& title, const QList<ListedGame>& games,
                    const LineOptions& options, PairingHits* hits)
{
    const PairingsLayout& l = list.layout;
    // Cleared before the return for an empty list, or clicks would still find the games of the
    // drawing before.
    if (hits)
        hits->Clear();
    psFont(canvas, KindScreen, FontTitle, options.zoom);
    canvas.SetTextColour(matchlists::kBlack);
    canvas.Text(list.x0, l.topMargin, ScreenTitleText(title, games));
    if (games.isEmpty()) {
        psFont(canvas, KindScreen, FontSubHeading, options.zoom);
        canvas.SetTextColour(kMessageBlue);
        canvas.Text(list.origin.x(), list.origin.y(),
                    zor::LoadString(title.swiss ? IDS_MPV_NO_SWISS_PAIRINGS : IDS_MPV_NO_PAIRINGS));
        canvas.SetTextColour(matchlists::kBlack);
        return;
    }
    // The caller's options are copied because group mode and round come from title here, whatever
    // options says.
    LineOptions o = options;
    o.layoutKind = KindScreen;
    // A screen always shows the tables of the current games.
    o.showTables = true;
    o.groupMode = title.groupMode;
    o.roundFilter = title.roundFilter;
    // The title names the first game's group: its heading is not repeated.
    const int group = title.groupMode ? games.front().groupNum : 0;
    // PageSpan includes its last index; the empty list has already returned, so last is at least
    // 0.
    DrawGames(canvas, l, o, games, PageSpan{0, int(games.size()) - 1}, group, list.origin, hits);
}

// The rectangles are stored relative to the list's origin, so the point is moved by it first.
// Rectangles with ID 0 are passed over, which lets a name without an entry fall through to the
// game's own rectangles.
bool HitTest(const PairingHits& hits, QPoint origin, QPoint point, PairingHit& hit)
{
    hit = PairingHit();
    const QPoint p = point - origin;
    for (const HitRect& r : hits.participants)
        if (r.id != 0 && r.rect.contains(p)) {
            hit.participant = r.id;
            return true;
        }
    // Where a result and a dash overlap, the result's rectangle is met first.
    for (const QList<HitRect>* table : {&hits.results, &hits.dashes})
        for (const HitRect& r : *table)
            if (r.id != 0 && r.rect.contains(p)) {
                hit.game = r.id;
                return true;
            }
    return false;
}

// --- The monitor ------------------------------------------------------------------

QString MonitorCompHeading(const ListedGame& g)
{
    return matchlists::CompetitionTitle(g);
}

// An empty text tells CColumnWalk to draw no heading and to take no room for it. That is the case
// for a Swiss game of group 0, a KO part named like the KO system itself and a double KO game
// without a part.
QString MonitorSubHeading(const ListedGame& g)
{
    const QString group = zor::LoadString(IDS_LISTSORT_GROUP) + QLatin1Char(' ') + QString::number(g.groupNum);
    switch (g.playMode) {
    case PLAY_MODE_GROUPS: return group;
    case PLAY_MODE_SWISS: return g.groupNum ? group : QString();
    case PLAY_MODE_KO: {
        const QString ko = zor::LoadString(IDS_KO_SYSTEM_NAME);
        return g.subName != ko ? ko + QStringLiteral(": ") + g.subName : QString();
    }
    case PLAY_MODE_DOUBLE_KO:
        return g.partCompetition.isEmpty() ? QString() : g.subName + QStringLiteral(": ") + g.partCompetition;
    default: return {};
    }
}

QString MonitorRoundHeading(const ListedGame& g)
{
    switch (g.playMode) {
    case PLAY_MODE_KO: {
        // Round 1 of two participants in a field of four gets no round heading.
        if (g.round == 1 && g.participCnt == 2 && g.fieldSize == 4)
            return {};
        if (g.firstPlace > 1 || g.prevOffset > 0) {
            // With firstPlace 5 and prevOffset 0 the place is 5: the last round is headed as the
            // game for place 5, a negative round as the one for place 7. Other rounds fall through
            // to the plain round name.
            const int place = std::max(g.firstPlace, 1) + std::max(g.prevOffset, 0);
            if (g.round == CKoFieldSize::GetRoundCount(g.participCnt))
                return zor::FormatString(IDS_ROUND_PLACE_GAME, place);
            if (g.round < 0)
                return zor::FormatString(IDS_ROUND_PLACE_GAME, place + 2);
        }
        return CKoField::GetRoundName(g.round, g.participCnt);
    }
    case PLAY_MODE_GROUPS:
    case PLAY_MODE_SWISS: return zor::LoadString(IDS_ML_ROUND) + QLatin1Char(' ') + QString::number(g.round);
    case PLAY_MODE_DOUBLE_KO: {
        const QString title = CDoubleKoField::GetRoundTitle(g.round, g.participCnt);
        // For round 101 with winnerMatchNull set, the first three characters of the title are
        // dropped.
        return g.round == 101 && g.winnerMatchNull ? title.mid(3) : title;
    }
    default: return {};
    }
}

int MonitorColumns::Screens() const
{
    const int n = int(columns.size());
    // Rounded up: 7 columns at 3 a screen give (7 + 2) / 3 = 3 screens. perScreen must be at least
    // 1, which CalcDisplayPages sees to.
    return n == 0 ? 1 : (n + perScreen - 1) / perScreen;
}

namespace {

// The headings a column draws above a game, and where the game's line stands.
class CColumnWalk
{
public:
    // The y counts from the column's top; the drawing adds the column's origin.
    struct Heading
    {
        FontRole font;
        QString text;
        int y;
    };

    // Keeps a pointer to the layout, which must outlive the walk and have its final sizes by then.
    explicit CColumnWalk(const PairingsLayout& l) : m_l(&l) {}

    // The headings before g (appended to out when given); returns the game line's top.
    int Next(const ListedGame& g, QList<Heading>* out)
    {
        // A change carries downwards: a new competition also renews the sub-competition and the
        // round, even when their numbers stay the same. m_started makes the first game count as
        // new although its IDs may equal the initial zeros.
        const bool newComp = !m_started || g.compID != m_comp;
        const bool newSub = newComp || g.subCompID != m_sub;
        const bool newRound = newSub || g.round != m_round;
        if (newComp) {
            add(out, FontTitle, MonitorCompHeading(g));
            m_y += m_l->compHeading;
            m_subs = 0;
        }
        if (newSub) {
            // Reset even when the sub-competition has no heading text, so its first round heading
            // gets no extra gap. Later ones get half a heading more: with roundHeading 20, the
            // second stands 10 lower than the line above it ends.
            m_rounds = 0;
            if (const QString sub = MonitorSubHeading(g); !sub.isEmpty()) {
                if (m_subs++ > 0)
                    m_y += m_l->subHeading / 2;
                add(out, FontSubHeading, sub);
                m_y += m_l->subHeading;
            }
        }
        if (newRound) {
            if (const QString round = MonitorRoundHeading(g); !round.isEmpty()) {
                if (m_rounds++ > 0)
                    m_y += m_l->roundHeading / 2;
                add(out, FontRoundHeading, round);
                m_y += m_l->roundHeading;
            }
        }
        m_started = true;
        m_comp = g.compID;
        m_sub = g.subCompID;
        m_round = g.round;
        const int top = m_y;
        m_y += m_l->gameLine;
        return top;
    }
    // Includes the line of the game last passed to Next, so it can be held against the column's
    // limit directly.
    int Bottom() const { return m_y; }

private:
    // Without a list the walk just measures; the steps of m_y are the same either way.
    void add(QList<Heading>* out, FontRole font, const QString& text)
    {
        if (out)
            *out << Heading{font, text, m_y};
    }

    const PairingsLayout* m_l;
    bool m_started = false;
    long m_comp = 0;
    long m_sub = 0;
    int m_round = 0;
    int m_subs = 0;
    int m_rounds = 0;
    int m_y = 0;
};

}  // namespace

MonitorColumns CalcDisplayPages(const QList<ListedGame>& games, int tourneyKind, int zoom, QSize display)
{
    MonitorColumns c;
    c.display = display;
    const bool single = !games.isEmpty() && games.front().rest1.isEmpty() && games.front().rest2.isEmpty();
    c.layout = LayoutOf(KindMonitor, zoom, single);
    PairingsLayout& l = c.layout;
    c.setColumns = SetColumnsOf(tourneyKind, games.isEmpty() ? nullptr : &games.front());
    // As many columns side by side as lines fit; the names take what is left over.
    const int line = LineWidth(l, c.setColumns);
    const int available = display.width() - l.rightMargin - l.leftMargin;
    // With 1000 available and a line of 450, two columns fit; each has 500, and the spare 50 is
    // shared by the two names, 25 each.
    c.perScreen = line > 0 ? available / line : 0;
    if (c.perScreen >= 1) {
        l.nameColumn += (available / c.perScreen - line) / 2;
    } else {
        // Not even one line fits: the names give up to two thirds of their column and are cut to fit.
        c.perScreen = 1;
        // With 400 available, a line of 600 and a name column of 240, the names lose 100 each and
        // keep 140; the floor would be 80.
        l.nameColumn = std::max(l.nameColumn + (available - line) / 2, l.nameColumn / 3);
    }
    if (games.isEmpty())
        return c;

    const int limit = display.height() - l.bottomMargin - l.topMargin;
    int first = 0;
    int i = 0;
    CColumnWalk walk(l);
    while (i < games.size()) {
        const ListedGame& g = games[i];
        // The game is not consumed here: i stays, and on the next turn it equals first, so the
        // game is measured in the new column.
        if (i > first && g.compID != games[i - 1].compID) {
            // Every competition starts a column.
            c.columns << PageSpan{first, i - 1};
            first = i;
            walk = CColumnWalk(l);
            continue;
        }
        walk.Next(g, nullptr);
        // The test for i > first lets a game that is too tall stand alone in its column; without
        // it the loop would not advance.
        if (i > first && walk.Bottom() > limit) {
            // The round began in this column after its first game: it moves whole.
            int roundStart = i;
            while (roundStart > first && games[roundStart - 1].subCompID == g.subCompID &&
                   games[roundStart - 1].round == g.round)
                --roundStart;
            const ListedGame& head = games[first];
            // If games 0 to 3 are round 1 and 4 to 6 round 2 and game 6 does not fit, the column
            // ends at 3 and the next starts at 4. Had the column begun with round 2, it would be
            // cut before game 6.
            const bool moveRound =
                roundStart > first && roundStart < i && (head.round != g.round || head.subCompID != g.subCompID);
            const int next = moveRound ? roundStart : i;
            c.columns << PageSpan{first, next - 1};
            first = next;
            // May step back, so the games that move are measured again below the new column's own
            // headings.
            i = next;
            walk = CColumnWalk(l);
            continue;
        }
        ++i;
    }
    // After a cut, first is still a valid index, so this last span holds at least one game.
    c.columns << PageSpan{first, int(games.size()) - 1};
    return c;
}

void DrawMonitorColumns(ICanvas& canvas, const MonitorColumns& columns, const QList<ListedGame>& games,
                        const LineOptions& options, int first)
{
    const PairingsLayout& l = columns.layout;
    LineOptions o = options;
    o.layoutKind = KindMonitor;
    o.showTables = true;
    for (int k = 0; k < columns.perScreen; ++k) {
        const int index = first + k;
        // The last screen may have fewer columns than places; those stay empty.
        if (index < 0 || index >= columns.columns.size())
            continue;
        const PageSpan& span = columns.columns[index];
        // The column's place on the screen; the window origin a top margin up and the drawing a top margin
        // down, so its first line stands two top margins below the edge.
        const QPoint origin((columns.display.width() * k + l.leftMargin) / columns.perScreen, 2 * l.topMargin);
        // A fresh walk repeats the headings at the column's top, also when a round goes on from
        // the column before.
        CColumnWalk walk(l);
        for (int i = span.first; i <= span.last && i < games.size(); ++i) {
            QList<CColumnWalk::Heading> headings;
            const int top = walk.Next(games[i], &headings);
            for (const CColumnWalk::Heading& h : headings) {
                psFont(canvas, KindMonitor, h.font, o.zoom);
                canvas.SetTextColour(matchlists::kBlack);
                canvas.Text(origin.x(), origin.y() + h.y, h.text);
            }
            DrawGameLine(canvas, l, o, games[i], origin, top, nullptr);
        }
    }
}

void DrawMonitorNoGames(ICanvas& canvas, const MonitorColumns& columns, const QString& compTitle, int zoom)
{
    const PairingsLayout& l = columns.layout;
    // The same x as the first column of DrawMonitorColumns, where the left margin is divided by
    // perScreen too: 30 at two columns gives 15.
    const int x = l.leftMargin / std::max(columns.perScreen, 1);
    psFont(canvas, KindMonitor, FontTitle, zoom);
    canvas.SetTextColour(matchlists::kBlack);
    canvas.Text(x, 2 * l.topMargin, compTitle);
    psFont(canvas, KindMonitor, FontSubHeading, zoom);
    canvas.SetTextColour(kMessageBlue);
    canvas.Text(x, 2 * l.topMargin + l.compHeading, zor::LoadString(IDS_STATUS_NOT_DRAWN));
    canvas.SetTextColour(matchlists::kBlack);
}

}  // namespace pairings
