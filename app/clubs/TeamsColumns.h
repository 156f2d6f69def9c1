#pragma once
// The ten columns of the teams list, the sets the tournament allows (district
// and region exist only for club teams; the district not in a federation
// without districts), the unit word of the team kind ("Verein", "Kreis",
// "Bezirk") and the filter word of the filter flags.

#include <QString>

namespace zor::clubs {

enum TeamColumn : int {
    ColName = 0,
    ColUnit = 1,
    ColUnit2 = 2,
    ColClass = 3,
    ColAnnounced = 4,
    ColPresent = 5,
    ColPaid = 6,
    ColDistrict = 7,
    ColRegion = 8,
    ColTTR = 9,
    ColumnCount = 10
};

constexpr unsigned Bit(int column)
{
    return 1u << column;
}

constexpr unsigned kAllColumns = 0x3FF;
constexpr unsigned kStandardColumns = 0x27B;  // name, unit, class, the three flags, TTR
constexpr unsigned kImportantColumns = 0x2B;  // name, unit, class, present
constexpr unsigned kFixedColumns = 0xB;       // name, unit and class stay
// "2. Verein" as a column-set bit: the second unit goes with the first.
constexpr unsigned kSecondUnitBits = Bit(ColUnit) | Bit(ColUnit2);

struct TeamColumnSets
{
    unsigned all = kAllColumns;
    unsigned standard = kStandardColumns;
    unsigned important = kImportantColumns;
};

// What exists for the team kind and the federation structure; with second
// units the second unit column joins the standard and important sets.
TeamColumnSets DecideTeamColumns(int teamKind, int federationStructure, bool secondUnits);

// "Verein", "Kreis" or "Bezirk" by team kind (empty for an unknown kind).
QString UnitWord(int teamKind);
// The list header of a column for the team kind.
QString TeamColumnTitle(int column, int teamKind);
// "Anzahl der Mannschaften: %d".
QString TeamCountText(int teams);

// The one word that describes the filter flags (players::filter) ("Ungefiltert", "Anwesend", ...,
// "Mehrfach" for a combination).
QString TeamFilterWord(unsigned flags);

}  // namespace zor::clubs
