#pragma once
// The rules of the team players lists without any widget: the column sets of
// the team players view and of the list of one team's members, which of a
// row's club and class cells can be edited, and which wording (male or
// female) a message about a player takes.

#include "ResourceIds.h"

#include "players/PlayersColumns.h"

#include <QList>
#include <optional>

class CZorDoc;

namespace players::team {

// The team players view: names, club, class, birth, TTR, licence, start number, team, district, region, sex.
constexpr unsigned kAll = 0xF | Bit(ColBirth) | Bit(ColTTR) | Bit(ColLicense) | Bit(ColStartNum) | Bit(ColTeam) |
                          Bit(ColDistrict) | Bit(ColRegion) | Bit(ColSex);
constexpr unsigned kStandard = 0xF | Bit(ColBirth) | Bit(ColTTR) | Bit(ColTeam);
constexpr unsigned kImportant = 0xF | Bit(ColTeam);
QList<int> DefaultOrder();

// The members of one team: no team and no start-number column.
constexpr unsigned kSubAll =
    0xF | Bit(ColBirth) | Bit(ColTTR) | Bit(ColLicense) | Bit(ColDistrict) | Bit(ColRegion) | Bit(ColSex);
constexpr unsigned kSubStandard = 0xF | Bit(ColBirth) | Bit(ColTTR);
constexpr unsigned kSubImportant = 0xF;
QList<int> SubDefaultOrder();
// The optional columns of the members' list, toggled one by one.
constexpr int kSubToggleColumns[] = {ColBirth, ColTTR, ColLicense, ColDistrict, ColRegion, ColSex};

// The editor of a row's club cell: a member of a club team keeps the team's
// club (not editable); anyone else picks from the list.
unsigned ClubCellEditor(int teamKind, bool hasTeam);
// The editor of a row's class cell: a member with a class stays in the team's class.
unsigned ClassCellEditor(bool hasTeam, bool classEmpty);
// The club cell of the members' list: editable only for a team of two clubs.
unsigned MemberClubEditor(long secondClubID);

// Whether a message speaks of a man. A player without a recorded sex counts
// by the class: group codes 0, 2, 4, 6 and 8 are men's classes, every other
// code a women's class; without sex and class the wording is the male one.
bool IsMale(std::optional<short> sex, std::optional<short> classGroupCode);

// What the lists need to know of a person.
struct PersonFacts
{
    bool found = false;
    QString name;  // "Last, First" (or the last name alone)
    long teamID = 0;
    long clubID = 0;
    long classID = 0;
    bool male = true;          // by the Sex, a null Sex by the class (IsMale)
    std::optional<short> sex;  // the stored Sex, none when null
};
PersonFacts ReadPersonFacts(CZorDoc* doc, long personID);

}  // namespace players::team

namespace players::team::cmd {
constexpr unsigned HideTeamColumn = ID_PV_TEAM_HIDE;  // "Mannschaft ausblenden"
// Printing commands of the teams, which the members' list passes to the teams view. The print and
// preview buttons that drop these down (33330, 33331) are the main window's own.
constexpr unsigned kTeamsPrintCommands[] = {33128, 33129, 33190, 33191, 33344, 33345};
}  // namespace players::team::cmd
