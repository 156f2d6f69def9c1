/*
 * Cuts ordinary and no-break spaces off both ends; tabs and inner blanks stay, and blanks alone
 * give an empty text.
 */
#include "clubs/ListRowsSort.h"

namespace zor::clubs {

QString TrimListBlanks(const QString& text)
{
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x00A0); };
    qsizetype begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace zor::clubs
