#pragma once
// A copy of every field value of one record, by field index, with a kind
// number its user gives meaning to (the classes view: 0 a deleted
// competition, 1 a created one). It brings a deleted record back with its
// identifier and passes the play settings of one competition on to others.

#include "dao/OleVariant.h"

#include <QList>

class CDaoRecordset;

class CRecordCopy
{
public:
    CRecordCopy() = default;

    // Takes the current record's values: all of them into an empty copy,
    // over the stored ones when the field count matches; a record of another
    // field count leaves the values as they are. The kind is set in any case.
    void Copy(int kind, CDaoRecordset* set);
    int GetCount() const { return int(m_values.size()); }
    int GetKind() const { return m_kind; }
    // Adds a record with every stored value (its identifier too, nulls as null).
    void AddNew(CDaoRecordset* set);
    // Writes the stored play settings into the set's current record; nothing
    // else of the record changes. An empty copy does nothing.
    void PasteGameSettings(CDaoRecordset* set);
    // The first stored value (the record's identifier); throws
    // std::invalid_argument when the copy is empty.
    long GetFirstValue() const;
    // Forgets the values; the kind stays.
    void RemoveAll() { m_values.clear(); }

    // The fields PasteGameSettings writes, in this order.
    static const QList<const char*>& GameSettingFields();

private:
    int m_kind = 0;
    QList<COleVariant> m_values;
};
