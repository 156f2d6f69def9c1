#include "drawfields/GroupQualifiers.h"

#include "drawfields/KoField.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/KoFieldSize.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/Program.h"
#include "runtime/SystemErrors.h"
#include "stringids/groupfield.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace {

// The program's order of qualifiers, shared by all its fields; empty until
// first read and again once freed.
struct GroupIndexTable
{
    static constexpr zor::ProgramState kState = zor::ProgramState::GroupQualifierOrder;
    QList<QList<int>> lines;
};

QList<QList<int>>& Table()
{
    return zor::CProgram::Current().Own<GroupIndexTable>().lines;
}

}  // namespace

int CGroupQualifiers::GetSeedPosition(int k, int a)
{
    // Qualifiers of groups land in an elimination field by its own seed order.
    return CKoField::GetSeedPosition(k, a);
}

namespace {

// The fallback order's own entry for the k-th qualifier; may lie outside
// the field or repeat an earlier one in small fields.
int rawFallback(int k, int n)
{
    const int h = n / 2;
    if (k < 4)
        return k == 0 ? 0 : k == 1 ? n - 1 : k == 2 ? h : h - 1;
    if (k < 8) {
        switch (k) {
        case 4: return h == 2 ? h + 1 : h - 2;
        case 5: return h + 1;
        case 6: return h + 2;
        default: return 1;
        }
    }
    if (k < 12) {
        switch (k) {
        case 8: return n - 2;
        case 9: return 2;
        case 10: return n - 3;
        default: return h - 3;
        }
    }
    // From 12 on in fours: h + m, m, n - m - 1, h - m - 1.
    const int m = k / 4;
    switch (k % 4) {
    case 0: return h + m;
    case 1: return m;
    case 2: return n - m - 1;
    default: return h - m - 1;
    }
}

// Positions of the qualifiers 0..k: each from its own order, or the lowest
// place still free when that one is outside the field or taken.
int firstFreeOrder(int k, int n, const std::function<int(int)>& ownPosition)
{
    if (k < 0 || k >= n)
        return -1;
    QList<bool> taken(n, false);
    int position = -1;
    for (int j = 0; j <= k; ++j) {
        position = ownPosition(j);
        if (position < 0 || position >= n || taken.at(position)) {
            position = 0;
            while (taken.at(position))
                ++position;
        }
        taken[position] = true;
    }
    return position;
}

}  // namespace

int CGroupQualifiers::GetQualifierPosition(int k, int n)
{
    if (k < 0 || n < 1 || k >= n)
        return -1;
    if (n == CKoFieldSize::GetKoFieldSize(n))
        return firstFreeOrder(k, n, [n](int j) { return GetSeedPosition(j, n); });
    if (Table().isEmpty() && !ReadGroupIndices())
        return GetFallbackQualifierPosition(k, n);
    const QList<int> line = Table().size() >= n ? Table().at(n - 1) : QList<int>();
    return firstFreeOrder(k, n, [&line, n](int j) { return j < line.size() ? line.at(j) : rawFallback(j, n); });
}

void CGroupQualifiers::FreeGroupIndices()
{
    Table().clear();
}

int CGroupQualifiers::GetFallbackQualifierPosition(int k, int n)
{
    return firstFreeOrder(k, n, [n](int j) { return rawFallback(j, n); });
}

bool CGroupQualifiers::ReadGroupIndices()
{
    CRegistry registry;
    QString path;
    if (!registry.RegGetString(QStringLiteral("GroupIndices"), path) || path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        DisplayLastError(zor::FileOpenErrorCode(path));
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
    for (const QString& line : std::as_const(lines)) {
        // Each number less one; what is no number reads as 0. A place outside the field
        // is harmless: the qualifier then takes the lowest free place.
        QList<int> positions;
        QSet<int> seen;
        for (const QString& field : line.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int value = field.trimmed().toInt();
            if (seen.contains(value)) {
                // The lines completed before stay in the table.
                AfxMessageBox(zor::LoadString(IDS_GROUPINDICES_INCONSISTENT), MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            seen.insert(value);
            positions.append(value - 1);
        }
        table.append(positions);
    }
    return true;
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
