#include "drawfields/GroupQualifiers.h"

#include "foundation/util/Registry.h"
#include "matchadmin/KoFieldSize.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "StringIds.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

namespace {

// Shared by all fields of the program; empty until first read.
QList<QList<int>>& Table()
{
    static QList<QList<int>> table;
    return table;
}

// Fractions of the bracket size a, eight seeds a row: {numerator, denominator, minus one}.
struct SeedFrac
{
    int num;
    int den;
    int minus;
};

constexpr SeedFrac kSeeds[64] = {
    {0, 1, 0},   {1, 1, 1},   {1, 2, 0},   {1, 2, 1},   {1, 4, 0},   {3, 4, 1},   {3, 4, 0},   {1, 4, 1},
    {1, 8, 0},   {7, 8, 1},   {5, 8, 0},   {3, 8, 1},   {3, 8, 0},   {5, 8, 1},   {7, 8, 0},   {1, 8, 1},
    {7, 16, 1},  {9, 16, 0},  {15, 16, 1}, {1, 16, 0},  {5, 16, 0},  {11, 16, 1}, {13, 16, 0}, {3, 16, 1},
    {5, 16, 1},  {11, 16, 0}, {13, 16, 1}, {3, 16, 0},  {7, 16, 0},  {9, 16, 1},  {15, 16, 0}, {1, 16, 1},
    {9, 32, 0},  {23, 32, 1}, {25, 32, 0}, {7, 32, 1},  {5, 32, 0},  {27, 32, 1}, {31, 32, 1}, {1, 32, 0},
    {15, 32, 1}, {19, 32, 1}, {17, 32, 0}, {13, 32, 0}, {11, 32, 1}, {21, 32, 0}, {29, 32, 0}, {3, 32, 1},
    {9, 32, 1},  {23, 32, 0}, {25, 32, 1}, {7, 32, 0},  {13, 32, 1}, {19, 32, 0}, {29, 32, 1}, {3, 32, 0},
    {11, 32, 0}, {21, 32, 1}, {27, 32, 0}, {5, 32, 1},  {15, 32, 0}, {17, 32, 1}, {31, 32, 0}, {1, 32, 1},
};

}  // namespace

int CGroupQualifiers::GetSeedPosition(int k, int a)
{
    if (k < 0 || k > 63)
        return -1;
    const SeedFrac& f = kSeeds[k];
    return f.num * a / f.den - f.minus;
}

int CGroupQualifiers::GetQualifierPosition(int k, int n)
{
    if (k < 0 || n < 1)
        return -1;
    if (n == CKoFieldSize::GetKoFieldSize(n))
        return GetSeedPosition(k, n);
    if (Table().isEmpty())
        ReadGroupIndices();
    const QList<QList<int>>& table = Table();
    if (table.size() >= n && table.at(n - 1).size() > k)
        return table.at(n - 1).at(k);
    return GetFallbackQualifierPosition(k, n);
}

int CGroupQualifiers::GetFallbackQualifierPosition(int k, int n)
{
    const int h = n / 2;
    switch (k) {
    case 0: return 0;
    case 1: return n - 1;
    case 2: return h;
    case 3: return h - 1;
    case 4: return h == 2 ? h + 1 : h - 2;
    case 5: return h + 1;
    case 6: return h + 2;
    case 7: return 1;
    case 8: return n - 2;
    case 9: return 2;
    case 10: return n - 3;
    case 11: return h - 3;
    case 12: return h + 3;
    case 13: return 3;
    case 14: return n - 4;
    case 15: return h - 4;
    case 16: return h + 4;
    case 17: return 4;
    case 18: return n - 5;
    case 19: return h - 5;
    case 20: return h + 5;
    case 21: return 5;
    case 22: return n - 6;
    case 23: return h - 6;
    case 24: return h + 6;
    case 25: return 6;
    case 26: return n - 7;
    case 27: return h - 7;
    case 28: return h + 7;
    case 29: return 7;
    case 30: return n - 8;
    case 31: return h - 8;
    default: return -1;
    }
}

bool CGroupQualifiers::ReadGroupIndices()
{
    CRegistry registry;
    QString path;
    if (!registry.RegGetString(QStringLiteral("GroupIndices"), path) || path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        AfxMessageBox(zor::FormatString(IDS_GROUPINDICES_UNREADABLE, path, file.errorString()));
        return false;
    }
    return ParseGroupIndices(QString::fromUtf8(file.readAll()));
}

bool CGroupQualifiers::ParseGroupIndices(const QString& text)
{
    QList<QList<int>>& table = Table();
    table.clear();
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the line break ending the last line
    for (const QString& line : lines) {
        QList<int> positions;
        QSet<int> seen;
        for (const QString& field : line.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int value = field.trimmed().toInt();
            if (seen.contains(value)) {
                AfxMessageBox(IDS_GROUPINDICES_INCONSISTENT);
                return false;
            }
            seen.insert(value);
            positions.append(value - 1);
        }
        table.append(positions);
    }
    return true;
}

void CGroupQualifiers::FreeGroupIndices()
{
    Table().clear();
}

const QList<QList<int>>& CGroupQualifiers::GroupIndices()
{
    return Table();
}

void CGroupQualifiers::GetRankListOrder(int count, bool rankListMode, QList<int>& order)
{
    for (int j = 0; j < count; ++j) {
        if (!rankListMode)
            order.append(j + 1);
        else
            order.append(j % 2 == 1 ? count - j / 2 : j / 2 + 1);
    }
}

int CGroupQualifiers::GetRankListGroupIndex(int i, int k, bool rankListMode)
{
    if (!rankListMode)
        return GetQualifierPosition(i, k);
    return i % 2 == 1 ? i / 2 + (k + 1) / 2 : i / 2;
}
