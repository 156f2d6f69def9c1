/*
 * Brings an amount with cents to a comma and two decimals.
 */
#include "foundation/util/FeeText.h"

#include <algorithm>

namespace zor {

QString FormatFee(const QString& amount)
{
    // "8,50" is as much a fee with cents as "8.50".
    const qsizetype separator = std::max(amount.lastIndexOf(u'.'), amount.lastIndexOf(u','));
    // Only the last separator counts: "1.234,5" becomes "1.234,50".
    if (separator < 0)
        return amount;
    QString decimals = amount.mid(separator + 1);
    if (decimals.isEmpty())
        decimals = QStringLiteral("00");
    else if (decimals.size() == 1)
        decimals += u'0';
    else
        decimals.truncate(2);
    return amount.left(separator) + u',' + decimals;
}

}  // namespace zor
