/*
 * Checks the integer dialog's text, first character by character, then as a number against the
 * range.
 */
#include "kit/ValueRequests.h"

namespace zor::shell {

bool AcceptIntegerText(const QString& text, int min, int max, int* value)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    qlonglong number = 0;
    if (!text.isEmpty()) {
        bool ok = false;
        number = text.toLongLong(&ok);
        if (!ok)  // more digits than a number holds
            return false;
    }
    // Compared while still 64 bits wide, so the narrowing to int below cannot lose digits.
    if (number < min || number > max)
        return false;
    if (value)
        *value = int(number);
    return true;
}

}  // namespace zor::shell
