#include "graphics/TextField.h"

#include "canvas/ReadableSizes.h"
#include "graphics/DocFormDef.h"
#include "graphics/RectangleObject.h"
#include "graphics/TextObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace graphics {

namespace {

// The readable size of names in form units (tenths of a point to 0.01 mm).
constexpr int kFieldFloor = (zor::canvas::kSmallestNameSize * 254 + 71) / 72;

const QChar kEllipsis(0x2026);

class FieldMeasure
{
public:
    FieldMeasure(zor::canvas::ICanvas& canvas, const TextFontDesc& desc, int height, int width)
        : m_canvas(canvas), m_desc(desc), m_height(height), m_width(width)
    {}

    // The font of the designed one at size (form units, positive).
    int Height(int size) const { return m_height < 0 ? -size : size; }
    int Width(int size) const
    {
        const int designed = std::abs(m_height);
        if (m_width == 0 || designed == 0)
            return 0;
        return std::max(1, int(std::lround(double(m_width) * size / designed)));
    }
    int Widest(const QStringList& lines, int size)
    {
        m_canvas.Save();
        m_canvas.SetFont(CTextObject::CanvasFontOf(m_desc, Height(size), Width(size)));
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, m_canvas.TextExtent(line).width());
        m_canvas.Restore();
        return widest;
    }

    // The largest size from the designed one down to floor at which lines
    // fit into field; 0 when none does.
    int Size(const QStringList& lines, int floor, int field)
    {
        int size = std::abs(m_height);
        while (size > 0) {
            const int widest = Widest(lines, size);
            if (widest <= field)
                return size;
            if (size <= floor)
                return 0;
            // Widths follow the size closely: straight to the estimate, at least one unit down.
            const int estimate = int(double(size) * field / std::max(1, widest));
            size = std::max(floor, std::min(size - 1, estimate));
        }
        return 0;
    }

private:
    zor::canvas::ICanvas& m_canvas;
    const TextFontDesc& m_desc;
    int m_height;
    int m_width;
};

// The two lines of text most even in width: broken at a space (dropped) or
// after a hyphen; empty when there is no such place.
QStringList fieldTwoLines(FieldMeasure& measure, const QString& text, int size)
{
    QStringList best;
    int bestWidth = 0;
    for (int i = 1; i + 1 < text.size(); ++i) {
        QStringList lines;
        if (text.at(i) == QLatin1Char(' '))
            lines = {text.left(i).trimmed(), text.mid(i + 1).trimmed()};
        else if (text.at(i) == QLatin1Char('-'))
            lines = {text.left(i + 1), text.mid(i + 1)};
        if (lines.isEmpty() || lines.at(0).isEmpty() || lines.at(1).isEmpty())
            continue;
        const int widest = measure.Widest(lines, size);
        if (best.isEmpty() || widest < bestWidth) {
            best = lines;
            bestWidth = widest;
        }
    }
    return best;
}

}  // namespace

TextFit FitTextToField(zor::canvas::ICanvas& canvas, const TextFontDesc& desc, int height, int width,
                       const QString& text, int fieldWidth)
{
    TextFit fit{height, width, {text}};
    const int designed = std::abs(height);
    if (fieldWidth <= 0 || designed == 0 || text.isEmpty())
        return fit;
    FieldMeasure measure(canvas, desc, height, width);
    const auto take = [&](int size, const QStringList& lines) {
        fit.height = measure.Height(size);
        fit.width = measure.Width(size);
        fit.lines = lines;
        return fit;
    };
    // One line, smaller down to two thirds of the size.
    const int readable = std::min(designed, kFieldFloor);
    const int oneLineFloor = std::min(designed, std::max(kFieldFloor, designed * 2 / 3));
    if (const int size = measure.Size({text}, oneLineFloor, fieldWidth))
        return take(size, {text});
    // Two lines (one when there is no place to break it), smaller down to the readable size.
    const QStringList two = fieldTwoLines(measure, text, designed);
    QStringList lines = two.isEmpty() ? QStringList{text} : two;
    if (const int size = measure.Size(lines, readable, fieldWidth))
        return take(size, lines);
    // At the readable size, each line too wide shortened.
    for (QString& line : lines) {
        if (measure.Widest({line}, readable) <= fieldWidth)
            continue;
        QString kept = line;
        while (!kept.isEmpty() && measure.Widest({kept + kEllipsis}, readable) > fieldWidth)
            kept.chop(1);
        while (kept.endsWith(QLatin1Char(' ')) || kept.endsWith(QLatin1Char('-')))
            kept.chop(1);
        line = kept + kEllipsis;
    }
    return take(readable, lines);
}

int TextFieldWidth(const CDocFormDef& form, QPoint centre)
{
    // The page is the outermost frame.
    int left = kTextFieldGap;
    int right = form.GetFormSize().width() - kTextFieldGap;
    for (int i = 0; i < form.GetSize(); ++i) {
        const auto* frame = dynamic_cast<const CRectangleObject*>(form.GetAt(i));
        if (!frame || frame->GetAngle() != 0)
            continue;
        const WinRect r = frame->GetRect();
        const int l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
        const int t = std::max(r.top, r.bottom), b = std::min(r.top, r.bottom);
        if (centre.x() <= l || centre.x() >= rr || centre.y() >= t || centre.y() <= b)
            continue;
        const int inset = std::abs(frame->GetFrameWidth()) / 2 + kTextFieldGap;
        left = std::max(left, l + inset);
        right = std::min(right, rr - inset);
    }
    const int half = std::min(centre.x() - left, right - centre.x());
    return half > 0 ? 2 * half : 0;
}

void LayoutTextFields(CDocFormDef& form)
{
    for (int i = 0; i < form.GetSize(); ++i)
        if (auto* text = dynamic_cast<CTextObject*>(form.GetAt(i)))
            text->SetFieldWidth(
                text->GetAngle() == 0 ? TextFieldWidth(form, QPoint(text->GetXCoord(), text->GetYCoord())) : 0);
}

}  // namespace graphics
