#pragma once
// An in-memory list of (table, field) name pairs, one "table;field" record
// each, under the headline "Table;Field". The import of another tournament
// file remembers the user's choices per table and field in it.

#include "foundation/lists/TTList.h"

class CTableFieldList : public CTTList
{
public:
    CTableFieldList();

    // Appends table + ";" + field (the headline first when the list has none).
    void Insert(const QString& table, const QString& field);
    // The first record equal to table + ";" + field, case ignored (German
    // collation); -1 when there is none.
    int FindEntry(const QString& table, const QString& field) const;

protected:
    void SaveColumnIndex(const QString&, int) override {}
};
