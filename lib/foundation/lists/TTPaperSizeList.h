#pragma once
// Paper sizes for printing: the printer driver's paper code (9 for A4), a
// name, width and length in 0.1 mm. The file is in ascending order of "Code".

#include "foundation/lists/TTList.h"

class CTTPaperSizeList : public CTTList
{
public:
    CTTPaperSizeList();

    QString GetModEntry(int index) const override;  // Code;Name;Width;Length
    int GetIndex(short code) const;                 // -1 when none
    // Values cut to 16 bits; 0 or empty text for an index out of range.
    short GetCode(int index) const;
    short GetWidth(int index) const;
    short GetLength(int index) const;
    QString GetName(int index) const;

protected:
    void SaveColumnIndex(const QString& name, int column) override;
    void ResetColumnIndexes() override;
    QList<QStringList> RequiredColumns() const override;

private:
    short shortField(int index, int column) const;

    int m_nCode = -1;
    int m_nName = -1;
    int m_nWidth = -1;
    int m_nLength = -1;
};
