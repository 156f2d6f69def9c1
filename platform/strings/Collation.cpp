#include "strings/Collation.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <type_traits>

namespace zor {

namespace {
QCollator makeCollator(Qt::CaseSensitivity cs)
{
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(cs);
    c.setNumericMode(false);
    c.setIgnorePunctuation(false);
    return c;
}

int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Primary weight order of ASCII digits and letters under the German collator
// (digits before letters, case ignored); -1 for anything else.
int asciiPrimary(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'z')
        return 10 + (c - u'a');
    if (c >= u'A' && c <= u'Z')
        return 10 + (c - u'A');
    return -1;
}

// Most comparisons (index look-ups, sorting names) are decided by the first
// differing character being another letter or digit: a primary difference
// that nothing after it can change. Answered here without the collator, only
// when the equal part before it is plain Latin text (below U+0300), where the
// German rules have no contractions that could join it with the differing
// character. Works on UTF-16 units and on UTF-8 bytes alike: an ASCII byte is
// always a whole character, and lead bytes from 0xCC on start U+0300 and up.
// 2 = not decided.
template <class Unit> int quickCompare(const Unit* a, qsizetype na, const Unit* b, qsizetype nb, unsigned stopAt)
{
    const qsizetype n = std::min(na, nb);
    qsizetype i = 0;
    for (; i < n; ++i) {
        const unsigned ca = static_cast<std::make_unsigned_t<Unit>>(a[i]);
        if (ca != static_cast<std::make_unsigned_t<Unit>>(b[i]))
            break;
        if (ca >= stopAt)
            return 2;
    }
    if (i == na && i == nb)
        return 0;
    auto primary = [](unsigned c) { return c < 0x80 ? asciiPrimary(char16_t(c)) : -1; };
    const int pa = i < na ? primary(static_cast<std::make_unsigned_t<Unit>>(a[i])) : -2;
    const int pb = i < nb ? primary(static_cast<std::make_unsigned_t<Unit>>(b[i])) : -2;
    if (pa == -1 || pb == -1 || pa == pb)
        return 2;
    // -2: that side ended, and the other goes on with a letter or digit.
    return pa < pb ? -1 : 1;
}

int quickCompare(QStringView a, QStringView b)
{
    return quickCompare(a.utf16(), a.size(), b.utf16(), b.size(), 0x0300);
}

const QCollator& collator(Qt::CaseSensitivity cs)
{
    thread_local const QCollator sensitive = makeCollator(Qt::CaseSensitive);
    thread_local const QCollator insensitive = makeCollator(Qt::CaseInsensitive);
    return cs == Qt::CaseSensitive ? sensitive : insensitive;
}
}  // namespace

int QuickCollateUtf8(const char* a, int na, const char* b, int nb)
{
    return quickCompare(a, na, b, nb, 0xCC);
}

namespace detail {
int CollateByCollator(QStringView a, QStringView b, Qt::CaseSensitivity cs)
{
    return sign(collator(cs).compare(a, b));
}
}  // namespace detail

int Collate(QStringView a, QStringView b)
{
    const int q = quickCompare(a, b);
    return q != 2 ? q : detail::CollateByCollator(a, b, Qt::CaseSensitive);
}

int CollateNoCase(QStringView a, QStringView b)
{
    const int q = quickCompare(a, b);
    return q != 2 ? q : detail::CollateByCollator(a, b, Qt::CaseInsensitive);
}

}  // namespace zor
