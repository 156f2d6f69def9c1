/*
 * Records the drawing of a sheet once and replays it on a canvas as often as needed.
 * CSheetLayoutRecorder poses as a canvas: each drawing call becomes an Item in the layout, while
 * measuring calls go to a real canvas that is kept in the same font. Fonts, pens, brushes and
 * bulky data sit in side tables that items refer to by index. Paint walks the items in their
 * recorded order, since every state change affects the items after it. The boxes noted while
 * recording let Paint skip what lies outside an area and let FreeUpTo find free room in a row.
 */
#include "drawsheets/SheetLayout.h"

#include <algorithm>

namespace zor::drawsheets {

using zor::canvas::ICanvas;

void CSheetLayout::Paint(ICanvas& c) const
{
    Paint(c, QRect());
}

void CSheetLayout::Paint(ICanvas& c, const QRect& area) const
{
    const bool everything = area.isNull();
    // The outer Save and Restore keep the fonts, pens and clips of the replay from leaking into
    // the caller's canvas.
    c.Save();
    for (const Item& i : m_ops) {
        // State changes are replayed whatever the area; only what draws is left out.
        if (!everything && !i.box.isNull() && !i.box.intersects(area))
            continue;
        const QPoint a = i.a;
        const QPoint b = i.b;
        switch (i.op) {
        case Op::Save: c.Save(); break;
        case Op::Restore: c.Restore(); break;
        case Op::Font: c.SetFont(m_fonts[i.index]); break;
        case Op::Pen: c.SetPen(m_pens[i.index]); break;
        case Op::Brush: c.SetBrush(m_brushes[i.index]); break;
        case Op::TextColour: c.SetTextColour(i.colour); break;
        case Op::Clip: c.ClipRect(a.x(), a.y(), b.x(), b.y()); break;
        case Op::Text: c.Text(a, i.text, i.align); break;
        case Op::TurnedText: c.TurnedText(a, i.text, i.align, m_extras[i.index].degrees); break;
        case Op::Line: c.Line(a, b); break;
        case Op::Polyline: c.Polyline(m_extras[i.index].points); break;
        case Op::Rectangle: c.Rectangle(a.x(), a.y(), b.x(), b.y()); break;
        case Op::Ellipse: c.Ellipse(a.x(), a.y(), b.x(), b.y()); break;
        case Op::Polygon: c.Polygon(m_extras[i.index].points); break;
        case Op::Arc: c.Arc(a.x(), a.y(), b.x(), b.y(), i.start, i.span); break;
        case Op::Chord: c.Chord(a.x(), a.y(), b.x(), b.y(), i.start, i.span); break;
        case Op::Fill: c.FillRect(a.x(), a.y(), b.x(), b.y(), i.colour); break;
        case Op::Bitmap: c.DrawBitmap(a.x(), a.y(), b.x(), b.y(), m_extras[i.index].bitmap); break;
        case Op::TurnedBitmap: {
            const Extra& e = m_extras[i.index];
            c.TurnedBitmap(a, e.size, e.degrees, e.bitmap);
            break;
        }
        }
    }
    c.Restore();
}

namespace {

// Returns the index of an equal entry or appends the value, so a font set a hundred times takes
// one place. Entries must not be removed or reordered, as recorded items hold their indexes.
template <class T> int slIndexIn(QList<T>& table, const T& value)
{
    // A sheet uses a handful of each.
    const qsizetype at = table.indexOf(value);
    if (at >= 0)
        return int(at);
    table.append(value);
    return int(table.size() - 1);
}

}  // namespace

int CSheetLayout::FontIndex(const zor::canvas::Font& font)
{
    return slIndexIn(m_fonts, font);
}

int CSheetLayout::PenIndex(const zor::canvas::Pen& pen)
{
    return slIndexIn(m_pens, pen);
}

int CSheetLayout::BrushIndex(const zor::canvas::Brush& brush)
{
    return slIndexIn(m_brushes, brush);
}

// Unlike fonts and pens, extras are not compared with earlier ones: each call appends, and its
// index belongs to one item.
int CSheetLayout::AddExtra(Extra extra)
{
    m_extras.append(std::move(extra));
    return int(m_extras.size() - 1);
}

// Tells how far to the right a text starting at from may run in the rows between top and bottom.
// From 100 with limit 300, a box from 180 to 220 in those rows gives 180; one from 90 to 120
// already covers the start and gives 100, no room at all. Items without a box are no obstacle.
int CSheetLayout::FreeUpTo(int from, int top, int bottom, int limit) const
{
    // The two edges may come in either order, as on a canvas whose y axis points upwards.
    const int upper = std::min(top, bottom);
    const int lower = std::max(top, bottom);
    for (const Item& i : m_ops) {
        const QRect& b = i.box;
        if (b.isNull() || b.right() <= from || b.left() >= limit)
            continue;
        // Touching the rows' edge (the line a name stands on) is no obstacle.
        if (b.top() < lower && b.bottom() > upper)
            limit = std::max(b.left(), from);
    }
    return limit;
}

CSheetLayoutRecorder::CSheetLayoutRecorder(ICanvas& measure, CSheetLayout& layout)
    : m_measure(measure), m_layout(layout), m_font(measure.CurrentFont())
{
    // Fonts set for measuring are undone when the recording ends.
    m_measure.Save();
}

CSheetLayoutRecorder::~CSheetLayoutRecorder()
{
    // Undoes the Saves the recorded drawing left open, then the constructor's own. After two Saves
    // and one Restore that makes two Restores here.
    for (; m_measureSaves > 0; --m_measureSaves)
        m_measure.Restore();
    m_measure.Restore();
}

namespace {

// Takes the corners in any order. Both corners belong to the box, so a level line from (10, 20) to
// (50, 20) gets a height of 1 and is not mistaken for a null box.
QRect slBoxOf(const QList<QPoint>& points)
{
    if (points.isEmpty())
        return QRect();
    int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (const QPoint p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// The returned reference is the item just recorded, for the caller to fill in further. Adding to
// the font, pen or extra tables meanwhile is harmless, as those are separate lists.
CSheetLayout::Item& CSheetLayoutRecorder::add(CSheetLayout::Op op, QPoint a, QPoint b, bool boxed)
{
    CSheetLayout::Item item;
    item.op = op;
    item.a = a;
    item.b = b;
    if (boxed)
        item.box = slBoxOf({a, b});
    return m_layout.Record(std::move(item));
}

void CSheetLayoutRecorder::Save()
{
    add(CSheetLayout::Op::Save);
    // The font is stacked beside the measuring canvas's own Save, so that m_font falls back
    // together with it.
    m_savedFonts.append(m_font);
    m_measure.Save();
    ++m_measureSaves;
}

void CSheetLayoutRecorder::Restore()
{
    add(CSheetLayout::Op::Restore);
    if (!m_savedFonts.isEmpty())
        m_font = m_savedFonts.takeLast();
    // A Restore without a matching Save is recorded but not passed on, since it would use up the
    // Save made in the constructor.
    if (m_measureSaves > 0) {
        m_measure.Restore();
        --m_measureSaves;
    }
}

void CSheetLayoutRecorder::SetFont(const zor::canvas::Font& font)
{
    m_font = font;
    // The measuring canvas must follow every font change, or text extents and boxes would not fit
    // what is drawn later. Pens, brushes, colours and clips are only recorded, as they don't alter
    // a text's size.
    m_measure.SetFont(font);
    add(CSheetLayout::Op::Font).index = m_layout.FontIndex(font);
}

void CSheetLayoutRecorder::SetPen(const zor::canvas::Pen& pen)
{
    add(CSheetLayout::Op::Pen).index = m_layout.PenIndex(pen);
}

void CSheetLayoutRecorder::SetBrush(const zor::canvas::Brush& brush)
{
    add(CSheetLayout::Op::Brush).index = m_layout.BrushIndex(brush);
}

void CSheetLayoutRecorder::SetTextColour(zor::canvas::Colour colour)
{
    add(CSheetLayout::Op::TextColour).colour = colour;
}

void CSheetLayoutRecorder::ClipRect(int left, int top, int right, int bottom)
{
    add(CSheetLayout::Op::Clip, QPoint(left, top), QPoint(right, bottom));
}

QSize CSheetLayoutRecorder::TextExtent(const QString& text)
{
    return m_measure.TextExtent(text);
}

zor::canvas::TextMetrics CSheetLayoutRecorder::Metrics()
{
    return m_measure.Metrics();
}

void CSheetLayoutRecorder::Text(QPoint at, const QString& text, zor::canvas::TextAlign align)
{
    CSheetLayout::Item& i = add(CSheetLayout::Op::Text, at);
    i.text = text;
    i.align = align;
    // An empty text keeps its null box: it covers nothing and must not limit FreeUpTo.
    if (!text.isEmpty()) {
        const zor::canvas::Box b = m_measure.TextBox(at, text, align);
        i.box = slBoxOf({QPoint(b.left, b.top), QPoint(b.right, b.bottom)});
    }
}

void CSheetLayoutRecorder::Line(QPoint from, QPoint to)
{
    add(CSheetLayout::Op::Line, from, to, true);
}

void CSheetLayoutRecorder::Polyline(const QList<QPoint>& points)
{
    CSheetLayout::Item& i = add(CSheetLayout::Op::Polyline);
    i.box = slBoxOf(points);
    // The extra's fields are points, degrees, size and bitmap, in that order; each kind of item
    // fills those it needs.
    i.index = m_layout.AddExtra({points, 0, QSize(), {}});
}

void CSheetLayoutRecorder::Rectangle(int left, int top, int right, int bottom)
{
    add(CSheetLayout::Op::Rectangle, QPoint(left, top), QPoint(right, bottom), true);
}

void CSheetLayoutRecorder::Ellipse(int left, int top, int right, int bottom)
{
    add(CSheetLayout::Op::Ellipse, QPoint(left, top), QPoint(right, bottom), true);
}

void CSheetLayoutRecorder::Polygon(const QList<QPoint>& points)
{
    CSheetLayout::Item& i = add(CSheetLayout::Op::Polygon);
    i.box = slBoxOf(points);
    i.index = m_layout.AddExtra({points, 0, QSize(), {}});
}

void CSheetLayoutRecorder::Arc(int left, int top, int right, int bottom, int startAngle, int spanAngle)
{
    // Recorded without a box although the corners are known, so Paint replays it for every area
    // and FreeUpTo does not see it. The same holds for chords.
    CSheetLayout::Item& i = add(CSheetLayout::Op::Arc, QPoint(left, top), QPoint(right, bottom));
    i.start = startAngle;
    i.span = spanAngle;
}

void CSheetLayoutRecorder::Chord(int left, int top, int right, int bottom, int startAngle, int spanAngle)
{
    CSheetLayout::Item& i = add(CSheetLayout::Op::Chord, QPoint(left, top), QPoint(right, bottom));
    i.start = startAngle;
    i.span = spanAngle;
}

void CSheetLayoutRecorder::FillRect(int left, int top, int right, int bottom, zor::canvas::Colour colour)
{
    add(CSheetLayout::Op::Fill, QPoint(left, top), QPoint(right, bottom), true).colour = colour;
}

void CSheetLayoutRecorder::DrawBitmap(int left, int top, int right, int bottom, const zor::canvas::Bitmap& bitmap)
{
    add(CSheetLayout::Op::Bitmap, QPoint(left, top), QPoint(right, bottom)).index =
        m_layout.AddExtra({{}, 0, QSize(), bitmap});
}

void CSheetLayoutRecorder::TurnedText(QPoint at, const QString& text, zor::canvas::TextAlign align, double degrees)
{
    // Only the anchor, text and angle are kept, with no box for the turned text, so it is never
    // skipped.
    CSheetLayout::Item& i = add(CSheetLayout::Op::TurnedText, at);
    i.text = text;
    i.align = align;
    i.index = m_layout.AddExtra({{}, degrees, QSize(), {}});
}

void CSheetLayoutRecorder::TurnedBitmap(QPoint centre, QSize size, double degrees, const zor::canvas::Bitmap& bitmap)
{
    add(CSheetLayout::Op::TurnedBitmap, centre).index = m_layout.AddExtra({{}, degrees, size, bitmap});
}

}  // namespace zor::drawsheets
