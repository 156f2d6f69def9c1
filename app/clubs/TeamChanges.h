#pragma once
// What follows a stored team row, as one job on the document: the team's
// players follow its class and leave it when they no longer belong to its
// units, the team letter follows a new name, and the competition entries
// follow name and class. Each step writes in a transaction guard of its own,
// which nests inside the store of the row.

#include <QString>

class CTeamUnits;
class CZorDoc;

namespace zor::clubs {

// The team as it was when its row editor opened.
struct TeamMemory
{
    long classID = 0;
    long clubID = 0;
    long clubID2 = 0;
};

// The letter a team name gives when it holds the names of its units: the
// last character when the name ends in a blank and one character, else
// empty. No letter (null) when a unit's name is missing from the team name.
struct LetterResult
{
    bool applies = false;
    QString letter;
};
LetterResult TeamLetterOf(const QString& teamName, const QString& unit1, const QString& unit2);

}  // namespace zor::clubs

class CTeamChanges
{
public:
    static constexpr unsigned kNameChanged = 0x1;   // bit of column 0
    static constexpr unsigned kClassChanged = 0x8;  // bit of column 3

    CTeamChanges(CZorDoc* doc, const CTeamUnits& units) : m_pDoc(doc), m_units(units) {}

    // The players of the team after its class or units changed: the class
    // follows (their entries move when the class changed); a player whose
    // club is not in the team's units leaves the team. True when a player changed.
    bool FollowPlayers(long teamID, const zor::clubs::TeamMemory& before, bool classChanged);
    // The team letter after a name change; true when written.
    bool FollowName(long teamID);
    // The team's competition entries after a change of name or class (the
    // changed-columns bits); a class without a competition at the entry's
    // stage deletes an undrawn entry; drawn entries stay where they are.
    bool FollowEntries(long teamID, unsigned changed);

private:
    CZorDoc* m_pDoc;
    const CTeamUnits& m_units;
};
