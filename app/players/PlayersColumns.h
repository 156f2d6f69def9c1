#pragma once
// The twenty columns of the players views without any widget: their indexes,
// titles, widths, alignment and editors, and which of them a tournament offers
// and shows at first (the column sets), decided from plain facts about the
// tournament so that a table of cases can check every rule.

#include "kit/ListViewTypes.h"

#include <QString>

namespace players {

enum Column : int {
    ColName = 0,
    ColPreName = 1,
    ColClub = 2,
    ColClass = 3,
    ColAnnounced = 4,
    ColPresent = 5,
    ColPaid = 6,
    ColBirth = 7,
    ColTTR = 8,
    ColLicense = 9,
    ColStartNum = 10,
    ColPrevRank = 11,
    ColPrevOrganizer = 12,
    ColTeam = 13,
    ColDistrict = 14,
    ColRegion = 15,
    ColSex = 16,
    ColSingles = 17,
    ColDoubles = 18,
    ColMixed = 19,
    ColumnCount = 20
};

// Editor kinds of the report list (and the read-only flag of a check box).
namespace edit {
constexpr unsigned None = 0;
constexpr unsigned Text = 1;
constexpr unsigned List = 2;
constexpr unsigned Check = 3;
constexpr unsigned ReadOnly = 0x100;
}  // namespace edit

// Alignment of a column, as the list takes it (LVCFMT_LEFT / LVCFMT_CENTER).
enum class Align { Left, Center };

struct ColumnInfo
{
    unsigned titleId;  // string id of the header
    int width;         // default width in pixels
    Align align;
    unsigned editor;  // edit:: kind
};

// The column table; titles that depend on the tournament come from ColumnTitle.
const ColumnInfo& Info(int column);
// Header text: "Ortsname" for the club in mini championships, "Geburtsdatum"
// or "Geburtsjahr" by the birth display; "unbekannt" for an unknown index.
QString ColumnTitle(int column, bool miniChampionship, bool showBirthDate);

constexpr unsigned Bit(int column)
{
    return listview::ColumnBit(column);
}
constexpr unsigned kAllColumns = listview::AllBits(ColumnCount);
// The name, first name, club and class are always there.
constexpr unsigned kFixedColumns = 0xF;
// Columns a toggle command shows and hides one by one.
constexpr int kToggleColumns[] = {ColBirth, ColTTR, ColLicense, ColStartNum, ColDistrict, ColRegion, ColSex};

// What decides the column sets of a tournament.
struct ColumnFacts
{
    int tourneyKind = 0;            // TOURNEY_KIND_*
    unsigned all = kAllColumns;     // the view's columns
    bool miniChampionship = false;  // document kind mini championship
    int miniLevel = 0;              // the championship's level (2: a district championship or higher)
    int federationStructure = 0;    // 1: a structure without districts
    int teamKind = 0;               // TEAM_KIND_*
    bool autoCompTypeColumns = true;
    bool hasSingles = false, hasDoubles = false, hasMixed = false;
    unsigned standard = 0;   // the view's own standard set
    unsigned important = 0;  // and its most important set
};

// The sets a tournament gets: what exists (all), the built-in standard and
// important sets, and the columns hidden at the first fill whatever the
// stored layout says (unless every column the tournament offers is shown).
struct ColumnSets
{
    unsigned all = 0;
    unsigned standard = 0;
    unsigned important = 0;
    unsigned hiddenAtFill = 0;
};

ColumnSets DecideColumnSets(const ColumnFacts& facts);

// The check-box editor of a competition-type column: writable only when some class offers the type.
unsigned CompTypeEditor(bool offered);

}  // namespace players
