#include "foundation/document/VersionInfo.h"

#include "strings/StringUtil.h"

#include <climits>

namespace {

// The leading decimal number of a part, as the C library's atol reads it:
// white space, a sign, the digits; 0 when there are none. Clamped to int.
int leadingNumber(const QString& part)
{
    qsizetype i = 0;
    while (i < part.size() && part[i].isSpace())
        ++i;
    bool negative = false;
    if (i < part.size() && (part[i] == u'+' || part[i] == u'-')) {
        negative = part[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < part.size() && part[i] >= u'0' && part[i] <= u'9'; ++i) {
        value = value * 10 + (part[i].unicode() - u'0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

}  // namespace

VersionInfo VersionInfo::Parse(const QString& text, int tourneyKind)
{
    VersionInfo v;
    v.tourneyKind = tourneyKind;
    const QStringList parts = zor::TokenizeAll(text, QStringLiteral("."));
    int* numbers[] = {&v.major, &v.minor, &v.build, &v.revision};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        *numbers[i] = leadingNumber(parts.at(i));
    return v;
}
