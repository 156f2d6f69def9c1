#pragma once
// Checks a laid-out draw-sheet page as it was painted on a recording canvas
// whose text metrics follow the font as a printer's do (0.1 mm, y up): no two
// texts overlap, no text crosses a line, every text stays inside the printable
// area, and no name is shortened while the room it stands in would hold it at
// the smallest font a sheet allows.

#include "canvas/RecordingCanvas.h"
#include "drawsheets/SheetDrawing.h"

#include <QRect>
#include <QStringList>

#include <climits>
#include <cmath>

namespace sheetcheck {

using zor::canvas::Font;
using zor::canvas::Recorded;
using zor::canvas::Shape;
using zor::canvas::TextMetrics;

// A printer's text in 0.1 mm: a line 1.15 em high, letters about half an em
// wide (a little wider for bold).
class PaperCanvas : public zor::canvas::CRecordingCanvas
{
public:
    PaperCanvas() : CRecordingCanvas(0, 0) {}

    static double Em(const Font& f) { return f.tenthsOfPoint * 0.3528; }
    static TextMetrics MetricsOf(const Font& f)
    {
        TextMetrics m;
        m.height = int(std::ceil(Em(f) * 1.15));
        m.ascent = int(std::lround(Em(f) * 0.905));
        m.descent = m.height - m.ascent;
        m.averageWidth = int(std::lround(Em(f) * 0.53));
        return m;
    }
    static int WidthOf(const Font& f, const QString& text)
    {
        return int(std::ceil(text.size() * Em(f) * (f.weight >= 600 ? 0.58 : 0.53)));
    }
    QSize TextExtent(const QString& text) override
    {
        return QSize(WidthOf(CurrentFont(), text), MetricsOf(CurrentFont()).height);
    }
    TextMetrics Metrics() override { return MetricsOf(CurrentFont()); }
};

struct PlacedText
{
    QString text;
    QRect box;  // y down (page y negated)
    Font font;
};

struct Segment
{
    QPoint a, b;  // y down
};

inline QList<PlacedText> TextsOf(const zor::canvas::CRecordingCanvas& canvas)
{
    QList<PlacedText> texts;
    for (const Recorded& r : canvas.Of(Shape::Text)) {
        const QPoint corner = r.points.value(0);
        const int w = PaperCanvas::WidthOf(r.font, r.text);
        const int h = PaperCanvas::MetricsOf(r.font).height;
        texts.append({r.text, QRect(corner.x(), -corner.y(), w, h), r.font});
    }
    return texts;
}

inline QList<Segment> LinesOf(const zor::canvas::CRecordingCanvas& canvas)
{
    QList<Segment> lines;
    const auto flip = [](QPoint p) { return QPoint(p.x(), -p.y()); };
    for (const Recorded& r : canvas.All()) {
        if (r.shape == Shape::Line || r.shape == Shape::Polyline) {
            for (int i = 1; i < r.points.size(); ++i)
                lines.append({flip(r.points[i - 1]), flip(r.points[i])});
        } else if (r.shape == Shape::Rectangle) {
            const QPoint a = flip(r.points.value(0));
            const QPoint b = flip(r.points.value(1));
            lines.append({a, QPoint(b.x(), a.y())});
            lines.append({QPoint(b.x(), a.y()), b});
            lines.append({b, QPoint(a.x(), b.y())});
            lines.append({QPoint(a.x(), b.y()), a});
        }
    }
    return lines;
}

// Whether the segment (horizontal or vertical) runs through the inside of the box.
inline bool Crosses(const Segment& s, const QRect& box)
{
    const QRect inside = box.adjusted(1, 1, -1, -1);
    if (s.a.y() == s.b.y()) {
        const int y = s.a.y();
        return y > inside.top() && y < inside.bottom() && std::max(s.a.x(), s.b.x()) > inside.left() &&
               std::min(s.a.x(), s.b.x()) < inside.right();
    }
    if (s.a.x() == s.b.x()) {
        const int x = s.a.x();
        return x > inside.left() && x < inside.right() && std::max(s.a.y(), s.b.y()) > inside.top() &&
               std::min(s.a.y(), s.b.y()) < inside.bottom();
    }
    return false;
}

// The room a text starting at box.left() has to its right: up to the first
// vertical line beside it, or the end of the line it stands on.
inline int RoomOf(const QRect& box, const QList<Segment>& lines)
{
    int right = INT_MAX;
    for (const Segment& s : lines) {
        if (s.a.x() == s.b.x() && s.a.x() > box.left() && std::max(s.a.y(), s.b.y()) > box.top() &&
            std::min(s.a.y(), s.b.y()) < box.bottom())
            right = std::min(right, s.a.x());
        if (s.a.y() == s.b.y() && std::abs(s.a.y() - box.bottom()) <= 3 && std::min(s.a.x(), s.b.x()) <= box.left() &&
            std::max(s.a.x(), s.b.x()) > box.left())
            right = std::min(right, std::max(s.a.x(), s.b.x()));
    }
    return right == INT_MAX ? INT_MAX : right - box.left();
}

// What is wrong with the page; names are the full names the sheet holds,
// drawn in nameFont unless they had to be set smaller.
inline QStringList Problems(const zor::canvas::CRecordingCanvas& canvas, const QRect& printable,
                            const QStringList& names, const Font& nameFont)
{
    QStringList problems;
    const QList<PlacedText> texts = TextsOf(canvas);
    const QList<Segment> lines = LinesOf(canvas);
    for (int i = 0; i < texts.size(); ++i) {
        const PlacedText& t = texts[i];
        for (int j = i + 1; j < texts.size(); ++j)
            if (t.box.adjusted(1, 1, -1, -1).intersects(texts[j].box.adjusted(1, 1, -1, -1)))
                problems << QStringLiteral("overlap: \"%1\" / \"%2\"").arg(t.text, texts[j].text);
        for (const Segment& s : lines)
            if (Crosses(s, t.box)) {
                problems << QStringLiteral("crosses a line: \"%1\"").arg(t.text);
                break;
            }
        if (!printable.contains(t.box))
            problems << QStringLiteral("outside the printable area: \"%1\"").arg(t.text);
        if (!t.text.endsWith(QStringLiteral("...")))
            continue;
        const QString kept = t.text.chopped(3);
        for (const QString& name : names) {
            if (name.isEmpty() || name == t.text || !name.startsWith(kept))
                continue;
            const Font smallest = zor::drawsheets::CSheetDrawing::SmallestFont(nameFont);
            if (PaperCanvas::WidthOf(smallest, name) <= RoomOf(t.box, lines))
                problems << QStringLiteral("shortened with room: \"%1\" for \"%2\"").arg(t.text, name);
            break;
        }
    }
    return problems;
}

}  // namespace sheetcheck
