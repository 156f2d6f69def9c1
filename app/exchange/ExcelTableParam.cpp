/*
 * Keeps a table's column layout in the user's profile, one section per table. Load sets built-in
 * columns first and then lets stored values replace them, so a missing entry falls back to its
 * default. Save writes the same keys back.
 */
#include "ExcelTableParam.h"

#include "foundation/util/Registry.h"

#include <algorithm>

namespace {

QString tableName(const QString& table)
{
    return table.isEmpty() ? QStringLiteral("Participants") : table;
}

}  // namespace

QString CExcelTableParam::section(const QString& table)
{
    return QStringLiteral("ExcelImportExport\\") + tableName(table);
}

int CExcelTableParam::SlotCount(const QString& table)
{
    const QString name = tableName(table);
    if (name == QLatin1String("Participants"))
        return 8;
    if (name == QLatin1String("Clubs"))
        return 5;
    if (name == QLatin1String("Teams"))
        return 4;
    return 0;
}

int CExcelTableParam::Load(const QString& table)
{
    const QString name = tableName(table);
    // Slots without a default stay at -1, meaning unused: for Participants these are 1, 3, 6 and 7
    // until the profile assigns them.
    m_nColumns.fill(-1);
    if (name == QLatin1String("Participants")) {
        m_nColumns[0] = 0;
        m_nColumns[2] = 1;
        m_nColumns[4] = 2;
        m_nColumns[5] = 3;
    } else if (name == QLatin1String("Clubs")) {
        m_nColumns[0] = 1;
        m_nColumns[1] = 0;
        m_nColumns[2] = 2;
        m_nColumns[3] = 3;
        m_nColumns[4] = 4;
    } else if (name == QLatin1String("Teams")) {
        for (int i = 0; i < 4; ++i)
            m_nColumns[i] = i;
    }
    const int slotCount = SlotCount(name);
    CRegistry reg;
    const QString profileKey = section(name);
    // The current member is the fallback here, so first row and separator, unlike the columns, are
    // not reset when an object is loaded again.
    m_nFirstRow = int(reg.GetProfileInt(profileKey, QStringLiteral("FirstRow"), m_nFirstRow));
    m_strSeparator = reg.GetProfileString(profileKey, QStringLiteral("Separator"), m_strSeparator);
    for (int i = 0; i < slotCount; ++i)
        m_nColumns[i] = int(reg.GetProfileInt(profileKey, QStringLiteral("Column[%1]").arg(i), m_nColumns[i]));
    return slotCount;
}

void CExcelTableParam::Save(const QString& table) const
{
    CRegistry reg;
    const QString profileKey = section(table);
    reg.WriteProfileInt(profileKey, QStringLiteral("FirstRow"), m_nFirstRow);
    reg.WriteProfileString(profileKey, QStringLiteral("Separator"), m_strSeparator);
    // Clubs and Teams also get entries for their surplus slots; Load stops at SlotCount and
    // ignores them.
    for (int i = 0; i < kSlots; ++i)
        reg.WriteProfileInt(profileKey, QStringLiteral("Column[%1]").arg(i), m_nColumns[i]);
}

int CExcelTableParam::GetColumnCount() const
{
    // Columns count from 0: the Participants defaults reach column 3, giving 4, and all slots at
    // -1 give 0.
    return *std::max_element(m_nColumns.begin(), m_nColumns.end()) + 1;
}
