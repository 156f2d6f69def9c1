#pragma once
// What the clubs of a tournament answer about themselves: whether a name is
// taken (letter case does not count), whether entries still name a club (it
// cannot be deleted then), the record of a club by ID, and the stored entry
// names of the club's persons after a rename.

#include <QString>

class CClubsSet;
class CZorDoc;

namespace zor::clubs {

class CClubRecords
{
public:
    explicit CClubRecords(CZorDoc& doc);

    // Another club (not exceptID) with that name, letter case ignored; its ID or 0.
    long FindOtherByName(const QString& name, long exceptID) const;
    // Who still names the club: IDS_TABLE_PARTICIPANTS for persons,
    // IDS_TABLE_TEAMS for teams of a team tournament, 0 for nobody.
    unsigned UsedBy(long clubID, bool teamTournament) const;
    // Positions the set on the club; false when it does not exist.
    static bool Find(CClubsSet& set, long clubID);
    // The entry names of every pair or single of the club's persons, with
    // the clubs in brackets; a rewritten pair holds the club's person first.
    // The caller's transaction holds the rows.
    int RewriteEntryNames(long clubID);

private:
    CZorDoc& m_doc;
};

}  // namespace zor::clubs
