#pragma once
// Replacements for the import of another tournament file: for a field of a
// record kind, which field to display and which table and field it refers to.

#include "foundation/lists/TTList.h"

class CImportReplaceList : public CTTList
{
public:
    CImportReplaceList();

    // The first record whose "Field" and "Record" equal the texts (German
    // collation, case ignored); -1 and the outputs untouched when none.
    int FindEntry(const QString& field, const QString& record, QString& display, QString& table,
                  QString& refField) const;

protected:
    void SaveColumnIndex(const QString& name, int column) override;
    void ResetColumnIndexes() override;
    QList<QStringList> RequiredColumns() const override;

private:
    int m_nField = -1;
    int m_nRecord = -1;
    int m_nDisplay = -1;
    int m_nTable = -1;
    int m_nRefField = -1;
};
