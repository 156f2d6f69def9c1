#pragma once
// Reading and writing line-up records ([TeamSelections]). Only the fields
// of the positions the play system has are read, compared and written; the
// others keep what they hold. Empty and null positions are the same.

#include "games/lineups/LineupLayout.h"

#include <vector>

class CTeamSelectionsSet;
class CZorDocument;

namespace zor::lineups {

// The rows of the record the set stands on.
std::vector<long> ReadLineupRows(CTeamSelectionsSet& set, const CLineupLayout& layout);
// Writes the rows into the current record (between Edit/AddNew and Update).
void WriteLineupRows(CTeamSelectionsSet& set, const CLineupLayout& layout, const std::vector<long>& rows);

class CLineupRecords
{
public:
    explicit CLineupRecords(CZorDocument* doc) : m_doc(doc) {}

    // The rows of a record; false when there is none with the ID.
    bool Read(long id, const CLineupLayout& layout, std::vector<long>& rows) const;
    // A record of any team with the same positions; 0 when none.
    long FindSame(const CLineupLayout& layout, const std::vector<long>& rows) const;
    // Whether a team match refers to the record.
    bool IsUsedByTeamMatch(long id) const;
    // Writes a new record of the team; its ID. Inside the caller's transaction.
    long Add(long teamID, const CLineupLayout& layout, const std::vector<long>& rows) const;
    // Overwrites the positions of a record; false when it is gone.
    bool Overwrite(long id, const CLineupLayout& layout, const std::vector<long>& rows) const;
    // The existing equal record, else a new one; 0 for an invalid line-up.
    long Store(long teamID, const CLineupLayout& layout, const std::vector<long>& rows, bool noDoubles) const;

    // A team's standard line-up ([Teams] TeamSelectionID), 0 when none or no team.
    long StandardOf(long teamID) const;

private:
    CZorDocument* m_doc;
};

}  // namespace zor::lineups
