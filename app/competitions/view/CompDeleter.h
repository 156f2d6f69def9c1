#pragma once
// Deletes competitions with everything that hangs on them, inside the
// caller's transaction: entries (and the persons' entry flags when the entry
// is in no other competition), team rows, sub-competitions with their games
// (whatever the stored participant count says), the references of other
// competitions (next competition and every loser list that names it as a
// whole item), and the class's flag of the type when no competition of that
// class and type is left. Nothing here asks the user.

#include <QList>

class CParticipantsSet;
class CZorDoc;

namespace compview {

// Deletes a competition's sub-competitions with their games (and team
// matches in a team tournament), in the caller's transaction; how many
// sub-competitions there were.
int DeleteCompetitionStages(CZorDoc& doc, long compID, bool team);
// Takes the entry of the type from the person (in place, updated): the flag,
// and the partner and class of doubles or mixed; true when none of singles,
// doubles and mixed remains.
bool ClearEntry(CParticipantsSet& person, int type);

class CCompDeleter
{
public:
    CCompDeleter(CZorDoc& doc, bool team);

    // False when the competition is not there (another computer deleted it).
    bool Delete(long compID);

    // The hint bits of everything changed so far (competitions included).
    long Hints() const { return m_hints; }
    // Whether sub-competitions were deleted: the tables are to be spread again
    // once the transaction is committed.
    bool NeedsTableReallocation() const { return m_reallocate; }

private:
    void deleteEntries(long compID, int compType);
    void deleteStages(long compID);
    void mendReferences(long compID);
    void clearClassFlag(long compID, long classID, long classID2, int compType);
    bool entryElsewhere(long compID, long part1, long part2, int compType);

    CZorDoc& m_doc;
    bool m_team;
    long m_hints = 0;
    bool m_reallocate = false;
};

}  // namespace compview
