#include "strings/Collation.h"

#include <QCollator>
#include <QLocale>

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

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
}  // namespace

int Collate(QStringView a, QStringView b)
{
    thread_local const QCollator c = makeCollator(Qt::CaseSensitive);
    return sign(c.compare(a, b));
}

int CollateNoCase(QStringView a, QStringView b)
{
    thread_local const QCollator c = makeCollator(Qt::CaseInsensitive);
    return sign(c.compare(a, b));
}

}  // namespace zor
