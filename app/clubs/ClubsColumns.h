#pragma once
// The seven columns of the clubs list and the sets the document allows: no
// district in a federation without districts (structure 1), no place,
// club-number or short-name column in mini championships, where the clubs
// are places.

#include <QList>
#include <QString>

namespace zor::clubs {

enum ClubColumn : int {
    ClubColName = 0,
    ClubColCity = 1,
    ClubColRegion = 2,
    ClubColDistrict = 3,
    ClubColFederation = 4,
    ClubColClubNum = 5,
    ClubColShortName = 6,
    ClubColumnCount = 7
};

constexpr unsigned ClubBit(int column)
{
    return 1u << column;
}

constexpr unsigned kClubAllColumns = 0x7F;
constexpr unsigned kClubStandardColumns = 0x0F;
constexpr unsigned kClubImportantColumns = 0x03;
constexpr unsigned kClubMandatoryColumns = 0x01;
// Place, club number and short name: not in mini championships.
constexpr unsigned kClubMiniMissing = 0x62;

struct ClubColumnSets
{
    unsigned all = kClubAllColumns;
    unsigned standard = kClubStandardColumns;
    unsigned important = kClubImportantColumns;
    unsigned never = 0;  // the columns never offered
};

// structure: 1 regions only, 2 (or 0, unknown) regions and districts.
ClubColumnSets DecideClubColumns(int federationStructure, bool mini);
// Display order of the column ids: name, place, federation, region, district, number, short name.
QList<int> DefaultClubColumnOrder();
// Default width per column id.
int DefaultClubColumnWidth(int column);
// The heading of a column ("Verein", in mini championships "Ortsname" for the name).
QString ClubColumnTitle(int column, bool mini);

}  // namespace zor::clubs
