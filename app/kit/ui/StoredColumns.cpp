#include "kit/ui/StoredColumns.h"

#include "kit/ListViewTypes.h"

#include "foundation/sets/SeenRecord.h"
#include "foundation/sets/ZorSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/listview.h"

void CStoredColumns::SetStoredFields(QStringList (*fieldsOf)(int column))
{
    m_storedFields.clear();
    // A column is one bit of the changed columns' word.
    for (int c = 0; c < 32; ++c)
        if (QStringList fields = fieldsOf(c); !fields.isEmpty())
            m_storedFields.insert(c, std::move(fields));
}

std::optional<long> CStoredColumns::ChosenID(int column) const
{
    const auto it = m_chosen.constFind(column);
    return it == m_chosen.cend() ? std::nullopt : std::optional<long>(it.value());
}

bool CStoredColumns::RefuseNamesake(int column, const QString& typed, int namesakes) const
{
    if (namesakes < 2 || ChosenID(column) || typed == ShownText(column))
        return false;
    AfxMessageBox(zor::FormatString(IDS_LISTVIEW_NAMESAKES, typed), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

QString CStoredColumns::ShownText(int column) const
{
    if (!m_seenRow.IsBegun() || !m_columnsOf.IsShown(column))
        return QString();
    return m_seenRow.Shown().value(m_columnsOf.VisiblePos(column));
}

QStringList CStoredColumns::AllStoredFields() const
{
    QStringList all;
    for (int c = 0; c < m_columnsOf.Columns(); ++c)
        for (const QString& field : StoredFields(c))
            if (!all.contains(field))
                all << field;
    return all;
}

void CStoredColumns::KeepShownValues(CZorSet& set)
{
    const QStringList fields = AllStoredFields();
    if (fields.isEmpty() || set.IsEOF() || set.IsBOF())
        return;
    QHash<QString, COleVariant>& values = m_shownValues[set.m_ID];
    for (const QString& field : fields)
        values.insert(field, set.GetFieldValue(field));
}

std::optional<bool> CStoredColumns::StoredChanged(CZorSet& set, long id, int column) const
{
    const QStringList fields = StoredFields(column);
    const auto kept = m_shownValues.constFind(id);
    if (fields.isEmpty() || kept == m_shownValues.cend())
        return std::nullopt;
    for (const QString& field : fields) {
        const auto shown = kept->constFind(field);
        if (shown == kept->cend())
            return std::nullopt;
        if (!(set.GetFieldValue(field) == *shown))
            return true;
    }
    return false;
}

QStringList CStoredColumns::FieldsLeft(unsigned changedColumns) const
{
    QStringList written;
    for (int c = 0; c < m_columnsOf.Columns(); ++c)
        if (changedColumns & listview::ColumnBit(c))
            written << StoredFields(c);
    QStringList left;
    for (const QString& field : AllStoredFields())
        if (!written.contains(field))
            left << field;
    return left;
}
