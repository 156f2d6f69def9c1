/*
 * Examines the recorded drawing of one page and lists where texts collide, leave their area, are
 * cut although there was room, or are set too small or unevenly. Check first turns the records
 * into text boxes and straight segments with y growing downwards; the separate checks then read
 * these two lists and append to one list of findings. Boxes keep pointers to their records, so the
 * records must stay in place while a check runs. Tolerances are mostly fractions of a text's own
 * line height, which lets the same rules work in different units. Describe turns the findings into
 * readable lines.
 */
#include "canvas/LayoutChecker.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace zor::canvas {

namespace {

// How far a text's edge may lie from its fixed column's (rounding to the recording's units).
constexpr int kColumnSlack = 3;

bool lcShortened(const QString& text)
{
    return text.endsWith(QStringLiteral("...")) || text.endsWith(QChar(0x2026));
}

// Edges are compared as left + width because QRect::right() is one less. Boxes that only share an
// edge do not overlap: 0..10 and 10..20 fail on 10 < 10.
bool lcOverlap(const QRect& a, const QRect& b)
{
    return a.left() < b.left() + b.width() && b.left() < a.left() + a.width() && a.top() < b.top() + b.height() &&
           b.top() < a.top() + a.height();
}

// Whether the segment runs through the rectangle (Liang-Barsky clipping).
bool lcCrosses(QPoint from, QPoint to, const QRect& r)
{
    // A small text's box can shrink to nothing when its margins are taken off; such a box counts
    // as crossed by no line.
    if (r.width() <= 0 || r.height() <= 0)
        return false;
    const double x0 = from.x(), y0 = from.y();
    const double dx = to.x() - x0, dy = to.y() - y0;
    double t0 = 0, t1 = 1;
    // One entry for each side: left, right, top, bottom. p below zero means the segment runs
    // inwards across that side, q is the start's distance inside it, and t0..t1 is the stretch
    // still inside. From (0, 5) to (20, 5) against x 10..15, y 0..10: t0 = 10/20 = 0.5, t1 = 15/20
    // = 0.75, so it crosses.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - r.left(), r.left() + r.width() - x0, y0 - r.top(), r.top() + r.height() - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side. On the side itself (q of 0) it counts as
        // outside, so a rule along a box's edge does not cross it.
        if (p[i] == 0) {
            if (q[i] <= 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Equal values mean the segment meets the rectangle in a single point, such as a corner,
        // which is no crossing.
        if (t0 >= t1)
            return false;
    }
    return true;
}

QString lcWhere(const QRect& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(QString::number(r.left()), QString::number(r.top()), QString::number(r.width()),
             QString::number(r.height()));
}

// The parts of a text that end in a cut mark ("...", an ellipsis), each without its mark.
QStringList lcCutParts(const QString& text)
{
    // "Sam... / Oth..." gives "Sam" and " / Oth". What follows the last mark was not cut and is
    // dropped, so a text without a mark gives an empty list.
    QStringList parts;
    QString rest = text;
    for (;;) {
        const qsizetype dots = rest.indexOf(QStringLiteral("..."));
        const qsizetype ellipsis = rest.indexOf(QChar(0x2026));
        // The nearer of the two marks comes first; -1 means that kind does not occur, so it must
        // not take part in the minimum.
        qsizetype at = dots < 0 ? ellipsis : ellipsis < 0 ? dots : std::min(dots, ellipsis);
        if (at < 0)
            return parts;
        parts << rest.left(at);
        rest = rest.mid(at + (at == dots ? 3 : 1));
    }
}

// Whether a kept part ends in a shortened start of name (at least its first six letters).
bool lcCutFrom(const QString& kept, const QString& name)
{
    // A name of fewer than six letters is never found to be cut, since so short a start would
    // match unrelated words.
    const QString start = name.left(6);
    if (start.size() < 6)
        return false;
    // Each place where the start occurs is tried, because the name may follow other text. With
    // name "Sample, Kim" and kept "3 Sample, K", the tail from position 2 is "Sample, K", a true
    // beginning of the name. A tail equal to the name is whole: the mark then belongs to something
    // after it.
    for (qsizetype at = kept.indexOf(start); at >= 0; at = kept.indexOf(start, at + 1)) {
        const QString tail = kept.mid(at);
        if (tail != name && name.startsWith(tail))
            return true;
    }
    return false;
}

}  // namespace

// An empty printable area is replaced by the whole page, so the checks that measure free room have
// a right edge to measure to.
CLayoutChecker::CLayoutChecker(QRect page, bool yUp, QRect printable, LayoutCheckOptions options)
    : m_page(page), m_yUp(yUp), m_printable(printable.isEmpty() ? page : printable), m_options(std::move(options))
{}

// Records are turned to y growing downwards here, while the page and printable rectangles are used
// as given and so have to be in that form already.
QPoint CLayoutChecker::down(QPoint p) const
{
    return m_yUp ? QPoint(p.x(), -p.y()) : p;
}

// Keeps the upright texts with something visible in them, in the order they were recorded. The
// other checks for texts work on this list alone, so turned and blank texts take no part in them.
QList<CLayoutChecker::Box> CLayoutChecker::texts(const QList<Recorded>& records) const
{
    QList<Box> boxes;
    for (const Recorded& r : records) {
        if (r.shape != Shape::Text || r.points.isEmpty() || r.text.trimmed().isEmpty() || r.angle != 0)
            continue;
        Box b;
        b.text = r.text;
        b.height = r.size.height();
        // The record's first point is taken as the text's upper left corner on the page, whatever
        // alignment it was drawn with.
        b.rect = QRect(down(r.points.first()), r.size);
        b.record = &r;
        if (m_options.tightBoxes) {
            // Letters fill the box: only its outermost unit may touch.
            b.inner = b.rect.adjusted(1, 1, -1, -1);
            // One unit less than inner at the right and bottom: a box from 0, 10 wide, gives inner
            // 1..9 and clear 1..8. An upright line at 8 thus passes beside the text, while it
            // would still cut inner.
            b.clear = b.rect.adjusted(1, 1, -2, -2);
        } else {
            // Fonts leave room above and below the letters, and a letter's side
            // bearing beside them: only the middle must stay clear.
            const int dy = b.height / 4;
            // A text 100 wide and 40 high gives dx = min(4, 25) = 4 and dy = 10, leaving a middle
            // of 92 by 20. The quarter of the width is the limit for very narrow texts, which
            // would otherwise lose their whole box.
            const int dx = std::min(b.height / 10, r.size.width() / 4);
            b.inner = b.rect.adjusted(dx, dy, -dx, -dy);
            b.clear = b.inner;
        }
        boxes.push_back(b);
    }
    return boxes;
}

// Breaks the outlined shapes into straight pieces for the checks on lines. A record without a pen
// has no visible outline and gives none, and neither do shapes the switch does not name.
QList<CLayoutChecker::Segment> CLayoutChecker::segments(const QList<Recorded>& records) const
{
    QList<Segment> lines;
    for (const Recorded& r : records) {
        if (r.pen.style == PenStyle::None || r.points.isEmpty())
            continue;
        QList<QPoint> pts;
        for (QPoint p : r.points)
            pts.push_back(down(p));
        switch (r.shape) {
        case Shape::Line:
        case Shape::Polyline:
            for (int i = 1; i < pts.size(); ++i)
                lines.push_back({pts[i - 1], pts[i]});
            break;
        case Shape::Polygon:
            // The remainder brings the last point back to the first, which closes the outline; a
            // polyline above stays open.
            for (int i = 0; i < pts.size(); ++i)
                lines.push_back({pts[i], pts[(i + 1) % pts.size()]});
            break;
        case Shape::Rectangle:
            // Two points are opposite corners, from which the other two are built. A turned
            // rectangle is left out, because its corners no longer give the place of its sides.
            if (pts.size() == 2 && r.angle == 0) {
                const QPoint a = pts[0], c = pts[1];
                const QPoint b(c.x(), a.y()), d(a.x(), c.y());
                lines.push_back({a, b});
                lines.push_back({b, c});
                lines.push_back({c, d});
                lines.push_back({d, a});
            }
            break;
        default: break;
        }
    }
    return lines;
}

// Texts are tested by their full boxes, other shapes by the box around their points; the pen's
// width is not counted.
void CLayoutChecker::checkPage(const QList<Recorded>& records, const QList<Box>& boxes,
                               QList<LayoutFinding>& found) const
{
    // One unit of tolerance on each side takes up rounding; the printable area gets none.
    const QRect page = m_page.adjusted(-1, -1, 1, 1);
    const auto inside = [&page](const QRect& r) {
        return r.left() >= page.left() && r.top() >= page.top() && r.left() + r.width() <= page.left() + page.width() &&
               r.top() + r.height() <= page.top() + page.height();
    };
    const QRect& printable = m_printable;
    const auto inPrintable = [&printable](const QRect& r) {
        return r.left() >= printable.left() && r.top() >= printable.top() &&
               r.left() + r.width() <= printable.left() + printable.width() &&
               r.top() + r.height() <= printable.top() + printable.height();
    };
    // A text off the page is reported for that alone, even if it is off the printable area as
    // well. The printable test runs only when the options ask for it.
    for (const Box& b : boxes) {
        if (!inside(b.rect))
            found.push_back({LayoutFinding::OutsidePage, b.text, QString(), b.rect});
        else if (m_options.textsInsidePrintable && !inPrintable(b.rect))
            found.push_back({LayoutFinding::OutsidePrintable, b.text, QString(), b.rect});
    }
    // Texts have been tested above. A clip draws nothing, and the points of a turned shape do not
    // show where it ends up.
    for (const Recorded& r : records) {
        if (r.shape == Shape::Text || r.shape == Shape::Clip || r.points.isEmpty() || r.angle != 0)
            continue;
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (QPoint p : r.points) {
            const QPoint d = down(p);
            left = std::min(left, d.x());
            right = std::max(right, d.x());
            top = std::min(top, d.y());
            bottom = std::max(bottom, d.y());
        }
        // Width and height are plain differences, so a level line has height 0; the test adds them
        // to left and top and works with that.
        const QRect box(left, top, right - left, bottom - top);
        if (!inside(box))
            found.push_back(
                {LayoutFinding::OutsidePage, QStringLiteral("<shape %1>").arg(int(r.shape)), QString(), box});
    }
}

void CLayoutChecker::checkOverlaps(const QList<Box>& boxes, QList<LayoutFinding>& found)
{
    // Starting j after i compares each two texts once and never a text with itself.
    for (int i = 0; i < boxes.size(); ++i)
        for (int j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            if (a.rect == b.rect && a.text == b.text)
                continue;  // drawn twice (bold by hand, a shadow)
            // The inner boxes decide, so lines set closely may share their empty margins; the
            // finding still shows the area of both full boxes.
            if (lcOverlap(a.inner, b.inner))
                found.push_back({LayoutFinding::Overlap, a.text, b.text, a.rect.united(b.rect)});
        }
}

// Tests each text's clear area, not its full box, so a rule close under the letters is allowed.
// The first line found is enough: a text crossed by several gives one finding.
void CLayoutChecker::checkLines(const QList<Box>& boxes, const QList<Segment>& lines, QList<LayoutFinding>& found)
{
    for (const Box& b : boxes)
        for (const Segment& s : lines)
            if (lcCrosses(s.from, s.to, b.clear)) {
                found.push_back({LayoutFinding::CrossesLine, b.text,
                                 QStringLiteral("line (%1, %2)-(%3, %4)")
                                     .arg(QString::number(s.from.x()), QString::number(s.from.y()),
                                          QString::number(s.to.x()), QString::number(s.to.y())),
                                 b.rect});
                break;
            }
}

// Finds the x where the space for this text ends: the smallest of the printable area's right edge,
// the next line to its right, the end of the rule it stands on, and the next text's left edge.
// checkShortened subtracts the text's left edge to get the width it could have had.
int CLayoutChecker::roomEnd(const Box& b, const QList<Box>& boxes, const QList<Segment>& lines) const
{
    const int right = b.rect.left() + b.rect.width();
    const int bottom = b.rect.top() + b.rect.height();
    // How far a rule may lie from the box's bottom and still be the one the text stands on: a
    // quarter of the line height, at least 3 units.
    const int onLine = std::max(3, b.height / 4);
    int limit = m_printable.left() + m_printable.width();
    for (const Segment& s : lines) {
        const int x = std::min(s.from.x(), s.to.x());
        const int top = std::min(s.from.y(), s.to.y());
        const int low = std::max(s.from.y(), s.to.y());
        // Only lines that reach into the text's middle rows block it; a rule above or below does
        // not. The one unit allows for a line drawn right at the text's end.
        if (x >= right - 1 && top < b.inner.bottom() && low > b.inner.top())
            limit = std::min(limit, x);
        // The line the text stands on ends where its room ends.
        const int end = std::max(s.from.x(), s.to.x());
        if (s.from.y() == s.to.y() && std::abs(s.from.y() - bottom) <= onLine && x <= b.rect.left() &&
            end > b.rect.left())
            limit = std::min(limit, end);
    }
    // A text in the rows around that starts to the right marks where the
    // next column begins, even when this row has nothing there.
    const int top = b.rect.top() - b.height * 3 / 2;
    // The band reaches one and a half line heights up and down: a text at 100..140 looks at
    // 40..200. The address comparison below leaves out the text itself, so b has to be an element
    // of boxes and not a copy.
    const int low = bottom + b.height * 3 / 2;
    for (const Box& o : boxes)
        if (&o != &b && o.rect.left() >= right - 1 && o.rect.top() < low && o.rect.top() + o.rect.height() > top)
            limit = std::min(limit, o.rect.left());
    return limit;
}

namespace {

// The text kept of a shortened one.
QString lcKept(const QString& text)
{
    // Expects a text that lcShortened accepts; on another one it would take off real letters.
    return text.endsWith(QChar(0x2026)) ? text.chopped(1) : text.chopped(3);
}

// The whole text a cut one stands for when it was cut inside one of the clubs: the club whole
// (its bracket closed); empty when it was not. The club's part begins the text, follows a "(" or
// a pair's " / ", and keeps three letters at least.
QString lcClubWhole(const QString& kept, const QStringList& clubs)
{
    // With kept "Team A (Riv" and the club "Riverside", the position after the bracket leaves
    // "Riv", which begins the club, and the result is "Team A (Riverside)".
    QString shortest;
    for (const QString& club : clubs) {
        if (club.isEmpty())
            continue;
        // The bound p + 3 <= size leaves at least three letters to compare, so a single letter
        // after a bracket does not name a club.
        for (qsizetype p = 0; p + 3 <= kept.size(); ++p) {
            if (p > 0 && kept.at(p - 1) != QLatin1Char('(') && !kept.left(p).endsWith(QStringLiteral(" / ")))
                continue;
            if (!club.startsWith(kept.mid(p)))
                continue;
            const QString head = kept.left(p);
            const QString full = head + club + (head.endsWith(QLatin1Char('(')) ? QStringLiteral(")") : QString());
            // A result no longer than what was kept would mean nothing was cut. Among several
            // clubs that fit, the shortest result wins, as it needs the least room.
            if (full.size() > kept.size() && (shortest.isEmpty() || full.size() < shortest.size()))
                shortest = full;
        }
    }
    return shortest;
}

}  // namespace

// Looks among the given full texts first and then among the clubs, and takes the shorter result.
// An empty result means the whole text is unknown, and checkShortened then has to go by the free
// space alone.
QString CLayoutChecker::fullTextOf(const QString& shortened) const
{
    // Of the texts it may stand for (namesakes part late), the shortest: the one most easily whole.
    const QString kept = lcKept(shortened);
    QString shortest;
    for (const QString& full : m_options.fullTexts)
        if (!full.isEmpty() && full != shortened && full.startsWith(kept) &&
            (shortest.isEmpty() || full.size() < shortest.size()))
            shortest = full;
    const QString club = lcClubWhole(kept, m_options.clubs);
    if (!club.isEmpty() && (shortest.isEmpty() || club.size() < shortest.size()))
        shortest = club;
    return shortest;
}

// Finds the rightmost x taken by a text or line near this row. What lies between it and the page's
// right edge is space the columns could have been moved into.
int CLayoutChecker::lineEnd(const Box& b, const QList<Box>& boxes, const QList<Segment>& lines) const
{
    int end = b.rect.left() + b.rect.width();
    // The rows around it too (four line heights up and down): a cell left empty on this row
    // still belongs to a column the rows around fill.
    const int top = b.rect.top() - 4 * b.height;
    // A text 40 high at 200 looks at the rows from 40 to 400.
    const int low = b.rect.top() + b.rect.height() + 4 * b.height;
    for (const Box& o : boxes)
        if (o.rect.top() < low && o.rect.top() + o.rect.height() > top)
            end = std::max(end, o.rect.left() + o.rect.width());
    // Lines through the text's own line (frames, brackets); rules between rows do not end it.
    for (const Segment& s : lines) {
        const int high = std::min(s.from.y(), s.to.y());
        const int deep = std::max(s.from.y(), s.to.y());
        if (high <= b.inner.bottom() && deep >= b.inner.top())
            end = std::max(end, std::max(s.from.x(), s.to.x()));
    }
    return end;
}

// Asks where the whole text could have gone, from the nearest place to the farthest: its own room,
// the line's free end, the columns beside it, a second line in its frame, a free line next to it.
// The first that suffices gives the one finding for this text. If the whole text is not known,
// only the free space to its right is judged.
void CLayoutChecker::checkShortened(const QList<Box>& boxes, const QList<Segment>& lines,
                                    QList<LayoutFinding>& found) const
{
    for (const Box& b : boxes) {
        // A text in a fixed column is judged by its column's width alone.
        if (!lcShortened(b.text) || fixedColumnOf(b))
            continue;
        const int limit = roomEnd(b, boxes, lines);
        // Without a way to measure, the whole text would be of no use, so it is not looked up.
        const QString full = m_options.smallestWidth ? fullTextOf(b.text) : QString();
        if (!full.isEmpty()) {
            const int room = limit - b.rect.left();
            const int needed = m_options.smallestWidth(full, *b.record);
            // smallestWidth gets the text's record along with the whole text; the width it returns
            // is compared with room measured from the text's left edge.
            if (needed <= room) {
                found.push_back({LayoutFinding::ShortenedWithRoom, b.text,
                                 QStringLiteral("\"%1\" fits in %2").arg(full, QString::number(room)), b.rect});
                continue;
            }
            // Its column is too narrow, but the page leaves what it lacks free at the line's end:
            // the columns could have moved apart (not out of a form of a fixed size).
            int pageRight = m_printable.left() + m_printable.width();
            if (m_options.fixedFrames)
                for (const Segment& s : lines)
                    if (s.from.x() == s.to.x() && s.from.x() >= b.rect.left() + b.rect.width() &&
                        std::min(s.from.y(), s.to.y()) <= b.inner.top() &&
                        std::max(s.from.y(), s.to.y()) >= b.inner.bottom())
                        pageRight = std::min(pageRight, s.from.x());
            // This can be zero or negative when something already reaches the edge. The text lacks
            // at least one unit here, so such a value cannot pass the next test.
            const int free = pageRight - lineEnd(b, boxes, lines);
            // With room 100, needed 130 and 40 free at the line's end, the text lacks 30 and the
            // columns could have made way.
            if (needed - room <= free) {
                found.push_back({LayoutFinding::ShortenedWithPageRoom, b.text,
                                 QStringLiteral("\"%1\" lacks %2, %3 free at the line's end")
                                     .arg(full, QString::number(needed - room), QString::number(free)),
                                 b.rect});
                continue;
            }
            // The other columns of its table have room to spare (not those of a form of a fixed size).
            const int beside = m_options.fixedFrames ? 0 : siblingRoom(b, limit, boxes, lines);
            // Both reserves count together: lacking 50, with 20 free at the end and 35 in the
            // columns beside it, the text would have fitted.
            if (needed - room <= free + beside) {
                found.push_back({LayoutFinding::ShortenedWithPageRoom, b.text,
                                 QStringLiteral("\"%1\" lacks %2, %3 free in the columns beside it")
                                     .arg(full, QString::number(needed - room), QString::number(beside)),
                                 b.rect});
                continue;
            }
            // Its frame holds a second line: the text could have gone on there.
            int frameWidth = 0;
            // frameWidth is filled in by the call, so the call has to stand before the comparison.
            // Each line gives up one line height for an uneven break: a frame 300 wide and a text
            // 40 high allow 2 * 260 = 520.
            if (frameHoldsAnotherLine(b, boxes, lines, frameWidth) && needed <= 2 * (frameWidth - b.height)) {
                found.push_back({LayoutFinding::ShortenedWithRoom, b.text,
                                 QStringLiteral("\"%1\" fits on two lines of its frame, %2 wide")
                                     .arg(full, QString::number(frameWidth)),
                                 b.rect});
                continue;
            }
            // The page is free above or below it over its room: a name goes on on a line there.
            if (isName(full) && needed <= 2 * (room - b.height) && rowBesideFree(b, limit, boxes, lines))
                found.push_back({LayoutFinding::ShortenedWithPageRoom, b.text,
                                 QStringLiteral("\"%1\" fits on two lines, the line beside it free over %2")
                                     .arg(full, QString::number(room)),
                                 b.rect});
            // The whole text is known and found no place, so the cut is accepted and the rougher
            // guess below must not run.
            continue;
        }
        // Room for about four more letters: the whole text would have fitted.
        const int right = b.rect.left() + b.rect.width();
        if (limit - right > 2 * b.height)
            found.push_back({LayoutFinding::ShortenedWithRoom, b.text,
                             QStringLiteral("%1 free to its right").arg(limit - right), b.rect});
    }
}

// Adds up the unused width of the table cells to the right of the text's column, which begins at
// from. Cells are the gaps between neighbouring upright lines on the text's row.
int CLayoutChecker::siblingRoom(const Box& b, int from, const QList<Box>& boxes, const QList<Segment>& lines) const
{
    // The upright lines across the text's line from its column's end on.
    QList<Segment> uprights;
    for (const Segment& s : lines)
        if (s.from.x() == s.to.x() && s.from.x() >= from - 1 && std::min(s.from.y(), s.to.y()) <= b.inner.top() &&
            std::max(s.from.y(), s.to.y()) >= b.inner.bottom())
            uprights.push_back(s);
    // A cell needs a line on each side, so a single upright gives no room.
    if (uprights.size() < 2)
        return 0;
    // The order by x makes each two neighbours in the list the sides of one cell.
    std::sort(uprights.begin(), uprights.end(),
              [](const Segment& l, const Segment& r) { return l.from.x() < r.from.x(); });
    // The height of the nearest upright stands for the table's, so rules of other tables above or
    // below are not taken for this one's.
    const int tableTop = std::min(uprights.first().from.y(), uprights.first().to.y());
    const int tableLow = std::max(uprights.first().from.y(), uprights.first().to.y());
    // The table reaches as far as a rule of it runs from the text's column on.
    int tableEnd = from;
    for (const Segment& s : lines)
        if (s.from.y() == s.to.y() && s.from.y() >= tableTop - 1 && s.from.y() <= tableLow + 1 &&
            std::min(s.from.x(), s.to.x()) <= b.rect.left())
            tableEnd = std::max(tableEnd, std::max(s.from.x(), s.to.x()));
    int room = 0;
    for (int i = 1; i < uprights.size(); ++i) {
        const Segment& l = uprights[i - 1];
        const Segment& r = uprights[i];
        const int x1 = l.from.x(), x2 = r.from.x();
        // Two uprights one unit apart or less are the same border drawn twice; a cell past the
        // table's last rule belongs to something else.
        if (x2 - x1 <= 1 || x2 > tableEnd + 1)
            continue;
        // The rows both uprights share; texts above or below them are not in this column.
        const int top = std::max(std::min(l.from.y(), l.to.y()), std::min(r.from.y(), r.to.y()));
        const int low = std::min(std::max(l.from.y(), l.to.y()), std::max(r.from.y(), r.to.y()));
        // The widest text of all rows counts, since narrowing the column would affect each of
        // them. A cell of 200 with a widest text of 120 and a line height of 40 spares 200 - 120 -
        // 20 = 60; a cell that is too full adds 0 and takes nothing from the others.
        int widest = 0;
        for (const Box& o : boxes) {
            const int middle = o.rect.top() + o.rect.height() / 2;
            if (o.rect.left() >= x1 - 1 && o.rect.left() + o.rect.width() <= x2 + 1 && middle > top && middle < low)
                widest = std::max(widest, o.rect.width());
        }
        // A cell keeps half a line's height beside its widest text.
        room += std::max(0, x2 - x1 - widest - b.height / 2);
    }
    return room;
}

// Looks for an empty band directly above or below the text, as wide as the text's room; one of the
// two is enough.
bool CLayoutChecker::rowBesideFree(const Box& b, int limit, const QList<Box>& boxes, const QList<Segment>& lines) const
{
    const int width = limit - b.rect.left();
    if (width <= 0)
        return false;
    const int printableBottom = m_printable.top() + m_printable.height();
    // A line with a line's spacing: the gap below a heading or between blocks is no line.
    const int high = b.height * 2;
    // Each band is two line heights high: for a text at 100..140 they are 20..100 and 140..220.
    for (const int top : {b.rect.top() - high, b.rect.top() + b.rect.height()}) {
        const QRect row(b.rect.left(), top, width, high);
        // A band that leaves the printable area is no place to write, even if it is empty.
        if (row.top() < m_printable.top() || row.top() + row.height() > printableBottom)
            continue;
        // Lines touching its edges (the one the name stands on) leave it free.
        const QRect inside = row.adjusted(1, 1, -1, -1);
        bool free = true;
        for (const Box& o : boxes)
            if (&o != &b && lcOverlap(o.inner, inside)) {
                free = false;
                break;
            }
        for (const Segment& s : lines)
            if (free && lcCrosses(s.from, s.to, inside))
                free = false;
        if (free)
            return true;
    }
    return false;
}

// Finds the nearest line on each of the four sides and checks whether the height between them
// still has a line to spare. The width is set only if all four sides exist.
bool CLayoutChecker::frameHoldsAnotherLine(const Box& b, const QList<Box>& boxes, const QList<Segment>& lines,
                                           int& width) const
{
    const int right = b.rect.left() + b.rect.width();
    // The extreme values mean that no line was found yet; if one is left after the loop, the text
    // has no frame.
    int left = INT_MIN, end = INT_MAX;
    for (const Segment& s : lines) {
        if (s.from.x() != s.to.x() || std::min(s.from.y(), s.to.y()) > b.inner.top() ||
            std::max(s.from.y(), s.to.y()) < b.inner.bottom())
            continue;
        if (s.from.x() <= b.rect.left() + 1)
            left = std::max(left, s.from.x());
        if (s.from.x() >= right - 1)
            end = std::min(end, s.from.x());
    }
    if (left == INT_MIN || end == INT_MAX)
        return false;
    int top = INT_MIN, low = INT_MAX;
    // A rule counts only if it spans the frame from side to side, give or take a unit, so a short
    // underline does not close it.
    for (const Segment& s : lines) {
        if (s.from.y() != s.to.y() || std::min(s.from.x(), s.to.x()) > left + 1 ||
            std::max(s.from.x(), s.to.x()) < end - 1)
            continue;
        if (s.from.y() <= b.rect.top() + 1)
            top = std::max(top, s.from.y());
        if (s.from.y() >= b.rect.top() + b.rect.height() - 1)
            low = std::min(low, s.from.y());
    }
    if (top == INT_MIN || low == INT_MAX)
        return false;
    // Sums the heights of the texts whose middle lies in the frame, this text included. A frame
    // 100 high holding one line of 40 has 60 left, enough for another 40.
    int used = 0;
    for (const Box& o : boxes) {
        const QPoint middle = o.rect.center();
        if (middle.x() > left && middle.x() < end && middle.y() > top && middle.y() < low)
            used += o.rect.height();
    }
    width = end - left;
    return low - top - used >= b.height;
}

void CLayoutChecker::checkColumns(const QList<Box>& boxes, QList<LayoutFinding>& found)
{
    for (const Box& b : boxes) {
        const int right = b.rect.left() + b.rect.width();
        for (const Box& o : boxes) {
            // Only texts that start further right are compared, so two neighbours are not reported
            // from both sides. Texts that overlap are left to checkOverlaps.
            if (&o == &b || o.rect.left() <= b.rect.left() || lcOverlap(b.inner, o.inner))
                continue;
            // On one line (tops level within a third of a line), less than a narrow space apart: the two
            // read as one word, a heading wider than its column into the next one's.
            const int height = std::min(b.height, o.height);
            const bool sameLine = std::abs(o.rect.top() - b.rect.top()) < height / 3 &&
                                  std::abs(o.rect.bottom() - b.rect.bottom()) < height / 3;
            // At a line height of 40 a gap under 8 is too small: after a text ending at 100, one
            // starting at 107 is reported, one at 108 is not.
            if (sameLine && o.rect.left() < right + height / 5) {
                found.push_back({LayoutFinding::IntoNextColumn, b.text, o.text, b.rect.united(o.rect)});
                break;
            }
        }
    }
}

// True for a text that holds a whole name anywhere, or for a shortened one whose remaining letters
// begin a name.
bool CLayoutChecker::isName(const QString& text) const
{
    const QString kept = !lcShortened(text)             ? QString()
                         : text.endsWith(QChar(0x2026)) ? text.chopped(1)
                                                        : text.chopped(3);
    // The test for an empty kept matters: every name starts with an empty string, so a bare cut
    // mark, or a text that was not cut, would count as a name.
    for (const QString& name : m_options.names)
        if (!name.isEmpty() && (text.contains(name) || (!kept.isEmpty() && name.startsWith(kept))))
            return true;
    return false;
}

bool CLayoutChecker::isClub(const QString& text) const
{
    for (const QString& club : m_options.clubs)
        if (!club.isEmpty() && text.contains(club))
            return true;
    // A shortened club counts as well, under the same rules lcClubWhole uses to complete it.
    return lcShortened(text) && !lcClubWhole(lcKept(text), m_options.clubs).isEmpty();
}

// Sorts the texts into those with only a name, only a club, or both, and gives at most one finding
// for each kind. Texts with neither are not counted, so headings may have sizes of their own.
void CLayoutChecker::checkSizes(const QList<Box>& boxes, QList<LayoutFinding>& found) const
{
    if (!m_options.oneSizePerKind)
        return;
    const QString kinds[] = {QStringLiteral("names"), QStringLiteral("clubs"), QStringLiteral("entries")};
    for (int kind = 0; kind < 3; ++kind) {
        // Each size of the kind: how many texts, and the first of them.
        QList<int> sizes, counts;
        // The three lists run in parallel: one index stands for the same size in each.
        QList<const Box*> firsts;
        for (const Box& b : boxes) {
            const bool name = isName(b.text), club = isClub(b.text);
            if ((kind == 0 && !(name && !club)) || (kind == 1 && !(club && !name)) || (kind == 2 && !(name && club)))
                continue;
            const int size = b.record->font.tenthsOfPoint;
            const qsizetype at = sizes.indexOf(size);
            if (at >= 0) {
                ++counts[at];
                continue;
            }
            sizes << size;
            counts << 1;
            firsts << &b;
        }
        if (sizes.size() < 2)
            continue;
        // The size fewest texts have (the smaller of equals) is the odd one.
        qsizetype odd = 0;
        // With sizes 100, 90 and 80 used 12, 2 and 2 times, 90 replaces 100 for being rarer, then
        // 80 replaces 90 for being smaller at the same count.
        for (qsizetype i = 1; i < sizes.size(); ++i)
            if (counts[i] < counts[odd] || (counts[i] == counts[odd] && sizes[i] < sizes[odd]))
                odd = i;
        QStringList all;
        for (int size : std::as_const(sizes))
            all << QStringLiteral("%1 pt").arg(QString::number(size / 10.0, 'f', 1));
        found.push_back({LayoutFinding::MixedSizes, firsts[odd]->text,
                         QStringLiteral("%1 in %2").arg(kinds[kind], all.join(QStringLiteral(", "))),
                         firsts[odd]->rect});
    }
}

void CLayoutChecker::checkReadable(const QList<Box>& boxes, QList<LayoutFinding>& found) const
{
    if (m_options.smallestName <= 0 && m_options.smallestText <= 0)
        return;
    for (const Box& b : boxes) {
        const int size = b.record->font.tenthsOfPoint;
        // A club is read as a name is.
        const bool held = isName(b.text) || isClub(b.text);
        const FixedColumn* column = fixedColumnOf(b);
        // fixedColumnOf matches only texts of exactly the column's size, so a text in a fixed
        // column meets its floor and is not held to the general ones. Names and clubs have to meet
        // the higher of the two general floors.
        const int floor = column ? column->tenthsOfPoint
                          : held ? std::max(m_options.smallestName, m_options.smallestText)
                                 : m_options.smallestText;
        // Sizes are tenths of a point as printed: 7.9 pt is below a floor of 8.
        if (floor <= 0 || size <= 0 || size >= floor)
            continue;
        found.push_back({LayoutFinding::BelowFloor, b.text,
                         QStringLiteral("%1 pt, at least %2 pt")
                             .arg(QString::number(size / 10.0, 'f', 1), QString::number(floor / 10.0, 'f', 1)),
                         b.rect});
    }
}

void CLayoutChecker::checkPaperEdge(const QList<Box>& boxes, QList<LayoutFinding>& found) const
{
    const int edge = m_options.paperEdge;
    if (edge <= 0)
        return;
    // A page from 0 to 2100 with an edge of 50 leaves 50..2050 for the letters.
    const QRect printed = m_page.adjusted(edge, edge, -edge, -edge);
    for (const Box& b : boxes) {
        // The letters, not the room a font leaves around them.
        const QRect& r = b.inner;
        if (r.left() < printed.left() || r.top() < printed.top() ||
            r.left() + r.width() > printed.left() + printed.width() ||
            r.top() + r.height() > printed.top() + printed.height())
            found.push_back({LayoutFinding::NearPaperEdge, b.text, QString(), b.rect});
    }
}

// Reports a pair in two ways: a text on the page carries a cut mark inside a partner's name, or
// the pair is on the page but a part of a name appears nowhere on it.
void CLayoutChecker::checkPairs(const QList<Box>& boxes, QList<LayoutFinding>& found) const
{
    if (m_options.pairs.isEmpty())
        return;
    // The page's texts in the order drawn, a line ending in a hyphen joined to the next.
    QString flow;
    // "Long-" followed by "name" becomes "Long-name", other texts are parted by a space. A name
    // broken over two texts is found this way only if they were drawn one after the other.
    for (const Box& b : boxes) {
        if (!flow.isEmpty() && !flow.endsWith(QLatin1Char('-')))
            flow += QLatin1Char(' ');
        flow += b.text.trimmed();
    }
    for (const QStringList& pair : m_options.pairs) {
        const QString joined = pair.join(QStringLiteral(" / "));
        bool onPage = false;
        bool cut = false;
        for (const Box& b : boxes) {
            const QStringList kept = lcCutParts(b.text);
            // The parts before each mark are held against the joined pair and against each
            // partner, as the text may show both or just one.
            const bool cutHere = std::any_of(kept.cbegin(), kept.cend(), [&](const QString& k) {
                return lcCutFrom(k, joined) ||
                       std::any_of(pair.cbegin(), pair.cend(), [&k](const QString& p) { return lcCutFrom(k, p); });
            });
            if (cutHere && !cutAtFixedWidth(b))
                found.push_back({LayoutFinding::PairCut, b.text, joined, b.rect});
            // A cut allowed by a fixed column gives no finding but still counts here, so the
            // search for missing parts below does not report the same pair after all.
            cut = cut || cutHere;
            // A partner's last name stands for this pair unless the text names a partner of another whole.
            const bool another =
                std::any_of(m_options.pairs.cbegin(), m_options.pairs.cend(), [&](const QStringList& o) {
                    return o != pair &&
                           std::any_of(o.cbegin(), o.cend(), [&b](const QString& p) { return b.text.contains(p); });
                });
            for (const QString& partner : pair)
                onPage = onPage || (!another && b.text.contains(partner.section(QStringLiteral(", "), 0, 0)));
        }
        // A pair this page does not show cannot be missing from it, and one already seen as cut is
        // not searched for again.
        if (cut || !onPage)
            continue;
        // The last name and the rest are looked for separately, since a layout may set them apart.
        // A partner without a comma has no second part, which is skipped. The first missing part
        // ends the search for that partner.
        for (const QString& partner : pair)
            for (const QString& part :
                 {partner.section(QStringLiteral(", "), 0, 0), partner.section(QStringLiteral(", "), 1)})
                if (!part.isEmpty() && !flow.contains(part)) {
                    // There is no place to point at, so the box stays null; Describe recognises a
                    // missing part by that.
                    found.push_back({LayoutFinding::PairCut, part, joined, QRect()});
                    break;
                }
    }
}

void CLayoutChecker::checkTeams(const QList<Box>& boxes, QList<LayoutFinding>& found) const
{
    // A text cut at a fixed column's end is allowed to be cut, so it yields no parts to look at.
    // One cut team is enough for a text.
    for (const Box& b : boxes)
        for (const QString& kept : cutAtFixedWidth(b) ? QStringList() : lcCutParts(b.text)) {
            const auto team = std::find_if(m_options.teams.cbegin(), m_options.teams.cend(),
                                           [&kept](const QString& t) { return lcCutFrom(kept, t); });
            if (team != m_options.teams.cend()) {
                found.push_back({LayoutFinding::TeamCut, b.text, *team, b.rect});
                break;
            }
        }
}

namespace {

// A text kept to the column: inside its end and, cut, less than a line's height short of it (a
// letter more would not have fit).
bool lcKeepsTo(const FixedColumn& c, const QRect& rect, int lineHeight, bool cut)
{
    // For a column from 100, 200 wide, and a line height of 40, a whole text may end anywhere up
    // to 303, while a cut one has to end between 260 and 303.
    const int end = c.left + c.width;
    const int right = rect.left() + rect.width();
    return right <= end + kColumnSlack && (!cut || end - right <= lineHeight);
}

}  // namespace

// Matches a text to a column by its left edge, within the slack, and by its exact size. The result
// points into the options and is null for a text in no fixed column.
const FixedColumn* CLayoutChecker::fixedColumnOf(const Box& b) const
{
    // Of columns starting alike in one size (a short line beside long ones), the one the text keeps to.
    const FixedColumn* found = nullptr;
    for (const FixedColumn& c : m_options.fixedColumns)
        if (std::abs(b.rect.left() - c.left) <= kColumnSlack && b.record->font.tenthsOfPoint == c.tenthsOfPoint) {
            if (lcKeepsTo(c, b.rect, b.height, lcShortened(b.text)))
                return &c;
            // The first match is remembered in case the text keeps to none of them;
            // checkFixedColumns then measures the fault against it.
            found = found ? found : &c;
        }
    return found;
}

// Tells the cuts a fixed column excuses from the others: the text used its column's width up to
// less than about a letter. The checks for pairs and teams pass over these.
bool CLayoutChecker::cutAtFixedWidth(const Box& b) const
{
    const FixedColumn* c = fixedColumnOf(b);
    return c && lcShortened(b.text) && lcKeepsTo(*c, b.rect, b.height, true);
}

void CLayoutChecker::checkFixedColumns(const QList<Box>& boxes, QList<LayoutFinding>& found) const
{
    for (const Box& b : boxes) {
        const FixedColumn* c = fixedColumnOf(b);
        if (!c)
            continue;
        const int end = c->left + c->width;
        const int right = b.rect.left() + b.rect.width();
        // With the column's end at 300, a text reaching 310 is 10 past it. A cut text 40 high that
        // ends at 240 stopped 60 short, more than its height, and is reported as well.
        if (right > end + kColumnSlack)
            found.push_back({LayoutFinding::PastColumn, b.text,
                             QStringLiteral("%1 past its column's end").arg(right - end), b.rect});
        else if (lcShortened(b.text) && !cutAtFixedWidth(b))
            found.push_back({LayoutFinding::ShortenedWithRoom, b.text,
                             QStringLiteral("cut %1 before its column's end").arg(end - right), b.rect});
    }
}

// Boxes and segments are built once and shared by all checks. The findings stand in the order of
// these calls, not by their place on the page.
QList<LayoutFinding> CLayoutChecker::Check(const QList<Recorded>& records) const
{
    const QList<Box> boxes = texts(records);
    const QList<Segment> lines = segments(records);
    QList<LayoutFinding> found;
    checkPage(records, boxes, found);
    checkOverlaps(boxes, found);
    checkLines(boxes, lines, found);
    checkShortened(boxes, lines, found);
    checkReadable(boxes, found);
    checkPaperEdge(boxes, found);
    checkColumns(boxes, found);
    checkPairs(boxes, found);
    checkTeams(boxes, found);
    checkSizes(boxes, found);
    checkFixedColumns(boxes, found);
    return found;
}

// Takes the two partners out of entry names: "Sample, Kim / Other, Lee (Riverside / Hilltop)"
// gives "Sample, Kim" and "Other, Lee". An entry without a " / " is no pair and adds nothing.
QList<QStringList> CLayoutChecker::PairsOf(const QStringList& entryNames)
{
    QList<QStringList> pairs;
    for (const QString& name : entryNames) {
        // The clubs have to be taken off first, because they may hold a " / " of their own.
        const qsizetype clubs = name.indexOf(QStringLiteral(" ("));
        const QString names = clubs > 0 ? name.left(clubs) : name;
        const qsizetype slash = names.indexOf(QStringLiteral(" / "));
        if (slash > 0)
            pairs << QStringList{names.left(slash).trimmed(), names.mid(slash + 3).trimmed()};
    }
    return pairs;
}

// Writes one line for each finding, in the given order; an empty list gives an empty string. A new
// kind of finding needs a case here, or it is left out without notice.
QString CLayoutChecker::Describe(const QList<LayoutFinding>& findings)
{
    QStringList lines;
    for (const LayoutFinding& f : findings) {
        const QString where = lcWhere(f.box);
        switch (f.kind) {
        case LayoutFinding::Overlap:
            // All values go into one arg call, which fills the places in a single pass, so a text
            // that itself holds "%2" is printed as it is. Chained calls would replace it.
            lines << QStringLiteral("overlap: \"%1\" and \"%2\" at %3").arg(f.text, f.other, where);
            break;
        case LayoutFinding::CrossesLine:
            lines << QStringLiteral("crossed: \"%1\" at %2 by %3").arg(f.text, where, f.other);
            break;
        case LayoutFinding::OutsidePage:
            lines << QStringLiteral("off the page: \"%1\" at %2").arg(f.text, where);
            break;
        case LayoutFinding::OutsidePrintable:
            lines << QStringLiteral("off the printable area: \"%1\" at %2").arg(f.text, where);
            break;
        case LayoutFinding::ShortenedWithRoom:
            lines << QStringLiteral("shortened with room: \"%1\" at %2, %3").arg(f.text, where, f.other);
            break;
        case LayoutFinding::ShortenedWithPageRoom:
            lines << QStringLiteral("shortened with room on the page: \"%1\" at %2, %3").arg(f.text, where, f.other);
            break;
        case LayoutFinding::BelowFloor:
            lines << QStringLiteral("below the readable size: \"%1\" at %2, %3").arg(f.text, where, f.other);
            break;
        case LayoutFinding::NearPaperEdge:
            lines << QStringLiteral("at the paper's edge: \"%1\" at %2").arg(f.text, where);
            break;
        case LayoutFinding::IntoNextColumn:
            lines << QStringLiteral("into the next column: \"%1\" runs into \"%2\" at %3").arg(f.text, f.other, where);
            break;
        case LayoutFinding::PairCut:
            lines << (f.box.isNull() ? QStringLiteral("pair not whole: \"%1\" of \"%2\" missing").arg(f.text, f.other)
                                     : QStringLiteral("pair cut: \"%1\" of \"%2\" at %3").arg(f.text, f.other, where));
            break;
        case LayoutFinding::TeamCut:
            lines << QStringLiteral("team cut: \"%1\" of \"%2\" at %3").arg(f.text, f.other, where);
            break;
        case LayoutFinding::MixedSizes:
            lines << QStringLiteral("two sizes of one kind: \"%1\" at %2, %3").arg(f.text, where, f.other);
            break;
        case LayoutFinding::PastColumn:
            lines << QStringLiteral("past its column: \"%1\" at %2, %3").arg(f.text, where, f.other);
            break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace zor::canvas
