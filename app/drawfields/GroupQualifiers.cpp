#include "drawfields/GroupQualifiers.h"

#include "drawfields/KoField.h"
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

}  // namespace

int CGroupQualifiers::GetSeedPosition(int k, int a)
{
    // Qualifiers of groups land in an elimination field by its own seed order.
    return CKoField::GetSeedPosition(k, a);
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
