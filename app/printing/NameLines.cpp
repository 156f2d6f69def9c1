/*
 * Breaks a text into lines by trying separators from the strongest to the weakest. nlParts cuts
 * the text at one level of separator, and nlBreak fills lines greedily with the parts, calling
 * itself one level deeper for a part too wide for a line. An empty list means that the text cannot
 * be broken to the width, and BreakingSize uses that answer to test font sizes.
 */
#include "printing/NameLines.h"

namespace zor::printing {

namespace {

// The parts of text at one level of breaks, each with its separator, so that they join to the text.
QStringList nlParts(const QString& text, int level)
{
    QStringList parts;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype end = -1;  // where the part ends (exclusive)
        switch (level) {
        case 0:
            if (text.mid(i, 3) == QStringLiteral(" / "))
                end = i + 3;
            break;
        case 1:
            // From the second character on, so that a leading space does not become a part of its
            // own.
            if (i > 0 && text.mid(i, 2) == QStringLiteral(" ("))
                end = i + 1;  // the clubs begin the next part
            break;
        case 2:
            if (text.mid(i, 2) == QStringLiteral(", "))
                end = i + 2;
            break;
        default:
            if (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('-'))
                end = i + 1;
            break;
        }
        // A separator at the very end of the text starts no new part, so no empty part arises.
        if (end > from && end < text.size()) {
            parts << text.mid(from, end - from);
            from = end;
            i = end - 1;
        }
    }
    parts << text.mid(from);
    return parts;
}

// With room for six equally wide characters, "Ab, Cd / Ef, Gh" splits at the slash; "Ab, Cd /" is
// still too wide and splits at the comma, giving "Ab,", "Cd /" and "Ef, Gh".
QStringList nlBreak(zor::canvas::ICanvas& canvas, const QString& text, int width, int level)
{
    if (canvas.TextWidth(text.trimmed()) <= width)
        return {text.trimmed()};
    if (level > 3)
        return {};
    const QStringList parts = nlParts(text, level);
    if (parts.size() < 2)
        return nlBreak(canvas, text, width, level + 1);
    QStringList lines;
    QString line;
    for (const QString& part : parts) {
        if (!line.isEmpty() && canvas.TextWidth((line + part).trimmed()) <= width) {
            line += part;
            continue;
        }
        if (!line.isEmpty())
            lines << line.trimmed();
        line.clear();
        if (canvas.TextWidth(part.trimmed()) <= width) {
            line = part;
            continue;
        }
        const QStringList broken = nlBreak(canvas, part, width, level + 1);
        // One part that cannot be broken makes the whole text fail; the lines gathered so far are
        // dropped.
        if (broken.isEmpty())
            return {};
        lines << broken.mid(0, broken.size() - 1);
        // The last line of the broken part may take the next part beside it.
        line = broken.last() + (part.endsWith(QLatin1Char(' ')) ? QStringLiteral(" ") : QString());
    }
    if (!line.trimmed().isEmpty())
        lines << line.trimmed();
    return lines;
}

}  // namespace

QStringList BreakIntoLines(zor::canvas::ICanvas& canvas, const QString& text, int width)
{
    // A blank text gives one empty line, as an empty list would be read as not fitting.
    if (text.trimmed().isEmpty())
        return {QString()};
    return nlBreak(canvas, text, width, 0);
}

int BreakingSize(zor::canvas::ICanvas& canvas, const QStringList& texts, int width, int tenths, int floor, bool bold)
{
    for (int size = tenths; size > floor; size -= 5) {
        canvas.SetFont(size, bold);
        bool fits = true;
        for (const QString& t : texts)
            fits = fits && !BreakIntoLines(canvas, t, width).isEmpty();
        if (fits)
            return size;
    }
    // This size was not tried and the canvas still has an earlier font, so the caller must set the
    // font itself.
    return floor;
}

}  // namespace zor::printing
