/*
 * Holds one record's values in field-index order and writes them back, as a whole new record or as
 * the play settings alone. Copy fills the values that the other methods use. Both ways of writing
 * go by position, so source and target need the same field order.
 */
#include "competitions/RecordCopy.h"

#include "dao/DaoRecordset.h"

#include <stdexcept>

void CRecordCopy::Copy(int kind, CDaoRecordset* set)
{
    m_kind = kind;
    // A null set still changes the kind, while earlier values stay.
    if (!set)
        return;
    const int count = set->GetFieldCount();
    if (m_values.isEmpty()) {
        for (int i = 0; i < count; ++i)
            m_values << set->GetFieldValue(i);
    } else if (m_values.size() == count) {
        for (int i = 0; i < count; ++i)
            m_values[i] = set->GetFieldValue(i);
    }
}

void CRecordCopy::AddNew(CDaoRecordset* set)
{
    set->AddNew();
    // An empty copy skips this loop, yet the record is still added.
    for (int i = 0; i < m_values.size(); ++i) {
        if (m_values[i].IsNullOrEmpty())
            set->SetFieldValueNull(i);
        else
            set->SetFieldValue(i, m_values[i]);
    }
    set->Update();
}

const QList<const char*>& CRecordCopy::GameSettingFields()
{
    static const QList<const char*> fields{
        "PlayMode",      "WinSets",           "NextPlayMode",    "NextWinSets",      "TakeOverResults",
        "LooserRounds",  "Match3rdRank",      "MatchesForRanks", "NextMatch3rdRank", "NextMatchesForRanks",
        "DevWinSetsCnt", "DevWinSetsFromRnd", "TeamPlaySystem"};
    return fields;
}

void CRecordCopy::PasteGameSettings(CDaoRecordset* set)
{
    if (m_values.isEmpty() || !set)
        return;
    set->Edit();
    const int count = set->GetFieldCount();
    for (const char* field : GameSettingFields()) {
        const QString name = QString::fromLatin1(field);
        // The index found by name in the target also picks the stored value; the second bound
        // guards against a copy with fewer values than the set has fields.
        for (int i = 0; i < count && i < m_values.size(); ++i) {
            CDaoFieldInfo info;
            set->GetFieldInfo(i, info);
            if (info.m_strName.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (m_values[i].IsNullOrEmpty())
                set->SetFieldValueNull(name);
            else
                set->SetFieldValue(name, m_values[i]);
            break;
        }
    }
    set->Update();
}

long CRecordCopy::GetFirstValue() const
{
    if (m_values.isEmpty())
        throw std::invalid_argument("empty record copy");
    // Index 0 is the identifier only while the record set lists that field first.
    return m_values.first().ToLong();
}
