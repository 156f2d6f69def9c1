/*
 * Converts number lists to and from text in which a semicolon ends each number.
 */
#include "foundation/sets/EncodedList.h"

#include <limits>

namespace zor {

QString EncodeNumberList(const QList<long>& numbers)
{
    QString text;
    for (const long n : numbers)
        text += QString::number(n) + u';';
    return text;
}

QList<long> DecodeNumberList(const QString& text)
{
    QList<long> numbers;
    qsizetype start = 0;
    // Only terminated numbers count: "12;7" gives {12}, while "12;;" gives {12, 0}.
    for (qsizetype end = text.indexOf(u';'); end >= 0; start = end + 1, end = text.indexOf(u';', start)) {
        qsizetype i = start;
        while (i < end && text[i].isSpace())
            ++i;
        bool negative = false;
        if (i < end && (text[i] == u'-' || text[i] == u'+'))
            negative = text[i++] == u'-';
        qint64 value = 0;
        for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            // Clamping after each digit keeps the 64-bit value from overflowing, however many
            // digits follow: 99999999999 reads as 2147483647.
            value = value * 10 + (text[i].unicode() - u'0');
            if (value > std::numeric_limits<qint32>::max())
                value = std::numeric_limits<qint32>::max();  // too long for an identifier
        }
        numbers.append(long(negative ? -value : value));
    }
    return numbers;
}

}  // namespace zor
