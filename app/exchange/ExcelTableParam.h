#pragma once
// The column layout of one separator-delimited table (participants, clubs or
// teams): which spreadsheet column holds each of the table's slots, the
// separator and the first data row. Kept per user in the profile section
// "ExcelImportExport\<table>".

#include <QString>

#include <array>

class CExcelTableParam
{
public:
    static constexpr int kSlots = 8;

    CExcelTableParam() { m_nColumns.fill(-1); }
    virtual ~CExcelTableParam() = default;

    // Defaults of the table, then the stored values over them; the number of
    // slots of the table (8, 5, 4; 0 for an unknown name). An empty name
    // means "Participants".
    int Load(const QString& table = QString());
    // Writes the first row, the separator and all eight slots.
    void Save(const QString& table = QString()) const;
    // Highest column of any slot + 1; 0 when no slot is used.
    int GetColumnCount() const;
    // Number of slots of a table, 0 for an unknown name.
    static int SlotCount(const QString& table);

    bool operator==(const CExcelTableParam& other) const
    {
        return m_nColumns == other.m_nColumns && m_strSeparator == other.m_strSeparator &&
               m_nFirstRow == other.m_nFirstRow;
    }
    bool operator!=(const CExcelTableParam& other) const { return !(*this == other); }

    std::array<int, kSlots> m_nColumns;
    QString m_strSeparator = QStringLiteral(";");
    int m_nFirstRow = 2;

private:
    static QString section(const QString& table);
};
