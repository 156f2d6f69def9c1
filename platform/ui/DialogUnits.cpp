/*
 * Converts dialog template measures into pixels and fonts, with MulDiv as the rounding rule
 * beneath them. A font from DialogFont can be measured by BaseUnits, whose result the conversion
 * functions then take for each coordinate. Dialog fonts and the substitutions registered with Qt
 * draw on the same face table.
 */
#include "ui/DialogUnits.h"

#include <QFontMetrics>
#include <QHash>

namespace zor {

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is formed in 64 bits, so two large ints cannot overflow before the division.
    const qint64 p = qint64(a) * b;
    // Integer division truncates, so half the divisor is added to the magnitude and the sign put
    // back last: 7 * 6 / 4 gives (42 + 2) / 4 = 11, and -7 gives -11.
    const qint64 half = qAbs(qint64(c)) / 2;
    const bool negative = (p < 0) != (c < 0);
    const qint64 q = (qAbs(p) + half) / qAbs(qint64(c));
    return int(negative ? -q : q);
}

namespace {
const QHash<QString, QString>& faceTable()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms shell dlg"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms shell dlg 2"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("microsoft sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("segoe ui"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("verdana"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("ms serif"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("calibri"), QStringLiteral("Carlito")},
    };
    return table;
}
}  // namespace

// Table keys must be lower case, as the lookup trims and lowers the name; an unlisted face comes
// back exactly as passed.
QString SubstituteFontFace(const QString& face)
{
    return faceTable().value(face.trimmed().toLower(), face);
}

void InstallFontSubstitutions()
{
    static const QHash<QString, QString> originals = {
        {QStringLiteral("MS Sans Serif"), QString()},  {QStringLiteral("MS Shell Dlg"), QString()},
        {QStringLiteral("MS Shell Dlg 2"), QString()}, {QStringLiteral("Microsoft Sans Serif"), QString()},
        {QStringLiteral("Tahoma"), QString()},         {QStringLiteral("Segoe UI"), QString()},
        {QStringLiteral("Verdana"), QString()},        {QStringLiteral("Arial"), QString()},
        {QStringLiteral("Arial Narrow"), QString()},   {QStringLiteral("Times New Roman"), QString()},
        {QStringLiteral("MS Serif"), QString()},       {QStringLiteral("Courier New"), QString()},
        {QStringLiteral("Calibri"), QString()},
    };
    // The map's empty values are not read: the twin comes from faceTable(), so a face added here
    // needs an entry there too.
    for (auto it = originals.begin(); it != originals.end(); ++it)
        QFont::insertSubstitution(it.key(), SubstituteFontFace(it.key()));
}

QFont DialogFont(int pointSize, const QString& face, int weight, bool italic)
{
    QFont font(SubstituteFontFace(face));
    // 8 points become 768 / 72 = 10.67, so 11 pixels.
    font.setPixelSize(MulDiv(pointSize, 96, 72));
    font.setWeight(QFont::Weight(weight <= 0 ? 400 : qBound(1, weight, 1000)));  // 0: the face's default
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

DialogBaseUnits BaseUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing the width of 52 letters by 26 gives twice the average, so adding 1 and halving
    // rounds it: 338 pixels give 13, then 7.
    return DialogBaseUnits{(width / 26 + 1) / 2, fm.height()};
}

int DialogUnitsToPixelsX(int x, DialogBaseUnits units)
{
    return MulDiv(x, units.x, 4);
}

int DialogUnitsToPixelsY(int y, DialogBaseUnits units)
{
    return MulDiv(y, units.y, 8);
}

// Edges can differ by a pixel from a direct conversion: with units.x = 6, x = 1 and width = 1 each
// round from 1.5 to 2, ending at 4, while 2 units give 3.
QRect MapDialogRect(const QRect& r, DialogBaseUnits units)
{
    return QRect(DialogUnitsToPixelsX(r.x(), units), DialogUnitsToPixelsY(r.y(), units),
                 DialogUnitsToPixelsX(r.width(), units), DialogUnitsToPixelsY(r.height(), units));
}

}  // namespace zor
