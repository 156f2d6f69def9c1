/*
 * Remembers, per record ID, the field values a list row was made from, so that a store can tell
 * which columns differ in the record now. SetStoredFields names the fields, KeepShownValues saves
 * their values in the order of one shared field list, and StoredChanged compares them with the
 * set's current record. That list belongs to a column count; when the count changes, the kept
 * values are dropped. The remaining methods settle which record a reference cell means, from the
 * user's choice, the typed text and the text shown before editing.
 */
#include "kit/ui/StoredColumns.h"

#include "kit/ListViewTypes.h"
#include "kit/ui/EditedRow.h"

#include "foundation/sets/ZorSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/listview.h"

void CStoredColumns::SetStoredFields(QStringList (*fieldsOf)(int column))
{
    m_storedFields.clear();
    // No real column count is -1, so the next keep rebuilds the field list and drops the old
    // values; until then StoredChanged gives no answer.
    m_keptFieldsColumns = -1;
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
    // A single match is unambiguous, a chosen entry already has its ID, and unchanged text is no
    // new decision.
    if (namesakes < 2 || ChosenID(column) || typed == ShownText(column))
        return false;
    AfxMessageBox(zor::FormatString(IDS_LISTVIEW_NAMESAKES, typed), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

QList<CListRecordWriter::Reference> CStoredColumns::References(const std::function<QString(int)>& titleOf,
                                                               const std::function<QString(int)>& textOf) const
{
    QList<CListRecordWriter::Reference> references;
    for (const ReferenceColumn& ref : m_references) {
        // A hidden column has no cell text to read, so its name stays empty and nameOf goes along
        // for the record's name.
        const QString name = m_columnsOf.IsShown(ref.column) ? textOf(ref.column).trimmed() : QString();
        references << CListRecordWriter::Reference{ref.field, ref.table, titleOf(ref.column), name, ref.nameOf};
    }
    return references;
}

bool CStoredColumns::TypedReference(const std::function<QString(int)>& editorText, bool newRow) const
{
    for (const ReferenceColumn& ref : m_references) {
        if (!m_columnsOf.IsShown(ref.column) || ChosenID(ref.column))
            continue;
        const QString text = editorText(ref.column).trimmed();
        // Both sides are trimmed, so added blanks alone do not count as a typed name; in a new row
        // any non-empty text does.
        if (!text.isEmpty() && (newRow || text != ShownText(ref.column).trimmed()))
            return true;
    }
    return false;
}

QString CStoredColumns::ShownText(int column) const
{
    if (!m_editedRow.IsBegun() || !m_columnsOf.IsShown(column))
        return QString();
    // The seen texts are stored by visible position, so the logical column is translated first.
    return m_editedRow.Seen().Shown().value(m_columnsOf.VisiblePos(column));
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
    // The set must stand on a record; at either end there are no values to keep.
    if (!prepareKeptFields() || set.IsEOF() || set.IsBOF())
        return;
    if (!m_inKeptFill) {
        KeepShownValues(set.m_ID, [&set](const QString& field) { return set.GetFieldValue(field); });
        return;
    }
    // The first row of a fill looks up the column indexes, later rows reuse them; another set or a
    // changed field count forces a new lookup.
    if (m_keptColumnsOf != &set || m_keptColumns.size() != size_t(m_keptFields.size())) {
        m_keptColumns.clear();
        CDaoFieldInfo info;
        for (const QString& field : std::as_const(m_keptFields)) {
            set.GetFieldInfo(field, info);
            // The ordinal counts from 1, the index passed to GetFieldValue from 0.
            m_keptColumns.push_back(info.m_nOrdinalPosition - 1);
        }
        m_keptColumnsOf = &set;
    }
    QList<COleVariant>& values = m_shownValues[set.m_ID];
    // A record kept again replaces its values; appending to the old ones would shift every field's
    // place.
    values.clear();
    values.reserve(m_keptFields.size());
    for (int column : m_keptColumns)
        values.append(set.GetFieldValue(column));
}

bool CStoredColumns::prepareKeptFields()
{
    if (m_keptFieldsColumns != m_columnsOf.Columns()) {
        // Values kept under another field list would be read at the wrong places.
        m_shownValues.clear();
        m_keptFields = AllStoredFields();
        m_keptFieldsColumns = m_columnsOf.Columns();
        m_keptColumnsOf = nullptr;
    }
    return !m_keptFields.isEmpty();
}

void CStoredColumns::KeepShownValues(long id, const std::function<COleVariant(const QString& field)>& valueOf)
{
    if (!prepareKeptFields())
        return;
    QList<COleVariant>& values = m_shownValues[id];
    values.clear();
    values.reserve(m_keptFields.size());
    for (const QString& field : std::as_const(m_keptFields))
        values.append(valueOf(field));
}

std::optional<bool> CStoredColumns::StoredChanged(CZorSet& set, long id, int column) const
{
    const QStringList fields = StoredFields(column);
    const auto kept = m_shownValues.constFind(id);
    // No answer is different from unchanged: the caller has nothing to compare for this column.
    if (fields.isEmpty() || kept == m_shownValues.cend() || m_keptFieldsColumns != m_columnsOf.Columns())
        return std::nullopt;
    for (const QString& field : fields) {
        const qsizetype at = m_keptFields.indexOf(field);
        if (at < 0 || at >= kept->size())
            return std::nullopt;
        // One differing field is enough to call the column changed.
        if (!(set.GetFieldValue(field) == kept->at(at)))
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
    // A field shared with a changed column counts as written. If column 0 stores A and B, column 1
    // stores B and C, and column 1 changed, A alone is left.
    for (const QString& field : AllStoredFields())
        if (!written.contains(field))
            left << field;
    return left;
}
