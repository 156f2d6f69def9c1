#pragma once
// A row of the competitions list written into its [Competitions] record:
// names from the name cell, class, type or play system, sex, play mode,
// winning sets, times, fee, part competition, limit, the partner class of a
// mixed competition, and what a duplicate takes from its source. Runs inside
// the list's store transaction with the record in edit or add mode.
//
// The participants cell is never written: the entries module keeps the
// count, and another computer may have changed it since the row was read.

#include "competitions/view/CompViewColumns.h"

#include <QString>

#include <array>

class CCompetitionsSet;
class CZorDoc;

namespace compview {

class CCompLookups;

struct RowCells
{
    std::array<QString, ColumnCount> text;
    unsigned shown = 0;
    // The record taken from a cell's drop-down list (a class's ID); 0: typed.
    std::array<long, ColumnCount> chosen{};
    bool Shown(int column) const { return (shown & Bit(column)) != 0; }
    const QString& operator[](int column) const { return text[size_t(column)]; }
    QString& operator[](int column) { return text[size_t(column)]; }
};

class CCompRowWriter
{
public:
    CCompRowWriter(CZorDoc& doc, const CCompLookups& lookups, bool team, bool miniChampionship);

    // duplicateOf: the source competition of a duplicated row, 0 otherwise.
    // Returns the hint bits of other tables it changed (a class's flag).
    long Write(CCompetitionsSet& set, const RowCells& cells, long duplicateOf);

    // Inside the store's transaction: another competition in the file has the row's name
    // (with the part column shown, the same part too), given by another computer meanwhile.
    bool NameTakenInFile(const RowCells& cells, long ownID) const;

private:
    // The hint bits of the other tables it changed.
    long completeDuplicate(CCompetitionsSet& set, const RowCells& cells, long sourceID);

    CZorDoc& m_doc;
    const CCompLookups& m_lookups;
    bool m_team;
    bool m_mini;
};

}  // namespace compview
