/*
 * Name lookup, state checks and the way back from a pending edit, for the parts that share one
 * record set's state. Lookups and checks throw instead of returning a failure. Ending an edit puts
 * the bound members back from the values last read, and ending an AddNew first returns to the
 * record noted before it.
 */
#include "dao/RecordsetState.h"

#include "dao/DaoException.h"

namespace zor::dao {

QString PlainName(const QString& name)
{
    QString n = name.trimmed();
    if (n.startsWith(u'[') && n.endsWith(u']'))
        n = n.mid(1, n.size() - 2);
    return n;
}

void RecordsetState::requireOpen() const
{
    if (!open)
        ThrowEngineError(errObjectClosed);
}

int RecordsetState::column(const QString& name) const
{
    // A plain name that is a column's own (the same column as its folded case finds).
    if (!name.isEmpty() && name.front() != u'[' && !name.front().isSpace() && !name.back().isSpace())
        if (auto exact = colByExactName.constFind(name); exact != colByExactName.constEnd())
            return *exact;
    QString n = PlainName(name);
    auto it = colByName.constFind(n.toLower());
    // For "[Orders].[Name]" the outer brackets come off first, leaving "Orders].[Name"; the part
    // after the last dot then loses its own bracket and finds "name".
    if (it == colByName.constEnd() && n.contains(u'.')) {
        n = PlainName(n.mid(n.lastIndexOf(u'.') + 1));
        it = colByName.constFind(n.toLower());
    }
    if (it == colByName.constEnd())
        ThrowEngineError(errItemNotFound, {name});
    return *it;
}

int RecordsetState::checkIndex(int index) const
{
    if (index < 0 || index >= cols.size())
        ThrowEngineError(errItemNotFound, {QString::number(index)});
    return index;
}

void RecordsetState::requireWritableColumn(int col) const
{
    if (!keyed && col >= 0 && cols.at(col).sqlName.isEmpty())
        ThrowEngineError(errReadOnly);
}

void RecordsetState::buildPosMap()
{
    // Whoever changes keys must either keep posOfKey in step or clear posValid.
    if (posValid)
        return;
    posOfKey.clear();
    posOfKey.reserve(int(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i)
        posOfKey.insert(keys[i], int(i));
    posValid = true;
}

void RecordsetState::keepHeld()
{
    if (!keyed && pos >= 0 && pos < count())
        rows.SetRow(size_t(pos), values);
}

void RecordsetState::cancelEdit()
{
    if (editMode == dbEditNone)
        return;
    // Kept aside because the mode is reset before it decides what to restore.
    const short mode = editMode;
    editMode = dbEditNone;
    editValues.clear();
    editDirty.clear();
    if (mode == dbEditInProgress) {
        // Overwrites what the caller put into the members during the Edit.
        if (haveRow)
            loadMembers();
    } else {
        restoreAfterAdd();
    }
}

void RecordsetState::restoreAfterAdd()
{
    pos = addReturnPos;
    values = savedValues;
    haveRow = savedHaveRow;
    rowGone = savedRowGone;
    savedValues.clear();
    if (haveRow)
        loadMembers();
    // At BOF/EOF the members keep what they hold; no record is current.
}

}  // namespace zor::dao
