/*
 * Converts between row heights in pixels and shares of the usable height, and keeps the shares in
 * the registry as text. Load and Remember write into a list that already has one entry per row and
 * never lengthen it, so the caller sizes it first, for instance with Initial. The shares are not
 * forced to add up to 1.
 */
#include "shell/PaneShares.h"

#include "foundation/util/Registry.h"

#include <QRegularExpression>

QList<double> CPaneShares::Initial(int count)
{
    QList<double> shares;
    for (int i = 0; i < count; ++i)
        shares.append(1.0 / count);
    return shares;
}

double CPaneShares::Parse(const QString& text)
{
    // Like the C run time's conversion in the C locale: "0.25x" is 0.25, "abc" is 0.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

QString CPaneShares::Format(double share)
{
    return QString::asprintf("%.6f", share);
}

QString CPaneShares::ValueName(int row)
{
    return QStringLiteral("SplitterRowHeight[%1]").arg(row);
}

QList<int> CPaneShares::RowHeights(int clientHeight, const QList<double>& shares)
{
    // A client height of 418 leaves 400, so a share of 0.25 gives 100 pixels.
    const int usable = qMax(0, clientHeight - kReservedHeight);
    QList<int> heights;
    for (double share : shares)
        heights.append(qMax(0, int(usable * share + 0.5)));
    return heights;
}

bool CPaneShares::Remember(const QList<int>& heights, int clientHeight, QList<double>& shares)
{
    const int usable = clientHeight - kReservedHeight;
    // Dividing by 0 or a negative height would spoil the shares.
    if (usable <= 0)
        return false;
    for (int i = 0; i < heights.size() && i < shares.size(); ++i)
        shares[i] = double(heights.at(i)) / usable;
    return true;
}

void CPaneShares::Load(const QString& section, QList<double>& shares)
{
    CRegistry reg;
    for (int i = 0; i < shares.size(); ++i) {
        const QString text = reg.GetProfileString(section, ValueName(i));
        // Parsing an empty text would give 0 and collapse the row.
        if (!text.isEmpty())
            shares[i] = Parse(text);
    }
}

void CPaneShares::Save(const QString& section, const QList<double>& shares)
{
    CRegistry reg;
    for (int i = 0; i < shares.size(); ++i)
        reg.WriteProfileString(section, ValueName(i), Format(shares.at(i)));
}
