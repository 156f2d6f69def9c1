/*
 * Compares three versions of a record's texts by field index: as shown at the start, as edited,
 * and as stored now. Begin keeps the first; Refusal and Merged get the other two from the caller,
 * and both leave the kept state unchanged. Refusal has to come before Merged, because Merged
 * prefers the user's text without looking for conflicts.
 */
#include "foundation/sets/SeenRecord.h"

#include "port/StringTable.h"
#include "stringids/listview.h"
#include "stringids/meanwhile.h"

void CSeenRecord::Begin(const QStringList& titles, const QStringList& shown, const QList<bool>& checkBoxes)
{
    m_titles = titles;
    m_shown = shown;
    m_checkBoxes = checkBoxes;
    m_begun = true;
}

void CSeenRecord::Clear()
{
    m_titles.clear();
    m_shown.clear();
    m_checkBoxes.clear();
    m_begun = false;
}

QList<int> CSeenRecord::Changed(const QStringList& edited) const
{
    QList<int> changed;
    // A field beyond the shown ones counts as changed, so before Begin all edited fields do.
    for (int i = 0; i < edited.size(); ++i)
        if (i >= m_shown.size() || edited.at(i) != m_shown.at(i))
            changed << i;
    return changed;
}

QString CSeenRecord::Refusal(const QStringList& edited, const QStringList& now,
                             const std::function<std::optional<bool>(int)>& changedMeanwhile) const
{
    QStringList stored;
    for (int i : Changed(edited)) {
        // Without both a shown and a stored text there is nothing to compare, so the field cannot
        // cause a refusal.
        if (i >= now.size() || i >= m_shown.size())
            continue;
        // The same text typed on both computers is no conflict.
        const std::optional<bool> byValues = changedMeanwhile ? changedMeanwhile(i) : std::nullopt;
        // With "A" shown and "B" edited, a stored "C" is a conflict, while a stored "A" or "B" is
        // not.
        const bool changed = byValues ? *byValues : now.at(i) != m_shown.at(i);
        if (!changed || now.at(i) == edited.at(i))
            continue;
        const QString title = m_titles.value(i);
        // value() yields false past the end, so without a check box list all fields are treated as
        // text.
        if (m_checkBoxes.value(i))
            stored << zor::FormatString(
                now.at(i) == QLatin1String("1") ? IDS_LISTVIEW_FIELD_CHECKED : IDS_LISTVIEW_FIELD_UNCHECKED, title);
        else
            stored << (now.at(i).isEmpty() ? zor::FormatString(IDS_MW_FIELD_EMPTY, title)
                                           : zor::FormatString(IDS_MW_FIELD_STORED, title, now.at(i)));
    }
    if (stored.isEmpty())
        return QString();
    return zor::FormatString(IDS_MW_RECORD_CHANGED, stored.join(QStringLiteral(", ")));
}

QStringList CSeenRecord::Merged(const QStringList& edited, const QStringList& now) const
{
    QStringList merged = edited;
    // Shown "a", "b", edited "a", "x" and stored "c", "b" give "c", "x".
    for (int i = 0; i < merged.size() && i < now.size(); ++i)
        if (i < m_shown.size() && edited.at(i) == m_shown.at(i))
            merged[i] = now.at(i);
    return merged;
}
